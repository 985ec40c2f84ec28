// Zorvik: pop the rising bubbles before they escape. Everything happens in CGameApp.
#include "app/AppIdentity.h"
#include "app/CGameApp.h"
#include "app/CommandLine.h"
#include "app/Translations.h"
#include "platform/ProcessStart.h"

#include <QApplication>
#include <iostream>

int main(int argc, char** argv) {
    PrepareProcess();
    if (const std::optional<int> answered = CommandLine::Answer(argc, argv, std::cout)) {
        return *answered;
    }
    if (const std::optional<int> refused = CommandLine::RefuseUnknown(argc, argv, std::cerr)) {
        return *refused;
    }
    QApplication application(argc, argv);
    if (const std::optional<int> refused = CommandLine::RefuseTheRest(argc, argv, std::cerr)) {
        return *refused;
    }
    SetApplicationIdentity();
    // Not before: --help and a refused option speak English, as the manual page does.
    Translations::InstallForPlayer();
    CGameApp theApp;
    theApp.InitInstance();
    return 0;
}
