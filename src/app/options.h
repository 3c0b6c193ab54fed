// options.h -- the command line: one table of options, parsed before the game starts.
#pragma once

#include <ostream>
#include <string>

#include "platform/display.h"

// What the command line asked for; empty strings mean "not given".
struct Options {
    std::string dataDir;           // --data DIR
    kit::DisplaySettings display;  // --window[=WxH], --fullscreen, --scale MODE
    std::string recordDemo;        // --record FILE
    std::string playDemo;          // --playdemo FILE
    std::string timeDemo;          // --timedemo FILE
};

enum class ParseOutcome {
    Run,       // start the game with the options
    ExitOk,    // --help or --version was answered; exit 0
    ExitUsage  // a bad command line; the usage went to err; exit 2
};

// Parses argv[1..argc-1] into options. --help (-h) prints the usage to out, --version (-V, -v) the
// version; an unknown option, a missing or unexpected argument prints one line naming it and
// kTryHelp to err.
ParseOutcome parseCommandLine(int argc, const char* const* argv, Options& options, std::ostream& out,
                              std::ostream& err);

// The second line of every usage error.
constexpr const char* kTryHelp = "Try 'hunters-trail --help' for more information.";

// The usage text, one line per option of the table.
std::string usageText(const char* program);

// Exit status for a command line that could not be parsed.
constexpr int kUsageExitStatus = 2;
