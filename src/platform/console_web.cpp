// console_web.cpp -- in a page, standard output and error go to the browser's console.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "platform/console.h"

namespace kit {

bool UseParentConsole() { return true; }

void ShowConsoleText(const std::string& text, bool error) {
    std::fputs(text.c_str(), error ? stderr : stdout);
    std::fflush(error ? stderr : stdout);
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return {argv, argv + argc}; }

int EndProcess(int status) {
    // Resumed from a timer, exit runs where the runtime expects it: the atexit work, then the
    // page's onExit with this status. A return from a resumed main would end without either.
    // What was printed goes out first, or the runtime's own flush at exit repeats a line.
    std::fflush(nullptr);
    emscripten_sleep(0);
    std::exit(status);
}

}  // namespace kit
