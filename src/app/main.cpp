// main.cpp -- the process entry: the command line, WinMain, then whatever a failed start left.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/demo_session.h"
#include "app/files.h"
#include "app/options.h"
#include "app/settings.h"
#include "app/shell_keys.h"
#include "platform/console.h"
#include "platform/paths.h"
#include "platform/sound.h"

namespace {

int run(int argc, char** argv) {
    const bool canPrint = kit::UseParentConsole();
    const std::vector<std::string> arguments = kit::Utf8Arguments(argc, argv);
    std::vector<const char*> args;
    for (const std::string& argument : arguments) args.push_back(argument.c_str());
    Options options;
    // Without a console (a shortcut, Explorer) what the command line says goes into a box.
    std::ostringstream boxOut;
    std::ostringstream boxErr;
    const ParseOutcome outcome = parseCommandLine(static_cast<int>(args.size()), args.data(), options,
                                                  canPrint ? std::cout : boxOut, canPrint ? std::cerr : boxErr);
    if (!canPrint && outcome != ParseOutcome::Run)
        kit::ShowConsoleText(outcome == ParseOutcome::ExitOk ? boxOut.str() : boxErr.str(),
                             outcome != ParseOutcome::ExitOk);
    switch (outcome) {
        case ParseOutcome::ExitOk:
            return 0;
        case ParseOutcome::ExitUsage:
            return kUsageExitStatus;
        case ParseOutcome::Run:
            break;
    }
    // settings.ini, with the command line over it for this run only (the volumes among it).
    startSettings(userSettingsPath(), options, std::cerr);
    kit::UseSilentSound(options.noSound);
    const DemoMode mode = !options.recordDemo.empty() ? DemoMode::Record
                          : !options.playDemo.empty() ? DemoMode::Play
                          : !options.timeDemo.empty() ? DemoMode::Time
                                                      : DemoMode::Off;
    const std::string& demoFile = mode == DemoMode::Record ? options.recordDemo
                                  : mode == DemoMode::Play ? options.playDemo
                                                           : options.timeDemo;
    std::string error;
    // Taken from the folder the game was started in, before the data folder becomes current.
    if (!beginDemo(mode, paths::FromCurrentFolder(demoFile), error)) {
        std::cerr << (args.empty() ? "hunters-trail" : args[0]) << ": demo " << demoFile << ": " << error
                  << "\n";
        return kUsageExitStatus;
    }
    // F12 and the other keys of the shell's own, from the intro on.
    installShellKeys();
    // SIGINT, SIGTERM and SIGHUP close the game the way its window's close does.
    win::CatchCloseSignals();
    // The game opens its files by their plain names from here on.
    if (!enterDataFolder(options.dataDir)) return kNoDataExitStatus;
    const int code = WinMain(nullptr, nullptr, "", win::SW_SHOWDEFAULT);
    // A normal run released everything at WM_DESTROY; after a failed start this frees what was made.
    releaseAll();
    finishSettings();
    if (startupFailed()) return code == 0 ? 1 : code;
    const int demoStatus = finishDemo(std::cout, std::cerr);
    return code != 0 ? code : demoStatus;
}

}  // namespace

int main(int argc, char** argv) { return kit::EndProcess(run(argc, argv)); }
