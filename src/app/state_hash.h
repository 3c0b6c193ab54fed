// state_hash.h -- one number for the whole game state, so two runs can be compared frame by frame.
#pragma once

#include <cstdint>

// FNV-1a over every value field of the game state (no pointers) and every sprite's frame,
// position and sheet slot, in list order.
std::uint64_t hashGameState();
