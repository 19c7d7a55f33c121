/*
 * Draws coloured text, headings, highlighted values and filled boxes on a device context that the
 * caller owns. Plain text, values, details and headings all end in the same text call, which puts
 * the painter's own ink back afterwards. The bold font is made at the first heading and kept until
 * the painter is destroyed.
 */
#include "sim/ParkPainter.h"

namespace sim {

namespace {

constexpr COLORREF kHighlight = RGB(255, 222, 100);
constexpr COLORREF kDetailsInk = RGB(60, 70, 120);

}  // namespace

CPainter::CPainter(HDC dc, COLORREF ink) : m_dc(dc), m_ink(ink) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink);
}

CPainter::~CPainter() {
    if (m_hBold) DeleteObject(m_hBold);
}

void CPainter::Text(int x, int y, const std::string& text, COLORREF colour) {
    SetTextColor(m_dc, colour);
    TextOutA(m_dc, x, y, text.c_str(), static_cast<int>(text.size()));
    SetTextColor(m_dc, m_ink);
}

void CPainter::Value(int x, int y, const std::string& text, bool changed, COLORREF colour) {
    if (changed) {
        SIZE extent = {};
        GetTextExtentPoint32A(m_dc, text.c_str(), static_cast<int>(text.size()), &extent);
        // The box goes first, or it would cover the text. An extent of 40 by 13 gives a box of 46
        // by 15.
        Box(x - 3, y - 1, extent.cx + 6, extent.cy + 2, kHighlight);
    }
    Text(x, y, text, colour);
}

void CPainter::Details(int x, int y, const std::string& text) { Text(x, y, text, kDetailsInk); }

void CPainter::Heading(int x, int y, const char* text) {
    HGDIOBJ old = SelectObject(m_dc, Bold());
    Text(x, y, text);
    SelectObject(m_dc, old);
}

void CPainter::Box(int x, int y, int w, int h, COLORREF colour) {
    RECT rect = {x, y, x + w, y + h};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(m_dc, &rect, brush);
    DeleteObject(brush);
}

HFONT CPainter::Bold() {
    if (!m_hBold) {
        m_hBold = CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
    }
    return m_hBold;
}

}  // namespace sim
