// The interface libraries' "BM" bitmaps, decoded with automatic transparency. Beside the JPEG
// decoder, so that the picture decoders can be fuzzed together without the windows.
#pragma once

#include "content/jpegdecoder.h"

#include <QByteArrayView>
#include <QImage>

// A Windows bitmap file ("BM" header) with automatic transparency: every pixel of the
// bottom-left pixel's colour becomes transparent. Empty input gives a null image; anything
// else that is not such a bitmap raises PictureError.
QImage decodeTransparentBitmap(QByteArrayView data);
