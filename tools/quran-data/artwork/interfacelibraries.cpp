// The interface libraries as DLLs: drawing, compiling with windres + ld, reading back, showing.
#include "tools/quran-data/artwork/interfacelibraries.h"

#include "content/jpegdecoder.h"
#include "content/pathcase.h"
#include "content/wincolor.h"
#include "reading/readinglayout.h"
#include "shell/resourcelibrary.h"
#include "tools/quran-data/artwork/builtinpictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>

namespace Art {
namespace {

// Both are plain program names that run() looks up on the search path.
const char windresName[] = "x86_64-w64-mingw32-windres";
const char ldName[] = "x86_64-w64-mingw32-ld";

// Succeeds only if the program is found, ends by itself within two minutes and returns 0.
// Otherwise error, which may be null, gets the reason. The tools run inside workDir, which is what
// lets linkLibrary pass bare file names.
bool run(const QString &program, const QStringList &arguments, const QString &workDir,
         QString *error)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        if (error)
            *error =
                QStringLiteral("%1 not found (package binutils-mingw-w64-x86-64)").arg(program);
        return false;
    }
    QProcess process;
    process.setWorkingDirectory(workDir);
    // Error output is merged into standard output, so the readAll() below also carries what the
    // tool printed as its complaint.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    // The wait also fails if the program could not be started. The exit status is tested before
    // the exit code, because the code means nothing after a crash.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("%1 failed: %2")
                         .arg(program, QString::fromLocal8Bit(process.readAll()).trimmed());
        return false;
    }
    return true;
}

// A plain QFile is enough for the short-lived files in linkLibrary's temporary folder. Its
// destructor closes the file on return, so the tools started afterwards find the contents flushed.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A quoted .rc string: quotes doubled, backslashes escaped, so the text reaches the table as is.
QByteArray rcQuoted(const QString &text)
{
    // The bytes are UTF-8 and must stay so, because linkLibrary tells windres to read the script
    // as code page 65001. As an example, the text a\b "c" becomes "a\\b ""c""" with its outer
    // quotes.
    QByteArray utf8 = text.toUtf8();
    utf8.replace('\\', "\\\\").replace('"', "\"\"");
    return '"' + utf8 + '"';
}

// linkLibrary names the files with this and resourceScript refers to them with it, so the two
// cannot drift apart. Picture 206 as a JPEG is 206.jpg.
QString pictureFile(const LibraryPicture &picture)
{
    return QString::number(picture.id) + (picture.format == PictureFormat::Jpeg
                                              ? QStringLiteral(".jpg")
                                              : QStringLiteral(".bmp"));
}

QString langName(Lang lang)
{
    return lang == Lang::Arabic ? QStringLiteral("Arabic") : QStringLiteral("Russian");
}

// A missing resource and one that cannot be decoded both give a null image. Drawing a null image
// does nothing, so a mock shows a gap there instead of failing.
QImage libraryPicture(const ResourceLibrary &library, int id, PictureFormat format)
{
    const auto bytes = library.rcData(id);
    if (!bytes)
        return {};
    try {
        return format == PictureFormat::Jpeg ? decodeJpeg(*bytes) : decodeTransparentBitmap(*bytes);
    } catch (const PictureError &) {
        return {};
    }
}

// The reading window as its controls would stand on it, drawn from the layout table, the
// built-in pictures and the library: to see at a glance that faces, panels and frames agree.
QImage readingWindowMock(Lang lang, const ResourceLibrary &library)
{
    using namespace ReadingLayout;
    const InterfaceLanguage code = lang;
    QImage image =
        builtinPicture(QStringLiteral("main_services_im")).convertToFormat(QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Captions drawn in the mock, listed by the part of the control name before the first
    // underscore. The other captions are left out.
    const QSet<QString> shownCaptions{QStringLiteral("lastSora"),  QStringLiteral("playAya"),
                                      QStringLiteral("firstSora"), QStringLiteral("nextHalf"),
                                      QStringLiteral("prevHalf"),  QStringLiteral("currentPage"),
                                      QStringLiteral("repeatAya"), QStringLiteral("playTargama")};
    auto jpegAt = [&](int id, const QRect &r) {
        const QImage pic = libraryPicture(library, id, PictureFormat::Jpeg);
        p.drawImage(r.topLeft(), pic);
    };
    // The reordering below is stable, so controls other than captions keep the table's order among
    // themselves. That order decides which one covers another where they overlap.
    QList<Control> all = controls(code);
    // Captions last, over everything else.
    std::stable_partition(all.begin(), all.end(),
                          [](const Control &c) { return c.kind != Kind::Caption; });
    for (const Control &c : all) {
        // Background controls are not drawn, as the canvas already starts out as the
        // main_services_im picture.
        if (c.hidden || c.kind == Kind::Background)
            continue;
        const QRect r = windowRect(c.name, code);
        switch (c.kind) {
        // The mock has no reading position, so fixed sample pictures stand in: 206 + 78 = 284 for
        // soraPich_im and 206 itself for partPich_im. A picture control with a name not listed
        // here draws nothing.
        case Kind::Picture:
            if (c.name == QLatin1String("soraPich_im"))
                jpegAt(206 + 78, r);
            else if (c.name == QLatin1String("partPich_im"))
                jpegAt(206, r);
            else if (c.name == QLatin1String("color_control_im"))
                jpegAt(323, r);
            else if (c.name == QLatin1String("dumy_im"))
                jpegAt(324, r);
            else if (c.name == QLatin1String("telawa_control_im"))
                jpegAt(325, r);
            else if (c.name == QLatin1String("targama_control_im"))
                jpegAt(326, r);
            break;
        case Kind::PictureButton:
            // A nonzero id means that the face comes from the library. With zero the built-in
            // picture of the same name as the control is used.
            if (const int id = readingButtonNormalFace(c.name))
                p.drawImage(r.topLeft(), libraryPicture(library, id, PictureFormat::Bitmap));
            else
                p.drawImage(r.topLeft(), builtinPicture(c.name));
            break;
        case Kind::Caption:
            // section() keeps the text before the first underscore, which is the form used in
            // shownCaptions.
            if (shownCaptions.contains(c.name.section(QLatin1Char('_'), 0, 0)))
                p.drawImage(r.topLeft(), builtinPicture(c.name));
            break;
        case Kind::PaintBox:
            p.fillRect(r, QColor(250, 248, 240));
            p.setPen(QColor(160, 160, 150));
            p.drawText(r, Qt::AlignCenter, QStringLiteral("page view"));
            break;
        case Kind::Combo: {
            p.fillRect(r, Qt::white);
            p.setPen(QColor(120, 120, 120));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            // 410 is 332 + 78, the numbering by surah that windowMocks uses for its rows.
            const int item = c.name == QLatin1String("sora_cb") ? 410 : 330;
            p.drawImage(
                r.topLeft() + QPoint(2, 4),
                libraryPicture(library, item, PictureFormat::Jpeg).copy(0, 0, r.width() - 20, 21));
            // The item picture was cropped to leave room for this block. In a box 120 wide the
            // crop is 100 wide and covers offsets 2 to 101, while the block starts at offset 103.
            p.fillRect(QRect(r.right() - 16, r.top() + 2, 15, r.height() - 4),
                       QColor(225, 225, 225));
            break;
        }
        case Kind::Panel:
            p.fillRect(r, c.name == QLatin1String("Panel2") ? Qt::white : green());
            p.setPen(QColor(60, 90, 60));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            break;
        case Kind::Edit:
            p.setPen(Qt::black);
            p.setFont(russianFont(11));
            p.drawText(r, Qt::AlignCenter, QStringLiteral("1"));
            break;
        case Kind::UpDown:
            p.fillRect(r, QColor(225, 225, 225));
            p.setPen(QColor(120, 120, 120));
            p.drawLine(r.left(), r.center().y(), r.right(), r.center().y());
            break;
        case Kind::TrackBar:
            p.fillRect(r, trackGreen());
            p.fillRect(QRect(r.left() + 4, r.center().y() - 2, r.width() - 8, 4),
                       QColor(230, 230, 230));
            p.fillRect(QRect(r.left() + 6, r.top() + 3, 10, r.height() - 6), QColor(90, 90, 90));
            break;
        case Kind::Label:
            p.setPen(ink());
            p.setFont(russianFont(12));
            p.drawText(r, Qt::AlignCenter,
                       c.name == QLatin1String("currTime_lb") ? QStringLiteral("12:30")
                                                              : QStringLiteral("60 % "));
            break;
        case Kind::RadioButton:
        case Kind::CheckBox:
            p.fillRect(r, teal());
            p.setBrush(Qt::white);
            p.setPen(QColor(60, 60, 60));
            // A one-pixel pen is centred on its line, so insets ending in .5 put the stroke on
            // whole pixels and keep it sharp under antialiasing.
            if (c.kind == Kind::RadioButton)
                p.drawEllipse(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5));
            else
                p.drawRect(QRectF(r).adjusted(2.5, 1.5, -2.5, -1.5));
            break;
        case Kind::ScrollBox:
            p.fillRect(r, Qt::white);
            p.setPen(QColor(160, 160, 150));
            p.drawText(r, Qt::AlignCenter, QStringLiteral("translation picture"));
            break;
        // Not reached, since the loop skips this kind before the switch.
        case Kind::Background:
            break;
        }
    }
    return image;
}

// The other windows as they would look with their pictures in place.
QList<QPair<QString, QImage>> windowMocks(Lang lang, const ResourceLibrary &library)
{
    // Both helpers return a null image for a picture that is missing or broken, so every mock is
    // still made, with gaps.
    auto bitmap = [&](int id) { return libraryPicture(library, id, PictureFormat::Bitmap); };
    auto jpeg = [&](int id) { return libraryPicture(library, id, PictureFormat::Jpeg); };
    QList<QPair<QString, QImage>> mocks;
    {
        // scaled() without an aspect mode stretches the picture to exactly 795 x 582, the size
        // that the fixed button positions below are meant for. RGB32 gives the painter an opaque
        // canvas.
        QImage start = jpeg(174).scaled(795, 582).convertToFormat(QImage::Format_RGB32);
        QPainter p(&start);
        p.drawImage(128, 506, bitmap(328));
        p.drawImage(368, 506, bitmap(473)); // hovered
        p.drawImage(599, 506, bitmap(327));
        p.drawImage(18, 523, builtinPicture(QStringLiteral("close_im")));
        mocks.append({QStringLiteral("start window (toggle hovered)"), start});
    }
    {
        QImage index = jpeg(463).convertToFormat(QImage::Format_RGB32);
        QPainter p(&index);
        // The columns are mirrored between the languages: the surah names stand at 492 in Arabic
        // and at 176 in Russian, and the other picture column takes the opposite place.
        const bool ar = lang == Lang::Arabic;
        p.drawImage(672, 22, jpeg(449));
        // Fifteen sample rows: surah 1, then 78 to 91, with the same jump as the list of names in
        // gen_main.cpp.
        const int soras[] = {1, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91};
        for (int i = 0; i < 15; ++i) {
            // Rows are 23 pixels apart, so the first stands at 146 and the fifteenth at 146 + 23 *
            // 14 = 468.
            const int top = 146 + 23 * i;
            // Name pictures are numbered 332 + surah: 333 for surah 1, 410 for surah 78.
            p.drawImage(ar ? 492 : 176, top, jpeg(332 + soras[i]));
            // Rows 5 and 10 get picture 448 and the others 447. Row 0 is treated apart because 0 %
            // 5 is also 0 and would give 448.
            p.drawImage(ar ? 176 : 492, top, jpeg(i == 0 ? 447 : 447 + (i % 5 == 0)));
            p.setFont(russianFont(11));
            p.setPen(ink());
            p.drawText(QRect(ar ? 405 : 311, top + 5, 74, 18), Qt::AlignCenter,
                       QString::number(soras[i]));
            // The second number column holds samples only, 5 to 19.
            p.drawText(QRect(ar ? 311 : 405, top + 5, 74, 18), Qt::AlignCenter,
                       QStringLiteral("%1").arg(5 + i));
        }
        p.drawImage(678, 528, bitmap(468));
        p.drawImage(426, 558, bitmap(517));
        p.drawImage(332, 558, bitmap(521)); // hovered
        mocks.append({QStringLiteral("surah index (next page hovered)"), index});
    }
    {
        QImage dialog(705, 240, QImage::Format_RGB32);
        dialog.fill(panelGreen());
        QPainter p(&dialog);
        p.drawImage(17, 54, jpeg(454));
        p.drawImage(266, 14, jpeg(455));
        const bool ar = lang == Lang::Arabic;
        // The left edges of the two list boxes, which differ by language. The first box shows 410,
        // which is 332 + 78, and the second 446, which is 332 + 114. The pictures are cropped to
        // 108 pixels, which leaves the right end of the 142-pixel box white.
        for (int left : {ar ? 453 : 432, ar ? 113 : 98}) {
            p.fillRect(QRect(left, 87, 142, 24), Qt::white);
            p.drawImage(left + 2, 88,
                        jpeg(left == (ar ? 453 : 432) ? 410 : 446).copy(0, 0, 108, 21));
        }
        for (int left : {ar ? 362 : 290, ar ? 23 : 626})
            p.fillRect(QRect(left, 87, 49, 26), winColor(3439456));
        p.drawImage(538, 165, bitmap(467));
        p.drawImage(65, 169, bitmap(478)); // pressed
        mocks.append({QStringLiteral("print dialog (cancel pressed)"), dialog});
    }
    {
        QImage error = jpeg(538).convertToFormat(QImage::Format_RGB32);
        QPainter p(&error);
        p.drawImage(486, 135, bitmap(468));
        mocks.append({QStringLiteral("error message"), error});
    }
    {
        QImage credits =
            builtinPicture(QStringLiteral("Image1")).convertToFormat(QImage::Format_RGB32);
        QPainter p(&credits);
        p.drawImage(387, 6, builtinPicture(QStringLiteral("Image2")));
        p.drawImage(55, 40, bitmap(537));
        mocks.append({QStringLiteral("credits (scrolled to 40)"), credits});
    }
    return mocks;
}

} // namespace

// Writes an uncompressed 24-bit bitmap by hand: a 14-byte file header, a 40-byte info header, then
// the rows from the bottom up. Conversion to RGB888 drops alpha, so a picture that needs
// transparency must be flattened onto its key colour beforehand. checkLibraryFile tests for this
// same layout.
QByteArray encodeBitmap(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width(), h = rgb.height();
    // Each row is padded to a multiple of four bytes, as the format demands. A width of 5 needs 15
    // bytes and gets (15 + 3) & ~3 = 16, while a width of 4 needs 12 and stays at 12.
    const int stride = (w * 3 + 3) & ~3;
    const quint32 imageSize = quint32(stride) * quint32(h);
    // The zero fill matters: header fields not set below and the padding at the end of each row
    // keep this value, so equal pictures give equal bytes.
    QByteArray out(14 + 40 + int(imageSize), '\0');
    uchar *d = reinterpret_cast<uchar *>(out.data());
    d[0] = 'B';
    d[1] = 'M';
    qToLittleEndian<quint32>(quint32(out.size()), d + 2);
    qToLittleEndian<quint32>(54, d + 10); // offset of the pixels
    qToLittleEndian<quint32>(40, d + 14); // BITMAPINFOHEADER
    qToLittleEndian<qint32>(w, d + 18);
    qToLittleEndian<qint32>(h, d + 22);   // positive: bottom-up rows
    qToLittleEndian<quint16>(1, d + 26);  // planes
    qToLittleEndian<quint16>(24, d + 28); // bits per pixel
    qToLittleEndian<quint32>(0, d + 30);  // BI_RGB
    qToLittleEndian<quint32>(imageSize, d + 34);
    qToLittleEndian<qint32>(2835, d + 38); // 72 dpi
    qToLittleEndian<qint32>(2835, d + 42);
    for (int y = 0; y < h; ++y) {
        // Row 0 of the file is the bottom row of the picture, hence the reversed index.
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

// Only builds the text; no file is touched. The picture files must exist under pictureDir when
// windres reads the script, and their names must come from pictureFile().
QByteArray resourceScript(const QList<LibraryPicture> &pictures, const QList<LibraryText> &texts,
                          const QString &pictureDir)
{
    QByteArray rc;
    rc += "// Interface library: pictures by id (RT_RCDATA) and the string table.\n";
    // 0, 0 is the neutral language, so the resources are not tied to the language settings of the
    // system.
    rc += "LANGUAGE 0, 0\n\n";
    // The id is written as a bare number, which makes it a numeric resource id and not a name.
    for (const LibraryPicture &picture : pictures)
        rc += QByteArray::number(picture.id) + " RCDATA " +
              rcQuoted(pictureDir + QLatin1Char('/') + pictureFile(picture)) + "\n";
    rc += "\nSTRINGTABLE\nBEGIN\n";
    for (const LibraryText &text : texts)
        rc += "  " + QByteArray::number(text.id) + ", " + rcQuoted(text.text) + "\n";
    rc += "END\n";
    return rc;
}

// Gathers the pictures and texts of one language and leaves the rest to linkLibrary. An empty
// result means failure.
QByteArray buildLibraryDll(Lang lang, const QList<SurahName> &names, QString *error)
{
    return linkLibrary(libraryPictures(lang, names), libraryTexts(lang), error);
}

// Turns pictures and texts into the bytes of a DLL that holds resources only. Pictures and script
// are written to a temporary folder, windres compiles them to library.o, ld links that to
// library.dll, and the result is read back. Each step needs the files of the one before, and the
// first failure ends the work with an empty array.
QByteArray linkLibrary(const QList<LibraryPicture> &pictures, const QList<LibraryText> &texts,
                       QString *error)
{
    // The folder and everything in it vanish when this object is destroyed, on each way out. The
    // finished DLL is therefore returned as bytes and not as a path.
    QTemporaryDir work;
    if (!work.isValid()) {
        if (error)
            *error = QStringLiteral("no temporary folder");
        return {};
    }
    // The result is not tested here. If the folder cannot be made, the first picture written into
    // it fails and is reported.
    QDir(work.path()).mkpath(QStringLiteral("pictures"));
    for (const LibraryPicture &picture : pictures) {
        // The format decides both the encoder here and the file ending in pictureFile(). JPEGs are
        // encoded at quality 92, while bitmaps keep their exact colours, which a key colour needs.
        const QByteArray bytes = picture.format == PictureFormat::Jpeg
                                     ? encodeJpeg(picture.image, 92)
                                     : encodeBitmap(picture.image);
        if (!writeAll(work.filePath(QStringLiteral("pictures/") + pictureFile(picture)), bytes)) {
            if (error)
                *error = QStringLiteral("cannot write picture %1").arg(picture.id);
            return {};
        }
    }
    // Relative names in the script, so the result does not depend on the temporary path.
    if (!writeAll(work.filePath(QStringLiteral("library.rc")),
                  resourceScript(pictures, texts, QStringLiteral("pictures")))) {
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
    // There is no code in the library, so the entry point is set to 0. Leaving out the timestamp
    // keeps the time of the build from changing the bytes, and -s strips symbols.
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

// Builds Arabic first, then Russian, and stops at the first failure. If the Russian library fails,
// the new Arabic one is already in place, so the folder may then hold one new and one older
// library.
bool buildInterfaceLibraries(const QString &folder, QString *error, const QList<SurahName> &names)
{
    for (Lang lang : {Lang::Arabic, Lang::Russian}) {
        // A local string is passed down so that the reason can be joined with the language name,
        // and so that error itself may be null.
        QString why;
        const QByteArray dll = buildLibraryDll(lang, names, &why);
        if (dll.isEmpty()) {
            if (error)
                *error = QStringLiteral("%1 library: %2").arg(langName(lang), why);
            return false;
        }
        const QString target = folder + QLatin1Char('/') + libraryPath(lang);
        // A folder that cannot be made shows up as a failed open just below.
        QDir().mkpath(QFileInfo(target).path());
        QSaveFile file(target);
        // The new library replaces an old one only when commit() succeeds, so a short write never
        // leaves half a DLL under the target name.
        if (!file.open(QIODevice::WriteOnly) || file.write(dll) != dll.size() || !file.commit()) {
            if (error)
                *error = QStringLiteral("cannot write %1").arg(target);
            return false;
        }
    }
    return true;
}

// Returns one line for each problem, and an empty list if none was found. A library that cannot be
// loaded gives a single line, since nothing else can be tested then. Otherwise the check goes on
// after each problem, so one run reports them all.
QStringList checkLibraryFile(const QString &file)
{
    QString why;
    const auto library = ResourceLibrary::load(file, &why);
    if (!library)
        return {why.isEmpty() ? QStringLiteral("cannot be read") : why};
    QStringList problems;
    for (const PictureSpec &spec : pictureSpecs()) {
        const auto bytes = library->rcData(spec.id);
        if (!bytes || bytes->isEmpty()) {
            problems << QStringLiteral("picture %1 missing").arg(spec.id);
            continue;
        }
        // The try stands inside the loop, so a picture that cannot be decoded becomes one entry in
        // the list and the next ones are still checked.
        try {
            if (spec.format == PictureFormat::Jpeg) {
                if (decodeJpeg(*bytes).isNull())
                    problems << QStringLiteral("picture %1: JPEG without pixels").arg(spec.id);
                continue;
            }
            const auto *d = reinterpret_cast<const uchar *>(bytes->data());
            // The size is tested first because the other tests read as far as byte 33. 54 is the
            // length of both headers, and the fields at 28 and 30 are the bits per pixel and the
            // compression, which encodeBitmap writes as 24 and 0.
            if (bytes->size() < 54 || d[0] != 'B' || d[1] != 'M' ||
                qFromLittleEndian<quint16>(d + 28) != 24 ||
                qFromLittleEndian<quint32>(d + 30) != 0) {
                problems << QStringLiteral("picture %1: not a 24-bit \"BM\" bitmap").arg(spec.id);
                continue;
            }
            const QImage picture = decodeTransparentBitmap(*bytes);
            // Looks for one pixel that is not fully transparent after decoding. Both loops stop at
            // the first hit, so only a picture without any visible pixel is scanned to its end.
            bool opaque = false;
            for (int y = 0; y < picture.height() && !opaque; ++y)
                for (int x = 0; x < picture.width() && !opaque; ++x)
                    opaque = qAlpha(picture.pixel(x, y)) != 0;
            if (!opaque)
                problems << QStringLiteral("picture %1: nothing but its key colour").arg(spec.id);
        } catch (const PictureError &e) {
            problems
                << QStringLiteral("picture %1: %2").arg(spec.id).arg(QString::fromUtf8(e.what()));
        }
    }
    for (int id : textIds()) {
        const QString text = library->text(id);
        if (text.isEmpty()) {
            problems << QStringLiteral("text %1 missing").arg(id);
            continue;
        }
        // Starts as true, so texts other than 133 and 134 pass without being parsed. For those
        // two, toInt() clears it when the text is not an integer; spaces around the number are
        // allowed.
        bool number = true;
        if (id == 133 || id == 134)
            text.trimmed().toInt(&number);
        if (!number)
            problems << QStringLiteral("text %1 \"%2\" is not a whole number").arg(id).arg(text);
    }
    return problems;
}

// Runs checkLibraryFile on both libraries and puts the library's path before each problem, so that
// the two can be told apart in one list.
QStringList checkInterfaceLibraries(const QString &folder)
{
    QStringList problems;
    for (Lang lang : {Lang::Arabic, Lang::Russian})
        for (const QString &problem : checkLibraryFile(findPathNoCase(folder, libraryPath(lang))))
            problems << QStringLiteral("%1: %2").arg(libraryPath(lang), problem);
    return problems;
}

// Works in three passes: load both libraries and collect labelled cells, give each cell a place,
// then paint. The height of the sheet is known only after the second pass. If either library
// cannot be loaded, the result is a null image and error gets the reason.
QImage interfaceContactSheet(const QString &folder, QString *error)
{
    // Must come before the mocks, which already draw text with russianFont().
    loadFonts();
    const int sheetWidth = 1800;
    const int gap = 10, labelHeight = 16;
    struct Cell
    {
        QString label;
        QImage picture;
    };
    // Must not change once the layout below has begun, because each Placed entry points to a cell
    // inside this list.
    QList<QPair<QString, QList<Cell>>> sections;
    for (Lang lang : {Lang::Arabic, Lang::Russian}) {
        const QString file = findPathNoCase(folder, libraryPath(lang));
        QString why;
        const auto library = ResourceLibrary::load(file, &why);
        if (!library) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(file, why);
            return {};
        }
        QList<Cell> cells;
        cells.append({QStringLiteral("reading window as laid out (%1)").arg(langName(lang)),
                      readingWindowMock(lang, *library)});
        for (const auto &mock : windowMocks(lang, *library))
            cells.append({mock.first, mock.second});
        for (const PictureSpec &spec : pictureSpecs()) {
            const auto bytes = library->rcData(spec.id);
            // Stays null when the resource is missing or cannot be decoded. Such a cell is later
            // shown as a line with its number only, so the gap remains visible on the sheet.
            QImage picture;
            try {
                if (bytes)
                    picture = spec.format == PictureFormat::Jpeg ? decodeJpeg(*bytes)
                                                                 : decodeTransparentBitmap(*bytes);
            } catch (const PictureError &) {
            }
            cells.append(
                {QString::number(spec.id) +
                     (spec.format == PictureFormat::Bitmap ? QStringLiteral(" bm") : QString()),
                 picture});
        }
        QStringList texts;
        for (int id : textIds())
            texts << QStringLiteral("%1: %2").arg(id).arg(library->text(id));
        // A cell with a null picture is how plain text gets onto the sheet: the painting loop
        // writes only its label. All texts share one such cell.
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
    // The reference is needed: with a copy of the section, the cell pointers stored below would
    // dangle after each round.
    for (const auto &section : sections) {
        headings.append({y, section.first});
        y += 30;
        int x = gap, rowHeight = 0;
        for (const Cell &cell : section.second) {
            // A text cell has no picture size, so it takes the full inner width, 1800 - 20 = 1780,
            // which also puts it on a row of its own.
            const QSize size =
                cell.picture.isNull() ? QSize(sheetWidth - 2 * gap, 20) : cell.picture.size();
            // Starts a new row when the cell would pass the right margin at 1790. Pictures 795
            // wide start at 10 and 815; a third would start at 1620 and end at 2415, so it wraps.
            // The test x > gap keeps a picture that is too wide for any row from leaving an empty
            // row before it.
            if (x + size.width() > sheetWidth - gap && x > gap) {
                x = gap;
                y += rowHeight + labelHeight + gap;
                rowHeight = 0;
            }
            placed.append({QRect(QPoint(x, y), size), &cell});
            // Narrow pictures still take 40 pixels, the least width given to a label when it is
            // painted.
            x += std::max(size.width(), 40) + gap;
            rowHeight = std::max(rowHeight, size.height());
        }
        // Closes the last row of the section, with a wider gap before the next heading.
        y += rowHeight + labelHeight + 3 * gap;
    }
    // y now lies below the last section, which makes it the full height.
    QImage sheet(sheetWidth, y, QImage::Format_RGB32);
    sheet.fill(QColor(200, 200, 200));
    QPainter p(&sheet);
    // A checkerboard under transparent pictures shows what the key colour cut out.
    for (const Placed &pl : placed) {
        if (pl.cell->picture.isNull()) {
            p.setPen(Qt::black);
            p.setFont(russianFont(12));
            p.drawText(pl.rect.adjusted(0, 0, 0, labelHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       pl.cell->label);
            continue;
        }
        // Squares are counted from the corner of the picture, so each board starts with the light
        // colour. Those at the right and bottom edges are clipped to the picture by intersected().
        for (int cy = pl.rect.top(); cy < pl.rect.bottom(); cy += 8)
            for (int cx = pl.rect.left(); cx < pl.rect.right(); cx += 8)
                p.fillRect(QRect(cx, cy, 8, 8).intersected(pl.rect),
                           ((cx - pl.rect.left()) / 8 + (cy - pl.rect.top()) / 8) % 2
                               ? QColor(255, 180, 220)
                               : QColor(240, 240, 240));
        p.drawImage(pl.rect.topLeft(), pl.cell->picture);
        p.setPen(Qt::black);
        p.setFont(russianFont(11));
        p.drawText(
            QRect(pl.rect.left(), pl.rect.bottom() + 1, std::max(pl.rect.width(), 40), labelHeight),
            Qt::AlignLeft | Qt::AlignVCenter, pl.cell->label);
    }
    p.setFont(russianFont(18, true));
    // Headings are 28 high and fit into the 30 pixels that the layout kept free above each
    // section.
    for (const auto &h : headings)
        p.drawText(QRect(gap, h.first, sheetWidth, 28), Qt::AlignLeft | Qt::AlignVCenter, h.second);
    return sheet;
}

} // namespace Art
