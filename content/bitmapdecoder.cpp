/*
 * Decodes a BMP file through Qt, then clears the pixels that share one corner's colour.
 */
#include "content/bitmapdecoder.h"

QImage decodeTransparentBitmap(QByteArrayView data)
{
    if (data.isEmpty())
        return {};
    if (data.size() < 2 || data[0] != 'B' || data[1] != 'M')
        throw PictureError("Bitmap image is not valid");
    QImage decoded;
    if (!decoded.loadFromData(data, "BMP") || decoded.isNull())
        throw PictureError("Bitmap image is not valid");
    QImage picture = decoded.convertToFormat(QImage::Format_ARGB32);
    // Row 0 of a QImage is the top one. Alpha is forced to opaque here and in the loop, so only
    // red, green and blue are compared.
    const QRgb key = picture.pixel(0, picture.height() - 1) | 0xFF000000u;
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
        }
    }
    return picture;
}
