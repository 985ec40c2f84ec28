#pragma once

#include <QLabel>
#include <QList>
#include <QPixmap>

// A dialog's picture control: a picture at its own logical size, placed as the label's
// alignment says, shrunk only to fit a smaller box (scaling a picture of few colours up would
// only blur it). The picture comes in densities (1x, 2x); the control draws the one that has
// the screen's device pixels and, for a scale in between, brings the next denser one to them
// by nearest pixel, so that the picture keeps its colours and sharp edges at every scale.
class CPictureControl : public QLabel {
public:
    explicit CPictureControl(QWidget* parent);

    // `densities`: the same picture at rising densities, each with its device pixel ratio set;
    // the first gives the logical size. `box`: the control's size. pixmap() then holds the
    // picture as shown at one device pixel to the logical one.
    void SetPicture(const QList<QPixmap>& densities, QSize box);

    // The picture at `logicalSize` for a screen of `ratio` device pixels to the logical one.
    static QPixmap ForScreen(const QList<QPixmap>& densities, QSize logicalSize, qreal ratio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QPixmap> m_densities;
    QSize m_size;    // logical, fitted to the box
    QPixmap m_shown; // ForScreen's last answer, kept while the ratio stays
};
