// data_budget.h -- one account of the memory the decoded data set holds: the pictures and the
// sounds as they are kept, charged where each file is decoded, so that no set of files, however
// their headers lie, can take more than twice what the game's own set takes.
#pragma once

#include <cstdint>

namespace kit {

// Pictures and sounds each have twice the default set's share, rounded up to whole MiB (its
// pictures take 65.8 MB, its sounds 14.6 MB): a set of overlong sounds then leaves the pictures their room,
// and the game plays on without the sounds that did not fit.
enum class DataKind { Picture, Sound };
constexpr int kDataKinds = 2;
constexpr std::int64_t kPictureBudgetBytes = std::int64_t{126} << 20;
constexpr std::int64_t kSoundBudgetBytes = std::int64_t{28} << 20;
constexpr std::int64_t BudgetOf(DataKind kind) {
    return kind == DataKind::Picture ? kPictureBudgetBytes : kSoundBudgetBytes;
}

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

    // Replaces this charge by one of `bytes`; false, holding nothing, when the kind's budget has
    // no room for them.
    bool Take(DataKind kind, std::int64_t bytes);
    void Release();
    std::int64_t Bytes() const { return bytes_; }

private:
    DataKind kind_ = DataKind::Picture;
    std::int64_t bytes_ = 0;
};

// The bytes charged now to a kind, by every file still held.
std::int64_t DecodedBytesInUse(DataKind kind);

}  // namespace kit
