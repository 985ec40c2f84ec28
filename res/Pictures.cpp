#include "res/Pictures.h"

#include "res/resource.h"

#include <QDir>
#include <QFileInfo>

QIcon LoadIcon(int id) {
    if (id != IDI_APP) {
        return QIcon();
    }
    // The file holds the 32 x 32 and the 16 x 16 image; the larger sizes, drawn in the same 16
    // colours, serve task bars and dense screens. QIcon picks by the device pixels asked for.
    QIcon icon(QStringLiteral(":/res/icons/128.ico"));
    const QDir sizes(QStringLiteral(":/res/icons/128"));
    for (const QString& file : sizes.entryList(QDir::Files)) {
        const int size = QFileInfo(file).baseName().toInt();
        if (!icon.availableSizes().contains(QSize(size, size))) {
            icon.addFile(sizes.filePath(file), QSize(size, size));
        }
    }
    return icon;
}

QPixmap LoadBitmap(int id, int density) {
    if (id != IDB_TITLE || (density != 1 && density != 2)) {
        return QPixmap();
    }
    // The generator draws "<id>@2x" from the same strokes at twice the size.
    QPixmap bitmap(density == 1 ? QStringLiteral(":/res/bitmaps/134")
                                : QStringLiteral(":/res/bitmaps/134@2x"));
    bitmap.setDevicePixelRatio(density);
    return bitmap;
}
