#pragma once
// The typed search of a drop-down combo box, completing as the player types: the letters typed
// stay, and the rest of the item found is selected after them, so the next letter replaces that
// rest and narrows the search.
#include <cstddef>
#include <string>

class CDialog;

class CTypedSearch {
public:
    explicit CTypedSearch(int id) : m_nId(id) {}

    // At each opening: the box shows nothing yet.
    void Reset();
    // Selects item `index`, or none when the box has no such item.
    void Show(CDialog& dlg, int index);
    // An item picked from the list (CBN_SELCHANGE), whose text the box shows from now on.
    void Picked(const std::string& text);
    // On CBN_EDITCHANGE: the item that the text names whole, or else the first item that begins
    // with it, selected and completed; -1 when there is none. A deletion is not completed again,
    // or Backspace could never take the completion away.
    int OnEditChange(CDialog& dlg);
    // The box's text; Modify goes by it.
    std::string Text(CDialog& dlg) const;
    // The box's text refused: `message` in a box over the dialog, then the box has the focus with
    // all of its text selected, for the player to type over.
    void Refuse(CDialog& dlg, const std::string& message) const;

private:
    int m_nId;
    std::string m_strShown;    // the box's text after the last change this object saw
    std::size_t m_nTyped = 0;  // how much of it the player typed; the rest is the completion
    bool m_bDeleting = false;  // the last change took letters away
};
