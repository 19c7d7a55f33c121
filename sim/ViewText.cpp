/*
 * Money splits its amount into sign, whole dollars and a tenth, has Grouped punctuate the dollars,
 * and joins the pieces through Format.
 */
#include "sim/ViewText.h"

#include <cstdarg>
#include <cstdio>

namespace sim {

std::string Format(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    // Output beyond 511 characters is cut, still null-terminated.
    vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return buffer;
}

std::string Grouped(unsigned long long value) {
    const std::string digits = std::to_string(value);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For 1234567, commas precede i = 1 and i = 4, with 6 and 3 digits left.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

std::string Money(long long tenths) {
    const bool negative = tenths < 0;
    if (negative) tenths = -tenths;
    // -12345 becomes "-$1,234.50"; the literal 0 completes the cents.
    return Format("%s$%s.%d0", negative ? "-" : "", Grouped(tenths / 10).c_str(),
                  static_cast<int>(tenths % 10));
}

}  // namespace sim
