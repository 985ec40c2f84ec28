// The high-score list in the box of its template at the desktop's font, on the X server at the
// scale the test runs at (QT_SCALE_FACTOR): a full table shows ten whole rows, the extreme
// scores show whole, and the box keeps its frame on every edge.
#include "app/CHighScoresDlg.h"
#include "res/resource.h"
#include "scores/CHighScores.h"
#include "tests/support/ModalScript.h"

#include <QHeaderView>
#include <QScreen>
#include <QTreeWidget>
#include <QtMath>
#include <functional>
#include <limits>

namespace {

// A full table whose top and bottom rows hold the highest and the lowest score there is.
void FillWithExtremes(CHighScores& table) {
    for (int score = 1000; score <= 8000; score += 1000) {
        table.Add("Player", score);
    }
    table.Add("Highest", std::numeric_limits<int>::max());
    table.Add("Lowest", std::numeric_limits<int>::min());
    table.Sort();
}

enum class Edge { Left, Top, Right, Bottom };

// Whether a line darker than both the dialog's ground and the list's rows runs along `edge` of
// `box` (device pixels) over nearly all its length: on the edge, a pixel inside or, since the
// dialog may draw the frame around the list, up to two logical pixels outside.
bool LineAlong(const QImage& image, const QRect& box, Edge edge, qreal ratio, int darkest) {
    const bool vertical = edge == Edge::Left || edge == Edge::Right;
    const int outward = edge == Edge::Left || edge == Edge::Top ? -1 : 1;
    const int at = edge == Edge::Left    ? box.left()
                   : edge == Edge::Top   ? box.top()
                   : edge == Edge::Right ? box.right()
                                         : box.bottom();
    const int from = (vertical ? box.top() : box.left()) + 4;
    const int to = (vertical ? box.bottom() : box.right()) - 4;
    for (int offset = -1; offset <= qCeil(2 * ratio); ++offset) {
        int dark = 0;
        for (int along = from; along <= to; ++along) {
            const int across = at + outward * offset;
            const QPoint pixel = vertical ? QPoint(across, along) : QPoint(along, across);
            dark += image.valid(pixel) && qGray(image.pixel(pixel)) < darkest;
        }
        if (dark >= (to - from + 1) * 9 / 10) {
            return true;
        }
    }
    return false;
}

// Shows the list of a full table with the extremes and runs `check` once it is on screen.
void ShowFullList(const std::function<void(QWidget* window, QTreeWidget* list)>& check) {
    CHighScores table;
    FillWithExtremes(table);
    CHighScoresDlg dialog(&table);
    RunModal(dialog, [&](QWidget* window) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* list = qobject_cast<QTreeWidget*>(dialog.GetDlgItem(IDC_SCORE_LIST));
        QVERIFY(list);
        check(window, list);
    });
}

} // namespace

class HighScoresLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void aFullTableShowsTenWholeRowsAndWholeScores();
    void theListKeepsItsFrameOnEveryEdge();
};

void HighScoresLayoutTest::aFullTableShowsTenWholeRowsAndWholeScores() {
    ShowFullList([](QWidget*, QTreeWidget* list) {
        QCOMPARE(list->topLevelItemCount(), 10);
        const int textHeight = list->fontMetrics().height();
        QVERIFY(list->header()->height() >= textHeight);
        const QRect viewport = list->viewport()->rect();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QRect row = list->visualItemRect(list->topLevelItem(i));
            QVERIFY2(viewport.contains(row) && row.height() >= textHeight,
                     qPrintable(QStringLiteral("row %1 at %2,%3 %4x%5 in %6x%7")
                                    .arg(i)
                                    .arg(row.x())
                                    .arg(row.y())
                                    .arg(row.width())
                                    .arg(row.height())
                                    .arg(viewport.width())
                                    .arg(viewport.height())));
        }
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("2147483647"));
        QCOMPARE(list->topLevelItem(9)->text(1), QStringLiteral("-2147483648"));
        // The score column is as wide as Qt's delegate asks for the extremes, measured without
        // the rows' fixed height; the name column takes the rest.
        for (const int row : {0, 9}) {
            list->topLevelItem(row)->setData(1, Qt::SizeHintRole, QVariant());
        }
        const QAbstractItemView& view = *list; // where sizeHintForColumn is public
        QVERIFY(view.sizeHintForColumn(1) > list->fontMetrics().horizontalAdvance("-2147483648"));
        QVERIFY(list->columnWidth(1) >= view.sizeHintForColumn(1));
        QCOMPARE(list->columnWidth(0) + list->columnWidth(1), viewport.width());
        QVERIFY(list->columnWidth(0) > list->columnWidth(1));
    });
}

void HighScoresLayoutTest::theListKeepsItsFrameOnEveryEdge() {
    ShowFullList([](QWidget* window, QTreeWidget* list) {
        const qreal ratio = window->devicePixelRatioF();
        const QRect logical = list->geometry();
        const QRect box(QPoint(qRound(logical.left() * ratio), qRound(logical.top() * ratio)),
                        QPoint(qRound((logical.right() + 1) * ratio) - 1,
                               qRound((logical.bottom() + 1) * ratio) - 1));
        const int darkest = std::min(qGray(window->palette().window().color().rgb()),
                                     qGray(list->palette().base().color().rgb())) -
                            24;
        // The edges whose line the screen does not show; empty once the first paint is there.
        const auto missing = [&] {
            const QImage image = window->screen()->grabWindow(window->winId()).toImage();
            QStringList edges;
            for (const auto& [edge, name] : {std::pair{Edge::Left, "left"},
                                             {Edge::Top, "top"},
                                             {Edge::Right, "right"},
                                             {Edge::Bottom, "bottom"}}) {
                if (!LineAlong(image, box, edge, ratio, darkest)) {
                    edges << name;
                }
            }
            return edges.join(' ');
        };
        QTRY_VERIFY2_WITH_TIMEOUT(missing().isEmpty(), qPrintable(missing()), 5000);
    });
}

QTEST_MAIN(HighScoresLayoutTest)
#include "HighScoresLayoutTest.moc"
