// commands.cpp -- the command keys (cave jump, quit, help, pause, restore, save) and the save file.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "game/catalogue.h"
#include "game/game_state.h"
#include "game/wait.h"
#include "platform/durable_file.h"
#include "platform/paths.h"
#include "scenes/scenes.h"

namespace {

constexpr int kPlayOnce = 0;
constexpr int kJumpFrames = 500;
constexpr int kQuitWaitSeconds = 10;  // lets "exit.wav" play out
constexpr int kFadeStepMs = 4;
constexpr int kLevelOffset = 100;  // keeps the level field three digits wide
constexpr int kLargestLevelField = 999;
constexpr const char* kSaveTemp = "save.dat.tmp";
constexpr int kScoreTextSize = 32;  // the "%31s" that reads it, and its end

void caveJump() {
    if (!isCaveScene(game.sceneCode) || game.fallTimer > 0) return;
    playSound(kSoundBong, kPlayOnce);
    game.jumpTimer = kJumpFrames;
}

void quitGame() {
    playSound(kSoundExit, kPlayOnce);
    waitSeconds(kQuitWaitSeconds);
    if (game.screen) game.screen->FadeOut(kFadeStepMs);
    win::PostMessage(win::MainWindow(), win::WM_CLOSE, 0, 0);
}

void togglePause() {
    game.pauseFlag = toggleFlag(game.pauseFlag);
    playSound(kSoundPause, kPlayOnce);
}

// The help picture stays on screen because no frame runs while paused; a picture that does
// not load presents the back buffer as it was.
void showHelp() {
    if (game.screen) {
        game.screen->LoadBitmap(kHelpPicture);
        game.screen->Flip(1, 1, 0);
    }
    togglePause();
}

struct CommandKey {
    int virtualKey;
    void (*action)();
};

constexpr CommandKey kCommandKeys[] = {
    {win::VK_CONTROL, caveJump},  // jump in a cave
    {win::VK_ESCAPE, quitGame},   // quit
    {win::VK_F1, showHelp},       // help picture and pause
    {win::VK_F2, togglePause},    // pause
    {win::VK_F3, restoreGame},    // restore
    {win::VK_F4, saveGame},       // save
};
static_assert(sizeof kCommandKeys / sizeof kCommandKeys[0] == 6, "Ctrl, Esc, F1 to F4");

}  // namespace

void commandKey(int virtualKey) {
    for (const CommandKey& key : kCommandKeys) {
        if (key.virtualKey == virtualKey) {
            key.action();
            return;
        }
    }
}

void saveGame() {
    playSound(kSoundSave, kPlayOnce);
    // Written beside the old file and renamed over it, so a failed save never loses the
    // earlier one. The per-user save folder is made on the first save.
    if (!paths::MakeSaveFolder()) return;
    const std::string temp = paths::SavePath(kSaveTemp);
    const std::string target = paths::SavePath(kSaveFile);
    std::FILE* file = std::fopen(temp.c_str(), "w");
    if (!file) return;
    // Level + 100 in three places, the score straight after it: no separator, no line end.
    const bool written = std::fprintf(file, "%3i%d", game.levelNumber + kLevelOffset, game.score) > 0 &&
                         kit::FlushToDisk(file);
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || !kit::RenameOver(temp.c_str(), target.c_str())) std::remove(temp.c_str());
}

bool readSave(std::FILE* file, int& levelNumber, int& score) {
    int level = 0;
    // The score as text, converted by strtoll, which says when it overflows (a scanf conversion
    // that overflows is undefined, and some C libraries wrap it around).
    char scoreText[kScoreTextSize] = {};
    // At most three characters for the level, so the score is found right after it.
    if (std::fscanf(file, "%3i%31s", &level, scoreText) != 2) return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(scoreText, &end, 10);
    if (end == scoreText || errno == ERANGE) return false;
    // The game writes levels 0 to 899 as exactly three digits and a score that fits an int;
    // anything else was not written by the game and would not survive its next save.
    if (level < kLevelOffset || level > kLargestLevelField || value < INT_MIN || value > INT_MAX)
        return false;
    levelNumber = level - kLevelOffset;
    score = static_cast<int>(value);
    return true;
}

void restoreGame() {
    playSound(kSoundRestore, kPlayOnce);
    // A missing file, or one that does not begin with two numbers, changes nothing: there is
    // nothing to read through.
    std::FILE* file = std::fopen(paths::SavePath(kSaveFile).c_str(), "r");
    if (!file) return;
    int level = 0;
    int score = 0;
    const bool read = readSave(file, level, score);
    std::fclose(file);
    if (!read) return;
    game.levelNumber = level;
    game.score = score;
}
