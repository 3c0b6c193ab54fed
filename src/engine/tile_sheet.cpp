// tile_sheet.cpp -- TileSheet: cutting an image into tiles, tile animations, tile draws.
#include "engine/tile_sheet.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <new>
#include <utility>

#include "platform/surface.h"

namespace engine {

namespace {

constexpr int kInt32Bytes = 4;
constexpr int kByteBits = 8;
constexpr std::uint32_t kByteMask = 0xFFu;
constexpr std::size_t kStreamChunkBytes = 64 * 1024;
constexpr int kCreated = 1;
constexpr int kFailed = 0;
constexpr int kNoBlit = kit::kOk;  // nothing drawn is not an error

struct DrawTypeRow {
    int drawType;
    kit::BlitMode mode;
};

// One row per draw type that draws something; any other type draws nothing.
constexpr DrawTypeRow kDrawTypes[] = {
    {kDrawOpaque, kit::BlitMode::Opaque},
    {kDrawBlend50, kit::BlitMode::Blend50},
    {kDrawBlend25, kit::BlitMode::Blend25},
    {kDrawKeyed, kit::BlitMode::Keyed},
    {kDrawBlend50Keyed, kit::BlitMode::Blend50Keyed},
    {kDrawBlend25Keyed, kit::BlitMode::Blend25Keyed},
};
static_assert(std::size(kDrawTypes) == 6, "six draw types select a blit");

// Rectangle corners are worked out in 64 bits; a corner past the int32 range is pinned to it,
// which only happens far outside any image, where clipping removes the tile anyway.
std::int32_t PinToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

long BytesLeft(std::FILE* stream) {
    const long here = std::ftell(stream);
    if (here < 0) return -1;
    if (std::fseek(stream, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(stream);
    if (std::fseek(stream, here, SEEK_SET) != 0 || end < here) return -1;
    return end - here;
}

bool ReadInt32LE(std::FILE* stream, std::int32_t& value) {
    if (stream == nullptr) return false;
    unsigned char bytes[kInt32Bytes];
    if (std::fread(bytes, 1, kInt32Bytes, stream) != kInt32Bytes) return false;
    std::uint32_t u = 0;
    for (int i = kInt32Bytes - 1; i >= 0; --i) u = (u << kByteBits) | bytes[i];
    value = static_cast<std::int32_t>(u);
    return true;
}

bool WriteInt32LE(std::FILE* stream, std::int32_t value) {
    if (stream == nullptr) return false;
    unsigned char bytes[kInt32Bytes];
    auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < kInt32Bytes; ++i) {
        bytes[i] = static_cast<unsigned char>(u & kByteMask);
        u >>= kByteBits;
    }
    return std::fwrite(bytes, 1, kInt32Bytes, stream) == kInt32Bytes;
}

bool BlitModeForDrawType(int drawType, kit::BlitMode& mode) {
    for (const DrawTypeRow& row : kDrawTypes) {
        if (row.drawType == drawType) {
            mode = row.mode;
            return true;
        }
    }
    return false;
}

TileSheet::TileSheet() = default;

// The vectors free the rectangles, the table and the frame lists; the base releases the image.
TileSheet::~TileSheet() = default;

void TileSheet::ResetTiles() {
    tileWidth_ = 0;
    tileHeight_ = 0;
    tileCount_ = 0;
    tilesPerRow_ = 0;
    tileRows_ = 0;
    std::vector<KitRect>().swap(tileRects_);
}

int TileSheet::Create(kit::KitScreen* screen, const char* fileName, int tileWidth, int tileHeight,
                      int tileCount, int memoryType) {
    ResetTiles();
    Release();
    if (fileName == nullptr) return kFailed;
    if (CreateFromFile(screen, fileName, memoryType) != kit::kOk) return kFailed;
    return CutTiles(tileWidth, tileHeight, tileCount);
}

int TileSheet::Create(kit::KitScreen* screen, long byteCount, std::FILE* stream, int tileWidth,
                      int tileHeight, int tileCount, int memoryType) {
    ResetTiles();
    Release();
    if (stream == nullptr || byteCount < 0 || byteCount > kMaxImageFileBytes) return kFailed;
    std::vector<std::uint8_t> bytes;
    try {
        if (byteCount > 0) {
            bytes.resize(static_cast<std::size_t>(byteCount));
            if (std::fread(bytes.data(), 1, bytes.size(), stream) != bytes.size()) return kFailed;
        } else {
            // The rest of the stream, which need not be able to seek.
            std::size_t got = 0;
            do {
                if (bytes.size() + kStreamChunkBytes > static_cast<std::size_t>(kMaxImageFileBytes)) {
                    return kFailed;
                }
                bytes.resize(bytes.size() + kStreamChunkBytes);
                got = std::fread(bytes.data() + bytes.size() - kStreamChunkBytes, 1, kStreamChunkBytes, stream);
                bytes.resize(bytes.size() - kStreamChunkBytes + got);
            } while (got == kStreamChunkBytes);
            if (std::ferror(stream)) return kFailed;
        }
    } catch (const std::bad_alloc&) {
        return kFailed;
    }
    return Create(screen, bytes.size(), bytes.data(), tileWidth, tileHeight, tileCount, memoryType);
}

int TileSheet::Create(kit::KitScreen* screen, std::size_t byteCount, const std::uint8_t* memory,
                      int tileWidth, int tileHeight, int tileCount, int memoryType) {
    ResetTiles();
    Release();
    if (memory == nullptr || byteCount == 0) return kFailed;
    if (CreateFromMemory(screen, memory, byteCount, memoryType) != kit::kOk) return kFailed;
    return CutTiles(tileWidth, tileHeight, tileCount);
}

int TileSheet::CreateBlank(int imageWidth, int imageHeight, int tileWidth, int tileHeight, int tileCount) {
    ResetTiles();
    Release();
    if (kit::KitSurface::Create(imageWidth, imageHeight) != kit::kOk) return kFailed;
    return CutTiles(tileWidth, tileHeight, tileCount);
}

int TileSheet::CutTiles(int tileWidth, int tileHeight, int tileCount) {
    // A tile size below 1 has no tiles to cut (and would divide by zero), a negative count no
    // meaning; both fail like an image that does not load.
    if (tileWidth < 1 || tileHeight < 1 || tileCount < 0) {
        Release();
        return kFailed;
    }
    const int imageWidth = Width();
    const int imageHeight = Height();
    const std::int32_t perRow = imageWidth / tileWidth;
    const std::int32_t rows = imageHeight / tileHeight;
    const std::int64_t count = tileCount == 0 ? std::int64_t{perRow} * rows : tileCount;
    if (count > kMaxTiles) {
        Release();
        return kFailed;
    }
    std::vector<KitRect> rects;
    try {
        rects.resize(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        Release();
        return kFailed;
    }

    // The row ends when x passes image width - tile width compared as unsigned numbers, so a
    // tile wider than the image (a negative difference, huge as unsigned) never starts row two.
    const std::int64_t lastLeft = std::int64_t{imageWidth} - tileWidth;
    std::int64_t x = 0;
    std::int64_t y = 0;
    for (KitRect& r : rects) {
        if (lastLeft >= 0 && x > lastLeft) {
            x = 0;
            y += tileHeight;
        }
        r = KitRect{PinToInt32(x), PinToInt32(y), PinToInt32(x + tileWidth), PinToInt32(y + tileHeight)};
        x += tileWidth;
    }

    tileWidth_ = tileWidth;
    tileHeight_ = tileHeight;
    tilesPerRow_ = perRow;
    tileRows_ = rows;
    tileCount_ = static_cast<std::int32_t>(count);
    tileRects_ = std::move(rects);
    return kCreated;
}

int TileSheet::AddAnimation(std::int32_t delay, std::int32_t pause, std::int32_t reserved,
                            std::int32_t pingPong, const std::int32_t* frames, std::int32_t frameCount) {
    // An animation needs at least one frame to show; the table and lists have the file limits.
    if (frames == nullptr || frameCount < 1 || frameCount > kMaxAnimationFrames ||
        GetAnimationCount() >= kMaxAnimations) {
        return kFailed;
    }
    try {
        TileAnimation animation;
        animation.delay = delay;
        animation.pause = pause;
        animation.reserved = reserved;
        animation.pingPong = pingPong;
        animation.frames.assign(frames, frames + frameCount);
        animations_.push_back(std::move(animation));
    } catch (const std::bad_alloc&) {
        return kFailed;
    }
    return kCreated;
}

int TileSheet::AddAnimationRange(std::int32_t delay, std::int32_t pause, std::int32_t reserved,
                                 std::int32_t pingPong, std::int32_t firstTile, std::int32_t endTile) {
    const std::int64_t count = std::int64_t{endTile} - firstTile;
    if (count < 1 || count > kMaxAnimationFrames) return kFailed;
    std::vector<std::int32_t> frames;
    try {
        frames.resize(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        return kFailed;
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i] = firstTile + static_cast<std::int32_t>(i);
    }
    return AddAnimation(delay, pause, reserved, pingPong, frames.data(), static_cast<std::int32_t>(count));
}

int TileSheet::InsertAnimationFrame(std::int32_t index, std::int32_t position, std::int32_t tile) {
    if (index < 0 || index >= GetAnimationCount()) return kFailed;
    std::vector<std::int32_t>& frames = animations_[static_cast<std::size_t>(index)].frames;
    if (position < 0 || position > static_cast<std::int32_t>(frames.size()) ||
        static_cast<std::int32_t>(frames.size()) >= kMaxAnimationFrames) {
        return kFailed;
    }
    try {
        frames.insert(frames.begin() + position, tile);
    } catch (const std::bad_alloc&) {
        return kFailed;
    }
    return kCreated;
}

int TileSheet::RemoveAnimation(std::int32_t index) {
    if (index < 0 || index >= GetAnimationCount()) return kFailed;
    animations_.erase(animations_.begin() + index);
    return kCreated;
}

int TileSheet::RemoveAnimationFrame(std::int32_t index, std::int32_t position) {
    if (index < 0 || index >= GetAnimationCount()) return kFailed;
    std::vector<std::int32_t>& frames = animations_[static_cast<std::size_t>(index)].frames;
    // The last frame stays: an animation without frames has nothing to show.
    if (position < 0 || position >= static_cast<std::int32_t>(frames.size()) || frames.size() <= 1) {
        return kFailed;
    }
    frames.erase(frames.begin() + position);
    return kCreated;
}

std::int32_t TileSheet::ResolveTile(std::int32_t cellValue) const {
    if (cellValue >= 0) return cellValue;
    // -v - 1 written as the complement, which cannot overflow for the most negative value.
    const std::int32_t index = ~cellValue;
    if (index >= GetAnimationCount()) return 0;
    const TileAnimation& animation = animations_[static_cast<std::size_t>(index)];
    const std::int64_t n = animation.FrameCount();
    if (n < 1) return 0;
    // Values no valid file holds are made harmless: a delay below 1 counts as 1, a negative
    // pause as 0, and the clock counts on as unsigned past its int32 range.
    const std::int64_t delay = std::max<std::int32_t>(animation.delay, 1);
    const std::int64_t pause = std::max<std::int32_t>(animation.pause, 0);
    const std::int64_t step = static_cast<std::uint32_t>(animationClock_) / delay;
    std::int64_t frame = 0;
    if (animation.pingPong == 0) {
        const std::int64_t phase = step % (n + pause);
        frame = phase < n ? phase : 0;
    } else {
        // One frame and no pause make a cycle of length 0: the first frame stands still.
        const std::int64_t cycle = pause + 2 * n - 2;
        const std::int64_t phase = cycle > 0 ? step % cycle : 0;
        frame = phase < n ? phase : std::max<std::int64_t>(2 * n - phase - 2, 0);
    }
    return animation.frames[static_cast<std::size_t>(frame)];
}

int TileSheet::DrawTile(int x, int y, kit::KitSurface* dest, int drawType, std::int32_t cellValue) {
    if (cellValue == 0) return kNoBlit;
    if (dest == nullptr) return kit::kErrInvalid;
    kit::BlitMode mode;
    if (!BlitModeForDrawType(drawType, mode)) return kNoBlit;
    // Not checked against 0 again: an animation missing from the table draws tile 0. A number
    // past the sheet's tiles has no rectangle and draws nothing.
    const std::int32_t tile = ResolveTile(cellValue);
    if (tile < 0 || tile >= tileCount_) return kNoBlit;
    return BlitTo(*dest, x, y, tileRects_[static_cast<std::size_t>(tile)], mode);
}

int TileSheet::DrawTileFirstFrame(int x, int y, kit::KitSurface* dest, int drawType, std::int32_t cellValue) {
    if (cellValue == 0) return kNoBlit;
    if (cellValue < 0) {
        const std::int32_t index = ~cellValue;
        if (index >= GetAnimationCount()) return kNoBlit;
        const TileAnimation& animation = animations_[static_cast<std::size_t>(index)];
        if (animation.frames.empty()) return kNoBlit;
        cellValue = animation.frames.front();
    }
    return DrawTile(x, y, dest, drawType, cellValue);
}

void TileSheet::AdvanceAnimationClock() {
    // Wraps instead of overflowing after 2^32 draws; ResolveTile reads it as unsigned.
    animationClock_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(animationClock_) + 1u);
}

int TileSheet::ReadAnimations(std::FILE* stream) {
    std::vector<TileAnimation>().swap(animations_);
    if (stream == nullptr || std::feof(stream)) return kCreated;

    // The table is built aside and only taken when the whole section reads: a damaged section
    // leaves the table empty, never half filled.
    std::int32_t count = 0;
    if (!ReadInt32LE(stream, count) || count < 0 || count > kMaxAnimations) return kCreated;
    const long left = BytesLeft(stream);
    if (left >= 0 && std::int64_t{count} * kAnimationRecordBytes > left) return kCreated;

    std::vector<TileAnimation> table;
    std::int64_t tableFrames = 0;
    try {
        table.resize(static_cast<std::size_t>(count));
        for (TileAnimation& animation : table) {
            std::int32_t ignoredFrameList = 0;
            std::int32_t frameCount = 0;
            if (!ReadInt32LE(stream, animation.delay) || !ReadInt32LE(stream, animation.pause) ||
                !ReadInt32LE(stream, animation.reserved) || !ReadInt32LE(stream, animation.pingPong) ||
                !ReadInt32LE(stream, ignoredFrameList) || !ReadInt32LE(stream, frameCount)) {
                return kCreated;
            }
            tableFrames += frameCount;
            if (frameCount < 1 || frameCount > kMaxAnimationFrames || tableFrames > kMaxTableFrames)
                return kCreated;
            const long framesLeft = BytesLeft(stream);
            if (framesLeft >= 0 && std::int64_t{frameCount} * kInt32Bytes > framesLeft) {
                return kCreated;
            }
            animation.frames.resize(static_cast<std::size_t>(frameCount));
            for (std::int32_t& frame : animation.frames) {
                if (!ReadInt32LE(stream, frame)) return kCreated;
            }
        }
    } catch (const std::bad_alloc&) {
        return kCreated;
    }
    animations_ = std::move(table);
    return kCreated;
}

int TileSheet::WriteAnimations(std::FILE* stream) const {
    if (stream == nullptr) return kFailed;
    // The record's frame-list slot means nothing in a file; it is written as 0.
    constexpr std::int32_t kFrameListSlot = 0;
    bool ok = WriteInt32LE(stream, GetAnimationCount());
    for (const TileAnimation& a : animations_) {
        ok = ok && WriteInt32LE(stream, a.delay) && WriteInt32LE(stream, a.pause) &&
             WriteInt32LE(stream, a.reserved) && WriteInt32LE(stream, a.pingPong) &&
             WriteInt32LE(stream, kFrameListSlot) && WriteInt32LE(stream, a.FrameCount());
        for (std::int32_t frame : a.frames) ok = ok && WriteInt32LE(stream, frame);
    }
    return ok ? kCreated : kFailed;
}

std::int32_t TileSheet::GetAnimationCount() const { return static_cast<std::int32_t>(animations_.size()); }

const TileAnimation* TileSheet::GetAnimation(std::int32_t index) const {
    if (index < 0 || index >= GetAnimationCount()) return nullptr;
    return &animations_[static_cast<std::size_t>(index)];
}

}  // namespace engine
