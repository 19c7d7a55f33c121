# Shared by the scripts: where things are, and installing what the project needs.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

# Arguments are checked before anything is installed or built, so that --help or a typo costs
# nothing. Each script sets USAGE to its own text.
script_name() {
    local path
    path="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
    echo "${path#"$ROOT"/}"
}
show_usage() {
    printf '%s\n' "$USAGE"
    exit 0
}
# refuse_argument MESSAGE: one line naming the problem, then the usage, on stderr.
refuse_argument() {
    echo "$(script_name): $1" >&2
    printf '%s\n' "$USAGE" >&2
    exit 2
}
# no_arguments "$@": for a script that takes none but -h/--help.
no_arguments() {
    local arg
    for arg in "$@"; do
        case "$arg" in
            -h | --help) show_usage ;;
            *) refuse_argument "unknown argument '$arg'" ;;
        esac
    done
}
# count_argument DEFAULT "$@": one optional whole number of at least 1, left in COUNT.
count_argument() {
    local arg given=false
    COUNT="$1"
    shift
    for arg in "$@"; do
        case "$arg" in
            -h | --help) show_usage ;;
            -*) refuse_argument "unknown argument '$arg'" ;;
        esac
        $given && refuse_argument "one number at most, not '$*'"
        [[ "$arg" =~ ^[0-9]{1,6}$ ]] && [ "$((10#$arg))" -ge 1 ] ||
            refuse_argument "'$arg' is not a whole number of at least 1"
        # 10#: a leading zero is not octal in the scripts' arithmetic.
        COUNT="$((10#$arg))"
        given=true
    done
}

# Debian packages the build and the suites need; wine32 needs the i386 architecture.
# fonts-wine: Wine's own fonts (Marlett, MS Sans Serif, Tahoma, ...), which a prefix needs to
# draw captions, menus and dialogs as Windows does.
TARVIX_PACKAGES=(cmake g++ make libgtest-dev
                 g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine64 wine32:i386 fonts-wine
                 xvfb xauth xdotool imagemagick procps clang)

ensure_packages() {
    local missing=()
    for pkg in "${TARVIX_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        $sudo dpkg --add-architecture i386
    fi
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
}

# The same, with AddressSanitizer and UndefinedBehaviorSanitizer, in a build dir of its own.
build_sanitized() {
    cmake -S "$ROOT" -B "$ROOT/build/sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTARVIX_SANITIZE=ON >/dev/null
    cmake --build "$ROOT/build/sanitize" -j "$JOBS"
}

build_native() {
    cmake -S "$ROOT" -B "$ROOT/build/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$ROOT/build/native" -j "$JOBS"
}

# The fuzz targets: clang with libFuzzer and the sanitizers, in a build dir of their own.
build_fuzz() {
    cmake -S "$ROOT" -B "$ROOT/build/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIX_FUZZ=ON \
        -DCMAKE_CXX_COMPILER=clang++ >/dev/null
    cmake --build "$ROOT/build/fuzz" -j "$JOBS"
}

build_windows() {
    cmake -S "$ROOT" -B "$ROOT/build/win32" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" >/dev/null
    cmake --build "$ROOT/build/win32" -j "$JOBS"
    # dist/ holds what a player needs, made afresh each time; the test driver stays in build/.
    rm -rf "$ROOT/dist"
    mkdir -p "$ROOT/dist"
    cp "$ROOT/build/win32/bin/TarvixTrainer.exe" "$ROOT/build/win32/bin/SimPark.exe" "$ROOT/dist/"
    cp "$ROOT"/res/help/* "$ROOT/dist/"
}
