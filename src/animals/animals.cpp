// animals.cpp -- the animal step: movement, poses, come-backs, the pattern cycle, cries and catches.
#include <cstdlib>
#include <cstring>

#include "animals/animal_kinds.h"
#include "animals/animals.h"
#include "game/catalogue.h"
#include "game/game_state.h"
#include "hunter/hunter.h"

namespace {

constexpr int kPlayOnce = 0;
constexpr int kNoCry = -1;

// What a kind looks and sounds like. A kind with a mode field picks its style by that field's
// value; the bird's variant also flips each time a bird comes back.
struct KindLook {
    engine::TileSheet* GameState::*sheet;
    int cry;
    char GameState::*mode;
    bool flipsModeOnReturn;
};

constexpr KindLook kKindLooks[kKindCount] = {
    {&GameState::lionSheet, kSoundLion, nullptr, false},                  // lion
    {&GameState::gazelleSheet, kNoCry, nullptr, false},                   // gazelle
    {&GameState::rhinoSheet, kSoundRhino, nullptr, false},                // rhino
    {&GameState::elephantSheet, kSoundElephant, nullptr, false},          // elephant
    {&GameState::gatorSheet, kSoundGator, &GameState::gatorMode, false},  // alligator
    {&GameState::trexSheet, kSoundDino, nullptr, false},                  // T-rex
    {&GameState::triceratopsSheet, kSoundDino, nullptr, false},           // triceratops
    {&GameState::fishSheet, kNoCry, nullptr, false},                      // fish
    {&GameState::warriorSheet, kSoundWarrior, nullptr, false},            // warriors
    {&GameState::birdSheet, kSoundBirds, &GameState::birdVariant, true},  // bird
    {&GameState::cheetahSheet, kSoundCheetah, nullptr, false},            // cheetah
    {&GameState::octopusSheet, kNoCry, nullptr, false},                   // octopus
};
static_assert(sizeof kKindLooks / sizeof kKindLooks[0] == kKindCount, "one look per kind");

struct PoseBand {
    int firstTick;
    int lastTick;
    int pose;
};

constexpr int kMaxBands = 5;
constexpr char kAnyMode = 0;
constexpr int kEdge = 0;        // most kinds come back once they reach the left edge
constexpr int kReturnX = 1200;  // ... and walk in again from well off the right edge

// Poses by animTick, come-back bound and new x of each kind (and mode). stepBack: each further
// animal of the kind that comes back in the same step starts this much nearer.
struct KindStyle {
    AnimalKind kind;
    char mode;
    int bandCount;
    PoseBand bands[kMaxBands];
    int comeBackAt;
    int newX;
    int stepBack;
};

constexpr KindStyle kKindStyles[] = {
    {AnimalKind::kLion, kAnyMode, 2, {{0, 10, 0}, {11, 16, 2}}, kEdge, kReturnX, 0},
    {AnimalKind::kGazelle,
     kAnyMode,
     5,
     {{0, 5, 0}, {6, 9, 1}, {10, 12, 2}, {13, 13, 3}, {14, 16, 4}},
     kEdge,
     1100,
     100},
    {AnimalKind::kRhino, kAnyMode, 3, {{0, 5, 0}, {6, 9, 1}, {10, 16, 2}}, kEdge, kReturnX, 0},
    // The land alligator walks off the edge; the water alligator swims on to -200 and reappears
    // in mid-river at 250.
    {AnimalKind::kGator, 'A', 3, {{0, 5, 1}, {6, 9, 3}, {10, 16, 5}}, kEdge, kReturnX, 0},
    {AnimalKind::kGator, 'B', 2, {{0, 8, 6}, {9, 15, 8}}, -200, 250, 0},
    {AnimalKind::kElephant, kAnyMode, 4, {{0, 5, 0}, {6, 8, 1}, {9, 13, 2}, {14, 15, 3}}, kEdge, kReturnX, 0},
    {AnimalKind::kTrex, kAnyMode, 4, {{0, 6, 0}, {7, 9, 1}, {10, 11, 2}, {12, 15, 3}}, kEdge, kReturnX, 0},
    {AnimalKind::kTriceratops, kAnyMode, 3, {{0, 8, 0}, {9, 11, 1}, {12, 15, 3}}, kEdge, kReturnX, 0},
    {AnimalKind::kWarriors, kAnyMode, 3, {{0, 8, 0}, {9, 11, 1}, {12, 15, 2}}, kEdge, kReturnX, 0},
    {AnimalKind::kBird, 'R', 2, {{0, 10, 2}, {11, 15, 3}}, kEdge, kReturnX, 0},
    {AnimalKind::kBird, 'B', 2, {{0, 10, 0}, {11, 15, 1}}, kEdge, kReturnX, 0},
    {AnimalKind::kCheetah,
     kAnyMode,
     5,
     {{0, 3, 0}, {4, 6, 1}, {7, 9, 2}, {10, 11, 3}, {12, 15, 4}},
     kEdge,
     kReturnX,
     0},
    {AnimalKind::kOctopus, kAnyMode, 2, {{0, 8, 0}, {9, 15, 1}}, kEdge, kReturnX, 0},
    {AnimalKind::kFish, kAnyMode, 1, {{0, 15, 0}}, kEdge, kReturnX, 0},
};
static_assert(sizeof kKindStyles / sizeof kKindStyles[0] == 14,
              "a style per kind, two for alligator and bird");

// Movement and drawing visit the kinds in different orders (fish last when moving).
constexpr AnimalKind kMoveOrder[] = {
    AnimalKind::kLion,     AnimalKind::kGazelle, AnimalKind::kRhino,       AnimalKind::kGator,
    AnimalKind::kElephant, AnimalKind::kTrex,    AnimalKind::kTriceratops, AnimalKind::kWarriors,
    AnimalKind::kBird,     AnimalKind::kCheetah, AnimalKind::kOctopus,     AnimalKind::kFish,
};
static_assert(sizeof kMoveOrder / sizeof kMoveOrder[0] == kKindCount, "every kind moves");

constexpr AnimalKind kDrawOrder[] = {
    AnimalKind::kLion,     AnimalKind::kGazelle, AnimalKind::kRhino,       AnimalKind::kGator,
    AnimalKind::kElephant, AnimalKind::kTrex,    AnimalKind::kTriceratops, AnimalKind::kFish,
    AnimalKind::kWarriors, AnimalKind::kBird,    AnimalKind::kCheetah,     AnimalKind::kOctopus,
};
static_assert(sizeof kDrawOrder / sizeof kDrawOrder[0] == kKindCount, "every kind is drawn");

constexpr int kPushDownStep = 10;
constexpr int kLowestAnimalY = 387;
constexpr int kPassesPerPattern = 2;
constexpr int kPatternCount = 5;
constexpr int kCryPlays = 1;        // the counter value at which the cry plays
constexpr int kCryCounterTop = 5;   // above this the counter falls back ...
constexpr int kCryCounterLoop = 2;  // ... to this, so the cry plays once per pattern
// The wave countdown never advances (nothing raises its progress counter), so the game stays
// in wave 1 and the clean-up always deletes five sprites.
constexpr int kPrunedPerFrame = 5;

constexpr int kHitFrames = 550;
constexpr int kCatchCost = 50;
constexpr int kCatchReachY = 150;  // no catch is tested beyond this height difference
constexpr int kLightSpan = 100;    // x span scanned from the animal's left edge
constexpr int kElephantSpan = 200;
constexpr const char* kNoCatchScenes = "78";  // the glider is out of reach

struct CatchMargin {
    char facing;
    int maxDx;
    int maxDy;
};

// Light kinds catch from any side and cost points.
constexpr char kAnyFacing = 0;
constexpr CatchMargin kLightMargin = {kAnyFacing, 75, 12};
// Rhinos, elephants and warriors: reach by the hunter's facing, tested in this order; no points.
constexpr CatchMargin kHeavyMargins[] = {
    {'D', 220, 15},   // down
    {'R', 20, 20},    // right
    {'L', 20, 20},    // left
    {'U', 220, 150},  // up
};
static_assert(sizeof kHeavyMargins / sizeof kHeavyMargins[0] == 4, "four facings");

const KindLook& lookOf(AnimalKind kind) { return kKindLooks[static_cast<int>(kind)]; }

// The style for the kind's current mode; the kind's first style when the mode matches none.
const KindStyle& styleOf(AnimalKind kind) {
    const KindLook& look = lookOf(kind);
    const char mode = look.mode ? game.*look.mode : kAnyMode;
    const KindStyle* first = nullptr;
    for (const KindStyle& style : kKindStyles) {
        if (style.kind != kind) continue;
        if (!first) first = &style;
        if (style.mode == kAnyMode || style.mode == mode) return style;
    }
    return *first;
}

// A tick outside every band keeps the pose.
void setPose(const KindStyle& style) {
    for (int i = 0; i < style.bandCount; ++i) {
        const PoseBand& band = style.bands[i];
        if (game.animTick >= band.firstTick && game.animTick <= band.lastTick) {
            game.animalPose = band.pose;
            return;
        }
    }
}

void flipMode(const KindLook& look) {
    char& mode = game.*look.mode;
    mode = mode == 'R' ? 'B' : 'R';
}

// A pass is counted at every come-back; after the second the next pattern picks the kind.
void countPass() {
    game.passCount += 1;
    if (game.passCount <= kPassesPerPattern) return;
    game.animalPattern = game.animalPattern + 1 > kPatternCount ? 1 : game.animalPattern + 1;
    game.cryCounter = 0;
    game.passCount = 1;
    selectAnimals();
}

void moveKind(AnimalKind kind) {
    const KindRows& rows = kindRows(kind);
    const KindLook& look = lookOf(kind);
    int cameBack = 0;
    for (int row = rows.firstRow; row <= rows.lastRow; ++row) {
        if (game.animalRowActive[row] != 1) continue;
        // Looked up per row: a bird that came back has flipped the variant for the next one.
        const KindStyle& style = styleOf(kind);
        setPose(style);
        game.animalRowX[row] -= 1;
        stepAnimalRow(row);
        if (game.animalRowX[row] > style.comeBackAt) continue;
        game.animalRowX[row] = style.newX - style.stepBack * cameBack;
        ++cameBack;
        if (look.flipsModeOnReturn) flipMode(look);
        countPass();
    }
}

void makeAnimalSprite(AnimalKind kind) {
    const KindLook& look = lookOf(kind);
    makeFigureSprite(game.*look.sheet, game.animalPose, game.animalX, game.animalY);
    if (look.cry == kNoCry) return;
    game.cryCounter += 1;
    if (game.cryCounter == kCryPlays) playSound(look.cry, kPlayOnce);
    if (game.cryCounter > kCryCounterTop) game.cryCounter = kCryCounterLoop;
}

bool heavyKindActive() {
    return game.warriorActive != 0 || game.elephantActive != 0 || game.rhinoActive != 0;
}

bool within(const CatchMargin& margin, int dx, int dy) {
    return std::abs(dx) <= margin.maxDx && std::abs(dy) <= margin.maxDy;
}

bool catchAllowed() {
    const bool gliding = game.sceneCode != '\0' && std::strchr(kNoCatchScenes, game.sceneCode);
    return !gliding && game.jumpTimer <= 0 && game.fallTimer <= 0 && game.animalPushDown == 'N';
}

void catchHunter(bool costsPoints) {
    pruneSprites();
    game.hitTimer = kHitFrames;
    // Written as a comparison so that a restored very low score cannot overflow.
    if (costsPoints) game.score = game.score > kCatchCost ? game.score - kCatchCost : 0;
    game.animalPushDown = 'Y';
    playSound(kSoundDeadMoan, kPlayOnce);
    // The figures are made again, the lower one last so that it stays in front.
    if (game.animalY > game.hunterY) {
        hitAnimationStep();
        animalStep();
    } else {
        animalStep();
        hunterStep();
    }
}

}  // namespace

void animalStep() {
    game.setupJustDone = 'N';
    if (game.setupPending == 'Y') {
        game.setupPending = 'N';
        setUpAnimalTable();
        selectAnimals();
    } else {
        moveAnimals();
        drawAnimals();
    }
    if (game.setupJustDone == 'Y') {
        activateRows();
        moveAnimals();
        drawAnimals();
    }
}

void moveAnimals() {
    // The flag is read when its kind's turn comes: a kind selected by an earlier kind's pass
    // already moves in this step.
    for (AnimalKind kind : kMoveOrder)
        if (game.*kindRows(kind).flag != 0) moveKind(kind);
}

void drawAnimals() {
    for (AnimalKind kind : kDrawOrder) {
        const KindRows& rows = kindRows(kind);
        if (game.*rows.flag == 0) continue;
        for (int row = rows.firstRow; row <= rows.lastRow; ++row) {
            if (game.animalRowActive[row] != 1) continue;
            game.animalX = game.animalRowX[row];
            game.animalY = game.animalRowY[row];
            makeAnimalSprite(kind);
        }
    }
}

void stepAnimalRow(int row) {
    game.animalRowX[row] -= 1;
    if (game.animalPushDown == 'Y') {
        game.animalRowY[row] += kPushDownStep;
        if (game.animalRowY[row] > kLowestAnimalY) game.animalRowY[row] = kLowestAnimalY;
        game.animalPushDown = 'N';
    }
}

void pruneSprites() {
    for (int i = 0; i < kPrunedPerFrame; ++i) spriteList.DelSprite(spriteList.GetFirst());
}

bool anyKindInPlay() {
    for (AnimalKind kind : kMoveOrder)
        if (game.*kindRows(kind).flag != 0) return true;
    return false;
}

void checkCollision() {
    const int left = game.animalX;
    const int dy = game.animalY - game.hunterY;
    const int right = left + (game.elephantActive == 1 ? kElephantSpan : kLightSpan);
    game.animalPushDown = 'N';
    // With no kind in play nothing is on screen: the position of the animal drawn last would
    // catch the hunter in every frame for good, since the hit animation keeps the selection of
    // a new kind from running and nothing moves that animal again.
    if (!anyKindInPlay()) return;
    if (std::abs(dy) > kCatchReachY) return;
    const bool heavy = heavyKindActive();
    for (int x = left; x <= right; ++x) {
        const int dx = x - game.hunterX;
        bool caught = false;
        if (!heavy) {
            caught = within(kLightMargin, dx, dy);
        } else {
            for (const CatchMargin& margin : kHeavyMargins)
                if (game.hunterFacing == margin.facing && within(margin, dx, dy)) caught = true;
        }
        if (caught && catchAllowed()) {
            catchHunter(!heavy);
            return;
        }
    }
}
