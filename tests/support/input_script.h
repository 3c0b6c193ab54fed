// input_script.h -- seeded keyboard input for replays and soaks, fed through the platform's keys.
#pragma once

#include <cstdint>
#include <vector>

#include "support/game_harness.h"
#include "support/state_hash.h"

namespace testsupport {

struct ScriptStats {
    int frames = 0;
    int steps = 0;
    int maxSprites = 0;
    int saves = 0;
    int restores = 0;
    int pauses = 0;
};

// Plays `frames` frames of seeded input: arrow keys held in changing pairs, Ctrl taps, and
// (when commands is true) F2 pauses, F3 restores and F4 saves. Esc and F1 are left out: the
// first ends the game, the second only repeats F2 with a picture.
ScriptStats PlayScript(GameHarness& harness, std::uint64_t seed, int frames, bool commands,
                       void (*everyFrame)(int frame) = nullptr);

}  // namespace testsupport
