// scene_geometry.h -- the size of the scene maps and of the view on them, and the hunter's hold
// and edges: the one set of these numbers, for the rules, the data generator and the tests.
#pragma once

// Every scene map is 48 x 18 tiles of 32 pixels: one picture of 1536 x 576.
constexpr int kMapTileSize = 32;
constexpr int kMapColumns = 48;
constexpr int kMapRows = 18;
constexpr int kMapWidth = kMapTileSize * kMapColumns;
constexpr int kMapHeight = kMapTileSize * kMapRows;

// The view is the 640 x 480 screen; across, it runs from 0 to 896 on the map.
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;
constexpr int kViewLeftEnd = 0;
constexpr int kViewRightEnd = kMapWidth - kViewWidth;
// Every scene is entered with the view at this y; the jungle's Up key stops there.
constexpr int kViewTop = 80;
constexpr int kViewBottom = kMapHeight - kViewHeight;

// The hold: while the view can still scroll, the hunter stays at this x and the scene moves.
constexpr int kHoldX = 311;
// Walking right holds him only while the view is at or left of this x.
constexpr int kRightHoldScrollLimit = 640;
constexpr int kHunterLeftEdge = 0;
constexpr int kHunterRightEdge = 581;

static_assert(kViewRightEnd == 896, "the exits and the cave jumps count on a view that ends at 896");
