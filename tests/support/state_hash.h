// state_hash.h -- a stable hash of the whole game state and the sprite list, for replays.
#pragma once

#include <cstdint>

#include "app/state_hash.h"

namespace testsupport {

// The game's own state hash (the one its demos check).
inline std::uint64_t HashGameState() { return hashGameState(); }

// A small seeded generator whose sequence is the same on every build and machine.
class ReplayRandom {
public:
    explicit ReplayRandom(std::uint64_t seed) : state_(seed ? seed : 1) {}
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::uint32_t>(state_ >> 16);
    }
    std::uint32_t Below(std::uint32_t n) { return Next() % n; }

private:
    std::uint64_t state_;
};

}  // namespace testsupport
