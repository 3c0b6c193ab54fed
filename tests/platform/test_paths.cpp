// test_paths.cpp -- the data folder search in its order, the per-user save folder and its making.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/utf8_files.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Checks which folder is chosen for the game's data, where saves and screenshots go, and how
// missing save folders are made. The fixture builds a throwaway tree with a current folder and an
// install prefix, and passes those places to the search as arguments, so most searches need no
// change of the real current folder. Entering a data folder changes both the process's current
// folder and the save folder, so tests that do so restore the former and the fixture resets the
// latter. Linux and Windows have their own rules and their own tests, chosen at compile time; the
// tests at the end run on both.
const std::vector<std::string> kMarkers = {"PAL.tzb", "MAP.MAP"};

// The stream is a temporary, so the file is written and closed when the statement ends. The parent
// folder must already exist, since a failed open goes unnoticed here.
void touch(const fs::path& file) { std::ofstream(file) << "x"; }

// Makes a complete data set: the folder with its parents, and one file for each marker. A folder
// that already exists is fine.
void fillData(const fs::path& folder) {
    fs::create_directories(folder);
    for (const std::string& m : kMarkers) touch(folder / m);
}

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
    // Copies the old value before setting the new one, because getenv's pointer may not survive
    // the change. Only the pointer to the name is kept, so the name must outlive the object; the
    // callers pass literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        testsupport::SetEnv(name, value);
    }
    // A variable that was unset before is unset again, not left as an empty string.
    ~ScopedEnv() { testsupport::SetEnv(name_, old_ ? old_->c_str() : nullptr); }

private:
    const char* name_;
    // No value means the variable was unset, which differs from set but empty.
    std::optional<std::string> old_;
};

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testsupport::MakeTempDir("ht-paths");
        current_ = root_ + "/cwd";
        prefix_ = root_ + "/prefix";
        fs::create_directories(current_);
        fs::create_directories(prefix_ + "/bin");
        // The program's folder is prefix/bin, and the install's data is expected beside it in
        // prefix/share. Only the path is set here: a test that wants installed data fills it
        // itself.
        installed_ = prefix_ + "/share/hunters-trail";
    }
    void TearDown() override {
        // The save folder is process-wide and may point into the tree that is about to go.
        paths::SetSaveFolder("");
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root_);
    }
    // Searches with the fixture's places in the order given, current, program folder. The result
    // depends only on which of them the test has filled with markers.
    paths::DataFolder find(const std::string& given) {
        return paths::FindDataFolder({given, current_, prefix_ + "/bin"}, kMarkers);
    }
    std::string root_, current_, prefix_, installed_;
};

#if !defined(_WIN32)
// Linux: the install's share folder, XDG, and folders made private.

TEST_F(PathsTest, SearchOrderIsGivenThenCurrentThenInstall) {
    // The three in... flags say which folders get data, while give says whether the given folder
    // is passed to the search at all. The two are separate so that a given folder can be named and
    // yet hold nothing.
    struct Case {
        const char* name;
        bool inCurrent, inInstall, inGiven;
        bool give;
        std::string expect;  // "cwd", "install", "given" or "" for none
        std::vector<std::string> looked;
    };
    const std::vector<Case> cases = {
        {"current first", true, true, false, false, "cwd", {"cwd"}},
        {"install when the current folder has none", false, true, false, false, "install", {"cwd", "install"}},
        {"nowhere", false, false, false, false, "", {"cwd", "install"}},
        {"given wins over both", true, true, true, true, "given", {"given"}},
        // A folder named on the command line is the only place looked, so a mistyped --data
        // never starts some other data set silently.
        {"given but empty", true, true, false, true, "", {"given"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from bare folders; data left by the case before would be found first
        // and hide a wrong order.
        fs::remove_all(current_);
        fs::remove_all(prefix_ + "/share");
        fs::remove_all(root_ + "/given");
        fs::create_directories(current_);
        // Made even when it gets no data, so the "given but empty" case tests a folder that exists
        // without markers, not a missing one.
        fs::create_directories(root_ + "/given");
        if (c.inCurrent) fillData(current_);
        if (c.inInstall) fillData(installed_);
        if (c.inGiven) fillData(root_ + "/given");
        const paths::DataFolder found = find(c.give ? root_ + "/given" : "");
        // Turns a case's short key into the real path, which is known only once the temporary root
        // has been made.
        auto place = [&](const std::string& key) {
            return key == "cwd"       ? current_
                   : key == "install" ? installed_
                   : key == "given"   ? root_ + "/given"
                                      : "";
        };
        EXPECT_EQ(found.path, place(c.expect));
        EXPECT_EQ(found.isCurrent, c.expect == "cwd");
        std::vector<std::string> looked;
        for (const std::string& key : c.looked) looked.push_back(place(key));
        // Compares the places as well as their order. With data in both folders only "cwd" is
        // listed, which shows that the search stops at the first hit.
        EXPECT_EQ(found.looked, looked);
    }
}

// A data set with one file missing is still chosen, so that start-up names the missing file
// instead of quietly running another data set; a folder of a marker's name is no file.
TEST_F(PathsTest, AnyMarkerFileMarksADataFolder) {
    // Gives the search somewhere to fall back to: if one marker were not enough, the install would
    // be chosen and the check would fail.
    fillData(installed_);
    for (const std::string& kept : kMarkers) {
        SCOPED_TRACE(kept);
        fs::remove_all(current_);
        fs::create_directories(current_);
        touch(fs::path(current_) / kept);
        EXPECT_EQ(find("").path, current_);
    }
    fs::remove_all(current_);
    fs::create_directories(current_);
    // Every marker name is now present, but as a folder, so the search must pass over the current
    // folder and reach the install.
    for (const std::string& m : kMarkers) fs::create_directory(fs::path(current_) / m);
    EXPECT_EQ(find("").path, installed_);
}

TEST_F(PathsTest, AGivenFolderIsMadeAbsoluteAndKnownAsTheCurrentOne) {
    fillData(current_);
    // Relative names are resolved against the process's real current folder, so here it has to be
    // the fixture's one. The guard goes back when the test body ends, before TearDown removes the
    // tree.
    testsupport::ScopedChdir chdir(current_);
    for (const char* given : {".", "./", "../cwd"}) {
        SCOPED_TRACE(given);
        const paths::DataFolder found = find(given);
        EXPECT_EQ(found.path, current_);
        EXPECT_TRUE(found.isCurrent);
    }
    // Other names from the command line keep naming the same file once the data folder is current.
    EXPECT_EQ(paths::FromCurrentFolder("../demos/a.demo"), root_ + "/demos/a.demo");
    EXPECT_EQ(paths::FromCurrentFolder("/abs/a.demo"), "/abs/a.demo");
    EXPECT_EQ(paths::FromCurrentFolder(""), "");
    fillData(root_ + "/other");
    // The result must lose the trailing slash, so that equal folders compare equal as strings.
    const paths::DataFolder other = find("../other/");
    EXPECT_EQ(other.path, root_ + "/other");
    EXPECT_FALSE(other.isCurrent);
}

TEST_F(PathsTest, UserSaveFolderFollowsXdgDataHomeThenHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/xdg");
        ScopedEnv home("HOME", "/home/p");
        EXPECT_EQ(paths::UserSaveFolder(), "/srv/xdg/hunters-trail");
    }
    // The cast gives all three entries one type; a bare nullptr beside string literals would leave
    // the list's type undeducible. Unset, empty and relative values must all fall back to HOME.
    for (const char* xdgValue : {static_cast<const char*>(nullptr), "", "relative/xdg"}) {
        SCOPED_TRACE(xdgValue ? xdgValue : "(unset)");
        ScopedEnv xdg("XDG_DATA_HOME", xdgValue);
        ScopedEnv home("HOME", "/home/p");
        EXPECT_EQ(paths::UserSaveFolder(), "/home/p/.local/share/hunters-trail");
    }
    // With neither variable set there is no base to build on, and the answer is an empty path, not
    // one relative to the current folder.
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(paths::UserSaveFolder(), "");
}

TEST_F(PathsTest, SavesStayBesideDataOnlyInAWritableCurrentDataFolder) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", (root_ + "/home").c_str());
    // Nothing creates this folder: SaveFolderFor only has to name it.
    const std::string user = root_ + "/home/.local/share/hunters-trail";
    fillData(current_);
    fillData(installed_);
    EXPECT_EQ(paths::SaveFolderFor(find("")), "");
    // Without its markers the current folder no longer counts, so the same search now yields the
    // install.
    for (const std::string& m : kMarkers) fs::remove(fs::path(current_) / m);
    EXPECT_EQ(paths::SaveFolderFor(find("")), user) << "the install's data folder";
    EXPECT_EQ(paths::SaveFolderFor(find(installed_)), user) << "a given folder that is not the current one";

    fillData(current_);
    fs::permissions(current_, fs::perms::owner_read | fs::perms::owner_exec);
    // A superuser can write despite the mode bits, which would make the last check meaningless.
    // The skip leaves the test here, after the earlier checks have run.
    if (access(current_.c_str(), W_OK) == 0) GTEST_SKIP() << "permissions do not bind this user";
    EXPECT_EQ(paths::SaveFolderFor(find("")), user) << "a read-only current data folder";
}

TEST_F(PathsTest, UseDataFolderEntersItAndSetsTheSaveFolder) {
    ScopedEnv xdg("XDG_DATA_HOME", (root_ + "/xdg").c_str());
    fillData(installed_);
    // UseDataFolder changes the process's current folder, and this guard undoes that at the end of
    // the test.
    testsupport::ScopedChdir chdir(current_);
    std::string error;
    ASSERT_TRUE(paths::UseDataFolder(find(""), error)) << error;
    EXPECT_EQ(paths::CurrentFolder(), installed_);
    EXPECT_EQ(paths::SaveFolder(), root_ + "/xdg/hunters-trail");
    EXPECT_EQ(paths::SavePath("save.dat"), root_ + "/xdg/hunters-trail/save.dat");

    // Found while the folder still exists and then removed, so entering it has to fail. The
    // message must name the folder, so that a user can see which one was meant.
    paths::DataFolder gone = find("");
    fs::remove_all(prefix_);
    EXPECT_FALSE(paths::UseDataFolder(gone, error));
    EXPECT_NE(error.find(installed_), std::string::npos) << error;
}

TEST_F(PathsTest, MakeSaveFolderMakesEveryMissingFolderPrivate) {
    paths::SetSaveFolder("");
    EXPECT_EQ(paths::SavePath("save.dat"), "save.dat");
    EXPECT_TRUE(paths::MakeSaveFolder()) << "beside the data there is nothing to make";

    fs::create_directories(root_ + "/home");
    const std::string folder = root_ + "/home/.local/share/hunters-trail";
    paths::SetSaveFolder(folder);
    // Under this mask a folder made with the usual mode would come out as 0755, so finding 0700
    // below proves that the mode is asked for explicitly. The mask belongs to the whole process
    // and is put back at once.
    const mode_t oldMask = umask(022);
    EXPECT_TRUE(paths::MakeSaveFolder());
    umask(oldMask);
    // Only the folders that were missing are checked; home existed before the call and keeps its
    // own mode.
    for (const std::string& made : {root_ + "/home/.local", root_ + "/home/.local/share", folder}) {
        struct stat info {};
        ASSERT_EQ(stat(made.c_str(), &info), 0) << made;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    EXPECT_TRUE(paths::MakeSaveFolder()) << "a folder that exists is fine";

    // A plain file cannot hold a folder, so making the path fails, and the failure must come back
    // as false.
    touch(root_ + "/file");
    paths::SetSaveFolder(root_ + "/file/hunters-trail");
    EXPECT_FALSE(paths::MakeSaveFolder()) << "a file stands in the way";
}

#else
// Windows: the data beside the program, saves beside it while that folder can be written, else
// in %APPDATA%\Hunter's Trail.

std::string normal(const std::string& path) { return fs::path(path).lexically_normal().string(); }

TEST_F(PathsTest, WindowsLooksInTheCurrentFolderThenBesideTheProgram) {
    const std::string beside = prefix_ + "/bin";
    fillData(beside);
    paths::DataFolder found = find("");
    EXPECT_EQ(found.path, normal(beside));
    EXPECT_FALSE(found.isCurrent);
    EXPECT_EQ(found.looked, (std::vector<std::string>{normal(current_), normal(beside)}));

    // Both places hold data now, and the current folder must win over the program's.
    fillData(current_);
    found = find("");
    EXPECT_EQ(found.path, normal(current_));
    EXPECT_TRUE(found.isCurrent);
}

TEST_F(PathsTest, WindowsSavesBesideAWritableDataFolderElseUnderAppData) {
    const std::string userFolder = paths::UserSaveFolder();
    const std::string beside = prefix_ + "/bin";
    fillData(beside);
    // The folder found is not the current one, yet it keeps its saves: on Windows being writable
    // decides, unlike the Linux rule above.
    EXPECT_EQ(paths::SaveFolderFor(find("")), "") << "an unzipped folder keeps its saves";
    // Filled in by hand, because a search would never return a folder that does not exist.
    paths::DataFolder gone;
    gone.path = normal(root_ + "/gone");  // a folder no file can be written into
    EXPECT_EQ(paths::SaveFolderFor(gone), userFolder);
}

TEST(ScreenshotFolder, WindowsTakesThePicturesKnownFolder) {
    const std::string folder = paths::ScreenshotFolder();
    const std::string tail = "\\Hunter's Trail";
    // Guards the subtraction below: sizes are unsigned, so a folder shorter than the tail would
    // wrap round to a huge offset.
    ASSERT_GT(folder.size(), tail.size());
    EXPECT_EQ(folder.substr(folder.size() - tail.size()), tail);
    // Only the parent has to exist; the game's own folder inside it may not have been made yet.
    EXPECT_TRUE(fs::is_directory(fs::u8path(folder).parent_path())) << folder;
}

// The user's folder is the system's roaming AppData folder, whatever the variable says: it may
// be unset, stale, or hold letters the code page cannot spell.
TEST_F(PathsTest, WindowsUserFolderIsTheKnownAppDataFolder) {
    const char* kAppDataValues[] = {nullptr, "C:\\nowhere", "C:\\users\\Renée\\AppData\\Roaming"};
    // Taken before any value is changed, so each pass compares against the answer given under the
    // real environment.
    const std::string expected = paths::UserSaveFolder();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(kit::PathFromUtf8(expected).filename(), kit::PathFromUtf8("Hunter's Trail"));
    EXPECT_EQ(kit::PathFromUtf8(expected).parent_path().filename(), fs::path("Roaming"));
    for (const char* value : kAppDataValues) {
        ScopedEnv appData("APPDATA", value);
        EXPECT_EQ(paths::UserSaveFolder(), expected) << "APPDATA=" << (value ? value : "(unset)");
    }
}

#endif

#if !defined(_WIN32)
TEST(ScreenshotFolder, UserDirsLinesByTheXdgRules) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A value counts only when it is quoted and either absolute or led by $HOME as a whole word,
    // so $HOMEWORK is refused. The variable's name must match in full too, which rules out
    // XDG_PICTURES_DIRS.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p/Bilder"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"/srv/pics\"\n",
         "/srv/pics"},
        {"  XDG_PICTURES_DIR=\"$HOME/Images\"\r\n", "/home/p/Images"},                  // indented, CRLF
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/p/B"},  // the last counts
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/p"},  // a disabled folder is home
        {"XDG_PICTURES_DIR=\"$HOME/写真 é\"\n", "/home/p/写真 é"},
        {"XDG_PICTURES_DIR=\"relative/pics\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},
        {"XDG_PICTURES_DIR=$HOME/unquoted\n", ""},
        {"XDG_PICTURES_DIR=\"\n", ""},
        {"#XDG_PICTURES_DIR=\"/srv/commented\"\n", ""},
        {"XDG_PICTURES_DIRS=\"/srv/other\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paths::PicturesFromUserDirs(c.text, "/home/p"), c.expected) << c.text;
    // Without a home the line must give nothing; simply dropping $HOME would produce the wrong
    // folder /x.
    EXPECT_EQ(paths::PicturesFromUserDirs("XDG_PICTURES_DIR=\"$HOME/x\"\n", ""), "")
        << "no home to stand for";
}

TEST_F(PathsTest, ScreenshotFolderFromTheEnvironmentThenUserDirsThenPictures) {
    const std::string home = root_ + "/home";
    fs::create_directories(home + "/.config");
    std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    fs::create_directories(root_ + "/cfg");
    // The two files name different folders, so the result shows which of them was read.
    std::ofstream(root_ + "/cfg/user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/cfg-pics\"\n";
    struct Case {
        const char* pictures;  // XDG_PICTURES_DIR
        std::string config;    // XDG_CONFIG_HOME
        const char* home;
        std::string expected;
    };
    // The environment variable comes first, then the user-dirs file, then Pictures under home.
    // Most of the picture folders named here do not exist, so the answer is built from names
    // alone.
    const Case cases[] = {
        {"/srv/env-pics", "", home.c_str(), "/srv/env-pics/Hunter's Trail"},
        {nullptr, "", home.c_str(), home + "/Fotos/Hunter's Trail"},
        {"relative", "", home.c_str(), home + "/Fotos/Hunter's Trail"},  // ignored
        {nullptr, root_ + "/cfg", home.c_str(), "/srv/cfg-pics/Hunter's Trail"},
        {nullptr, "cfg", home.c_str(), home + "/Fotos/Hunter's Trail"},  // a relative config home is ignored
        {nullptr, root_ + "/none", home.c_str(), home + "/Pictures/Hunter's Trail"},
        {nullptr, "", nullptr, ""},
    };
    for (const Case& c : cases) {
        ScopedEnv pictures("XDG_PICTURES_DIR", c.pictures);
        // An empty entry in the table stands for unset, so the config folder is then looked for
        // under home.
        ScopedEnv config("XDG_CONFIG_HOME", c.config.empty() ? nullptr : c.config.c_str());
        ScopedEnv homeVar("HOME", c.home);
        EXPECT_EQ(paths::ScreenshotFolder(), c.expected) << (c.pictures ? c.pictures : "-") << " " << c.config;
    }
}
#endif

// Folder names in Latin and Japanese letters and longer than Windows' old 260-character limit:
// the data folder is found, entered, and saves are made in it.
TEST_F(PathsTest, FoldersOfAnyScriptAndLengthAreFoundEnteredAndSavedIn) {
    // The piece is 14 bytes in UTF-8, so the loop adds it 22 times and stops at 308. Each piece
    // ends in a slash, which makes 22 nested folders with short names instead of one name too long
    // for the file system.
    std::string longName;
    while (longName.size() < 300) longName += "Jäger-狩人/";
    const std::string kNames[] = {
        "Renée/Downloads/Hunter's Trail",  // letters of code page 1252
        "Spiele/Jäger",
        "ゲーム/狩人の道",  // letters of code page 932
        longName + "data",
    };
    // Each pass enters its own data folder, so the starting place is kept in order to return there
    // before cleaning up.
    const fs::path started = fs::current_path();
    for (const std::string& name : kNames) {
        SCOPED_TRACE(name);
        const std::string folder = root_ + "/" + name;
        fs::create_directories(kit::PathFromUtf8(folder));
        for (const std::string& marker : kMarkers) {
            // These names are UTF-8, which a plain std::string path on Windows would read in the
            // code page; hence OpenFile here instead of touch.
            std::FILE* file = kit::OpenFile(folder + "/" + marker, "w");
            ASSERT_NE(file, nullptr);
            std::fclose(file);
        }
        // Given with --data, as the current folder, and (on Windows) as the program's folder.
        std::vector<paths::DataSearch> searches = {{folder, current_, ""}, {"", folder, ""}};
#if defined(_WIN32)
        searches.push_back({"", current_, folder});
#endif
        for (const paths::DataSearch& search : searches) {
            const paths::DataFolder found = paths::FindDataFolder(search, kMarkers);
            ASSERT_FALSE(found.path.empty());
            // Asks whether both names lead to the same folder, so a different spelling or
            // separator does no harm.
            EXPECT_TRUE(fs::equivalent(kit::PathFromUtf8(found.path), kit::PathFromUtf8(folder)));
        }
        const paths::DataFolder given = paths::FindDataFolder(searches[0], kMarkers);

        std::string error;
        ASSERT_TRUE(paths::UseDataFolder(given, error)) << error;
        EXPECT_TRUE(fs::equivalent(kit::PathFromUtf8(paths::CurrentFolder()), kit::PathFromUtf8(folder)));
        // A bare name opens only if the data folder really has become the current one.
        std::FILE* byPlainName = kit::OpenFile(kMarkers[0], "r");
        EXPECT_NE(byPlainName, nullptr);
        if (byPlainName) std::fclose(byPlainName);

        // Neither of the last two folders exists yet, so MakeSaveFolder has to make both. The path
        // is absolute and stays valid after the return to the starting folder.
        paths::SetSaveFolder(folder + "/saves/Hunter's Trail");
        ASSERT_TRUE(paths::MakeSaveFolder());
        std::FILE* save = kit::OpenFile(paths::SavePath("save.dat"), "w");
        ASSERT_NE(save, nullptr);
        std::fclose(save);
        EXPECT_TRUE(fs::is_regular_file(kit::PathFromUtf8(folder) / "saves" / "Hunter's Trail" / "save.dat"));
        // Windows does not remove a folder that is some process's current one, so the test leaves
        // before deleting.
        fs::current_path(started);
        // Taken away here, one entry at a time: remove_all's folder walk stops at 260 characters
        // on Windows.
        EXPECT_TRUE(kit::RemoveFile(paths::SavePath("save.dat")));
        for (const std::string& marker : kMarkers) EXPECT_TRUE(kit::RemoveFile(folder + "/" + marker));
        // Goes from the deepest folder upwards, as remove takes only an empty one:
        // Spiele/Jäger/saves/Hunter's Trail, then saves, Jäger and Spiele. The path is relative,
        // so it runs out before the root, which TearDown removes.
        for (fs::path made = kit::PathFromUtf8(name + "/saves/Hunter's Trail"); !made.empty();
             made = made.parent_path())
            EXPECT_TRUE(fs::remove(kit::PathFromUtf8(root_) / made)) << kit::Utf8FromPath(made);
    }
}

// Looks for the test program's own file in the reported folder, which holds wherever the build was
// placed and whatever the current folder is.
TEST(ProgramFolder, IsTheFolderOfTheRunningTestBinary) {
    const std::string folder = paths::ProgramFolder();
    ASSERT_FALSE(folder.empty());
#if defined(_WIN32)
    EXPECT_TRUE(fs::exists(fs::path(folder) / "test_platform.exe"));
#else
    EXPECT_TRUE(fs::exists(fs::path(folder) / "test_platform"));
#endif
}

}  // namespace
