// autoplayer.cpp -- the test player: right across every scene, a jump before every pit, and the
// glider flown from one updraft to the next.
#include "support/autoplayer.h"

#include <iterator>

#include "game/game_state.h"
#include "platform/win.h"
#include "scenes/scene_zones.h"

namespace testsupport {
namespace {

// A jump carries the hunter 226 columns; he takes off this many columns short of the far edge
// of a pit at the latest, and no earlier than 200 columns before it (the widest pit is 204).
constexpr int kJumpReach = 224;
constexpr int kCaveFloorColumns = kCaveColumns;

// Where the updrafts rise, what a glider pilot learns of the sky in '7' and '8', is the rules'
// own table (kUpdraftZones).

constexpr int kGliderScrollPerFrame = 2;  // the drift and the Right key each scroll one pixel
constexpr int kGliderSafeLow = 360;       // never dive below this: the ground is at 387
constexpr int kGliderCruise = 150;        // with no updraft in reach, hold this height
constexpr int kSteerSlack = 3;

// An animal this close ahead (or still overlapping behind) at about his height will catch him:
// a catch needs the two within 12 pixels of height (20 for the heavy kinds).
constexpr int kThreatAhead = 260;
constexpr int kThreatBehind = 110;
constexpr int kThreatHeight = 24;
constexpr int kWalkTop = 84;  // just below where walking up stops
constexpr int kDiveTop = 3;
constexpr int kLowestStep = 385;  // just above where walking and diving down stop

bool isCave(char scene) { return scene == 'F' || scene == 'G' || scene == 'H'; }

const std::array<int, kCaveColumns>* caveFloor(char scene) {
    switch (scene) {
        case 'F':
            return &game.caveGroundF;
        case 'G':
            return &game.caveGroundG;
        case 'H':
            return &game.caveGroundH;
        default:
            return nullptr;
    }
}

}  // namespace

void AutoPlayer::Hold(int virtualKey, bool down) {
    if (held_[virtualKey] == down) return;
    win::SimulateKey(virtualKey, down);
    held_[virtualKey] = down;
}

void AutoPlayer::Tap(int virtualKey) {
    win::SimulateKey(virtualKey, true);
    win::SimulateKey(virtualKey, false);
}

void AutoPlayer::ReleaseAll() {
    for (int k = 0; k < 256; ++k) Hold(k, false);
}

// The pit ahead, read from the cave floor: jump when its far edge is within a jump's reach.
void AutoPlayer::Cave() {
    if (game.jumpTimer > 0 || game.fallTimer > 0 || game.hitTimer > 0) return;
    const auto* floor = caveFloor(game.sceneCode);
    const int at = game.hunterX + game.scrollX;
    if (!floor || at < 0 || at >= kCaveFloorColumns) return;
    int first = at;
    while (first < kCaveFloorColumns && (*floor)[first] == 0 && first - at <= kJumpReach) ++first;
    if (first >= kCaveFloorColumns || (*floor)[first] == 0) return;
    int last = first;
    while (last + 1 < kCaveFloorColumns && (*floor)[last + 1] != 0) ++last;
    if (last - at <= kJumpReach) {
        Tap(win::VK_CONTROL);
        ++log_.jumps;
    }
}

// Sink or hold height towards the next updraft that can still be reached; ride it up.
void AutoPlayer::Glider() {
    bool up = false;
    bool down = false;
    if (game.updraftFlag != 'Y') {
        const UpdraftZone* target = nullptr;
        for (const UpdraftZone& u : kUpdraftZones) {
            if (u.scene != game.sceneCode || u.scrollLast < game.scrollX) continue;
            const int frames = (u.scrollFirst - game.scrollX) / kGliderScrollPerFrame;
            const int fall = u.yFirst - game.hunterY;
            // Without an updraft the glider can only hold its height or go down (two a frame
            // at most, drifting and diving).
            if (game.hunterY > u.yLast || fall > 2 * frames + (u.yLast - u.yFirst)) continue;
            target = &u;
            break;
        }
        const int aim = target ? (target->yFirst + target->yLast) / 2 : kGliderCruise;
        if (game.hunterY < aim - kSteerSlack && game.hunterY < kGliderSafeLow) {
            down = target != nullptr;  // with no target, just drift down to the cruising height
        } else {
            up = true;  // cancels the drift: level flight
        }
    }
    Hold(win::VK_UP, up);
    Hold(win::VK_DOWN, down);
}

// Steps up or down out of the way of the animal coming along the path; only on foot and under
// water, where going up or down changes nothing else (in the river it would change the outfit).
bool AutoPlayer::Dodge() {
    const bool walking = game.swimFlag == 'N' && game.boatFlag == 'N' && game.gliderFlag == 'N' &&
                         game.diveFlag == 'N' && game.caveFlag == 'N';
    const bool diving = game.diveFlag == 'Y';
    if (!(walking || diving) || isCave(game.sceneCode) || game.hitTimer > 0) return false;
    if (walking && game.sceneCode != '1' && game.sceneCode != '2') return false;
    const int dx = game.animalX - game.hunterX;
    const int dy = game.animalY - game.hunterY;
    if (dx < -kThreatBehind || dx > kThreatAhead || dy > kThreatHeight || dy < -kThreatHeight) return false;
    const int top = diving ? kDiveTop : kWalkTop;
    const bool canGoUp = game.hunterY > top;
    const bool canGoDown = game.hunterY < kLowestStep;
    const bool up = (dy >= 0 && canGoUp) || !canGoDown;
    Hold(win::VK_UP, up);
    Hold(win::VK_DOWN, !up);
    ++log_.dodgeFrames;
    return true;
}

void AutoPlayer::Decide() {
    if (game.sceneCode == 'Z') {
        ReleaseAll();
        return;
    }
    Hold(win::VK_RIGHT, true);
    if (isCave(game.sceneCode)) Cave();
    if (game.gliderFlag == 'Y' && (game.sceneCode == '7' || game.sceneCode == '8')) {
        Glider();
    } else if (!Dodge()) {
        Hold(win::VK_UP, false);
        Hold(win::VK_DOWN, false);
    }
}

void AutoPlayer::Observe() {
    ++log_.frames;
    const bool sameScene = game.sceneCode == lastScene_ && game.levelNumber == lastLevel_;
    if (game.levelNumber != lastLevel_) {
        lastLevel_ = game.levelNumber;
        lastScene_ = 0;
    }
    if (game.sceneCode != lastScene_) {
        log_.scenesByLevel[game.levelNumber] += game.sceneCode;
        lastScene_ = game.sceneCode;
        lastUpdraft_ = 'N';
    }
    if (game.hitTimer > lastHit_) ++log_.catches;
    if (game.fallTimer > lastFall_) ++log_.falls;
    lastHit_ = game.hitTimer;
    lastFall_ = game.fallTimer;
    if (game.updraftFlag == 'Y' && lastUpdraft_ != 'Y') {
        const std::string visit = "L" + std::to_string(game.levelNumber) + ":" + game.sceneCode;
        ++log_.updraftsBySceneVisit[visit];
    }
    lastUpdraft_ = game.updraftFlag;
    // Touching down puts the glider back at the scene's left end.
    if (game.gliderFlag == 'Y' && sameScene && game.scrollX < lastScroll_ && game.hunterFacing == 'R')
        ++log_.gliderRestarts;
    lastScroll_ = game.scrollX;
    const char flags[] = {game.swimFlag, game.boatFlag, game.gliderFlag, game.diveFlag, game.caveFlag};
    const char names[] = {'S', 'B', 'G', 'D', 'C'};
    for (int i = 0; i < 5; ++i)
        if (flags[i] == 'Y' && log_.outfitsWorn.find(names[i]) == std::string::npos)
            log_.outfitsWorn += names[i];
}

}  // namespace testsupport
