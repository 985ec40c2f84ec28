// The main menu's title picture at the screen's scale (QT_SCALE_FACTOR, set by CTest: 1, 1.5
// and 2): read back from the shown window, it holds only the colours of its 16-colour palette
// (no blur), and at a whole multiple of the picture's densities it is that drawing exactly.
#include "app/CMainMenuDlg.h"
#include "res/resource.h"
#include "tests/support/ModalScript.h"

#include <QLabel>
#include <QSet>
#include <QStyle>
#include <cmath>
#include <string>

class TitlePictureScaleTest : public QObject {
    Q_OBJECT

private slots:
    void theTitleShowsOnlyItsPaletteAtEveryScale() {
        // The bitmaps as stored: 16-colour palettes, the second at twice the density.
        const QImage title(QStringLiteral(":/res/bitmaps/134"));
        const QImage title2x(QStringLiteral(":/res/bitmaps/134@2x"));
        QCOMPARE(title.size(), QSize(200, 100));
        QCOMPARE(title2x.size(), QSize(400, 200));
        QSet<QRgb> palette;
        for (const QRgb colour : title.colorTable() + title2x.colorTable()) {
            palette.insert(colour | 0xff000000u);
        }
        QVERIFY(palette.size() <= 16);

        const std::string startDir = "/tmp";
        CMainMenuDlg menu(&startDir);
        RunModal(menu, [&](QWidget* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QLabel* picture = nullptr;
            for (QLabel* label : window->findChildren<QLabel*>()) {
                if (!label->pixmap().isNull()) {
                    picture = label;
                }
            }
            QVERIFY(picture);
            const qreal ratio = picture->devicePixelRatioF();
            QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
            // The picture's own logical place in the control, then in device pixels, less a
            // pixel at each edge where a fractional place may meet the ground.
            const QRect logical = QStyle::alignedRect(Qt::LeftToRight, picture->alignment(),
                                                      QSize(200, 100), picture->rect());
            const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRect device(std::ceil(logical.x() * ratio) + 1,
                               std::ceil(logical.y() * ratio) + 1, std::floor(200 * ratio) - 2,
                               std::floor(100 * ratio) - 2);
            QSet<QRgb> colours;
            for (int y = device.top(); y <= device.bottom(); ++y) {
                for (int x = device.left(); x <= device.right(); ++x) {
                    colours.insert(shown.pixel(x, y));
                }
            }
            const QSet<QRgb> strangers = colours - palette;
            QVERIFY2(strangers.isEmpty(),
                     qPrintable(QStringLiteral("%1 colours beyond the palette at scale %2")
                                    .arg(strangers.size())
                                    .arg(ratio)));
            QVERIFY(colours.contains(qRgb(255, 0, 255)) && colours.contains(qRgb(255, 255, 255)));
            if (ratio == 1 || ratio == 2) {
                const QImage drawing =
                    (ratio == 1 ? title : title2x).convertToFormat(QImage::Format_RGB32);
                const QPoint at(qRound(logical.x() * ratio), qRound(logical.y() * ratio));
                QCOMPARE(shown.copy(QRect(at, drawing.size())), drawing);
            }
        });
    }
};

QTEST_MAIN(TitlePictureScaleTest)
#include "TitlePictureScaleTest.moc"
