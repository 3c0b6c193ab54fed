// test_demo.cpp -- the demo file format: what the recorder writes reads back the same, hand-made
// files read as their bytes say, and damaged or foreign files are refused with their reason.
#include <gtest/gtest.h>

#include <unistd.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/demo.h"
#include "platform/win.h"
#include "support/test_support.h"

namespace {

// Checks the demo format from three sides: a sample demo goes through the encoder and back,
// hand-written bytes are decoded and checked field by field, and defective inputs must fail with a
// telling reason. A file is a header followed by tagged records, closed by an end record. Each
// record carries its frame as a distance from the record before it, whatever that record's kind.
// The last test goes through the file system, where the size and the kind of file matter as well.
std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Sixteen bytes: an eight-byte signature, the format version 1 as two bytes with the low one
// first, the length 5 and the five characters of the game version. The explicit 11 is needed
// because the literal holds a zero byte, at which a plain C string would end.
std::string header() { return std::string("HTDEMO\x1a\n\x01\x00\x05", 11) + "1.0.0"; }

kit::Demo sample() {
    kit::Demo demo;
    demo.gameVersion = "1.2.3";
    demo.frames = 90000;
    // Frames rise within each list but overlap between the lists: message 200 falls between keys 1
    // and 70000. As distances run across all record kinds, the three lists have to be merged by
    // frame when written.
    demo.keys = {{0, win::VK_RIGHT, kit::kDemoKeyDown},
                 {0, win::VK_CONTROL, kit::kDemoKeyPressed},
                 {1, win::VK_CONTROL, 0},
                 {70000, win::VK_RIGHT, 0}};
    demo.messages = {{0, win::WM_KEYDOWN, win::VK_RIGHT, 1},
                     {0, win::WM_KEYDOWN, win::VK_CONTROL, 1},
                     {200, win::WM_KEYUP, win::VK_CONTROL, 0xC0000001u},
                     {90000, win::WM_KEYDOWN, win::VK_ESCAPE, 1}};
    // The hash with all 64 bits set shows that none is lost. This checkpoint and the last message
    // stand on the demo's final frame, so the end record's distance is 0.
    demo.checkpoints = {{0, 1, 0x0123456789ABCDEFull}, {3000, 2, 42}, {90000, 11, ~0ull}};
    return demo;
}

TEST(DemoFormat, WhatIsWrittenReadsBackTheSame) {
    const kit::Demo demo = sample();
    const std::vector<std::uint8_t> bytes = kit::EncodeDemo(demo);
    kit::Demo read;
    std::string error;
    ASSERT_TRUE(kit::DecodeDemo(bytes.data(), bytes.size(), read, error)) << error;
    EXPECT_EQ(read.gameVersion, "1.2.3");
    EXPECT_EQ(read.frames, 90000u);
    // The sizes are asserted rather than expected, since the loop below would index past the end
    // of a shorter list.
    ASSERT_EQ(read.keys.size(), demo.keys.size());
    for (std::size_t i = 0; i < demo.keys.size(); ++i) {
        EXPECT_EQ(read.keys[i].frame, demo.keys[i].frame);
        EXPECT_EQ(read.keys[i].key, demo.keys[i].key);
        EXPECT_EQ(read.keys[i].state, demo.keys[i].state);
    }
    ASSERT_EQ(read.messages.size(), demo.messages.size());
    for (std::size_t i = 0; i < demo.messages.size(); ++i) {
        EXPECT_EQ(read.messages[i].frame, demo.messages[i].frame);
        EXPECT_EQ(read.messages[i].message, demo.messages[i].message);
        EXPECT_EQ(read.messages[i].key, demo.messages[i].key);
        EXPECT_EQ(read.messages[i].lParam, demo.messages[i].lParam);
    }
    ASSERT_EQ(read.checkpoints.size(), demo.checkpoints.size());
    for (std::size_t i = 0; i < demo.checkpoints.size(); ++i) {
        EXPECT_EQ(read.checkpoints[i].frame, demo.checkpoints[i].frame);
        EXPECT_EQ(read.checkpoints[i].level, demo.checkpoints[i].level);
        EXPECT_EQ(read.checkpoints[i].hash, demo.checkpoints[i].hash);
    }
}

// Written byte by byte from the format's description, not by the encoder.
TEST(DemoFormat, AHandMadeFileReadsAsItsBytesSay) {
    // K holds distance, key and state; M holds distance, kind, key and a four-byte lParam; C holds
    // distance, a four-byte level and an eight-byte hash; E holds only a distance. Numbers of
    // fixed width have their low byte first. The counts given to std::string keep the zero bytes
    // in.
    const std::string file =
        header() + std::string("K\x00\x27\x01", 4) + std::string("M\x00\x00\x27\x01\x00\x00\x00", 8) +
        std::string("K\x80\x01\x27\x00", 5) + std::string("M\x03\x01\x27\x01\x00\x00\xc0", 8) +
        std::string("C\x00\x0b\x00\x00\x00\x08\x07\x06\x05\x04\x03\x02\x01", 14) + std::string("E\x05", 2);
    const std::vector<std::uint8_t> bytes = bytesOf(file);
    kit::Demo demo;
    std::string error;
    ASSERT_TRUE(kit::DecodeDemo(bytes.data(), bytes.size(), demo, error)) << error;
    EXPECT_EQ(demo.gameVersion, "1.0.0");
    ASSERT_EQ(demo.keys.size(), 2u);
    EXPECT_EQ(demo.keys[0].frame, 0u);
    EXPECT_EQ(demo.keys[0].key, win::VK_RIGHT);
    EXPECT_EQ(demo.keys[0].state, kit::kDemoKeyDown);
    // The low seven bits of each byte count and the top bit says that another follows: 0x80 gives
    // 0, 0x01 gives 1 << 7, together 128.
    EXPECT_EQ(demo.keys[1].frame, 128u) << "the frame delta is a LEB128 number: 0x80 0x01";
    ASSERT_EQ(demo.messages.size(), 2u);
    EXPECT_EQ(demo.messages[0].message, win::WM_KEYDOWN);
    // The distance of 3 counts from the key record just before, not from the previous message: 128
    // + 3 = 131.
    EXPECT_EQ(demo.messages[1].frame, 131u);
    EXPECT_EQ(demo.messages[1].message, win::WM_KEYUP) << "kind 1 is key up";
    EXPECT_EQ(demo.messages[1].lParam, 0xC0000001u);
    ASSERT_EQ(demo.checkpoints.size(), 1u);
    EXPECT_EQ(demo.checkpoints[0].frame, 131u);
    EXPECT_EQ(demo.checkpoints[0].level, 11);
    EXPECT_EQ(demo.checkpoints[0].hash, 0x0102030405060708ull);
    // The end record adds its 5 to the checkpoint's 131, so a demo can run on after its last
    // event.
    EXPECT_EQ(demo.frames, 136u);
}

TEST(DemoFormat, DamagedAndForeignFilesAreRefusedWithTheirReason) {
    const std::string h = header();
    struct Case {
        const char* what;
        // Where the defect lies in a single field, the rest of the file is well formed up to its
        // end record, so that nothing else can cause the refusal. In the adding-up row the first
        // distance is 2^31 - 1, and the end record's 2 takes the sum to 2^31 + 1.
        std::string bytes;
        // Only a part of the error text, so the decoder may word the rest as it likes.
        const char* reason;
    } cases[] = {
        {"empty file", "", "not a Hunter's Trail demo"},
        {"a picture", "GIF89a\x01\x00\x01\x00", "not a Hunter's Trail demo"},
        {"header cut short", h.substr(0, 12), "truncated header"},
        {"a later format", std::string("HTDEMO\x1a\n\x02\x00\x05", 11) + "1.0.0E" + std::string(1, '\0'),
         "demo format version 2"},
        {"no game version", std::string("HTDEMO\x1a\n\x01\x00\x00", 11) + "E" + std::string(1, '\0'),
         "bad game version length"},
        {"unprintable game version",
         std::string("HTDEMO\x1a\n\x01\x00\x02\x01\x02", 13) + "E" + std::string(1, '\0'), "not printable"},
        {"no end record", h + std::string("K\x00\x27\x01", 4), "no end record"},
        {"record cut short", h + std::string("M\x00\x00\x27", 4), "truncated record"},
        {"frame number cut short", h + std::string("K\x80", 2), "truncated record"},
        {"data after the end", h + std::string("E\x00", 2) + "x", "data after the end record"},
        {"unknown record", h + std::string("Q\x00", 2), "unknown record at byte 16"},
        {"key 0", h + std::string("K\x00\x00\x01", 4) + std::string("E\x00", 2), "bad key record"},
        {"key state 4", h + std::string("K\x00\x27\x04", 4) + std::string("E\x00", 2), "bad key record"},
        {"message kind 4", h + std::string("M\x00\x04\x27\x00\x00\x00\x00", 8) + std::string("E\x00", 2),
         "bad key message record"},
        {"frame past 2^31", h + std::string("E\xff\xff\xff\xff\x0f", 6), "bad frame number"},
        {"frames adding up past 2^31",
         h + std::string("K\xff\xff\xff\xff\x07\x27\x01", 8) + std::string("E\x02", 2), "bad frame number"},
        {"frame number never ending", h + std::string("E\x80\x80\x80\x80\x80\x80", 7), "bad frame number"},
    };
    for (const Case& c : cases) {
        // For the empty file the vector's data pointer may be null, so the decoder has to cope
        // with that when the size is 0.
        const std::vector<std::uint8_t> bytes = bytesOf(c.bytes);
        kit::Demo demo;
        std::string error;
        EXPECT_FALSE(kit::DecodeDemo(bytes.data(), bytes.size(), demo, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(DemoFormat, FilesThatCannotBeReadOrWritten) {
    const std::string dir = testsupport::MakeTempDir("ht-demo");
    kit::Demo demo;
    std::string error;
    EXPECT_FALSE(kit::ReadDemoFile(dir + "/missing.demo", demo, error));
    EXPECT_EQ(error, "cannot open the file");
    const std::string huge = dir + "/huge.demo";
    // The temporary stream closes at the end of this statement, so the header is on disk before
    // the file is stretched. With a good header, the size is the only thing to object to.
    std::ofstream(huge) << header();
    // One byte over the limit. Truncating upwards fills the gap with zeros, and no buffer of that
    // size is needed here.
    ASSERT_EQ(truncate(huge.c_str(), static_cast<off_t>(kit::kMaxDemoBytes) + 1), 0);
    EXPECT_FALSE(kit::ReadDemoFile(huge, demo, error));
    EXPECT_EQ(error, "too large for a demo");
    // Missing parent folders are not created; the listing further down would show them.
    EXPECT_FALSE(kit::WriteDemoFile(dir + "/no/such/folder/x.demo", sample(), error));
    EXPECT_EQ(error, "cannot write the file");
    const std::string good = dir + "/good.demo";
    ASSERT_TRUE(kit::WriteDemoFile(good, sample(), error)) << error;
    ASSERT_TRUE(kit::ReadDemoFile(good, demo, error)) << error;
    EXPECT_EQ(demo.frames, 90000u);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"good.demo", "huge.demo"})) << "no temporary file is left";
    // Whatever else stands under the name is refused at once: a FIFO would hold the open.
    const std::string folder = dir + "/folder.demo";
    // Made only after the listing above, which would otherwise count it.
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(kit::ReadDemoFile(folder, demo, error));
    EXPECT_EQ(error, "not a regular file");
#ifndef _WIN32
    const std::string fifo = dir + "/fifo.demo";
    // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(kit::ReadDemoFile(fifo, demo, error));
    EXPECT_EQ(error, "not a regular file");
#endif
    std::filesystem::remove_all(dir);
}

}  // namespace
