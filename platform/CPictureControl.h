#pragma once

#include <QLabel>
#include <QList>
#include <QPixmap>

// A dialog's picture control: a picture at its own logical size, centred or placed as the
// label's alignment says, shrunk to fit a smaller control. The picture comes in densities (1x,
// 2x, ...); the control draws the one that matches the screen's device pixels and, for a scale
// in between, brings the next denser one to the screen's pixels without smoothing, so that a
// picture of few colours keeps its colours and sharp edges at every scale.
class CPictureControl : public QLabel {
public:
    explicit CPictureControl(QWidget* parent);

    // `densities`: the same picture at rising densities, each with its device pixel ratio set;
    // the first gives the logical size (and the label's pixmap()).
    void SetPicture(const QList<QPixmap>& densities);

    // What is drawn for `logicalSize` on a screen of `ratio` device pixels to the logical one.
    static QPixmap ForScreen(const QList<QPixmap>& densities, QSize logicalSize, qreal ratio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QPixmap> m_densities;
    QPixmap m_shown; // ForScreen's last answer, kept while size and ratio stay
};
