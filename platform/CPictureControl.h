#pragma once

#include <QLabel>
#include <QList>
#include <QPixmap>

// A dialog's picture control: a picture at its own logical size, placed as the label's
// alignment says, shrunk only to fit a box clearly smaller (scaling a picture of few colours
// would only blur it). The picture comes in densities (1x, 2x); the control draws the one that has
// the screen's device pixels and, for a scale in between, brings the next denser one to them
// by nearest pixel, so that the picture keeps its colours and sharp edges at every scale.
class CPictureControl : public QLabel {
public:
    explicit CPictureControl(QWidget* parent);

    // How many pixels a box may lack of its picture in each direction and still show it at its
    // own size: dialog units round a box drawn to fit a picture a pixel short of it, and
    // shrinking a picture by a pixel resamples the whole of it.
    static constexpr int kOverhang = 3;

    // `densities`: the same picture at rising densities, each with its device pixel ratio set;
    // the first gives the logical size. `box`: where the template places the control; a box up
    // to kOverhang short of the picture grows around its centre to the picture's size, and
    // that is the control's geometry. pixmap() then holds the picture as shown at one device
    // pixel to the logical one.
    void SetPicture(const QList<QPixmap>& densities, const QRect& box);

    // The picture at `logicalSize` for a screen of `ratio` device pixels to the logical one.
    static QPixmap ForScreen(const QList<QPixmap>& densities, QSize logicalSize, qreal ratio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QPixmap> m_densities;
    QSize m_size;    // logical, fitted to the box
    QPixmap m_shown; // ForScreen's last answer, kept while the ratio stays
};
