// quran-data: builds a demonstration installation folder from public inputs, and checks any
// installation folder.
//   quran-data build [--inputs <dir>] [--sounds=<surahs>] [--jobs <n>] [--contact-sheet <png>]
//   <folder> quran-data check [--sounds=<surahs>] <folder>
//   quran-data lines <folder>: the line table, one segment per line (page half surah ayah x1 x2
//   y), so scripts can click where an ayah is printed.
#include "tools/quran-data/builder.h"
#include "tools/quran-data/checker.h"

#include "content/paradox/paradoxtable.h"
#include "content/pathcase.h"

#include <QCommandLineParser>
#include <QFile>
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

int printLines(const QString &folder)
{
    const QString path = findPathNoCase(folder, QStringLiteral("DB_ama/LINES_ama.DB"));
    paradox::Table table;
    try {
        table = paradox::readTable(QFile::encodeName(path).toStdString());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "quran-data: %s\n", e.what());
        return 1;
    }
    const char *names[] = {"pagenum", "halfnum", "soranum", "ayanum", "x1aya", "x2aya",
                           "ylinefromtop"};
    std::vector<int> columns;
    for (const char *name : names) {
        const int f = table.fieldIndex(name);
        if (f < 0) {
            std::fprintf(stderr, "quran-data: %s has no field %s\n", qPrintable(path), name);
            return 1;
        }
        columns.push_back(f);
    }
    for (const auto &row : table.rows) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const auto *v = std::get_if<std::int64_t>(&row[std::size_t(columns[i])]);
            std::printf(i ? " %lld" : "%lld", v ? static_cast<long long>(*v) : 0LL);
        }
        std::printf("\n");
    }
    return 0;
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
    parser.addPositionalArgument(QStringLiteral("verb"), QStringLiteral("build, check or lines"));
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
    if (args.size() != 2 || (args[0] != QStringLiteral("build") && args[0] != QStringLiteral("check") &&
                             args[0] != QStringLiteral("lines"))) {
        std::fprintf(stderr, "usage: quran-data build|check|lines [options] <folder>\n");
        return 2;
    }
    if (args[0] == QStringLiteral("lines"))
        return printLines(args[1]);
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
