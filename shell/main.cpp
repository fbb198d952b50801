// The reader's entry.
#include "playback/qtaudiodevice.h"
#include "printing/pdfexport.h"
#include "printing/printingforms.h"
#include "reading/readingwindow.h"
#include "shell/readerapplication.h"
#include "shell/readerentry.h"

int main(int argc, char **argv)
{
    // `--help`, `--version`, and `--export-pdf`, which writes the printed translation and ends
    // without opening a window.
    if (const std::optional<int> status = readerCommandLine(argc, argv))
        return *status;
    preferX11Platform();
    selectMediaBackend();
    ReaderApplication app(argc, argv);
    ReaderParts parts;
    parts.openReadingWindow = openReadingWindow;
    parts.createRunForms = [&app] { createPrintingForms(&app); };
    return runReader(app, std::move(parts));
}
