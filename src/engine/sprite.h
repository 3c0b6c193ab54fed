// sprite.h -- Sprite and SpriteList: figures on a shared tile sheet, in one intrusive list.
#pragma once

#include <cstdint>

#include "engine/tile_sheet.h"

namespace engine {

// Sprite::Create results.
constexpr int kSpriteOk = 0;
constexpr int kSpriteNoSheet = -1;
constexpr int kSpriteHasSheet = -2;

class Sprite {
public:
    Sprite() = default;
    virtual ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    int Create(TileSheet* sheet);
    Sprite* SetPosX(std::int32_t x) {
        posX_ = x;
        return this;
    }
    Sprite* SetPosY(std::int32_t y) {
        posY_ = y;
        return this;
    }
    Sprite* SetFrame(std::uint32_t frame) {
        frame_ = frame;
        return this;
    }
    // The sheet's colour key from its top-left pixel.
    void SetColorKey();
    // The blit's result; 0 with nothing drawn for a frame beyond the sheet or a draw type that
    // draws nothing; negative without a destination.
    int Draw(kit::KitSurface* dest, std::int32_t scrollX, std::int32_t scrollY, int drawType) const;
    // The source rectangle Draw copies; false when the sheet cannot give one (no sheet, tile
    // size 0, or a frame below the image's last whole row of tiles).
    bool SourceRect(KitRect& out) const;

    std::int32_t GetPosX() const { return posX_; }
    std::int32_t GetPosY() const { return posY_; }
    std::uint32_t GetFrame() const { return frame_; }
    // Two values kept for the owner; the engine never reads them.
    std::int32_t GetAux1() const { return aux1_; }
    std::int32_t GetAux2() const { return aux2_; }
    void SetAux(std::int32_t aux1, std::int32_t aux2) {
        aux1_ = aux1;
        aux2_ = aux2;
    }
    // The scale of the kit's scaled draw types, which this game does not use.
    float GetScale() const { return scale_; }
    TileSheet* GetTileSheet() const { return sheet_; }
    Sprite* GetNext() const { return next_; }
    Sprite* GetPrev() const { return prev_; }

private:
    friend class SpriteList;

    std::int32_t posX_ = 0;
    std::int32_t posY_ = 0;
    std::int32_t aux1_ = 0;
    std::int32_t aux2_ = 0;
    std::uint32_t frame_ = 0;
    float scale_ = 1.0f;
    std::int32_t ownsSheet_ = 0;
    TileSheet* sheet_ = nullptr;
    Sprite* next_ = nullptr;
    Sprite* prev_ = nullptr;
};

class SpriteList {
public:
    SpriteList() = default;
    virtual ~SpriteList();
    SpriteList(const SpriteList&) = delete;
    SpriteList& operator=(const SpriteList&) = delete;

    // Appends at the tail (drawn last, on top); a null sprite, or one already linked, is ignored.
    void AddSprite(Sprite* sprite);
    // Adds at the head or the tail.
    void Add(Sprite* sprite, bool atTail);
    // Unlinks and deletes *sprite; *sprite becomes its previous sprite, which is returned.
    Sprite* DelSprite(Sprite*& sprite);
    // DelSprite for a value (the game's DelSprite(GetFirst())). Taken by const reference so a
    // plain variable picks the overload above instead of being ambiguous.
    Sprite* DelSprite(Sprite* const& sprite);
    // Unlinks without deleting when deleteIt is false. A sprite not in this list is left alone.
    Sprite* Remove(Sprite*& sprite, bool deleteIt);
    void Clear(bool deleteThem = true);
    Sprite* GetFirst() const { return head_; }
    Sprite* GetLast() const { return tail_; }
    std::int32_t GetCount() const { return count_; }
    // Draws head to tail; the first negative result stops it. 0 for an empty list.
    virtual int Draw(kit::KitSurface* dest, std::int32_t scrollX, std::int32_t scrollY, int drawType) const;

private:
    Sprite* head_ = nullptr;
    Sprite* tail_ = nullptr;
    std::int32_t count_ = 0;
};

}  // namespace engine
