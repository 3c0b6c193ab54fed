// shutdown.cpp -- releaseAll: every kit object, each before the object it was made on or draws from.
#include "app/app.h"
#include "game/catalogue.h"
#include "game/game_state.h"

namespace {

// Deletes the object and nulls the field, so a second release does nothing.
template <typename T>
void release(T*& field) {
    delete field;
    field = nullptr;
}

// Every figure sheet is released whatever the outfit and the kind in play, so a normal exit
// leaks nothing; sprites only borrow their sheets.
constexpr engine::TileSheet* GameState::*kFigureReleaseOrder[] = {
    &GameState::hunterSheet,       // 1
    &GameState::hunterDownSheet,   // 2
    &GameState::swimSheet,         // 3
    &GameState::boatSheet,         // 4
    &GameState::gliderSheet,       // 5
    &GameState::diveSheet,         // 6
    &GameState::minerSheet,        // 7
    &GameState::trexSheet,         // 8
    &GameState::triceratopsSheet,  // 9
    &GameState::fishSheet,         // 10
    &GameState::warriorSheet,      // 11
    &GameState::birdSheet,         // 12
    &GameState::cheetahSheet,      // 13
    &GameState::octopusSheet,      // 14
    &GameState::lionSheet,         // 15
    &GameState::gazelleSheet,      // 16
    &GameState::rhinoSheet,        // 17
    &GameState::gatorSheet,        // 18
    &GameState::elephantSheet,     // 19
};
static_assert(sizeof kFigureReleaseOrder / sizeof kFigureReleaseOrder[0] == kFigureCount,
              "every figure sheet");

}  // namespace

void releaseAll() {
    for (auto& sound : game.sounds) release(sound);  // each sound before its device
    release(game.soundDevice);
    for (auto field : kFigureReleaseOrder) release(game.*field);
    for (auto& map : game.sceneMaps) release(map);  // each map before the sheet it draws from
    for (auto& sheet : game.sceneSheets) release(sheet);
    release(game.screen);  // last: every surface above belongs to the display
}
