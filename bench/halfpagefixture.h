// The half page the benchmarks draw on: paper with rows of short strokes, about as much ink as a
// printed half page, and the boxes of a long ayah on it.
#pragma once

#include "content/linegeometry.h"

#include <QImage>
#include <QPainter>

inline QImage benchHalfPage()
{
    QImage page(halfPageWidth, halfPageHeight, QImage::Format_RGB32);
    page.fill(QColor(254, 252, 240));
    QPainter painter(&page);
    painter.setPen(Qt::black);
    for (int y = 20; y < halfPageHeight; y += 24)
        for (int x = 10; x < 400; x += 7)
            painter.drawLine(x, y, x + 4, y - (x % 13));
    return page;
}

// A long ayah: three full-width lines of 30 pixels.
inline constexpr SegmentBox benchAyah[] = {
    {0, 100, 411, 129}, {0, 130, 411, 159}, {0, 160, 411, 189}};
