// The dialog layer on templates of its own: how it builds the controls, and how keys,
// commands, timers, clicks and window states reach a dialog's handlers.
#include "platform/CDialog.h"

#include "platform/DialogTemplate.h"
#include "tests/platform/CProbeDialog.h"
#include "tests/platform/TemplateChecks.h"
#include "tests/support/ModalScript.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>

namespace {

using namespace DialogStyle;
using namespace ItemStyle;
using Kind = DialogItemKind;

// The ids start at 10 to stay clear of IDOK and IDCANCEL, which the logs show as commands 1 and 2.
constexpr int kGo = 10;
constexpr int kAlso = 11;
constexpr int kName = 12;
constexpr int kMessage = 13;
constexpr int kList = 14;
constexpr int kFirstRadio = 15;
constexpr int kSecondRadio = 16;
constexpr int kCheck = 17;

constexpr int kSmallBitmap = 1; // 20 x 10, smaller than any box it is given
constexpr int kWideBitmap = 2;  // 400 x 50
constexpr int kTallBitmap = 3;  // 30 x 300
// 52 x 34: two pixels wider and one taller than the 50 x 33 pixels of its box, as dialog units
// round a box drawn to fit a bitmap.
constexpr int kNearlyFittingBitmap = 4;
// LoadTestBitmap has no case for this id and returns a null pixmap, which stands for a picture
// that cannot be found.
constexpr int kUnknownBitmap = 99;

// Drawn at one density only, like most pictures.
QPixmap LoadTestBitmap(int id, int density) {
    if (density != 1) {
        return QPixmap();
    }
    QSize size;
    switch (id) {
    case kSmallBitmap:
        size = QSize(20, 10);
        break;
    case kWideBitmap:
        size = QSize(400, 50);
        break;
    case kTallBitmap:
        size = QSize(30, 300);
        break;
    case kNearlyFittingBitmap:
        size = QSize(52, 34);
        break;
    default:
        return QPixmap();
    }
    QPixmap bitmap(size);
    // A new QPixmap of a given size has undefined contents until it is filled.
    bitmap.fill(Qt::magenta);
    return bitmap;
}

// The styles that all the templates share; some add a minimise box or more on top.
constexpr unsigned kSide = kPopup | DialogStyle::kCaption | kSysMenu | kModalFrame;

// Push buttons of which the first to take the focus is not the default one, and a picture.
constexpr DialogItem kButtonsItems[] = {
    {Kind::PushButton, kGo, "&Go", kTabStop, 10, 60, 50, 14},
    {Kind::PushButton, kAlso, "&Also", kTabStop, 70, 60, 50, 14},
    {Kind::PushButton, IDOK, "E&xit", kDefault | kTabStop, 40, 80, 50, 14},
    {Kind::Picture, kNoId, "", 0, 10, 10, 110, 40, kSmallBitmap},
};

// An edit that takes the focus first, and a read-only message that takes it last.
constexpr DialogItem kEntryItems[] = {
    {Kind::Edit, kName, "", kBorder | kAutoHScroll | kTabStop, 20, 60, 70, 14},
    {Kind::PushButton, IDOK, "OK", kDefault | kTabStop, 30, 80, 50, 14},
    {Kind::Edit, kMessage, "", kMultiLine | kCenter | kReadOnly | kTabStop, 10, 10, 100, 40},
};

// No control has the group style: the radio buttons, without tab stops, form one group.
constexpr DialogItem kChoicesItems[] = {
    {Kind::PushButton, IDOK, "OK", kDefault | kTabStop, 40, 70, 50, 14},
    {Kind::GroupBox, kNoId, "Kind", 0, 10, 10, 60, 40},
    {Kind::RadioButton, kFirstRadio, "First", 0, 15, 22, 44, 10},
    {Kind::RadioButton, kSecondRadio, "Second", 0, 15, 36, 44, 10},
    {Kind::CheckBox, kCheck, "Check", kTabStop, 80, 20, 40, 10},
};

// A label, a report that nothing clicks and a message that no tab reaches.
constexpr DialogItem kReportItems[] = {
    {Kind::Text, kNoId, "Report", kGroup, 40, 5, 40, 8},
    {Kind::ListView, kList, "List1", kReport | kNoScroll | kNoSortHeader | kDisabled, 10, 15, 110,
     50},
    {Kind::Edit, kMessage, "", kMultiLine | kCenter | kReadOnly, 10, 70, 110, 30},
    {Kind::PushButton, IDOK, "Continue", kDefault | kTabStop, 40, 105, 50, 14},
};

// Boxes for bitmaps smaller, wider and taller than they are, and for no bitmap at all.
constexpr DialogItem kPicturesItems[] = {
    {Kind::Picture, kNoId, "", 0, 5, 5, 60, 30, kSmallBitmap},
    {Kind::Picture, kNoId, "", 0, 70, 5, 100, 30, kWideBitmap},
    {Kind::Picture, kNoId, "", 0, 5, 40, 40, 60, kTallBitmap},
    {Kind::Picture, kNoId, "", 0, 70, 40, 40, 30, kUnknownBitmap},
    {Kind::Picture, kNoId, "", 0, 120, 40, 33, 20, kNearlyFittingBitmap},
};

// The tests' templates differ in their styles, sizes and controls only.
constexpr DialogTemplate MakeTemplate(int id, const char* caption, unsigned style, int cx, int cy,
                                      std::span<const DialogItem> items,
                                      QPixmap (*loadBitmap)(int, int) = nullptr) {
    // Position and font are the same for all templates, so dialog units convert to pixels alike in
    // each of them. The items are held as a span, so they must outlive the template; the arrays
    // above have static storage.
    return {id, caption, style, 0, 0, cx, cy, 8, "MS Sans Serif", items, loadBitmap};
}

constexpr DialogTemplate kButtons =
    MakeTemplate(1, "Buttons", kPopup | kVisible | kSide | kMinimizeBox | kAppWindow, 130, 100,
                 kButtonsItems, LoadTestBitmap);
constexpr DialogTemplate kEntry = MakeTemplate(2, "Entry", kSide, 120, 100, kEntryItems);
constexpr DialogTemplate kChoices = MakeTemplate(3, "Choices", kSide, 130, 90, kChoicesItems);
constexpr DialogTemplate kReportDialog =
    MakeTemplate(4, "Report", kSide | kMinimizeBox, 130, 125, kReportItems);
// The wide and tall bitmaps exceed their boxes by far and are shrunk, while the nearly fitting one
// is only 2 x 1 pixels too large and keeps its size.
constexpr DialogTemplate kPictures =
    MakeTemplate(5, "Pictures", kSide, 175, 105, kPicturesItems, LoadTestBitmap);
// The same pictures with nowhere to load them from.
constexpr DialogTemplate kPicturesWithoutBitmaps =
    MakeTemplate(6, "No pictures", kSide, 175, 105, kPicturesItems);

} // namespace

// Lets QtTest store template pointers in its data tables. The macro has to stand outside any
// namespace and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(const DialogTemplate*)

class CDialogTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs the private slots as tests. A slot named like a test with _data at the end is
    // not a test but fills that test's table first, so the two names must be changed together.
    void controlsSitAtTheirDialogUnitsInTemplateOrder_data();
    void controlsSitAtTheirDialogUnitsInTemplateOrder();
    void pictureKeepsItsBitmapsSizeCentredAndShrinksOnlyToFit_data();
    void pictureKeepsItsBitmapsSizeCentredAndShrinksOnlyToFit();
    void windowIsFixedWithTheTemplatesBoxes_data();
    void windowIsFixedWithTheTemplatesBoxes();
    void tabVisitsTheTabStopsInTemplateOrder_data();
    void tabVisitsTheTabStopsInTemplateOrder();
    void keysAndCloseRequestReachTheirHandlers_data();
    void keysAndCloseRequestReachTheirHandlers();
    void doModalReturnsTheFirstEndDialogResult();
    void endDialogInOnInitDialogNeverShowsTheWindow();
    void everyShowingStartsWithFreshControls();
    void timersDeliverTheirOwnIds();
    void noHandlerRunsAfterEndDialog();
    void leftClicksOnTheGroundArriveInClientPixels();
    void aWindowHeldLargerShowsItsClientAreaInTheMiddle();
    void minimiseAndRestoreArriveAsSizeTypes();
    void paintRunsAtOnceOnRepaint();
    void repaintFillsTheGroundOnlyWhereAControlLies_data();
    void repaintFillsTheGroundOnlyWhereAControlLies();
    void radioButtonsOfOneGroupAreExclusive();
    void multiLineEditShowsCrLfTextCentred();
    void listViewIsAFixedDisabledReport();
    void withoutATemplateDoModalFailsWithMinusOne();
};

void CDialogTest::controlsSitAtTheirDialogUnitsInTemplateOrder_data() {
    QTest::addColumn<const DialogTemplate*>("dialog");
    // The rows keep only pointers, which stay valid because the templates are constants at
    // namespace scope. The captions serve as row names and so should differ.
    for (const DialogTemplate* dialog :
         {&kButtons, &kEntry, &kChoices, &kReportDialog, &kPictures, &kPicturesWithoutBitmaps}) {
        QTest::newRow(dialog->caption) << dialog;
    }
}

void CDialogTest::controlsSitAtTheirDialogUnitsInTemplateOrder() {
    QFETCH(const DialogTemplate*, dialog);
    TemplateChecks::VerifyBuiltAsTemplate(*dialog);
}

void CDialogTest::pictureKeepsItsBitmapsSizeCentredAndShrinksOnlyToFit_data() {
    QTest::addColumn<int>("item");
    // The numbers are indexes into kPicturesItems, so a change to the order of that array must be
    // followed here.
    QTest::newRow("smaller than its box: as it is") << 0;
    QTest::newRow("wider: shrunk to the box's width") << 1;
    QTest::newRow("taller: shrunk to the box's height") << 2;
    QTest::newRow("unknown: empty") << 3;
    QTest::newRow("a few pixels larger: as it is, the box grown around it") << 4;
}

void CDialogTest::pictureKeepsItsBitmapsSizeCentredAndShrinksOnlyToFit() {
    QFETCH(int, item);
    const DialogItem& picture = kPicturesItems[item];
    CProbeDialog probe(&kPictures);
    RunModal(probe, [&](QWidget* window) {
        // Direct children come back in the order they were created, which is the template's order,
        // so labels[item] is the control built from kPicturesItems[item].
        const QList<QLabel*> labels = window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        // Also guards the indexing below. A failed check in this lambda returns from the lambda
        // only; the test function itself carries on after RunModal.
        QCOMPARE(labels.size(), qsizetype(std::size(kPicturesItems)));
        const QRect box = probe.MapDialogRect(QRect(picture.x, picture.y, picture.cx, picture.cy));
        // Loaded anew to compare with the label; for the unknown id it is null, and the size check
        // below is skipped.
        const QPixmap bitmap = LoadTestBitmap(picture.imageId, 1);
        TemplateChecks::VerifyPicture(labels[item], box, bitmap);
        if (!bitmap.isNull()) {
            const QSize shown = labels[item]->pixmap().size();
            // A bitmap smaller than its box must not be stretched: the 20 x 10 one stays at most
            // 20 x 10.
            QVERIFY(shown.width() <= bitmap.width() && shown.height() <= bitmap.height());
        }
    });
}

void CDialogTest::windowIsFixedWithTheTemplatesBoxes_data() {
    QTest::addColumn<const DialogTemplate*>("dialog");
    // The three rows cover a minimise box with the application window style, neither of them, and
    // a minimise box alone.
    QTest::newRow("application window with a minimise box") << &kButtons;
    QTest::newRow("without a minimise box") << &kEntry;
    QTest::newRow("with a minimise box") << &kReportDialog;
}

void CDialogTest::windowIsFixedWithTheTemplatesBoxes() {
    QFETCH(const DialogTemplate*, dialog);
    TemplateChecks::VerifyFixedWithTheTemplatesBoxes(*dialog);
}

void CDialogTest::tabVisitsTheTabStopsInTemplateOrder_data() {
    QTest::addColumn<const DialogTemplate*>("dialog");
    QTest::addColumn<QList<int>>("tabStops");
    // The default button comes last here: the order follows the template, and being the default
    // gives no precedence.
    QTest::newRow("buttons") << &kButtons << QList<int>{kGo, kAlso, IDOK};
    QTest::newRow("entry") << &kEntry << QList<int>{kName, IDOK, kMessage};
    // The radio buttons carry no tab stop.
    QTest::newRow("choices") << &kChoices << QList<int>{IDOK, kCheck};
    // The disabled list and the message without a tab stop are passed over, which leaves the one
    // button.
    QTest::newRow("report") << &kReportDialog << QList<int>{IDOK};
}

void CDialogTest::tabVisitsTheTabStopsInTemplateOrder() {
    QFETCH(const DialogTemplate*, dialog);
    QFETCH(QList<int>, tabStops);
    // OnInitDialog returned true: the first tab stop has the focus.
    TemplateChecks::VerifyTabStops(*dialog, tabStops);
}

void CDialogTest::keysAndCloseRequestReachTheirHandlers_data() {
    QTest::addColumn<const DialogTemplate*>("dialog");
    QTest::addColumn<WayOut>("way");
    // The value is 0 in rows whose way out names no button.
    QTest::addColumn<int>("button"); // that a click or a mnemonic presses
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("result");
    // The log shows the order of the calls: the general command handler runs first and the OK or
    // Cancel handler after it.
    const QStringList ok{"command 1", "ok"};
    const QStringList cancel{"command 2", "cancel"};
    QTest::newRow("Enter on the default button") << &kChoices << WayOut::Enter << 0 << ok << IDOK;
    QTest::newRow("Enter in an edit") << &kEntry << WayOut::Enter << 0 << ok << IDOK;
    QTest::newRow("Space on the focused button") << &kChoices << WayOut::Space << 0 << ok << IDOK;
    QTest::newRow("Escape") << &kChoices << WayOut::Escape << 0 << cancel << IDCANCEL;
    QTest::newRow("Escape in an edit") << &kEntry << WayOut::Escape << 0 << cancel << IDCANCEL;
    // A close request is logged on its own and then takes the same path as Cancel, so it adds one
    // entry in front and ends with the same result.
    QTest::newRow("close request")
        << &kChoices << WayOut::Close << 0 << (QStringList{"close"} + cancel) << IDCANCEL;
    // "&Go" is not the default button; its click is its own command.
    QTest::newRow("click on a push button")
        << &kButtons << WayOut::Click << kGo << QStringList{"command 10"} << kScriptEnded;
    // The first tab stop, kGo, has the focus when the dialog opens. Enter presses that button, not
    // the default one, so the log has command 10 rather than command 1.
    QTest::newRow("Enter on a focused push button")
        << &kButtons << WayOut::Enter << 0 << QStringList{"command 10"} << kScriptEnded;
    // The focus is still on "&Go" here, so command 11 can only come from the mnemonic of "&Also".
    QTest::newRow("mnemonic") << &kButtons << WayOut::Mnemonic << kAlso << QStringList{"command 11"}
                              << kScriptEnded;
}

void CDialogTest::keysAndCloseRequestReachTheirHandlers() {
    QFETCH(const DialogTemplate*, dialog);
    QFETCH(WayOut, way);
    QFETCH(int, button);
    QFETCH(QStringList, log);
    QFETCH(int, result);
    CProbeDialog probe(dialog);
    const int ended = RunModal(probe, [&](QWidget* window) { Leave(probe, window, way, button); });
    // Compared after RunModal has returned, so that handlers called while the dialog closes would
    // show up in the log too.
    QCOMPARE(probe.m_log, log);
    QCOMPARE(ended, result);
}

void CDialogTest::doModalReturnsTheFirstEndDialogResult() {
    CProbeDialog probe(&kChoices);
    const int result = RunModal(probe, [&](QWidget*) {
        probe.EndDialog(42);
        // The second call comes while the window still exists, and its result must not replace the
        // 42.
        probe.EndDialog(7);
        // The window lives on until control returns to the loop.
        QVERIFY(probe.GetWindow());
    });
    QCOMPARE(result, 42);
    // Once the modal loop is over the dialog no longer has a window, though the probe object lives
    // on.
    QVERIFY(!probe.GetWindow());
}

void CDialogTest::endDialogInOnInitDialogNeverShowsTheWindow() {
    CProbeDialog probe(&kChoices);
    bool scriptRan = false;
    // m_init runs during initialisation, before the window is shown, so the dialog ends before its
    // loop can run the script.
    probe.m_init = [&] { probe.EndDialog(5); };
    const int result = RunModal(probe, [&](QWidget*) { scriptRan = true; });
    QCOMPARE(result, 5);
    QVERIFY(!scriptRan);
    // The script captures scriptRan by reference, so handling the pending events here also makes
    // sure that a late script would still find the variable alive.
    QCoreApplication::processEvents(); // the queued script finds no window
    QVERIFY(!scriptRan);
}

void CDialogTest::everyShowingStartsWithFreshControls() {
    CProbeDialog probe(&kEntry);
    QStringList namesAtInit;
    // Runs at each showing, before the script. The name is read here to catch text left over from
    // the showing before.
    probe.m_init = [&] {
        namesAtInit << probe.GetDlgItemText(kName);
        // The message carries the count of initialisations, so the check in the script proves that
        // this showing was initialised anew; the first one reads "showing 1".
        probe.SetDlgItemText(kMessage, QStringLiteral("showing %1").arg(probe.m_initCount));
    };
    // The same probe is shown twice. "Ann" is typed the first time, and the second showing must
    // still begin with an empty name.
    for (int showing = 1; showing <= 2; ++showing) {
        RunModal(probe, [&](QWidget*) {
            QCOMPARE(probe.GetDlgItemText(kMessage), QStringLiteral("showing %1").arg(showing));
            QTest::keyClicks(probe.GetDlgItem(kName), QStringLiteral("Ann"));
            QCOMPARE(probe.GetDlgItemText(kName), QStringLiteral("Ann"));
        });
    }
    QCOMPARE(probe.m_initCount, 2);
    // Two empty strings: one entry for each showing, neither holding the typed name.
    QCOMPARE(namesAtInit, (QStringList{"", ""}));
}

void CDialogTest::timersDeliverTheirOwnIds() {
    CProbeDialog probe(&kReportDialog);
    QList<int> seen;
    probe.m_init = [&] {
        // Two timers with different ids and intervals run side by side, so an id delivered for the
        // wrong timer or in some changed form would be seen.
        probe.SetTimer(7, 1);
        probe.SetTimer(2004, 2);
        probe.SetTimer(7, 1); // restarts, no second timer
    };
    probe.m_onTimer = [&](int id) {
        seen << id;
        // Both ids must have come, and six ticks in all: with only two ids, at least one timer has
        // then fired three times or more, which shows that timers repeat.
        if (seen.contains(7) && seen.contains(2004) && seen.size() >= 6) {
            probe.EndDialog(0);
        }
    };
    // There is no script here, so the timer handler alone ends the loop.
    QCOMPARE(probe.DoModal(), 0);
    for (int id : seen) {
        QVERIFY(id == 7 || id == 2004);
    }
}

void CDialogTest::noHandlerRunsAfterEndDialog() {
    CProbeDialog probe(&kChoices);
    // With an interval of 1 ms, further ticks could soon follow the one that ends the dialog.
    probe.m_init = [&] { probe.SetTimer(3, 1); };
    probe.m_onTimer = [&](int) { probe.EndDialog(1); };
    QCOMPARE(probe.DoModal(), 1);
    // One entry only: after EndDialog neither another tick nor a command, OK or Cancel handler may
    // be logged.
    QCOMPARE(probe.m_log, QStringList{"timer 3"});
}

void CDialogTest::leftClicksOnTheGroundArriveInClientPixels() {
    CProbeDialog probe(&kChoices);
    RunModal(probe, [&](QWidget* window) {
        // The controls of this template start 10 dialog units in from the corner, so this point is
        // bare ground.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(3, 4));
        // Leaves no entry in the log, as only the left button counts.
        QTest::mouseClick(window, Qt::RightButton, {}, QPoint(5, 6));
        // A click on a control goes to that control: it is logged as a command, not as a click on
        // the ground. It also ends the dialog, so it has to come last.
        QTest::mouseClick(probe.GetDlgItem(IDOK), Qt::LeftButton, {}, QPoint(2, 2));
    });
    QCOMPARE(probe.m_log, (QStringList{"click 3,4", "command 1", "ok"}));
}

// Paints the top-left corner of its client area red.
class CCornerDialog : public CProbeDialog {
public:
    using CProbeDialog::CProbeDialog;

protected:
    // Paints in client coordinates, so the place where the red shows up tells where the dialog
    // puts its client origin.
    void OnPaint(QPainter& painter) override { painter.fillRect(kCorner, Qt::red); }

public:
    static constexpr QRect kCorner{0, 0, 10, 10};
};

void CDialogTest::aWindowHeldLargerShowsItsClientAreaInTheMiddle() {
    CCornerDialog probe(&kChoices);
    RunModal(probe, [&](QWidget* window) {
        // Size and control places are taken before the change, as the reference for both the
        // enlarged and the restored window.
        const QSize own = window->size();
        const QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QList<QRect> places;
        for (const QWidget* control : controls) {
            places << control->geometry();
        }
        // As a compositor that maximises a window whose size limits were lifted for it.
        const QPoint middle(50, 30);
        // The window has a fixed size, and resize would be held to it if the limits were not
        // lifted first.
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // Twice the offset is added, 100 x 60 pixels, so that centring leaves 50 at the left and
        // right and 30 at the top and bottom.
        window->resize(own + QSize(2 * middle.x(), 2 * middle.y()));
        for (qsizetype i = 0; i < controls.size(); ++i) {
            QCOMPARE(controls[i]->geometry(), places[i].translated(middle));
        }
        // The client area keeps its own size and its origin at 0,0; the extra space is not part of
        // it.
        QCOMPARE(probe.GetClientRect(), QRect(QPoint(), own));
        const QImage shown = window->grab().toImage();
        // The red corner has moved with the client area: it is found at 55,35, while 5,5 lies in
        // the margin and stays free of it.
        QCOMPARE(shown.pixelColor(middle + QPoint(5, 5)), QColor(Qt::red));
        QVERIFY(shown.pixelColor(QPoint(5, 5)) != QColor(Qt::red));
        // Clicked at 53,34 in the window, but the log must say 3,4, so clicks are shifted back by
        // the same offset as the painting.
        QTest::mouseClick(window, Qt::LeftButton, {}, middle + QPoint(3, 4));

        // Back at its own size, the window must have its controls where they began, with no offset
        // left over.
        window->setFixedSize(own);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            QCOMPARE(controls[i]->geometry(), places[i]);
        }
    });
    QCOMPARE(probe.m_log, QStringList{"click 3,4"});
}

void CDialogTest::minimiseAndRestoreArriveAsSizeTypes() {
    CProbeDialog probe(&kReportDialog);
    QString restored;
    RunModal(probe, [&](QWidget* window) {
        // Built from the window itself, because its size in pixels depends on the font. Type 0
        // stands for restored and carries the client size.
        restored = QStringLiteral("size 0 %1x%2").arg(window->width()).arg(window->height());
        // Minimising arrives as type 1 with a size of 0x0, whatever the window measured before.
        window->setWindowState(Qt::WindowMinimized);
        window->setWindowState(Qt::WindowNoState);
    });
    QCOMPARE(probe.m_log, (QStringList{"size 1 0x0", restored}));
}

void CDialogTest::paintRunsAtOnceOnRepaint() {
    CProbeDialog probe(&kReportDialog);
    RunModal(probe, [&](QWidget* window) {
        // Qt does not paint a window that is not exposed yet, so the count would not move without
        // this wait.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const int before = probe.m_paints;
        probe.RepaintClient(QRect(0, 0, 10, 10));
        // No events are handled between the call and this check, so a repaint that was merely
        // queued would fail it.
        QVERIFY(probe.m_paints > before);
    });
}

// Paints m_cover red while it is set, and nothing otherwise.
class CCoverDialog : public CProbeDialog {
public:
    using CProbeDialog::CProbeDialog;
    // Empty by default, and filling an empty rectangle paints nothing.
    QRect m_cover;

protected:
    void OnPaint(QPainter& painter) override { painter.fillRect(m_cover, Qt::red); }
};

void CDialogTest::repaintFillsTheGroundOnlyWhereAControlLies_data() {
    QTest::addColumn<bool>("overControl");
    QTest::addColumn<bool>("groundFilled");
    QTest::newRow("clear of the controls: the owner's picture is not filled over")
        << false << false;
    // A button leaves the ground showing at its rounded corners.
    QTest::newRow("over a control: the ground is filled first") << true << true;
}

void CDialogTest::repaintFillsTheGroundOnlyWhereAControlLies() {
    QFETCH(bool, overControl);
    QFETCH(bool, groundFilled);
    CCoverDialog probe(&kChoices);
    RunModal(probe, [&](QWidget* window) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Four pixels wider than the button on each side, so the area touches a control but also
        // takes in the ground around it. The other area is a corner that no control reaches.
        const QRect area = overControl ? probe.GetDlgItem(IDOK)->geometry().adjusted(-4, -4, 4, 4)
                                       : QRect(0, 0, 10, 10);
        probe.m_cover = area;
        // The first repaint puts red on the screen over the whole area; the second, with no cover,
        // shows whether the ground was filled beneath it.
        probe.RepaintClient(area);
        // The next repaint paints nothing of its own: what the screen shows is whatever the
        // ground under it was left as.
        probe.m_cover = QRect();
        probe.RepaintClient(area);
        // Reads what the screen holds. Grabbing the widget instead would paint it afresh and lose
        // the very state under test.
        const QImage screen = window->screen()->grabWindow(window->winId()).toImage();
        // One pixel inside the area, which over the button is still three pixels outside the
        // button's own rectangle, so the ground is sampled and not the control.
        const QPoint sample = area.topLeft() + QPoint(1, 1);
        // Where the screen cannot be grabbed the image is empty, and the test fails here instead
        // of reading a colour outside it.
        QVERIFY(sample.x() < screen.width() && sample.y() < screen.height());
        // Red is still there if the ground was left alone, and gone if it was filled.
        QCOMPARE(screen.pixelColor(sample) != QColor(Qt::red), groundFilled);
    });
}

void CDialogTest::radioButtonsOfOneGroupAreExclusive() {
    CProbeDialog probe(&kChoices);
    RunModal(probe, [&](QWidget*) {
        // 0 means that no button of the range is checked, which is how the dialog starts.
        QCOMPARE(probe.GetCheckedRadioButton(kFirstRadio, kSecondRadio), 0);
        QTest::mouseClick(probe.GetDlgItem(kFirstRadio), Qt::LeftButton);
        QCOMPARE(probe.GetCheckedRadioButton(kFirstRadio, kSecondRadio), kFirstRadio);
        QTest::mouseClick(probe.GetDlgItem(kSecondRadio), Qt::LeftButton);
        QCOMPARE(probe.GetCheckedRadioButton(kFirstRadio, kSecondRadio), kSecondRadio);
        QVERIFY(!probe.IsDlgButtonChecked(kFirstRadio));

        // The same exclusion must hold when code sets the button instead of a click: the second
        // one is still checked at this point.
        probe.CheckRadioButton(kFirstRadio, kSecondRadio, kFirstRadio);
        QCOMPARE(probe.GetCheckedRadioButton(kFirstRadio, kSecondRadio), kFirstRadio);
        // An id of 0 matches no button in the range, so all of them are cleared. A click cannot do
        // this, since a checked radio button stays checked.
        probe.CheckRadioButton(kFirstRadio, kSecondRadio, 0);
        QCOMPARE(probe.GetCheckedRadioButton(kFirstRadio, kSecondRadio), 0);

        // The check box is not part of the radio group.
        probe.CheckDlgButton(kCheck, true);
        // Checking a radio button clears the others of its group, so a check box wrongly taken
        // into the group would lose its mark here.
        QTest::mouseClick(probe.GetDlgItem(kSecondRadio), Qt::LeftButton);
        QVERIFY(probe.IsDlgButtonChecked(kCheck));
        QTest::mouseClick(probe.GetDlgItem(kCheck), Qt::LeftButton);
        QVERIFY(!probe.IsDlgButtonChecked(kCheck));
    });
}

void CDialogTest::multiLineEditShowsCrLfTextCentred() {
    CProbeDialog probe(&kReportDialog);
    const QString text = QStringLiteral("12 Points\r\n\r\nBetter luck next time.");
    RunModal(probe, [&](QWidget*) {
        probe.SetDlgItemText(kMessage, text);
        auto* edit = qobject_cast<QTextEdit*>(probe.GetDlgItem(kMessage));
        QVERIFY(edit);
        // Inside the edit each line break is a single line feed, and the carriage returns must not
        // show up as extra characters.
        QCOMPARE(edit->toPlainText(), QStringLiteral("12 Points\n\nBetter luck next time."));
        // The empty line in the middle counts as a block of its own.
        QCOMPARE(edit->document()->blockCount(), 3);
        // Alignment belongs to each block separately in Qt, so centring only the first one would
        // leave the rest at the left.
        for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
            QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        }
        // Reading the text back gives the CR LF pairs again, so callers get exactly what they set.
        QCOMPARE(probe.GetDlgItemText(kMessage), text);
        QVERIFY(edit->isReadOnly());
        // The item has neither the border nor the tab stop style: hence no frame, and focus by a
        // click but not by the Tab key.
        QCOMPARE(edit->frameShape(), QFrame::NoFrame);
        QCOMPARE(edit->focusPolicy(), Qt::ClickFocus);
    });
}

void CDialogTest::listViewIsAFixedDisabledReport() {
    CProbeDialog probe(&kReportDialog);
    RunModal(probe, [&](QWidget*) {
        auto* list = qobject_cast<QTreeWidget*>(probe.GetDlgItem(kList));
        QVERIFY(list);
        // Each check from here on matches a style of the item: disabled, a report with its header
        // shown, a header that cannot be clicked, and no scroll bars.
        QVERIFY(!list->isEnabled());
        QVERIFY(!list->isHeaderHidden());
        QVERIFY(!list->header()->sectionsClickable());
        QVERIFY(!list->isSortingEnabled());
        // The template names no columns, so the list starts with none; QTreeWidget by itself would
        // start with one.
        QCOMPARE(list->columnCount(), 0);
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    });
}

void CDialogTest::withoutATemplateDoModalFailsWithMinusOne() {
    CProbeDialog probe(nullptr);
    QCOMPARE(probe.DoModal(), -1);
    // The call fails before the dialog is initialised, so no handler can meet a dialog without
    // controls.
    QCOMPARE(probe.m_initCount, 0);
}

// Supplies main with a QApplication, which widgets need. The moc file is included after it because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CDialogTest)
#include "CDialogTest.moc"
