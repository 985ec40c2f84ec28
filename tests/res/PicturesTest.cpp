// The built-in pictures: the sizes and the 16-colour limit the dialogs rely on.
#include "res/Pictures.h"

#include "res/resource.h"

#include <QImage>
#include <QSet>
#include <QTest>

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void TitleBitmapIs200By100InAtMost16Colours() {
        const QPixmap title = LoadBitmap(IDB_TITLE);
        QCOMPARE(title.size(), QSize(200, 100));
        // The conversion makes every pixel opaque, so the colours in the set differ by colour
        // alone and compare equal to qRgb values.
        const QImage image = title.toImage().convertToFormat(QImage::Format_RGB32);
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                colours.insert(image.pixel(x, y));
            }
        }
        QVERIFY(colours.size() <= 16);
        QVERIFY(colours.contains(qRgb(0, 0, 0)));       // the ground
        QVERIFY(colours.contains(qRgb(255, 0, 255)));   // the name
        QVERIFY(colours.contains(qRgb(255, 255, 255))); // the bubbles
        QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));
    }

    void AppIconHolds32And16PixelImages() {
        const QIcon icon = LoadIcon(IDI_APP);
        QVERIFY(!icon.isNull());
        // pixmap() can scale a larger image down, so only the list of sizes proves that the icon
        // holds an image of its own for both.
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY(sizes.contains(QSize(32, 32)));
        QVERIFY(sizes.contains(QSize(16, 16)));
        // The corners are transparent: the icon is a round bubble.
        const QImage small = icon.pixmap(QSize(16, 16)).toImage();
        QCOMPARE(qAlpha(small.pixel(0, 0)), 0);
        // (8, 8) lies at the middle of the 16 x 16 image, well inside the round shape, so it must
        // be fully opaque.
        QVERIFY(qAlpha(small.pixel(8, 8)) == 255);
    }

    void UnknownIdsGiveNullPictures() {
        // Both ids exist, but each belongs to the other kind of picture: an icon's id must find no
        // bitmap, and a bitmap's id no icon.
        QVERIFY(LoadBitmap(IDI_APP).isNull());
        QVERIFY(LoadIcon(IDB_TITLE).isNull());
    }
};

QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
