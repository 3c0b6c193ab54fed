// game_state.cpp -- the one game state, the one sprite list, and the reset used by tests.
#include "game/game_state.h"

#include "game/catalogue.h"

GameState game;
engine::SpriteList spriteList;

void resetGameState() {
    GameState fresh;
    // Kit objects belong to start-up and shutdown; a reset keeps them.
    fresh.screen = game.screen;
    fresh.soundDevice = game.soundDevice;
    fresh.sounds = game.sounds;
    fresh.sceneSheets = game.sceneSheets;
    fresh.sceneMaps = game.sceneMaps;
    for (const FigureEntry& figure : kFigureTable) fresh.*figure.field = game.*figure.field;
    game = fresh;
    spriteList.Clear(true);
}
