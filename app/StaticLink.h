#pragma once
// A static text control drawn as a hyperlink: underlined, blue until it has been opened and
// purple afterwards; a click opens its address in the browser.
#include <cstdint>
#include <string>

#include "framework/Static.h"

constexpr std::uint32_t kLinkUnvisitedColour = 0x00FF0000;  // RGB(0, 0, 255)
constexpr std::uint32_t kLinkVisitedColour = 0x00800080;    // RGB(128, 0, 128)

class CStaticLink : public CStatic {
public:
    tarvix::CtlColorBrush CtlColor(tarvix::IControlDC& dc, unsigned ctlColor) override;
    void OnClicked() override;

    std::uint32_t m_colorUnvisited = kLinkUnvisitedColour;
    std::uint32_t m_colorVisited = kLinkVisitedColour;
    bool m_bVisited = false;
    // The address opened; when empty, the control's own text.
    std::string m_link;
    CFont m_font;
};
