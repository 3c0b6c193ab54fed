// main_loop.cpp -- WinMain's message loop and the frame: the fixed order of every game step.
#include "animals/animals.h"
#include "app/app.h"
#include "app/demo_session.h"
#include "app/options_screen.h"
#include "app/settings.h"
#include "game/catalogue.h"
#include "game/game_state.h"
#include "hunter/hunter.h"
#include "scenes/scenes.h"

namespace {

constexpr int kAnimTickMax = 16;

// Scenes whose map is drawn as the background; 'E' has a map but is never shown.
bool sceneHasBackground(char code) { return code != 'E' && sceneSlot(code) >= 0; }

void drawBackground() {
    if (!sceneHasBackground(game.sceneCode) || !game.screen) return;
    engine::TileMap* map = game.sceneMaps[sceneSlot(game.sceneCode)];
    if (map) map->Draw(game.screen->GetBackBuffer(), engine::kDrawOpaque, 1);
}

}  // namespace

bool framesMayRun() { return game.appActive != 0 && game.pauseFlag == 'N' && !optionsScreenOpen(); }

void runFrame() {
    demoFrameStart();
    game.animTick = game.animTick + 1 > kAnimTickMax ? 0 : game.animTick + 1;
    pruneSprites();
    sceneStep();
    // The later step's sprites go to the tail and are drawn on top: the lower figure in front.
    if (game.hunterY < game.animalY) {
        caveStep();
        hunterStep();
        animalStep();
    } else {
        animalStep();
        caveStep();
        hunterStep();
    }
    if (game.birdActive == 0) checkCollision();
    if (game.hitTimer <= 0) sceneEdgeStep();
    drawBackground();
    if (game.sceneCode != 'Z') {
        drawHud();
        if (game.screen) game.screen->Flip(1, 1, 0);
    }
    demoFrameEnd();
}

int WinMain(win::HINSTANCE instance, win::HINSTANCE /*previous*/, const char* /*commandLine*/, int showCommand) {
    initGame(instance, showCommand);
    win::MSG msg;
    for (;;) {
        demoBeforePass();
        optionsBeforePass();
        settingsIdle();
        if (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE)) {
            if (win::GetMessage(&msg, nullptr, 0, 0) == 0) return static_cast<int>(msg.wParam);
            demoMessageTaken(msg);
            win::TranslateMessage(&msg);
            win::DispatchMessage(&msg);
        } else if (framesMayRun()) {
            runFrame();
        } else {
            win::WaitMessage();
        }
    }
}
