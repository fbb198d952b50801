// Small installations for the printing tests: a translation table with pictures of known
// heights, an empty working table, and an interface library with the report's and the print
// dialog's pictures, built by the mingw tools (tests/shell/testdll.h).
#pragma once

#include "content/jpegdecoder.h"
#include "shell/resourceids.h"
#include "shell/resourcelibrary.h"
#include "tests/common/contentfixtures.h"
#include "tests/shell/testdll.h"
#include "tests/shell/testpictures.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <vector>

namespace printfixtures {

// A translation picture 640 pixels wide.
inline QByteArray translationJpeg(int height, QColor colour = QColor(255, 252, 242))
{
    QImage image(640, height, QImage::Format_RGB32);
    image.fill(colour);
    return encodeJpeg(image);
}

inline fixtures::TranslationRow row(int sora, int aya, int height = 100, int lang = 2)
{
    fixtures::TranslationRow r;
    r.sora = sora;
    r.aya = aya;
    r.lang = lang;
    r.picture = translationJpeg(height);
    return r;
}

// Writes Translations.db (with its blob file) and an empty transTemp.db into `folder`.
inline void writeTables(const QString &folder, const std::vector<fixtures::TranslationRow> &rows)
{
    fixtures::writeTable(folder, QStringLiteral("Translations.db"),
                         fixtures::translationsTable(rows));
    fixtures::writeTable(folder, QStringLiteral("transTemp.db"), fixtures::transTempTable({}));
}

// A JPEG picture of the given size and colour.
inline QByteArray picture(int width, int height, QColor colour)
{
    return testJpeg(width, height, colour);
}

// A face bitmap as wide as its id less 400, so a control's width tells which face it shows.
inline QByteArray faceBitmap(int id)
{
    return testBitmap(id - 400, 10, QColor(0, 90, 0));
}

// The pictures and texts the print dialog and the report read.
inline TestDllSpec printingLibrary()
{
    TestDllSpec spec;
    spec.rcData[resid::reportLogoText] = picture(243, 115, Qt::darkGreen);
    spec.rcData[resid::reportComplexText] = picture(244, 108, Qt::darkBlue);
    spec.rcData[resid::reportSurahLabel] = picture(83, 30, Qt::gray);
    spec.rcData[resid::reportAyaLabel] = picture(83, 32, Qt::gray);
    spec.rcData[resid::reportTranslationLabel] = picture(132, 56, Qt::gray);
    spec.rcData[resid::printOptionsPicture] = picture(676, 104, Qt::darkGreen);
    spec.rcData[resid::printOptionsTitle] = picture(180, 36, Qt::darkGreen);
    // Surah name pictures 120 wide and 21 high; surah 1's is 101 wide so it can be told apart.
    spec.rcData[resid::surahItem(1)] = picture(101, 21, Qt::white);
    for (int sora = 78; sora <= 114; ++sora)
        spec.rcData[resid::surahItem(sora)] = picture(120, 21, Qt::white);
    for (const resid::Faces &faces : {resid::okFaces, resid::cancelFaces}) {
        for (int id : {faces.normal, faces.hover, faces.pressed})
            spec.rcData[id] = faceBitmap(id);
    }
    spec.strings[resid::fontNameText] = QStringLiteral("DejaVu Serif");
    spec.strings[resid::fontCharsetText] = QStringLiteral("178");
    return spec;
}

// Builds `relative` (e.g. "Ara2/quran_ara.dll") below `root`; the path, or empty with `error`.
inline QString makeLibrary(const QString &root, const QString &relative, const TestDllSpec &spec,
                           QString *error)
{
    const QFileInfo file(QDir(root).filePath(relative));
    if (!QDir().mkpath(file.absolutePath())) {
        *error = QStringLiteral("cannot create ") + file.absolutePath();
        return {};
    }
    return buildTestDll(file.absolutePath(), file.fileName(), spec, error);
}

// The printing library built in `dir` and loaded; null with `error` set when either fails.
inline ResLibHandle loadPrintingLibrary(const QString &dir, QString *error)
{
    const QString path =
        makeLibrary(dir, QStringLiteral("quran_ara.dll"), printingLibrary(), error);
    return path.isEmpty() ? nullptr : ResourceLibrary::load(path, error);
}

// The number of pages of a PDF file written by Qt (its page objects are not compressed).
inline int pdfPageCount(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int count = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++count;
    return count;
}

} // namespace printfixtures
