// test_options.cpp -- the command line table: flags, values in both spellings, and every error.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"

namespace {

// What one command line produced: the outcome, the options as filled in, and the text of each
// stream kept apart so a test can tell which one was written to.
struct Parsed {
    ParseOutcome outcome;
    Options options;
    std::string out, err;
};

// Callers pass only the arguments proper; the program name goes in front as argv[0]. The vector is
// taken by value, so the insertion leaves a caller's table as it was. No null pointer follows the
// last argument, so the count alone marks the end.
Parsed parse(std::vector<const char*> args) {
    args.insert(args.begin(), "hunters-trail");
    Parsed p;
    std::ostringstream out, err;
    p.outcome = parseCommandLine(static_cast<int>(args.size()), args.data(), p.options, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

TEST(Options, NoArgumentsRunsWithDefaults) {
    const Parsed p = parse({});
    EXPECT_EQ(p.outcome, ParseOutcome::Run);
    EXPECT_EQ(p.options.dataDir, "");
    // Joining the two streams checks in one step that both stayed silent.
    EXPECT_EQ(p.out + p.err, "");
}

TEST(Options, DataTakesItsValueInBothSpellings) {
    EXPECT_EQ(parse({"--data", "/srv/ht"}).options.dataDir, "/srv/ht");
    EXPECT_EQ(parse({"--data=/srv/ht"}).options.dataDir, "/srv/ht");
    // A value that looks like an option is still the value when it follows a separate --data.
    EXPECT_EQ(parse({"--data", "--odd"}).options.dataDir, "--odd");
}

TEST(Options, WindowFullScreenAndScaleFillTheDisplaySettings) {
    const kit::DisplaySettings byDefault = parse({}).options.display;
    EXPECT_FALSE(byDefault.windowed);
    EXPECT_EQ(byDefault.scale, kit::ScaleMode::Linear);

    const kit::DisplaySettings fitted = parse({"--window"}).options.display;
    EXPECT_TRUE(fitted.windowed);
    EXPECT_EQ(fitted.windowWidth, 0);  // the platform picks the multiple that fits the desktop
    EXPECT_EQ(fitted.windowHeight, 0);

    const kit::DisplaySettings sized = parse({"--window=960x720"}).options.display;
    EXPECT_TRUE(sized.windowed);
    EXPECT_EQ(sized.windowWidth, 960);
    EXPECT_EQ(sized.windowHeight, 720);
    // A capital X separates the numbers as well as a small one.
    EXPECT_EQ(parse({"--window=800X600"}).options.display.windowWidth, 800);

    // The last of --window and --fullscreen counts.
    EXPECT_FALSE(parse({"--window=960x720", "--fullscreen"}).options.display.windowed);
    EXPECT_TRUE(parse({"--fullscreen", "--window"}).options.display.windowed);
    // --window takes its size only after '=': a following word is not its value.
    EXPECT_EQ(parse({"--window", "960x720"}).outcome, ParseOutcome::ExitUsage);

    const std::pair<const char*, kit::ScaleMode> scales[] = {{"linear", kit::ScaleMode::Linear},
                                                             {"nearest", kit::ScaleMode::Nearest},
                                                             {"integer", kit::ScaleMode::Integer}};
    for (const auto& [name, mode] : scales) {
        EXPECT_EQ(parse({"--scale", name}).options.display.scale, mode) << name;
        // The temporary string lives until the end of the whole expression, so the pointer from
        // c_str() stays valid while parse reads it.
        EXPECT_EQ(parse({(std::string("--scale=") + name).c_str()}).options.display.scale, mode) << name;
    }
}

TEST(Options, EachDemoOptionTakesItsFileAndOnlyOneIsGiven) {
    const Parsed record = parse({"--record", "a.demo"});
    EXPECT_EQ(record.outcome, ParseOutcome::Run);
    EXPECT_EQ(record.options.recordDemo, "a.demo");
    EXPECT_EQ(parse({"--playdemo=b.demo"}).options.playDemo, "b.demo");
    // A demo option goes together with --data; only the demo options rule each other out, as the
    // next case shows.
    const Parsed timed = parse({"--data", "/srv/ht", "--timedemo", "c.demo"});
    EXPECT_EQ(timed.outcome, ParseOutcome::Run);
    EXPECT_EQ(timed.options.timeDemo, "c.demo");
    EXPECT_EQ(timed.options.dataDir, "/srv/ht");
    const Parsed two = parse({"--record", "a.demo", "--timedemo", "c.demo"});
    EXPECT_EQ(two.outcome, ParseOutcome::ExitUsage);
    EXPECT_NE(two.err.find("exclude each other"), std::string::npos) << two.err;
}

TEST(Options, HelpAndVersionAnswerOnStandardOutput) {
    const Parsed help = parse({"--help"});
    EXPECT_EQ(help.outcome, ParseOutcome::ExitOk);
    // rfind with position 0 can match only at the very start, so this is a starts-with test.
    EXPECT_EQ(help.out.rfind("Usage: hunters-trail", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--data DIR"), std::string::npos);
    EXPECT_NE(help.out.find("--window[=WxH]"), std::string::npos);
    EXPECT_NE(help.out.find("--scale MODE"), std::string::npos);
    for (const char* row : {"--record FILE", "--playdemo FILE", "--timedemo FILE"})
        EXPECT_NE(help.out.find(row), std::string::npos) << row;
    EXPECT_EQ(help.err, "");

    const Parsed version = parse({"--version"});
    EXPECT_EQ(version.outcome, ParseOutcome::ExitOk);
    EXPECT_EQ(version.out.rfind("hunters-trail ", 0), 0u);
    // Any digit will do, so a new version number does not break the test.
    EXPECT_NE(version.out.find_first_of("0123456789"), std::string::npos);
}

TEST(Options, ShortSpellingsOfHelpAndVersion) {
    // The long spellings give the reference text, which the short ones must repeat character for
    // character.
    const std::string help = parse({"--help"}).out;
    const std::string version = parse({"--version"}).out;
    for (const char* flag : {"-h"}) {
        const Parsed p = parse({flag});
        EXPECT_EQ(p.outcome, ParseOutcome::ExitOk) << flag;
        EXPECT_EQ(p.out, help) << flag;
    }
    for (const char* flag : {"-V", "-v"}) {
        const Parsed p = parse({flag});
        EXPECT_EQ(p.outcome, ParseOutcome::ExitOk) << flag;
        EXPECT_EQ(p.out, version) << flag;
    }
    EXPECT_NE(help.find("-h, --help"), std::string::npos) << help;
    EXPECT_NE(help.find("-V, -v, --version"), std::string::npos) << help;
}

// Each row pairs a faulty command line with a piece of the message it must produce. The checks
// after the parse are the same for every row, so a new kind of error needs only a new row.
TEST(Options, BadCommandLinesNameTheFaultOnStandardError) {
    struct Case {
        std::vector<const char*> args;
        const char* why;
    };
    // A missing value and an empty one are told apart: --data alone "needs DIR", while --data= is
    // a "bad value". --window differs because its size is optional, so --window= is answered with
    // "needs WxH". Short flags cannot be joined, as -hV shows, a size must be used up to its last
    // character, so 1280x960x2 fails, and scale names are case-sensitive, so Nearest fails.
    const Case cases[] = {
        {{"--nonsense"}, "unknown option '--nonsense'"},
        {{"--data"}, "needs DIR"},
        {{"--data="}, "bad value"},
        {{"--timedemo"}, "needs FILE"},
        {{"--record="}, "bad value"},
        {{"--help=now"}, "takes no value"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--"}, "unexpected argument '--'"},
        {{"-x"}, "invalid option '-x'"},
        {{"-hV"}, "invalid option '-hV'"},
        {{"--window="}, "needs WxH"},
        {{"--window=1280"}, "bad value"},
        {{"--window=1280x"}, "bad value"},
        {{"--window=x960"}, "bad value"},
        {{"--window=1280x960x2"}, "bad value"},
        {{"--window=-640x480"}, "bad value"},
        {{"--window=100x480"}, "bad value"},    // too small to play in
        {{"--window=640x99999"}, "bad value"},  // larger than any surface
        {{"--fullscreen=yes"}, "takes no value"},
        {{"--scale"}, "needs MODE"},
        {{"--scale", "bilinear"}, "bad value"},
        {{"--scale=Nearest"}, "bad value"},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.args);
        EXPECT_EQ(p.outcome, ParseOutcome::ExitUsage) << c.why;
        // One line naming the fault, then where to look; never the whole usage.
        const std::size_t firstEnd = p.err.find('\n');
        // This has to stop the test: firstEnd + 1 would wrap to 0 if no line end were found, and
        // the substr below would then start at the beginning of the text.
        ASSERT_NE(firstEnd, std::string::npos) << c.why;
        EXPECT_EQ(p.err.rfind("hunters-trail: ", 0), 0u) << p.err;
        // The search is cut off at the first line end, so the reason must stand on the first line
        // itself and not in the hint after it.
        EXPECT_NE(p.err.substr(0, firstEnd).find(c.why), std::string::npos) << p.err;
        // An exact comparison, so anything after the hint and its one line end fails as well.
        EXPECT_EQ(p.err.substr(firstEnd + 1), std::string(kTryHelp) + "\n") << p.err;
        EXPECT_EQ(p.err.find("Usage: "), std::string::npos) << c.why;
        EXPECT_EQ(p.out, "") << c.why;
    }
}

}  // namespace
