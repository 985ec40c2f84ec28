// Zorvik: pop the rising bubbles before they escape. Everything happens in CGameApp.
#include "app/AppIdentity.h"
#include "app/CGameApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    SetApplicationIdentity();
    CGameApp theApp;
    theApp.InitInstance();
    return 0;
}
