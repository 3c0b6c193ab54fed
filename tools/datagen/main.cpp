// main.cpp -- datagen OUTDIR: writes the whole default data set into OUTDIR.
#include <cstdio>
#include <filesystem>

#include "datagen/datagen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: datagen OUTDIR\n");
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
              datagen::WriteFigures(out) && datagen::WriteSounds(out);
    return ok ? 0 : 1;
}
