// main.cpp -- the process entry: WinMain, then whatever a failed start left behind is released.
#include "app/app.h"

int main() {
    const int code = WinMain(nullptr, nullptr, "", win::SW_SHOWDEFAULT);
    // A normal run released everything at WM_DESTROY; after a failed start this frees what was made.
    releaseAll();
    return startupFailed() && code == 0 ? 1 : code;
}
