// datagen.h -- the default data set generator: each part writes its files into one folder.
#pragma once

#include <string>

namespace datagen {

// Each returns false (after printing why) when a file cannot be written.
bool WriteMap(const std::string& outDir);       // JUNGLE00.MAP
bool WriteScenes(const std::string& outDir);    // the 16 scene sheets (palettised BMP)
bool WritePictures(const std::string& outDir);  // intro, intro02, help (JUNGLEZ is a scene sheet too)
bool WriteFigures(const std::string& outDir);   // the 19 figure sheets, in all four formats
bool WriteSounds(const std::string& outDir);    // the 24 sounds

}  // namespace datagen
