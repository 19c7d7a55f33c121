/*
 * Passes font and static control work to the platform's static control port, a zero handle meaning
 * there is nothing to free or ask.
 */
#include "framework/Static.h"

#include "framework/Platform.h"

void CFont::Attach(tarvix::FontHandle font) {
    DeleteObject();
    m_hObject = font;
}

void CFont::DeleteObject() {
    if (m_hObject == 0) return;
    tarvix::StaticControlPort().DeleteFont(m_hObject);
    // Zeroed so that a second call, or the destructor, does not delete the font again.
    m_hObject = 0;
}

CStatic::~CStatic() {
    // Detach zeroes the handle, so a control whose window is gone skips this.
    if (m_hWnd != 0) tarvix::StaticControlPort().Unsubclass(m_hWnd);
}

bool CStatic::SubclassDlgItem(int id, CDialog& parent) {
    m_hWnd = tarvix::StaticControlPort().Subclass(parent, id, *this);
    return m_hWnd != 0;
}

tarvix::CtlColorBrush CStatic::CtlColor(tarvix::IControlDC&, unsigned) {
    return tarvix::CtlColorBrush::Default;
}

std::uint32_t CStatic::GetStyle() const {
    return m_hWnd != 0 ? tarvix::StaticControlPort().GetStyle(m_hWnd) : 0;
}

std::string CStatic::GetWindowText() const {
    return m_hWnd != 0 ? tarvix::StaticControlPort().GetWindowText(m_hWnd) : std::string();
}
