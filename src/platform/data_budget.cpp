// data_budget.cpp -- the running totals of decoded bytes, on the main thread.
#include "platform/data_budget.h"

#include <utility>

namespace kit {
namespace {

std::int64_t g_inUse[kDataKinds] = {};

std::int64_t& InUse(DataKind kind) { return g_inUse[static_cast<int>(kind)]; }

}  // namespace

DecodedCharge::~DecodedCharge() { Release(); }

DecodedCharge::DecodedCharge(DecodedCharge&& other) noexcept
    : kind_(other.kind_), bytes_(std::exchange(other.bytes_, 0)) {}

DecodedCharge& DecodedCharge::operator=(DecodedCharge&& other) noexcept {
    if (this != &other) {
        // The old bytes go back to their own kind's total before kind_ changes; without the self
        // check, Release would zero the bytes about to be moved.
        Release();
        kind_ = other.kind_;
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

bool DecodedCharge::Take(DataKind kind, std::int64_t bytes) {
    Release();
    // Subtracting keeps a huge size from overflowing a sum. With 100 MiB of pictures charged, 26
    // MiB more still fits, 27 does not.
    if (bytes < 0 || bytes > BudgetOf(kind) - InUse(kind)) return false;
    InUse(kind) += bytes;
    kind_ = kind;
    bytes_ = bytes;
    return true;
}

void DecodedCharge::Release() {
    InUse(kind_) -= bytes_;
    // Zeroed so that a second Release takes nothing off.
    bytes_ = 0;
}

std::int64_t DecodedBytesInUse(DataKind kind) { return InUse(kind); }

}  // namespace kit
