// cave.cpp -- the scroll keys, and the cave floors with their holes, jumps, falls and landings.
#include <algorithm>
#include <iterator>

#include "engine/tile_map.h"
#include "game/catalogue.h"
#include "game/game_state.h"
#include "game/scene_table.h"
#include "hunter/hunter.h"
#include "platform/win.h"
#include "scenes/scene_zones.h"
#include "scenes/scenes.h"

namespace {

// The view's limits, the hold and the hunter's edges are the scene geometry's; the scroll keys
// move the map left only while the hunter stands at or left of his hold.

constexpr int kHole = 1;

// Falls: 500 frames; each costs 250, and cave 'F' takes 500 more first.
constexpr int kFallFrames = 500;
constexpr int kFallLoss = 250;
constexpr int kFirstCaveExtraLoss = 500;
constexpr int kFallDeepestY = 500;
constexpr int kFallPose = 12;
constexpr int kFallSpriteShiftX = 50;

// Jump: poses, and how far the view scrolls before the hunter himself moves on.
constexpr int kJumpPoseRight = 5;
constexpr int kJumpPoseLeft = 10;
constexpr int kJumpOver = -1;

struct JumpScrollRow {
    char cave;
    int scrollLimit;  // a right jump scrolls the view below this x, then moves the hunter
};
constexpr JumpScrollRow kJumpScroll[] = {
    {'F', 730},
    {'G', kViewRightEnd},
    {'H', kViewRightEnd},
};
static_assert(std::size(kJumpScroll) == 3, "one row per cave");

struct JumpHeightRow {
    int first, last;  // jumpTimer after its decrease
    int hunterY;
};
// A stepped arc 50 pixels high from the cave floor at 150; the last row lands.
constexpr JumpHeightRow kJumpHeights[] = {
    {475, 500, 140}, {450, 474, 130}, {425, 449, 120}, {400, 424, 110}, {375, 399, 100},
    {350, 374, 110}, {325, 349, 120}, {300, 324, 130}, {275, 299, 140}, {0, 274, 150},
};
static_assert(std::size(kJumpHeights) == 10, "nine steps of the arc and the landing");
constexpr int kJumpLandingRow = 9;

// Landing: back along the hunter's way, 10 pixels of the hunter and 16 of the view per step.
constexpr int kLandingY = 149;
constexpr int kLandingHunterStep = 10;
constexpr int kLandingScrollStep = 16;
constexpr int kLandingRestartX = 5;

bool held(int key) { return win::GetAsyncKeyState(key) != 0; }

bool timersIdle() { return game.jumpTimer <= 0 && game.fallTimer <= 0; }

// A cell outside the floor array counts as floor, so no probe ever reads past its ends.
bool isHole(char cave, int cell) {
    const int* ground = caveGround(cave);
    return ground && cell >= 0 && cell < kCaveColumns && ground[cell] == kHole;
}

// Written as a comparison so that a restored very low score cannot overflow.
int lose(int score, int points) { return score > points ? score - points : 0; }

// The landing's steps know no bounds: near a cave's end they can push the view past the map,
// whose drawing would then read outside its grid. The view is held within its limits and the
// hunter kept over the floor cell the steps found (a cell past the floor's ends is brought to the
// nearest end, and no hole lies there). His own x may end beyond 581 (the next step right puts
// him back), so a landing in the middle of a cave is exactly where the steps put it.
void keepLandingInBounds() {
    const int cell = std::clamp(game.hunterX + game.scrollX, 0, kCaveColumns - 1);
    game.scrollX = std::clamp(game.scrollX, kViewLeftEnd, kViewRightEnd);
    game.hunterX = cell - game.scrollX;
}

}  // namespace

void jungleScrollKeys() {
    engine::TileMap* map = currentSceneMap();
    if (!map) return;
    if (held(win::VK_UP) && game.scrollY > kViewTop) map->ScrollUp(1);
    if (held(win::VK_DOWN)) map->ScrollDown(1);
    if (held(win::VK_LEFT) && game.hunterX <= kHoldX) map->ScrollLeft(1);
    if (held(win::VK_RIGHT)) map->ScrollRight(1);
}

void caveScrollKeys() {
    engine::TileMap* map = currentSceneMap();
    if (!map) return;
    if (held(win::VK_LEFT) && timersIdle() && game.hunterX <= kHoldX) map->ScrollLeft(1);
    if (held(win::VK_RIGHT) && timersIdle()) map->ScrollRight(1);
}

int* caveGround(char cave) {
    switch (cave) {
        case 'F':
            return game.caveGroundF.data();
        case 'G':
            return game.caveGroundG.data();
        case 'H':
            return game.caveGroundH.data();
        default:
            return nullptr;
    }
}

void markCaveHoles(char cave) {
    int* ground = caveGround(cave);
    if (!ground) return;
    for (const HoleRow& hole : kHoles)
        if (hole.cave == cave) std::fill(ground + hole.first, ground + hole.last + 1, kHole);
}

void caveStep() {
    if (game.fallTimer <= 0 && sceneKind(game.sceneCode) == SceneKind::Cave) checkCaveHole();
    // A jump or fall under way goes on even if the scene has changed meanwhile.
    if (game.jumpTimer >= 1) {
        game.jumpTimer -= 1;
        caveJumpStep();
    }
    if (game.fallTimer >= 1) {
        game.fallTimer -= 1;
        caveFallStep();
    }
    if (game.fallTimer == 1) landHunter();
}

void checkCaveHole() {
    syncScroll();
    const int cell = game.hunterX + game.scrollX;
    if (!isHole(game.sceneCode, cell) || game.jumpTimer > 0) return;
    playSound(kSoundFalling, 0);
    if (game.sceneCode == 'F') game.score = lose(game.score, kFirstCaveExtraLoss);
    game.fallTimer = kFallFrames;
    game.score = lose(game.score, kFallLoss);
}

void caveJumpStep() {
    const int timer = game.jumpTimer;
    engine::TileMap* map = currentSceneMap();
    const bool inCave = sceneKind(game.sceneCode) == SceneKind::Cave;
    // A jump carried over into a scene that is no cave only rises and falls there.
    if (game.hunterFacing == 'R') {
        game.hunterPose = kJumpPoseRight;
        for (const JumpScrollRow& row : kJumpScroll) {
            if (row.cave != game.sceneCode) continue;
            if (game.scrollX < row.scrollLimit) {
                if (map) map->ScrollRight(1);
            } else if (game.hunterX < kHunterRightEdge) {
                game.hunterX += 1;
            }
        }
    } else if (game.hunterFacing == 'L') {
        game.hunterPose = kJumpPoseLeft;
        if (inCave) {
            if (game.scrollX != kViewLeftEnd) {
                if (map) map->ScrollLeft(1);
            } else if (game.hunterX > kHunterLeftEdge) {
                game.hunterX -= 1;
            }
        }
    }
    for (int row = 0; row < static_cast<int>(std::size(kJumpHeights)); ++row) {
        const JumpHeightRow& height = kJumpHeights[row];
        if (timer < height.first || timer > height.last) continue;
        game.hunterY = height.hunterY;
        if (row == kJumpLandingRow) game.jumpTimer = kJumpOver;
        break;
    }
    minerSprite(game.hunterPose);
    syncScroll();
}

void caveFallStep() {
    game.hunterPose = kFallPose;
    game.hunterY = std::min(game.hunterY + 1, kFallDeepestY);
    // The falling frame is drawn further right than the hunter's own x.
    game.hunterX += kFallSpriteShiftX;
    minerSprite(kFallPose);
    game.hunterX -= kFallSpriteShiftX;
}

void landHunter() {
    game.hunterY = kLandingY;
    syncScroll();
    // Back the way he came: right if he walked left into the hole, left otherwise.
    const int direction = game.hunterFacing == 'L' ? 1 : -1;
    // The first step is always taken, even when the hunter already stands on floor.
    do {
        game.hunterX += kLandingHunterStep * direction;
        game.scrollX += kLandingScrollStep * direction;
    } while (isHole(game.sceneCode, game.hunterX + game.scrollX));
    if (direction < 0 && game.hunterX < 0) {
        game.scrollX -= GameState::landingScrollBack;
        game.hunterX = kLandingRestartX;
    }
    keepLandingInBounds();
    if (engine::TileMap* map = currentSceneMap()) map->MoveTo(game.scrollX, game.scrollY);
    game.entryScrollX = game.scrollX;
    syncScroll();
    minerStandSprite();
}
