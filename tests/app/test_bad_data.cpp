// test_bad_data.cpp -- every data file replaced by a truncated copy, a file of the wrong format
// and an empty file: start-up either reports its error (naming the file) and ends before any
// frame, or the game carries on; it never crashes or hangs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/app.h"
#include "game/catalogue.h"
#include "game/game_state.h"
#include "platform/win.h"
#include "support/game_harness.h"

namespace {

namespace fs = std::filesystem;

enum class Damage { Truncated, WrongFormat, Empty };
constexpr const char* kDamageNames[] = {"truncated", "wrong format", "empty"};

// What a damaged file may do: sounds and pictures shown on the way are never reported.
enum class Kind { Reported, Silent };

struct DataFile {
    std::string name;
    Kind kind;
};

std::vector<DataFile> catalogueFiles() {
    std::vector<DataFile> files;
    files.push_back({kMapFile, Kind::Reported});
    for (const char* sheet : kSceneSheetFiles) files.push_back({sheet, Kind::Reported});
    for (const FigureEntry& figure : kFigureTable) files.push_back({figure.file, Kind::Reported});
    for (const SoundEntry& sound : kSoundTable) files.push_back({sound.file, Kind::Silent});
    for (const char* picture : {kIntroPicture, kIntro2Picture, kHelpPicture})
        files.push_back({picture, Kind::Silent});
    return files;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file of another kind than the one expected: a sound for a picture, a picture for the rest.
std::string wrongFormatFor(const fs::path& folder, const std::string& name) {
    const bool isSound = name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0;
    return readFile(folder / (isSound ? "BIRD.tzb" : "bong.wav"));
}

std::string damaged(const fs::path& folder, const std::string& name, Damage damage) {
    const std::string original = readFile(folder / name);
    switch (damage) {
        case Damage::Truncated:
            return original.substr(0, original.size() / 3);
        case Damage::WrongFormat:
            return wrongFormatFor(folder, name);
        case Damage::Empty:
            return std::string();
    }
    return std::string();
}

bool mentionsFailureOf(const std::string& err, const std::string& name) {
    for (const std::string& message :
         {"could not load tiles from file " + name, std::string("Could not load map ") + name,
          std::string("Could not load palette from file ") + name})
        if (err.find(message) != std::string::npos) return true;
    return false;
}

TEST(BadDataFiles, EveryFileDamagedThreeWays) {
    const fs::path folder = testsupport::MakeTempDir("ht-bad");
    testsupport::CopyDir(testsupport::DataDir(), folder.string());
    int reported = 0, carriedOn = 0;
    for (const DataFile& file : catalogueFiles()) {
        const std::string original = readFile(folder / file.name);
        for (Damage damage : {Damage::Truncated, Damage::WrongFormat, Damage::Empty}) {
            SCOPED_TRACE(file.name + ", " + kDamageNames[static_cast<int>(damage)]);
            std::ofstream(folder / file.name, std::ios::binary | std::ios::trunc)
                << damaged(folder, file.name, damage);
            testsupport::GameHarness harness;
            ::testing::internal::CaptureStderr();
            const bool started = harness.Start(folder.string(), false);
            const std::string err = ::testing::internal::GetCapturedStderr();
            if (started) {
                ++carriedOn;
                // A few frames, the help picture and back: the damaged file is in use.
                EXPECT_EQ(harness.Frames(20), 20);
                win::SimulateKey(win::VK_F1, true);
                win::SimulateKey(win::VK_F1, false);
                win::SimulateKey(win::VK_F2, true);
                win::SimulateKey(win::VK_F2, false);
                EXPECT_EQ(harness.Frames(5), 5);
            } else {
                ++reported;
                EXPECT_EQ(file.kind, Kind::Reported) << err;
                EXPECT_TRUE(mentionsFailureOf(err, file.name)) << err;
                while (harness.Pass()) {
                }
                EXPECT_TRUE(harness.Quit());
                EXPECT_NE(harness.QuitCode(), 0);
                EXPECT_EQ(harness.FramesRun(), 0);
            }
            harness.Stop();
        }
        std::ofstream(folder / file.name, std::ios::binary | std::ios::trunc) << original;
    }
    std::printf("bad data: %d reported, %d carried on\n", reported, carriedOn);
    EXPECT_GT(reported, 0);
    EXPECT_GT(carriedOn, 0);
    fs::remove_all(folder);
}

}  // namespace
