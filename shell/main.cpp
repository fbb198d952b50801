// The reader's entry.
#include "printing/pdfexport.h"
#include "printing/printingforms.h"
#include "shell/readerapplication.h"
#include "shell/readerentry.h"

int main(int argc, char **argv)
{
    // `--export-pdf` writes the printed translation and ends without opening a window.
    if (const std::optional<int> status = exportPdfFromCommandLine(argc, argv))
        return *status;
    preferX11Platform();
    ReaderApplication app(argc, argv);
    ReaderParts parts;
    parts.createRunForms = [&app] { createPrintingForms(&app); };
    return runReader(app, std::move(parts));
}
