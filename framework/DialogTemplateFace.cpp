#include "framework/DialogTemplateFace.h"

namespace tarvix {

namespace {

constexpr std::uint32_t kSetFontStyle = 0x40;  // DS_SETFONT: a font follows the title
constexpr std::size_t kHeaderSize = 26;        // up to the menu, after the four coordinates
constexpr std::size_t kFontFixedSize = 6;      // point size, weight, italic, character set

// Reads the template's words, never past its end.
class CWords {
public:
    CWords(const std::uint8_t* bytes, std::size_t size) : m_bytes(bytes), m_size(size) {}
    bool Word(std::size_t at, std::uint16_t& value) const {
        if (at + 2 > m_size) return false;
        value = static_cast<std::uint16_t>(m_bytes[at] | (m_bytes[at + 1] << 8));
        return true;
    }
    // Past a NUL-terminated string of words starting at `at`; 0 where it runs off the end.
    std::size_t PastString(std::size_t at) const {
        std::uint16_t word = 0;
        for (; Word(at, word); at += 2) {
            if (word == 0) return at + 2;
        }
        return 0;
    }
    // Past a name or an ordinal (a menu or a class): 0x0000 none, 0xFFFF an ordinal, else a name.
    std::size_t PastNameOrOrdinal(std::size_t at) const {
        std::uint16_t word = 0;
        if (!Word(at, word)) return 0;
        if (word == 0x0000) return at + 2;
        if (word == 0xFFFF) return at + 4 <= m_size ? at + 4 : 0;
        return PastString(at);
    }

private:
    const std::uint8_t* m_bytes;
    std::size_t m_size;
};

}  // namespace

std::vector<std::uint8_t> WithDialogFace(const std::uint8_t* bytes, std::size_t size,
                                         const char16_t* face) {
    const CWords words(bytes, size);
    std::uint16_t version = 0, signature = 0;
    if (!words.Word(0, version) || !words.Word(2, signature) || version != 1 ||
        signature != 0xFFFF || size < kHeaderSize) {
        return {};
    }
    const std::uint32_t style = bytes[12] | (bytes[13] << 8) | (bytes[14] << 16) |
                                (static_cast<std::uint32_t>(bytes[15]) << 24);
    if ((style & kSetFontStyle) == 0) return {};
    std::size_t at = words.PastNameOrOrdinal(kHeaderSize);  // the menu
    if (at != 0) at = words.PastNameOrOrdinal(at);          // the class
    if (at != 0) at = words.PastString(at);                 // the title
    if (at == 0 || at + kFontFixedSize > size) return {};
    const std::size_t faceAt = at + kFontFixedSize;
    const std::size_t faceEnd = words.PastString(faceAt);
    if (faceEnd == 0) return {};
    // The controls start on the next four-byte boundary, in the copy as in the template.
    const std::size_t controls = (faceEnd + 3) & ~std::size_t{3};
    if (controls > size) return {};

    std::vector<std::uint8_t> out(bytes, bytes + faceAt);
    for (const char16_t* c = face;; ++c) {
        out.push_back(static_cast<std::uint8_t>(*c & 0xFF));
        out.push_back(static_cast<std::uint8_t>(*c >> 8));
        if (*c == 0) break;
    }
    while (out.size() % 4 != 0) out.push_back(0);
    out.insert(out.end(), bytes + controls, bytes + size);
    return out;
}

}  // namespace tarvix
