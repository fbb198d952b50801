#include "reading/pageview.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

PageView::PageView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void PageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void PageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    if (m_image.isNull())
        painter.fillRect(area, palette().window());
    else
        painter.drawImage(area.topLeft(), m_image, area);
}

void PageView::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->button(), event->position().toPoint());
}
