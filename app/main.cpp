// The reader's entry.
#include "content/contentdatabase.h"
#include "learning/userdatafile.h"
#include "playback/qtaudiodevice.h"
#include "printing/pdfexport.h"
#include "printing/printingforms.h"
#include "reading/readinglayout.h"
#include "reading/readingwindow.h"
#include "shell/readerapplication.h"
#include "shell/readerentry.h"
#include "shell/readersettings.h"
#include "shell/x11screen.h"

#include <QDebug>

int main(int argc, char **argv)
{
    // `--help`, `--version`, and `--export-pdf`, which writes the printed translation and ends
    // without opening a window.
    if (const std::optional<int> status = readerCommandLine(argc, argv))
        return *status;
    preferX11Platform();
    if (const std::optional<int> status = refuseWithoutDisplay())
        return *status;
    // The saved zoom scales the whole reader; it must be in place before the application object.
    // On a screen too small for the reading window at that zoom (the settings brought from a
    // larger one), the largest zoom that fits is used; the saved one stays for that screen.
    applyZoomSetting(
        startingZoom(ReaderSettingsStore().load().zoom, ReadingLayout::windowSize, x11ScreenSize()));
    selectMediaBackend();
    ReaderApplication app(argc, argv);
    ReaderParts parts;
    // The reading window's production parts: the tables the alias names and the sound device
    // on Qt Multimedia.
    parts.openReadingWindow = [](QWidget *owner, InterfaceLanguage language) {
        ReadingWindowSetup setup;
        setup.language = language;
        setup.openContent = [] { return std::make_unique<ContentDatabase>(QStringLiteral("Trans_RUS")); };
        setup.makeAudioDevice = [] { return std::make_unique<QtAudioDevice>(); };
        setup.settings = keeperOf(ReaderSettingsStore::defaultFile());
        setup.learnerFolder = learnerDataFolder();
        openReadingWindow(owner, std::move(setup));
    };
    // The timed opening opens the language the user chose last.
    parts.startWindow.lastLanguage = [] { return ReaderSettingsStore().load().language; };
    parts.startWindow.keepLanguage = [](InterfaceLanguage language) {
        QString error;
        if (!ReaderSettingsStore().update(
                [language](ReaderSettings &settings) { settings.language = language; }, &error))
            qWarning().noquote() << error;
    };
    parts.createRunForms = [&app] { createPrintingForms(&app); };
    return runReader(app, std::move(parts));
}
