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

#include <QTemporaryDir>
#include <QTest>

const QColor red(255, 0, 0);

// A window over fixture tables in a temporary working folder, its sound device kept for the
// test to read.
struct Reader
{
    explicit Reader(const readingfixture::Options &options = {},
                    InterfaceLanguage language = InterfaceLanguage::Arabic)
        : scoped(dialogs)
    {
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
    QColor chosenColour;
    std::unique_ptr<Tamm_frm> window;
};
