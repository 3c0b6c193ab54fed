// message_box_windows.cpp -- the error box as Windows' own MessageBox, owned by the game window.
#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include "platform/message_box.h"
#include "platform/wide_text.h"

namespace kit {
namespace {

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
    return MessageBoxW(parent, WidenUtf8(text).c_str(), WidenUtf8(caption).c_str(), style) != 0;
}

}  // namespace kit
