#pragma once
// The keyboard order of a dialog's controls, worked out from where they lie: the order a reader
// meets them in, push buttons last, one tab stop for each run of radio buttons.
#include <vector>

namespace tarvix {

enum class ControlKind {
    GroupBox,    // a frame: first in the order, never a tab stop
    Static,      // a label or note: in reading order, its tab stop left as it is
    Input,       // an edit field, combo box, list box or check box: a tab stop
    Radio,       // a radio button: a run of them is one group with one tab stop
    PushButton,  // after every other control, in reading order: a tab stop
};

// A control as the dialog shows it; the rectangle of a combo box is its closed one.
struct LayoutControl {
    ControlKind kind;
    int left, top, right, bottom;
    bool bTabStop;
    bool bGroup;
};

struct TabPlan {
    std::vector<int> order;     // indices into the controls, first in the tab order first
    std::vector<bool> tabStop;  // per control, as given
    std::vector<bool> group;    // per control, as given
};

// Reading order: controls whose vertical centres lie less than half the smaller one's height
// apart share a row; rows from top to bottom, left to right within a row.
TabPlan PlanTabOrder(const std::vector<LayoutControl>& controls);

}  // namespace tarvix
