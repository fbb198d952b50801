// Picture files for test libraries: a "BM" bitmap whose bottom-left pixel carries the
// transparent colour, and a plain JPEG, both of a given size and colour.
#pragma once

#include "content/jpegdecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

inline const QColor testKeyColour(255, 0, 255);

inline QByteArray testBitmap(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    image.setPixelColor(0, height - 1, testKeyColour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

inline QByteArray testJpeg(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return encodeJpeg(image);
}
