// console_windows.cpp -- a desktop program borrows the console it was started from, if any; with
// none, its messages go into a message box. The command line comes from the wide one.
#include <windows.h>
// <windows.h> before the headers that build on its types.
#include <shellapi.h>

#include <cstdio>

#include "platform/console.h"
#include "platform/wide_text.h"

namespace kit {
namespace {

constexpr const char* kBoxCaption = "Hunter's Trail";

bool HasHandle(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

bool UseParentConsole() {
    const bool hasOut = HasHandle(STD_OUTPUT_HANDLE);
    const bool hasErr = HasHandle(STD_ERROR_HANDLE);
    if (hasOut && hasErr) return true;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;  // started from the desktop: no console
    if (!hasOut) std::freopen("CONOUT$", "w", stdout);
    if (!hasErr) std::freopen("CONOUT$", "w", stderr);
    return true;
}

void ShowConsoleText(const std::string& text, bool error) {
    // A box says in lines what a console says; the last line end would only add a blank line.
    std::string shown = text;
    while (!shown.empty() && shown.back() == '\n') shown.pop_back();
    const UINT icon = error ? MB_ICONERROR : MB_ICONINFORMATION;
    MessageBoxW(nullptr, WidenUtf8(shown).c_str(), WidenUtf8(kBoxCaption).c_str(),
                MB_OK | icon | MB_TOPMOST | MB_SETFOREGROUND);
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return {argv, argv + argc};
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) arguments.push_back(NarrowToUtf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

int EndProcess(int status) { return status; }

}  // namespace kit
