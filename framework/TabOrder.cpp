/*
 * Turns the positions of a dialog's controls into a tab order with matching tab stop and group
 * flags. The controls are split into frames, body and push buttons, and the last two are each
 * sorted into rows before being joined. The flags are then set by walking the joined order,
 * because runs of radio buttons exist only there.
 */
#include "framework/TabOrder.h"

#include <algorithm>
#include <cstdlib>

namespace tarvix {

namespace {

// Twice the centre, so that it stays a whole number.
int Centre2(const LayoutControl& c) { return c.top + c.bottom; }
int Height(const LayoutControl& c) { return c.bottom - c.top; }

// The given controls in reading order.
std::vector<int> ReadingOrder(const std::vector<LayoutControl>& controls, std::vector<int> items) {
    std::stable_sort(items.begin(), items.end(),
                     [&](int a, int b) { return Centre2(controls[a]) < Centre2(controls[b]); });
    std::size_t rowStart = 0;
    // Runs one step past the end so that the last row is sorted too.
    for (std::size_t i = 0; i <= items.size(); ++i) {
        bool newRow = i == items.size();
        if (!newRow && i > rowStart) {
            const LayoutControl& first = controls[items[rowStart]];
            const LayoutControl& here = controls[items[i]];
            // Doubled centres against a full height amount to half the height. With a first
            // control at 10 to 30 and another at 18 to 32, 50 - 40 = 10 is below 14: same row.
            // Comparing with the row's first control keeps a slowly descending series from merging
            // into one row.
            newRow =
                std::abs(Centre2(here) - Centre2(first)) >= std::min(Height(first), Height(here));
        }
        if (!newRow) continue;
        std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         items.begin() + static_cast<std::ptrdiff_t>(i),
                         [&](int a, int b) { return controls[a].left < controls[b].left; });
        rowStart = i;
    }
    return items;
}

}  // namespace

TabPlan PlanTabOrder(const std::vector<LayoutControl>& controls) {
    TabPlan plan;
    std::vector<int> frames, body, buttons;
    for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
        plan.tabStop.push_back(controls[i].bTabStop);
        plan.group.push_back(controls[i].bGroup);
        switch (controls[i].kind) {
            case ControlKind::GroupBox:
                frames.push_back(i);
                break;
            case ControlKind::PushButton:
                buttons.push_back(i);
                break;
            default:
                body.push_back(i);
                break;
        }
    }
    // Frames keep the order they were given in.
    plan.order = frames;
    for (int i : ReadingOrder(controls, body)) plan.order.push_back(i);
    for (int i : ReadingOrder(controls, buttons)) plan.order.push_back(i);

    // Radio, Radio, Input gives group flags true, false, true and the same tab stops.
    bool inRun = false;
    for (int i : plan.order) {
        const ControlKind kind = controls[i].kind;
        if (kind == ControlKind::Radio) {
            // The first of a run starts the group and takes the run's one tab stop.
            plan.group[i] = !inRun;
            plan.tabStop[i] = !inRun;
            inRun = true;
            continue;
        }
        if (inRun) plan.group[i] = true;  // ends the run's group
        inRun = false;
        if (kind == ControlKind::Input || kind == ControlKind::PushButton) plan.tabStop[i] = true;
    }
    return plan;
}

}  // namespace tarvix
