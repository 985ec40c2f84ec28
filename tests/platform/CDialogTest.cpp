#include "platform/CDialog.h"

#include "platform/DialogTemplate.h"
#include "res/DialogTemplates.h"
#include "res/resource.h"
#include "tests/support/ModalScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

namespace {

// A dialog that logs what reaches its handlers and runs a test's code at OnInitDialog.
class CProbeDialog : public CDialog {
public:
    using CDialog::CDialog;
    using CDialog::RepaintClient;
    using CDialog::SetTimer;

    std::function<void()> m_init;
    std::function<void(int)> m_onTimer;
    QStringList m_log;
    int m_initCount = 0;
    int m_paints = 0;

protected:
    bool OnInitDialog() override {
        ++m_initCount;
        const bool focus = CDialog::OnInitDialog();
        if (m_init) {
            m_init();
        }
        return focus;
    }
    void OnCommand(int id) override {
        m_log << QStringLiteral("command %1").arg(id);
        CDialog::OnCommand(id);
    }
    void OnOK() override {
        m_log << QStringLiteral("ok");
        CDialog::OnOK();
    }
    void OnCancel() override {
        m_log << QStringLiteral("cancel");
        CDialog::OnCancel();
    }
    void OnClose() override {
        m_log << QStringLiteral("close");
        CDialog::OnClose();
    }
    void OnTimer(int timerId) override {
        m_log << QStringLiteral("timer %1").arg(timerId);
        if (m_onTimer) {
            m_onTimer(timerId);
        }
    }
    void OnLButtonDown(int x, int y) override {
        m_log << QStringLiteral("click %1,%2").arg(x).arg(y);
    }
    void OnSize(int sizeType, int width, int height) override {
        m_log << QStringLiteral("size %1 %2x%3").arg(sizeType).arg(width).arg(height);
    }
    void OnPaint(QPainter&) override { ++m_paints; }
};

bool Activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

int DialogUnitsX(int units, int averageCharWidth) {
    return (units * averageCharWidth + 2) / 4;
}

int DialogUnitsY(int units, int charHeight) {
    return (units * charHeight + 4) / 8;
}

bool KindMatches(const DialogItem& item, QWidget* widget) {
    switch (item.kind) {
    case DialogItemKind::PushButton:
        return qobject_cast<QPushButton*>(widget);
    case DialogItemKind::Text:
    case DialogItemKind::Picture:
        return qobject_cast<QLabel*>(widget);
    case DialogItemKind::Edit:
        return (item.style & ItemStyle::kMultiLine) ? qobject_cast<QTextEdit*>(widget) != nullptr
                                                    : qobject_cast<QLineEdit*>(widget) != nullptr;
    case DialogItemKind::ListView:
        return qobject_cast<QTreeWidget*>(widget);
    case DialogItemKind::GroupBox:
        return qobject_cast<QGroupBox*>(widget);
    case DialogItemKind::RadioButton:
        return qobject_cast<QRadioButton*>(widget);
    case DialogItemKind::CheckBox:
        return qobject_cast<QCheckBox*>(widget);
    }
    return false;
}

QString ShownText(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
        return frame->title();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text();
    }
    if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
        return edit->toPlainText();
    }
    return {};
}

} // namespace

class CDialogTest : public QObject {
    Q_OBJECT

private slots:
    void controlsSitAtTheirDialogUnitsInTemplateOrder_data();
    void controlsSitAtTheirDialogUnitsInTemplateOrder();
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
    void minimiseAndRestoreArriveAsSizeTypes();
    void paintRunsAtOnceOnRepaint();
    void radioButtonsOfOneGroupAreExclusive();
    void multiLineEditShowsCrLfTextCentred();
    void listViewIsAFixedDisabledReport();
    void unknownTemplateFailsWithMinusOne();
};

void CDialogTest::controlsSitAtTheirDialogUnitsInTemplateOrder_data() {
    QTest::addColumn<int>("templateId");
    for (int id : {IDD_MAIN_MENU, IDD_HIGH_SCORES, IDD_NOT_ENOUGH, IDD_NEW_HIGH_SCORE, IDD_GAME,
                   IDD_OPTIONS}) {
        QTest::addRow("%d", id) << id;
    }
}

void CDialogTest::controlsSitAtTheirDialogUnitsInTemplateOrder() {
    QFETCH(int, templateId);
    const DialogTemplate* dialog = FindDialogTemplate(templateId);
    QVERIFY(dialog);
    CProbeDialog probe(templateId);
    // Read before the focus lends the default to a focused push button.
    QList<int> defaults;
    probe.m_init = [&] {
        for (const DialogItem& item : dialog->items) {
            auto* button = qobject_cast<QPushButton*>(probe.GetDlgItem(item.id));
            if (item.kind == DialogItemKind::PushButton && button && button->isDefault()) {
                defaults << item.id;
            }
        }
    };
    RunModal(probe, [&](QWidget* window) {
        // The Windows face is not here: the desktop's sans-serif at the template's size is.
        QCOMPARE(window->font().pointSize(), 8);
        QVERIFY(QFontInfo(window->font()).family() != QStringLiteral("MS Sans Serif"));

        const QFontMetrics metrics(window->font(), window);
        const int letters = metrics.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        const int cx = (letters / 26 + 1) / 2;
        const int cy = metrics.height();
        qInfo("template %d: base units %d x %d, client %d x %d (%s)", templateId, cx, cy,
              window->width(), window->height(), qPrintable(QFontInfo(window->font()).family()));
        QCOMPARE(window->size(), QSize(DialogUnitsX(dialog->cx, cx), DialogUnitsY(dialog->cy, cy)));
        QCOMPARE(window->windowTitle(), QStringLiteral("Zorvik"));

        const QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(controls.size(), qsizetype(dialog->items.size()));
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const DialogItem& item = dialog->items[size_t(i)];
            QWidget* control = controls[i];
            const QRect expected(DialogUnitsX(item.x, cx), DialogUnitsY(item.y, cy),
                                 DialogUnitsX(item.x + item.cx, cx) - DialogUnitsX(item.x, cx),
                                 DialogUnitsY(item.y + item.cy, cy) - DialogUnitsY(item.y, cy));
            if (item.kind == DialogItemKind::Picture) {
                // A picture control takes its bitmap's size where the bitmap is there.
                QCOMPARE(control->pos(), expected.topLeft());
                const QPixmap bitmap = qobject_cast<QLabel*>(control)->pixmap();
                QCOMPARE(control->size(), bitmap.isNull()
                                              ? expected.size()
                                              : bitmap.deviceIndependentSize().toSize());
            } else {
                QCOMPARE(control->geometry(), expected);
            }
            QVERIFY2(KindMatches(item, control), item.text);
            if (item.kind != DialogItemKind::ListView && item.kind != DialogItemKind::Picture) {
                QCOMPARE(ShownText(control), QString::fromUtf8(item.text));
            }
            if (item.id != kNoId) {
                QCOMPARE(probe.GetDlgItem(item.id), control);
            }
            QCOMPARE(control->isEnabled(), !(item.style & ItemStyle::kDisabled));
        }
    });
    QList<int> expectedDefaults;
    for (const DialogItem& item : dialog->items) {
        if (item.style & ItemStyle::kDefault) {
            expectedDefaults << item.id;
        }
    }
    QCOMPARE(defaults, expectedDefaults);
}

void CDialogTest::windowIsFixedWithTheTemplatesBoxes() {
    for (int id : {IDD_MAIN_MENU, IDD_NOT_ENOUGH, IDD_GAME}) {
        const bool minimizeBox = FindDialogTemplate(id)->style & DialogStyle::kMinimizeBox;
        CProbeDialog probe(id);
        RunModal(probe, [&](QWidget* window) {
            QCOMPARE(window->minimumSize(), window->maximumSize());
            const Qt::WindowFlags flags = window->windowFlags();
            QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
            QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
            QVERIFY(flags & Qt::WindowCloseButtonHint);
            QCOMPARE(bool(flags & Qt::WindowMinimizeButtonHint), minimizeBox);
        });
    }
}

void CDialogTest::tabVisitsTheTabStopsInTemplateOrder_data() {
    QTest::addColumn<int>("templateId");
    QTest::addColumn<QList<int>>("tabStops");
    QTest::newRow("main menu") << IDD_MAIN_MENU
                               << QList<int>{IDC_NEW_GAME, IDC_HIGH_SCORES, IDC_INSTRUCTIONS, IDOK,
                                             IDC_OPTIONS};
    QTest::newRow("name entry") << IDD_NEW_HIGH_SCORE << QList<int>{IDC_NAME, IDOK, IDC_MESSAGE};
    // The radio buttons carry no tab stop.
    QTest::newRow("options") << IDD_OPTIONS << QList<int>{IDOK, IDC_SOUND};
    QTest::newRow("notice") << IDD_NOT_ENOUGH << QList<int>{IDOK};
}

void CDialogTest::tabVisitsTheTabStopsInTemplateOrder() {
    QFETCH(int, templateId);
    QFETCH(QList<int>, tabStops);
    CProbeDialog probe(templateId);
    RunModal(probe, [&](QWidget* window) {
        QVERIFY(Activate(window));
        // OnInitDialog returned true: the first tab stop has the focus.
        for (int round = 0; round < 2; ++round) {
            for (int id : tabStops) {
                QCOMPARE(QApplication::focusWidget(), probe.GetDlgItem(id));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
        }
    });
}

void CDialogTest::keysAndCloseRequestReachTheirHandlers_data() {
    QTest::addColumn<int>("templateId");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("result");
    const QStringList ok{"command 1", "ok"};
    const QStringList cancel{"command 2", "cancel"};
    QTest::newRow("Enter on the default button") << IDD_OPTIONS << "enter" << ok << IDOK;
    QTest::newRow("Enter in an edit") << IDD_NEW_HIGH_SCORE << "enter" << ok << IDOK;
    QTest::newRow("Space on the focused button") << IDD_OPTIONS << "space" << ok << IDOK;
    QTest::newRow("Escape") << IDD_OPTIONS << "escape" << cancel << IDCANCEL;
    QTest::newRow("Escape in an edit") << IDD_NEW_HIGH_SCORE << "escape" << cancel << IDCANCEL;
    QTest::newRow("close request")
        << IDD_OPTIONS << "close" << (QStringList{"close"} + cancel) << IDCANCEL;
    // "New &Game" is not the default button; its click is its own command.
    QTest::newRow("click on a push button")
        << IDD_MAIN_MENU << "click 1002" << QStringList{"command 1002"} << kScriptEnded;
    QTest::newRow("Enter on a focused push button")
        << IDD_MAIN_MENU << "enter" << QStringList{"command 1002"} << kScriptEnded;
    QTest::newRow("mnemonic") << IDD_MAIN_MENU << "alt+s" << QStringList{"command 1001"}
                              << kScriptEnded;
}

void CDialogTest::keysAndCloseRequestReachTheirHandlers() {
    QFETCH(int, templateId);
    QFETCH(QString, action);
    QFETCH(QStringList, log);
    QFETCH(int, result);
    CProbeDialog probe(templateId);
    const int ended = RunModal(probe, [&](QWidget* window) {
        QVERIFY(Activate(window));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (action == "enter") {
            QTest::keyClick(focus, Qt::Key_Return);
        } else if (action == "space") {
            QTest::keyClick(focus, Qt::Key_Space);
        } else if (action == "escape") {
            QTest::keyClick(focus, Qt::Key_Escape);
        } else if (action == "close") {
            window->close();
        } else if (action == "click 1002") {
            QTest::mouseClick(probe.GetDlgItem(IDC_NEW_GAME), Qt::LeftButton);
        } else if (action == "alt+s") {
            // Through the window system, where shortcuts are matched.
            QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::AltModifier);
            // A mnemonic animates the click before it sends it.
            QTRY_VERIFY(!probe.m_log.isEmpty());
        }
    });
    QCOMPARE(probe.m_log, log);
    QCOMPARE(ended, result);
}

void CDialogTest::doModalReturnsTheFirstEndDialogResult() {
    CProbeDialog probe(IDD_OPTIONS);
    const int result = RunModal(probe, [&](QWidget*) {
        probe.EndDialog(42);
        probe.EndDialog(7);
        // The window lives on until control returns to the loop.
        QVERIFY(probe.GetWindow());
    });
    QCOMPARE(result, 42);
    QVERIFY(!probe.GetWindow());
}

void CDialogTest::endDialogInOnInitDialogNeverShowsTheWindow() {
    CProbeDialog probe(IDD_OPTIONS);
    bool scriptRan = false;
    probe.m_init = [&] { probe.EndDialog(5); };
    const int result = RunModal(probe, [&](QWidget*) { scriptRan = true; });
    QCOMPARE(result, 5);
    QVERIFY(!scriptRan);
    QCoreApplication::processEvents(); // the queued script finds no window
    QVERIFY(!scriptRan);
}

void CDialogTest::everyShowingStartsWithFreshControls() {
    CProbeDialog probe(IDD_NEW_HIGH_SCORE);
    QStringList namesAtInit;
    probe.m_init = [&] {
        namesAtInit << probe.GetDlgItemText(IDC_NAME);
        probe.SetDlgItemText(IDC_MESSAGE, QStringLiteral("showing %1").arg(probe.m_initCount));
    };
    for (int showing = 1; showing <= 2; ++showing) {
        RunModal(probe, [&](QWidget*) {
            QCOMPARE(probe.GetDlgItemText(IDC_MESSAGE), QStringLiteral("showing %1").arg(showing));
            QTest::keyClicks(probe.GetDlgItem(IDC_NAME), QStringLiteral("Ann"));
            QCOMPARE(probe.GetDlgItemText(IDC_NAME), QStringLiteral("Ann"));
        });
    }
    QCOMPARE(probe.m_initCount, 2);
    QCOMPARE(namesAtInit, (QStringList{"", ""}));
}

void CDialogTest::timersDeliverTheirOwnIds() {
    CProbeDialog probe(IDD_GAME);
    QList<int> seen;
    probe.m_init = [&] {
        probe.SetTimer(7, 1);
        probe.SetTimer(2004, 2);
        probe.SetTimer(7, 1); // restarts, no second timer
    };
    probe.m_onTimer = [&](int id) {
        seen << id;
        if (seen.contains(7) && seen.contains(2004) && seen.size() >= 6) {
            probe.EndDialog(0);
        }
    };
    QCOMPARE(probe.DoModal(), 0);
    for (int id : seen) {
        QVERIFY(id == 7 || id == 2004);
    }
}

void CDialogTest::noHandlerRunsAfterEndDialog() {
    CProbeDialog probe(IDD_OPTIONS);
    probe.m_init = [&] { probe.SetTimer(3, 1); };
    probe.m_onTimer = [&](int) { probe.EndDialog(1); };
    QCOMPARE(probe.DoModal(), 1);
    QCOMPARE(probe.m_log, QStringList{"timer 3"});
}

void CDialogTest::leftClicksOnTheGroundArriveInClientPixels() {
    CProbeDialog probe(IDD_OPTIONS);
    RunModal(probe, [&](QWidget* window) {
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(3, 4));
        QTest::mouseClick(window, Qt::RightButton, {}, QPoint(5, 6));
        QTest::mouseClick(probe.GetDlgItem(IDOK), Qt::LeftButton, {}, QPoint(2, 2));
    });
    QCOMPARE(probe.m_log, (QStringList{"click 3,4", "command 1", "ok"}));
}

void CDialogTest::minimiseAndRestoreArriveAsSizeTypes() {
    CProbeDialog probe(IDD_GAME);
    QString restored;
    RunModal(probe, [&](QWidget* window) {
        restored = QStringLiteral("size 0 %1x%2").arg(window->width()).arg(window->height());
        window->setWindowState(Qt::WindowMinimized);
        window->setWindowState(Qt::WindowNoState);
    });
    QCOMPARE(probe.m_log, (QStringList{"size 1 0x0", restored}));
}

void CDialogTest::paintRunsAtOnceOnRepaint() {
    CProbeDialog probe(IDD_GAME);
    RunModal(probe, [&](QWidget* window) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const int before = probe.m_paints;
        probe.RepaintClient(QRect(0, 0, 10, 10));
        QVERIFY(probe.m_paints > before);
    });
}

void CDialogTest::radioButtonsOfOneGroupAreExclusive() {
    CProbeDialog probe(IDD_OPTIONS);
    RunModal(probe, [&](QWidget*) {
        QCOMPARE(probe.GetCheckedRadioButton(IDC_SOFTWARE, IDC_OPENGL), 0);
        QTest::mouseClick(probe.GetDlgItem(IDC_SOFTWARE), Qt::LeftButton);
        QCOMPARE(probe.GetCheckedRadioButton(IDC_SOFTWARE, IDC_OPENGL), IDC_SOFTWARE);
        QTest::mouseClick(probe.GetDlgItem(IDC_OPENGL), Qt::LeftButton);
        QCOMPARE(probe.GetCheckedRadioButton(IDC_SOFTWARE, IDC_OPENGL), IDC_OPENGL);
        QVERIFY(!probe.IsDlgButtonChecked(IDC_SOFTWARE));

        probe.CheckRadioButton(IDC_SOFTWARE, IDC_OPENGL, IDC_SOFTWARE);
        QCOMPARE(probe.GetCheckedRadioButton(IDC_SOFTWARE, IDC_OPENGL), IDC_SOFTWARE);
        probe.CheckRadioButton(IDC_SOFTWARE, IDC_OPENGL, 0);
        QCOMPARE(probe.GetCheckedRadioButton(IDC_SOFTWARE, IDC_OPENGL), 0);

        // The check box is not part of the radio group.
        probe.CheckDlgButton(IDC_SOUND, true);
        QTest::mouseClick(probe.GetDlgItem(IDC_OPENGL), Qt::LeftButton);
        QVERIFY(probe.IsDlgButtonChecked(IDC_SOUND));
        QTest::mouseClick(probe.GetDlgItem(IDC_SOUND), Qt::LeftButton);
        QVERIFY(!probe.IsDlgButtonChecked(IDC_SOUND));
    });
}

void CDialogTest::multiLineEditShowsCrLfTextCentred() {
    CProbeDialog probe(IDD_NOT_ENOUGH);
    const QString text = QStringLiteral("12 Points\r\n\r\nBetter luck next time.");
    RunModal(probe, [&](QWidget*) {
        probe.SetDlgItemText(IDC_MESSAGE, text);
        auto* edit = qobject_cast<QTextEdit*>(probe.GetDlgItem(IDC_MESSAGE));
        QVERIFY(edit);
        QCOMPARE(edit->toPlainText(), QStringLiteral("12 Points\n\nBetter luck next time."));
        QCOMPARE(edit->document()->blockCount(), 3);
        for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
            QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        }
        QCOMPARE(probe.GetDlgItemText(IDC_MESSAGE), text);
        QVERIFY(edit->isReadOnly());
        QCOMPARE(edit->frameShape(), QFrame::NoFrame);
        QCOMPARE(edit->focusPolicy(), Qt::ClickFocus);
    });
}

void CDialogTest::listViewIsAFixedDisabledReport() {
    CProbeDialog probe(IDD_HIGH_SCORES);
    RunModal(probe, [&](QWidget*) {
        auto* list = qobject_cast<QTreeWidget*>(probe.GetDlgItem(IDC_SCORE_LIST));
        QVERIFY(list);
        QVERIFY(!list->isEnabled());
        QVERIFY(!list->isHeaderHidden());
        QVERIFY(!list->header()->sectionsClickable());
        QVERIFY(!list->isSortingEnabled());
        QCOMPARE(list->columnCount(), 0);
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    });
}

void CDialogTest::unknownTemplateFailsWithMinusOne() {
    CProbeDialog probe(999);
    QCOMPARE(probe.DoModal(), -1);
    QCOMPARE(probe.m_initCount, 0);
}

QTEST_MAIN(CDialogTest)
#include "CDialogTest.moc"
