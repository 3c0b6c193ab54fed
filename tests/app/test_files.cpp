// test_files.cpp -- start-up's data folder: the message that names where it looked, and the
// save folder that follows from the folder chosen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/files.h"
#include "game/catalogue.h"
#include "platform/paths.h"
#include "platform/win.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Each test works inside its own temporary tree: the current folder starts as root_/empty and
// XDG_DATA_HOME points at root_/xdg, so neither data lying near the start folder nor the player's
// own saves can affect a result.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testsupport::MakeTempDir("ht-files");
        fs::create_directories(root_ + "/empty");
        chdir_ = std::make_unique<testsupport::ScopedChdir>(root_ + "/empty");
        setenv("XDG_DATA_HOME", (root_ + "/xdg").c_str(), 1);
    }
    void TearDown() override {
        // The ScopedChdir is destroyed while its folder still exists; remove_all comes last.
        chdir_.reset();
        unsetenv("XDG_DATA_HOME");
        paths::SetSaveFolder("");
        win::ResetForTests();
        fs::remove_all(root_);
    }
    std::string root_;
    std::unique_ptr<testsupport::ScopedChdir> chdir_;
};

TEST_F(FilesTest, AGivenFolderWithoutDataIsNamedAndLeftAlone) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(enterDataFolder(root_ + "/empty"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("--data"), std::string::npos) << err;
    EXPECT_NE(err.find(root_ + "/empty"), std::string::npos) << err;
    EXPECT_NE(err.find(kMapFile), std::string::npos) << err;
    EXPECT_EQ(paths::CurrentFolder(), root_ + "/empty");
}

TEST_F(FilesTest, TheCopyInTheCurrentFolderKeepsSavesBesideIt) {
    // The files the search looks for are enough; nothing is loaded here.
    fs::create_directories(root_ + "/data");
    for (const char* file : {kPaletteFile, kMapFile})
        fs::copy_file(fs::path(testsupport::DataDir()) / file, fs::path(root_) / "data" / file);
    // A local of the test body, so it is destroyed before TearDown resets chdir_ and the two
    // folder changes unwind in reverse order.
    testsupport::ScopedChdir inData(root_ + "/data");
    ASSERT_TRUE(enterDataFolder(""));
    EXPECT_EQ(paths::CurrentFolder(), root_ + "/data");
    // The bare file name resolves against the current folder, which puts the save in root_/data.
    EXPECT_EQ(paths::SavePath(kSaveFile), kSaveFile);
}

TEST_F(FilesTest, AGivenDataFolderIsEnteredWithThePerUserSaveFolder) {
    ASSERT_TRUE(enterDataFolder(testsupport::DataDir()));
    // Compared as files, not as text, because the same folder can be spelled in more than one way.
    EXPECT_TRUE(fs::equivalent(paths::CurrentFolder(), testsupport::DataDir()));
    EXPECT_EQ(paths::SavePath(kSaveFile), root_ + "/xdg/hunters-trail/save.dat");
}

}  // namespace
