// test_font_files.cpp -- the font file behind the HUD's face on each system: Comic Neue through
// fontconfig on Linux; on Windows the fonts folder's Comic Sans MS, else the bundled Comic Neue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/font_files.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kHudFace = "Comic Sans MS";

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

#if defined(_WIN32)

class WindowsFontFiles : public ::testing::Test {
protected:
    void SetUp() override {
        system_ = testsupport::MakeTempDir("ht-fonts-system");
        bundled_ = testsupport::MakeTempDir("ht-fonts-bundled");
    }
    void TearDown() override {
        fs::remove_all(system_);
        fs::remove_all(bundled_);
    }
    static void Touch(const std::string& folder, const char* name) {
        std::ofstream(fs::path(folder) / name, std::ios::binary) << "font";
    }
    std::string system_;
    std::string bundled_;
};

TEST_F(WindowsFontFiles, TheFontsFolderFirstThenTheBundledFace) {
    Touch(bundled_, "ComicNeue-Regular.otf");
    Touch(bundled_, "ComicNeue-Bold.otf");
    struct Case {
        const char* face;
        bool bold;
        bool systemRegular, systemBold;
        const char* file;
        bool fileIsBold;
    };
    const Case cases[] = {
        {kHudFace, false, true, true, "comic.ttf", false},
        {kHudFace, true, true, true, "comicbd.ttf", true},
        {"comic sans ms", false, true, false, "comic.ttf", false},  // face names ignore case
        {kHudFace, true, true, false, "comic.ttf", false},          // emboldened by the renderer
        {kHudFace, false, false, false, "ComicNeue-Regular.otf", false},
        {kHudFace, true, false, false, "ComicNeue-Bold.otf", true},
        {"sans-serif", false, true, true, "ComicNeue-Regular.otf", false},  // a face Windows lacks
    };
    for (const Case& c : cases) {
        fs::remove(fs::path(system_) / "comic.ttf");
        fs::remove(fs::path(system_) / "comicbd.ttf");
        if (c.systemRegular) Touch(system_, "comic.ttf");
        if (c.systemBold) Touch(system_, "comicbd.ttf");
        const kit::FontFile found = kit::FindFontFileIn(c.face, c.bold, system_, bundled_);
        EXPECT_EQ(FileName(found.path), c.file) << c.face << (c.bold ? " bold" : "");
        EXPECT_EQ(found.bold, c.fileIsBold) << c.face << (c.bold ? " bold" : "");
    }
}

TEST_F(WindowsFontFiles, NothingWhenNeitherFolderHasTheFace) {
    fs::create_directory(fs::path(system_) / "comic.ttf");  // a folder of that name is no font
    EXPECT_TRUE(kit::FindFontFileIn(kHudFace, false, system_, bundled_).path.empty());
    EXPECT_TRUE(kit::FindFontFileIn(kHudFace, false, "", "").path.empty());
}

// The build puts the bundled fonts beside the test programs, as the zip puts them beside the
// game; wine's fonts folder has no Comic Sans MS, so this is the bundled face.
TEST(FontFiles, TheHudFaceIsFoundOnThisSystem) {
    const kit::FontFile regular = kit::FindFontFile(kHudFace, false);
    ASSERT_FALSE(regular.path.empty());
    EXPECT_TRUE(fs::is_regular_file(regular.path)) << regular.path;
    const std::string name = FileName(regular.path);
    EXPECT_TRUE(name == "comic.ttf" || name == "ComicNeue-Regular.otf") << regular.path;
}

#else

// setup-deps installs Comic Neue, whose fontconfig rule makes it stand in for Comic Sans MS.
TEST(FontFiles, TheHudFaceIsComicNeueThroughFontconfig) {
    const kit::FontFile regular = kit::FindFontFile(kHudFace, false);
    EXPECT_EQ(FileName(regular.path), "ComicNeue-Regular.otf");
    EXPECT_FALSE(regular.bold);
    const kit::FontFile bold = kit::FindFontFile(kHudFace, true);
    EXPECT_EQ(FileName(bold.path), "ComicNeue-Bold.otf");
    EXPECT_TRUE(bold.bold);
}

#endif

}  // namespace
