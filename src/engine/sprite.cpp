// sprite.cpp -- Sprite (one figure on a shared sheet) and SpriteList (the intrusive draw list).
#include "engine/sprite.h"

#include <algorithm>
#include <limits>

#include "platform/surface.h"

namespace engine {

namespace {

// The low 16 bits of a sprite's draw type choose the blit; the kit keeps flags above them.
constexpr std::uint32_t kDrawTypeMask = 0xFFFFu;

int PinToInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

Sprite::~Sprite() {
    if (ownsSheet_ != 0) delete sheet_;
}

int Sprite::Create(TileSheet* sheet) {
    if (sheet == nullptr) return kSpriteNoSheet;
    if (sheet_ != nullptr) return kSpriteHasSheet;
    sheet_ = sheet;
    return kSpriteOk;
}

void Sprite::SetColorKey() {
    if (sheet_ != nullptr) sheet_->SetColorKey();
}

bool Sprite::SourceRect(KitRect& out) const {
    if (sheet_ == nullptr) return false;
    const std::int64_t w = sheet_->GetTileWidth();
    const std::int64_t h = sheet_->GetTileHeight();
    if (w < 1 || h < 1) return false;
    const std::int64_t perRow = sheet_->Width() / w;
    if (perRow < 1) return false;
    // Frames are counted over the image's whole tiles; one past its last row has nothing to
    // show (the sheet's stored rectangles are not used here).
    const std::int64_t row = frame_ / perRow;
    if (row >= sheet_->Height() / h) return false;
    const std::int64_t left = w * (frame_ % perRow);
    const std::int64_t top = h * row;
    out = KitRect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                  static_cast<std::int32_t>(left + w), static_cast<std::int32_t>(top + h)};
    return true;
}

int Sprite::Draw(kit::KitSurface* dest, std::int32_t scrollX, std::int32_t scrollY, int drawType) const {
    if (dest == nullptr) return kit::kErrInvalid;
    KitRect source;
    if (!SourceRect(source)) return kit::kOk;
    kit::BlitMode mode;
    if (!BlitModeForDrawType(static_cast<int>(static_cast<std::uint32_t>(drawType) & kDrawTypeMask), mode)) {
        return kit::kOk;
    }
    const std::int64_t sx = std::max<std::int32_t>(scrollX, 0);
    const std::int64_t sy = std::max<std::int32_t>(scrollY, 0);
    return sheet_->BlitTo(*dest, PinToInt(posX_ - sx), PinToInt(posY_ - sy), source, mode);
}

SpriteList::~SpriteList() { Clear(true); }

void SpriteList::AddSprite(Sprite* sprite) { Add(sprite, true); }

void SpriteList::Add(Sprite* sprite, bool atTail) {
    // A sprite lives in one list at a time; linking it twice would tie the list in a knot.
    if (sprite == nullptr || sprite->next_ != nullptr || sprite->prev_ != nullptr || sprite == head_) {
        return;
    }
    if (head_ == nullptr) {
        head_ = sprite;
        tail_ = sprite;
    } else if (atTail) {
        sprite->prev_ = tail_;
        tail_->next_ = sprite;
        tail_ = sprite;
    } else {
        sprite->next_ = head_;
        head_->prev_ = sprite;
        head_ = sprite;
    }
    ++count_;
}

Sprite* SpriteList::Remove(Sprite*& sprite, bool deleteIt) {
    if (sprite == nullptr) return nullptr;
    // An end of the chain must be an end of this list; anything else is not ours to unlink.
    if ((sprite->prev_ == nullptr && sprite != head_) || (sprite->next_ == nullptr && sprite != tail_)) {
        return nullptr;
    }
    Sprite* prev = sprite->prev_;
    Sprite* next = sprite->next_;
    if (prev != nullptr) {
        prev->next_ = next;
    } else {
        head_ = next;
    }
    if (next != nullptr) {
        next->prev_ = prev;
    } else {
        tail_ = prev;
    }
    sprite->prev_ = nullptr;
    sprite->next_ = nullptr;
    if (deleteIt) delete sprite;
    --count_;
    sprite = prev;
    return prev;
}

Sprite* SpriteList::DelSprite(Sprite*& sprite) { return Remove(sprite, true); }

Sprite* SpriteList::DelSprite(Sprite* const& sprite) {
    Sprite* s = sprite;
    return Remove(s, true);
}

void SpriteList::Clear(bool deleteThem) {
    Sprite* s = head_;
    while (s != nullptr) {
        Sprite* next = s->next_;
        if (deleteThem) {
            delete s;
        } else {
            s->prev_ = nullptr;
            s->next_ = nullptr;
        }
        s = next;
    }
    head_ = nullptr;
    tail_ = nullptr;
    count_ = 0;
}

int SpriteList::Draw(kit::KitSurface* dest, std::int32_t scrollX, std::int32_t scrollY, int drawType) const {
    int result = kit::kOk;
    for (const Sprite* s = head_; s != nullptr; s = s->next_) {
        result = s->Draw(dest, scrollX, scrollY, drawType);
        if (result < 0) return result;
    }
    return result;
}

}  // namespace engine
