// tile_sheet.h -- TileSheet: an image cut into numbered tiles, with the tile animations of its maps.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/surface.h"

namespace kit {
class KitScreen;
}

namespace engine {

using kit::KitRect;

// Draw types: the number that selects a blit.
constexpr int kDrawOpaque = 0;
constexpr int kDrawBlend50 = 2;
constexpr int kDrawBlend25 = 11;
constexpr int kDrawKeyed = 100;
constexpr int kDrawBlend50Keyed = 102;
constexpr int kDrawBlend25Keyed = 111;

// Largest animation table and frame list a sheet accepts, and the most frames a table read from
// a file may hold in all (every scene sheet reads the map file's table, so these add up 16 times).
constexpr std::int32_t kMaxAnimations = 4096;
constexpr std::int32_t kMaxAnimationFrames = 65536;
constexpr std::int64_t kMaxTableFrames = 65536;
// Largest tile count a sheet accepts.
constexpr std::int32_t kMaxTiles = 1 << 20;
// Largest image a sheet reads from a stream: the kit's largest image uncompressed, plus headers.
constexpr long kMaxImageFileBytes = (1L << 28) + (1L << 20);

// Bytes between the stream's position and its end, or -1 for a stream that cannot seek.
long BytesLeft(std::FILE* stream);

// Map files hold little-endian int32 values whatever the host's byte order.
bool ReadInt32LE(std::FILE* stream, std::int32_t& value);
bool WriteInt32LE(std::FILE* stream, std::int32_t value);

// One tile animation. The 24-byte file record: delay, pause, reserved, pingPong, 4 ignored
// bytes (the in-memory frame list), frameCount.
struct TileAnimation {
    std::int32_t delay = 1;
    std::int32_t pause = 0;
    std::int32_t reserved = 0;
    std::int32_t pingPong = 0;
    std::vector<std::int32_t> frames;
    std::int32_t FrameCount() const { return static_cast<std::int32_t>(frames.size()); }
};
constexpr int kAnimationRecordBytes = 24;

class TileSheet : public kit::KitSurface {
public:
    TileSheet();
    ~TileSheet() override;

    // 1 on success, 0 when the name is missing, the image does not load or the tiles cannot be
    // allocated. A tile count of 0 takes every whole tile of the image.
    int Create(kit::KitScreen* screen, const char* fileName, int tileWidth, int tileHeight, int tileCount,
               int memoryType);
    // From an open stream: byteCount bytes, or the rest of the stream when 0.
    int Create(kit::KitScreen* screen, long byteCount, std::FILE* stream, int tileWidth, int tileHeight,
               int tileCount, int memoryType);
    int Create(kit::KitScreen* screen, std::size_t byteCount, const std::uint8_t* memory, int tileWidth,
               int tileHeight, int tileCount, int memoryType);
    // A blank image (all pixels 0) cut into tiles, for tools and tests that paint their own
    // sheets. Same results as Create.
    int CreateBlank(int imageWidth, int imageHeight, int tileWidth, int tileHeight, int tileCount);

    // The tile's rectangle; an empty rectangle for a number outside the sheet.
    KitRect GetTileRect(std::int32_t tile) const {
        return tile < 0 || tile >= tileCount_ ? KitRect{} : tileRects_[static_cast<std::size_t>(tile)];
    }

    virtual int AddAnimation(std::int32_t delay, std::int32_t pause, std::int32_t reserved,
                             std::int32_t pingPong, const std::int32_t* frames, std::int32_t frameCount);
    virtual int AddAnimationRange(std::int32_t delay, std::int32_t pause, std::int32_t reserved,
                                  std::int32_t pingPong, std::int32_t firstTile, std::int32_t endTile);
    virtual int InsertAnimationFrame(std::int32_t index, std::int32_t position, std::int32_t tile);
    virtual int RemoveAnimation(std::int32_t index);
    virtual int RemoveAnimationFrame(std::int32_t index, std::int32_t position);
    // Cell value to tile number (animations resolved by the sheet's clock).
    virtual std::int32_t ResolveTile(std::int32_t cellValue) const;
    // Draws one cell at (x, y): nothing for value 0 or an unknown draw type. Returns the blit's
    // result (0 or negative).
    virtual int DrawTile(int x, int y, kit::KitSurface* dest, int drawType, std::int32_t cellValue);
    virtual int DrawTileFirstFrame(int x, int y, kit::KitSurface* dest, int drawType, std::int32_t cellValue);
    virtual void AdvanceAnimationClock();
    // Replaces the table from a map file's animation section; 1 (an empty table when the
    // section is missing or damaged).
    virtual int ReadAnimations(std::FILE* stream);
    virtual int WriteAnimations(std::FILE* stream) const;
    virtual std::int32_t GetAnimationCount() const;
    virtual const TileAnimation* GetAnimation(std::int32_t index) const;

    std::int32_t GetTileWidth() const { return tileWidth_; }
    std::int32_t GetTileHeight() const { return tileHeight_; }
    std::int32_t GetTileCount() const { return tileCount_; }
    std::int32_t GetTilesPerRow() const { return tilesPerRow_; }
    std::int32_t GetTileRows() const { return tileRows_; }
    std::int32_t GetAnimationClock() const { return animationClock_; }

private:
    void ResetTiles();
    int CutTiles(int tileWidth, int tileHeight, int tileCount);

    std::vector<TileAnimation> animations_;
    std::int32_t animationClock_ = 0;
    std::int32_t tileWidth_ = 0;
    std::int32_t tileHeight_ = 0;
    std::int32_t tileCount_ = 0;
    std::int32_t tilesPerRow_ = 0;
    std::int32_t tileRows_ = 0;
    std::vector<KitRect> tileRects_;
};

// Maps a draw type to its blit; false for a type that draws nothing.
bool BlitModeForDrawType(int drawType, kit::BlitMode& mode);

}  // namespace engine
