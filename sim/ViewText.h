#pragma once
// Text for SimPark's views: printf-style formatting, digits grouped by thousands, and money.
#include <string>

namespace sim {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// 1234567 as "1,234,567".
std::string Grouped(unsigned long long value);
// Money is kept in tenths of a dollar.
std::string Money(long long tenths);

}  // namespace sim
