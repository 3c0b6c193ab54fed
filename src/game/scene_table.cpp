// scene_table.cpp -- the scene table, its queries and the view read-back.
#include "game/scene_table.h"

#include <iterator>

#include "engine/tile_map.h"
#include "game/catalogue.h"
#include "game/game_state.h"

namespace {

// hunterY on entry: in the river in '3', on the path in '6', in the air in '7', on a cave floor.
constexpr int kEntryYScene3 = 159;
// On foot in '6' Up moves while y is at least 95, so from 96 he can climb two steps, to 94.
constexpr int kEntryYScene6 = 96;
// 54 already meets the glider's lowest take-off y of 5, so on entry to '7' only hunterX decides
// whether gliderFlag turns 'Y'.
constexpr int kEntryYScene7 = 54;
constexpr int kEntryYCave = 150;

// Lookups go by code and sceneMaps by slot, so row order carries no meaning. There is no 'D':
// findScene returns null for it.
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

// Evaluated at compile time, so a slot that differs from sceneSlot stops the build instead of
// picking another scene's map.
constexpr bool slotsMatchCatalogue() {
    for (const SceneRow& row : kSceneTable)
        if (row.slot != sceneSlot(row.code)) return false;
    return true;
}
static_assert(slotsMatchCatalogue(), "the scene table and the catalogue agree on every slot");

}  // namespace

const SceneRow* findScene(char code) {
    for (const SceneRow& row : kSceneTable)
        if (row.code == code) return &row;
    return nullptr;
}

bool isCaveScene(char code) { return sceneKind(code) == SceneKind::Cave; }

// None has two sources, a code without a row and the row of 'E', so it does not prove that a scene
// has no map.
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

// moveHunter calls this first, because the boat zones and the hold both test scrollX. Without a
// map the old scroll values stay.
void syncScroll() {
    engine::TileMap* map = currentSceneMap();
    if (!map) return;
    game.scrollX = map->GetPosX();
    game.scrollY = map->GetPosY();
}
