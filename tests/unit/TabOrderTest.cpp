/*
 * Checks that PlanTabOrder turns a dialog's controls, given in template order with their
 * rectangles, into the order in which Tab should walk them. A table of dialogs drives the
 * parameterised test: its rows become LayoutControl entries, and the ids of the planned tab stops
 * are compared with a hand-written list. The plan works with indexes into the layout it was given,
 * so the layout must keep the order of the table's controls for an index to lead back to an id. A
 * separate test checks the whole plan, groups included, for a run of radio buttons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/TabOrder.h"

namespace {

using tarvix::ControlKind;

// A control of a template, in dialog units, with its id; -1 for the statics.
struct Control {
    // Group boxes carry -1 too, so an id does not identify a control within its dialog. If the
    // plan gave one of these a tab stop, -1 would turn up among the collected stops and the
    // comparison would fail.
    int id;
    ControlKind kind;
    int x, y, width, height;
    bool bTabStop = false;
};

// One row of the table. The name also becomes part of the test's name, so it must stay unique and
// hold only letters, digits and spaces. A control that should not be reached by Tab is left out of
// tabStops, as 1042, 1043 and 1046 are in "version".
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
      {-1, ControlKind::Static, 15, 20, 94, 8},
      {-1, ControlKind::Static, 15, 46, 91, 8},
      {-1, ControlKind::GroupBox, 7, 7, 172, 63},
      {-1, ControlKind::Static, 15, 57, 131, 8},
      {-1, ControlKind::Static, 15, 30, 131, 8},
      {-1, ControlKind::Static, 152, 19, 13, 8},
      {-1, ControlKind::Static, 152, 45, 13, 8}},
     {1062, 1063, 1, 2}},
    // Labels beside their lists, two columns of lists, each freeze box beside its list.
    {"ride options",
     {{-1, ControlKind::GroupBox, 7, 4, 215, 138},
      {-1, ControlKind::Static, 14, 18, 56, 8},
      {1047, ControlKind::Input, 72, 16, 143, 12, true},
      {-1, ControlKind::Static, 14, 34, 56, 8},
      {1048, ControlKind::Input, 72, 32, 143, 12, true},
      {-1, ControlKind::Static, 14, 50, 56, 8},
      {1049, ControlKind::Input, 72, 48, 143, 12, true},
      {-1, ControlKind::Static, 14, 70, 62, 8},
      {1051, ControlKind::Input, 78, 68, 32, 11, true},
      {-1, ControlKind::Static, 118, 70, 60, 8},
      {1050, ControlKind::Input, 180, 68, 35, 11, true},
      {-1, ControlKind::Static, 14, 86, 62, 8},
      {1052, ControlKind::Input, 78, 84, 32, 11, true},
      {-1, ControlKind::Static, 118, 86, 60, 8},
      {1064, ControlKind::Input, 180, 84, 35, 11, true},
      {-1, ControlKind::Static, 14, 102, 62, 8},
      {1061, ControlKind::Input, 78, 100, 32, 11, true},
      {-1, ControlKind::Static, 118, 102, 60, 8},
      {1062, ControlKind::Input, 180, 100, 35, 11, true},
      {-1, ControlKind::Static, 14, 118, 62, 8},
      {1063, ControlKind::Input, 78, 116, 32, 11, true},
      {-1, ControlKind::Static, 14, 131, 201, 8},
      {-1, ControlKind::GroupBox, 7, 145, 215, 115},
      {-1, ControlKind::Static, 14, 158, 44, 8},
      {1053, ControlKind::Input, 60, 156, 36, 11, true},
      {1055, ControlKind::Input, 110, 157, 100, 10, true},
      {-1, ControlKind::Static, 14, 173, 44, 8},
      {1054, ControlKind::Input, 60, 171, 36, 11, true},
      {1057, ControlKind::Input, 110, 172, 100, 10, true},
      {-1, ControlKind::Static, 14, 188, 44, 8},
      {1006, ControlKind::Input, 60, 186, 36, 11, true},
      {1058, ControlKind::Input, 110, 187, 100, 10, true},
      {-1, ControlKind::Static, 14, 203, 44, 8},
      {1056, ControlKind::Input, 60, 201, 36, 11, true},
      {1059, ControlKind::Input, 110, 202, 100, 10, true},
      {1060, ControlKind::Input, 14, 217, 200, 10, true},
      {-1, ControlKind::Static, 14, 230, 201, 26},
      {1, ControlKind::PushButton, 50, 262, 50, 14, true},
      {2, ControlKind::PushButton, 129, 262, 50, 14, true}},
     {1047, 1048, 1049, 1051, 1050, 1052, 1064, 1061, 1062, 1063, 1053, 1055, 1054, 1057, 1006,
      1058, 1056, 1059, 1060, 1, 2}},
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

// In "park options" the template lists buttons 1 and 2 first, yet they must come last. Fields 1015
// and 1019 share y 19 and so go by x, 13 before 90; 1016 and 1020 at y 31 follow.
TEST_P(TabOrderTest, TabWalksTheInputsInReadingOrderThenTheButtons) {
    const Dialog& dialog = GetParam();
    std::vector<tarvix::LayoutControl> layout;
    for (const Control& c : dialog.controls) {
        // The layout takes right and bottom edges where the table has width and height: button 1
        // of "entry fee", at 21, 58 and sized 50 by 14, goes in as 21, 58, 71, 72. The last flag
        // stays false here; the group test below varies it.
        layout.push_back({c.kind, c.x, c.y, c.x + c.width, c.y + c.height, c.bTabStop, false});
    }
    const tarvix::TabPlan plan = tarvix::PlanTabOrder(layout);
    // An ASSERT, because front() and back() below need an order that is not empty.
    ASSERT_EQ(plan.order.size(), dialog.controls.size());
    std::vector<int> stops;
    for (int i : plan.order) {
        // tabStop is looked up by the control's index, not by its place in the order. The plan's
        // flag counts here, not the template's: 1100 has none in its template and is still
        // expected as a stop.
        if (plan.tabStop[i]) stops.push_back(dialog.controls[i].id);
    }
    EXPECT_EQ(stops, dialog.tabStops);
    // Frames come first, buttons last.
    const bool framed =
        std::any_of(dialog.controls.begin(), dialog.controls.end(),
                    [](const Control& c) { return c.kind == ControlKind::GroupBox; });
    // Compares two bools so that a dialog without a group box passes as well: in "a field without
    // a tab stop" both sides are false.
    EXPECT_EQ(dialog.controls[plan.order.front()].kind == ControlKind::GroupBox, framed);
    // Needs no condition like the one for frames, since each dialog in the table has a push
    // button.
    EXPECT_EQ(dialog.controls[plan.order.back()].kind, ControlKind::PushButton);
}

// Makes one test per dialog, so a failure names the template concerned.
INSTANTIATE_TEST_SUITE_P(Templates, TabOrderTest, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // GoogleTest does not accept spaces in a parameter's name: "entry
                                 // fee" becomes "entry_fee".
                                 if (c == ' ') c = '_';
                             }
                             return name;
                         });

// Arrow keys move within a group: the run of radio buttons is one, and the control after it
// starts the next.
TEST(TabOrderGroups, ARunOfRadioButtonsIsOneGroup) {
    // The rectangles are those of the "version" dialog, already as edges. The button stands
    // between the radio buttons in the list, and the only radio button with a tab stop is the
    // last, so a plan that merely copied the incoming order or flags would fail.
    const std::vector<tarvix::LayoutControl> layout = {
        {ControlKind::Radio, 11, 77, 62, 87, false, true},
        {ControlKind::Radio, 11, 90, 62, 100, false, true},
        {ControlKind::Radio, 83, 77, 149, 87, false, false},
        {ControlKind::PushButton, 62, 103, 112, 117, true, false},
        {ControlKind::Radio, 83, 90, 150, 100, true, true},
    };
    const tarvix::TabPlan plan = tarvix::PlanTabOrder(layout);
    // Row by row: y 77 gives 0 (x 11) and 2 (x 83), y 90 gives 1 and 4, and the button comes last.
    EXPECT_EQ(plan.order, (std::vector<int>{0, 2, 1, 4, 3}));
    // Indexed by control: entry 3 is the button, which starts a group although its incoming flag
    // is false. Controls 1 and 4 came in with the flag set and lose it, which keeps the run in one
    // piece.
    EXPECT_EQ(plan.group, (std::vector<bool>{true, false, false, true, false}));
    // The run's stop moves from control 4 to control 0, the first in reading order.
    EXPECT_EQ(plan.tabStop, (std::vector<bool>{true, false, false, true, false}));
}

}  // namespace
