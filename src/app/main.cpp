// main.cpp -- the process entry: the command line, WinMain, then whatever a failed start left.
#include <iostream>

#include "app/app.h"
#include "app/options.h"

int main(int argc, char** argv) {
    Options options;
    switch (parseCommandLine(argc, argv, options, std::cout, std::cerr)) {
        case ParseOutcome::ExitOk:
            return 0;
        case ParseOutcome::ExitUsage:
            return kUsageExitStatus;
        case ParseOutcome::Run:
            break;
    }
    const int code = WinMain(nullptr, nullptr, "", win::SW_SHOWDEFAULT);
    // A normal run released everything at WM_DESTROY; after a failed start this frees what was made.
    releaseAll();
    return startupFailed() && code == 0 ? 1 : code;
}
