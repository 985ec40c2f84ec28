/*
 * Runs the start as a chain of steps in a fixed order, where a step that yields an exit status
 * ends the program before the game object is made.
 */
#include "app/GameStart.h"

#include "app/AppIdentity.h"
#include "app/CGameApp.h"
#include "app/CommandLine.h"
#include "app/Translations.h"
#include "platform/SessionPlatform.h"
#include "system/ProcessStart.h"

#include <QApplication>
#include <cstdlib>
#include <iostream>

int GameStart::Run(int argc, char** argv,
                   const std::function<std::optional<int>()>& enterStartDir) {
    PrepareProcess();
    if (const std::optional<int> answered = CommandLine::Answer(argc, argv, std::cout)) {
        return *answered;
    }
    if (const std::optional<int> refused = CommandLine::RefuseUnknown(argc, argv, std::cerr)) {
        return *refused;
    }
    // The application loads its platform plugin when it is made.
    if (const std::optional<std::string> platform =
            SessionPlatform::Choose(SessionPlatform::ProcessVariable, argc, argv)) {
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
    }
    // Holds argc by reference and removes the options it takes from argc and argv, so the check
    // below sees only the rest.
    QApplication application(argc, argv);
    if (const std::optional<int> refused = CommandLine::RefuseTheRest(argc, argv, std::cerr)) {
        return *refused;
    }
    SetApplicationIdentity();
    // Not before: --help and a refused option speak English, as the manual page does.
    Translations::InstallForPlayer();
    // Comes after the translations because the launcher's callback may report failure in a
    // translated message box.
    if (enterStartDir) {
        if (const std::optional<int> refused = enterStartDir()) {
            return *refused;
        }
    }
    // Declared after the application, so it is destroyed first, while Qt is still up.
    CGameApp theApp;
    theApp.InitInstance();
    return EXIT_SUCCESS;
}
