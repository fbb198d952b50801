// The page view on the reading window: the kept image of the page, and nothing else, on every
// paint; a press of any mouse button is reported at its pixel of the half-page picture. The
// picture is drawn one picture pixel to one logical pixel, so on a scaled screen (a device
// pixel ratio above 1) positions stay in picture pixels and the picture is drawn smoothly.
#pragma once

#include <QImage>
#include <QWidget>

class PageView : public QWidget
{
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);

    // The picture shown from now on (shared, not copied).
    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }

signals:
    // Any mouse button pressed over the view, at a pixel of the half-page picture.
    void mouseDown(Qt::MouseButton button, QPoint at);
    // The view has been painted for the first time.
    void firstPainted();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage m_image;
    bool m_painted = false;
};
