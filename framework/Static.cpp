/*
 * Passes font and static control work on to one shared port, which has to be installed before the
 * first call that needs it, as the program aborts otherwise. A zero handle means nothing is held:
 * queries then answer 0 or empty text, and clean-up does nothing. Neither touches the port.
 */
#include "framework/Static.h"

#include <cstdio>
#include <cstdlib>

namespace tarvix {
namespace {

IStaticControlPort* g_pStaticControlPort = nullptr;

}  // namespace

IStaticControlPort& StaticControlPort() {
    if (g_pStaticControlPort == nullptr) {
        std::fprintf(stderr, "no static control port installed\n");
        std::abort();
    }
    return *g_pStaticControlPort;
}

void InstallStaticControlPort(IStaticControlPort* port) { g_pStaticControlPort = port; }

}  // namespace tarvix

void CFont::Attach(tarvix::FontHandle font) {
    // Must come before the assignment, which would otherwise lose the old handle undeleted.
    DeleteObject();
    m_hObject = font;
}

void CFont::DeleteObject() {
    if (m_hObject == 0) return;
    tarvix::StaticControlPort().DeleteFont(m_hObject);
    m_hObject = 0;
}

CStatic::~CStatic() {
    // After Detach the handle is 0, so nothing is unsubclassed.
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
