#include "reading/pageview.h"

#include "content/openingtrace.h"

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
    // One picture pixel is one logical pixel, so clicks and the highlight stay in picture
    // pixels at any scale; on a scaled screen the picture is filtered rather than blocky.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, devicePixelRatioF() != 1.0);
    const QRect area = event->rect();
    if (m_image.isNull())
        painter.fillRect(area, palette().window());
    else
        painter.drawImage(area.topLeft(), m_image, area);
    if (!m_painted) {
        m_painted = true;
        openingtrace::phase(QStringLiteral("first paint of the page"));
        emit firstPainted();
    }
}

void PageView::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->button(), event->position().toPoint());
}
