// The reader's entry.
#include "content/contentdatabase.h"
#include "learning/userdatafile.h"
#include "playback/qtaudiodevice.h"
#include "printing/pdfexport.h"
#include "printing/printingforms.h"
#include "printing/transdatamodule.h"
#include "reading/readinglayout.h"
#include "reading/readingpreparation.h"
#include "reading/readingwindow.h"
#include "shell/readerapplication.h"
#include "shell/readerentry.h"
#include "shell/readersettings.h"
#include "shell/x11screen.h"

#include <QDebug>
#include <QDir>

int main(int argc, char **argv)
{
    // The tables the alias names, for every window and the printing.
    const auto openContent = [] {
        return std::make_unique<ContentDatabase>(QStringLiteral("Trans_RUS"));
    };
    setPrintingTables(openContent);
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
    prepareStartWindow();
    ReaderApplication app(argc, argv);
    ReaderParts parts;
    // What the reading window needs is made while the start window is on screen.
    // The printing data module has read the translation table at start: the reading window
    // takes it from there.
    ReadingPreparation preparation(openContent, QDir::currentPath(), [] {
        return trans_dm_fm ? &trans_dm_fm->database() : nullptr;
    });
    parts.startWindow.prepareReadingWindow = [&preparation](InterfaceLanguage language) {
        preparation.prepare(language);
        preloadMediaBackend();
    };
    // The reading window's production parts: the tables the alias names and the sound device
    // on Qt Multimedia.
    parts.openReadingWindow = [&preparation, openContent](QWidget *owner,
                                                          InterfaceLanguage language) {
        // Held while the window loads its own handle, which is then this one.
        const ResLibHandle library = preparation.library(language);
        ReadingWindowSetup setup;
        setup.language = language;
        setup.openContent = openContent;
        setup.preparedContent = [&preparation] { return preparation.takeContent(); };
        setup.makeAudioDevice = [] { return std::make_unique<QtAudioDevice>(); };
        setup.settings = keeperOf(ReaderSettingsStore::defaultFile());
        setup.learner.folder = learnerDataFolder();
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
