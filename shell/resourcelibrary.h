// The interface resource libraries: one resource-only DLL per interface language, read as
// data, answering pictures and texts by numeric id; and the operations that put a picture of
// a library into an image control.
#pragma once

#include "content/bitmapdecoder.h"
#include "shell/imagecontrol.h"
#include "shell/interfacelanguage.h"
#include "shell/pe/peresources.h"

#include <QByteArrayView>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

class ResourceLibrary
{
public:
    // Reads and checks a library file; null when it is missing, unreadable or malformed (the
    // reason goes to the shell's log category, and to `error` when given).
    static std::shared_ptr<const ResourceLibrary> load(const QString &file,
                                                       QString *error = nullptr);

    QString file() const { return m_file; }
    // RT_RCDATA resource `id` (low 16 bits), or nullopt when the library has none.
    std::optional<QByteArrayView> rcData(int id) const;
    // String table entry `id` (low 16 bits), or the empty text.
    QString text(int id) const;

    // Pictures decoded once are kept with the library, so a face shown again, or a window
    // opened again, does not decode it anew; a picture that does not decode is never kept.
    // Safe to use from several threads: pictures may be decoded ahead on a helper thread.
    enum class PictureKind { Jpeg, Bitmap };
    std::optional<QImage> keptPicture(int id, PictureKind kind) const;
    void keepPicture(int id, PictureKind kind, const QImage &picture) const;
    int keptPictureCount() const;

    // What a handle reads: the file's resources and the pictures decoded from them. Handles
    // loaded again from an unchanged file share it (loadLanguageLibrary).
    struct Contents
    {
        explicit Contents(pe::ResourceImage image) : image(std::move(image)) {}
        const pe::ResourceImage image;
        std::mutex picturesLock;
        QHash<quint32, QImage> pictures; // key: kind << 16 | id
    };
    // A new handle of `file` over contents already read from it.
    static std::shared_ptr<const ResourceLibrary> over(QString file,
                                                       std::shared_ptr<Contents> contents);
    const std::shared_ptr<Contents> &contents() const { return m_contents; }

private:
    ResourceLibrary(QString file, std::shared_ptr<Contents> contents)
        : m_file(std::move(file)), m_contents(std::move(contents))
    {}
    QString m_file;
    std::shared_ptr<Contents> m_contents;
};

// A library handle as the windows hold it: null until a load succeeds. Handles are shared
// and a replaced one is freed when its last user lets go of it.
using ResLibHandle = std::shared_ptr<const ResourceLibrary>;

// The start window holds its handle; the reading window holds another and hands it to the
// windows it opens.

// The message of a library that cannot be loaded (the trailing blank belongs to it).
inline const QString unableToLoadLocalDll = QStringLiteral("Unable to load the local DLL ");

// "Ara2/quran_ara.dll" or "rus2/quran_rus.dll"; empty for any other language value.
QString resourceLibraryFile(InterfaceLanguage language);
// The library file below `workingDir`, each path component found without regard to case.
QString resourceLibraryPath(InterfaceLanguage language,
                            const QString &workingDir = QDir::currentPath());

// What a failed load does unless the caller says otherwise: the message box with
// unableToLoadLocalDll, then the end of the run.
void reportLibraryFailure(const QString &message);

// Loads the library of `language` from below `workingDir`; on failure calls `onFailure` with
// the message and returns null. There is no fallback to the other language. While a handle of
// the same file is held and the file is unchanged (same size and modification time), that
// handle is returned again rather than the file read anew.
ResLibHandle
loadLanguageLibrary(InterfaceLanguage language, const QString &workingDir = QDir::currentPath(),
                    const std::function<void(const QString &)> &onFailure = reportLibraryFailure);

// Picture `id` (low 16 bits) of `library`, decoded as JPEG, into `image`. An id the library
// lacks, or a null library, gives an empty 0 x 0 picture without a message. Bytes that are not
// a JPEG picture raise PictureError, naming the library file and the id, and leave the
// control as it was. The control takes the
// picture's size unless it is aligned to its parent.
void loadResJpeg(const ResLibHandle &library, ImageControl *image, int id);
// The same for a "BM" bitmap, drawn with the colour of its bottom-left pixel transparent.
void loadResBitmap(const ResLibHandle &library, ImageControl *image, int id);
// Text `id` of the library's string table, or the empty text.
QString loadResText(const ResLibHandle &library, int id);

// Loads the library of `language` and decodes the listed pictures on a helper thread; a
// loadLanguageLibrary of the same file meanwhile waits for it rather than reading the file
// again. For a window whose first paint needs them, started before the application object.
void loadLanguageLibraryAhead(InterfaceLanguage language, const QString &workingDir,
                              std::vector<int> jpegIds, std::vector<int> bitmapIds);

// Decodes pictures of `library` ahead and keeps them with it, so that loadResJpeg and
// loadResBitmap find them decoded. A picture that does not decode is left for its window to
// decode and report; an id the library lacks is kept as the empty picture it gives. Runs on any
// thread.
void decodeAhead(const ResLibHandle &library, std::span<const int> jpegIds,
                 std::span<const int> bitmapIds);

