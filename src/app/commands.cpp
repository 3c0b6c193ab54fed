// commands.cpp -- the command keys (cave jump, quit, help, pause, restore, save) and the save file.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/app.h"
#include "app/controls.h"
#include "app/notes.h"
#include "game/catalogue.h"
#include "game/game_state.h"
#include "game/wait.h"
#include "platform/durable_file.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "scenes/scenes.h"

namespace {

constexpr int kPlayOnce = 0;
constexpr int kJumpFrames = 500;
constexpr int kQuitWaitSeconds = 10;  // lets "exit.wav" play out
constexpr int kFadeStepMs = 4;
constexpr int kLevelOffset = 100;  // keeps the level field three digits wide
constexpr int kLevelFieldWidth = 3;
constexpr int kOctal = 8;
constexpr int kDecimal = 10;
constexpr int kHexadecimal = 16;
// More significant digits than any int has, and than strtoll takes without its range error.
constexpr std::size_t kScoreDigitsKept = 24;

void caveJump() {
    if (!isCaveScene(game.sceneCode) || game.fallTimer > 0) return;
    playSound(kSoundBong, kPlayOnce);
    game.jumpTimer = kJumpFrames;
}

void quitGame() {
    playSound(kSoundExit, kPlayOnce);
    // A second Esc ends the farewell at once.
    win::ArmWaitSkip(win::kSkipEscape);
    waitSeconds(kQuitWaitSeconds);
    win::ArmWaitSkip(0);
    if (game.screen) game.screen->FadeOut(kFadeStepMs);
    win::PostMessage(win::MainWindow(), win::WM_CLOSE, 0, 0);
}

void togglePause() {
    game.pauseFlag = toggleFlag(game.pauseFlag);
    playSound(kSoundPause, kPlayOnce);
    // A still picture would look like a hang.
    showPausedSign(game.pauseFlag == 'Y');
}

// The help picture stays on screen because no frame runs while paused; a picture that does
// not load presents the back buffer as it was.
void showHelp() {
    if (game.screen) {
        game.screen->LoadBitmap(kHelpPicture);
        game.screen->Flip(1, 1, 0);
    }
    togglePause();
    showPausedSign(false);  // the help picture is sign enough
}

// The command keys are the game keys of these actions (app/controls.h).
struct CommandKey {
    Action command;
    void (*run)();
};

constexpr CommandKey kCommandKeys[] = {
    {kActJump, caveJump},        // jump in a cave
    {kActQuit, quitGame},        // quit
    {kActHelp, showHelp},        // help picture and pause
    {kActPause, togglePause},    // pause
    {kActRestore, restoreGame},  // restore
    {kActSave, saveGame},        // save
};
static_assert(sizeof kCommandKeys / sizeof kCommandKeys[0] == 6, "Ctrl, Esc, F1 to F4");

}  // namespace

void commandKey(int virtualKey) {
    for (const CommandKey& key : kCommandKeys) {
        if (kActions[key.command].gameKey == virtualKey) {
            key.run();
            return;
        }
    }
}

namespace {

// What the last failing call left in errno; the Windows calls that set none say less.
std::string reason(int error) { return error ? std::strerror(error) : "failed"; }

// Writes the save file; false with the reason when it could not.
bool writeSave(std::string& why) {
    // Written into a fresh file beside the old one and renamed over it, so a failed save never
    // loses the earlier one. The per-user save folder is made on the first save.
    errno = 0;
    if (!paths::MakeSaveFolder()) {
        why = "cannot make the folder " + paths::SaveFolder() + ": " + reason(errno);
        return false;
    }
    // Level + 100 in three places, the score straight after it: no separator, no line end.
    return kit::ReplaceFile(
        paths::SavePath(kSaveFile),
        [](std::FILE* file) {
            return std::fprintf(file, "%3i%d", game.levelNumber + kLevelOffset, game.score) > 0;
        },
        &why);
}

}  // namespace

void saveGame() {
    playSound(kSoundSave, kPlayOnce);
    std::string why;
    if (writeSave(why)) {
        showNote("Game saved");
        return;
    }
    std::fprintf(stderr, "hunters-trail: could not save the game: %s\n", why.c_str());
    std::fflush(stderr);
    showNote("Could not save");
}

namespace {

int skipBlanks(std::FILE* file) {
    int c = std::fgetc(file);
    while (c != EOF && std::isspace(c)) c = std::fgetc(file);
    return c;
}

int digitValue(int c, int base) {
    int v = base;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'a' && c <= 'f') v = c - 'a' + kDecimal;
    if (c >= 'A' && c <= 'F') v = c - 'A' + kDecimal;
    return v < base ? v : -1;
}

// The level field as the standard "%3i" reads it, by hand so that every C library reads it
// alike: after blanks, at most three characters of an integer with an optional sign,
// hexadecimal after 0x, octal after a leading 0, decimal otherwise.
bool readLevelField(std::FILE* file, int& level) {
    int used = 0;
    int c = skipBlanks(file);
    const auto next = [&] {
        ++used;
        c = std::fgetc(file);
    };
    const bool negative = c == '-';
    if (c == '-' || c == '+') next();
    int base = kDecimal;
    bool digits = false;
    if (used < kLevelFieldWidth && c == '0') {
        next();
        base = kOctal;
        digits = true;
        if (used < kLevelFieldWidth && (c == 'x' || c == 'X')) {
            next();
            base = kHexadecimal;
            digits = false;  // "0x" alone is no number
        }
    }
    int value = 0;
    for (; used < kLevelFieldWidth && digitValue(c, base) >= 0; next()) {
        value = value * base + digitValue(c, base);
        digits = true;
    }
    if (c != EOF) std::ungetc(c, file);
    level = negative ? -value : value;
    return digits;
}

// The score field as "%d" takes it: blanks, an optional sign, decimal digits. Leading zeros are
// dropped and the digits kept are capped, so the text stays short whatever the file holds and
// strtoll, with its range check, judges the value.
bool readScoreField(std::FILE* file, long long& score) {
    std::string text;
    int c = skipBlanks(file);
    if (c == '-' || c == '+') {
        text.push_back(static_cast<char>(c));
        c = std::fgetc(file);
    }
    bool digits = false;
    std::size_t kept = 0;
    for (; c != EOF && std::isdigit(c); c = std::fgetc(file)) {
        digits = true;
        if ((c != '0' || kept > 0) && kept < kScoreDigitsKept) {
            text.push_back(static_cast<char>(c));
            ++kept;
        }
    }
    if (c != EOF) std::ungetc(c, file);
    if (!digits) return false;
    if (kept == 0) text.push_back('0');
    errno = 0;
    char* end = nullptr;
    score = std::strtoll(text.c_str(), &end, kDecimal);
    return errno == 0 && *end == '\0';
}

}  // namespace

bool readSave(std::FILE* file, int& levelNumber, int& score) {
    int level = 0;
    long long value = 0;
    if (!readLevelField(file, level) || !readScoreField(file, value)) return false;
    // A score the game could not have saved; it would not survive the next save either.
    if (value < INT_MIN || value > INT_MAX) return false;
    levelNumber = level - kLevelOffset;
    score = static_cast<int>(value);
    return true;
}

void restoreGame() {
    playSound(kSoundRestore, kPlayOnce);
    // A missing file, or one that does not begin with two numbers, changes nothing: there is
    // nothing to read through.
    // A FIFO or a folder in its place is no save either, and must not hold the game up.
    std::FILE* file = kit::OpenRegularFile(paths::SavePath(kSaveFile).c_str(), "r");
    int level = 0;
    int score = 0;
    const bool read = file && readSave(file, level, score);
    if (file) std::fclose(file);
    if (!read) {
        showNote("No saved game");
        return;
    }
    game.levelNumber = level;
    game.score = score;
    showNote("Game restored");
}
