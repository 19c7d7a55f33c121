#include "framework/SpinList.h"

#include <cstdint>

#include "framework/Dialog.h"

namespace tarvix {

bool ShowSpinItem(CDialog& dlg, int id, int index) {
    // Compared here rather than left to the list: Wine scrolls to the last item instead of
    // refusing an index beyond it.
    if (index < 0 || index >= dlg.SendDlgItemMessage(id, kLbGetCount)) {
        SelectSpinItemInView(dlg, id);
        return false;
    }
    // The top first: selecting the row below the top alone would leave it peeking in there.
    dlg.SendDlgItemMessage(id, kLbSetTopIndex, static_cast<std::uintptr_t>(index));
    dlg.SendDlgItemMessage(id, kLbSetCurSel, static_cast<std::uintptr_t>(index));
    return true;
}

int SelectSpinItemInView(CDialog& dlg, int id) {
    auto top = static_cast<int>(dlg.SendDlgItemMessage(id, kLbGetTopIndex));
    if (top >= 0) dlg.SendDlgItemMessage(id, kLbSetCurSel, static_cast<std::uintptr_t>(top));
    return top;
}

int SpinListKey(CDialog& dlg, int id) {
    SelectSpinItemInView(dlg, id);
    return kVKeyDefault;
}

}  // namespace tarvix
