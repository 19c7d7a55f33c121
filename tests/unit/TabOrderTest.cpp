#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/TabOrder.h"

namespace {

using tarvix::ControlKind;

// A control of a template, in dialog units, with its id; -1 for the statics.
struct Control {
    int id;
    ControlKind kind;
    int x, y, width, height;
    bool bTabStop = false;
};

struct Dialog {
    const char* name;
    std::vector<Control> controls;  // in template order
    std::vector<int> tabStops;      // the ids that take the focus by Tab, in order
};

// The templates as they stand (a combo box with its closed height).
const Dialog kDialogs[] = {
    {"entry fee",
     {{1, ControlKind::PushButton, 21, 58, 50, 14, true},
      {2, ControlKind::PushButton, 83, 58, 50, 14, true},
      {-1, ControlKind::GroupBox, 7, 7, 144, 48},
      {-1, ControlKind::Static, 25, 23, 54, 11},
      {1021, ControlKind::Input, 80, 19, 43, 14, true},
      {-1, ControlKind::Static, 22, 40, 112, 8}},
     {1021, 1, 2}},
    {"park options",
     {{1, ControlKind::PushButton, 29, 76, 50, 14, true},
      {2, ControlKind::PushButton, 105, 76, 50, 14, true},
      {-1, ControlKind::GroupBox, 7, 7, 172, 66},
      {1015, ControlKind::Input, 13, 19, 51, 10, true},
      {1016, ControlKind::Input, 13, 31, 64, 10, true},
      {1018, ControlKind::Input, 45, 57, 83, 10, true},
      {1019, ControlKind::Input, 90, 19, 71, 10, true},
      {1020, ControlKind::Input, 90, 31, 71, 10, true},
      {1017, ControlKind::Input, 13, 43, 52, 10, true}},
     {1015, 1019, 1016, 1020, 1017, 1018, 1, 2}},
    {"guest options",
     {{1, ControlKind::PushButton, 28, 99, 50, 14, true},
      {2, ControlKind::PushButton, 107, 99, 50, 14, true},
      {-1, ControlKind::GroupBox, 7, 7, 172, 88},
      {1000, ControlKind::Input, 13, 20, 57, 10, true},
      {1001, ControlKind::Input, 13, 32, 66, 10, true},
      {1002, ControlKind::Input, 13, 43, 67, 10, true},
      {1003, ControlKind::Input, 13, 55, 61, 10, true},
      {1004, ControlKind::Input, 13, 66, 73, 10, true},
      {1005, ControlKind::Input, 48, 78, 91, 10, true},
      {1006, ControlKind::Input, 101, 22, 68, 10, true},
      {1007, ControlKind::Input, 101, 33, 51, 10, true},
      {1008, ControlKind::Input, 101, 45, 58, 10, true},
      {1009, ControlKind::Input, 101, 56, 58, 10, true}},
     {1000, 1006, 1001, 1007, 1002, 1008, 1003, 1009, 1004, 1005, 1, 2}},
    {"custom message",
     {{-1, ControlKind::GroupBox, 7, 7, 172, 88},
      {-1, ControlKind::Static, 14, 23, 26, 8},
      {1038, ControlKind::Input, 44, 20, 128, 14, true},
      {-1, ControlKind::Static, 14, 43, 26, 8},
      {1039, ControlKind::Input, 44, 40, 128, 14, true},
      {-1, ControlKind::Static, 14, 66, 60, 8},
      {1045, ControlKind::Input, 78, 63, 94, 12, true},
      {1, ControlKind::PushButton, 34, 101, 50, 14, true},
      {2, ControlKind::PushButton, 102, 101, 50, 14, true}},
     {1038, 1039, 1045, 1, 2}},
    {"landscaping",
     {{1, ControlKind::PushButton, 34, 74, 50, 14, true},
      {2, ControlKind::PushButton, 104, 74, 50, 14, true},
      {1062, ControlKind::Input, 111, 17, 38, 12, true},
      {1063, ControlKind::Input, 111, 43, 37, 12, true},
      {-1, ControlKind::Static, 14, 20, 78, 11},
      {-1, ControlKind::Static, 15, 46, 91, 8},
      {-1, ControlKind::GroupBox, 7, 7, 172, 63},
      {-1, ControlKind::Static, 15, 57, 131, 8},
      {-1, ControlKind::Static, 15, 30, 131, 8},
      {-1, ControlKind::Static, 152, 19, 13, 8},
      {-1, ControlKind::Static, 152, 45, 13, 8}},
     {1062, 1063, 1, 2}},
    // The radio buttons: one tab stop, at the first of the run in reading order.
    {"version",
     {{1041, ControlKind::Radio, 11, 77, 51, 10},
      {1042, ControlKind::Radio, 11, 90, 51, 10},
      {1043, ControlKind::Radio, 83, 77, 66, 10},
      {-1, ControlKind::Static, 6, 7, 170, 26},
      {-1, ControlKind::Static, 5, 35, 163, 26},
      {-1, ControlKind::GroupBox, 5, 66, 167, 56},
      {1022, ControlKind::PushButton, 62, 103, 50, 14, true},
      {1046, ControlKind::Radio, 83, 90, 67, 10}},
     {1041, 1022}},
    // A control without a tab stop in its template gets one.
    {"a field without a tab stop",
     {{1, ControlKind::PushButton, 10, 40, 50, 14, true},
      {1100, ControlKind::Input, 10, 10, 50, 12, false}},
     {1100, 1}},
};

class TabOrderTest : public ::testing::TestWithParam<Dialog> {};

TEST_P(TabOrderTest, TabWalksTheInputsInReadingOrderThenTheButtons) {
    const Dialog& dialog = GetParam();
    std::vector<tarvix::LayoutControl> layout;
    for (const Control& c : dialog.controls) {
        layout.push_back({c.kind, c.x, c.y, c.x + c.width, c.y + c.height, c.bTabStop, false});
    }
    const tarvix::TabPlan plan = tarvix::PlanTabOrder(layout);
    ASSERT_EQ(plan.order.size(), dialog.controls.size());
    std::vector<int> stops;
    for (int i : plan.order) {
        if (plan.tabStop[i]) stops.push_back(dialog.controls[i].id);
    }
    EXPECT_EQ(stops, dialog.tabStops);
    // Frames come first, buttons last.
    const bool framed =
        std::any_of(dialog.controls.begin(), dialog.controls.end(),
                    [](const Control& c) { return c.kind == ControlKind::GroupBox; });
    EXPECT_EQ(dialog.controls[plan.order.front()].kind == ControlKind::GroupBox, framed);
    EXPECT_EQ(dialog.controls[plan.order.back()].kind, ControlKind::PushButton);
}

INSTANTIATE_TEST_SUITE_P(Templates, TabOrderTest, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (c == ' ') c = '_';
                             }
                             return name;
                         });

// Arrow keys move within a group: the run of radio buttons is one, and the control after it
// starts the next.
TEST(TabOrderGroups, ARunOfRadioButtonsIsOneGroup) {
    const std::vector<tarvix::LayoutControl> layout = {
        {ControlKind::Radio, 11, 77, 62, 87, false, true},
        {ControlKind::Radio, 11, 90, 62, 100, false, true},
        {ControlKind::Radio, 83, 77, 149, 87, false, false},
        {ControlKind::PushButton, 62, 103, 112, 117, true, false},
        {ControlKind::Radio, 83, 90, 150, 100, true, true},
    };
    const tarvix::TabPlan plan = tarvix::PlanTabOrder(layout);
    EXPECT_EQ(plan.order, (std::vector<int>{0, 2, 1, 4, 3}));
    EXPECT_EQ(plan.group, (std::vector<bool>{true, false, false, true, false}));
    EXPECT_EQ(plan.tabStop, (std::vector<bool>{true, false, false, true, false}));
}

}  // namespace
