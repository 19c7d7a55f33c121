#pragma once
// Numbers of the Win32 control messages, notifications and results the dialogs use.
// The portable code cannot see <windows.h>; these are the platform's own values.
#include <cstdint>

namespace tarvix {

// Dialog results and the ids of the standard buttons.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

// Notification codes.
constexpr int kBnClicked = 0;
constexpr int kCbnSelChange = 1;
constexpr int kCbnEditChange = 5;
constexpr int kLbnSelChange = 1;

// Button messages.
constexpr unsigned kBmGetCheck = 0x00F0;
constexpr unsigned kBmSetCheck = 0x00F1;
constexpr std::intptr_t kBstUnchecked = 0;
constexpr std::intptr_t kBstChecked = 1;

// Window messages.
constexpr unsigned kWmSetRedraw = 0x000B;

// Virtual keys, as WM_VKEYTOITEM reports them.
constexpr int kVkEnd = 0x23;
constexpr int kVkHome = 0x24;
constexpr int kVkUp = 0x26;
constexpr int kVkDown = 0x28;
// Answers to WM_VKEYTOITEM: the list handles the key itself, or does nothing with it.
constexpr int kVKeyDefault = -1;
constexpr int kVKeyHandled = -2;

// Edit messages.
constexpr unsigned kEmSetSel = 0x00B1;
constexpr unsigned kEmLimitText = 0x00C5;

// List box messages.
constexpr unsigned kLbAddString = 0x0180;
constexpr unsigned kLbResetContent = 0x0184;
constexpr unsigned kLbSetCurSel = 0x0186;
constexpr unsigned kLbGetCurSel = 0x0188;
constexpr unsigned kLbGetCount = 0x018B;
constexpr unsigned kLbGetTopIndex = 0x018E;
constexpr unsigned kLbSetTopIndex = 0x0197;
constexpr unsigned kLbSetItemHeight = 0x01A0;
constexpr unsigned kLbInitStorage = 0x01A8;

// Combo box messages.
constexpr unsigned kCbGetEditSel = 0x0140;
constexpr unsigned kCbSetEditSel = 0x0142;
constexpr unsigned kCbAddString = 0x0143;
constexpr unsigned kCbGetCount = 0x0146;
constexpr unsigned kCbGetCurSel = 0x0147;
constexpr unsigned kCbResetContent = 0x014B;
constexpr unsigned kCbFindString = 0x014C;
constexpr unsigned kCbSetCurSel = 0x014E;
constexpr unsigned kCbFindStringExact = 0x0158;
constexpr unsigned kCbInitStorage = 0x0161;

constexpr std::intptr_t kLbErr = -1;
constexpr std::intptr_t kCbErr = -1;

}  // namespace tarvix
