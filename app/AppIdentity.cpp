#include "app/AppIdentity.h"

#include "res/Pictures.h"
#include "res/resource.h"

#include <QApplication>

void SetApplicationIdentity() {
    QApplication::setApplicationName(QStringLiteral("Zorvik"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
    QApplication::setWindowIcon(LoadIcon(IDI_APP));
}
