// trace.h -- an optional observer of what the kit shows and plays, for tests of the call order.
#pragma once

#include <string>

namespace kit {

using TraceSink = void (*)(const std::string& event);

// Installs the sink (null removes it). Events are short lines such as "play Africa00.wav 1",
// "stop Africa00.wav", "bitmap intro.tzb", "flip", "wait 10".
void SetTraceSink(TraceSink sink);
// Reports one event to the sink, if any.
void Trace(const std::string& event);
bool TraceEnabled();

}  // namespace kit
