// exits.cpp -- scene exits along each level's exit list, the level end and bonus, the final score.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "animals/animals.h"
#include "game/catalogue.h"
#include "game/game_state.h"
#include "game/scene_table.h"
#include "game/wait.h"
#include "platform/win.h"
#include "scenes/scenes.h"

namespace {

// The exit lists: scenes left to right. The first scene is its own left neighbour, the last its
// own right neighbour.
enum ExitList : int { kL1, kL2, kL3, kL4, kL5, kL6 };
constexpr const char* kExitLists[] = {
    "123",              // L1
    "1245C783",         // L2
    "1245C39AB",        // L3
    "12678",            // L4
    "12345C6789ABFGH",  // L5
    "12345C6789AB",     // L6
};
static_assert(std::size(kExitLists) == kL6 + 1, "six exit lists");

constexpr char kNoFinalScene = 0;

struct LevelRow {
    ExitList list;
    char finalScene;  // kNoFinalScene: the level ends at the end of its list
    bool endsGame;    // a right exit from the final scene shows the final score
};

constexpr LevelRow kLevels[] = {
    {kL1, '3', false},            // 1 (no bonus)
    {kL2, '3', false},            // 2
    {kL3, 'B', false},            // 3
    {kL4, '8', false},            // 4
    {kL5, 'H', false},            // 5
    {kL5, 'B', false},            // 6
    {kL5, '8', false},            // 7
    {kL4, '6', false},            // 8
    {kL3, 'B', false},            // 9
    {kL5, kNoFinalScene, false},  // 10
    {kL6, 'B', true},             // 11
};
constexpr int kFirstLevel = 1;
static_assert(std::size(kLevels) == 11, "levels 1 to 11");

constexpr int kLevelBonus = 15000;
constexpr int kNoBonusLevel = 1;

constexpr char kNoScene = ' ';
constexpr char kLevelStart = ' ';
constexpr char kFirstScene = '1';
constexpr char kGameOver = 'Z';

// Exit edges and where the hunter and the map are put in the scene entered.
constexpr int kRightExitX = kHunterRightEdge;
constexpr int kLeftExitX = kHunterLeftEdge;
constexpr int kMapLeftEnd = kViewLeftEnd;
constexpr int kMapRightEnd = kViewRightEnd;
constexpr int kEnteredFromLeftX = 5;
constexpr int kEnteredFromLeftScrollX = 0;
constexpr int kEnteredFromRightX = 580;
constexpr int kEnteredFromRightScrollX = 890;

// "save.wav" is the only sound a scene change leaves alone.
constexpr int kLastSoundStopped = kSoundRestore;

constexpr int kFinalSeconds = 60;
constexpr int kFinalTextX = 5;
constexpr int kFinalTextY = 5;
constexpr std::uint32_t kFinalTextColour = 255;  // GDI colour reference: pure red

// Null outside 1..11: a level restored from a damaged save has no list, so no exit leads
// anywhere and the hunter stays in his scene.
const LevelRow* levelRow(int level) {
    const int index = level - kFirstLevel;
    if (index < 0 || index >= static_cast<int>(std::size(kLevels))) return nullptr;
    return &kLevels[index];
}

// Level 10 has no final scene of its own; it ends at the end of its list like any other level,
// since otherwise its last cave would lead nowhere and level 11 could never be reached.
char finalSceneOf(const LevelRow& level) {
    if (level.finalScene != kNoFinalScene) return level.finalScene;
    const char* list = kExitLists[level.list];
    return list[std::strlen(list) - 1];
}

char neighbour(const char* list, char scene, bool right) {
    const char* at = std::strchr(list, scene);
    if (scene == '\0' || !at) return kNoScene;
    if (right) return at[1] != '\0' ? at[1] : *at;
    return at != list ? at[-1] : *at;
}

void runScrollKeys() {
    switch (sceneKind(game.sceneCode)) {
        case SceneKind::Jungle:
            jungleScrollKeys();
            break;
        case SceneKind::Cave:
            caveScrollKeys();
            break;
        case SceneKind::None:
            break;
    }
}

}  // namespace

void levelEndCheck() {
    const LevelRow* level = levelRow(game.levelNumber);
    if (game.hunterFacing == 'R' && level && !level->endsGame && game.sceneCode == finalSceneOf(*level))
        game.sceneCode = kLevelStart;
    if (game.sceneCode != kLevelStart) return;
    // A restored score near the top of the int range stays there instead of overflowing.
    if (game.levelNumber != kNoBonusLevel)
        game.score = game.score > INT_MAX - kLevelBonus ? INT_MAX : game.score + kLevelBonus;
    // The finished level leads to the next one; without this only an edited save file would
    // ever reach level 2. The bonus above is paid for the level just finished.
    game.levelNumber += 1;
}

void resolveExit() {
    levelEndCheck();
    game.nextScene = kNoScene;
    const bool right = game.hunterFacing == 'R';
    const LevelRow* level = levelRow(game.levelNumber);
    if (game.sceneCode == kLevelStart) {
        if (right) game.nextScene = kFirstScene;
    } else if (level && level->endsGame && right && game.sceneCode == level->finalScene) {
        finalScoreScreen();
    } else if (level) {
        game.nextScene = neighbour(kExitLists[level->list], game.sceneCode, right);
    }
    if (game.nextScene != game.sceneCode)
        for (int index = 0; index <= kLastSoundStopped; ++index) stopSound(index);
}

void finalScoreScreen() {
    game.sceneCode = kGameOver;
    stopSound(kSoundBubbling);
    playSound(kSoundAfrica, 1);
    char text[64];
    std::snprintf(text, sizeof text, "Hunters Final Score: %d ", game.score);
    game.scoreText = text;
    if (game.screen) {
        game.screen->LoadBitmap(kFinalPicture);
        kit::KitSurface* back = game.screen->GetBackBuffer();
        if (back) {
            back->AcquireDC();
            back->SelectTextFont();
            back->PrintText(kFinalTextX, kFinalTextY, kFinalTextColour, game.scoreText.c_str());
            back->ReleaseDC();
        }
        game.screen->Flip(1, 1, 0);
    }
    waitSeconds(kFinalSeconds);
    stopSound(kSoundAfrica);
    game.nextScene = kGameOver;
    // The window closes at its next message once the game is over; post one so the program
    // ends now even if the player touches nothing.
    win::PostMessage(win::MainWindow(), win::WM_NULL, 0, 0);
}

void sceneEdgeStep() {
    const bool rightExit =
        game.hunterX >= kRightExitX && game.hunterFacing == 'R' && game.scrollX == kMapRightEnd;
    const bool leftExit = game.hunterX <= kLeftExitX && game.hunterFacing == 'L' && game.scrollX == kMapLeftEnd;
    if (rightExit || leftExit) {
        resolveExit();
        // Also when the scene stays: its music is asked to play again.
        playSound(sceneMusic(game.nextScene), 1);
        if (game.nextScene == game.sceneCode) game.nextScene = kNoScene;
        if (game.nextScene != kNoScene) {
            if (rightExit) {
                game.hunterX = kEnteredFromLeftX;
                game.entryScrollX = kEnteredFromLeftScrollX;
            } else {
                game.entryScrollX = kEnteredFromRightScrollX;
                game.hunterX = kEnteredFromRightX;
            }
            enterScene(game.nextScene);
        }
    }
    runScrollKeys();
    selectAnimals();
}
