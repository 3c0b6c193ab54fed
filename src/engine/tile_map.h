// tile_map.h -- TileMap and MapCell: a grid of cells over one tile sheet, with a scrolling view.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/tile_sheet.h"

namespace kit {
class KitScreen;
class KitSurface;
}  // namespace kit

namespace engine {

// Largest grid a map accepts: 256 K cells, over 300 times the game's 48 x 18 map. A map cell is
// an object of 16 bytes and the game loads its map file into 16 maps, so this is 64 MB at most.
constexpr std::int64_t kMaxMapCells = std::int64_t{1} << 18;

class MapCell {
public:
    virtual ~MapCell() = default;
    virtual int Write(std::FILE* stream) const;  // 1 written, 0 failed
    virtual int Read(std::FILE* stream);         // 1 read, 0 at the end of the data
    virtual std::int32_t Get() const { return value_; }
    virtual void Set(std::int32_t value) { value_ = value; }

private:
    std::int32_t value_ = 0;
};

// The display a map assumes when it is made without a screen (tests, tools).
constexpr std::int32_t kDefaultScreenWidth = 640;
constexpr std::int32_t kDefaultScreenHeight = 480;

class TileMap {
public:
    // A null screen counts as a 640 x 480 display.
    TileMap(TileSheet* sheet, kit::KitScreen* screen);
    virtual ~TileMap();
    TileMap(const TileMap&) = delete;
    TileMap& operator=(const TileMap&) = delete;

    virtual int Create(std::int32_t width, std::int32_t height, std::int32_t fill);
    virtual int Load(const char* fileName);
    virtual int Read(std::FILE* stream);
    virtual int Save(const char* fileName);
    virtual int Write(std::FILE* stream);
    virtual void Clear();
    virtual void Fill(std::int32_t value);
    virtual void Draw(kit::KitSurface* dest, int drawType, int wrap);
    virtual void DrawWrappedKeyed(kit::KitSurface* dest);
    virtual void DrawWrapped(kit::KitSurface* dest);
    virtual void MoveTo(std::int32_t x, std::int32_t y);
    virtual std::int32_t GetPosX() const { return posX_; }
    virtual std::int32_t GetPosY() const { return posY_; }
    virtual void ScrollUp(std::int32_t step);
    virtual void ScrollDown(std::int32_t step);
    virtual void ScrollLeft(std::int32_t step);
    virtual void ScrollRight(std::int32_t step);
    virtual void SetViewTiles(std::int32_t columns, std::int32_t rows);
    virtual void SetViewRect(const KitRect& rect);
    virtual KitRect* GetTileScreenRect(KitRect* out, std::int32_t column, std::int32_t row) const;
    virtual std::int32_t GetTile(std::int32_t column, std::int32_t row) const;
    virtual MapCell* GetCell(std::int32_t column, std::int32_t row);
    virtual void SetTile(std::int32_t column, std::int32_t row, std::int32_t value);
    virtual void SetTileSheet(TileSheet* sheet);
    // A new array of count cells, all set to fill; the cell count becomes count.
    virtual int AllocateCells(std::int64_t count, std::int32_t fill);
    virtual std::int32_t GetWidth() const { return width_; }
    virtual std::int32_t GetHeight() const { return height_; }
    virtual std::int32_t GetTileWidth() const { return tileWidth_; }
    virtual std::int32_t GetTileHeight() const { return tileHeight_; }
    virtual std::int32_t GetScreenWidth() const { return screenWidth_; }
    virtual std::int32_t GetScreenHeight() const { return screenHeight_; }
    virtual std::int32_t GetViewColumns() const { return viewColumns_; }
    virtual std::int32_t GetViewRows() const { return viewRows_; }
    void SetWrap(std::int32_t wrap) { wrap_ = wrap; }
    std::int32_t GetWrap() const { return wrap_; }
    TileSheet* GetTileSheet() const { return sheet_; }
    kit::KitScreen* GetScreen() const { return screen_; }

    std::int32_t GetViewLeft() const { return viewLeft_; }
    std::int32_t GetViewTop() const { return viewTop_; }
    std::int64_t GetCellCount() const { return cellCount_; }

private:
    void ReleaseCells();
    // The cell at (column, row), or null outside the grid.
    const MapCell* CellAt(std::int64_t column, std::int64_t row) const;

    std::int32_t posX_ = 0;
    std::int32_t posY_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t tileWidth_ = 0;
    std::int32_t tileHeight_ = 0;
    std::int32_t pixelWidth_ = 0;
    std::int32_t pixelHeight_ = 0;
    std::int32_t viewLeft_ = 0;
    std::int32_t viewTop_ = 0;
    std::int32_t viewColumns_ = 0;
    std::int32_t viewRows_ = 0;
    std::int32_t screenWidth_ = 0;
    std::int32_t screenHeight_ = 0;
    std::int64_t cellCount_ = 0;
    std::unique_ptr<MapCell[]> cells_;
    kit::KitScreen* screen_ = nullptr;
    TileSheet* sheet_ = nullptr;
    std::int32_t wrap_ = 0;
};

}  // namespace engine
