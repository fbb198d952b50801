// Draws the built-in pictures into PNG files at build time:
//     quran-artwork-gen <output folder>
// writes <name>.png for every built-in picture. For work on the artwork,
//     quran-artwork-gen --libraries <installation folder> [<contact sheet.png>]
// writes the two interface libraries alone (the builder's build verb writes them with the rest).
#include "tools/quran-data/artwork/builtinpictures.h"
#include "tools/quran-data/artwork/interfacelibraries.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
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
    for (int s = 1; s <= 114; s = s == 1 ? 78 : s + 1) {
        QFile file(quranJson + QStringLiteral("/dist/chapters/ru/%1.json").arg(s));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject chapter = QJsonDocument::fromJson(file.readAll()).object();
        names.append({s, chapter.value(QStringLiteral("name")).toString(),
                      chapter.value(QStringLiteral("translation")).toString()});
    }
    return names;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args.at(1) == QLatin1String("--libraries")) {
        QString error;
        const QString quranJson = qEnvironmentVariable(
            "QURAN_JSON_DIR", QStringLiteral(QURAN_SOURCE_DIR "/inputs/node_modules/quran-json"));
        if (!Art::buildInterfaceLibraries(args.at(2), &error, surahNames(quranJson))) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        for (const QString &problem : Art::checkInterfaceLibraries(args.at(2)))
            std::fprintf(stderr, "check: %s\n", qPrintable(problem));
        if (args.size() >= 4 && !Art::interfaceContactSheet(args.at(2), &error).save(args.at(3))) {
            std::fprintf(stderr, "cannot write the contact sheet: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: quran-artwork-gen <output folder>\n");
        return 2;
    }
    const QDir out(args.at(1));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    for (const QString &name : Art::builtinPictureNames()) {
        const QImage picture = Art::builtinPicture(name);
        QByteArray png;
        {
            QSaveFile file(out.filePath(name + QStringLiteral(".png")));
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (picture.isNull() || !picture.save(&buffer, "PNG")) {
                std::fprintf(stderr, "cannot draw %s\n", qPrintable(name));
                return 1;
            }
            if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() ||
                !file.commit()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
    }
    return 0;
}
