#include "printing/pdfexport.h"

#include "content/contentdatabase.h"
#include "printing/logging.h"
#include "printing/printjob.h"
#include "printing/transdatamodule.h"
#include "printing/transreport.h"
#include "shell/quietconsole.h"
#include "shell/readerapplication.h"
#include "shell/resourcelibrary.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <algorithm>
#include <cstdio>

namespace {

const QString exportOption = QStringLiteral("--export-pdf");
const QString fromOption = QStringLiteral("--from");
const QString toOption = QStringLiteral("--to");

void sayOnStandardError(const QString &line)
{
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

// The toolkit's own options, which the application object takes from the command line (with
// one dash or two), and whether each takes a value.
struct ToolkitOption
{
    const char *name;
    bool value;
};
constexpr ToolkitOption toolkitOptions[] = {
    {"platform", true},  {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},    {"qwindowgeometry", true},    {"qwindowicon", true},
    {"qwindowtitle", true}, {"display", true},         {"geometry", true},
    {"style", true},     {"stylesheet", true},         {"session", true},
    {"name", true},      {"title", true},              {"visual", true},
    {"reverse", false},  {"widgetcount", false},       {"nograb", false},
    {"dograb", false},   {"sync", false},
};

// The first argument neither the reader nor the toolkit knows, or the empty text.
QString unknownArgument(const QStringList &arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        if (!name.startsWith(QLatin1Char('-')) || name == QLatin1String("-") ||
            name == QLatin1String("--"))
            return arguments[i];
        name.remove(0, name.startsWith(QLatin1String("--")) ? 2 : 1);
        const bool inlineValue = name.contains(QLatin1Char('='));
        name = name.section(QLatin1Char('='), 0, 0);
        const auto known = std::find_if(std::begin(toolkitOptions), std::end(toolkitOptions),
                                        [&](const ToolkitOption &o) {
                                            return name == QLatin1String(o.name);
                                        });
        if (known == std::end(toolkitOptions))
            return arguments[i];
        if (known->value && !inlineValue)
            ++i;
    }
    return {};
}

} // namespace

bool wantsPdfExport(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (argument == exportOption || argument.startsWith(exportOption + QLatin1Char('=')))
            return true;
    }
    return false;
}

QString pdfExportUsage()
{
    return QStringLiteral("Usage: Quran --export-pdf FILE [--from SURAH:AYAH] [--to SURAH:AYAH]");
}

QString readerHelp()
{
    return QStringLiteral(
        "Usage: Quran [--export-pdf FILE [--from SURAH:AYAH] [--to SURAH:AYAH]]\n"
        "The reader of surahs 78 to 114 and 1 with a Russian translation. Run it in its\n"
        "installation folder, after linkdb --register there.\n"
        "\n"
        "  --export-pdf FILE   write the printed translation of the range as a PDF file\n"
        "                      and end, without opening a window\n"
        "  --from SURAH:AYAH   the first ayah of the range (default 1:1)\n"
        "  --to SURAH:AYAH     the last ayah of the range (default 114:6)\n"
        "  --help              show this text and end\n"
        "  --version           show the version and end\n"
        "\n"
        "Exit status: 0 when the run or the export ends well; 1 when the interface library,\n"
        "the tables or the file fail, or when there is no X11 display for the windows;\n"
        "2 for bad arguments or an unknown option.");
}

QString readerVersion()
{
    return QStringLiteral("Quran %1").arg(QStringLiteral(QURAN_VERSION));
}

std::variant<PdfExportRequest, QString> parsePdfExportArguments(const QStringList &arguments)
{
    PdfExportRequest request;
    bool haveFile = false;
    for (int i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        QString value;
        bool haveValue = false;
        const int equals = name.indexOf(QLatin1Char('='));
        if (name.startsWith(QLatin1String("--")) && equals > 0) {
            value = name.mid(equals + 1);
            name = name.left(equals);
            haveValue = true;
        }
        if (name != exportOption && name != fromOption && name != toOption)
            return QStringLiteral("Unknown argument \"%1\"").arg(arguments[i]);
        if (!haveValue) {
            if (i + 1 >= arguments.size())
                return QStringLiteral("%1 needs a value").arg(name);
            if (name == exportOption && arguments[i + 1].startsWith(QLatin1Char('-')))
                return QStringLiteral("%1 needs a file name").arg(name);
            value = arguments[++i];
        }
        if (name == exportOption) {
            // "--export-pdf --from=78:1" has lost its file name; an option is never one.
            if (value.isEmpty() || value.startsWith(QLatin1Char('-')))
                return QStringLiteral("%1 needs a file name").arg(name);
            request.file = value;
            haveFile = true;
            continue;
        }
        const std::optional<AyahPosition> position = parseAyahPosition(value);
        if (!position)
            return QStringLiteral("Bad range: %1 %2 is not SURAH:AYAH").arg(name, value);
        const QString problem = ayahPositionProblem(*position);
        if (!problem.isEmpty())
            return QStringLiteral("Bad range: %1 %2: %3").arg(name, value, problem);
        (name == fromOption ? request.range.start : request.range.end) = *position;
    }
    if (!haveFile)
        return QStringLiteral("%1 needs a file name").arg(exportOption);
    return request;
}

int exportTranslationPdf(const PdfExportRequest &request, const PdfExportSetup &setup)
{
    const auto say = setup.say ? setup.say : sayOnStandardError;
    QElapsedTimer clock;
    clock.start();

    const InterfaceLanguage language = setup.localeLanguage();
    const QString libraryPath = resourceLibraryPath(language, setup.workingDir);
    QString libraryError;
    const ResLibHandle library = ResourceLibrary::load(libraryPath, &libraryError);
    if (!library) {
        say(QStringLiteral("%1(%2: %3)")
                .arg(unableToLoadLocalDll, QDir::toNativeSeparators(libraryPath), libraryError));
        return exportFailed;
    }

    try {
        Ttrans_dm_fm module;
        Ttrans_rep_fm report;
        fillPrintWorkTable(module, request.range, WorkTableWrite::InMemory);
        const TranslationLink link(module);
        const TranslationReport document = report.generate(module, library, setup.date, language);
        document.writePdf(request.file);
        qCInfo(lcPrinting) << "exported" << document.records().size() << "records on"
                           << document.pageCount() << "pages in" << clock.elapsed() << "ms";
        say(QStringLiteral("%1: %2 page(s), %3 translation(s)")
                .arg(QDir::toNativeSeparators(request.file))
                .arg(document.pageCount())
                .arg(document.records().size()));
        return exportDone;
    } catch (const std::exception &error) {
        say(QString::fromUtf8(error.what()));
        return exportFailed;
    }
}

std::optional<int> readerCommandLine(int &argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        const auto say = [](const QString &text) {
            std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
            std::fflush(stdout);
        };
        if (argument == "--help" || argument == "-h") {
            say(readerHelp());
            return exportDone;
        }
        if (argument == "--version") {
            say(readerVersion());
            return exportDone;
        }
    }
    if (std::optional<int> status = exportPdfFromCommandLine(argc, argv))
        return status;
    // The reader itself takes no arguments; a mistyped option must not start it.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const QString unknown = unknownArgument(arguments); !unknown.isEmpty()) {
        sayOnStandardError(QStringLiteral("Quran: unknown option %1").arg(unknown));
        sayOnStandardError(readerHelp().section(QLatin1Char('\n'), 0, 0));
        return exportBadArguments;
    }
    return std::nullopt;
}

std::optional<int> exportPdfFromCommandLine(int &argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!wantsPdfExport(arguments))
        return std::nullopt;

    const auto parsed = parsePdfExportArguments(arguments);
    if (const QString *error = std::get_if<QString>(&parsed)) {
        sayOnStandardError(QStringLiteral("Quran: %1").arg(*error));
        sayOnStandardError(pdfExportUsage());
        return exportBadArguments;
    }
    // No display: the report is painted off screen. The diagnostics of loading and printing
    // stay quiet unless QT_LOGGING_RULES asks for them.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);
    quietConsole();
    installFontSubstitutes();
    return exportTranslationPdf(std::get<PdfExportRequest>(parsed));
}
