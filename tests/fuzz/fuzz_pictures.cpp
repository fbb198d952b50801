// Feeds arbitrary bytes to the picture decoders the reader runs on data it did not write: the
// JPEG decoder, as a blob field gives it (a short header may stand before the picture), and
// the bitmap decoder of the interface libraries' button faces. Either decodes a picture or
// raises PictureError; nothing else may happen.
#include "content/bitmapdecoder.h"
#include "content/jpegdecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    volatile int sink = 0;
    try {
        const QImage picture = decodeJpeg(bytes);
        if (!picture.isNull())
            sink = sink + int(picture.pixel(picture.width() - 1, picture.height() - 1));
    } catch (const PictureError &) {
    }
    try {
        const QImage picture = decodeTransparentBitmap(bytes);
        if (!picture.isNull())
            sink = sink + int(picture.pixel(0, 0));
    } catch (const PictureError &) {
    }
    return 0;
}
