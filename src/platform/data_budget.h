// data_budget.h -- one account of the memory the decoded data set holds: the pictures and the
// sounds as they are kept, charged where each file is decoded, so that no set of files, however
// their headers lie, can take more than twice what the game's own set takes.
#pragma once

#include <cstdint>

namespace kit {

// Twice the default data set's decoded pictures and converted sounds (77 MB of them), rounded up.
constexpr std::int64_t kDataBudgetBytes = std::int64_t{160} << 20;

// One file's share of the budget, handed back when the file's data is let go (or this object
// destroyed). Charged before the decoding allocates, with the size the header announces.
class DecodedCharge {
public:
    DecodedCharge() = default;
    ~DecodedCharge();
    DecodedCharge(DecodedCharge&& other) noexcept;
    DecodedCharge& operator=(DecodedCharge&& other) noexcept;
    DecodedCharge(const DecodedCharge&) = delete;
    DecodedCharge& operator=(const DecodedCharge&) = delete;

    // Replaces this charge by one of `bytes`; false, holding nothing, when the budget has no room.
    bool Take(std::int64_t bytes);
    void Release();
    std::int64_t Bytes() const { return bytes_; }

private:
    std::int64_t bytes_ = 0;
};

// The bytes charged now, by every file still held.
std::int64_t DecodedBytesInUse();

}  // namespace kit
