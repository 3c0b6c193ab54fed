// demo_session.h -- recording and playing back demos around the message loop and the frame. The
// game rules never see it: input is taken and given back only at the platform's key seams.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/win.h"

enum class DemoMode {
    Off,
    Record,  // --record: the player's keys go into a file
    Play,    // --playdemo: the file plays in the window at the usual pace
    Time     // --timedemo: as fast as it goes, no intro waits, nothing presented
};

// Called before start-up. Record checks that the file can be written (it is written by
// finishDemo); Play and Time read and check the whole file now. False with a one-line reason.
bool beginDemo(DemoMode mode, const std::string& path, std::string& error);
DemoMode demoMode();

// The loop's hooks, each a no-op without a demo: before every pass of the message loop (playback
// posts the recorded key messages due before the next frame, and closes the window once the demo
// is over), for every message the loop takes (recording keeps the key messages), and around
// every frame (the key states a frame starts with, and the checkpoints).
void demoBeforePass();
void demoMessageTaken(const win::MSG& msg);
void demoFrameStart();
void demoFrameEnd();

// Called after the loop. Recording: writes the file. Playback: reports it; a timedemo prints its
// one line on out. Returns the exit status: 0, or 1 when the recording could not be written, a
// checkpoint did not match, or a timedemo ended before its last frame.
int finishDemo(std::ostream& out, std::ostream& err);

struct DemoReport {
    std::uint32_t frames = 0;      // frames run since the demo began
    std::uint32_t demoFrames = 0;  // frames in the demo played
    double seconds = 0;            // from the first frame's start to the last frame's end
    int checkpointsMatched = 0;
    int checkpointsMissed = 0;
};
DemoReport demoReport();

// Forgets the demo and gives the platform's key seams back to the keyboard (tests).
void endDemoForTests();
