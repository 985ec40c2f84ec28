#include "platform/DialogUnits.h"

#include "platform/DialogTemplate.h"

#include <QFontMetrics>
#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {

bool IsWindowsDialogFace(const QString& face) {
    return face.compare(u"MS Sans Serif", Qt::CaseInsensitive) == 0 ||
           face.compare(u"MS Shell Dlg", Qt::CaseInsensitive) == 0 ||
           face.compare(u"MS Shell Dlg 2", Qt::CaseInsensitive) == 0;
}

// a × b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    const std::int64_t product = std::int64_t{a} * b;
    const std::int64_t rounded = (std::llabs(product) * 2 + c) / (std::int64_t{c} * 2);
    return static_cast<int>(product < 0 ? -rounded : rounded);
}

} // namespace

namespace DialogUnits {

QFont Font(const DialogTemplate& dialog) {
    const QString face = QString::fromUtf8(dialog.fontFace);
    QFont font(IsWindowsDialogFace(face) ? QStringLiteral("Sans Serif") : face);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(dialog.fontPoints);
    return font;
}

QSize BaseUnits(const QFontMetrics& metrics) {
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect ToPixels(const QRect& units, QSize baseUnits) {
    const int left = MulDiv(units.x(), baseUnits.width(), 4);
    const int top = MulDiv(units.y(), baseUnits.height(), 8);
    const int right = MulDiv(units.x() + units.width(), baseUnits.width(), 4);
    const int bottom = MulDiv(units.y() + units.height(), baseUnits.height(), 8);
    return {left, top, right - left, bottom - top};
}

} // namespace DialogUnits
