// demo.cpp -- the demo file format: a header, then records in frame order, then an end record.
#include "platform/demo.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/durable_file.h"
#include "platform/regular_file.h"
#include "platform/win.h"

namespace kit {
namespace {

// "HTDEMO", then a DOS end-of-file and a line feed, so a file mangled as text shows at once.
constexpr std::uint8_t kMagic[] = {'H', 'T', 'D', 'E', 'M', 'O', 0x1A, '\n'};
constexpr std::size_t kMagicSize = sizeof kMagic;

// Record tags.
constexpr std::uint8_t kTagKey = 'K';         // key, state
constexpr std::uint8_t kTagMessage = 'M';     // kind, key, lParam (4 bytes)
constexpr std::uint8_t kTagCheckpoint = 'C';  // level (4 bytes), hash (8 bytes)
constexpr std::uint8_t kTagEnd = 'E';         // nothing: its frame is the number of frames run

// The key messages a demo holds, by kind number (the system kinds come with Alt).
constexpr std::uint32_t kMessageKinds[] = {win::WM_KEYDOWN, win::WM_KEYUP, win::WM_SYSKEYDOWN,
                                           win::WM_SYSKEYUP};
constexpr std::size_t kMessageKindCount = std::size(kMessageKinds);
static_assert(kMessageKindCount == 4, "key down and up, plain and with Alt");

// The encoder drops state bits outside this mask, while the decoder refuses a record that has
// them.
constexpr std::uint8_t kKeyStateMask = kDemoKeyDown | kDemoKeyPressed;
// Staying below 2^31 leaves kMaxFrame + 1 free, in the same 32-bit type, as the encoder's mark for
// "nothing left".
constexpr std::uint32_t kMaxFrame = 0x7FFFFFFF;
// Four bytes carry 28 bits, too few for the 31 of kMaxFrame; five carry 35.
constexpr int kMaxVarintBytes = 5;

class Writer {
public:
    void Byte(std::uint8_t b) { out_.push_back(b); }
    void Bytes(const std::uint8_t* p, std::size_t n) { out_.insert(out_.end(), p, p + n); }
    // Low byte first whatever the machine's own order: 0x0102 in two bytes goes out as 02 01. Bits
    // above the given byte count are dropped.
    void Le(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Unsigned LEB128: seven bits a byte, low bits first.
    void Varint(std::uint32_t v) {
        // The high bit says that another byte follows. 300 (0x12C) goes out as AC, its low seven
        // bits with the mark, then 02.
        while (v >= 0x80) {
            Byte(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        Byte(static_cast<std::uint8_t>(v));
    }
    std::vector<std::uint8_t>& Out() { return out_; }

private:
    std::vector<std::uint8_t> out_;
};

// Walks a buffer it does not own, which must outlive it. pos_ never passes size_ as long as
// callers of Here and Skip check Left first, since those two check nothing.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return pos_ == size_; }
    std::size_t Offset() const { return pos_; }
    bool Byte(std::uint8_t& b) {
        if (pos_ >= size_) return false;
        b = data_[pos_++];
        return true;
    }
    bool Le(std::uint64_t& v, int bytes) {
        // Compared with what is left, so that no sum can wrap. On failure neither v nor the
        // position has changed.
        if (size_ - pos_ < static_cast<std::size_t>(bytes)) return false;
        v = 0;
        for (int i = 0; i < bytes; ++i) v |= std::uint64_t{data_[pos_++]} << (8 * i);
        return true;
    }
    enum class Number { Ok, Truncated, Bad };
    Number Varint(std::uint32_t& v) {
        // Five groups of seven bits can reach 35 bits, so the value is gathered in 64 and compared
        // with the limit before it is narrowed.
        std::uint64_t value = 0;
        for (int i = 0; i < kMaxVarintBytes; ++i) {
            std::uint8_t b = 0;
            if (!Byte(b)) return Number::Truncated;
            // Undoes Writer::Varint: AC 02 gives 0x2C plus 2 << 7, that is 44 + 256 = 300.
            value |= std::uint64_t{b & 0x7Fu} << (7 * i);
            if (!(b & 0x80)) {
                if (value > kMaxFrame) return Number::Bad;
                v = static_cast<std::uint32_t>(value);
                return Number::Ok;
            }
        }
        // The fifth byte still announced another one, so this is a malformed number rather than a
        // cut-off file.
        return Number::Bad;
    }
    const std::uint8_t* Here() const { return data_ + pos_; }
    void Skip(std::size_t n) { pos_ += n; }
    std::size_t Left() const { return size_ - pos_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The index found here is what the file stores, so the order of kMessageKinds is part of the
// format: reordering it would change the meaning of existing demos.
int kindOf(std::uint32_t message) {
    for (std::size_t i = 0; i < kMessageKindCount; ++i)
        if (kMessageKinds[i] == message) return static_cast<int>(i);
    return -1;
}

std::string at(std::size_t offset) { return " at byte " + std::to_string(offset); }

}  // namespace

std::vector<std::uint8_t> EncodeDemo(const Demo& demo) {
    Writer w;
    w.Bytes(kMagic, kMagicSize);
    w.Le(kDemoFormatVersion, 2);
    const std::string version = demo.gameVersion.substr(0, kMaxGameVersionLength);
    w.Byte(static_cast<std::uint8_t>(version.size()));
    w.Bytes(reinterpret_cast<const std::uint8_t*>(version.data()), version.size());

    // The three lists merged by frame; within a frame keys, then messages, then checkpoints.
    std::size_t k = 0, m = 0, c = 0;
    // Frame of the last record stamped. Records store their distance from it, not the frame
    // itself.
    std::uint32_t frame = 0;
    auto stamp = [&](std::uint8_t tag, std::uint32_t at) {
        w.Byte(tag);
        // Records at frames 10, 10 and 300 store 10, 0 and 290. An entry earlier than the last one
        // stamped gets 0, and so reads back at that later frame; the lists should therefore be in
        // frame order.
        w.Varint(at >= frame ? at - frame : 0);
        if (at > frame) frame = at;
    };
    for (;;) {
        // Starts one past the last valid frame; if it is still there after the three lists are
        // asked, none has an entry left to write and the merge ends.
        std::uint32_t next = kMaxFrame + 1u;
        if (k < demo.keys.size()) next = std::min(next, demo.keys[k].frame);
        if (m < demo.messages.size()) next = std::min(next, demo.messages[m].frame);
        if (c < demo.checkpoints.size()) next = std::min(next, demo.checkpoints[c].frame);
        if (next > kMaxFrame) break;
        for (; k < demo.keys.size() && demo.keys[k].frame == next; ++k) {
            stamp(kTagKey, next);
            w.Byte(demo.keys[k].key);
            w.Byte(demo.keys[k].state & kKeyStateMask);
        }
        for (; m < demo.messages.size() && demo.messages[m].frame == next; ++m) {
            const int kind = kindOf(demo.messages[m].message);
            // Skipped before the stamp, so a message of another kind leaves no trace and the next
            // record's distance is still counted from the last one written.
            if (kind < 0) continue;
            stamp(kTagMessage, next);
            w.Byte(static_cast<std::uint8_t>(kind));
            w.Byte(demo.messages[m].key);
            w.Le(demo.messages[m].lParam, 4);
        }
        for (; c < demo.checkpoints.size() && demo.checkpoints[c].frame == next; ++c) {
            stamp(kTagCheckpoint, next);
            // Through unsigned, so a negative level keeps its 32-bit pattern: -1 is stored as FF
            // FF FF FF.
            w.Le(static_cast<std::uint32_t>(demo.checkpoints[c].level), 4);
            w.Le(demo.checkpoints[c].hash, 8);
        }
    }
    // If demo.frames is less than the last record's frame, the distance is 0 and the demo reads
    // back with that record's frame as its length.
    stamp(kTagEnd, demo.frames);
    // Out() returns a reference, so without the move the whole buffer would be copied.
    return std::move(w.Out());
}

// The demo is cleared first and filled as records are read: after a false return it may hold the
// records before the bad one, and error says what stopped the reading.
bool DecodeDemo(const std::uint8_t* data, std::size_t size, Demo& demo, std::string& error) {
    demo = Demo{};
    Reader r(data, size);
    // The size is tested first, since std::equal would otherwise read past a short buffer.
    if (size < kMagicSize || !std::equal(kMagic, kMagic + kMagicSize, data)) {
        error = "not a Hunter's Trail demo (no HTDEMO header)";
        return false;
    }
    r.Skip(kMagicSize);
    std::uint64_t format = 0;
    std::uint8_t versionLength = 0;
    if (!r.Le(format, 2)) {
        error = "truncated header";
        return false;
    }
    // Checked first: what follows the format number belongs to that format.
    if (format != kDemoFormatVersion) {
        error = "demo format version " + std::to_string(format) + ", this game reads version " +
                std::to_string(kDemoFormatVersion);
        return false;
    }
    // Once the whole version text is known to be there, the loop and the assign below can read it
    // through Here without further checks.
    if (!r.Byte(versionLength) || r.Left() < versionLength) {
        error = "truncated header";
        return false;
    }
    if (versionLength == 0 || versionLength > kMaxGameVersionLength) {
        error = "bad game version length " + std::to_string(versionLength);
        return false;
    }
    for (std::size_t i = 0; i < versionLength; ++i) {
        const std::uint8_t ch = r.Here()[i];
        // Printable ASCII without the space, which is 0x20.
        if (ch < 0x21 || ch > 0x7E) {
            error = "game version is not printable text";
            return false;
        }
    }
    demo.gameVersion.assign(reinterpret_cast<const char*>(r.Here()), versionLength);
    r.Skip(versionLength);

    std::uint32_t frame = 0;
    for (;;) {
        const std::size_t start = r.Offset();
        std::uint8_t tag = 0;
        std::uint32_t delta = 0;
        if (!r.Byte(tag)) {
            error = "truncated: no end record";
            return false;
        }
        const Reader::Number number = r.Varint(delta);
        if (number == Reader::Number::Truncated) {
            error = "truncated record" + at(start);
            return false;
        }
        // Keeps frame at or below kMaxFrame, so the addition below cannot wrap. At frame
        // 0x7FFFFFFE a distance of 1 passes and 2 is refused.
        if (number == Reader::Number::Bad || delta > kMaxFrame - frame) {
            error = "bad frame number" + at(start);
            return false;
        }
        frame += delta;
        std::uint8_t a = 0, b = 0;
        std::uint64_t v = 0, h = 0;
        // Inside the switch, break means the record's bytes ran out and leads to the truncated
        // error below it; a complete record uses continue to go on to the next.
        switch (tag) {
            case kTagKey:
                if (!r.Byte(a) || !r.Byte(b)) break;
                if (a == 0 || (b & ~kKeyStateMask) != 0) {
                    error = "bad key record" + at(start);
                    return false;
                }
                demo.keys.push_back({frame, a, b});
                continue;
            case kTagMessage:
                if (!r.Byte(a) || !r.Byte(b) || !r.Le(v, 4)) break;
                // The kind must be checked before it indexes kMessageKinds in the push below.
                if (a >= kMessageKindCount || b == 0) {
                    error = "bad key message record" + at(start);
                    return false;
                }
                demo.messages.push_back({frame, kMessageKinds[a], b, static_cast<std::uint32_t>(v)});
                continue;
            case kTagCheckpoint:
                if (!r.Le(v, 4) || !r.Le(h, 8)) break;
                // Narrowed to 32 bits before the sign comes back, so FF FF FF FF is level -1
                // again.
                demo.checkpoints.push_back({frame, static_cast<std::int32_t>(static_cast<std::uint32_t>(v)), h});
                continue;
            case kTagEnd:
                // The end record must also be the last byte of the data, so anything appended to a
                // demo is refused.
                if (!r.AtEnd()) {
                    error = "data after the end record" + at(r.Offset());
                    return false;
                }
                demo.frames = frame;
                return true;
            default:
                error = "unknown record" + at(start);
                return false;
        }
        error = "truncated record" + at(start);
        return false;
    }
}

bool ReadDemoFile(const std::string& path, Demo& demo, std::string& error) {
    // A FIFO or a device named as the demo is refused at once rather than waited on.
    std::string why;
    std::FILE* file = OpenRegularFile(path.c_str(), "rb", &why);
    if (file == nullptr) {
        // Just this one reason is passed on word for word; any other becomes the general message.
        error = why == "not a regular file" ? why : "cannot open the file";
        return false;
    }
    std::vector<std::uint8_t> bytes;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long length = ok ? std::ftell(file) : -1;
    // The length is checked before the buffer is sized, so an oversized file costs no memory. A
    // failed seek or ftell arrives here as -1.
    if (length < 0 || static_cast<std::uint64_t>(length) > kMaxDemoBytes) {
        error = length < 0 ? "cannot read the file" : "too large for a demo";
        std::fclose(file);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(length));
    // An empty file skips the read and is left to DecodeDemo, which refuses it for its missing
    // header. A short read counts as a failure.
    ok = std::fseek(file, 0, SEEK_SET) == 0 &&
         (bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size());
    std::fclose(file);
    if (!ok) {
        error = "cannot read the file";
        return false;
    }
    return DecodeDemo(bytes.data(), bytes.size(), demo, error);
}

bool WriteDemoFile(const std::string& path, const Demo& demo, std::string& error) {
    const std::vector<std::uint8_t> bytes = EncodeDemo(demo);
    // Written into a fresh file beside the target and renamed over it, so a failed write leaves
    // no half demo and nothing is written through a link in the temporary file's place.
    const bool ok = ReplaceFile(path, [&bytes](std::FILE* file) {
        // A short write, as on a full disk, is reported to ReplaceFile as a failure.
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    });
    if (!ok) error = "cannot write the file";
    return ok;
}

}  // namespace kit
