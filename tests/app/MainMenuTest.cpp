// The main menu on the offscreen platform: its buttons, keys, picture, icon and help page.
#include "app/CMainMenuDlg.h"
#include "app/Screen.h"
#include "res/resource.h"
#include "tests/support/CScopedLanguage.h"
#include "tests/support/FakeXdgOpen.h"
#include "tests/support/ModalScript.h"

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <string>

// The menu is given the address of its start directory. Each test therefore declares that string
// before the menu, so that it is destroyed after it.
class MainMenuTest : public QObject {
    Q_OBJECT

private slots:
    void eachButtonNamesItsScreen_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("New Game") << IDC_NEW_GAME << Screen::NewGame;
        QTest::newRow("High Scores") << IDC_HIGH_SCORES << Screen::HighScores;
        QTest::newRow("Options") << IDC_OPTIONS << Screen::Options;
        // Exit carries the standard IDOK, yet has to end the menu with Quit like the other ways of
        // closing it.
        QTest::newRow("Exit") << IDOK << Screen::Quit;
    }

    void eachButtonNamesItsScreen() {
        QFETCH(int, button);
        QFETCH(int, result);
        const std::string startDir = "/tmp";
        CMainMenuDlg menu(&startDir);
        // RunModal returns the result that the dialog ended with. A click that did not end the
        // menu would give kScriptEnded instead and fail the comparison.
        QCOMPARE(
            RunModal(menu,
                     [&](QWidget*) { QTest::mouseClick(menu.GetDlgItem(button), Qt::LeftButton); }),
            result);
    }

    void keysAndTheCloseRequest_data() {
        QTest::addColumn<WayOut>("way");
        QTest::addColumn<int>("result");
        // The focus starts on "New &Game", which Enter presses.
        QTest::newRow("Enter") << WayOut::Enter << Screen::NewGame;
        // Escape and the window's close request have to give the same result as the Exit button,
        // so the caller needs no separate case for them.
        QTest::newRow("Escape quits") << WayOut::Escape << Screen::Quit;
        QTest::newRow("close request quits") << WayOut::Close << Screen::Quit;
    }

    void keysAndTheCloseRequest() {
        QFETCH(WayOut, way);
        QFETCH(int, result);
        const std::string startDir = "/tmp";
        CMainMenuDlg menu(&startDir);
        QCOMPARE(RunModal(menu, [&](QWidget* window) { Leave(menu, window, way, IDOK); }), result);
    }

    void opensStartsFocusedAndShowsIconAndTitlePicture() {
        const std::string startDir = "/tmp";
        CMainMenuDlg menu(&startDir);
        RunModal(menu, [&](QWidget* window) {
            window->activateWindow();
            // QApplication::focusWidget() is null as long as no window of the program is active,
            // so the focus can be checked only after this wait.
            QVERIFY(QTest::qWaitForWindowActive(window));
            QCOMPARE(QApplication::focusWidget(), menu.GetDlgItem(IDC_NEW_GAME));
            QCOMPARE(window->windowTitle(), QStringLiteral("Zorvik"));
            const QIcon icon = window->windowIcon();
            QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
            QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
            // The title picture lies above the buttons and inside the window.
            QLabel* picture = nullptr;
            for (QLabel* label : window->findChildren<QLabel*>()) {
                // Labels that show text have a null pixmap, so this finds the picture without
                // knowing its control.
                if (!label->pixmap().isNull()) {
                    picture = label;
                }
            }
            QVERIFY(picture);
            // The template's box rounds to a pixel short of the bitmap's width: the bitmap
            // shows at its own size all the same, centred on the box, which grows to it.
            const QRect box = menu.MapDialogRect(QRect(9, 12, 133, 62));
            QCOMPARE(box, QRect(14, 20, 199, 100));
            QCOMPARE(picture->geometry(), QRect(14, 20, 200, 100));
            QCOMPARE(picture->alignment(), Qt::AlignCenter);
            QCOMPARE(picture->pixmap().size(), QSize(200, 100));
            QVERIFY(window->rect().contains(picture->geometry()));
            // QRect::bottom() is the last row inside the rectangle: a picture at 20 and 100 high
            // ends at 119, and the buttons have to start below that.
            QVERIFY(picture->geometry().bottom() < menu.GetDlgItem(IDC_NEW_GAME)->y());
            QVERIFY(picture->geometry().bottom() < menu.GetDlgItem(IDC_HIGH_SCORES)->y());
        });
    }

    void instructionsOpenTheHelpPageOfTheStartDirectoryAndTheMenuStays_data() {
        QTest::addColumn<QString>("startDir");
        QTest::newRow("plain") << "/home/ann/zorvik";
        // In a URL "#" would start a fragment and "%" an escape. A shell would split at the spaces
        // and run what is in "$(...)". The last letters test a name outside ASCII.
        QTest::newRow("characters a URL or a shell would take apart")
            << QString::fromUtf8("/tmp/my games/#1 100% \"x\"; $(rm) J\u00f6rg");
    }

    void instructionsOpenTheHelpPageOfTheStartDirectoryAndTheMenuStays() {
        QFETCH(QString, startDir);
        // The directory is handed over as bytes in the encoding of file names, not as a QString.
        const std::string dir = QFile::encodeName(startDir).toStdString();
        CMainMenuDlg menu(&dir);
        QList<QUrl> opened;
        // Stands in for the desktop's opener, so no browser is started. Returning true says that
        // the opener has started. The second argument, the callback for a later failure, is not
        // needed here.
        menu.SetHelpOpener([&](const QUrl& page, const std::function<void()>&) {
            opened << page;
            return true;
        });
        const int ended = RunModal(menu, [&](QWidget* window) {
            QTest::mouseClick(menu.GetDlgItem(IDC_INSTRUCTIONS), Qt::LeftButton);
            // The second click shows that the menu still answers after the page was opened once.
            QTest::mouseClick(menu.GetDlgItem(IDC_INSTRUCTIONS), Qt::LeftButton);
            QVERIFY(window->isVisible());
            QCOMPARE(menu.GetWindow(), window);
        });
        QCOMPARE(ended, kScriptEnded); // the menu stayed until the script ended it
        QCOMPARE(opened.size(), 2);
        QVERIFY(opened[0].isLocalFile());
        // toLocalFile() undoes the URL's escapes, so the path comes back unchanged only if each
        // special character was encoded when the URL was made.
        QCOMPARE(opened[0].toLocalFile(), startDir + "/help.htm");
    }

    void instructionsOpenTheHelpPageInTheProgramsLanguageWhereThereIsOne_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("translated"); // the start directory holds its page
        QTest::addColumn<QString>("page");
        QTest::newRow("English") << "" << false << "help.htm";
        QTest::newRow("German") << "de" << true << "help.de.htm";
        // A language without its own page falls back to the English one rather than to a missing
        // file.
        QTest::newRow("German without its page") << "de" << false << "help.htm";
    }

    void instructionsOpenTheHelpPageInTheProgramsLanguageWhereThereIsOne() {
        QFETCH(QString, language);
        QFETCH(bool, translated);
        QFETCH(QString, page);
        QTemporaryDir startDir;
        QVERIFY(startDir.isValid());
        // The French page is there in every row and must never be chosen, so taking just any
        // translated page would fail.
        for (const QString& name : {QStringLiteral("help.htm"), QStringLiteral("help.fr.htm")}) {
            // Opening for writing creates the empty file, and the temporary QFile closes it at
            // once. Only the name matters to this test.
            QFile(startDir.filePath(name)).open(QIODevice::WriteOnly);
        }
        if (translated) {
            QFile(startDir.filePath("help." + language + ".htm")).open(QIODevice::WriteOnly);
        }
        // Stands before the menu is made and stays until the click, so the page is chosen in this
        // language.
        const CScopedLanguage inLanguage(language);
        QVERIFY(inLanguage.Loaded());
        const std::string dir = QFile::encodeName(startDir.path()).toStdString();
        CMainMenuDlg menu(&dir);
        QList<QUrl> opened;
        menu.SetHelpOpener([&](const QUrl& url, const std::function<void()>&) {
            opened << url;
            return true;
        });
        RunModal(menu, [&](QWidget*) {
            QTest::mouseClick(menu.GetDlgItem(IDC_INSTRUCTIONS), Qt::LeftButton);
        });
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].toLocalFile(), startDir.filePath(page));
    }

    void aHelpPageThatCannotBeOpenedIsNamedInAMessageAndTheMenuStays_data() {
        QTest::addColumn<QString>("opener"); // what the desktop's opener does, or "refuses"
        QTest::addColumn<bool>("told");
        // "missing" leaves the directory empty and "refuses" replaces the opener inside the
        // program. The other values are commands for the fake xdg-open to run, so "exit 3" makes
        // it end with status 3.
        QTest::newRow("no opener on the path") << "missing" << true;
        // As xdg-open does where no browser is installed: it starts, then finds no viewer.
        QTest::newRow("an opener that fails after it started") << "exit 3" << true;
        QTest::newRow("an opener that shows the page") << "exit 0" << false;
        QTest::newRow("an opener that cannot start anything") << "refuses" << true;
    }

    void aHelpPageThatCannotBeOpenedIsNamedInAMessageAndTheMenuStays() {
        QFETCH(QString, opener);
        QFETCH(bool, told);
        // The desktop's opener is the xdg-open on the path: this directory's, or none.
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        // The fake xdg-open leaves the address it was called with in this file, which shows both
        // that it ran and what it was asked to open.
        const QString asked = bin.filePath("asked");
        if (opener != "missing") {
            QVERIFY(WriteFakeXdgOpen(bin.path(), opener.toUtf8()));
        }
        const QByteArray path = qgetenv("PATH");
        // The path becomes this one directory alone, so an xdg-open installed on the machine
        // cannot be found and started instead.
        qputenv("PATH", QFile::encodeName(bin.path()));
        const std::string startDir = "/nonexistent/my games";
        CMainMenuDlg menu(&startDir);
        if (opener == "refuses") {
            // Returning false tells of the failure at once, without the callback that an opener
            // uses after it has started.
            menu.SetHelpOpener([](const QUrl&, const std::function<void()>&) { return false; });
        }
        QString text;
        QWidget* boxParent = nullptr;
        // The box may open during the click itself and run its own event loop, which would hold up
        // the script. A timer fires in that loop too and can press OK from there.
        QTimer answer; // answers the box whenever it comes
        connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                boxParent = box->parentWidget();
                // As plain text, characters in a path that look like markup are shown as they are.
                QCOMPARE(box->textFormat(), Qt::PlainText);
                box->button(QMessageBox::Ok)->click();
            }
        });
        answer.start(5);
        QCOMPARE(RunModal(menu,
                          [&](QWidget* window) {
                              QTest::mouseClick(menu.GetDlgItem(IDC_INSTRUCTIONS), Qt::LeftButton);
                              QCOMPARE(menu.GetWindow(), window);
                              if (opener.startsWith("exit")) {
                                  // The menu's loop runs on while the opener does.
                                  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(asked), 10000);
                                  QFile file(asked);
                                  QVERIFY(file.open(QIODevice::ReadOnly));
                                  // The address arrives encoded, with the space in "my games" as
                                  // "%20", so it is decoded before the comparison.
                                  QCOMPARE(QUrl::fromEncoded(file.readAll()),
                                           QUrl::fromLocalFile("/nonexistent/my games/help.htm"));
                              }
                              if (told) {
                                  QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 10000);
                              } else {
                                  // That no message comes can only be seen by waiting a while. The
                                  // timer would have caught a box shown in this time, and the
                                  // check after the run looks for its text.
                                  QTest::qWait(300);
                              }
                              QCOMPARE(menu.GetWindow(), window);
                              // Leaves through another button: the expected result HighScores
                              // shows that the menu still works after the failure.
                              QTest::mouseClick(menu.GetDlgItem(IDC_HIGH_SCORES), Qt::LeftButton);
                          }),
                 Screen::HighScores);
        // The path belongs to the whole process, so it is put back for the tests that follow.
        qputenv("PATH", path);
        if (told) {
            QCOMPARE(text, QStringLiteral("The help page could not be opened:\n"
                                          "/nonexistent/my games/help.htm"));
            // With a parent the box belongs to a window of the program and does not stand alone on
            // the desktop.
            QVERIFY(boxParent);
        } else {
            QVERIFY2(text.isEmpty(), qPrintable(text));
        }
    }

    // A failure told after the menu has gone shows nothing.
    void aFailureToldAfterTheMenuHasGoneShowsNothing() {
        const std::string startDir = "/nonexistent/my games";
        // Declared outside the block, so that the callback can still be called once the menu has
        // been destroyed.
        std::function<void()> failedLater;
        {
            CMainMenuDlg menu(&startDir);
            // Keeps the callback and claims success, like an opener that starts and fails only
            // much later.
            menu.SetHelpOpener([&](const QUrl&, const std::function<void()>& later) {
                failedLater = later;
                return true;
            });
            RunModal(menu, [&](QWidget*) {
                QTest::mouseClick(menu.GetDlgItem(IDC_INSTRUCTIONS), Qt::LeftButton);
            });
            QVERIFY(failedLater);
            failedLater(); // the window of that showing is gone
            QVERIFY(!QApplication::activeModalWidget());
        }
        // The callback must not reach into the menu without first finding out whether it still
        // exists: the block above has ended and the dialog is destroyed.
        failedLater(); // and so is the menu
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(MainMenuTest)
#include "MainMenuTest.moc"
