// console.h -- where the program's text output goes when it has no console of its own.
#pragma once

namespace kit {

// On Windows the game is a desktop program without a console: started from one (cmd,
// PowerShell), its standard output and error go to that console, so --help, --version and
// error reports are seen. Output already going somewhere (a pipe, a file) stays there. Elsewhere
// nothing to do.
void UseParentConsole();

}  // namespace kit
