// Draws the built-in pictures into PNG files at build time:
//     quran-artwork-gen <output folder>
// writes <name>.png for every built-in picture. For work on the artwork,
//     quran-artwork-gen --libraries <installation folder> [<contact sheet.png>]
// writes the two interface libraries alone (the builder's build verb writes them with the rest),
// and
//     quran-artwork-gen --icons <folder>
// writes the program's icon as <folder>/hicolor/<n>x<n>/apps/quran-reader.png for every size of
// the icon theme and <folder>/hicolor/scalable/apps/quran-reader.svg.
#include "tools/quran-data/artwork/builtinpictures.h"
#include "tools/quran-data/artwork/emblem.h"
#include "tools/quran-data/artwork/interfacelibraries.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cstdio>

namespace {

// Surah names from quran-json's Russian chapter files, when the package is at hand.
QList<Art::SurahName> surahNames(const QString &quranJson)
{
    QList<Art::SurahName> names;
    // The loop visits surah 1, then jumps to 78 and runs on to 114: 38 files in all.
    for (int s = 1; s <= 114; s = s == 1 ? 78 : s + 1) {
        QFile file(quranJson + QStringLiteral("/dist/chapters/ru/%1.json").arg(s));
        // A missing or unreadable file is skipped, so the list may be short or even empty. That is
        // no error here, and buildInterfaceLibraries gets whatever was found.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Text that is not valid JSON gives an empty object, so the surah still gets an entry,
        // with both strings empty.
        const QJsonObject chapter = QJsonDocument::fromJson(file.readAll()).object();
        names.append({s, chapter.value(QStringLiteral("name")).toString(),
                      chapter.value(QStringLiteral("translation")).toString()});
    }
    return names;
}

// QSaveFile puts the bytes under the final name only on commit(), so a failed or short write
// leaves an earlier file as it was.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// An empty array is the sign of failure, both for a null picture and for one that cannot be
// encoded. Callers must test for it before they write.
QByteArray pngOf(const QImage &picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG"))
        return {};
    return png;
}

// Returns the exit code for main. The first failure ends the run, and sizes already written stay
// on disk.
int writeIcons(const QDir &out)
{
    for (int size : Art::iconSizes) {
        // arg() fills both places of %1, so a size of 48 would give
        // hicolor/48x48/apps/quran-reader.png.
        const QString path =
            out.filePath(QStringLiteral("hicolor/%1x%1/apps/quran-reader.png").arg(size));
        const QByteArray png = pngOf(Art::iconPicture(size));
        if (png.isEmpty() || !writeFile(path, png)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    const QString svg = out.filePath(QStringLiteral("hicolor/scalable/apps/quran-reader.svg"));
    if (!writeFile(svg, Art::iconSvg())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(svg));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt picks its platform plugin while the application object is constructed, so this must come
    // first. With "offscreen" the pictures can be drawn on a build machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args.at(1) == QLatin1String("--libraries")) {
        QString error;
        // The path in the source tree is used only when QURAN_JSON_DIR is not set.
        const QString quranJson = qEnvironmentVariable(
            "QURAN_JSON_DIR", QStringLiteral(QURAN_SOURCE_DIR "/inputs/node_modules/quran-json"));
        if (!Art::buildInterfaceLibraries(args.at(2), &error, surahNames(quranJson))) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        // Problems found here are only printed. They do not change the exit code, and the contact
        // sheet is still drawn.
        for (const QString &problem : Art::checkInterfaceLibraries(args.at(2)))
            std::fprintf(stderr, "check: %s\n", qPrintable(problem));
        // A sheet that could not be made is a null image, whose save() fails too, so one test
        // covers both cases. The reason is filled in by interfaceContactSheet, not by a failed
        // save.
        if (args.size() >= 4 && !Art::interfaceContactSheet(args.at(2), &error).save(args.at(3))) {
            std::fprintf(stderr, "cannot write the contact sheet: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    if (args.size() == 3 && args.at(1) == QLatin1String("--icons"))
        return writeIcons(QDir(args.at(2)));
    // Wrong usage ends with 2, failed work with 1, so a build script can tell them apart.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: quran-artwork-gen <output folder> | --icons <folder> | "
                             "--libraries <installation folder> [<contact sheet.png>]\n");
        return 2;
    }
    const QDir out(args.at(1));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    // Stops at the first picture that cannot be drawn or written, so a zero exit code means that
    // the whole set is there.
    for (const QString &name : Art::builtinPictureNames()) {
        const QByteArray png = pngOf(Art::builtinPicture(name));
        if (png.isEmpty()) {
            std::fprintf(stderr, "cannot draw %s\n", qPrintable(name));
            return 1;
        }
        const QString path = out.filePath(name + QStringLiteral(".png"));
        if (!writeFile(path, png)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
