// What the desktop sees of the program: every window of the screen flow shows the program's
// icon at every size the desktop asks for, and the windows name the program's desktop entry.
#include "app/AppIdentity.h"

#include "app/CDialogFactory.h"
#include "app/CGameDlg.h"
#include "app/CHighScoresDlg.h"
#include "app/CMainMenuDlg.h"
#include "app/CNewHighScoreDlg.h"
#include "app/CNoHighScoreDlg.h"
#include "app/COptionsDlg.h"
#include "render/CSoftwareRenderer.h"
#include "scores/CHighScores.h"
#include "sound/CSoundPlayer.h"
#include "tests/support/ModalScript.h"

#include <QGuiApplication>
#include <QIcon>
#include <memory>
#include <string>

namespace {

// The sizes the build draws the icon at (ZORVIK_ICON_SIZES).
QList<int> IconSizes() {
    QList<int> sizes;
    for (const QString& size : QStringLiteral(ZORVIK_ICON_SIZES).split(QChar(','))) {
        sizes.append(size.toInt());
    }
    return sizes;
}

} // namespace

class AppIdentityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetApplicationIdentity(); }

    void theWindowsNameTheDesktopEntry() {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.zorvik.Zorvik"));
    }

    void theProgramsIconComesAtEverySizeInItsOwnPixels() {
        const QIcon icon = QApplication::windowIcon();
        for (const int size : IconSizes()) {
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                     qPrintable(QString::number(size)));
            // Drawn at that size, not scaled from another: the corners are clear, the middle not.
            const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
        }
    }

    void everyWindowOfTheFlowShowsTheProgramsIcon() {
        CDialogFactory factory;
        const std::string startDir = "/tmp";
        CHighScores scores;
        int displayMode = 0;
        std::unique_ptr<CGameDlg> game = factory.CreateGame();
        game->m_renderer = new CSoftwareRenderer();
        game->m_soundPlayer = new CSoundPlayer(0);
        const std::unique_ptr<CDialog> dialogs[] = {
            factory.CreateMainMenu(&startDir),
            factory.CreateHighScores(&scores),
            factory.CreateNoHighScore(),
            factory.CreateNewHighScore(&scores),
            std::move(game),
            factory.CreateOptions(&displayMode),
        };
        const QIcon program = QApplication::windowIcon();
        for (const std::unique_ptr<CDialog>& dialog : dialogs) {
            RunModal(*dialog, [&](QWidget* window) {
                const QIcon shown = window->windowIcon();
                for (const int size : IconSizes()) {
                    QCOMPARE(shown.pixmap(QSize(size, size), 1.0).toImage(),
                             program.pixmap(QSize(size, size), 1.0).toImage());
                }
            });
        }
    }
};

QTEST_MAIN(AppIdentityTest)
#include "AppIdentityTest.moc"
