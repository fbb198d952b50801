// The interface libraries as DLLs: drawing, compiling with windres + ld, reading back, showing.
#include "interfacelibraries.h"

#include "jpegdecoder.h"
#include "resourcelibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

namespace Art {
namespace {

const char windresName[] = "x86_64-w64-mingw32-windres";
const char ldName[] = "x86_64-w64-mingw32-ld";

bool run(const QString &program, const QStringList &arguments, const QString &workDir,
         QString *error)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1 not found (package binutils-mingw-w64-x86-64)").arg(program);
        return false;
    }
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAll()).trimmed());
        return false;
    }
    return true;
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A quoted .rc string: quotes doubled, backslashes escaped, so the text reaches the table as is.
QByteArray rcQuoted(const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    utf8.replace('\\', "\\\\").replace('"', "\"\"");
    return '"' + utf8 + '"';
}

QString pictureFile(const LibraryPicture &picture)
{
    return QString::number(picture.id) +
           (picture.format == PictureFormat::Jpeg ? QStringLiteral(".jpg") : QStringLiteral(".bmp"));
}

QString langName(Lang lang) { return lang == Lang::Arabic ? QStringLiteral("Arabic") : QStringLiteral("Russian"); }

} // namespace

QByteArray encodeBitmap(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width(), h = rgb.height();
    const int stride = (w * 3 + 3) & ~3;
    const quint32 imageSize = quint32(stride) * quint32(h);
    QByteArray out(14 + 40 + int(imageSize), '\0');
    uchar *d = reinterpret_cast<uchar *>(out.data());
    d[0] = 'B';
    d[1] = 'M';
    qToLittleEndian<quint32>(quint32(out.size()), d + 2);
    qToLittleEndian<quint32>(54, d + 10);          // offset of the pixels
    qToLittleEndian<quint32>(40, d + 14);          // BITMAPINFOHEADER
    qToLittleEndian<qint32>(w, d + 18);
    qToLittleEndian<qint32>(h, d + 22);            // positive: bottom-up rows
    qToLittleEndian<quint16>(1, d + 26);           // planes
    qToLittleEndian<quint16>(24, d + 28);          // bits per pixel
    qToLittleEndian<quint32>(0, d + 30);           // BI_RGB
    qToLittleEndian<quint32>(imageSize, d + 34);
    qToLittleEndian<qint32>(2835, d + 38);         // 72 dpi
    qToLittleEndian<qint32>(2835, d + 42);
    for (int y = 0; y < h; ++y) {
        const uchar *src = rgb.constScanLine(h - 1 - y);
        uchar *dst = d + 54 + qsizetype(y) * stride;
        for (int x = 0; x < w; ++x) {
            dst[3 * x] = src[3 * x + 2]; // blue, green, red
            dst[3 * x + 1] = src[3 * x + 1];
            dst[3 * x + 2] = src[3 * x];
        }
    }
    return out;
}

QByteArray resourceScript(const QList<LibraryPicture> &pictures, const QList<LibraryText> &texts,
                          const QString &pictureDir)
{
    QByteArray rc;
    rc += "// Interface library: pictures by id (RT_RCDATA) and the string table.\n";
    rc += "LANGUAGE 0, 0\n\n";
    for (const LibraryPicture &picture : pictures)
        rc += QByteArray::number(picture.id) + " RCDATA " +
              rcQuoted(pictureDir + QLatin1Char('/') + pictureFile(picture)) + "\n";
    rc += "\nSTRINGTABLE\nBEGIN\n";
    for (const LibraryText &text : texts)
        rc += "  " + QByteArray::number(text.id) + ", " + rcQuoted(text.text) + "\n";
    rc += "END\n";
    return rc;
}

QByteArray buildLibraryDll(Lang lang, const QList<SurahName> &names, QString *error)
{
    QTemporaryDir work;
    if (!work.isValid()) {
        if (error)
            *error = QStringLiteral("no temporary folder");
        return {};
    }
    const QList<LibraryPicture> pictures = libraryPictures(lang, names);
    QDir(work.path()).mkpath(QStringLiteral("pictures"));
    for (const LibraryPicture &picture : pictures) {
        const QByteArray bytes = picture.format == PictureFormat::Jpeg ? encodeJpeg(picture.image, 92)
                                                                       : encodeBitmap(picture.image);
        if (!writeAll(work.filePath(QStringLiteral("pictures/") + pictureFile(picture)), bytes)) {
            if (error)
                *error = QStringLiteral("cannot write picture %1").arg(picture.id);
            return {};
        }
    }
    // Relative names in the script, so the result does not depend on the temporary path.
    if (!writeAll(work.filePath(QStringLiteral("library.rc")),
                  resourceScript(pictures, libraryTexts(lang), QStringLiteral("pictures")))) {
        if (error)
            *error = QStringLiteral("cannot write the resource script");
        return {};
    }
    // windres runs the C preprocessor over the script; Debian's mingw binutils come without
    // the cross compiler, so the host's cpp does it.
    if (!run(QString::fromLatin1(windresName),
             {QStringLiteral("--preprocessor=cpp"), QStringLiteral("-c"), QStringLiteral("65001"),
              QStringLiteral("-i"), QStringLiteral("library.rc"), QStringLiteral("-o"),
              QStringLiteral("library.o")},
             work.path(), error))
        return {};
    if (!run(QString::fromLatin1(ldName),
             {QStringLiteral("--dll"), QStringLiteral("-e"), QStringLiteral("0"),
              QStringLiteral("--no-insert-timestamp"), QStringLiteral("-s"), QStringLiteral("-o"),
              QStringLiteral("library.dll"), QStringLiteral("library.o")},
             work.path(), error))
        return {};
    QFile dll(work.filePath(QStringLiteral("library.dll")));
    if (!dll.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("the linker wrote no library");
        return {};
    }
    return dll.readAll();
}

bool buildInterfaceLibraries(const QString &folder, QString *error, const QList<SurahName> &names)
{
    for (Lang lang : {Lang::Arabic, Lang::Russian}) {
        QString why;
        const QByteArray dll = buildLibraryDll(lang, names, &why);
        if (dll.isEmpty()) {
            if (error)
                *error = QStringLiteral("%1 library: %2").arg(langName(lang), why);
            return false;
        }
        const QString target = folder + QLatin1Char('/') + libraryPath(lang);
        QDir().mkpath(QFileInfo(target).path());
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(dll) != dll.size() || !file.commit()) {
            if (error)
                *error = QStringLiteral("cannot write %1").arg(target);
            return false;
        }
    }
    return true;
}

QStringList checkInterfaceLibraries(const QString &folder)
{
    QStringList problems;
    for (Lang lang : {Lang::Arabic, Lang::Russian}) {
        const QString file = folder + QLatin1Char('/') + libraryPath(lang);
        QString why;
        const auto library = ResourceLibrary::load(file, &why);
        if (!library) {
            problems << QStringLiteral("%1: %2").arg(libraryPath(lang), why);
            continue;
        }
        auto problem = [&](const QString &what) {
            problems << QStringLiteral("%1: %2").arg(libraryPath(lang), what);
        };
        for (const PictureSpec &spec : pictureSpecs()) {
            const auto bytes = library->rcData(spec.id);
            if (!bytes || bytes->isEmpty()) {
                problem(QStringLiteral("picture %1 missing").arg(spec.id));
                continue;
            }
            try {
                if (spec.format == PictureFormat::Jpeg) {
                    if (decodeJpeg(*bytes).isNull())
                        problem(QStringLiteral("picture %1: JPEG without pixels").arg(spec.id));
                    continue;
                }
                const auto *d = reinterpret_cast<const uchar *>(bytes->data());
                if (bytes->size() < 54 || d[0] != 'B' || d[1] != 'M' ||
                    qFromLittleEndian<quint16>(d + 28) != 24 || qFromLittleEndian<quint32>(d + 30) != 0) {
                    problem(QStringLiteral("picture %1: not a 24-bit \"BM\" bitmap").arg(spec.id));
                    continue;
                }
                const QImage picture = decodeTransparentBitmap(*bytes);
                bool opaque = false;
                for (int y = 0; y < picture.height() && !opaque; ++y)
                    for (int x = 0; x < picture.width() && !opaque; ++x)
                        opaque = qAlpha(picture.pixel(x, y)) != 0;
                if (!opaque)
                    problem(QStringLiteral("picture %1: bitmap entirely in its key colour").arg(spec.id));
            } catch (const PictureError &e) {
                problem(QStringLiteral("picture %1: %2").arg(spec.id).arg(QString::fromUtf8(e.what())));
            }
        }
        for (const LibraryText &text : libraryTexts(lang)) {
            const QString found = library->text(text.id);
            if (found.isEmpty())
                problem(QStringLiteral("text %1 missing").arg(text.id));
            else if (found != text.text)
                problem(QStringLiteral("text %1 reads \"%2\"").arg(text.id).arg(found));
        }
    }
    return problems;
}

QImage interfaceContactSheet(const QString &folder, QString *error)
{
    loadFonts();
    const int sheetWidth = 1800;
    const int gap = 10, labelHeight = 16;
    struct Cell
    {
        QString label;
        QImage picture;
    };
    QList<QPair<QString, QList<Cell>>> sections;
    for (Lang lang : {Lang::Arabic, Lang::Russian}) {
        const QString file = folder + QLatin1Char('/') + libraryPath(lang);
        QString why;
        const auto library = ResourceLibrary::load(file, &why);
        if (!library) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(file, why);
            return {};
        }
        QList<Cell> cells;
        for (const PictureSpec &spec : pictureSpecs()) {
            const auto bytes = library->rcData(spec.id);
            QImage picture;
            try {
                if (bytes)
                    picture = spec.format == PictureFormat::Jpeg ? decodeJpeg(*bytes)
                                                                 : decodeTransparentBitmap(*bytes);
            } catch (const PictureError &) {
            }
            cells.append({QString::number(spec.id) + (spec.format == PictureFormat::Bitmap ? QStringLiteral(" bm") : QString()),
                          picture});
        }
        QStringList texts;
        for (int id : textIds())
            texts << QStringLiteral("%1: %2").arg(id).arg(library->text(id));
        cells.append({texts.join(QStringLiteral("   |   ")), QImage()});
        sections.append({libraryPath(lang), cells});
    }
    // Lay the cells out in rows, then paint.
    struct Placed
    {
        QRect rect;
        const Cell *cell;
    };
    QList<Placed> placed;
    QList<QPair<int, QString>> headings;
    int y = gap;
    for (const auto &section : sections) {
        headings.append({y, section.first});
        y += 30;
        int x = gap, rowHeight = 0;
        for (const Cell &cell : section.second) {
            const QSize size = cell.picture.isNull() ? QSize(sheetWidth - 2 * gap, 20) : cell.picture.size();
            if (x + size.width() > sheetWidth - gap && x > gap) {
                x = gap;
                y += rowHeight + labelHeight + gap;
                rowHeight = 0;
            }
            placed.append({QRect(QPoint(x, y), size), &cell});
            x += std::max(size.width(), 40) + gap;
            rowHeight = std::max(rowHeight, size.height());
        }
        y += rowHeight + labelHeight + 3 * gap;
    }
    QImage sheet(sheetWidth, y, QImage::Format_RGB32);
    sheet.fill(QColor(200, 200, 200));
    QPainter p(&sheet);
    // A checkerboard under transparent pictures shows what the key colour cut out.
    for (const Placed &pl : placed) {
        if (pl.cell->picture.isNull()) {
            p.setPen(Qt::black);
            p.setFont(russianFont(12));
            p.drawText(pl.rect.adjusted(0, 0, 0, labelHeight), Qt::AlignLeft | Qt::AlignVCenter, pl.cell->label);
            continue;
        }
        for (int cy = pl.rect.top(); cy < pl.rect.bottom(); cy += 8)
            for (int cx = pl.rect.left(); cx < pl.rect.right(); cx += 8)
                p.fillRect(QRect(cx, cy, 8, 8).intersected(pl.rect),
                           ((cx - pl.rect.left()) / 8 + (cy - pl.rect.top()) / 8) % 2 ? QColor(255, 180, 220) : QColor(240, 240, 240));
        p.drawImage(pl.rect.topLeft(), pl.cell->picture);
        p.setPen(Qt::black);
        p.setFont(russianFont(11));
        p.drawText(QRect(pl.rect.left(), pl.rect.bottom() + 1, std::max(pl.rect.width(), 40), labelHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, pl.cell->label);
    }
    p.setFont(russianFont(18, true));
    for (const auto &h : headings)
        p.drawText(QRect(gap, h.first, sheetWidth, 28), Qt::AlignLeft | Qt::AlignVCenter, h.second);
    return sheet;
}

} // namespace Art
