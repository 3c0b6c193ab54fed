// console.h -- where the program's text output goes when it has no console of its own, and the
// command line as the program's own UTF-8 text.
#pragma once

#include <string>
#include <vector>

namespace kit {

// On Windows the game is a desktop program without a console: started from one (cmd,
// PowerShell), its standard output and error go to that console, so --help, --version and
// error reports are seen. Output already going somewhere (a pipe, a file) stays there. True
// when the standard streams lead somewhere; always on Linux.
bool UseParentConsole();

// For text that had nowhere to be printed (started from a shortcut or Explorer): shows it in a
// message box under the game's name, with the error icon for an error, and waits for it to be
// closed. On Linux the text goes to standard error or output.
void ShowConsoleText(const std::string& text, bool error);

// The arguments as UTF-8: on Windows from the system's wide command line, since the narrow argv
// holds only what the code page can spell; elsewhere argv as it is.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// What main returns, told to whoever started the program. In a page the game has yielded to the
// browser since main was called, so a plain return would reach no one: there the status ends
// the program itself (and the page learns it). Elsewhere it is the status, returned.
int EndProcess(int status);

}  // namespace kit
