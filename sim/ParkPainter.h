#pragma once
// What the park view's panels draw with: the painter (text, values highlighted while they changed
// lately, headings, boxes) and the view (the game memory and what changed in it lately).
#include <windows.h>

#include <cstdint>
#include <string>

#include "sim/ChangeMarks.h"
#include "sim/GameImage.h"

namespace sim {

constexpr int kLine = 15;
constexpr COLORREF kSecondaryInk = RGB(75, 75, 85);

class CPainter {
public:
    CPainter(HDC dc, COLORREF ink);
    ~CPainter();
    CPainter(const CPainter&) = delete;
    CPainter& operator=(const CPainter&) = delete;

    void Text(int x, int y, const std::string& text, COLORREF colour);
    void Text(int x, int y, const std::string& text) { Text(x, y, text, m_ink); }
    // A game value; one that changed lately from outside stands on a highlight.
    void Value(int x, int y, const std::string& text, bool changed, COLORREF colour);
    void Value(int x, int y, const std::string& text, bool changed) {
        Value(x, y, text, changed, m_ink);
    }
    // Raw words for the curious, shown with --details.
    void Details(int x, int y, const std::string& text);
    void Heading(int x, int y, const char* text);
    void Box(int x, int y, int w, int h, COLORREF colour);

private:
    HFONT Bold();

    HDC m_dc;
    COLORREF m_ink;
    HFONT m_hBold = nullptr;
};

// What the panels draw: the image, what changed lately, and whether to show raw words.
struct View {
    const CGameImage& image;
    const CChangeMarks& marks;
    bool details;

    std::uint32_t At(std::uint32_t offset) const { return image.Base() + offset; }
    bool Changed(std::uint32_t offset, std::uint32_t length) const {
        return marks.Changed(At(offset), length);
    }
};

}  // namespace sim
