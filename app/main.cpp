// Zorvik: pop the rising bubbles before they escape. Everything happens in CGameApp, in the
// directory the program was started from.
#include "app/GameStart.h"

int main(int argc, char** argv) {
    return GameStart::Run(argc, argv);
}
