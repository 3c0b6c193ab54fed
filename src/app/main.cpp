// main.cpp -- the process entry: hands over to WinMain and turns its result into the exit status.
#include "app/app.h"

int main() {
    const int code = WinMain(nullptr, nullptr, "", win::SW_SHOWDEFAULT);
    return startupFailed() && code == 0 ? 1 : code;
}
