// demo_session.cpp -- the demo around the loop: key states per frame, key messages by frame,
// state-hash checkpoints at every level start and at the end, the timedemo's report.
#include "app/demo_session.h"

#include <array>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <fstream>

#include "app/state_hash.h"
#include "game/game_state.h"
#include "platform/clock.h"
#include "platform/demo.h"
#include "platform/regular_file.h"
#include "platform/screen.h"
#include "platform/utf8_files.h"

#ifndef HT_VERSION
#define HT_VERSION "0.0.0"
#endif

namespace {

using Clock = std::chrono::steady_clock;

struct Session {
    DemoMode mode = DemoMode::Off;
    std::string path;
    kit::Demo demo;
    std::array<std::uint8_t, win::kVirtualKeyCount> keys{};  // the states the current frame starts with
    std::uint32_t frames = 0;                                // frames run so far
    std::size_t nextKey = 0, nextMessage = 0, nextCheckpoint = 0;
    int lastLevel = 0;           // recording: the level of the last checkpoint
    std::uint64_t lastHash = 0;  // recording: the state after the last frame, and its level
    int lastEndLevel = 0;
    bool over = false;  // playback: the window was asked to close
    bool timing = false;
    Clock::time_point firstFrame, lastFrameEnd;
    int matched = 0, missed = 0;
};

Session g_session;

bool playing() { return g_session.mode == DemoMode::Play || g_session.mode == DemoMode::Time; }

// The timedemo's calendar: every read is a second later, so the intro and the other waits pass
// at once (and the short sleeps of the fade are skipped).
std::int64_t g_demoSeconds = 0;
std::int64_t demoCalendar() { return ++g_demoSeconds; }

void closeWindow() {
    g_session.over = true;
    if (win::MainWindow()) win::PostMessage(win::MainWindow(), win::WM_CLOSE, 0, 0);
}

// During playback the keyboard plays no part, except that Esc ends the playback.
void playbackKeyboard(int virtualKey, bool down) {
    if (down && virtualKey == win::VK_ESCAPE && !g_session.over) closeWindow();
}

// Every checkpoint due now against one hash of the state: a demo may hold any number at one
// frame, and only the first that is out of step is told (finishDemo counts the rest).
void checkDue(bool includeLast) {
    Session& s = g_session;
    const auto& points = s.demo.checkpoints;
    bool hashed = false;
    std::uint64_t hash = 0;
    for (; s.nextCheckpoint < points.size() && points[s.nextCheckpoint].frame <= s.frames &&
           (includeLast || points[s.nextCheckpoint].frame < s.demo.frames);
         ++s.nextCheckpoint) {
        const kit::DemoCheckpoint& point = points[s.nextCheckpoint];
        if (!hashed) {
            hash = hashGameState();
            hashed = true;
        }
        if (hash == point.hash && game.levelNumber == point.level) {
            ++s.matched;
            continue;
        }
        if (s.missed++ > 0) continue;
        std::fprintf(stderr,
                     "demo: out of step at frame %" PRIu32 ": level %d, state hash %016" PRIx64
                     "; recorded level %d, hash %016" PRIx64 "\n",
                     point.frame, game.levelNumber, hash, point.level, point.hash);
    }
}

// Nothing waits in the queue: every message posted so far has been handled.
bool queueEmpty() {
    win::MSG msg;
    return !win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE);
}

// The plain key messages and those of keys pressed with Alt.
bool isKeyMessage(win::UINT message) {
    return message == win::WM_KEYDOWN || message == win::WM_KEYUP || message == win::WM_SYSKEYDOWN ||
           message == win::WM_SYSKEYUP;
}

}  // namespace

bool beginDemo(DemoMode mode, const std::string& path, std::string& error) {
    g_session = Session{};
    g_session.path = path;
    if (mode == DemoMode::Off) return true;
    if (mode == DemoMode::Record) {
        // Only a regular file or a new name: a FIFO or a device would hold the open for good.
        const kit::PathKind kind = kit::KindOfPath(path.c_str());
        if (kind == kit::PathKind::Other) {
            error = "not a regular file";
            return false;
        }
        // Opened for appending, so a file that is there is not lost if the game fails to start.
        const bool existed = kind == kit::PathKind::Regular;
        if (!std::ofstream(kit::PathFromUtf8(path), std::ios::binary | std::ios::app)) {
            error = "cannot write the file";
            return false;
        }
        if (!existed) kit::RemoveFile(path);
        g_session.demo.gameVersion = HT_VERSION;
    } else {
        if (!kit::ReadDemoFile(path, g_session.demo, error)) return false;
        if (g_session.demo.gameVersion != HT_VERSION)
            std::fprintf(stderr, "demo %s: recorded by version %s, this is %s; it may play differently\n",
                         path.c_str(), g_session.demo.gameVersion.c_str(), HT_VERSION);
        win::SetPlaybackKeys(g_session.keys.data());
        win::SetKeyboardFilter(&playbackKeyboard);
        if (mode == DemoMode::Time) {
            kit::SetFramePacing(false);
            kit::SetFramePresenting(false);
            kit::SetCalendarClock(&demoCalendar);
        }
    }
    g_session.mode = mode;
    return true;
}

DemoMode demoMode() { return g_session.mode; }

void demoBeforePass() {
    if (!playing() || g_session.over) return;
    Session& s = g_session;
    const auto& messages = s.demo.messages;
    auto post = [&] {
        const kit::DemoMessage& m = messages[s.nextMessage++];
        win::PostMessage(win::MainWindow(), m.message, m.key, static_cast<win::LPARAM>(m.lParam));
    };
    while (s.nextMessage < messages.size() && messages[s.nextMessage].frame <= s.frames) post();
    // While the game is paused no frame runs to reach a later message's frame, so once the
    // messages so far are handled the next one is due at once (a demo made by hand may resume
    // "two frames later"); a demo that leaves the game paused has nothing more to play.
    const bool paused = game.pauseFlag != 'N';
    if (paused && s.nextMessage < messages.size() && queueEmpty()) post();
    if (s.nextMessage == messages.size() && (s.frames >= s.demo.frames || (paused && queueEmpty())))
        closeWindow();
}

void demoMessageTaken(const win::MSG& msg) {
    if (g_session.mode != DemoMode::Record || !isKeyMessage(msg.message)) return;
    if (msg.wParam == 0 || msg.wParam >= static_cast<win::WPARAM>(win::kVirtualKeyCount)) return;
    g_session.demo.messages.push_back({g_session.frames, msg.message, static_cast<std::uint8_t>(msg.wParam),
                                       static_cast<std::uint32_t>(msg.lParam)});
}

void demoFrameStart() {
    Session& s = g_session;
    if (s.mode == DemoMode::Off) return;
    if (!s.timing) {
        s.timing = true;
        s.firstFrame = Clock::now();
    }
    if (s.mode == DemoMode::Record) {
        for (int key = 1; key < win::kVirtualKeyCount; ++key) {
            const auto state = static_cast<std::uint8_t>(win::PeekKeyState(key));
            if (state == s.keys[key]) continue;
            s.keys[key] = state;
            s.demo.keys.push_back({s.frames, static_cast<std::uint8_t>(key), state});
        }
        if (game.levelNumber != s.lastLevel) {
            s.lastLevel = game.levelNumber;
            s.demo.checkpoints.push_back({s.frames, game.levelNumber, hashGameState()});
        }
        return;
    }
    for (; s.nextKey < s.demo.keys.size() && s.demo.keys[s.nextKey].frame <= s.frames; ++s.nextKey)
        s.keys[s.demo.keys[s.nextKey].key] = s.demo.keys[s.nextKey].state;
    win::SetPlaybackKeys(s.keys.data());
    // Checkpoints before the last frame were taken as their frame began; the one at the end after
    // the last frame.
    checkDue(false);
}

void demoFrameEnd() {
    Session& s = g_session;
    if (s.mode == DemoMode::Off) return;
    ++s.frames;
    s.lastFrameEnd = Clock::now();
    if (s.mode == DemoMode::Record) {
        s.lastHash = hashGameState();
        s.lastEndLevel = game.levelNumber;
        return;
    }
    if (s.frames != s.demo.frames) return;
    checkDue(true);
}

DemoReport demoReport() {
    const Session& s = g_session;
    DemoReport report;
    report.frames = s.frames;
    report.demoFrames = s.mode == DemoMode::Record ? s.frames : s.demo.frames;
    if (s.timing) report.seconds = std::chrono::duration<double>(s.lastFrameEnd - s.firstFrame).count();
    report.checkpointsMatched = s.matched;
    report.checkpointsMissed = s.missed;
    return report;
}

int finishDemo(std::ostream& out, std::ostream& err) {
    Session& s = g_session;
    int status = 0;
    if (s.mode == DemoMode::Record) {
        s.demo.frames = s.frames;
        if (s.frames > 0) s.demo.checkpoints.push_back({s.frames, s.lastEndLevel, s.lastHash});
        std::string error;
        if (!kit::WriteDemoFile(s.path, s.demo, error)) {
            err << "demo " << s.path << ": " << error << "\n";
            status = 1;
        }
    } else if (playing()) {
        const DemoReport report = demoReport();
        if (s.mode == DemoMode::Time) {
            const double fps = report.seconds > 0 ? report.frames / report.seconds : 0.0;
            char line[160];
            std::snprintf(line, sizeof line,
                          "timedemo: %u frames in %.2f s (%.0f fps), scene %c, level %d, score %d",
                          report.frames, report.seconds, fps, game.sceneCode, game.levelNumber, game.score);
            out << line << "\n";
            if (report.frames < report.demoFrames) {
                err << "demo " << s.path << ": the game ended after " << report.frames << " of "
                    << report.demoFrames << " frames\n";
                status = 1;
            }
        }
        if (report.checkpointsMissed > 1)
            err << "demo " << s.path << ": " << report.checkpointsMissed - 1
                << " more checkpoints out of step\n";
        if (report.checkpointsMissed > 0) status = 1;
    }
    endDemoForTests();
    return status;
}

void endDemoForTests() {
    if (playing()) {
        win::SetPlaybackKeys(nullptr);
        win::SetKeyboardFilter(nullptr);
        if (g_session.mode == DemoMode::Time) {
            kit::SetFramePacing(true);
            kit::SetFramePresenting(true);
            kit::SetCalendarClock(nullptr);
        }
    }
    g_session = Session{};
}
