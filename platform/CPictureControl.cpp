/*
 * Turns several drawings of one picture into the pixels a label paints. SetPicture settles the
 * logical size and the geometry; paintEvent has ForScreen make the drawing for the current pixel
 * ratio and keeps it until the ratio changes or SetPicture clears it.
 */
#include "platform/CPictureControl.h"

#include <QPainter>
#include <QStyle>
#include <cmath>

CPictureControl::CPictureControl(QWidget* parent) : QLabel(parent) {}

void CPictureControl::SetPicture(const QList<QPixmap>& densities, const QRect& box) {
    m_densities = densities;
    m_shown = QPixmap();
    setGeometry(box);
    if (densities.isEmpty()) {
        m_size = QSize();
        setPixmap(QPixmap());
        return;
    }
    const QSize own = densities.first().deviceIndependentSize().toSize();
    // A 32x33 picture in a 30x30 box is within the overhang: the box grows to 32x33 and moves left
    // and up by 1, as 2 / 2 and 3 / 2 both give 1. At 34 wide the picture would be shrunk to fit
    // the box instead.
    if (own.width() > box.width() + kOverhang || own.height() > box.height() + kOverhang) {
        m_size = own.scaled(box.size(), Qt::KeepAspectRatio);
    } else {
        m_size = own;
        const QSize grown = box.size().expandedTo(own);
        setGeometry(QRect(box.topLeft() - QPoint((grown.width() - box.width()) / 2,
                                                 (grown.height() - box.height()) / 2),
                          grown));
    }
    // This one serves pixmap() and the label's own size hint; paintEvent draws m_shown.
    setPixmap(ForScreen(densities, m_size, 1.0));
}

QPixmap CPictureControl::ForScreen(const QList<QPixmap>& densities, QSize logicalSize,
                                   qreal ratio) {
    if (densities.isEmpty() || logicalSize.isEmpty()) {
        return QPixmap();
    }
    const QSize device(qRound(logicalSize.width() * ratio), qRound(logicalSize.height() * ratio));
    // The least dense drawing that has at least the pixels needed, else the densest.
    QPixmap source = densities.last();
    // Relies on the rising order. A logical 32x32 at ratio 1.5 needs 48x48: a 32-pixel drawing is
    // passed over, a 64-pixel one is taken and brought down to 48.
    for (const QPixmap& density : densities) {
        if (density.width() >= device.width() && density.height() >= device.height()) {
            source = density;
            break;
        }
    }
    if (source.size() != device) {
        // Nearest pixel: a blend would make colours that the picture does not have.
        source = source.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    source.setDevicePixelRatio(ratio);
    return source;
}

void CPictureControl::paintEvent(QPaintEvent* event) {
    if (m_densities.isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    if (m_shown.isNull() || m_shown.devicePixelRatio() != ratio) {
        m_shown = ForScreen(m_densities, m_size, ratio);
    }
    const QRect place = QStyle::alignedRect(layoutDirection(), alignment(), m_size, contentsRect());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // On whole device pixels, so that the copy stays one to one at fractional scales too.
    const QPointF at(std::round(place.x() * ratio) / ratio, std::round(place.y() * ratio) / ratio);
    painter.drawPixmap(at, m_shown);
}
