// state_hash.cpp -- the hash of the whole game state that replays and demos check.
#include "app/state_hash.h"

#include <string>

#include "game/catalogue.h"
#include "game/game_state.h"

namespace {

// A running 64-bit FNV-1a hash. Each value is mixed into what came before, so the order of the Add
// calls matters as much as the values.
class Fnv {
public:
    // Feeds eight bytes, lowest first, whatever the width of the original field, so the result
    // does not depend on the machine's byte order. The value 1 goes in as 01 and seven zero bytes,
    // -1 as eight ff bytes. The multiplication is meant to wrap at 64 bits.
    void Add(std::int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h_ ^= static_cast<std::uint8_t>(v >> (8 * i));
            h_ *= 0x100000001b3ull;
        }
    }
    void Add(const std::string& s) {
        // The length goes first so that neighbouring texts cannot run together: "ab" then "c"
        // hashes differently from "a" then "bc".
        Add(static_cast<std::int64_t>(s.size()));
        for (char c : s) Add(static_cast<std::int64_t>(c));
    }
    // Adds the elements in order but no count, unlike the string overload, so it suits arrays
    // whose size does not change.
    template <typename Array>
    void AddAll(const Array& a) {
        for (auto v : a) Add(static_cast<std::int64_t>(v));
    }
    std::uint64_t Value() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// Which figure sheet a sprite is drawn from, as a stable number (pointers differ per run).
int sheetNumber(const engine::TileSheet* sheet) {
    // The number is the sheet's place in kFigureTable, so reordering that table changes the hash
    // of any state with sprites.
    for (int i = 0; i < kFigureCount; ++i)
        if (game.*kFigureTable[i].field == sheet) return i;
    return -1;
}

}  // namespace

std::uint64_t hashGameState() {
    const GameState& g = game;
    Fnv f;
    // The order is part of the result: adding, removing or moving an entry changes the hashes, and
    // values recorded earlier no longer match. The braces refuse a narrowing conversion, so a
    // field that might not fit 64 bits does not compile.
    for (std::int64_t v : {std::int64_t{g.sceneCode},
                           std::int64_t{g.nextScene},
                           std::int64_t{g.scrollX},
                           std::int64_t{g.scrollY},
                           std::int64_t{g.entryScrollX},
                           std::int64_t{g.updraftFlag},
                           std::int64_t{g.updraftTimer},
                           std::int64_t{g.hunterX},
                           std::int64_t{g.hunterY},
                           std::int64_t{g.hunterFacing},
                           std::int64_t{g.hunterPrevFacing},
                           std::int64_t{g.hunterPose},
                           std::int64_t{g.swimFlag},
                           std::int64_t{g.boatFlag},
                           std::int64_t{g.gliderFlag},
                           std::int64_t{g.diveFlag},
                           std::int64_t{g.caveFlag},
                           std::int64_t{g.arrowKeySeen},
                           std::int64_t{g.hitTimer},
                           std::int64_t{g.jumpTimer},
                           std::int64_t{g.fallTimer},
                           std::int64_t{g.levelNumber},
                           std::int64_t{g.score},
                           std::int64_t{g.lionActive},
                           std::int64_t{g.gazelleActive},
                           std::int64_t{g.rhinoActive},
                           std::int64_t{g.gatorActive},
                           std::int64_t{g.elephantActive},
                           std::int64_t{g.trexActive},
                           std::int64_t{g.triceratopsActive},
                           std::int64_t{g.fishActive},
                           std::int64_t{g.warriorActive},
                           std::int64_t{g.birdActive},
                           std::int64_t{g.cheetahActive},
                           std::int64_t{g.octopusActive},
                           std::int64_t{g.animalX},
                           std::int64_t{g.animalY},
                           std::int64_t{g.animalPattern},
                           std::int64_t{g.passCount},
                           std::int64_t{g.cryCounter},
                           std::int64_t{g.animalPose},
                           std::int64_t{g.animalPushDown},
                           std::int64_t{g.gatorMode},
                           std::int64_t{g.birdVariant},
                           std::int64_t{g.setupPending},
                           std::int64_t{g.setupJustDone},
                           std::int64_t{g.appActive},
                           std::int64_t{g.pauseFlag},
                           std::int64_t{g.animTick},
                           std::int64_t{g.hudCalls}})
        f.Add(v);
    f.AddAll(g.caveGroundF);
    f.AddAll(g.caveGroundG);
    f.AddAll(g.caveGroundH);
    f.AddAll(g.animalRowX);
    f.AddAll(g.animalRowY);
    f.AddAll(g.animalRowActive);
    f.Add(g.levelText);
    f.Add(g.scoreText);
    // An empty slot adds -1 twice, so each slot gives two values and the state can be hashed
    // before the maps are loaded.
    for (const engine::TileMap* map : g.sceneMaps) {
        f.Add(map ? map->GetPosX() : -1);
        f.Add(map ? map->GetPosY() : -1);
    }
    // Each sprite adds four values, and no count is stored. The list comes last, so a change in
    // its length cannot shift a later field.
    for (const engine::Sprite* s = spriteList.GetFirst(); s; s = s->GetNext()) {
        f.Add(sheetNumber(s->GetTileSheet()));
        f.Add(s->GetFrame());
        f.Add(s->GetPosX());
        f.Add(s->GetPosY());
    }
    return f.Value();
}
