// options.cpp -- the option table and its parser: "--name", "--name VALUE", "--name=VALUE" and the
// short spellings -h, -V and -v.
#include "app/options.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>

#ifndef HT_VERSION
// Turns the command line into Options by way of one table, kOptions. parseCommandLine walks the
// arguments from left to right, finds the row for each, settles where its value comes from and
// hands it to the row's apply function, which checks and stores it. Rows for help and version end
// the walk with an answer instead. usageText prints the same table, so a new row reaches both the
// parser and the help. Options stored before an error stay stored, so the result counts only when
// the outcome is Run.
#define HT_VERSION "0.0.0"
#endif

namespace {

enum class Argument {
    None,      // a flag: "--name" only
    Required,  // "--name VALUE" or "--name=VALUE"
    Optional   // "--name" or "--name=VALUE"
};

enum class Action { Run, Help, Version };

// One row drives both parsing and the usage text. A row whose argument is Required or Optional
// must have a valueName, because the usage and the error messages append it to a string.
struct OptionRow {
    const char* name;        // without the leading "--"
    const char* shortNames;  // the letters that spell it with one '-' ("" for none)
    Argument argument;
    const char* valueName;  // for the usage; null for flags
    const char* help;
    // Stores the value (null for flags); false when the value is not acceptable.
    bool (*apply)(Options& options, const char* value);
    Action action;
};

// Lets the parser call apply on a help or version row like any other, without a null test.
bool noEffect(Options&, const char*) { return true; }
bool setDataDir(Options& o, const char* v) {
    o.dataDir = v;
    // An empty name, as in "--data=", is refused; enterDataFolder reads an empty folder as none
    // given.
    return *v != '\0';
}

// A window side: from a quarter of the picture to the largest surface the kit makes.
constexpr long kMinWindowSide = 160;
constexpr long kMaxWindowSide = 16384;

bool parseSide(const char* text, char** end, int& side) {
    // strtol itself would accept leading spaces and a sign; this test refuses "800x+600".
    if (*text < '0' || *text > '9') return false;
    const long value = std::strtol(text, end, 10);
    // A number too big for long comes back from strtol as the largest long, so it fails here too.
    if (value < kMinWindowSide || value > kMaxWindowSide) return false;
    side = static_cast<int>(value);
    return true;
}

// "" (the size that fits the desktop) or "WxH".
bool setWindow(Options& o, const char* v) {
    // Resetting the size first makes the last --window count: "--window=800x600 --window" ends
    // with 0 by 0, the fitted size.
    o.display.windowed = true;
    o.display.windowWidth = 0;
    o.display.windowHeight = 0;
    if (*v == '\0') return true;
    char* end = nullptr;
    int w = 0;
    int h = 0;
    // The order matters: when parseSide refuses the first character, end is still null and must
    // not be read. For "800x600" the first call stops at 'x' and the second at the terminator;
    // "800x100" fails because 100 is under 160.
    if (!parseSide(v, &end, w) || (*end != 'x' && *end != 'X')) return false;
    if (!parseSide(end + 1, &end, h) || *end != '\0') return false;
    o.display.windowWidth = w;
    o.display.windowHeight = h;
    return true;
}

bool setFullScreen(Options& o, const char*) {
    // The size is left alone, and of --window and --fullscreen the later one wins.
    o.display.windowed = false;
    return true;
}

struct ScaleName {
    const char* name;
    kit::ScaleMode mode;
};
constexpr ScaleName kScaleNames[] = {
    {"linear", kit::ScaleMode::Linear},
    {"nearest", kit::ScaleMode::Nearest},
    {"integer", kit::ScaleMode::Integer},
};

bool setScale(Options& o, const char* v) {
    // The match is exact, case included, so "Linear" is refused.
    for (const ScaleName& s : kScaleNames) {
        if (std::strcmp(v, s.name) == 0) {
            o.display.scale = s.mode;
            return true;
        }
    }
    return false;
}

bool setRecordDemo(Options& o, const char* v) {
    o.recordDemo = v;
    return *v != '\0';
}
bool setPlayDemo(Options& o, const char* v) {
    o.playDemo = v;
    return *v != '\0';
}
bool setTimeDemo(Options& o, const char* v) {
    o.timeDemo = v;
    return *v != '\0';
}

// A game records or plays one demo, not two.
int demoOptionsGiven(const Options& o) {
    // Counts the fields filled, not the arguments seen: --record given twice counts once, with the
    // later file kept.
    return int{!o.recordDemo.empty()} + int{!o.playDemo.empty()} + int{!o.timeDemo.empty()};
}

// The order here is the order in the usage. A short letter must belong to one row only, since the
// search stops at the first row that has it.
constexpr OptionRow kOptions[] = {
    // name, short names, argument, value name, help, apply, action
    {"help", "h", Argument::None, nullptr, "show this help and exit", noEffect, Action::Help},
    {"version", "Vv", Argument::None, nullptr, "show the version and exit", noEffect, Action::Version},
    {"data", "", Argument::Required, "DIR", "read the game's data files from DIR", setDataDir, Action::Run},
    {"window", "", Argument::Optional, "WxH",
     "play in a window (default: the largest whole multiple of 640x480 that fits)", setWindow, Action::Run},
    {"fullscreen", "", Argument::None, nullptr, "play full screen (the default)", setFullScreen, Action::Run},
    {"scale", "", Argument::Required, "MODE", "picture scaling: linear (default), nearest or integer",
     setScale, Action::Run},
    {"record", "", Argument::Required, "FILE", "record the keys of this game into the demo FILE",
     setRecordDemo, Action::Run},
    {"playdemo", "", Argument::Required, "FILE", "play the demo FILE back (Esc ends it)", setPlayDemo,
     Action::Run},
    {"timedemo", "", Argument::Required, "FILE", "play the demo FILE as fast as it goes and print its speed",
     setTimeDemo, Action::Run},
};

const OptionRow* findOption(const std::string& name) {
    for (const OptionRow& row : kOptions)
        if (name == row.name) return &row;
    return nullptr;
}

// "-h" and the like: one letter after one '-'.
const OptionRow* findShortOption(const std::string& arg) {
    // Letters can't be joined: "-hv" is three characters long, finds no row and is reported as an
    // invalid option.
    if (arg.size() != 2 || arg[0] != '-' || arg[1] == '-') return nullptr;
    for (const OptionRow& row : kOptions)
        if (std::strchr(row.shortNames, arg[1])) return &row;
    return nullptr;
}

}  // namespace

std::string usageText(const char* program) {
    std::ostringstream text;
    text << "Usage: " << (program && *program ? program : "hunters-trail") << " [OPTION]...\n"
         << "Hunter's Trail, a 2D action game.\n\nOptions:\n";
    for (const OptionRow& row : kOptions) {
        std::string left = "  ";
        for (const char* c = row.shortNames; *c; ++c) left += std::string("-") + *c + ", ";
        left += std::string("--") + row.name;
        if (row.argument == Argument::Required) left += std::string(" ") + row.valueName;
        if (row.argument == Argument::Optional) left += std::string("[=") + row.valueName + "]";
        text << left;
        // Pads the left column to 28 characters: "  -h, --help" has 12 and gets 16 spaces. A
        // longer one is not cut and still has the single space before its help.
        for (std::size_t i = left.size(); i < 28; ++i) text << ' ';
        text << ' ' << row.help << '\n';
    }
    return text.str();
}

ParseOutcome parseCommandLine(int argc, const char* const* argv, Options& options, std::ostream& out,
                              std::ostream& err) {
    const char* program = argc > 0 ? argv[0] : nullptr;
    // As GNU tools do: what was wrong and where to look, not the whole usage.
    auto fail = [&](const std::string& why) {
        err << (program && *program ? program : "hunters-trail") << ": " << why << "\n" << kTryHelp << "\n";
        return ParseOutcome::ExitUsage;
    };
    auto answer = [&](const OptionRow& row) {
        if (row.action == Action::Help) out << usageText(program);
        if (row.action == Action::Version) out << "hunters-trail " << HT_VERSION << "\n";
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Comes before the check for invalid options, which would refuse "-h". Short options are
        // answered without calling apply, so a short letter suits only a Help or Version row.
        if (const OptionRow* row = findShortOption(arg)) {
            answer(*row);
            return ParseOutcome::ExitOk;
        }
        if (arg.size() > 1 && arg[0] == '-' && arg[1] != '-') return fail("invalid option '" + arg + "'");
        // A lone "-" or "--" ends up here as well, as does any plain word.
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) return fail("unexpected argument '" + arg + "'");
        const std::size_t eq = arg.find('=');
        // For "--window=800x600" eq is 8, so six characters from position 2 give "window". Only
        // the first '=' splits, so "--data=a=b" has the value "a=b".
        const std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
        const OptionRow* row = findOption(name);
        if (!row) return fail("unknown option '--" + name + "'");
        const char* value = nullptr;
        // Declared outside the branches because value points into it until apply has run.
        std::string inlineValue;
        if (row->argument == Argument::None) {
            if (eq != std::string::npos) return fail("option '--" + name + "' takes no value");
        } else if (eq != std::string::npos) {
            // Without this, "--window=" would pass for the bare "--window", as both reach apply as
            // an empty string.
            if (row->argument == Argument::Optional && eq + 1 == arg.size())
                return fail("option '--" + name + "=' needs " + row->valueName);
            inlineValue = arg.substr(eq + 1);
            value = inlineValue.c_str();
        } else if (row->argument == Argument::Optional) {
            value = nullptr;  // its value only ever comes after '='
        } else if (i + 1 < argc) {
            // The next argument is taken whatever it looks like, so "--data --window" names a
            // folder called "--window".
            value = argv[++i];
        } else {
            return fail("option '--" + name + "' needs " + row->valueName);
        }
        // Flags and a bare optional arrive as "", not null, so the setters may read *v without a
        // test.
        if (!row->apply(options, value ? value : ""))
            return fail("bad value for '--" + name + "': '" + (value ? value : "") + "'");
        // Later arguments are not looked at: "--help --bogus" succeeds, while "--bogus --help"
        // fails.
        if (row->action != Action::Run) {
            answer(*row);
            return ParseOutcome::ExitOk;
        }
    }
    // Checked after the walk, so the order of the options doesn't matter and a request for help is
    // answered first.
    if (demoOptionsGiven(options) > 1) return fail("--record, --playdemo and --timedemo exclude each other");
    return ParseOutcome::Run;
}
