// Writing, checking and showing the two interface resource libraries. The libraries are real
// resource-only PE DLLs made by the mingw resource compiler and linker from an .rc file whose
// pictures are the files this code draws, and they are read back through the reader's own PE
// reader to check them.
#pragma once

#include "tools/quran-data/artwork/librarypictures.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>

namespace Art {

// A 24-bit bottom-up Windows bitmap file ("BM" header, no alpha) of an RGB888 picture.
QByteArray encodeBitmap(const QImage &picture);

// The .rc text of a library (UTF-8; compile with code page 65001): RCDATA entries naming
// <id>.jpg / <id>.bmp in pictureDir, and the string table.
QByteArray resourceScript(const QList<LibraryPicture> &pictures, const QList<LibraryText> &texts,
                          const QString &pictureDir);

// A resource-only DLL holding these pictures and texts, made with windres and ld; empty with
// error set when the tools fail or are missing.
QByteArray linkLibrary(const QList<LibraryPicture> &pictures, const QList<LibraryText> &texts,
                       QString *error);

// The DLL of one language; empty with error set when the tools fail or are missing.
QByteArray buildLibraryDll(Lang lang, const QList<SurahName> &names, QString *error);

// Writes Ara2/quran_ara.dll and rus2/quran_rus.dll below folder. False with error set on failure.
bool buildInterfaceLibraries(const QString &folder, QString *error = nullptr,
                             const QList<SurahName> &names = {});

// Problems of one library file, one line each; empty when it is complete: every picture id
// present in the format its reader expects (JPEG decodes; bitmap is a 24-bit "BM" file with
// something besides its key colour), every text present (133 and 134 whole numbers). Holds for
// any installation's libraries, not only ours: the wording is not compared.
QStringList checkLibraryFile(const QString &file);

// The same for both libraries below folder (file names found without regard to letter case),
// each line prefixed with the library's path.
QStringList checkInterfaceLibraries(const QString &folder);

// One sheet showing every picture of both libraries below folder with its id, read back from
// the DLLs. A null image with error set when a library cannot be read.
QImage interfaceContactSheet(const QString &folder, QString *error = nullptr);

} // namespace Art
