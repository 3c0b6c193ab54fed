// scenes.cpp -- the scene table, scene entry, the view read-back, the glider's drift and updrafts.
#include "scenes/scenes.h"

#include <iterator>

#include "app/catalogue.h"
#include "app/game_state.h"
#include "engine/tile_map.h"
#include "scenes/scene_table.h"

namespace {

// hunterY on entry: in the river in '3', on the path in '6', in the air in '7', on a cave floor.
constexpr int kEntryYScene3 = 159;
constexpr int kEntryYScene6 = 96;
constexpr int kEntryYScene7 = 54;
constexpr int kEntryYCave = 150;

constexpr SceneRow kSceneTable[] = {
    // code, slot, kind, music, hunterY on entry
    {'1', 0, SceneKind::Jungle, kSoundJungle, kKeepHunterY},
    {'2', 1, SceneKind::Jungle, kSoundJungle, kKeepHunterY},
    {'3', 2, SceneKind::Jungle, kSoundRiver, kEntryYScene3},
    {'4', 3, SceneKind::Jungle, kSoundRiver, kKeepHunterY},
    {'5', 4, SceneKind::Jungle, kSoundRiver, kKeepHunterY},
    {'6', 5, SceneKind::Jungle, kSoundJungle, kEntryYScene6},
    {'7', 6, SceneKind::Jungle, kSoundColdWind, kEntryYScene7},
    {'8', 7, SceneKind::Jungle, kSoundColdWind, kKeepHunterY},
    {'9', 8, SceneKind::Jungle, kSoundBubbling, kKeepHunterY},
    {'A', 9, SceneKind::Jungle, kSoundBubbling, kKeepHunterY},
    {'B', 10, SceneKind::Jungle, kSoundBubbling, kKeepHunterY},
    {'C', 11, SceneKind::Jungle, kSoundRiver, kKeepHunterY},
    {'E', 12, SceneKind::None, kNoMusic, kKeepHunterY},  // has a map, but no exit leads here
    {'F', 13, SceneKind::Cave, kSoundCaveWater, kEntryYCave},
    {'G', 14, SceneKind::Cave, kSoundCaveWater, kEntryYCave},
    {'H', 15, SceneKind::Cave, kSoundCaveWater, kEntryYCave},
};
static_assert(std::size(kSceneTable) == kSceneSlots, "one row per scene map");

constexpr bool slotsMatchCatalogue() {
    for (const SceneRow& row : kSceneTable)
        if (row.slot != sceneSlot(row.code)) return false;
    return true;
}
static_assert(slotsMatchCatalogue(), "the scene table and the catalogue agree on every slot");

// Glider: the lowest y it sinks to, and where it starts again after touching down.
constexpr int kGliderLowestY = 387;
constexpr int kGliderRestartX = 5;
constexpr int kGliderRestartY = 20;

struct UpdraftZone {
    char scene;
    int yFirst, yLast;            // hunterY range
    int scrollFirst, scrollLast;  // scrollX range
    int duration;                 // frames of lift
};

constexpr UpdraftZone kUpdraftZones[] = {
    // scene, hunterY range, scrollX range, duration
    {'7', 210, 250, 0, 0, 100},
    {'7', 251, 330, 140, 180, 300},
    {'7', 70, 120, 320, 350, 100},
    {'7', 150, 190, 420, 460, 300},
    {'7', 220, 260, 700, 740, 100},
    {'7', 167, 207, 876, 920, 200},
    {'8', 216, 256, 39, 79, 100},
    {'8', 113, 154, 78, 128, 100},
    {'8', 275, 325, 155, 195, 300},
    {'8', 78, 128, 230, 270, 100},
    {'8', 65, 89, 410, 450, 300},
    {'8', 157, 171, 520, 575, 200},
    {'8', 132, 147, 760, 790, 200},
};
static_assert(std::size(kUpdraftZones) == 13, "six zones in '7', seven in '8'");

bool isGliderScene(char code) { return code == '7' || code == '8'; }

}  // namespace

const SceneRow* findScene(char code) {
    for (const SceneRow& row : kSceneTable)
        if (row.code == code) return &row;
    return nullptr;
}

bool isCaveScene(char code) { return sceneKind(code) == SceneKind::Cave; }

SceneKind sceneKind(char code) {
    const SceneRow* row = findScene(code);
    return row ? row->kind : SceneKind::None;
}

int sceneMusic(char code) {
    const SceneRow* row = findScene(code);
    return row ? row->music : kNoMusic;
}

engine::TileMap* currentSceneMap() {
    const SceneRow* row = findScene(game.sceneCode);
    return row ? game.sceneMaps[row->slot] : nullptr;
}

void enterScene(char code) {
    game.sceneCode = code;
    const SceneRow* row = findScene(code);
    if (!row) return;  // 'Z': the code is all there is
    if (row->kind == SceneKind::Cave) markCaveHoles(code);
    if (row->entryY != kKeepHunterY) game.hunterY = row->entryY;
    if (engine::TileMap* map = game.sceneMaps[row->slot])
        map->MoveTo(game.entryScrollX, GameState::entryScrollY);
}

void syncScroll() {
    engine::TileMap* map = currentSceneMap();
    if (!map) return;
    game.scrollX = map->GetPosX();
    game.scrollY = map->GetPosY();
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
