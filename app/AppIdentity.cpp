/*
 * Sets three application-wide Qt properties; the name and desktop id are read back later to label
 * the sound stream.
 */
#include "app/AppIdentity.h"

#include "res/Pictures.h"
#include "res/ProgramName.h"
#include "res/resource.h"

#include <QApplication>

void SetApplicationIdentity() {
    QApplication::setApplicationName(QString::fromUtf8(kProgramName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
    QApplication::setWindowIcon(LoadIcon(IDI_APP));
}
