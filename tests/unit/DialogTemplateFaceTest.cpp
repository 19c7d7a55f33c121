#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/DialogTemplateFace.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Word(Bytes& b, std::uint16_t w) {
    b.push_back(static_cast<std::uint8_t>(w & 0xFF));
    b.push_back(static_cast<std::uint8_t>(w >> 8));
}
void Dword(Bytes& b, std::uint32_t d) {
    Word(b, static_cast<std::uint16_t>(d & 0xFFFF));
    Word(b, static_cast<std::uint16_t>(d >> 16));
}
void Text(Bytes& b, const std::u16string& s) {
    for (char16_t c : s) Word(b, c);
    Word(b, 0);
}
void Align(Bytes& b) {
    while (b.size() % 4 != 0) b.push_back(0);
}

// An extended template as the resource compiler writes it: the header, no menu, a class by
// ordinal or none, a title, the font, and `controls` (already four-byte aligned) after it.
Bytes Template(std::uint32_t style, bool classOrdinal, const std::u16string& face,
               const Bytes& controls) {
    Bytes b;
    Word(b, 1);
    Word(b, 0xFFFF);
    Dword(b, 0);      // help id
    Dword(b, 0);      // extended style
    Dword(b, style);  // style
    Word(b, 1);       // one control
    for (int i = 0; i < 4; ++i) Word(b, static_cast<std::uint16_t>(10 * i));
    Word(b, 0);  // no menu
    if (classOrdinal) {
        Word(b, 0xFFFF);
        Word(b, 0x8002);
    } else {
        Word(b, 0);
    }
    Text(b, u"Set Park Entry Fee");
    if (style & 0x40) {
        Word(b, 8);    // points
        Word(b, 400);  // weight
        b.push_back(0);
        b.push_back(1);
        Text(b, face);
    }
    Align(b);
    b.insert(b.end(), controls.begin(), controls.end());
    return b;
}

constexpr std::uint32_t kSetFont = 0x40 | 0x80000000u;  // DS_SETFONT | WS_POPUP

// The controls, word-aligned pieces whose alignment the copy must keep.
const Bytes kControls = {0xAA, 0xBB, 0xCC, 0xDD, 0x01, 0x02, 0x03, 0x04, 0xEE, 0xFF, 0, 0};

TEST(DialogTemplateFaceTest, TheFaceIsSwappedAndEverythingElseKept) {
    for (bool ordinal : {false, true}) {
        for (const std::u16string face : {u"MS Sans Serif", u"Ab", u"Abc"}) {
            SCOPED_TRACE(std::to_string(face.size()) + (ordinal ? " ordinal" : ""));
            const Bytes original = Template(kSetFont, ordinal, face, kControls);
            const Bytes swapped =
                tarvix::WithDialogFace(original.data(), original.size(), u"MS Shell Dlg 2");
            EXPECT_EQ(swapped, Template(kSetFont, ordinal, u"MS Shell Dlg 2", kControls));
        }
    }
}

// Nothing to swap, or bytes that end too soon: no template, and no read past the end.
TEST(DialogTemplateFaceTest, BytesThatAreNoExtendedTemplateWithAFontGiveNone) {
    const Bytes noFont = Template(0x80000000u, false, u"", kControls);
    EXPECT_TRUE(tarvix::WithDialogFace(noFont.data(), noFont.size(), u"X").empty());
    Bytes plain = Template(kSetFont, false, u"MS Sans Serif", kControls);
    plain[2] = 0;  // a DLGTEMPLATE, not the extended form
    EXPECT_TRUE(tarvix::WithDialogFace(plain.data(), plain.size(), u"X").empty());

    const Bytes whole = Template(kSetFont, true, u"MS Sans Serif", {});
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_TRUE(tarvix::WithDialogFace(cut.data(), cut.size(), u"X").empty()) << size;
    }
}

}  // namespace
