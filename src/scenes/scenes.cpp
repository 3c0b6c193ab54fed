// scenes.cpp -- scene entry, the glider's drift and updrafts.
#include "scenes/scenes.h"

#include <iterator>

#include "engine/tile_map.h"
#include "game/game_state.h"
#include "game/scene_table.h"
#include "scenes/scene_zones.h"

namespace {

// Glider: the lowest y it sinks to, and where it starts again after touching down.
constexpr int kGliderLowestY = 387;
constexpr int kGliderRestartX = 5;
constexpr int kGliderRestartY = 20;

bool isGliderScene(char code) { return code == '7' || code == '8'; }

}  // namespace

void enterScene(char code) {
    game.sceneCode = code;
    const SceneRow* row = findScene(code);
    if (!row) return;  // 'Z': the code is all there is
    if (row->kind == SceneKind::Cave) markCaveHoles(code);
    if (row->entryY != kKeepHunterY) game.hunterY = row->entryY;
    if (engine::TileMap* map = game.sceneMaps[row->slot])
        map->MoveTo(game.entryScrollX, GameState::entryScrollY);
}

void updraftZones() {
    if (!isGliderScene(game.sceneCode)) return;
    if (game.updraftTimer > 0) {
        game.updraftTimer -= 1;
        return;
    }
    game.updraftFlag = 'N';
    // Every zone is tested; a later one that fires overrides the duration of an earlier one.
    for (const UpdraftZone& zone : kUpdraftZones) {
        if (zone.scene != game.sceneCode) continue;
        if (game.hunterY < zone.yFirst || game.hunterY > zone.yLast) continue;
        if (game.scrollX < zone.scrollFirst || game.scrollX > zone.scrollLast) continue;
        game.updraftFlag = 'Y';
        game.updraftTimer = zone.duration;
    }
}

void sceneStep() {
    updraftZones();
    if (game.gliderFlag != 'Y' || !isGliderScene(game.sceneCode)) return;
    engine::TileMap* map = currentSceneMap();
    if (game.updraftFlag == 'Y') {
        if (game.hunterY > 0) game.hunterY -= 1;
    } else if (game.hunterY <= kGliderLowestY) {
        game.hunterY += 1;
    } else {
        // Touched down: the flight starts again from the scene's left end, with no penalty.
        game.entryScrollX = kGliderRestartX;
        game.hunterY = kGliderRestartY;
        if (map) map->MoveTo(kGliderRestartX, GameState::entryScrollY);
    }
    if (!map) return;
    if (game.hunterFacing == 'R') map->ScrollRight(1);
    if (game.hunterFacing == 'L') map->ScrollLeft(1);
    game.scrollX = map->GetPosX();
    game.scrollY = map->GetPosY();
}
