#include "reading/pagecanvas.h"

#include "content/inktint.h"
#include "content/wincolor.h"

#include <QPainter>

QColor pageBackground()
{
    return winColor(15859710);
}

QImage placeholderHalfPage(const QString &label)
{
    QImage image(halfPageWidth, halfPageHeight, QImage::Format_RGB32);
    image.fill(pageBackground());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(150, 130, 90);
    painter.setPen(QPen(ink, 1));
    painter.drawRect(QRectF(image.rect()).adjusted(12.5, 12.5, -13.5, -13.5));
    QFont font = painter.font();
    font.setPixelSize(48);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, label);
    return image;
}

PageCanvas::PageCanvas() : m_image(halfPageWidth, halfPageHeight, QImage::Format_RGB32)
{
    m_image.fill(pageBackground());
}

void PageCanvas::render(const QImage &picture, std::span<const SegmentBox> boxes, int ratio,
                        const QColor &colour, const QImage &nightForm)
{
    const QSize whole(halfPageWidth, halfPageHeight);
    if (m_night && !nightForm.isNull() && nightForm.size() == whole && picture.size() == whole &&
        picture.format() == QImage::Format_RGB32) {
        m_day = picture;
        m_image = nightForm;
        tint(boxes, ratio, colour);
        return;
    }
    QImage &page = m_night ? m_day : m_image;
    if (page.isNull())
        page = QImage(halfPageWidth, halfPageHeight, QImage::Format_RGB32);
    page.fill(pageBackground());
    if (!picture.isNull()) {
        QPainter painter(&page);
        painter.drawImage(0, 0, picture);
    }
    if (m_night)
        m_image = nightPicture(m_day, ratio);
    tint(boxes, ratio, colour);
}

void PageCanvas::tint(std::span<const SegmentBox> boxes, int ratio, const QColor &colour)
{
    for (const SegmentBox &box : boxes) {
        if (m_night)
            tintBoxFrom(m_image, m_day, box, ratio, colour);
        else
            tintBox(m_image, box, ratio, colour);
    }
}

void PageCanvas::setNight(bool on)
{
    m_night = on;
    if (!on)
        m_day = QImage();
}
