// input_script.cpp -- the seeded input script.
#include "support/input_script.h"

#include <array>

#include "game/game_state.h"
#include "platform/win.h"

namespace testsupport {
namespace {
// The order matters: PlayScript favours index 3, the Right key.
constexpr std::array<int, 4> kArrows = {win::VK_UP, win::VK_DOWN, win::VK_LEFT, win::VK_RIGHT};
constexpr int kHoldSteps = 45;
}  // namespace

// The same seed repeats the keys only with the same commands value, as the command keys draw from
// the same generator. Frames are the harness's total since Start, not since this call.
ScriptStats PlayScript(GameHarness& harness, std::uint64_t seed, int frames, bool commands,
                       void (*everyFrame)(int)) {
    ReplayRandom random(seed);
    ScriptStats stats;
    std::array<bool, 4> held{};
    int pausedSteps = 0;
    while (stats.frames < frames && !harness.Quit()) {
        ++stats.steps;
        // Arrows are reconsidered at steps 45, 90 and so on, and stay as they are in between.
        if (stats.steps % kHoldSteps == 0) {
            // Right is favoured so the hunter travels through the scenes and levels.
            for (size_t k = 0; k < kArrows.size(); ++k) {
                // Right is down after one draw in three on average, the others after one in five.
                // The draw is made even when the key does not change, which keeps the sequence
                // fixed.
                const bool down = random.Below(k == 3 ? 3 : 5) == 0;
                if (down != held[k]) win::SimulateKey(kArrows[k], down);
                held[k] = down;
            }
        }
        if (random.Below(250) == 0)
            win::SimulateKey(win::VK_CONTROL, true), win::SimulateKey(win::VK_CONTROL, false);
        if (commands) {
            if (random.Below(2500) == 0) {
                win::SimulateKey(win::VK_F4, true), win::SimulateKey(win::VK_F4, false);
                ++stats.saves;
            }
            if (random.Below(4000) == 0) {
                win::SimulateKey(win::VK_F3, true), win::SimulateKey(win::VK_F3, false);
                ++stats.restores;
            }
            // A paused game runs no frames, so the outer loop could not finish by itself. The
            // eighth paused step without a random hit taps F2 to resume; pauses counts these taps
            // too.
            if (random.Below(3000) == 0 || (game.pauseFlag == 'Y' && ++pausedSteps > 7)) {
                win::SimulateKey(win::VK_F2, true), win::SimulateKey(win::VK_F2, false);
                pausedSteps = 0;
                ++stats.pauses;
            }
        }
        // Handle the waiting messages, then at most one frame.
        while (harness.Pass()) {
            // Stops after one new frame, so that each step's keys are chosen afresh.
            if (harness.FramesRun() > stats.frames) break;
        }
        if (harness.FramesRun() > stats.frames) {
            stats.frames = harness.FramesRun();
            const int sprites = spriteList.GetCount();
            if (sprites > stats.maxSprites) stats.maxSprites = sprites;
            if (everyFrame) everyFrame(stats.frames);
        }
    }
    // Leaves no arrow held for whatever the caller runs next.
    for (size_t k = 0; k < kArrows.size(); ++k)
        if (held[k]) win::SimulateKey(kArrows[k], false);
    return stats;
}

}  // namespace testsupport
