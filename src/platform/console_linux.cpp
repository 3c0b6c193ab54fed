// console_linux.cpp -- a Linux program always has its standard streams from whoever started it.
#include <cstdio>

#include "platform/console.h"

namespace kit {

bool UseParentConsole() { return true; }

void ShowConsoleText(const std::string& text, bool error) {
    std::fputs(text.c_str(), error ? stderr : stdout);
    std::fflush(error ? stderr : stdout);
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return {argv, argv + argc}; }

int EndProcess(int status) { return status; }

}  // namespace kit
