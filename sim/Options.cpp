/*
 * Turns the argument list into an Options, stopping at the first argument it cannot use. Each
 * argument is tried as the signature switch, then as a plain flag, then as an option with a value.
 * Checks that concern the finished set wait until all are read, so the order on the command line
 * does not matter to them. A refusal travels back as text in `problem`, and options set before it
 * stay changed.
 */
#include "sim/Options.h"

#include <cstdio>

namespace sim {

namespace {

// The options that take a number of seconds.
struct SecondsOption {
    const char* name;
    int Options::*value;
};
const SecondsOption kSecondsOptions[] = {
    {"--reopen-after", &Options::reopenAfter},
    {"--fail-writes-after", &Options::failWritesAfter},
    {"--build-after", &Options::buildAfter},
};

// What SimPark says of a region it does not know.
std::string CannotProtect(const std::string& region) {
    return "cannot protect " + region +
           "; the regions it can protect: " + CGameImage::ProtectableRegionNames();
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// A flag that takes no value, or nullptr.
bool* FlagOf(const std::string& arg, Options& options) {
    // Pointers to members let one table serve whichever Options is passed in; the result points
    // into that object and must not outlive it.
    const struct {
        const char* name;
        bool Options::*flag;
    } flags[] = {
        {"--hold-still", &Options::holdStill},
        {"--details", &Options::details},
        {"--crowd", &Options::crowd},
        {"--full-map", &Options::fullMap},
        {"--map-view", &Options::mapView},
        {"--frame-gaps", &Options::frameGaps},
        {"--busy", &Options::busy},
    };
    for (const auto& f : flags) {
        // The whole argument must match, so --busy=1 is no flag; it goes on to ParseValue, which
        // calls it unknown.
        if (arg == f.name) return &(options.*f.flag);
    }
    return nullptr;
}

// One option with a value; false with `problem` set when it is not one or its value is wrong.
bool ParseValue(const std::string& arg, Options& options, std::string& problem) {
    for (const SecondsOption& option : kSecondsOptions) {
        // With the = in the prefix, a bare --build-after is refused as unknown instead of being
        // read as an empty number.
        const std::string prefix = std::string(option.name) + "=";
        if (!StartsWith(arg, prefix)) continue;
        const std::string text = arg.substr(prefix.size());
        // ParseSeconds writes only on success, so 2147484, one above the limit, leaves the field
        // as it was.
        if (ParseSeconds(text, options.*option.value)) return true;
        problem = std::string(option.name) + " takes a whole number of seconds from 0 to " +
                  std::to_string(kMaxSeconds) + ", not '" + text + "'";
        return false;
    }
    if (StartsWith(arg, "--version=")) {
        if (ParseBuild(arg.substr(10), options.build)) return true;
        problem = "unknown version " + arg.substr(10);
        return false;
    }
    if (StartsWith(arg, "--fail-writes=")) {
        // 14 is the length of the prefix. The names are only stored here and checked in
        // ParseOptions; a repeated option replaces the earlier list.
        options.failWrites = arg.substr(14);
        return true;
    }
    problem = "unknown option " + arg;
    return false;
}

}  // namespace

bool AsksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h" || arg == "/?") return true;
    }
    return false;
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& problem) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-base-signature") {
            options.baseSignature = false;
        } else if (bool* flag = FlagOf(arg, options)) {
            *flag = true;
        } else if (!ParseValue(arg, options, problem)) {
            return false;
        }
    }
    // An empty list gives an empty answer, so leaving the option out passes.
    const std::string unknown = FirstRefused(options.failWrites, CGameImage::IsProtectable);
    if (!unknown.empty()) {
        problem = CannotProtect(unknown);
        return false;
    }
    // Protected later from the UI thread, where nothing else reads the list of protected pages.
    if (options.failWritesAfter > 0 && options.busy) {
        problem = "--fail-writes-after cannot go with --busy";
        return false;
    }
    return true;
}

void PrintUsage(FILE* out) {
    std::fprintf(out,
                 "usage: SimPark.exe [--version=uk|us|de|nl] [--no-base-signature] "
                 "[--hold-still] [--details] [--crowd] [--reopen-after=SECONDS] [--full-map] "
                 "[--fail-writes=REGION[,REGION...]] [--fail-writes-after=SECONDS] [--map-view] "
                 "[--build-after=SECONDS] "
                 "[--frame-gaps] [--busy] [--help]\n"
                 "regions: %s\n",
                 CGameImage::ProtectableRegionNames().c_str());
}

int Usage(const std::string& problem) {
    std::fprintf(stderr, "SimPark: %s\n", problem.c_str());
    PrintUsage(stderr);
    return 2;
}

}  // namespace sim
