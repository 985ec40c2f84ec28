// Zorvik: pop the rising bubbles before they escape. Everything happens in CGameApp.
#include "app/AppIdentity.h"
#include "app/CGameApp.h"
#include "app/CommandLine.h"

#include <QApplication>
#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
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
    CGameApp theApp;
    theApp.InitInstance();
    return 0;
}
