// hunter.cpp -- the hunter: arrow keys, outfits and limits, pose tables, sprites, hit animation.
#include "hunter/hunter.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "engine/sprite.h"
#include "game/game_state.h"
#include "game/scene_table.h"
#include "platform/win.h"

namespace {

// ---- Poses: tick bands and the pose of each band per facing -------------------------------

struct TickBand {
    int first, last;
};

bool inBand(const TickBand& band) { return game.animTick >= band.first && game.animTick <= band.last; }

template <std::size_t N>
struct PoseRow {
    char facing;
    std::array<int, N> poses;  // one per tick band
};

template <std::size_t N, std::size_t Rows>
struct PoseTable {
    std::array<TickBand, N> bands;
    std::array<PoseRow<N>, Rows> rows;
};

// Sets hunterPose from animTick for the facing; a tick outside every band, or a facing
// without a row, leaves the pose as it was.
template <std::size_t N, std::size_t Rows>
void poseFromTick(const PoseTable<N, Rows>& table, char facing) {
    for (const PoseRow<N>& row : table.rows) {
        if (row.facing != facing) continue;
        for (std::size_t band = 0; band < N; ++band)
            if (inBand(table.bands[band])) game.hunterPose = row.poses[band];
        return;
    }
}

constexpr PoseTable<5, 4> kWalkPoses{
    {{{0, 3}, {5, 6}, {8, 9}, {11, 12}, {14, 15}}},
    {{
        {'U', {5, 6, 7, 8, 9}},
        {'D', {0, 1, 2, 3, 4}},
        {'L', {15, 16, 17, 18, 19}},
        {'R', {10, 11, 12, 13, 14}},
    }},
};

constexpr PoseTable<2, 4> kSwimPoses{
    {{{0, 8}, {9, 15}}},
    {{
        {'U', {2, 3}},
        {'D', {0, 1}},
        {'L', {6, 7}},
        {'R', {4, 5}},
    }},
};

constexpr PoseTable<3, 4> kBoatPoses{
    {{{0, 5}, {6, 10}, {11, 15}}},
    {{
        {'U', {3, 4, 5}},
        {'D', {0, 1, 2}},
        {'L', {6, 7, 8}},
        {'R', {9, 10, 11}},
    }},
};

// Diving up or down keeps swimming the way he last swam across: these rows are looked up by
// hunterPrevFacing then, so a blank (no horizontal move yet) keeps the pose.
constexpr PoseTable<3, 2> kDivePoses{
    {{{0, 5}, {6, 10}, {11, 15}}},
    {{
        {'L', {3, 4, 5}},
        {'R', {0, 1, 2}},
    }},
};

// The cave has no vertical moves, so Up and Down have no row and keep the pose.
constexpr PoseTable<5, 2> kCavePoses{
    {{{0, 5}, {6, 8}, {9, 10}, {11, 12}, {13, 15}}},
    {{
        {'L', {6, 7, 8, 9, 11}},
        {'R', {0, 1, 2, 3, 4}},
    }},
};

// Standing in the water he bobs with the swimming bands, whatever his facing.
constexpr std::array<int, 2> kSwimStandPoses{0, 1};

struct FacingPose {
    char facing;
    int pose;
};

constexpr FacingPose kWalkStandPoses[] = {{'L', 17}, {'D', 0}, {'R', 10}, {'U', 9}};
constexpr FacingPose kBoatStandPoses[] = {{'U', 3}, {'D', 0}, {'L', 6}, {'R', 9}};
constexpr FacingPose kMinerStandPoses[] = {{'L', 7}, {'R', 0}};
static_assert(std::size(kWalkStandPoses) == 4 && std::size(kBoatStandPoses) == 4 &&
                  std::size(kMinerStandPoses) == 2,
              "standing poses: four facings on foot and in the boat, two in the cave");

template <std::size_t Rows>
void poseByFacing(const FacingPose (&table)[Rows], char facing) {
    for (const FacingPose& row : table)
        if (row.facing == facing) game.hunterPose = row.pose;
}

// The glider has one picture per horizontal facing; up and down keep the last one.
constexpr int kGliderPoseRight = 0;
constexpr int kGliderPoseLeft = 1;

int gliderPoseFor(char facing) { return facing == 'R' ? kGliderPoseRight : kGliderPoseLeft; }

// ---- Movement limits --------------------------------------------------------------------------

// The hold and the edges (kHoldX, kHunterRightEdge, the view's ends) are the scene geometry's;
// the right step holds the hunter only up to kRightHoldScrollLimit, the left step at both ends.

constexpr int kNoVerticalMove = INT_MIN;
constexpr int kWalkUpBoundByScene = INT_MAX;

struct WalkUpBound {
    char scene;
    int bound;
};
constexpr WalkUpBound kWalkUpBounds[] = {{'6', 95}, {'3', 157}};
constexpr int kWalkUpBoundElsewhere = 82;

int walkUpBound() {
    for (const WalkUpBound& row : kWalkUpBounds)
        if (row.scene == game.sceneCode) return row.bound;
    return kWalkUpBoundElsewhere;
}

bool timersIdle() { return game.jumpTimer <= 0 && game.fallTimer <= 0; }

void upStep(int bound) {
    if (game.hunterY >= bound) game.hunterY -= 1;
}

void downStep(int clamp) { game.hunterY = std::min(game.hunterY + 1, clamp); }

void leftStep(bool hold) {
    // 312 then the step back: the hunter stays at 311 while the map scrolls left under him.
    if (hold && game.hunterX == kHoldX && game.scrollX != kViewLeftEnd && game.scrollX != kViewRightEnd)
        game.hunterX = kHoldX + 1;
    if (game.hunterX > 0) game.hunterX -= 1;
}

void rightStep() {
    game.hunterX += 1;
    if (game.hunterX > kHoldX - 1 && game.scrollX >= 0 && game.scrollX <= kRightHoldScrollLimit)
        game.hunterX = kHoldX;
    game.hunterX = std::min(game.hunterX, kHunterRightEdge);
}

void caveRightStep() {
    const int before = game.hunterX;
    game.hunterX += 1;
    if (game.scrollX >= 0 && game.scrollX <= kRightHoldScrollLimit && timersIdle() && game.hunterX > kHoldX)
        game.hunterX = before;
    game.hunterX = std::min(game.hunterX, kHunterRightEdge);
}

// ---- Outfits ----------------------------------------------------------------------------------

void walkPose() { poseFromTick(kWalkPoses, game.hunterFacing); }
void swimPose() { poseFromTick(kSwimPoses, game.hunterFacing); }
void boatPose() { poseFromTick(kBoatPoses, game.hunterFacing); }
void cavePose() { poseFromTick(kCavePoses, game.hunterFacing); }
void divePose() {
    const bool vertical = game.hunterFacing == 'U' || game.hunterFacing == 'D';
    poseFromTick(kDivePoses, vertical ? game.hunterPrevFacing : game.hunterFacing);
}
void gliderPose() {
    const bool vertical = game.hunterFacing == 'U' || game.hunterFacing == 'D';
    game.hunterPose = gliderPoseFor(vertical ? game.hunterPrevFacing : game.hunterFacing);
}

struct Outfit {
    char GameState::*flag;  // null for walking (all flags 'N')
    int upBound;            // Up moves while y >= this; kNoVerticalMove in the cave
    int downClamp;
    bool caveSteps;  // the cave's own horizontal steps
    void (*pose)();  // the moving pose: only tick and facings count, so setting it
                     // after the step is the same as the glider's before
    void (*make)(int pose);
};

enum OutfitIndex : int { kWalk, kSwim, kBoat, kGlider, kDive, kCave };
constexpr Outfit kOutfits[] = {
    // flag, Up moves while y >=, Down clamp, cave steps, moving pose, maker
    {nullptr, kWalkUpBoundByScene, 387, false, walkPose, walkSprite},                       // kWalk
    {&GameState::swimFlag, 157, 387, false, swimPose, swimSprite},                          // kSwim
    {&GameState::boatFlag, 82, 387, false, boatPose, boatSprite},                           // kBoat
    {&GameState::gliderFlag, 1, 387, false, gliderPose, gliderSprite},                      // kGlider
    {&GameState::diveFlag, 1, 500, false, divePose, diveSprite},                            // kDive
    {&GameState::caveFlag, kNoVerticalMove, kNoVerticalMove, true, cavePose, minerSprite},  // kCave
};
static_assert(std::size(kOutfits) == kCave + 1, "six outfits");

// The order the outfits act in; Up tries the cave before diving.
constexpr OutfitIndex kActOrder[] = {kSwim, kDive, kCave, kBoat, kGlider};
constexpr OutfitIndex kActOrderUp[] = {kSwim, kCave, kDive, kBoat, kGlider};
static_assert(std::size(kActOrder) == 5 && std::size(kActOrderUp) == 5, "five flags");

void moveOutfit(const Outfit& outfit) {
    switch (game.hunterFacing) {
        case 'U':
            if (outfit.upBound != kNoVerticalMove)
                upStep(outfit.upBound == kWalkUpBoundByScene ? walkUpBound() : outfit.upBound);
            break;
        case 'D':
            if (outfit.downClamp != kNoVerticalMove) downStep(outfit.downClamp);
            break;
        case 'L':
            leftStep(!outfit.caveSteps || timersIdle());
            break;
        case 'R':
            if (outfit.caveSteps)
                caveRightStep();
            else
                rightStep();
            break;
        default:
            break;
    }
    outfit.pose();
    outfit.make(game.hunterPose);
}

bool allOutfitFlagsOff() {
    return game.swimFlag == 'N' && game.boatFlag == 'N' && game.gliderFlag == 'N' && game.diveFlag == 'N' &&
           game.caveFlag == 'N';
}

// ---- Outfit zones -----------------------------------------------------------------------------

struct BoatZone {
    char scene;
    int xFirst, xLast;
    int yFirst;                   // y at least this
    int scrollFirst, scrollLast;  // scrollX range
};

constexpr int kAny = INT_MIN;
constexpr int kAll = INT_MAX;
constexpr BoatZone kBoatZones[] = {
    // scene, x range, lowest y, scrollX range
    {'4', 54, 502, 81, kAny, kAll},
    {'4', 430, 640, 81, kAny, kAll},
    {'4', 351, 502, kAny, kViewRightEnd, kViewRightEnd},
    {'5', kAny, 502, 141, kAny, kAll},
    {'5', 430, 640, 81, kAny, kAll},
    {'5', 351, 502, kAny, kViewRightEnd, kViewRightEnd},
    {'C', kAny, 502, 141, kAny, kAll},
    {'C', 430, 506, 81, kAny, kAll},
    {'C', 351, 502, kAny, 841, kAll},
};
static_assert(std::size(kBoatZones) == 9, "three boat zones in each of '4', '5', 'C'");

constexpr int kSwimLastX = 502;
// Scene '7' starts on foot: the glider is taken up inside this zone and kept afterwards.
constexpr int kGliderTakeOffFirstX = 40;
constexpr int kGliderTakeOffLastX = 502;
constexpr int kGliderTakeOffLowestY = 5;
// In '8' the glider is left behind past this x near the top of the screen.
constexpr int kGliderLandingX = 502;
constexpr int kGliderLandingY = 5;

char yesIf(bool condition) { return condition ? 'Y' : 'N'; }

bool inBoatZone(int x, int y) {
    for (const BoatZone& zone : kBoatZones) {
        if (zone.scene != game.sceneCode) continue;
        if (x >= zone.xFirst && x <= zone.xLast && y >= zone.yFirst && game.scrollX >= zone.scrollFirst &&
            game.scrollX <= zone.scrollLast)
            return true;
    }
    return false;
}

}  // namespace

void deriveOutfitFlags() {
    const char scene = game.sceneCode;
    const int x = game.hunterX;
    const int y = game.hunterY;
    game.swimFlag = yesIf(scene == '3' && x <= kSwimLastX);
    game.boatFlag = yesIf(inBoatZone(x, y));
    if (scene == '7') {
        if (x >= kGliderTakeOffFirstX && x <= kGliderTakeOffLastX && y >= kGliderTakeOffLowestY)
            game.gliderFlag = 'Y';
    } else if (scene == '8') {
        game.gliderFlag = yesIf(!(x > kGliderLandingX && y <= kGliderLandingY));
    } else {
        game.gliderFlag = 'N';
    }
    game.diveFlag = yesIf(scene == '9' || scene == 'A' || scene == 'B');
    game.caveFlag = yesIf(isCaveScene(scene));
}

HunterBand hunterBand() {
    const Outfit* outfit = &kOutfits[kWalk];
    for (OutfitIndex index : kActOrder)
        if (game.*kOutfits[index].flag == 'Y') outfit = &kOutfits[index];
    if (outfit->upBound == kNoVerticalMove) return {game.hunterY, game.hunterY};
    const int bound = outfit->upBound == kWalkUpBoundByScene ? walkUpBound() : outfit->upBound;
    // Up moves while y is at least the bound, so the last step lands one above it.
    return {bound - 1, outfit->downClamp};
}

namespace {

// ---- Key passes -------------------------------------------------------------------------------

static_assert(std::size(kArrowKeys) == 4, "the four arrow keys, in the order they are tested");

void turn(char facing) {
    const bool vertical = facing == 'U' || facing == 'D';
    // Up and Down keep the last horizontal facing in hunterPrevFacing.
    if (!vertical || (game.hunterFacing != 'U' && game.hunterFacing != 'D'))
        game.hunterPrevFacing = game.hunterFacing;
    game.hunterFacing = facing;
}

bool anyArrowKeyHeld() {
    bool any = false;
    for (const ArrowKey& arrow : kArrowKeys)  // every key is asked, so every latch is cleared
        any = (win::GetAsyncKeyState(arrow.key) != 0) || any;
    return any;
}

void standingSprite() {
    if (game.swimFlag == 'Y') {
        for (std::size_t band = 0; band < kSwimStandPoses.size(); ++band)
            if (inBand(kSwimPoses.bands[band])) game.hunterPose = kSwimStandPoses[band];
        swimSprite(game.hunterPose);
    } else if (game.boatFlag == 'Y') {
        poseByFacing(kBoatStandPoses, game.hunterFacing);
        boatSprite(game.hunterPose);
    } else if (game.gliderFlag == 'Y') {
        game.hunterPose = gliderPoseFor(game.hunterPrevFacing);
        gliderSprite(game.hunterPose);
    } else if (game.diveFlag == 'Y') {
        poseFromTick(kDivePoses, game.hunterFacing);
        diveSprite(game.hunterPose);
    } else if (game.caveFlag == 'N') {
        poseByFacing(kWalkStandPoses, game.hunterFacing);
        walkSprite(game.hunterPose);
    } else {
        minerStandSprite();
    }
}

void keyPasses() {
    game.arrowKeySeen = 'N';
    for (const ArrowKey& arrow : kArrowKeys) {
        if (win::GetAsyncKeyState(arrow.key) == 0) continue;
        game.arrowKeySeen = 'Y';
        turn(arrow.facing);
        moveHunter();
    }
    if (!anyArrowKeyHeld()) standingSprite();
    // Kept on purpose: it usually repeats the standing sprite in place, but it is also what
    // draws the hunter on foot when a key went down between the two passes.
    if (game.arrowKeySeen == 'N' && allOutfitFlagsOff()) walkSprite(game.hunterPose);
}

// ---- Hit animation ----------------------------------------------------------------------------

struct HitBand {
    int first, last;  // hitTimer
    int downFrame;    // on foot, gliding or in the cave: hunterDownSheet
    int diveFrame;    // diving: hunterDownSheet
    int gatorFrame;   // swimming: the alligator's sheet
    int boatFrame;    // in the boat: boatSheet
};
constexpr HitBand kHitBands[] = {
    // hitTimer, down, dive, gator, boat
    {501, 550, 0, 10, 7, 12},  // 0
    {451, 500, 1, 11, 9, 13},  // 1
    {401, 450, 2, 10, 7, 12},  // 2
    {351, 400, 3, 11, 9, 13},  // 3
    {301, 350, 4, 10, 7, 12},  // 4
    {251, 300, 5, 11, 9, 13},  // 5
    {202, 250, 6, 10, 7, 12},  // 6
    {101, 201, 7, 11, 9, 13},  // 7: the long band, 101 to 201
    {51, 100, 8, 10, 7, 12},   // 8
    {0, 50, 9, 11, 9, 13},     // 9
};
static_assert(std::size(kHitBands) == 10, "ten hit bands");

// ---- Sprite y per outfit ----------------------------------------------------------------------

// The swimmer's flat tile sits on the water line, lower than the walker's tall one.

}  // namespace

void makeFigureSprite(engine::TileSheet* sheet, int frame, int x, int y) {
    auto* sprite = new engine::Sprite;
    if (sprite->Create(sheet) != engine::kSpriteOk) {
        // No sheet, no figure: nothing is added, and no stale sprite is left in newSprite.
        delete sprite;
        game.newSprite = nullptr;
        return;
    }
    game.newSprite = sprite;
    sprite->SetFrame(static_cast<std::uint32_t>(frame));
    sprite->SetPosX(x);
    sprite->SetPosY(y);
    sprite->SetColorKey();
    spriteList.AddSprite(sprite);
}

void walkSprite(int pose) { makeFigureSprite(game.hunterSheet, pose, game.hunterX, game.hunterY); }
void swimSprite(int pose) {
    makeFigureSprite(game.swimSheet, pose, game.hunterX, game.hunterY + kSwimSpriteOffsetY);
}
void boatSprite(int pose) { makeFigureSprite(game.boatSheet, pose, game.hunterX, game.hunterY); }
void gliderSprite(int pose) { makeFigureSprite(game.gliderSheet, pose, game.hunterX, game.hunterY); }
void diveSprite(int pose) { makeFigureSprite(game.diveSheet, pose, game.hunterX, game.hunterY); }
void minerSprite(int pose) { makeFigureSprite(game.minerSheet, pose, game.hunterX, game.hunterY); }

void minerStandSprite() {
    poseByFacing(kMinerStandPoses, game.hunterFacing);
    minerSprite(game.hunterPose);
}

void moveHunter() {
    syncScroll();
    deriveOutfitFlags();
    if (allOutfitFlagsOff()) {
        moveOutfit(kOutfits[kWalk]);
        return;
    }
    // The zones make at most one flag 'Y' at a time; the order is kept all the same.
    const OutfitIndex* order = game.hunterFacing == 'U' ? kActOrderUp : kActOrder;
    for (std::size_t i = 0; i < std::size(kActOrder); ++i) {
        const Outfit& outfit = kOutfits[order[i]];
        if (game.*(outfit.flag) == 'Y') moveOutfit(outfit);
    }
}

void hunterStep() {
    if (game.hitTimer <= 0 && game.jumpTimer <= 0 && game.fallTimer <= 0) {
        keyPasses();
    } else if (game.jumpTimer <= 0 && game.fallTimer <= 0) {
        hitAnimationStep();
    }
    // Otherwise a cave jump or fall is under way, and the cave steps draw the hunter.
}

void hitAnimationStep() {
    for (const HitBand& band : kHitBands) {
        if (game.hitTimer < band.first || game.hitTimer > band.last) continue;
        const int x = game.hunterX;
        const int y = game.hunterY;
        if (game.diveFlag == 'N' && game.boatFlag == 'N' && game.swimFlag == 'N')
            makeFigureSprite(game.hunterDownSheet, band.downFrame, x, y);
        if (game.diveFlag == 'Y') makeFigureSprite(game.hunterDownSheet, band.diveFrame, x, y);
        if (game.swimFlag == 'Y') makeFigureSprite(game.gatorSheet, band.gatorFrame, x, y);
        if (game.boatFlag == 'Y') makeFigureSprite(game.boatSheet, band.boatFrame, x, y);
        break;
    }
    game.hitTimer -= 1;
}
