// fuzz_save.cpp -- fuzz target for the save file: the restore's reading, then what the game does
// with a restored level and score (the level's end and bonus, a save and a restore again).
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "fuzz_support.h"
#include "game/game_state.h"
#include "platform/paths.h"
#include "scenes/scenes.h"

namespace {

// The levels a level field of three characters can give: "-99" to "999", less 100.
constexpr int kLowestLevel = -199;
constexpr int kHighestLevel = 899;
constexpr int kLevelOffset = 100;
constexpr char kLevelEnd = ' ';  // the scene code inside the exit step at a level's end

// Saves and restores go to a folder of the target's own, in memory where the machine has a
// memory file system, since every save is synced to disk.
bool InOwnSaveFolder() {
    static const bool done = [] {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string dir = (base / "ht-fuzz-save-XXXXXX").string();
        if (mkdtemp(dir.data()) == nullptr) return false;
        paths::SetSaveFolder(dir);
        return true;
    }();
    return done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!InOwnSaveFolder()) std::abort();
    if (size == 0) return 0;  // fmemopen takes no empty buffer; an empty file reads nothing
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (file == nullptr) return 0;
    int level = 0;
    int score = 0;
    const bool read = readSave(file, level, score);
    std::fclose(file);
    if (!read) return 0;
    if (level < kLowestLevel || level > kHighestLevel) std::abort();

    resetGameState();
    game.levelNumber = level;
    game.score = score;
    // Walking off the level's end right after the restore: the bonus, the next level.
    game.sceneCode = kLevelEnd;
    game.hunterFacing = 'R';
    levelEndCheck();
    if (game.levelNumber > kHighestLevel) return 0;  // beyond what the save file can hold
    // A level field of one or two characters is padded with blanks, and the score's first
    // digits would read as part of it: only three-character fields come back whole.
    const int field = game.levelNumber + kLevelOffset;
    if (field > -10 && field < 100) return 0;

    // What the game saves now restores to the same values.
    const int savedLevel = game.levelNumber;
    const int savedScore = game.score;
    saveGame();
    game.levelNumber = -1;
    game.score = -1;
    restoreGame();
    if (game.levelNumber != savedLevel || game.score != savedScore) std::abort();
    return 0;
}
