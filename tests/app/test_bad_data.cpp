// test_bad_data.cpp -- every data file replaced by a truncated copy, a file of the wrong format
// and an empty file, and hostile files of every class the readers refuse: start-up either
// reports its error (naming the file) and ends before any frame, or the game carries on; it
// never crashes, hangs or takes the memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "app/app.h"
#include "engine/tile_sheet.h"
#include "game/catalogue.h"
#include "game/game_state.h"
#include "platform/data_budget.h"
#include "platform/win.h"
#include "support/game_harness.h"
#include "support/process_memory.h"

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

namespace {

// ---- hostile files, one class of each row ----

void put16(std::string& s, std::size_t at, unsigned v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& s, std::size_t at, std::uint32_t v) {
    put16(s, at, v & 0xFFFF);
    put16(s, at + 2, v >> 16);
}

std::string le32(std::uint32_t v) {
    std::string s(4, '\0');
    put32(s, 0, v);
    return s;
}

// A PCM WAV header followed by `dataBytes` bytes of silence; `claimed` is the data length the
// header states.
std::string pcmWave(std::uint32_t rate, unsigned channels, unsigned bits, std::size_t dataBytes,
                    std::uint32_t claimed) {
    const unsigned align = channels * bits / 8;
    std::string s = "RIFF" + le32(static_cast<std::uint32_t>(36 + dataBytes)) + "WAVEfmt " + le32(16);
    s += std::string(16, '\0');
    put16(s, 20, 1);
    put16(s, 22, channels);
    put32(s, 24, rate);
    put32(s, 28, rate * align);
    put16(s, 32, align);
    put16(s, 34, bits);
    s += "data" + le32(claimed);
    s += std::string(dataBytes, bits == 8 ? '\x80' : '\0');
    return s;
}

std::string pcmWave(std::uint32_t rate, unsigned channels, unsigned bits, std::size_t dataBytes) {
    return pcmWave(rate, channels, bits, dataBytes, static_cast<std::uint32_t>(dataBytes));
}

std::string mapFile(std::int32_t width, std::int32_t height, std::int64_t cells, std::int32_t value) {
    std::string s = le32(static_cast<std::uint32_t>(width)) + le32(static_cast<std::uint32_t>(height));
    for (std::int64_t i = 0; i < cells; ++i) s += le32(static_cast<std::uint32_t>(value));
    return s;
}

// The game's own file with one field changed.
std::function<std::string(const std::string&)> patched(std::size_t at, std::uint8_t value) {
    return [at, value](const std::string& original) {
        std::string s = original;
        s[at] = static_cast<char>(value);
        return s;
    };
}

std::string fromSource(const std::string& relative) {
    return readFile(fs::path(testsupport::SourceDir()) / relative);
}

enum class Outcome {
    Reported,      // the start-up error naming the file, a non-zero exit, no frame
    WithoutSound,  // the game plays on without the sound, which says why on standard error
    CarriesOn,     // the game plays on with the file
};

// What stands under the file's name, besides a file with the bytes `make` gives.
enum class Special { None, Fifo, Folder, Device };

struct HostileFile {
    const char* what;
    const char* file;
    std::function<std::string(const std::string&)> make;  // from the game's own file
    Outcome outcome;
    const char* message;                      // what standard error must hold
    std::vector<std::string> alsoFiles = {};  // files given the same bytes
    Special special = Special::None;
};

// Puts the bytes (or the special file) under the name, whatever stood there before.
void putFile(const fs::path& path, const std::string& bytes, Special special = Special::None) {
    fs::remove_all(path);
    switch (special) {
        case Special::None:
            std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
            break;
        case Special::Folder:
            fs::create_directory(path);
            break;
#ifndef _WIN32
        case Special::Fifo:
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
            break;
        case Special::Device:
            fs::create_symlink("/dev/zero", path);
            break;
#else
        default:
            break;
#endif
    }
}

// A run-length (RLE8) bitmap: with `full` every row is described by runs of 255 and its line
// end, otherwise the body is one end-of-bitmap mark and describes nothing.
std::string rle8Bitmap(std::int32_t width, std::int32_t height, bool full) {
    std::string body;
    if (full) {
        std::string row;
        for (std::int32_t left = width; left > 0; left -= 255) {
            row += static_cast<char>(std::min(left, 255));
            row += '\x07';
        }
        row += std::string(2, '\0');
        for (std::int32_t y = 0; y < height; ++y) body += row;
    }
    body += std::string("\0\x01", 2);
    std::string palette;
    for (int i = 0; i < 256; ++i) palette += std::string(3, static_cast<char>(i)) + '\0';
    const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(palette.size());
    std::string s = "BM" + le32(offset + static_cast<std::uint32_t>(body.size())) + le32(0) + le32(offset);
    s += le32(40) + le32(static_cast<std::uint32_t>(width)) + le32(static_cast<std::uint32_t>(height));
    s += std::string(8, '\0');
    put16(s, 26, 1);  // planes
    put16(s, 28, 8);  // bits
    put32(s, 30, 1);  // RLE8
    s += le32(static_cast<std::uint32_t>(body.size())) + le32(2835) + le32(2835) + le32(256) + le32(0);
    return s + palette + body;
}

// A bitmap header of 24-bit pixels and no pixels after it.
std::string emptyBitmap(std::int32_t width, std::int32_t height) {
    std::string s = "BM" + le32(54) + le32(0) + le32(54) + le32(40) + le32(static_cast<std::uint32_t>(width)) +
                    le32(static_cast<std::uint32_t>(height)) + std::string(28, '\0');
    put16(s, 26, 1);
    put16(s, 28, 24);
    return s;
}

// A 24-bit PCX header of the given sides followed by `body`.
std::string pcxPicture(unsigned width, unsigned height, const std::string& body) {
    std::string s(128, '\0');
    s[0] = 0x0A;
    s[1] = 5;
    s[2] = 1;
    s[3] = 8;
    put16(s, 8, width - 1);
    put16(s, 10, height - 1);
    s[65] = 3;
    put16(s, 66, width);
    return s + body;
}

std::vector<std::string> sceneSheetsBut(const char* first) {
    std::vector<std::string> files;
    for (const char* sheet : kSceneSheetFiles)
        if (std::string(sheet) != first) files.push_back(sheet);
    return files;
}

std::vector<std::string> soundsBut(const char* first) {
    std::vector<std::string> files;
    for (const SoundEntry& sound : kSoundTable)
        if (std::string(sound.file) != first) files.push_back(sound.file);
    return files;
}

int soundIndex(const std::string& file) {
    for (int i = 0; i < kSoundCount; ++i)
        if (file == kSoundTable[i].file) return i;
    return -1;
}

// Each budget is twice what the game's own set takes, and every file gives its share back.
TEST(BadDataFiles, TheDefaultSetTakesHalfTheBudget) {
    const kit::DataKind kinds[] = {kit::DataKind::Picture, kit::DataKind::Sound};
    for (kit::DataKind kind : kinds) ASSERT_EQ(kit::DecodedBytesInUse(kind), 0);
    testsupport::GameHarness harness;
    ASSERT_TRUE(harness.Start(testsupport::DataDir(), false));
    for (kit::DataKind kind : kinds) {
        const std::int64_t used = kit::DecodedBytesInUse(kind);
        std::printf("default data set: %lld bytes of %s, budget %lld\n", static_cast<long long>(used),
                    kind == kit::DataKind::Picture ? "pictures" : "sounds",
                    static_cast<long long>(kit::BudgetOf(kind)));
        EXPECT_LE(2 * used, kit::BudgetOf(kind));
        EXPECT_GT(2 * used, kit::BudgetOf(kind) * 4 / 5) << "the budget is twice the default set's";
    }
    harness.Stop();
    for (kit::DataKind kind : kinds) EXPECT_EQ(kit::DecodedBytesInUse(kind), 0);
}

TEST(BadDataFiles, HostileFilesOfEveryClass) {
    const std::string adpcm = fromSource("tests/fixtures/sounds/ima_adpcm_22050.wav");
    const std::string gsm = fromSource("tests/fixtures/sounds/gsm_8000.wav");
    const std::string psdFinding =
        fromSource("fuzz/corpus/fuzz_psd/crash-16813da22e5ec5ae863c38eb7df340a11f02cb9b");
    const HostileFile rows[] = {
        // Sounds: refused before any conversion, the game plays on without them.
        {"WAV at 1 Hz, 8-bit mono, 6 KB", "bong.wav", [](const std::string&) { return pcmWave(1, 1, 8, 6000); },
         Outcome::WithoutSound, "Sound bong.wav not loaded: sample rate 1 Hz is outside 1000 .. 192000 Hz"},
        {"WAV at 8 kHz, 8-bit mono, 44 MB", "JUNGLE0.wav",
         [](const std::string&) { return pcmWave(8000, 1, 8, 44u << 20); }, Outcome::WithoutSound,
         "Sound JUNGLE0.wav not loaded: longer than 10 minutes"},
        {"WAV of 64 MB, 8-bit mono at 11 kHz", "RIVER.wav",
         [](const std::string&) { return pcmWave(11025, 1, 8, (64u << 20) - 44); }, Outcome::WithoutSound,
         "Sound RIVER.wav not loaded: longer than 10 minutes"},
        {"WAV over 64 MB", "Bubbling.wav", [](const std::string&) { return pcmWave(44100, 2, 16, 64u << 20); },
         Outcome::WithoutSound, "Sound Bubbling.wav not loaded: larger than 64 MB"},
        {"WAV of nine channels", "lion.wav", [](const std::string&) { return pcmWave(22050, 9, 8, 900); },
         Outcome::WithoutSound, "Sound lion.wav not loaded: 9 channels"},
        {"WAV in IMA ADPCM, written by sox", "rhino.wav", [adpcm](const std::string&) { return adpcm; },
         Outcome::CarriesOn, ""},
        {"WAV in GSM, written by sox", "gator3.wav", [gsm](const std::string&) { return gsm; },
         Outcome::WithoutSound, "Sound gator3.wav not loaded: format tag 0x0031"},
        // A stated length of 4 GB: the samples the file holds are the sound.
        {"WAV whose data length says 0xFFFFFFF0", "pause.wav",
         [](const std::string&) { return pcmWave(22050, 1, 16, 4410, 0xFFFFFFF0u); }, Outcome::CarriesOn, ""},
        // Maps: a cell budget; a short file loads with its missing cells empty.
        {"map of 8 bytes saying 4096 x 4096", "JUNGLE00.MAP",
         [](const std::string&) { return mapFile(4096, 4096, 0, 0); }, Outcome::Reported,
         "Could not load map JUNGLE00.MAP"},
        {"map of 513 x 512 cells, all there", "JUNGLE00.MAP",
         [](const std::string&) { return mapFile(513, 512, 513 * 512, 1); }, Outcome::Reported,
         "Could not load map JUNGLE00.MAP"},
        {"map short by more than 64 K cells", "JUNGLE00.MAP",
         [](const std::string&) { return mapFile(48, 18 + 1366, 48 * 18, 1); }, Outcome::CarriesOn, ""},
        {"map of 512 x 512 cells, all there (the budget)", "JUNGLE00.MAP",
         [](const std::string&) { return mapFile(512, 512, 512 * 512, 1); }, Outcome::CarriesOn, ""},
        {"map with an animation table of too many frames", "JUNGLE00.MAP",
         [](const std::string& original) {
             std::string s = original + le32(2);
             for (int record = 0; record < 2; ++record) {
                 s += le32(1) + le32(0) + le32(0) + le32(0) + le32(0) + le32(40000);
                 for (int i = 0; i < 40000; ++i) s += le32(1);
             }
             return s;
         },
         Outcome::CarriesOn, ""},
        // Pictures: headers that describe no picture.
        {"PSD sheet with no channels", "LIONSM.tzb", patched(13, 0), Outcome::Reported,
         "could not load tiles from file LIONSM.tzb"},
        {"PCX sheet with no planes", "FISH.tzb", patched(65, 0), Outcome::Reported,
         "could not load tiles from file FISH.tzb"},
        {"BMP sheet with no planes", "BIRD.tzb", patched(26, 0), Outcome::Reported,
         "could not load tiles from file BIRD.tzb"},
        {"BMP scene sheet of depth 0", "CAVE02.tzb", patched(28, 0), Outcome::Reported,
         "could not load tiles from file CAVE02.tzb"},
        {"TGA sheet of image type 0 (no image)", "RHINO.tzb", patched(2, 0), Outcome::Reported,
         "could not load tiles from file RHINO.tzb"},
        {"palette source with no planes", "JUNGLEA.tzb", patched(26, 0), Outcome::Reported,
         "Could not load palette from file JUNGLEA.tzb"},
        {"help picture with no planes", "help.tzb", patched(26, 0), Outcome::CarriesOn, ""},
        // What the fuzzers found: a PSD of four planes whose colours no matte gives, and PCX
        // lines padded far past their pixels, which the decoder unpacks in full.
        {"PCX sheet with lines padded past the largest picture", "GATOR.tzb",
         [](const std::string& original) {
             std::string s = original;
             put16(s, 10, 16383);  // the last row
             put16(s, 66, 32766);  // bytes per line and plane
             return s;
         },
         Outcome::Reported, "could not load tiles from file GATOR.tzb"},
        {"PSD sheet found by fuzz_psd", "WARRIORS.tzb",
         [psdFinding](const std::string&) { return psdFinding; }, Outcome::CarriesOn, ""},
        // Sizes beyond the largest picture, and bodies that cannot describe the picture, are
        // refused from the header alone, before anything is allocated.
        {"PCX of 130 bytes saying 16384 x 4096, a zero-length run", "FISH.tzb",
         [](const std::string&) { return pcxPicture(16384, 4096, std::string("\xC0\x00", 2)); },
         Outcome::Reported, "could not load tiles from file FISH.tzb"},
        {"RLE8 BMP of 1080 bytes saying 8192 x 8192, ending at once", "BIRD.tzb",
         [](const std::string&) { return rle8Bitmap(8192, 8192, false); }, Outcome::Reported,
         "could not load tiles from file BIRD.tzb"},
        {"RLE8 BMP of the largest picture's size, ending at once", "HUNTER.tzb",
         [](const std::string&) { return rle8Bitmap(2048, 2048, false); }, Outcome::Reported,
         "could not load tiles from file HUNTER.tzb"},
        {"BMP saying 16384 x 4096 with no pixels", "BIRD.tzb",
         [](const std::string&) { return emptyBitmap(16384, 4096); }, Outcome::Reported,
         "could not load tiles from file BIRD.tzb"},
        {"BMP saying 2048 x 2048 with no pixels", "GAZELLE.tzb",
         [](const std::string&) { return emptyBitmap(2048, 2048); }, Outcome::Reported,
         "could not load tiles from file GAZELLE.tzb"},
        {"PCX saying 2048 x 2048 with no pixels", "FISH.tzb",
         [](const std::string&) { return pcxPicture(2048, 2048, ""); }, Outcome::Reported,
         "could not load tiles from file FISH.tzb"},
        // The budget: sixteen real pictures of the largest size are more than the pictures'
        // budget holds, and the sheet that goes over it ends start-up; overlong sounds are refused
        // and the game plays on with the rest.
        {"16 scene sheets of 2048 x 2048, every pixel described", "JUNGLEA.tzb",
         [](const std::string&) { return rle8Bitmap(2048, 2048, true); }, Outcome::Reported,
         "could not load tiles from file JUNGLEH.tzb", sceneSheetsBut("JUNGLEA.tzb")},
        {"24 sounds of ten minutes at 1 kHz, 600 KB each", "JUNGLE0.wav",
         [](const std::string&) { return pcmWave(1000, 1, 8, 600000); }, Outcome::WithoutSound,
         "Sound JUNGLE0.wav not loaded: over the data set's memory budget", soundsBut("JUNGLE0.wav")},
#ifndef _WIN32
        // Special files in a data file's place are refused at once: an open would wait on a
        // FIFO for good.
        {"FIFO as a scene sheet",
         "JUNGLEB.tzb",
         nullptr,
         Outcome::Reported,
         "could not load tiles from file JUNGLEB.tzb",
         {},
         Special::Fifo},
        {"FIFO as the map",
         "JUNGLE00.MAP",
         nullptr,
         Outcome::Reported,
         "Could not load map JUNGLE00.MAP",
         {},
         Special::Fifo},
        {"FIFO as a sound",
         "bong.wav",
         nullptr,
         Outcome::WithoutSound,
         "Sound bong.wav not loaded: not a regular file",
         {},
         Special::Fifo},
        {"FIFO as the help picture", "help.tzb", nullptr, Outcome::CarriesOn, "", {}, Special::Fifo},
        {"FIFO as the window icon", "hunters-trail.png", nullptr, Outcome::CarriesOn, "", {}, Special::Fifo},
        {"device as a figure sheet",
         "OCTODON.tzb",
         nullptr,
         Outcome::Reported,
         "could not load tiles from file OCTODON.tzb",
         {},
         Special::Device},
        {"folder as the palette source",
         "JUNGLEA.tzb",
         nullptr,
         Outcome::Reported,
         "Could not load palette from file JUNGLEA.tzb",
         {},
         Special::Folder},
        {"folder as a sound",
         "lion.wav",
         nullptr,
         Outcome::WithoutSound,
         "Sound lion.wav not loaded: not a regular file",
         {},
         Special::Folder},
#endif
    };

    const fs::path folder = testsupport::MakeTempDir("ht-hostile");
    testsupport::CopyDir(testsupport::DataDir(), folder.string());
    // The default set's start-up, as the measure of what a start-up may take.
    std::int64_t baselineKb = 0;
    {
        testsupport::GameHarness harness;
        const std::int64_t before = testsupport::StartPeakMeasure();
        ASSERT_TRUE(harness.Start(folder.string(), false));
        baselineKb = testsupport::PeakResidentKb() - before;
        // The sheets are held as their colour numbers, a quarter of the 32-bit pixels the budget
        // charges them at: the bound stays twice the set with its pictures at 32 bits.
        std::int64_t numberedBytes = 0;
        const auto count = [&](const engine::TileSheet* sheet) {
            ASSERT_NE(sheet, nullptr);
            if (sheet->IsIndexed() && !sheet->HoldsExpandedPixels())
                numberedBytes += std::int64_t{sheet->Width()} * sheet->Height();
        };
        for (const engine::TileSheet* sheet : game.sceneSheets) count(sheet);
        for (const FigureEntry& figure : kFigureTable) count(game.*figure.field);
        EXPECT_GT(numberedBytes, 0) << "the default set's sheets are 8-bit pictures";
        baselineKb += numberedBytes * (static_cast<std::int64_t>(sizeof(kit::Pixel)) - 1) / 1024;
        harness.Stop();
    }
    ASSERT_GT(baselineKb, 0);

    for (const HostileFile& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<std::string> files = {row.file};
        files.insert(files.end(), row.alsoFiles.begin(), row.alsoFiles.end());
        std::vector<std::string> originals;
        for (const std::string& file : files) originals.push_back(readFile(folder / file));
        const std::string bytes = row.make ? row.make(originals.front()) : std::string();
        for (const std::string& file : files) putFile(folder / file, bytes, row.special);
        testsupport::GameHarness harness;
        const std::int64_t before = testsupport::StartPeakMeasure();
        ::testing::internal::CaptureStderr();
        const bool started = harness.Start(folder.string(), false);
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::int64_t grownKb = testsupport::PeakResidentKb() - before;
        // Any one damaged file: the start-up takes less than twice what the default set takes.
        EXPECT_LT(grownKb, 2 * baselineKb) << "default set " << baselineKb << " KB";
        EXPECT_NE(err.find(row.message), std::string::npos) << err;
        if (row.outcome == Outcome::Reported) {
            EXPECT_FALSE(started);
            while (harness.Pass()) {
            }
            EXPECT_TRUE(harness.Quit());
            EXPECT_NE(harness.QuitCode(), 0);
            EXPECT_EQ(harness.FramesRun(), 0);
        } else {
            ASSERT_TRUE(started) << err;
            const int sound = soundIndex(row.file);
            if (sound >= 0) {
                EXPECT_EQ(game.sounds[sound]->IsLoaded(), row.outcome == Outcome::CarriesOn);
            }
            EXPECT_EQ(harness.Frames(20), 20);
            win::SimulateKey(win::VK_F1, true);
            win::SimulateKey(win::VK_F1, false);
            win::SimulateKey(win::VK_F2, true);
            win::SimulateKey(win::VK_F2, false);
            EXPECT_EQ(harness.Frames(5), 5);
        }
        harness.Stop();
        for (std::size_t i = 0; i < files.size(); ++i) putFile(folder / files[i], originals[i]);
        std::printf("hostile file: %-50s peak +%lld KB (default set +%lld KB)\n", row.what,
                    static_cast<long long>(grownKb), static_cast<long long>(baselineKb));
    }
    fs::remove_all(folder);
}

}  // namespace
