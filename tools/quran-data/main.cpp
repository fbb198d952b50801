// quran-data: builds a demonstration installation folder from public inputs, and checks any
// installation folder.
//   quran-data build [--inputs <dir>] [--sounds=<surahs>] [--jobs <n>] [--contact-sheet <png>]
//   <folder> quran-data check [--sounds=<surahs>] <folder>
#include "tools/quran-data/builder.h"
#include "tools/quran-data/checker.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

namespace {

std::optional<std::set<int>> parseSoras(const QString &list, bool *ok)
{
    *ok = true;
    if (list.isEmpty())
        return std::nullopt;
    std::set<int> soras;
    for (const QString &item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int s = item.trimmed().toInt(ok);
        if (!*ok)
            return std::nullopt;
        soras.insert(s);
    }
    return soras;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quran-data"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Builds or checks an installation folder of the Quran reader."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("verb"), QStringLiteral("build or check"));
    parser.addPositionalArgument(QStringLiteral("folder"),
                                 QStringLiteral("the installation folder"));
    const InputPaths defaults;
    QCommandLineOption inputsOption(QStringLiteral("inputs"),
                                    QStringLiteral("Folder with node_modules/quran-json."),
                                    QStringLiteral("dir"), defaults.inputsDir);
    QCommandLineOption soundsOption(
        QStringLiteral("sounds"),
        QStringLiteral(
            "Only the sounds of these surahs (comma-separated); the tables stay complete."),
        QStringLiteral("surahs"));
    QCommandLineOption jobsOption(QStringLiteral("jobs"),
                                  QStringLiteral("Parallel jobs (default: one per core)."),
                                  QStringLiteral("n"));
    QCommandLineOption sheetOption(
        QStringLiteral("contact-sheet"),
        QStringLiteral("Also write a contact sheet of pages and translations."),
        QStringLiteral("png"));
    parser.addOptions({inputsOption, soundsOption, jobsOption, sheetOption});
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    if (args.size() != 2 ||
        (args[0] != QStringLiteral("build") && args[0] != QStringLiteral("check"))) {
        std::fprintf(stderr, "usage: quran-data build|check [options] <folder>\n");
        return 2;
    }
    bool ok = true;
    const auto soras = parseSoras(parser.value(soundsOption), &ok);
    if (!ok) {
        std::fprintf(stderr, "quran-data: --sounds takes surah numbers separated by commas\n");
        return 2;
    }

    if (args[0] == QStringLiteral("check")) {
        const CheckReport report = checkFolder({args[1], soras});
        for (const QString &note : report.notes)
            std::printf("%s\n", qPrintable(note));
        for (const Violation &v : report.violations)
            std::printf("%s\n", qPrintable(v.toString()));
        std::fprintf(stderr, "%zu violation(s)\n", report.violations.size());
        return report.violations.empty() ? 0 : 1;
    }

    BuildOptions options;
    options.folder = args[1];
    options.inputs.inputsDir = parser.value(inputsOption);
    options.soundSoras = soras;
    options.contactSheet = parser.value(sheetOption);
    options.threads = parser.value(jobsOption).toInt();
    try {
        const int written = runBuild(options);
        std::fprintf(stderr, "quran-data: %d file(s) written in %s\n", written,
                     qPrintable(options.folder));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "quran-data: %s\n", e.what());
        return 1;
    }
    return 0;
}
