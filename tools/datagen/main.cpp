// main.cpp -- datagen OUTDIR: writes the whole default data set into OUTDIR;
// datagen --icon SIZE FILE: writes the game's icon at SIZE x SIZE pixels;
// datagen --ico FILE: writes the Windows icon file with every size Windows asks for.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "datagen/datagen.h"
#include "datagen/icon.h"

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--icon") {
        const int size = std::atoi(argv[2]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "datagen: icon size %s is not 16 to 1024\n", argv[2]);
            return 2;
        }
        std::error_code ec;
        const std::filesystem::path file = argv[3];
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        return datagen::WriteIcon(file.string(), size) ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "--ico") {
        std::error_code ec;
        const std::filesystem::path file = argv[2];
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        return datagen::WriteIco(file.string(), datagen::kWindowsIconSizes) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: datagen OUTDIR | datagen --icon SIZE FILE | datagen --ico FILE\n");
        return 2;
    }
    const std::string out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "datagen: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    bool ok = datagen::WriteMap(out) && datagen::WriteScenes(out) && datagen::WritePictures(out) &&
              datagen::WriteFigures(out) && datagen::WriteSounds(out) &&
              datagen::WriteIcon(out + "/" + datagen::kWindowIconFile, datagen::kWindowIconSize);
    return ok ? 0 : 1;
}
