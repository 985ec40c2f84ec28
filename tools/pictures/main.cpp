// Draws the program's pictures and writes them as 16-colour files:
//   zorvik_draw_pictures OUTDIR [ICON_SIZE...] [--png]
// OUTDIR receives "title.bmp" (bitmap 134), "title@2x.bmp" (the same at twice the density),
// "app.ico" (icon 128, 32 x 32 and 16 x 16), "app-<size>.png" for each ICON_SIZE and the
// scalable "app.svg". --png also writes PNG previews of what the files hold.
#include "tools/pictures/Bmp4Writer.h"
#include "tools/pictures/Palette16.h"
#include "tools/pictures/Pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <cstdio>

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "zorvik_draw_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A palette PNG of the 16 colours, its transparent entry kept as such.
QByteArray Png(const QImage& indexed) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    indexed.save(&buffer, "PNG");
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zorvik_draw_pictures OUTDIR [ICON_SIZE...] [--png]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool previews = false;
    QList<int> iconSizes;
    for (int i = 2; i < argc; ++i) {
        bool isSize = false;
        const int size = QByteArray(argv[i]).toInt(&isSize);
        if (QByteArray(argv[i]) == "--png") {
            previews = true;
        } else if (isSize && size > 0 && size <= 1024) {
            iconSizes.append(size);
        } else {
            std::fprintf(stderr, "zorvik_draw_pictures: not an icon size: %s\n", argv[i]);
            return 2;
        }
    }
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "zorvik_draw_pictures: cannot create %s\n", argv[1]);
        return 1;
    }

    const Palette16& palette = StandardPalette16();
    const QImage title = QuantiseTo16(DrawTitlePicture(), palette);
    const QImage title2x = QuantiseTo16(DrawTitlePicture(2), palette);
    const QImage icon32 = QuantiseTo16(DrawAppIcon(32), palette);
    const QImage icon16 = QuantiseTo16(DrawAppIcon(16), palette);
    bool ok = WriteFile(out.filePath("title.bmp"), WriteBmp4(title)) &&
              WriteFile(out.filePath("title@2x.bmp"), WriteBmp4(title2x)) &&
              WriteFile(out.filePath("app.ico"), WriteIco4({icon32, icon16})) &&
              WriteFile(out.filePath("app.svg"), AppIconSvg());
    for (const int size : iconSizes) {
        ok = ok && WriteFile(out.filePath(QString("app-%1.png").arg(size)),
                             Png(QuantiseTo16(DrawAppIcon(size), palette)));
    }
    if (ok && previews) {
        // Read back through Qt's own readers, so the previews show what the program loads.
        ok = QImage(out.filePath("title.bmp"))
                 .scaled(800, 400)
                 .save(out.filePath("title-preview.png"));
        QImageReader icons(out.filePath("app.ico"));
        for (int i = 0; ok && i < icons.imageCount(); ++i) {
            icons.jumpToImage(i);
            const QImage image = icons.read();
            ok = image.scaled(256, 256).save(
                out.filePath(QString("icon%1-preview.png").arg(image.width())));
        }
    }
    return ok ? 0 : 1;
}
