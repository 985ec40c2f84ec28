// Draws the program's pictures and writes them as 16-colour files:
//   zorvik_draw_pictures OUTDIR [--png]
// OUTDIR receives "title.bmp" (bitmap 134) and "app.ico" (icon 128, 32 x 32 and 16 x 16);
// --png also writes PNG previews of what the files hold.
#include "tools/pictures/Bmp4Writer.h"
#include "tools/pictures/Palette16.h"
#include "tools/pictures/Pictures.h"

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

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zorvik_draw_pictures OUTDIR [--png]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const bool previews = argc > 2 && QByteArray(argv[2]) == "--png";
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "zorvik_draw_pictures: cannot create %s\n", argv[1]);
        return 1;
    }

    const Palette16& palette = StandardPalette16();
    const QImage title = QuantiseTo16(DrawTitlePicture(), palette);
    const QImage icon32 = QuantiseTo16(DrawAppIcon(32), palette);
    const QImage icon16 = QuantiseTo16(DrawAppIcon(16), palette);
    bool ok = WriteFile(out.filePath("title.bmp"), WriteBmp4(title)) &&
              WriteFile(out.filePath("app.ico"), WriteIco4({icon32, icon16}));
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
