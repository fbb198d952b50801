// JPEG pictures in memory (half pages, translations, interface pictures) through libjpeg-turbo.
#pragma once

#include "content/fault.h"

#include <QByteArray>
#include <QImage>

// A picture that does not decode. Whoever knows where the bytes came from rethrows it with
// the file and the place (locatedPictureError), so the user is told which picture is damaged.
class PictureError : public FaultError
{
public:
    using FaultError::FaultError;
};

// `error` again, with the file the picture was read from and its place in it.
PictureError locatedPictureError(const std::exception &error, const QString &file, Fault::Site site,
                                 int first, int second = 0);

// Decodes JPEG bytes. Up to 64 bytes before the start-of-image marker are skipped, as graphic
// blob fields may carry a short header. Empty input gives a null (0 x 0) image, as an empty
// stream does. Anything else that is not a whole JPEG picture raises PictureError.
QImage decodeJpeg(QByteArrayView data);

// Encodes an image as a baseline JPEG (same image and quality give the same bytes).
QByteArray encodeJpeg(const QImage &image, int quality = 90);
