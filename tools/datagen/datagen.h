// datagen.h -- the default data set generator: each part writes its files into one folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datagen/image_io.h"

namespace datagen {

// Each returns false (after printing why) when a file cannot be written.
bool WriteMap(const std::string& outDir);     // the map file
bool WriteScenes(const std::string& outDir);  // the 16 scene sheets (palettised BMP)
// One scene sheet before it is reduced to 256 colours, with its ground: one GroundKind
// (scene_paint.h) per pixel, what a figure may stand on there.
struct ScenePicture {
    RgbImage image;
    std::vector<std::uint8_t> ground;
};
ScenePicture PaintScene(int slot);
bool WritePictures(const std::string& outDir);  // intro, intro02, help (JUNGLEZ is a scene sheet too)
bool WriteFigures(const std::string& outDir);   // the 19 figure sheets, in all four formats
bool WriteSounds(const std::string& outDir);    // the 24 sounds
// The game's icon, size x size pixels with alpha, as a PNG file: for the desktop's menus and,
// as kWindowIconFile in the data set, for the game's window.
bool WriteIcon(const std::string& path, int size);
inline constexpr const char* kWindowIconFile = "hunters-trail.png";
inline constexpr int kWindowIconSize = 128;

}  // namespace datagen
