#include "shell/resourcelibrary.h"

#include "content/jpegdecoder.h"
#include "content/pathcase.h"
#include "shell/interfacelanguage.h"
#include "shell/logging.h"
#include "shell/readerapplication.h"

#include <QFile>
#include <new>

namespace {

// Interface libraries are a few megabytes; a larger file is not one of them.
constexpr qint64 maxLibrarySize = 256ll * 1024 * 1024;

template <typename Decode>
void loadResPicture(const ResLibHandle &library, ImageControl *image, int id, Decode decode)
{
    QByteArray stream;
    try {
        if (library) {
            if (const auto bytes = library->rcData(id))
                stream = bytes->toByteArray();
        }
    } catch (const std::bad_alloc &) {
        showMessage(loadResText(library, 165));
        requestTermination();
        return;
    }
    // Decoding first: a picture that does not decode leaves the control untouched.
    QImage picture;
    try {
        picture = decode(QByteArrayView(stream));
    } catch (const PictureError &error) {
        throw locatedPictureError(error, library->file(), Fault::Site::LibraryPicture, id & 0xFFFF);
    }
    image->setControlSize(picture.width(), picture.height());
    image->setPicture(picture);
}

} // namespace

std::shared_ptr<const ResourceLibrary> ResourceLibrary::load(const QString &file, QString *error)
{
    auto fail = [&](const QString &reason) -> std::shared_ptr<const ResourceLibrary> {
        qCWarning(lcShell).noquote() << "cannot load" << file << ":" << reason;
        if (error)
            *error = reason;
        return nullptr;
    };
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    if (in.size() > maxLibrarySize)
        return fail(QStringLiteral("file too large"));
    const QByteArray bytes = in.readAll();
    if (bytes.size() != in.size())
        return fail(QStringLiteral("read error: %1").arg(in.errorString()));
    try {
        pe::ResourceImage image =
            pe::ResourceImage::parse(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        return std::shared_ptr<const ResourceLibrary>(new ResourceLibrary(file, std::move(image)));
    } catch (const pe::FormatError &e) {
        return fail(QString::fromUtf8(e.what()));
    }
}

std::optional<QByteArrayView> ResourceLibrary::rcData(int id) const
{
    const auto data = m_image.rcData(std::uint32_t(id));
    if (!data)
        return std::nullopt;
    return QByteArrayView(reinterpret_cast<const char *>(data->data()), qsizetype(data->size()));
}

QString ResourceLibrary::text(int id) const
{
    const auto entry = m_image.string(std::uint32_t(id));
    return entry ? QString::fromStdU16String(*entry) : QString();
}

QString resourceLibraryFile(InterfaceLanguage language)
{
    switch (language) {
    case InterfaceLanguage::Arabic:
        return QStringLiteral("Ara2/quran_ara.dll");
    case InterfaceLanguage::Russian:
        return QStringLiteral("rus2/quran_rus.dll");
    default:
        return {};
    }
}

QString resourceLibraryPath(InterfaceLanguage language, const QString &workingDir)
{
    const QString relative = resourceLibraryFile(language);
    return relative.isEmpty() ? QString() : findPathNoCase(workingDir, relative);
}

void reportLibraryFailure(const QString &message)
{
    showMessage(message);
    requestTermination(1);
}

ResLibHandle loadLanguageLibrary(InterfaceLanguage language, const QString &workingDir,
                                 const std::function<void(const QString &)> &onFailure)
{
    const QString path = resourceLibraryPath(language, workingDir);
    ResLibHandle library = path.isEmpty() ? nullptr : ResourceLibrary::load(path);
    if (!library && onFailure)
        onFailure(unableToLoadLocalDll);
    return library;
}

void loadResJpeg(const ResLibHandle &library, ImageControl *image, int id)
{
    loadResPicture(library, image, id, [](QByteArrayView data) { return decodeJpeg(data); });
}

void loadResBitmap(const ResLibHandle &library, ImageControl *image, int id)
{
    loadResPicture(library, image, id,
                   [](QByteArrayView data) { return decodeTransparentBitmap(data); });
}

QString loadResText(const ResLibHandle &library, int id)
{
    return library ? library->text(id) : QString();
}
