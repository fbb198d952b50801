// Draws the built-in pictures into PNG files at build time:
//     quran-artwork-gen <output folder>
// writes <name>.png for every built-in picture.
#include "builtinpictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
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
            if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
    }
    return 0;
}
