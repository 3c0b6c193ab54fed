// console_windows.cpp -- a desktop program borrows the console it was started from, if any.
#include <windows.h>

#include <cstdio>

#include "platform/console.h"

namespace kit {
namespace {

bool HasHandle(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

void UseParentConsole() {
    const bool hasOut = HasHandle(STD_OUTPUT_HANDLE);
    const bool hasErr = HasHandle(STD_ERROR_HANDLE);
    if (hasOut && hasErr) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started from the desktop: no console
    if (!hasOut) std::freopen("CONOUT$", "w", stdout);
    if (!hasErr) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace kit
