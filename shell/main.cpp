// The reader's entry.
#include "playback/qtaudiodevice.h"
#include "reading/readingwindow.h"
#include "shell/readerapplication.h"
#include "shell/readerentry.h"

int main(int argc, char **argv)
{
    preferX11Platform();
    selectMediaBackend();
    ReaderApplication app(argc, argv);
    ReaderParts parts;
    parts.openReadingWindow = openReadingWindow;
    return runReader(app, std::move(parts));
}
