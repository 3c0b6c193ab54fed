// display.h -- how the picture reaches the desktop: full screen or a window, and its scaling.
// No SDL here: the command line fills these settings before the window is made.
#pragma once

namespace kit {

enum class ScaleMode {
    Linear,   // smooth stretch over the largest 4:3 area
    Nearest,  // the same area, crisp pixels
    Integer   // the largest whole multiple of the picture, crisp and even
};

// "linear", "nearest", "integer": the names the command line and the settings file use.
const char* ScaleModeName(ScaleMode mode);
// False (and mode untouched) for a name that is none of them; case counts.
bool ScaleModeFromName(const char* name, ScaleMode& mode);

struct DisplaySettings {
    bool windowed = false;  // start in a window instead of full screen
    int windowWidth = 0;    // 0: the largest whole multiple of the picture that fits the desktop
    int windowHeight = 0;
    ScaleMode scale = ScaleMode::Linear;
};

// Takes effect for the next window made.
void SetDisplaySettings(const DisplaySettings& settings);
const DisplaySettings& GetDisplaySettings();

struct PictureRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Where a picture of pictureW x pictureH lands on an output of outW x outH: aspect kept, centred,
// black bars around it.
PictureRect PlacePicture(int outW, int outH, int pictureW, int pictureH, ScaleMode scale);
// The largest whole multiple of the picture that fits the area; at least 1.
int WholeMultiple(int areaW, int areaH, int pictureW, int pictureH);

// Whether the game's window covers the screen now (Alt+Enter switches it).
bool IsFullScreen();
// Switches the game's window between full screen and a window, keeping its picture.
void ToggleFullScreen();

// The window as the player left it: called after Alt+Enter and after the window's size changed,
// with the state it has now (windowWidth/windowHeight: the window's inside while in a window).
using DisplayChanged = void (*)(const DisplaySettings& now);
void SetDisplayChangedListener(DisplayChanged listener);
// The display as it stands: full screen or windowed, the window's size, the scaling.
DisplaySettings CurrentDisplay();
// Changes the scaling of the picture on the screen at once.
void SetScaleMode(ScaleMode scale);

// While wanted (a screen of the shell's that the mouse can use), the pointer shows, full screen
// too.
void SetPointerWanted(bool wanted);

// Test seam: how long a still pointer stays visible in a window (two seconds otherwise).
void SetPointerHideDelayForTests(int milliseconds);

}  // namespace kit
