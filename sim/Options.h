#pragma once
// SimPark's command line: the options, read and checked, and its usage.
#include <cstdio>
#include <string>

#include "sim/GameImage.h"

namespace sim {

struct Options {
    Build build = Build::kUK;
    bool baseSignature = true;
    bool holdStill = false;
    bool crowd = false;   // the people table full, for the benchmarks
    int reopenAfter = 0;  // seconds a closed park stays closed; 0: until the trainer opens it
    bool fullMap = false;
    bool details = false;
    std::string failWrites;   // comma-separated region names
    int failWritesAfter = 0;  // seconds until they are protected; 0: from the start
    bool mapView = false;     // the map in place of the park
    int buildAfter = -1;      // seconds until one build is placed; -1: none
    bool frameGaps = false;   // the frame clock runs
    bool busy = false;        // the busy threads run
};

// The most seconds an option may give: the timers count milliseconds in 31 bits.
constexpr int kMaxSeconds = 0x7FFFFFFF / 1000;

// A whole number of seconds from 0 to kMaxSeconds, digits only (atoi would take "abc" for 0).
inline bool ParseSeconds(const std::string& text, int& seconds) {
    if (text.empty()) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > kMaxSeconds) return false;
    }
    seconds = value;
    return true;
}

// --help, -h or /? anywhere.
bool AsksForHelp(int argc, char** argv);
// False with `problem` set for an unknown option, a value it cannot take, a region that cannot
// be protected, or options that cannot go together.
bool ParseOptions(int argc, char** argv, Options& options, std::string& problem);
void PrintUsage(FILE* out);
// The problem and the usage on stderr; answers SimPark's exit status for it.
int Usage(const std::string& problem);

// The first of the comma-separated regions that `take` refuses, or "".
template <typename Take>
std::string FirstRefused(std::string regions, Take take) {
    while (!regions.empty()) {
        const std::size_t comma = regions.find(',');
        const std::string region = regions.substr(0, comma);
        regions = comma == std::string::npos ? "" : regions.substr(comma + 1);
        if (!take(region)) return region;
    }
    return "";
}

}  // namespace sim
