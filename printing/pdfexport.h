// The printed translation without windows: `Quran --export-pdf FILE [--from S:A] [--to S:A]`,
// run in the installation folder, writes the translation report of the range (the whole book
// by default) as a PDF file, with the same range selection and the same paint routine as the
// print dialog, in the interface language of the user's locale. Nothing is shown; the
// working table's file is left as it was.
#pragma once

#include "printing/printrange.h"
#include "shell/interfacelanguage.h"

#include <QDate>
#include <QDir>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

struct PdfExportRequest
{
    QString file;
    PrintRange range{{1, 1}, {114, 6}};
};

// Exit statuses of the export.
enum PdfExportStatus : int
{
    exportDone = 0,
    exportFailed = 1, // the library, the tables or the file
    exportBadArguments = 2,
};

// Whether the command line asks for the export (an argument "--export-pdf" or
// "--export-pdf=FILE"); without it the reader starts as usual.
bool wantsPdfExport(const QStringList &arguments);

// The request from the arguments after the program name, or the reason they are not one.
std::variant<PdfExportRequest, QString> parsePdfExportArguments(const QStringList &arguments);

// The usage line shown with an argument error.
QString pdfExportUsage();

struct PdfExportSetup
{
    QString workingDir = QDir::currentPath(); // the installation folder
    std::function<InterfaceLanguage()> localeLanguage = chooseInterfaceLanguage;
    QDate date = QDate::currentDate();
    // Where messages go: one line each. Default: standard error.
    std::function<void(const QString &)> say;
};

// Runs the export with an application object in place; returns the exit status.
int exportTranslationPdf(const PdfExportRequest &request, const PdfExportSetup &setup = {});

// The reader's help text (--help) and version line (--version).
QString readerHelp();
QString readerVersion();

// The program's entry for its command line: --help and --version print their text and give
// status 0; --export-pdf runs the export (exportPdfFromCommandLine); any other argument but
// the toolkit's own options (-platform, -display, ...) is refused with the usage line and
// status 2. nullopt when the command line asks for none of them and the reader starts as usual.
std::optional<int> readerCommandLine(int &argc, char **argv);

// The program's entry for the export: nullopt when the command line does not ask for it.
// Otherwise it runs without a display (offscreen platform), with an application object of its
// own, and returns the exit status.
std::optional<int> exportPdfFromCommandLine(int &argc, char **argv);
