#pragma once
// One-row list boxes used as spinners: the item at the top is the value, and the list's selection
// is kept on that item, so that the arrow keys step one value from the one shown.
class CDialog;

namespace tarvix {

// Scrolls the list to item `index` and selects it; false, with the list left where it was and
// its top item selected, when the list has no such item.
bool ShowSpinItem(CDialog& dlg, int id, int index);

// Selects the item at the top again and gives its index. Scrolling moves the top away from the
// selection, and a click on the row peeking in below selects that row without scrolling to it.
int SelectSpinItemInView(CDialog& dlg, int id);

// The answer to WM_VKEYTOITEM for a spin list: a key steps from the item in view, whatever the
// scroll bar or the wheel did since the last selection.
int SpinListKey(CDialog& dlg, int id);

}  // namespace tarvix
