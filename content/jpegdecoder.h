// JPEG pictures in memory (half pages, translations, interface pictures) through libjpeg-turbo.
#pragma once

#include <QByteArray>
#include <QImage>
#include <stdexcept>

class PictureError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Decodes JPEG bytes. Up to 64 bytes before the start-of-image marker are skipped, as graphic
// blob fields may carry a short header. Empty input gives a null (0 x 0) image, as an empty
// stream does. Anything else that is not a whole JPEG picture raises PictureError.
QImage decodeJpeg(QByteArrayView data);

// Encodes an image as a baseline JPEG (same image and quality give the same bytes).
QByteArray encodeJpeg(const QImage &image, int quality = 90);
