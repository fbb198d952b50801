#include "shell/imagecontrol.h"

#include <QEvent>
#include <QPainter>

ImageControl::ImageControl(QWidget *parent) : QWidget(parent) {}

ImageControl::~ImageControl()
{
    emit destroying();
}

void ImageControl::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void ImageControl::setAlignedToParent(bool aligned)
{
    if (aligned == m_alignedToParent)
        return;
    m_alignedToParent = aligned;
    if (QWidget *p = parentWidget()) {
        if (aligned) {
            p->installEventFilter(this);
            fillParent();
        } else {
            p->removeEventFilter(this);
        }
    }
}

void ImageControl::setStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

void ImageControl::setControlSize(int width, int height)
{
    if (m_alignedToParent)
        fillParent();
    else
        resize(width, height);
}

void ImageControl::fillParent()
{
    if (QWidget *p = parentWidget())
        setGeometry(p->rect());
}

bool ImageControl::eventFilter(QObject *watched, QEvent *event)
{
    if (m_alignedToParent && watched == parentWidget() && event->type() == QEvent::Resize)
        fillParent();
    return QWidget::eventFilter(watched, event);
}

void ImageControl::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    if (m_stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_picture);
    } else {
        painter.drawImage(QPoint(0, 0), m_picture);
    }
    // A control that is pressed from the keyboard shows that it has it: a ring inside the
    // picture's bounds, rounded as the faces' buttons are, dark and light so that it shows on
    // any artwork.
    if (hasFocus() && property("focusRing").toBool()) {
        const QRect bounds = m_stretch ? rect() : QRect(QPoint(0, 0), m_picture.size()) & rect();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 255, 255), 4));
        painter.drawRoundedRect(QRectF(bounds).adjusted(2, 2, -2, -2), 6, 6);
        painter.setPen(QPen(QColor(0, 90, 200), 2));
        painter.drawRoundedRect(QRectF(bounds).adjusted(2, 2, -2, -2), 6, 6);
    }
}
