# The Windows programs: the trainer, the stand-in game and the end-to-end driver.
# Everything is linked statically so that the exes need nothing beside them under Wine.
# Release exes carry no symbols.
if(MINGW)
  set(TARVIX_WIN32_LINK_OPTIONS -static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)
endif()

if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/res/TarvixTrainer.rc)
file(GLOB TARVIX_WIN32_SOURCES CONFIGURE_DEPENDS platform/win32/*.cpp)
set(TARVIX_RESOURCES res/TarvixTrainer.rc)
add_executable(TarvixTrainer WIN32 ${TARVIX_WIN32_SOURCES} ${TARVIX_RESOURCES})
target_link_libraries(TarvixTrainer PRIVATE tarvix_core comctl32 shell32 gdi32 user32)
target_link_options(TarvixTrainer PRIVATE ${TARVIX_WIN32_LINK_OPTIONS})
target_compile_definitions(TarvixTrainer PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)
set_target_properties(TarvixTrainer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# The same program with a counting message pump, for the idle benchmark only.
add_executable(TarvixTrainerIdleProbe WIN32 EXCLUDE_FROM_ALL ${TARVIX_WIN32_SOURCES} ${TARVIX_RESOURCES})
target_link_libraries(TarvixTrainerIdleProbe PRIVATE tarvix_core comctl32 shell32 gdi32 user32)
target_link_options(TarvixTrainerIdleProbe PRIVATE ${TARVIX_WIN32_LINK_OPTIONS})
target_compile_definitions(TarvixTrainerIdleProbe PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX TARVIX_IDLE_PROBE)
set_target_properties(TarvixTrainerIdleProbe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()

# What a program that holds the game links: the process port, the thread steps, the crash guard
# and its guardian.
set(TARVIX_WIN32_HOLD_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/win32/Win32ProcessPort.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/win32/Win32ThreadControl.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/win32/CrashGuard.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/win32/HoldGuardian.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/win32/GameTurn.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/win32/UserOnlySecurity.cpp)
# What a program that shows the trainer's boxes links.
set(TARVIX_WIN32_SHELL_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/win32/Win32ShellPort.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/win32/Win32Dpi.cpp)

if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/sim/CMakeLists.txt)
  add_subdirectory(sim)
endif()
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/CMakeLists.txt)
  add_subdirectory(tests/e2e)
endif()

# The end-to-end suite's helper programs (tests/e2e/), kept in build/win32/bin beside the driver:
# a trainer that crashes while holding the game, and a shell folder window titled as the game,
# whose memory lies where the game's data does (image base 0x400000, no dynamic base).
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/CrashHold.cpp)
add_executable(TarvixCrashHold tests/e2e/CrashHold.cpp ${TARVIX_WIN32_HOLD_SOURCES})
target_compile_definitions(TarvixCrashHold PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(TarvixCrashHold PRIVATE tarvix_core user32)
target_link_options(TarvixCrashHold PRIVATE ${TARVIX_WIN32_LINK_OPTIONS})
set_target_properties(TarvixCrashHold PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

add_executable(TarvixFolderWindow WIN32 tests/e2e/FolderWindow.cpp)
target_compile_definitions(TarvixFolderWindow PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(TarvixFolderWindow PRIVATE user32)
target_link_options(TarvixFolderWindow PRIVATE ${TARVIX_WIN32_LINK_OPTIONS}
  -Wl,--image-base=0x400000 -Wl,--disable-dynamicbase -Wl,--disable-reloc-section)
set_target_properties(TarvixFolderWindow PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()

# The hold benchmark of the bulk commands under Wine (bench/hold_wine.sh builds and runs it).
add_executable(TarvixHoldBench EXCLUDE_FROM_ALL bench/hold_wine.cpp bench/HoldTiming.cpp
  bench/HoldBusy.cpp ${TARVIX_WIN32_HOLD_SOURCES} ${TARVIX_WIN32_SHELL_SOURCES})
target_compile_definitions(TarvixHoldBench PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(TarvixHoldBench PRIVATE tarvix_core shell32 user32 gdi32)
target_link_options(TarvixHoldBench PRIVATE ${TARVIX_WIN32_LINK_OPTIONS})
set_target_properties(TarvixHoldBench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# The Wine benchmarks kept in bench/ (the thread-count hold bench).
add_subdirectory(bench)
