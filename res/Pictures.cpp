#include "res/Pictures.h"

#include "res/resource.h"

QIcon LoadIcon(int id) {
    if (id != IDI_APP) {
        return QIcon();
    }
    // The file holds the 32 x 32 and the 16 x 16 image; QIcon picks by the size asked for.
    return QIcon(QStringLiteral(":/res/icons/128.ico"));
}

QPixmap LoadBitmap(int id) {
    if (id != IDB_TITLE) {
        return QPixmap();
    }
    return QPixmap(QStringLiteral(":/res/bitmaps/134"));
}
