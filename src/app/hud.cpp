// hud.cpp -- drawHud: the sprite pass and the two heads-up lines over the scene.
#include <cstdio>

#include "app/app.h"
#include "game/game_state.h"
#include "hunter/hunter.h"
#include "scenes/scenes.h"

namespace {
constexpr int kHudCallsWrap = 10;
constexpr int kStartX = 251;
constexpr int kStartY = 81;
constexpr int kTextX = 5;
constexpr int kLevelTextY = 5;
constexpr int kScoreTextY = 35;
constexpr std::uint32_t kHudRed = 255;  // GDI colour reference: pure red

std::string format(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}
}  // namespace

void drawHud() {
    game.hudCalls += 1;
    if (game.hudCalls > kHudCallsWrap) game.hudCalls = 2;
    if (game.hudCalls == 1) {
        // The first presented frame of the game puts the hunter at his start.
        game.hunterX = kStartX;
        game.hunterY = kStartY;
        game.hudCalls = 2;
        spriteList.DelSprite(spriteList.GetFirst());
        makeFigureSprite(game.hunterSheet, 0, game.hunterX, game.hunterY);
    }
    kit::KitSurface* back = game.screen ? game.screen->GetBackBuffer() : nullptr;
    if (back) spriteList.Draw(back, 0, 0, engine::kDrawKeyed);
    syncScroll();
    game.levelText = format("Level Number: %d ", game.levelNumber);
    game.scoreText = format("Hunters Score: %d ", game.score);
    if (!back) return;
    back->AcquireDC();
    back->SelectTextFont();
    back->PrintText(kTextX, kLevelTextY, kHudRed, game.levelText.c_str());
    back->PrintText(kTextX, kScoreTextY, kHudRed, game.scoreText.c_str());
    back->ReleaseDC();
}
