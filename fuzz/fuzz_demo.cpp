// fuzz_demo.cpp -- fuzz target for the demo reader: any bytes give a demo or a reason, never a
// crash; a demo that was read writes back to bytes that read as the same demo.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/demo.h"

namespace {

bool sameDemo(const kit::Demo& a, const kit::Demo& b) {
    if (a.gameVersion != b.gameVersion || a.frames != b.frames || a.keys.size() != b.keys.size() ||
        a.messages.size() != b.messages.size() || a.checkpoints.size() != b.checkpoints.size())
        return false;
    for (std::size_t i = 0; i < a.keys.size(); ++i)
        if (a.keys[i].frame != b.keys[i].frame || a.keys[i].key != b.keys[i].key ||
            a.keys[i].state != b.keys[i].state)
            return false;
    for (std::size_t i = 0; i < a.messages.size(); ++i)
        if (a.messages[i].frame != b.messages[i].frame || a.messages[i].message != b.messages[i].message ||
            a.messages[i].key != b.messages[i].key || a.messages[i].lParam != b.messages[i].lParam)
            return false;
    for (std::size_t i = 0; i < a.checkpoints.size(); ++i)
        if (a.checkpoints[i].frame != b.checkpoints[i].frame ||
            a.checkpoints[i].level != b.checkpoints[i].level || a.checkpoints[i].hash != b.checkpoints[i].hash)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kit::Demo demo;
    std::string error;
    if (!kit::DecodeDemo(data, size, demo, error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (demo.gameVersion.empty()) std::abort();
    const std::vector<std::uint8_t> bytes = kit::EncodeDemo(demo);
    kit::Demo again;
    if (!kit::DecodeDemo(bytes.data(), bytes.size(), again, error) || !sameDemo(demo, again)) std::abort();
    return 0;
}
