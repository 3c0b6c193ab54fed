// tile_map.cpp -- TileMap: the map file's grid, scrolling limits and the tile-by-tile view draw.
#include "engine/tile_map.h"

#include <algorithm>
#include <limits>
#include <new>
#include <typeinfo>

#include "platform/regular_file.h"
#include "platform/screen.h"
#include "platform/surface.h"
#include "platform/utf8_files.h"

namespace engine {

namespace {

constexpr int kDone = 1;
constexpr int kFailed = 0;
constexpr int kWrapOn = 1;

std::int32_t PinToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Division and remainder rounding down, so a position left of or above the map still finds the
// tile under it and a remainder inside it.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

// Neighbouring cells of a row whose tiles also lie side by side in the sheet, drawn as one blit:
// the same pixels as a blit per tile (every blit mode works pixel by pixel and the tiles of a row
// never overlap), in a few long row copies instead of many short ones.
class TileRun {
public:
    TileRun(const TileSheet& sheet, kit::KitSurface& dest, kit::BlitMode mode, int y)
        : sheet_(sheet), dest_(dest), mode_(mode), y_(y) {}
    ~TileRun() { Flush(); }

    // The tile at x joins the run when it continues it on the screen and in the sheet.
    void Add(std::int32_t x, const KitRect& tile) {
        if (open_ && x == x_ + (rect_.right - rect_.left) && tile.left == rect_.right &&
            tile.top == rect_.top && tile.bottom == rect_.bottom) {
            rect_.right = tile.right;
            return;
        }
        Flush();
        open_ = true;
        x_ = x;
        rect_ = tile;
    }

    void Flush() {
        if (open_) sheet_.BlitTo(dest_, x_, y_, rect_, mode_);
        open_ = false;
    }

private:
    const TileSheet& sheet_;
    kit::KitSurface& dest_;
    const kit::BlitMode mode_;
    const int y_;
    bool open_ = false;
    std::int32_t x_ = 0;
    KitRect rect_{};
};

bool FitsInt32(std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// Whole view counts from a display size; a tile size of 0 (no sheet yet) gives none.
std::int32_t ViewCount(std::int32_t screenSize, std::int32_t tileSize) {
    return tileSize > 0 ? screenSize / tileSize : 0;
}

}  // namespace

int MapCell::Write(std::FILE* stream) const { return WriteInt32LE(stream, value_) ? kDone : kFailed; }

int MapCell::Read(std::FILE* stream) {
    std::int32_t v = 0;
    if (!ReadInt32LE(stream, v)) return kFailed;
    value_ = v;
    return kDone;
}

TileMap::TileMap(TileSheet* sheet, kit::KitScreen* screen) : screen_(screen) {
    screenWidth_ = screen != nullptr ? screen->Width() : kDefaultScreenWidth;
    screenHeight_ = screen != nullptr ? screen->Height() : kDefaultScreenHeight;
    SetTileSheet(sheet);
}

TileMap::~TileMap() = default;

void TileMap::ReleaseCells() {
    cells_.reset();
    cellCount_ = 0;
    width_ = 0;
    height_ = 0;
    pixelWidth_ = 0;
    pixelHeight_ = 0;
}

void TileMap::SetTileSheet(TileSheet* sheet) {
    sheet_ = sheet;
    tileWidth_ = sheet != nullptr ? sheet->GetTileWidth() : 0;
    tileHeight_ = sheet != nullptr ? sheet->GetTileHeight() : 0;
    viewColumns_ = ViewCount(screenWidth_, tileWidth_);
    viewRows_ = ViewCount(screenHeight_, tileHeight_);
}

int TileMap::Create(std::int32_t width, std::int32_t height, std::int32_t fill) {
    // A second Create gives the map a new grid; a failed one leaves it with none.
    ReleaseCells();
    const std::int64_t count = std::int64_t{width} * height;
    const std::int64_t pixelWidth = std::int64_t{width} * tileWidth_;
    const std::int64_t pixelHeight = std::int64_t{height} * tileHeight_;
    if (width < 1 || height < 1 || count > kMaxMapCells ||
        pixelWidth > std::numeric_limits<std::int32_t>::max() ||
        pixelHeight > std::numeric_limits<std::int32_t>::max()) {
        return kFailed;
    }
    if (tileWidth_ != 0) viewColumns_ = screenWidth_ / tileWidth_;
    if (tileHeight_ != 0) viewRows_ = screenHeight_ / tileHeight_;
    if (AllocateCells(count, fill) == kFailed) return kFailed;
    width_ = width;
    height_ = height;
    pixelWidth_ = static_cast<std::int32_t>(pixelWidth);
    pixelHeight_ = static_cast<std::int32_t>(pixelHeight);
    return kDone;
}

int TileMap::AllocateCells(std::int64_t count, std::int32_t fill) {
    if (count < 0 || count > kMaxMapCells) return kFailed;
    MapCell* cells = new (std::nothrow) MapCell[static_cast<std::size_t>(count)];
    if (cells == nullptr) return kFailed;
    cells_.reset(cells);
    cellCount_ = count;
    for (std::int64_t i = 0; i < count; ++i) cells_[i].Set(fill);
    return kDone;
}

int TileMap::Load(const char* fileName) {
    if (fileName == nullptr) return kFailed;
    std::FILE* file = kit::OpenRegularFile(fileName, "rb");
    if (file == nullptr) return kFailed;
    const int result = Read(file);
    if (result == kDone && sheet_ != nullptr) sheet_->ReadAnimations(file);
    std::fclose(file);
    return result;
}

int TileMap::Read(std::FILE* stream) {
    if (stream == nullptr) return kFailed;
    // A file too short for the header reads as a 0 x 0 map, which Create refuses.
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!ReadInt32LE(stream, width) || !ReadInt32LE(stream, height)) {
        ReleaseCells();
        return kFailed;
    }
    if (Create(width, height, 0) == kFailed) return kFailed;
    // A short file still loads: cells the file holds no data for stay 0.
    for (std::int64_t i = 0; i < cellCount_; ++i) {
        if (cells_[i].Read(stream) == kFailed) break;
    }
    return kDone;
}

int TileMap::Save(const char* fileName) {
    if (fileName == nullptr) return kFailed;
    std::FILE* file = kit::OpenFile(fileName, "wb");
    if (file == nullptr) return kFailed;
    int result = Write(file);
    if (result == kDone && sheet_ != nullptr) result = sheet_->WriteAnimations(file);
    if (std::fclose(file) != 0) result = kFailed;
    return result;
}

int TileMap::Write(std::FILE* stream) {
    if (stream == nullptr) return kFailed;
    if (!WriteInt32LE(stream, width_) || !WriteInt32LE(stream, height_)) return kFailed;
    for (std::int64_t i = 0; i < cellCount_; ++i) {
        if (cells_[i].Write(stream) == kFailed) return kFailed;
    }
    return kDone;
}

void TileMap::Clear() { Fill(0); }

void TileMap::Fill(std::int32_t value) {
    for (std::int64_t i = 0; i < cellCount_; ++i) cells_[i].Set(value);
}

const MapCell* TileMap::CellAt(std::int64_t column, std::int64_t row) const {
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return nullptr;
    const std::int64_t index = row * width_ + column;
    if (index >= cellCount_) return nullptr;
    return &cells_[index];
}

void TileMap::Draw(kit::KitSurface* dest, int drawType, int wrap) {
    if (sheet_ == nullptr) return;
    const std::int64_t tw = tileWidth_;
    const std::int64_t th = tileHeight_;
    if (dest != nullptr && cellCount_ > 0 && tw > 0 && th > 0) {
        // Positions outside the map are allowed: with the wrap flag the indices come round
        // into the grid, without it the cells off the map are left empty.
        const std::int64_t dx = FloorMod(posX_, tw);
        const std::int64_t dy = FloorMod(posY_, th);
        std::int64_t firstColumn = FloorDiv(posX_, tw);
        std::int64_t row = FloorDiv(posY_, th);
        if (wrap != 0) {
            firstColumn = FloorMod(firstColumn, width_);
            row = FloorMod(row, height_);
        }

        // The walk leaves out tiles more than one tile beyond the destination's clip: they
        // draw nothing, and it bounds the work for a view far larger than the screen. A view
        // within the screen keeps every tile of the walk, the one just off each edge included.
        const KitRect clip = dest->GetClipRect();
        const std::int64_t columns = std::int64_t{viewColumns_} + 1;
        const std::int64_t rows = std::int64_t{viewRows_} + 1;
        const std::int64_t x0 = std::int64_t{viewLeft_} - dx;
        const std::int64_t y0 = std::int64_t{viewTop_} - dy;
        const std::int64_t skipColumns = std::clamp<std::int64_t>(FloorDiv(clip.left - x0, tw) - 1, 0, columns);
        const std::int64_t skipRows = std::clamp<std::int64_t>(FloorDiv(clip.top - y0, th) - 1, 0, rows);
        const std::int64_t lastColumns =
            std::clamp<std::int64_t>(FloorDiv(clip.right - x0 + tw - 1, tw) + 1, 0, columns);
        const std::int64_t lastRows =
            std::clamp<std::int64_t>(FloorDiv(clip.bottom - y0 + th - 1, th) + 1, 0, rows);

        // Runs of tiles are drawn by the map itself only for a sheet that is a plain TileSheet
        // (a sheet of a class that draws its tiles its own way gets one DrawTile per cell) and
        // that is not also the destination, where a blit reads what the one before it wrote.
        kit::BlitMode mode{};
        const bool runs =
            typeid(*sheet_) == typeid(TileSheet) && dest != sheet_ && BlitModeForDrawType(drawType, mode);

        row += skipRows;
        if (wrap != 0) row = FloorMod(row, height_);
        for (std::int64_t j = skipRows; j < lastRows; ++j) {
            if (row >= height_) break;  // only without wrap: the drawing ends at the last row
            std::int64_t column = firstColumn + skipColumns;
            if (wrap != 0) column = FloorMod(column, width_);
            const int y = PinToInt32(y0 + j * th);
            TileRun run(*sheet_, *dest, mode, y);
            for (std::int64_t i = skipColumns; i < lastColumns; ++i) {
                if (column >= width_) break;  // only without wrap: this row ends
                const MapCell* cell = row >= 0 && column >= 0 ? CellAt(column, row) : nullptr;
                // The grid holds MapCell objects themselves, and with runs the sheet is a plain
                // TileSheet: both calls are made to the known functions, which then inline.
                const std::int32_t value = cell != nullptr ? cell->MapCell::Get() : 0;
                const std::int64_t x = x0 + i * tw;
                if (!runs || !FitsInt32(x)) {
                    run.Flush();
                    if (cell != nullptr) sheet_->DrawTile(PinToInt32(x), y, dest, drawType, value);
                } else {
                    // What DrawTile draws: nothing for 0 or a number past the sheet's tiles.
                    const std::int32_t tile = value != 0 ? sheet_->TileSheet::ResolveTile(value) : -1;
                    if (tile < 0 || tile >= sheet_->GetTileCount())
                        run.Flush();
                    else
                        run.Add(static_cast<std::int32_t>(x), sheet_->GetTileRect(tile));
                }
                ++column;
                if (column == width_ && wrap != 0) column = 0;
            }
            ++row;
            if (row == height_ && wrap != 0) row = 0;
        }
    }
    // One step of every animation per drawn frame of the map, drawn or not.
    sheet_->AdvanceAnimationClock();
}

void TileMap::DrawWrappedKeyed(kit::KitSurface* dest) { Draw(dest, kDrawKeyed, kWrapOn); }

void TileMap::DrawWrapped(kit::KitSurface* dest) { Draw(dest, kDrawOpaque, kWrapOn); }

void TileMap::MoveTo(std::int32_t x, std::int32_t y) {
    posX_ = x;
    posY_ = y;
}

// The scrolls work in 64 bits and store the result pinned to int32, so no step overflows.
void TileMap::ScrollLeft(std::int32_t step) {
    const std::int64_t x = std::int64_t{posX_} - step;
    if (wrap_ == 0) {
        posX_ = PinToInt32(std::max<std::int64_t>(x, 0));
    } else {
        posX_ = PinToInt32(x >= 0 ? x : x + std::int64_t{width_} * tileWidth_);
    }
}

void TileMap::ScrollRight(std::int32_t step) {
    const std::int64_t x = std::int64_t{posX_} + step;
    if (wrap_ == 0) {
        const std::int64_t limit = (std::int64_t{width_} - viewColumns_) * tileWidth_;
        posX_ = PinToInt32(x > limit ? std::max<std::int64_t>(limit, 0) : x);
    } else {
        const std::int64_t mapWidth = std::int64_t{width_} * tileWidth_;
        posX_ = PinToInt32(x < mapWidth ? x : x - mapWidth);
    }
}

void TileMap::ScrollUp(std::int32_t step) {
    const std::int64_t y = std::int64_t{posY_} - step;
    if (wrap_ == 0) {
        posY_ = PinToInt32(std::max<std::int64_t>(y, 0));
    } else {
        posY_ = PinToInt32(y >= 0 ? y : y + std::int64_t{height_} * tileHeight_);
    }
}

void TileMap::ScrollDown(std::int32_t step) {
    const std::int64_t y = std::int64_t{posY_} + step;
    if (wrap_ == 0) {
        const std::int64_t limit = (std::int64_t{height_} - viewRows_) * tileHeight_;
        posY_ = PinToInt32(y > limit ? std::max<std::int64_t>(limit, 0) : y);
    } else {
        const std::int64_t mapHeight = std::int64_t{height_} * tileHeight_;
        posY_ = PinToInt32(y < mapHeight ? y : y - mapHeight);
    }
}

void TileMap::SetViewTiles(std::int32_t columns, std::int32_t rows) {
    viewColumns_ = columns;
    viewRows_ = rows;
}

void TileMap::SetViewRect(const KitRect& rect) {
    viewLeft_ = rect.left;
    viewTop_ = rect.top;
    viewColumns_ = tileWidth_ > 0 ? PinToInt32((std::int64_t{rect.right} - rect.left) / tileWidth_) : 0;
    viewRows_ = tileHeight_ > 0 ? PinToInt32((std::int64_t{rect.bottom} - rect.top) / tileHeight_) : 0;
}

KitRect* TileMap::GetTileScreenRect(KitRect* out, std::int32_t column, std::int32_t row) const {
    if (out == nullptr) return nullptr;
    const std::int64_t left = std::int64_t{column} * tileWidth_ - posX_;
    const std::int64_t top = std::int64_t{row} * tileHeight_ - posY_;
    *out = KitRect{PinToInt32(left), PinToInt32(top), PinToInt32(left + tileWidth_),
                   PinToInt32(top + tileHeight_)};
    return out;
}

std::int32_t TileMap::GetTile(std::int32_t column, std::int32_t row) const {
    const MapCell* cell = CellAt(column, row);
    return cell != nullptr ? cell->Get() : 0;
}

MapCell* TileMap::GetCell(std::int32_t column, std::int32_t row) {
    return const_cast<MapCell*>(CellAt(column, row));
}

void TileMap::SetTile(std::int32_t column, std::int32_t row, std::int32_t value) {
    MapCell* cell = GetCell(column, row);
    if (cell != nullptr) cell->Set(value);
}

}  // namespace engine
