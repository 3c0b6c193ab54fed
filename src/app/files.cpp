// files.cpp -- finds the data folder by the catalogue's own files and enters it before start-up.
#include "app/files.h"

#include <string>
#include <vector>

#include "game/catalogue.h"
#include "platform/errorbox.h"
#include "platform/paths.h"

namespace {

// Files every data set has; the palette sheet and the map are read by every start-up. A folder
// with either is a data set, so one with the other missing gets start-up's own message for it.
std::vector<std::string> markerFiles() { return {kPaletteFile, kMapFile}; }

std::string notFoundMessage(const paths::DataFolder& data, bool given) {
    std::string text = given ? "The folder given with --data holds no game data:"
                             : "The game data was not found. Looked in:";
    for (const std::string& place : data.looked) text += "\n  " + place;
    text += "\nA data folder holds ";
    const std::vector<std::string> markers = markerFiles();
    for (std::size_t i = 0; i < markers.size(); ++i) text += (i ? " and " : "") + markers[i];
    text += ", among others";
    text += given ? "." : "; name one with --data DIR.";
    return text;
}

}  // namespace

bool enterDataFolder(const std::string& givenDir) {
    const paths::DataSearch search{givenDir, paths::CurrentFolder(), paths::ProgramFolder()};
    const paths::DataFolder data = paths::FindDataFolder(search, markerFiles());
    std::string error;
    if (data.path.empty()) {
        kit::ErrorBox(nullptr, notFoundMessage(data, !givenDir.empty()).c_str());
        return false;
    }
    if (!paths::UseDataFolder(data, error)) {
        kit::ErrorBox(nullptr, error.c_str());
        return false;
    }
    return true;
}
