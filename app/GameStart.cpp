#include "app/GameStart.h"

#include "app/AppIdentity.h"
#include "app/CGameApp.h"
#include "app/CommandLine.h"

#include <QApplication>
#include <csignal>
#include <cstdlib>
#include <iostream>

int GameStart::Run(int argc, char** argv,
                   const std::function<std::optional<int>()>& enterStartDir) {
    // A write past the file-size limit (ulimit -f) fails like a full disk, and the save says
    // so, instead of the signal ending the game with the lock and a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    if (const std::optional<int> answered = CommandLine::Answer(argc, argv, std::cout)) {
        return *answered;
    }
    QApplication application(argc, argv);
    if (const std::optional<int> refused = CommandLine::RefuseTheRest(argc, argv, std::cerr)) {
        return *refused;
    }
    SetApplicationIdentity();
    if (enterStartDir) {
        if (const std::optional<int> refused = enterStartDir()) {
            return *refused;
        }
    }
    CGameApp theApp;
    theApp.InitInstance();
    return EXIT_SUCCESS;
}
