// paths.h -- where the game's files are: the data folder and the save folder, per OS. The game
// names no folder: the data folder becomes the current one, and save names go through SavePath.
// Every name here is UTF-8, also on Windows.
#pragma once

#include <string>
#include <vector>

namespace paths {

// The places the data folder is looked for, in order.
struct DataSearch {
    std::string given;       // --data DIR; when set, the only place looked
    std::string current;     // the current folder
    std::string programDir;  // the folder of the running program
};

// Where the data folder was found, and every place that was tried.
struct DataFolder {
    std::string path;                 // absolute; empty when no place held the files
    bool isCurrent = false;           // the current folder itself (also when given as such)
    std::vector<std::string> looked;  // absolute, in the order tried
};

// The first place that holds any of markers (plain file names) as a regular file. Any, not
// all: a data set with a file missing is still the one meant, and start-up then names the
// missing file, rather than another data set being used in its place.
DataFolder FindDataFolder(const DataSearch& search, const std::vector<std::string>& markers);

// A file name given on the command line as an absolute path, so that it still names the same
// file once the data folder is current; "" stays "".
std::string FromCurrentFolder(const std::string& name);

// The current folder ("" if it cannot be named) and the folder of the running program ("" if
// it cannot be found).
std::string CurrentFolder();
std::string ProgramFolder();

// The per-user folder for saved games: $XDG_DATA_HOME/hunters-trail, by default
// ~/.local/share/hunters-trail; on Windows Hunter's Trail in the user's roaming AppData folder
// (%APPDATA%, as the system knows it). Empty when there is no home to name.
std::string UserSaveFolder();

// The per-user folder for settings: $XDG_CONFIG_HOME/hunters-trail, by default
// ~/.config/hunters-trail; on Windows %APPDATA%\Hunter's Trail. Empty when the environment
// names no home.
std::string UserSettingsFolder();

// The path as the player knows it: the home folder written "~/" where the system has that
// custom (not on Windows, whose profile folder is named in full).
std::string ShownPath(const std::string& path);

// Makes a folder and its missing parents, each with mode 0700. True when it is there afterwards.
bool MakeFolders(const std::string& folder);

// Where saves go for a data folder: "" for beside the data, otherwise the user's save folder.
// On Linux a save stays beside the data only in a writable current data folder; on Windows in
// any writable data folder.
std::string SaveFolderFor(const DataFolder& data);

// Makes the data folder current and sets the save folder to SaveFolderFor(data). False, with
// the reason in error, when the folder cannot be entered.
bool UseDataFolder(const DataFolder& data, std::string& error);

// The save folder in use ("" for beside the data); tests set it directly.
const std::string& SaveFolder();
void SetSaveFolder(const std::string& folder);

// The path to open a save file by: the plain name beside the data, else inside the save folder.
std::string SavePath(const char* fileName);
// Makes the save folder and its missing parents with mode 0700 (beside the data there is
// nothing to make). True when the folder is there afterwards.
bool MakeSaveFolder();

// The folder screenshots go to: "Hunter's Trail" inside the user's pictures folder, which is
// $XDG_PICTURES_DIR (from the environment, else from user-dirs.dirs in $XDG_CONFIG_HOME or
// ~/.config), by default ~/Pictures; on Windows the Pictures known folder. Empty when no place
// can be named.
std::string ScreenshotFolder();
// The pictures folder that user-dirs.dirs text names for this home ("" when it names none).
std::string PicturesFromUserDirs(const std::string& userDirs, const std::string& home);

}  // namespace paths
