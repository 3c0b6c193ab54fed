// console_web.cpp -- in a page, standard output and error go to the browser's console.
#include <cstdio>

#include "platform/console.h"

namespace kit {

bool UseParentConsole() { return true; }

void ShowConsoleText(const std::string& text, bool error) {
    std::fputs(text.c_str(), error ? stderr : stdout);
    std::fflush(error ? stderr : stdout);
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return {argv, argv + argc}; }

}  // namespace kit
