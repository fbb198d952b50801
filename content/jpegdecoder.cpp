#include "content/jpegdecoder.h"

#include <QDir>
#include <csetjmp>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>
#include <memory>

namespace {

constexpr qsizetype maxHeaderBeforeMarker = 64;
constexpr std::uint64_t maxPixels = 64ull * 1024 * 1024;

// libjpeg's default error handler calls exit(); this one jumps back with the message.
struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info)
{
    auto *mgr = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, mgr->message);
    std::longjmp(mgr->jump, 1);
}

// A picture cut short decodes with grey fill and only a warning; count it as damage.
void onMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        onError(info);
}

} // namespace

QImage decodeJpeg(QByteArrayView data)
{
    if (data.isEmpty())
        return {};
    qsizetype start = -1;
    for (qsizetype i = 0; i + 1 < data.size() && i <= maxHeaderBeforeMarker; ++i) {
        if (quint8(data[i]) == 0xFF && quint8(data[i + 1]) == 0xD8) {
            start = i;
            break;
        }
    }
    if (start < 0)
        throw PictureError("JPEG error: the data does not begin with a JPEG start marker");

    jpeg_decompress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.emit_message = onMessage;
    // Everything that must survive a longjmp lives outside this frame's registers.
    QImage *volatile image = nullptr;
    if (setjmp(err.jump)) {
        delete image;
        jpeg_destroy_decompress(&info);
        throw PictureError(std::string("JPEG error: ") + err.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.data() + start),
                 static_cast<unsigned long>(data.size() - start));
    jpeg_read_header(&info, TRUE);
    if (std::uint64_t(info.image_width) * info.image_height > maxPixels) {
        jpeg_destroy_decompress(&info);
        throw PictureError("JPEG error: the picture is too large");
    }
    // Format_RGB32 is 0xffRRGGBB in memory order B, G, R, X on little-endian machines, so the
    // decoder writes the final pixels directly.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_start_decompress(&info);
    image = new QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (image->isNull())
        longjmp(err.jump, 1);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    QImage result = std::move(*image);
    delete image;
    return result;
}

QByteArray encodeJpeg(const QImage &source, int quality)
{
    if (source.isNull())
        throw PictureError("JPEG error: there is no picture to encode");
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.emit_message = onMessage;
    // libjpeg grows the output buffer as it writes; it lives on the heap so that its current
    // address is still known after an error jumps back here.
    struct Output
    {
        unsigned char *data = nullptr;
        unsigned long size = 0;
        ~Output() { free(data); }
    };
    const auto output = std::make_unique<Output>();
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        throw PictureError(std::string("JPEG error: ") + err.message);
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &output->data, &output->size);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto row = const_cast<JSAMPROW>(image.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return QByteArray(reinterpret_cast<const char *>(output->data), qsizetype(output->size));
}

PictureError locatedPictureError(const std::exception &error, const QString &file, Fault::Site site,
                                 int first, int second)
{
    Fault fault;
    fault.kind = Fault::Kind::PictureDamaged;
    fault.file = QDir::toNativeSeparators(file);
    fault.detail = QString::fromUtf8(error.what());
    fault.site = site;
    fault.first = first;
    fault.second = second;
    return PictureError(error.what(), std::move(fault));
}
