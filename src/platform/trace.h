// trace.h -- an optional observer of what the kit shows and plays, and where its messages about data files go.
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

// A line about a data file the kit would not take ("Sound x.wav not loaded: ..."). It goes to
// standard error unless a sink is installed (null: back to standard error); fuzz targets, which
// must print nothing per input, install one.
using MessageSink = void (*)(const std::string& message);
void SetMessageSink(MessageSink sink);
void Message(const std::string& message);

}  // namespace kit
