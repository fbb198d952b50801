#include "content/inktint.h"

#include <algorithm>

void tintBox(QImage &image, const SegmentBox &box, int ratio, QColor colour)
{
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_RGB32);
    const int left = std::max(box.left, 0);
    const int right = std::min(box.right, image.width() - 1);
    const int top = std::max(box.top, 0);
    const int bottom = std::min(box.bottom, image.height() - 1);
    if (right < left || bottom < top)
        return;
    const QRgb tint = colour.rgb();
    for (int y = top; y <= bottom; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = left; x <= right; ++x) {
            if (isInkPixel(qRed(line[x]), qGreen(line[x]), ratio))
                line[x] = tint;
        }
    }
}
