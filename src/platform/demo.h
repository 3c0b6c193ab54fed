// demo.h -- the demo file: recorded keyboard input by frame, its checkpoints, read and written
// in a small versioned format. No game rules here, only the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// The key state a frame starts with, one per virtual key: down now, and pressed since the last
// query (the two answers of GetAsyncKeyState).
constexpr std::uint8_t kDemoKeyDown = 0x01;
constexpr std::uint8_t kDemoKeyPressed = 0x02;

// A key's state from this frame on, until its next change.
struct DemoKeyChange {
    std::uint32_t frame = 0;
    std::uint8_t key = 0;  // virtual key 1 .. 255
    std::uint8_t state = 0;
};

// A key message the game took from its queue when `frame` frames had run.
struct DemoMessage {
    std::uint32_t frame = 0;
    std::uint32_t message = 0;  // WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN or WM_SYSKEYUP
    std::uint8_t key = 0;
    std::uint32_t lParam = 0;  // repeat count and flags, as the desktop's 32 bits
};

// The state hash of the game when `frame` frames had run (at each level start and at the end).
struct DemoCheckpoint {
    std::uint32_t frame = 0;
    std::int32_t level = 0;
    std::uint64_t hash = 0;
};

struct Demo {
    std::string gameVersion;   // the version of the game that recorded it
    std::uint32_t frames = 0;  // frames the recording ran
    std::vector<DemoKeyChange> keys;
    std::vector<DemoMessage> messages;
    std::vector<DemoCheckpoint> checkpoints;
};

constexpr std::uint16_t kDemoFormatVersion = 1;
// Larger files are refused before they are read: a whole game takes a few hundred kilobytes.
constexpr std::size_t kMaxDemoBytes = std::size_t{64} << 20;
constexpr std::size_t kMaxGameVersionLength = 64;

// The demo in its file format. Records must be in frame order, as the recorder makes them.
std::vector<std::uint8_t> EncodeDemo(const Demo& demo);
// Reads a demo; false with a one-line reason when the bytes are not a demo of this format.
bool DecodeDemo(const std::uint8_t* data, std::size_t size, Demo& demo, std::string& error);

bool ReadDemoFile(const std::string& path, Demo& demo, std::string& error);
bool WriteDemoFile(const std::string& path, const Demo& demo, std::string& error);

}  // namespace kit
