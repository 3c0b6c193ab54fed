// data_budget.cpp -- the one running total of decoded bytes, on the main thread.
#include "platform/data_budget.h"

#include <utility>

namespace kit {
namespace {

std::int64_t g_inUse = 0;

}  // namespace

DecodedCharge::~DecodedCharge() { Release(); }

DecodedCharge::DecodedCharge(DecodedCharge&& other) noexcept : bytes_(std::exchange(other.bytes_, 0)) {}

DecodedCharge& DecodedCharge::operator=(DecodedCharge&& other) noexcept {
    if (this != &other) {
        Release();
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

bool DecodedCharge::Take(std::int64_t bytes) {
    Release();
    if (bytes < 0 || bytes > kDataBudgetBytes - g_inUse) return false;
    g_inUse += bytes;
    bytes_ = bytes;
    return true;
}

void DecodedCharge::Release() {
    g_inUse -= bytes_;
    bytes_ = 0;
}

std::int64_t DecodedBytesInUse() { return g_inUse; }

}  // namespace kit
