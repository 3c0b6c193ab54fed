// message_box_windows.cpp -- the error box as Windows' own MessageBox, owned by the game window.
#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include <string>

#include "platform/message_box.h"

namespace kit {
namespace {

std::wstring Widen(const char* utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), n);
    wide.resize(static_cast<std::size_t>(n - 1));
    return wide;
}

HWND NativeWindow(SDL_Window* window) {
    if (window == nullptr) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_WINDOWS ? info.info.win.window
                                                                                   : nullptr;
}

}  // namespace

bool ShowErrorMessageBox(SDL_Window* owner, const char* caption, const char* text) {
    const HWND parent = NativeWindow(owner);
    // Without an owner the box must still come to the front: the game may have been full screen.
    const UINT style = MB_OK | MB_ICONERROR | (parent ? 0u : MB_TOPMOST | MB_SETFOREGROUND);
    return MessageBoxW(parent, Widen(text).c_str(), Widen(caption).c_str(), style) != 0;
}

}  // namespace kit
