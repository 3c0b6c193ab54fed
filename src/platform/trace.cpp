// trace.cpp -- the optional observer of the kit's visible and audible events, and its messages.
#include "platform/trace.h"

#include <cstdio>

namespace kit {
namespace {

TraceSink g_sink = nullptr;
MessageSink g_messageSink = nullptr;

}  // namespace

void SetTraceSink(TraceSink sink) { g_sink = sink; }

void Trace(const std::string& event) {
    if (g_sink) g_sink(event);
}

bool TraceEnabled() { return g_sink != nullptr; }

void SetMessageSink(MessageSink sink) { g_messageSink = sink; }

void Message(const std::string& message) {
    if (g_messageSink) {
        g_messageSink(message);
    } else {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

}  // namespace kit
