#include "messages/GameText.h"

namespace {

// Windows-1252's characters at 0x80 to 0x9F, in their plain forms; nullptr: shown as "?".
const char* PlainForm(unsigned char code) {
    switch (code) {
        case 0x82: case 0x91: case 0x92: return "'";   // single quotes
        case 0x84: case 0x93: case 0x94: return "\"";  // double quotes
        case 0x8B: return "<";
        case 0x9B: return ">";
        case 0x85: return "...";
        case 0x95: return "*";                         // bullet
        case 0x96: case 0x97: return "-";              // en and em dash
        case 0x98: return "~";
        default: return nullptr;
    }
}

}  // namespace

std::string ToGameText(const std::string& typed, std::size_t maxChars) {
    std::string text;
    for (const char c : typed) {
        const auto code = static_cast<unsigned char>(c);
        std::string plain(1, c);
        if (code < 0x20) {
            plain = "?";
        } else if (code >= 0x80 && code <= 0x9F) {
            const char* form = PlainForm(code);
            plain = form != nullptr ? form : "?";
        } else if (code == 0xA0) {
            plain = " ";
        }
        if (text.size() + plain.size() > maxChars) break;
        text += plain;
    }
    return text;
}
