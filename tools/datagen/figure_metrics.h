// figure_metrics.h -- figure measures that the scene pictures must agree with.
#pragma once

namespace datagen {

// The miner's feet are drawn centred this many pixels right of its tile's left edge; the cave
// floor checks holes at the tile's left edge, so the painted pits sit this far right of the
// hole cells.
constexpr int kMinerFootOffset = 40;

}  // namespace datagen
