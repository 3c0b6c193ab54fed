// test_soak.cpp -- many frames of seeded random keys: the sprite list stays bounded and memory
// stays flat. HT_SOAK_FRAMES sets the length (the full soak is 1 000 000 frames).
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/game_state.h"
#include "support/game_harness.h"
#include "support/input_script.h"
#include "support/process_memory.h"

namespace {

constexpr int kDefaultSoakFrames = 100000;
// A frame adds two or three sprites and the clean-up takes five; a catch frame a few more.
constexpr int kSpriteBound = 16;
// The heap in use may move by a few sprites and file buffers, never by a growing amount.
constexpr long kMaxHeapGrowthKb = 2 * 1024;

long g_midRss = 0;
long g_midHeap = 0;
int g_midFrame = 0;
void sampleMemory(int frame) {
    if (frame != g_midFrame) return;
    g_midRss = testsupport::ResidentKb();
    g_midHeap = testsupport::LiveHeapKb();
}

TEST(Soak, RandomKeysKeepSpritesBoundedAndMemoryFlat) {
    const char* env = std::getenv("HT_SOAK_FRAMES");
    const int frames = env ? std::atoi(env) : kDefaultSoakFrames;
    ASSERT_GT(frames, 0);
    testsupport::GameHarness harness;
    ASSERT_TRUE(harness.Start(testsupport::DataDir()));
    g_midFrame = frames / 4;
    const testsupport::ScriptStats stats = testsupport::PlayScript(harness, 7, frames, true, &sampleMemory);
    const long endRss = testsupport::ResidentKb();
    const long endHeap = testsupport::LiveHeapKb();
    std::printf(
        "soak: %d frames, max %d sprites, %d saves, %d restores, %d pauses, level %d, "
        "heap %ld -> %ld kB, rss %ld -> %ld kB\n",
        stats.frames, stats.maxSprites, stats.saves, stats.restores, stats.pauses, game.levelNumber,
        g_midHeap, endHeap, g_midRss, endRss);
    EXPECT_EQ(stats.frames, frames);
    EXPECT_LE(stats.maxSprites, kSpriteBound);
    EXPECT_LE(endHeap - g_midHeap, kMaxHeapGrowthKb);
}

}  // namespace
