/*
 * Turns an interface language into the path of its DLL, reads that file as data, and answers
 * pictures and texts from it by id. loadLanguageLibrary first waits for any load started ahead for
 * the path, then asks loadShared, which makes a new handle over contents still in use or parses
 * the file. Decoded pictures live in those contents, so handles over the same contents share them.
 * Loads and decoding may run on a helper thread, so the pictures, the table of loaded files and
 * the table of pending loads each have their own lock.
 */
#include "shell/resourcelibrary.h"

#include "content/filestamp.h"
#include "content/jpegdecoder.h"
#include "content/pathcase.h"
#include "shell/interfacelanguage.h"
#include "shell/logging.h"
#include "shell/readerapplication.h"

#include <QFile>
#include <future>
#include <new>

namespace {

// Interface libraries are a few megabytes; a larger file is not one of them.
constexpr qint64 maxLibrarySize = 256ll * 1024 * 1024;

using PictureKind = ResourceLibrary::PictureKind;

QImage decodeKind(PictureKind kind, QByteArrayView data)
{
    return kind == PictureKind::Jpeg ? decodeJpeg(data) : decodeTransparentBitmap(data);
}

void showPicture(ImageControl *image, const QImage &picture)
{
    image->setControlSize(picture.width(), picture.height());
    image->setPicture(picture);
}

void loadResPicture(const ResLibHandle &library, ImageControl *image, int id, PictureKind kind)
{
    if (library) {
        // A kept picture counts even when it is empty, so an id the library lacks is not looked up
        // again.
        if (const std::optional<QImage> kept = library->keptPicture(id, kind)) {
            showPicture(image, *kept);
            return;
        }
    }
    // Stays empty for a null library or an id it lacks; decoding still runs and gives the empty
    // picture.
    QByteArray stream;
    try {
        if (library) {
            if (const auto bytes = library->rcData(id))
                stream = bytes->toByteArray();
        }
    } catch (const std::bad_alloc &) {
        // 165 is resid::noMemoryText; the control keeps the picture it had.
        showMessage(loadResText(library, 165));
        requestTermination();
        return;
    }
    // Decoding first: a picture that does not decode leaves the control untouched.
    QImage picture;
    try {
        picture = decodeKind(kind, QByteArrayView(stream));
    } catch (const PictureError &error) {
        throw locatedPictureError(error, library->file(), Fault::Site::LibraryPicture, id & 0xFFFF);
    }
    if (library)
        library->keepPicture(id, kind, picture);
    showPicture(image, picture);
}

quint32 pictureKey(int id, PictureKind kind)
{
    // The kind sits above the 16 bits of the id, so the two kinds never collide: id 174 gives 174
    // as Jpeg and 65536 + 174 = 65710 as Bitmap.
    return quint32(kind) << 16 | quint32(id & 0xFFFF);
}

// The libraries the windows hold, by file, and what the file was when it was read.
struct LoadedLibrary
{
    // Weak, so this table keeps no library in memory: once the last handle goes, lock() gives null
    // and the file is read again.
    std::weak_ptr<ResourceLibrary::Contents> contents;
    QString stamp; // fileStamp when it was read
};
// The contents read from each file are remembered: a new handle is made over them while any
// handle of them is held and the file is unchanged.

std::mutex loadedLock;
QHash<QString, LoadedLibrary> loadedLibraries;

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
    // Checked before readAll, so an oversized file is not brought into memory; exactly 268435456
    // bytes still passes.
    if (in.size() > maxLibrarySize)
        return fail(QStringLiteral("file too large"));
    const QByteArray bytes = in.readAll();
    if (bytes.size() != in.size())
        return fail(QStringLiteral("read error: %1").arg(in.errorString()));
    try {
        pe::ResourceImage image =
            pe::ResourceImage::parse(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        // Plain new, since make_shared cannot reach the private constructor.
        return std::shared_ptr<const ResourceLibrary>(
            new ResourceLibrary(file, std::make_shared<Contents>(std::move(image))));
    } catch (const pe::FormatError &e) {
        return fail(QString::fromUtf8(e.what()));
    }
}

// The view owns no bytes, so the caller must hold a handle of the library for as long as it reads
// them.
std::optional<QByteArrayView> ResourceLibrary::rcData(int id) const
{
    const auto data = m_contents->image.rcData(std::uint32_t(id));
    if (!data)
        return std::nullopt;
    return QByteArrayView(reinterpret_cast<const char *>(data->data()), qsizetype(data->size()));
}

std::optional<QImage> ResourceLibrary::keptPicture(int id, PictureKind kind) const
{
    const std::lock_guard lock(m_contents->picturesLock);
    const auto it = m_contents->pictures.constFind(pictureKey(id, kind));
    if (it == m_contents->pictures.constEnd())
        return std::nullopt;
    // Copied out before the lock is released, so a later insert cannot disturb the caller's
    // picture.
    return *it;
}

// Can be const because it changes the contents behind the pointer, not the handle; a second
// picture under the same key replaces the first.
void ResourceLibrary::keepPicture(int id, PictureKind kind, const QImage &picture) const
{
    const std::lock_guard lock(m_contents->picturesLock);
    m_contents->pictures.insert(pictureKey(id, kind), picture);
}

int ResourceLibrary::keptPictureCount() const
{
    const std::lock_guard lock(m_contents->picturesLock);
    return int(m_contents->pictures.size());
}

std::shared_ptr<const ResourceLibrary> ResourceLibrary::over(QString file,
                                                             std::shared_ptr<Contents> contents)
{
    return std::shared_ptr<const ResourceLibrary>(
        new ResourceLibrary(std::move(file), std::move(contents)));
}

QString ResourceLibrary::text(int id) const
{
    const auto entry = m_contents->image.string(std::uint32_t(id));
    // An absent entry and an empty one look alike to the caller.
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

namespace {

// Loads started ahead, by file: waited for by the first loadLanguageLibrary of that file.
std::mutex aheadLock;
// Shared futures, so each waiter can take its own copy and wait on it without holding aheadLock.
QHash<QString, std::shared_future<ResLibHandle>> ahead;

// The handle loaded ahead, once it is there; the caller holds it until it has made its own
// handle over the same contents.
ResLibHandle waitForLoadAhead(const QString &path)
{
    std::shared_future<ResLibHandle> pending;
    {
        const std::lock_guard lock(aheadLock);
        pending = ahead.value(path);
    }
    if (!pending.valid())
        return nullptr;
    // Blocks until the helper has both loaded and decoded; null when its load failed.
    ResLibHandle loaded = pending.get();
    const std::lock_guard lock(aheadLock);
    // Removed once used, or the finished future would go on holding the library in memory.
    ahead.remove(path);
    return loaded;
}

ResLibHandle loadShared(const QString &path)
{
    // Taken before the file is read: if the file changes during the read, the remembered stamp is
    // the old one and the next load reads it anew. An empty stamp means nothing is looked up or
    // remembered.
    const QString stamp = fileStamp(path);
    const bool exists = !stamp.isEmpty();
    if (exists) {
        const std::lock_guard lock(loadedLock);
        const auto it = loadedLibraries.constFind(path);
        if (it != loadedLibraries.constEnd() && it->stamp == stamp)
            if (std::shared_ptr<ResourceLibrary::Contents> contents = it->contents.lock())
                return ResourceLibrary::over(path, std::move(contents));
    }
    ResLibHandle library = path.isEmpty() ? nullptr : ResourceLibrary::load(path);
    if (library && exists) {
        const std::lock_guard lock(loadedLock);
        loadedLibraries.insert(path, LoadedLibrary{library->contents(), stamp});
    }
    return library;
}

} // namespace

ResLibHandle loadLanguageLibrary(InterfaceLanguage language, const QString &workingDir,
                                 const std::function<void(const QString &)> &onFailure)
{
    const QString path = resourceLibraryPath(language, workingDir);
    // Not used below, but it must live until loadShared returns: the table of loaded files holds
    // only weak pointers, so without it the contents and their decoded pictures could be freed
    // before they are found.
    const ResLibHandle loadedAhead = path.isEmpty() ? nullptr : waitForLoadAhead(path);
    ResLibHandle library = loadShared(path);
    if (!library && onFailure)
        onFailure(unableToLoadLocalDll);
    return library;
}

void loadLanguageLibraryAhead(InterfaceLanguage language, const QString &workingDir,
                              std::vector<int> jpegIds, std::vector<int> bitmapIds)
{
    const QString path = resourceLibraryPath(language, workingDir);
    if (path.isEmpty())
        return;
    // Held over both the check and the insert, so two callers cannot start the same path twice.
    const std::lock_guard lock(aheadLock);
    if (ahead.contains(path))
        return;
    // The lists move into the task because it outlives this call.
    ahead.insert(path, std::async(std::launch::async, [path, jpegIds = std::move(jpegIds),
                                                       bitmapIds = std::move(bitmapIds)] {
                           const ResLibHandle library = loadShared(path);
                           decodeAhead(library, jpegIds, bitmapIds);
                           return library;
                       }).share());
}

void loadResJpeg(const ResLibHandle &library, ImageControl *image, int id)
{
    loadResPicture(library, image, id, PictureKind::Jpeg);
}

void loadResBitmap(const ResLibHandle &library, ImageControl *image, int id)
{
    loadResPicture(library, image, id, PictureKind::Bitmap);
}

void decodeAhead(const ResLibHandle &library, std::span<const int> jpegIds,
                 std::span<const int> bitmapIds)
{
    if (!library)
        return;
    for (const auto &[ids, kind] : {std::pair{jpegIds, PictureKind::Jpeg},
                                    std::pair{bitmapIds, PictureKind::Bitmap}}) {
        for (const int id : ids) {
            if (library->keptPicture(id, kind))
                continue;
            const std::optional<QByteArrayView> bytes = library->rcData(id);
            try {
                // Missing bytes decode as an empty view, and one failed picture does not stop the
                // rest.
                library->keepPicture(id, kind, decodeKind(kind, bytes.value_or(QByteArrayView())));
            } catch (const std::exception &) {
                // Its window decodes it again and says what is wrong with it.
            }
        }
    }
}

QString loadResText(const ResLibHandle &library, int id)
{
    return library ? library->text(id) : QString();
}
