#include "tools/quran-data/artwork/interfacestep.h"

#include "tools/quran-data/artwork/interfacelibraries.h"
#include "tools/quran-data/builder.h"
#include "tools/quran-data/checker.h"

#include <QFileInfo>

void interfaceLibrariesStep(BuildContext &context)
{
    QList<Art::SurahName> names;
    for (const auto &[number, sora] : context.inputs().soras)
        names.append({number, sora.arabicName, sora.russianName});
    for (Art::Lang lang : {Art::Lang::Arabic, Art::Lang::Russian}) {
        QString error;
        const QByteArray dll = Art::buildLibraryDll(lang, names, &error);
        if (dll.isEmpty())
            throw InputError(
                ("interface library " + Art::libraryPath(lang) + ": " + error).toStdString());
        context.writeFile(Art::libraryPath(lang), dll);
    }
    context.say(
        QStringLiteral("interface libraries: %1, %2")
            .arg(Art::libraryPath(Art::Lang::Arabic), Art::libraryPath(Art::Lang::Russian)));

    const QString sheet = context.options().contactSheet;
    if (!sheet.isEmpty()) {
        const QFileInfo info(sheet);
        const QString target = info.path() + QLatin1Char('/') + info.completeBaseName() +
                               QStringLiteral("-interface.png");
        QString error;
        const QImage picture = Art::interfaceContactSheet(context.options().folder, &error);
        if (picture.isNull() || !picture.save(target))
            throw InputError(("cannot write " + target + ": " + error).toStdString());
        context.say(QStringLiteral("interface contact sheet: ") + target);
    }
}

void checkInterfaceLibrariesStep(CheckContext &context)
{
    for (Art::Lang lang : {Art::Lang::Arabic, Art::Lang::Russian}) {
        const QString relative = Art::libraryPath(lang);
        for (const QString &problem : Art::checkLibraryFile(context.resolve(relative)))
            context.report(relative, 0, problem);
    }
}
