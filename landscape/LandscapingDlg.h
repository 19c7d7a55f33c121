#pragma once
// The landscaping options dialog (the special build mode's base height and the game's land tool
// size) and the Landscaping menu's commands, which work on the map-element store.
#include <cstdint>

#include "framework/Dialog.h"

extern const char* const kLandscapingModifiedText;
extern const char* const kAllLandOwnedText;
extern const char* const kAllClearancesZeroText;
extern const char* const kBoundaryRemovedText;

extern const char* const kBeginBuildingText;
extern const char* const kBuildModeEndedText;
extern const char* const kBuildThruText;
extern const char* const kSceneryStackedText;
extern const char* const kSceneryMovedText;
extern const char* const kScenerySunkText;
extern const char* const kRoadsBuiltText;
extern const char* const kDoubleWidePathsText;
extern const char* const kIndestructibleTrackText;
extern const char* const kEntranceRotatedText;
extern const char* const kExitRotatedText;
extern const char* const kBuildModeOffText;
extern const char* const kBuildModeOffCaption;
extern const char* const kNoFreeSlotText;
extern const char* const kNoFreeSlotCaption;

// The type byte that the rotate commands write, by direction: North, East, South, West.
extern const std::uint8_t kEntranceExitDirectionTypes[4];

class CLandscapingDlg : public CDialog {
public:
    CLandscapingDlg();

    // Writes the land tool size chosen in the open dialog into the game; false when nothing was
    // written.
    bool ApplyLandToolSize();

    // Whole-map commands; each false when the game could not be reached or a write failed.
    bool OwnAllLand();
    bool ZeroAllClearances();
    bool RemovePropertyBoundary();

    // The special build mode.
    bool BeginSpecialBuildMode();
    void EndSpecialBuildMode();
    bool ExecuteBuildThru();
    bool ExecuteStackScenery();
    bool MoveSceneryToBaseHeight();
    bool ExecuteSinkScenery();
    bool ExecuteBuildRoads();
    bool MakeDoubleWidePaths();
    bool MakeIndestructableTrack();
    // kind 0 turns ride entrances, 1 ride exits; direction 0 to 3: North, East, South, West.
    bool RotateRideEntranceExit(int kind, int direction);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    int OnVKeyToItem(int id, int key) override;

private:
    void OnSelchangeBaseHeight();
    void OnSelchangeLandSize();
};
