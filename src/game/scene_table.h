// scene_table.h -- the scene table and the queries every subsystem asks of it.
#pragma once

// What a scene is, for its scroll keys and its floor.
enum class SceneKind { Jungle, Cave, None };

// Entry height for scenes that keep the hunter's y.
constexpr int kKeepHunterY = -1;
// Music index for codes without music.
constexpr int kNoMusic = -1;

struct SceneRow {
    char code;
    int slot;  // sceneMaps / sceneSheets slot
    SceneKind kind;
    int music;   // sounds index, kNoMusic for none
    int entryY;  // hunterY set on entry, kKeepHunterY to keep it
};

// The row of a scene code, or null for codes outside the table ('Z', ' ').
const SceneRow* findScene(char code);
// The kind of a scene code; None for codes outside the table.
SceneKind sceneKind(char code);
// True for the three caves.
bool isCaveScene(char code);
// The scene's sounds index for its music, or -1 for a code without music.
int sceneMusic(char code);
// The map of the current scene, or null for codes without one.
namespace engine {
class TileMap;
}
engine::TileMap* currentSceneMap();
// Reads the current scene map's view position back into scrollX / scrollY.
void syncScroll();
