// trace.cpp -- the optional observer of the kit's visible and audible events.
#include "platform/trace.h"

namespace kit {
namespace {

TraceSink g_sink = nullptr;

}  // namespace

void SetTraceSink(TraceSink sink) { g_sink = sink; }

void Trace(const std::string& event) {
    if (g_sink) g_sink(event);
}

bool TraceEnabled() { return g_sink != nullptr; }

}  // namespace kit
