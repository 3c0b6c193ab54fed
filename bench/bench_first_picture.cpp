// bench_first_picture.cpp -- from exec to the first picture on the screen: the game's start-up
// up to its first Flip (window, display, palette, sound device, the 24 sounds, the title picture)
// beside a bare SDL program's full-screen window and its first present. Each run execs this
// binary anew; under the headless driver the two are near each other, under a real X server
// (SDL_VIDEODRIVER=x11) the window and the renderer are what counts.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "platform/trace.h"
#include "platform/win.h"
#include "ratios.h"

namespace {

constexpr const char* kChildVariable = bench::kChildRoleVariable;
constexpr int kPictureW = 640;
constexpr int kPictureH = 480;

// Runs this binary as the child ROLE and waits for it; the seconds from fork to its end.
double timeChild(const char* role) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv(kChildVariable, role, 1);
        execl("/proc/self/exe", "bench", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration's time is the fastest of a few starts: the other work of a loaded machine only
// ever adds to a start, so the fastest is the one to compare.
constexpr int kStartsPerIteration = 5;

void runChild(benchmark::State& state, const char* role) {
    for (auto _ : state) {
        double fastest = -1;
        for (int i = 0; i < kStartsPerIteration; ++i) {
            const double seconds = timeChild(role);
            if (seconds < 0) {
                state.SkipWithError("the child failed");
                return;
            }
            if (fastest < 0 || seconds < fastest) fastest = seconds;
        }
        state.SetIterationTime(fastest);
    }
}

void BM_FirstPicture(benchmark::State& state) { runChild(state, "game"); }
void BM_Peer_BareWindowFirstPresent(benchmark::State& state) { runChild(state, "bare"); }

BENCHMARK(BM_FirstPicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Peer_BareWindowFirstPresent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCH_RATIO("exec to first picture, game / bare SDL window (aim <= 1.0)", BM_FirstPicture,
            BM_Peer_BareWindowFirstPresent);

// The game's first Flip ends the child at once.
void endAtFirstFlip(const std::string& event) {
    if (event == "flip") _exit(0);
}

int gameChild() {
    std::filesystem::current_path(bench::DataDir());
    kit::SetTraceSink(&endAtFirstFlip);
    initGame(nullptr, win::SW_SHOWDEFAULT);
    return 1;  // start-up ended without a picture
}

// What a plain SDL program does: a full-screen window, a renderer, a texture of the picture's
// size, one present.
int bareChild() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kPictureW,
                                          kPictureH, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kPictureW, kPictureH);
    if (!texture) return 1;
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    _exit(0);
}

}  // namespace

namespace bench {

int RunChildRole() {
    const char* role = std::getenv(kChildVariable);
    if (role == nullptr) return -1;
    return std::string(role) == "game" ? gameChild() : bareChild();
}

}  // namespace bench
