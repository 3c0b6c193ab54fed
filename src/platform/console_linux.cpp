// console_linux.cpp -- a Linux program always has its standard streams from whoever started it; in
// a web page they go to the browser's console.
#include <cstdio>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/console.h"

namespace kit {

bool UseParentConsole() { return true; }

void ShowConsoleText(const std::string& text, bool error) {
    std::fputs(text.c_str(), error ? stderr : stdout);
    std::fflush(error ? stderr : stdout);
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return {argv, argv + argc}; }

int EndProcess(int status) {
#ifdef __EMSCRIPTEN__
    // Resumed from a timer, exit runs where the runtime expects it: the atexit work, then the
    // page's onExit with this status. A return from a resumed main would end without either.
    // What was printed goes out first, or the runtime's own flush at exit repeats a line.
    std::fflush(nullptr);
    emscripten_sleep(0);
    std::exit(status);
#else
    return status;
#endif
}

}  // namespace kit
