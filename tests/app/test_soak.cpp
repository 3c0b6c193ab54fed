// test_soak.cpp -- many frames of seeded random keys: the sprite list stays bounded and memory
// stays flat. HT_SOAK_FRAMES sets the length (the full soak is 1 000 000 frames).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime's allocator interface (its header is not installed with GCC here).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "game/game_state.h"
#include "support/game_harness.h"
#include "support/input_script.h"

namespace {

constexpr int kDefaultSoakFrames = 100000;
// A frame adds two or three sprites and the clean-up takes five; a catch frame a few more.
constexpr int kSpriteBound = 16;
// The heap in use may move by a few sprites and file buffers, never by a growing amount.
constexpr long kMaxHeapGrowthKb = 2 * 1024;

long residentKb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The bytes the program holds on the heap now. Under AddressSanitizer the resident size keeps
// growing while freed blocks fill its quarantine, so the allocator's own count is used.
long liveHeapKb() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#endif
}

long g_midRss = 0;
long g_midHeap = 0;
int g_midFrame = 0;
void sampleMemory(int frame) {
    if (frame != g_midFrame) return;
    g_midRss = residentKb();
    g_midHeap = liveHeapKb();
}

TEST(Soak, RandomKeysKeepSpritesBoundedAndMemoryFlat) {
    const char* env = std::getenv("HT_SOAK_FRAMES");
    const int frames = env ? std::atoi(env) : kDefaultSoakFrames;
    ASSERT_GT(frames, 0);
    testsupport::GameHarness harness;
    ASSERT_TRUE(harness.Start(testsupport::DataDir()));
    g_midFrame = frames / 4;
    const testsupport::ScriptStats stats = testsupport::PlayScript(harness, 7, frames, true, &sampleMemory);
    const long endRss = residentKb();
    const long endHeap = liveHeapKb();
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
