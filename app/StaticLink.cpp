#include "app/StaticLink.h"

#include "framework/Platform.h"

tarvix::CtlColorBrush CStaticLink::CtlColor(tarvix::IControlDC& dc, unsigned) {
    tarvix::IStaticControlPort& port = tarvix::StaticControlPort();
    std::uint32_t style = GetStyle();
    // Without SS_NOTIFY the control would never report a click.
    if (!(style & tarvix::kSsNotify)) port.SetStyle(m_hWnd, style | tarvix::kSsNotify);
    // Only left, centred and right texts without SS_NOPREFIX are drawn as links.
    if ((style & 0xFF) > tarvix::kSsRight) return tarvix::CtlColorBrush::Default;

    if (m_font.GetSafeHandle() == 0) m_font.Attach(port.CreateUnderlinedFont(m_hWnd));
    dc.SelectFont(m_font.GetSafeHandle());
    dc.SetTextColor(m_bVisited ? m_colorVisited : m_colorUnvisited);
    dc.SetTransparentBackground();
    return tarvix::CtlColorBrush::Hollow;
}

void CStaticLink::OnClicked() {
    if (m_link.empty()) m_link = GetWindowText();
    if (tarvix::ShellPort().OpenAddress(m_link)) {
        m_bVisited = true;
        tarvix::StaticControlPort().Invalidate(m_hWnd);
    } else {
        tarvix::ShellPort().Beep();
    }
}
