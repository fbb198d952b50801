// A reading window over the fixture tables in a temporary working folder, with a virtual sound
// device the test reads, a recorder for the message boxes and counters for the windows it
// would open.
#pragma once

#include "content/contentdatabase.h"
#include "playback/soundpaths.h"
#include "playback/virtualaudiodevice.h"
#include "reading/pageview.h"
#include "reading/readingwindow.h"
#include "tests/common/recordingdialogs.h"
#include "tests/reading/readingfixture.h"
#include "tests/shell/testdll.h"
#include "tests/shell/testpictures.h"

#include <QTemporaryDir>
#include <QTest>

const QColor red(255, 0, 0);

// Writes interface libraries of both languages into `workDir` that hold the three faces of
// every picture button of the reading window, plain 40 x 40 squares, so the buttons can be
// clicked as a person would.
inline bool writeFaceLibraries(const QString &workDir, QString *error)
{
    // Built once a run and copied: the tools take a while.
    static QTemporaryDir built;
    static bool ready = false;
    const QStringList relatives{QStringLiteral("Ara2/quran_ara.dll"),
                                QStringLiteral("rus2/quran_rus.dll")};
    if (ready) {
        for (const QString &relative : relatives) {
            const QFileInfo file(QDir(workDir).filePath(relative));
            QDir().mkpath(file.absolutePath());
            if (!QFile::copy(built.filePath(relative), file.filePath())) {
                *error = QStringLiteral("cannot copy ") + relative;
                return false;
            }
        }
        return true;
    }
    TestDllSpec spec;
    for (const resid::Faces &faces :
         {resid::firstSoraFaces, resid::prevSoraFaces, resid::stopFaces, resid::playAyaFaces,
          resid::pauseFaces, resid::nextSoraFaces, resid::lastSoraFaces, resid::quranIndexFaces,
          resid::printTargamaFaces, resid::helpFaces, resid::colorFaces, resid::nextHalfFaces,
          resid::prevHalfFaces, resid::closeFaces, resid::repeatAyaFaces, resid::playTargamaFaces,
          resid::groupFaces}) {
        for (int id : {faces.normal, faces.hover, faces.pressed})
            spec.rcData[id] = testBitmap(40, 40, QColor(0, 90 + id % 100, 0));
    }
    for (const QString &relative : relatives) {
        const QFileInfo file(QDir(built.path()).filePath(relative));
        QDir().mkpath(file.absolutePath());
        if (buildTestDll(file.absolutePath(), file.fileName(), spec, error).isEmpty())
            return false;
    }
    ready = true;
    return writeFaceLibraries(workDir, error);
}

// A window over fixture tables in a temporary working folder, its sound device kept for the
// test to read.
struct Reader
{
    // `settingsFile`: where the window keeps its place between runs; empty keeps nothing.
    // `withFaces`: interface libraries with the buttons' faces (writeFaceLibraries); without
    // them the window runs without a library.
    // `adjust`: changes the window's setup before the window is made (the learner's folder,
    // the menu and windows of the learner's tools).
    explicit Reader(const readingfixture::Options &options = {},
                    InterfaceLanguage language = InterfaceLanguage::Arabic,
                    const QString &settingsFile = {}, bool withFaces = false,
                    const std::function<void(ReadingWindowSetup &)> &adjust = {})
        : scoped(dialogs)
    {
        if (withFaces && !writeFaceLibraries(work.path(), &libraryError))
            qWarning("the face libraries could not be built: %s", qPrintable(libraryError));
        QDir(work.path()).mkpath(QStringLiteral("DB_ama"));
        tables = work.filePath(QStringLiteral("DB_ama"));
        readingfixture::writeTables(tables, options);
        ReadingWindowSetup setup;
        setup.language = language;
        setup.workingDir = work.path();
        setup.openContent = [this] { return std::make_unique<ContentDatabase>(TableFolder{tables}); };
        setup.makeAudioDevice = [this] {
            auto created = std::make_unique<VirtualAudioDevice>();
            device = created.get();
            if (withProbe)
                device->addFile(probeSoundPath(work.path()), 3000);
            for (int aya = 1; aya <= 7; ++aya)
                device->addFile(ayaSoundPath(1, aya, 2, work.path()), 2000);
            device->addFile(ayaSoundPath(78, 3, 2, work.path()), 2000);
            return created;
        };
        setup.showErrorMsg = [this](QWidget *) { ++errorWindows; };
        setup.chooseColour = [this](QWidget *, QColor &colour) {
            if (chosenColour.isValid())
                colour = chosenColour;
            return chosenColour.isValid();
        };
        if (!settingsFile.isEmpty())
            setup.settings = keeperOf(settingsFile);
        // The ayah menu of a right click, and the learner's windows, close at once unless the
        // test answers them: nothing waits for a person.
        setup.learner.chooseFromMenu = [this](QMenu *, QPoint) {
            ++ayahMenus;
            return AyahMenuChoice::None;
        };
        setup.learner.runWindow = [](QDialog *) {};
        // A screen large enough for every zoom step, unless the test says otherwise.
        setup.screenPixels = [] { return QSize(3840, 2160); };
        if (adjust)
            adjust(setup);
        window = std::make_unique<Tamm_frm>(std::move(setup));
    }
    ~Reader() { highlightColor = 255; }

    // Shows the window and lets it create its player and check the sound installation.
    void show()
    {
        window->show();
        QTRY_VERIFY(window->player());
        QTRY_VERIFY(!device->calls.isEmpty());
        QCoreApplication::processEvents();
    }
    void click(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(window->PaintBox1, button, {}, QPoint(x, y));
    }
    int inkIn(const QRect &box, const QColor &colour = red) const
    {
        return readingfixture::countColour(window->PaintBox1->image(), box, colour);
    }

    RecordingDialogs dialogs;
    ScopedUserDialogs scoped;
    QTemporaryDir work;
    QString tables;
    VirtualAudioDevice *device = nullptr;
    bool withProbe = true; // whether the device finds the probe sound
    int errorWindows = 0;  // invalid-entry windows shown
    int ayahMenus = 0;     // ayah menus opened
    QColor chosenColour;
    QString libraryError; // why the face libraries could not be built
    std::unique_ptr<Tamm_frm> window;
};
