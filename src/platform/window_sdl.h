// window_sdl.h -- the SDL side of the window shim, shared by the platform files only (never game code).
#pragma once

#include <SDL.h>

#include "platform/win.h"

namespace win {

// Starts SDL video (and with it the event queue) once; true when it runs.
bool EnsureVideo();
// Shows or hides the pointer anew (the display's rules changed: a move, a mode switch).
void RefreshCursor();

// The live window's SDL window; null for a window that does not exist (or never did).
SDL_Window* SdlWindowOf(HWND window);
// The live window made for this SDL window id, or null.
HWND WindowFromSdlId(Uint32 id);
bool IsLiveWindow(HWND window);
WNDPROC ProcedureOf(HWND window);

// Whoever draws into a window (the screen) registers a teardown, run just before the SDL window
// goes away, so a renderer never outlives its window.
using WindowTeardown = void (*)(void* context);
void SetWindowTeardown(HWND window, WindowTeardown teardown, void* context);
void ClearWindowTeardown(HWND window, void* context);

// The queue's side of window life (messages.cpp): a destroyed window's messages are dropped.
void DropMessagesFor(HWND window);
// The activation the procedure was last told of, so a repeated focus event is not queued again.
void NoteActivationSent(int active);
// The virtual key an SDL key types (0: none of the keys the game knows).
int VirtualKeyOf(SDL_Keycode key);
// Turns one SDL event into the messages it stands for.
void TranslateSdlEvent(const SDL_Event& event);
// Clears the queue, the quit request and every key state (ResetForTests).
void ResetQueueForTests();

}  // namespace win
