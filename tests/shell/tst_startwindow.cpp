// The start window's slide, fade and language choices with its timer slots driven directly,
// and the picture buttons' faces, on two small interface libraries.
#include "content/jpegdecoder.h"
#include "shell/picturebutton.h"
#include "shell/resourceids.h"
#include "shell/startmotion.h"
#include "shell/startwindow.h"
#include "tests/common/languagerows.h"
#include "tests/common/recordingdialogs.h"
#include "tests/common/testregistry.h"
#include "tests/shell/testdll.h"
#include "tests/shell/testpictures.h"

#include <QAccessible>
#include <QDir>
#include <QEnterEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A bitmap as wide as its id less 300, so a control's width tells which face it shows.
QByteArray faceBitmap(int id)
{
    // The width carries the id, so an id must lie above 300, and two faces that a test tells apart
    // must have different ids. An id of 310, say, would give a bitmap 10 pixels wide. The height
    // of 8 bounds where a test can click on a face.
    return testBitmap(id - 300, 8, QColor(0, 120, 0));
}

// JPEG is lossy, so the decoded pixels may differ a little from `colour`. One flat colour keeps
// the difference small, and the tests judge it by a range and not by equality.
QByteArray background(QColor colour)
{
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(colour);
    return encodeJpeg(image);
}

// The start window's pictures, with a background of `colour`.
TestDllSpec startLibrary(QColor colour)
{
    TestDllSpec spec;
    spec.rcData[resid::startPicture] = background(colour);
    // Three picture sets with three faces apiece give nine bitmaps, stored under the ids of the
    // real resources. With the background that makes ten entries in a library.
    for (const resid::Faces &faces :
         {resid::arabicFaces, resid::russianFaces, resid::swapLangFaces}) {
        for (int id : {faces.normal, faces.hover, faces.pressed})
            spec.rcData[id] = faceBitmap(id);
    }
    return spec;
}

// Builds one library at `relative` below `root`, creating the folders on the way. On failure it
// returns false with the reason in `error`, which callers pass to QVERIFY2 so that the message
// reaches the test log.
bool makeLibrary(const QString &root, const QString &relative, const TestDllSpec &spec,
                 QString *error)
{
    const QFileInfo file(QDir(root).filePath(relative));
    // mkpath also succeeds when the folder is already there, so several libraries can share one
    // root.
    if (!QDir().mkpath(file.absolutePath())) {
        *error = QStringLiteral("cannot create ") + file.absolutePath();
        return false;
    }
    // An empty result from buildTestDll means failure, and buildTestDll has been handed `error` to
    // fill in itself.
    return !buildTestDll(file.absolutePath(), file.fileName(), spec, error).isEmpty();
}

// Tells the two test libraries apart by their backgrounds: the Arabic one is built blue, the
// Russian one red. Pure blue (0, 0, 255) passes and pure red (255, 0, 0) fails. The margins leave
// room for the JPEG's colour loss.
bool isBluish(const QColor &c)
{
    return c.blue() > 200 && c.red() < 60;
}

// What the reading window opener saw each time it was called.
struct Opening
{
    // The language handed to the opener, kept apart from the global interfaceLang, which the tests
    // check on its own.
    InterfaceLanguage language;
    // On a scale of 0, invisible, to 255, opaque.
    int opacity;
    int left;
    // The two flags show whether the window had stopped its timers before it called the opener.
    bool slideRunning;
    bool fadeRunning;
};

} // namespace

class StartWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Paths below m_dir, set once in initTestCase and shared by the tests, which must not alter
    // these libraries. A test that needs a damaged one builds it in a folder of its own.
    QString m_installation; // both libraries
    QString m_arabicOnly;   // no Russian library
    QList<Opening> m_openings;

    // Gives a window setup whose working folder, screen width and locale are chosen by the test.
    // The hooks lastLanguage and keepLanguage are left as they are by default; a test of the
    // remembered language sets them itself. The opener captures this object, so its records land
    // in m_openings.
    StartWindowSetup setup(const QString &dir, InterfaceLanguage locale, int screenWidth = 1024)
    {
        StartWindowSetup s;
        s.workingDir = dir;
        s.screenSize = QSize(screenWidth, 768);
        s.localeLanguage = [locale] { return locale; };
        s.openReadingWindow = [this](QWidget *owner, InterfaceLanguage language) {
            // The cast is unchecked and relies on the start window passing itself as the owner.
            // The state is sampled during the call, because the window changes its opacity again
            // once the opener has returned.
            auto *start = static_cast<Tmain_frm2 *>(owner);
            m_openings.append({language, start->opacity(), start->left(),
                               start->moveHor_tm->isActive(), start->fading_tm->isActive()});
        };
        // The opener in this setup returns at once, which to the start window looks like a reading
        // window that has already closed. What a test reads from the window after a choice is
        // therefore its state after the return.
        return s;
    }

    static QColor backgroundColour(const Tmain_frm2 &w)
    {
        // The middle of the 80 by 60 background. The picture is one flat colour, so the exact
        // point doesn't matter as long as it stays inside the image.
        return w.main_im->picture().pixelColor(40, 30);
    }

private slots:
    // Runs once before the tests. It builds a full installation with both languages and one with
    // Arabic alone, each library in the folder where the window looks for it below its working
    // folder.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_installation = m_dir.filePath(QStringLiteral("full"));
        m_arabicOnly = m_dir.filePath(QStringLiteral("arabic-only"));
        QString error;
        QVERIFY2(makeLibrary(m_installation, "Ara2/quran_ara.dll", startLibrary(Qt::blue), &error),
                 qPrintable(error));
        QVERIFY2(makeLibrary(m_installation, "rus2/quran_rus.dll", startLibrary(Qt::red), &error),
                 qPrintable(error));
        QVERIFY2(makeLibrary(m_arabicOnly, "Ara2/quran_ara.dll", startLibrary(Qt::blue), &error),
                 qPrintable(error));
    }

    void init() { m_openings.clear(); }
    // Qt's dialogs back in English for the tests that follow in this program.
    void cleanup() { resetQtTranslations(); }

    // The centres follow from a window 795 wide: (1024 - 795) / 2 is 114.5, cut to 114, and (640 -
    // 795) / 2 is -77.5, cut towards zero to -77. The steps agree with the screen width over 256
    // in whole pixels: 1024 gives 4, 1280 gives 5, and 640 gives 2.5, expected as 3.
    void motionArithmetic_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("centre");
        QTest::addColumn<double>("step");
        QTest::newRow("1024") << 1024 << 114 << 4.0;
        QTest::newRow("640, narrower than the window") << 640 << -77 << 3.0;
        QTest::newRow("1280") << 1280 << 242 << 5.0;
    }
    void motionArithmetic()
    {
        QFETCH(int, screen);
        QFETCH(int, centre);
        QFETCH(double, step);
        QCOMPARE(startmotion::centreLeft(screen), centre);
        QCOMPARE(startmotion::slideStep(screen), step);
    }

    // Created on a Russian locale, the window still slides in, fades out and opens the reading
    // window in Arabic by itself, invisible until that window closes.
    void slideFadeAndAutomaticArabic()
    {
        // Declared before the window so that it exists while the constructor runs, which may
        // already raise a message, and is destroyed after the window.
        RecordingDialogs dialogs;
        Tmain_frm2 w(setup(m_installation, InterfaceLanguage::Russian));
        QCOMPARE(w.language(), InterfaceLanguage::Russian);
        QVERIFY(w.library());
        QCOMPARE(w.opacity(), 0);
        // The left edge starts at the screen's width, so the window begins just beyond the right
        // border and slides leftwards.
        QCOMPARE(w.left(), 1024);
        QCOMPARE(w.top(), (768 - 582) / 2);
        QVERIFY(w.moveHor_tm->isActive());
        QVERIFY(!w.fading_tm->isActive());
        QCOMPARE(w.moveHor_tm->interval(), 50);
        QCOMPARE(w.fading_tm->interval(), 40);
        QCOMPARE(w.size(), QSize(795, 582));
        QVERIFY(!isBluish(backgroundColour(w)));
        // The width shows that the normal face was loaded during construction, with no mouse event
        // needed.
        QCOMPARE(w.arabic_im->size(), QSize(resid::arabicFaces.normal - 300, 8));
        QCOMPARE(w.arabic_im->pos(), QPoint(599, 506));
        QCOMPARE(w.close_im->size(), QSize(46, 46));

        // Calling the slot directly makes the count exact and spares the wait for a 50 ms timer.
        // Each tick moves the window 4 pixels and adds 1 to the opacity: 1024 - 4 * 228 = 112,
        // with opacity 228.
        for (int tick = 0; tick < 228; ++tick)
            w.moveHor_tmTimer();
        QCOMPARE(w.left(), 112);
        QCOMPARE(w.opacity(), 228);
        QCOMPARE(w.pos().x(), 112);
        // The 227th tick left the edge at 116 and the 228th took it to 112, past the centre of
        // 114. The slot tests the position before it moves, so the end is noticed one tick later.
        QVERIFY(w.moveHor_tm->isActive());

        w.moveHor_tmTimer(); // below the centre: the slide ends
        QCOMPARE(w.opacity(), 255);
        QCOMPARE(w.left(), 112);
        QVERIFY(!w.moveHor_tm->isActive());
        QVERIFY(w.fading_tm->isActive());

        // The fade takes 1 from the opacity at each tick: 255 - 254 = 1, still short of the
        // opening, which comes with the next tick at 0.
        for (int tick = 0; tick < 254; ++tick)
            w.fading_tmTimer();
        QCOMPARE(w.opacity(), 1);
        QVERIFY(m_openings.isEmpty());
        w.fading_tmTimer();
        // The opener is called from within the slot, so its record is there as soon as the slot
        // returns, without running an event loop.
        QCOMPARE(m_openings.size(), 1);
        const Opening o = m_openings.front();
        QCOMPARE(o.language, InterfaceLanguage::Arabic);
        QCOMPARE(o.opacity, 0);
        // The slide ended at 112, so the window was put exactly on its centre before the opener
        // was called.
        QCOMPARE(o.left, 114);
        QVERIFY(!o.slideRunning && !o.fadeRunning);
        QCOMPARE(w.opacity(), 255); // after the reading window closed
        // The window was created in Russian. The automatic opening changed the global language and
        // loaded the Arabic library's pictures too, hence the blue background.
        QCOMPARE(interfaceLang, InterfaceLanguage::Arabic);
        QVERIFY(isBluish(backgroundColour(w)));
        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(dialogs.terminations.isEmpty());
    }

    // The timed opening opens the language chosen last (Russian here, on an Arabic locale), as
    // invisibly as the Arabic one; each opening keeps its language for the next start.
    void timedOpeningInTheLanguageChosenLast()
    {
        RecordingDialogs dialogs;
        QList<InterfaceLanguage> kept;
        StartWindowSetup s = setup(m_installation, InterfaceLanguage::Arabic);
        s.lastLanguage = [] { return std::optional(InterfaceLanguage::Russian); };
        // `kept` is captured by reference and declared before the window, so it outlives the
        // callbacks that may write to it.
        s.keepLanguage = [&kept](InterfaceLanguage language) { kept << language; };
        Tmain_frm2 w(s);
        // These loops end because the slide's slot stops its own timer and starts the fade, and
        // the fade's slot stops its timer in turn. Both conditions depend on that handover.
        while (w.moveHor_tm->isActive())
            w.moveHor_tmTimer();
        while (w.fading_tm->isActive())
            w.fading_tmTimer();
        QCOMPARE(m_openings.size(), 1);
        QCOMPARE(m_openings.front().language, InterfaceLanguage::Russian);
        QCOMPARE(m_openings.front().opacity, 0);
        QCOMPARE(interfaceLang, InterfaceLanguage::Russian);
        QVERIFY(!isBluish(backgroundColour(w))); // the Russian library's pictures
        // One entry in all: the slide and fade store nothing, and the opening stores its language
        // once.
        QCOMPARE(kept, QList<InterfaceLanguage>{InterfaceLanguage::Russian});
        // A choice on the window is kept as well.
        w.arabic_imClick();
        QCOMPARE(m_openings.last().language, InterfaceLanguage::Arabic);
        QCOMPARE(kept.last(), InterfaceLanguage::Arabic);
        QVERIFY(dialogs.shown.isEmpty());

        // Nothing chosen yet: Arabic, whatever the locale.
        m_openings.clear();
        StartWindowSetup first = setup(m_installation, InterfaceLanguage::Russian);
        // The hook is set but answers with an empty optional, which is how an installation without
        // an earlier choice looks to the window.
        first.lastLanguage = [] { return std::optional<InterfaceLanguage>(); };
        Tmain_frm2 fresh(first);
        while (fresh.moveHor_tm->isActive())
            fresh.moveHor_tmTimer();
        while (fresh.fading_tm->isActive())
            fresh.fading_tmTimer();
        QCOMPARE(m_openings.size(), 1);
        QCOMPARE(m_openings.front().language, InterfaceLanguage::Arabic);
    }

    // The library is loaded again on each of the first nine moves and not after.
    void libraryReloadedDuringFirstNineTicks()
    {
        RecordingDialogs dialogs;
        Tmain_frm2 w(setup(m_installation, InterfaceLanguage::Arabic));
        QList<ResLibHandle> handles{w.library()}; // kept, so no address is reused
        for (int tick = 1; tick <= 12; ++tick) {
            w.moveHor_tmTimer();
            // The comparison is with the handle of the tick before. Ticks 1 to 9 must bring a new
            // handle, and ticks 10 to 12 must leave the ninth one in place.
            QCOMPARE(w.library() != handles.back(), tick <= 9);
            handles.append(w.library());
        }
    }

    void russianChoiceIsOpaqueBeforeOpening()
    {
        RecordingDialogs dialogs;
        Tmain_frm2 w(setup(m_installation, InterfaceLanguage::Arabic));
        // After 30 ticks the window stands at 1024 - 120 = 904 with opacity 30. The choice must
        // take it from there to the centre, fully opaque, with both timers stopped before the
        // opener runs.
        for (int tick = 0; tick < 30; ++tick)
            w.moveHor_tmTimer();
        w.russian_imClick();
        QCOMPARE(m_openings.size(), 1);
        QCOMPARE(m_openings[0].language, InterfaceLanguage::Russian);
        QCOMPARE(m_openings[0].opacity, 255);
        QCOMPARE(m_openings[0].left, 114);
        QVERIFY(!m_openings[0].slideRunning && !m_openings[0].fadeRunning);
        QVERIFY(!isBluish(backgroundColour(w)));

        // Back from the reading window, a second choice opens a new one.
        w.arabic_imClick();
        QCOMPARE(m_openings.size(), 2);
        QCOMPARE(m_openings[1].language, InterfaceLanguage::Arabic);
        // The first opening left the window opaque and its timers stopped, so an Arabic choice now
        // opens at 255. During a slide it would keep the opacity reached so far.
        QCOMPARE(m_openings[1].opacity, 255);
    }

    // Qt's own dialogs (colour, file, print) speak the chosen language; once Russian, they
    // stay Russian for the run.
    void qtDialogsInTheChosenLanguage()
    {
        // The translations belong to the whole program and not to one window, so the test first
        // returns to the untranslated state.
        resetQtTranslations();
        RecordingDialogs dialogs;
        Tmain_frm2 w(setup(m_installation, InterfaceLanguage::Arabic));
        // Looks the text up anew at each call, so it reflects the translation installed at that
        // moment. The checks need Qt's own Arabic and Russian translations to be available.
        const auto colourTitle = [] {
            return QCoreApplication::translate("QColorDialog", "Select Color");
        };
        // From the start, for the boxes that may come before a reading window.
        QCOMPARE(qtTranslationsLanguage(), InterfaceLanguage::Arabic);
        QCOMPARE(colourTitle(), QStringLiteral("اختر لونًا"));
        w.arabic_imClick();
        QCOMPARE(qtTranslationsLanguage(), InterfaceLanguage::Arabic);
        QCOMPARE(colourTitle(), QStringLiteral("اختر لونًا"));
        w.russian_imClick();
        QCOMPARE(colourTitle(), QStringLiteral("Выбор цвета"));
        w.arabic_imClick();
        // The window itself has gone back to Arabic here; just the language of Qt's dialogs stays
        // behind. The two must not be assumed equal.
        QCOMPARE(qtTranslationsLanguage(), InterfaceLanguage::Russian);
        QCOMPARE(colourTitle(), QStringLiteral("Выбор цвета"));
        resetQtTranslations();
        QCOMPARE(colourTitle(), QStringLiteral("Select Color"));
    }

    // The counterpart of the Russian choice: an Arabic one during the slide is centred in the same
    // way but does not raise the opacity first. It stays at 40 after 40 ticks and becomes 255 when
    // the opener has returned.
    void arabicChoiceDuringSlideStaysTransparent()
    {
        RecordingDialogs dialogs;
        Tmain_frm2 w(setup(m_installation, InterfaceLanguage::Russian));
        for (int tick = 0; tick < 40; ++tick)
            w.moveHor_tmTimer();
        w.arabic_imClick();
        QCOMPARE(m_openings.size(), 1);
        QCOMPARE(m_openings[0].language, InterfaceLanguage::Arabic);
        QCOMPARE(m_openings[0].opacity, 40);
        QCOMPARE(m_openings[0].left, 114);
        QCOMPARE(w.opacity(), 255);
    }

    void toggleDuringSlideEndsItWithinTwoTicks()
    {
        RecordingDialogs dialogs;
        Tmain_frm2 w(setup(m_installation, InterfaceLanguage::Arabic));
        for (int tick = 0; tick < 20; ++tick)
            w.moveHor_tmTimer();
        QVERIFY(isBluish(backgroundColour(w)));
        w.swapLang_imClick();
        QCOMPARE(w.language(), InterfaceLanguage::Russian);
        QCOMPARE(interfaceLang, InterfaceLanguage::Russian);
        QVERIFY(!isBluish(backgroundColour(w)));
        // Toggling puts the window on its centre at once but leaves the slide's timer running, so
        // the slide still has to end by its own rule.
        QCOMPARE(w.left(), 114);
        QVERIFY(w.moveHor_tm->isActive());

        // An edge at 114 is not below the centre of 114, so this tick still moves 4 pixels, to
        // 110. The next one finds 110 below 114, ends the slide and raises the opacity from about
        // 20 to 255.
        w.moveHor_tmTimer();
        QCOMPARE(w.left(), 110);
        QVERIFY(w.moveHor_tm->isActive());
        w.moveHor_tmTimer();
        QVERIFY(!w.moveHor_tm->isActive());
        QVERIFY(w.fading_tm->isActive());
        QCOMPARE(w.opacity(), 255);

        w.swapLang_imClick(); // during the fade the fade goes on
        QCOMPARE(w.language(), InterfaceLanguage::Arabic);
        QVERIFY(w.fading_tm->isActive());
        QVERIFY(m_openings.isEmpty());
    }

    void narrowScreenEndsBelowNegativeCentre()
    {
        RecordingDialogs dialogs;
        Tmain_frm2 w(setup(m_installation, InterfaceLanguage::Arabic, 640));
        QCOMPARE(w.centrePosition(), -77);
        QCOMPARE(w.slideStep(), 3.0);
        int ticks = 0;
        // The limit of 300 keeps a slide that never ends from hanging the test; the expected count
        // is well below it.
        while (w.moveHor_tm->isActive() && ticks < 300) {
            w.moveHor_tmTimer();
            ++ticks;
        }
        // 640 - 3 * 240 = -80 is the first left edge below -77.
        QCOMPARE(w.left(), -80);
        // After 239 moves the edge is at 640 - 717 = -77, which equals the centre and is not below
        // it. The 240th move reaches -80, and the 241st tick ends the slide without moving.
        QCOMPARE(ticks, 241);
        QCOMPARE(w.opacity(), 255);
    }

    void closeAndEscape()
    {
        RecordingDialogs dialogs;
        Tmain_frm2 w(setup(m_installation, InterfaceLanguage::Arabic));
        w.show();
        for (int tick = 0; tick < 10; ++tick)
            w.moveHor_tmTimer();
        QCOMPARE(w.left(), 984);

        // A key other than Escape must leave the position alone: 1024 - 4 * 10 = 984.
        QTest::keyClick(&w, Qt::Key_A);
        QCOMPARE(w.left(), 984);
        // Escape puts the window on its centre and does not close it. Pressing it again changes
        // nothing, as the window is already there.
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(w.left(), 114);
        QVERIFY(w.isVisible());
        QVERIFY(w.moveHor_tm->isActive()); // the timers are not touched
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(w.left(), 114);
        QVERIFY(w.isVisible());

        w.close_imClick();
        QVERIFY(!w.moveHor_tm->isActive() && !w.fading_tm->isActive());
        // The request to end is recorded with its exit code and does not end the test program.
        // Closing by choice gives 0, while a missing library gives 1.
        QCOMPARE(dialogs.terminations, QList<int>{0});
        QVERIFY(m_openings.isEmpty());
    }

    void closePictureIsAClickTarget()
    {
        RecordingDialogs dialogs;
        Tmain_frm2 w(setup(m_installation, InterfaceLanguage::Arabic));
        w.show();
        // The point lies within the close picture, which is 46 by 46 pixels.
        QTest::mouseClick(w.close_im, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(dialogs.terminations, QList<int>{0});
        // The language faces are 8 pixels high in these libraries, so the click has to stay near
        // the top edge.
        QTest::mouseClick(w.russian_im, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(m_openings.size(), 1);
        QCOMPARE(m_openings[0].language, InterfaceLanguage::Russian);
    }

    // Every control is named for screen readers in the window's language, the picture buttons
    // show their names as tooltips, and the words follow the language toggle.
    void controlsAreNamed_data()
    {
        addInterfaceLanguageRows("locale");
    }
    void controlsAreNamed()
    {
        QFETCH(InterfaceLanguage, locale);
        RecordingDialogs dialogs;
        Tmain_frm2 w(setup(m_installation, locale));
        // Checks the names of the whole window for one language. A failing check returns from this
        // lambda alone, so the test function carries on with its next step, though the test is
        // already marked as failed.
        const auto verifyNamed = [&w](InterfaceLanguage language) {
            // One letter of the right script is enough. This catches a text left in the other
            // language even if the table itself holds the wrong words, which comparing with the
            // table could not show.
            const QRegularExpression script(language == InterfaceLanguage::Russian
                                                ? QStringLiteral("[А-Яа-я]")
                                                : QStringLiteral("[\u0621-\u064A]"));
            // findChildren goes down through the nested widgets but leaves out the window itself,
            // so it is added by hand.
            QList<QWidget *> controls = w.findChildren<QWidget *>();
            controls.prepend(&w);
            int named = 0;
            for (QWidget *control : controls) {
                // Widgets without an object name have no entry to look up in the table and are
                // passed over.
                if (control->objectName().isEmpty())
                    continue;
                ++named;
                QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
                QVERIFY(face);
                const QString name = face->text(QAccessible::Name);
                const QString description = face->text(QAccessible::Description);
                const ControlWords words =
                    controlWords(startWindowTexts(), control->objectName(), language);
                QCOMPARE(name, words.name);
                QCOMPARE(description, words.description);
                QVERIFY2(name.contains(script), qPrintable(control->objectName() + ": " + name));
                QVERIFY2(description.contains(script), qPrintable(description));
                // A tooltip is expected on the picture buttons alone; on the other named controls
                // it must be empty.
                const bool button = w.buttons->button(control->objectName()) != nullptr;
                QCOMPARE(control->toolTip(), button ? name : QString());
            }
            // The count guards against a loop that passes because it found nothing. A new named
            // control changes it and also needs its words in startWindowTexts().
            QCOMPARE(named, 7); // the window, the panel, the picture and four buttons
        };
        verifyNamed(locale);
        w.swapLang_imClick();
        verifyNamed(locale == InterfaceLanguage::Arabic ? InterfaceLanguage::Russian
                                                        : InterfaceLanguage::Arabic);
    }

    // A damaged picture of the start window (its background, a language's face) is reported
    // once, naming the library, and leaves its place empty: the window stays, and the other
    // language can still be chosen.
    void damagedPicture_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("background") << resid::startPicture;
        QTest::newRow("Arabic face") << resid::arabicFaces.normal;
        QTest::newRow("Russian face") << resid::russianFaces.normal;
        QTest::newRow("swap face") << resid::swapLangFaces.normal;
    }
    void damagedPicture()
    {
        QFETCH(int, id);
        QTemporaryDir dir;
        TestDllSpec spec = startLibrary(Qt::blue);
        // The entry is present but holds no picture, so the library loads and the decoding fails.
        // That is a different case from a missing library, which ends the program.
        spec.rcData[id] = QByteArray(64, 'x');
        QString error;
        QVERIFY2(makeLibrary(dir.path(), "Ara2/quran_ara.dll", spec, &error), qPrintable(error));
        QVERIFY2(makeLibrary(dir.path(), "rus2/quran_rus.dll", startLibrary(Qt::red), &error),
                 qPrintable(error));
        RecordingDialogs dialogs;
        Tmain_frm2 w(setup(dir.path(), InterfaceLanguage::Arabic));
        QVERIFY(!w.endRequested());
        const QStringList said = dialogs.texts(RecordingDialogs::Kind::Exception);
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains(QLatin1String("quran_ara.dll")), qPrintable(said[0]));
        QVERIFY(dialogs.terminations.isEmpty());
        // A damaged background leaves the main picture empty, whereas a damaged face must not cost
        // the window its background.
        if (id == resid::startPicture)
            QVERIFY(w.main_im->picture().isNull());
        else
            QVERIFY(!w.main_im->picture().isNull());
        w.show();
        QVERIFY(w.isVisible());
        // The intact Russian library is there to be chosen.
        w.russian_imClick();
        QVERIFY(!w.endRequested());
        QTRY_COMPARE(m_openings.size(), 1);
        QCOMPARE(m_openings[0].language, InterfaceLanguage::Russian);
        // Back, the Arabic library is loaded again (on every slide tick, every choice): its
        // damaged picture is not said again, and Arabic opens too.
        for (int tick = 0; tick < 10; ++tick)
            w.moveHor_tmTimer();
        w.arabic_imClick();
        QCOMPARE(m_openings.size(), 2);
        QCOMPARE(m_openings[1].language, InterfaceLanguage::Arabic);
        // Still the one message from the window's creation, although the Arabic library has been
        // loaded again since.
        QCOMPARE(dialogs.texts(RecordingDialogs::Kind::Exception).size(), 1);
    }

    void missingLibrary_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("at creation") << "creation";
        QTest::newRow("toggle to a missing language") << "toggle";
        QTest::newRow("choice of a missing language") << "choice";
    }
    void missingLibrary()
    {
        QFETCH(QString, when);
        RecordingDialogs dialogs;
        // The folder named "empty" is never created, so neither library can be found there. The
        // other two rows start from the Arabic-only installation, where creation succeeds and
        // Russian then fails.
        const bool atCreation = when == QLatin1String("creation");
        Tmain_frm2 w(setup(atCreation ? m_dir.filePath(QStringLiteral("empty")) : m_arabicOnly,
                           atCreation ? InterfaceLanguage::Russian : InterfaceLanguage::Arabic));
        if (when == QLatin1String("toggle"))
            w.swapLang_imClick();
        else if (when == QLatin1String("choice"))
            w.russian_imClick();
        // The window raises a flag and asks for the end with code 1. Both timers must be stopped
        // as well, or a later tick could still open a reading window.
        QVERIFY(w.endRequested());
        QCOMPARE(dialogs.texts(), QStringList{unableToLoadLocalDll});
        QCOMPARE(dialogs.terminations, QList<int>{1});
        QVERIFY(!w.moveHor_tm->isActive() && !w.fading_tm->isActive());
        QVERIFY(m_openings.isEmpty());
    }
};

QURAN_TEST(StartWindowTest)

// A picture button on a small library: faces by their widths (id - 300).
class PictureButtonTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Loaded once in initTestCase and handed to each group through a function that returns it.
    ResLibHandle m_library;

    // Sends the event straight to the widget, so the test does not depend on where the real
    // pointer is. Delivery is finished when the call returns, which is why the event can live on
    // the stack.
    static void enter(QWidget *w)
    {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(w, &event);
    }
    static void leave(QWidget *w)
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(w, &event);
    }
    // The reverse of faceBitmap: adding 300 to the width gives back the id of the face shown. It
    // relies on the control taking the size of its picture.
    static int face(const ImageControl &c) { return c.width() + 300; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QString error;
        const QString file = buildTestDll(m_dir.path(), QStringLiteral("quran_ara.dll"),
                                          startLibrary(Qt::blue), &error);
        QVERIFY2(!file.isEmpty(), qPrintable(error));
        m_library = ResourceLibrary::load(file, &error);
        QVERIFY2(m_library, qPrintable(error));
    }

    void facesFollowTheMouse()
    {
        QWidget window;
        window.resize(300, 100);
        auto *control = new ImageControl(&window);
        auto *arabicCaption = new QWidget(&window);
        auto *russianCaption = new QWidget(&window);
        // Hidden explicitly, so that isVisibleTo later reports what the button did and not the
        // default state of a child widget.
        arabicCaption->hide();
        russianCaption->hide();
        InterfaceLanguage language = InterfaceLanguage::Arabic;
        // The language is read through a reference, so changing the variable further down takes
        // effect at the next mouse entry without building a new group.
        PictureButtonGroup group(
            &window, [this] { return m_library; }, [&language] { return language; });
        // The captions are given in the order Arabic, Russian.
        PictureButton *button =
            group.add(control, resid::arabicFaces, {arabicCaption, russianCaption});
        int clicks = 0;
        connect(button, &PictureButton::clicked, [&clicks] { ++clicks; });
        window.show();
        group.loadNormalFaces();
        QCOMPARE(face(*control), resid::arabicFaces.normal);

        enter(control);
        QCOMPARE(face(*control), resid::arabicFaces.hover);
        QCOMPARE(control->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(arabicCaption->isVisibleTo(&window));
        QVERIFY(!russianCaption->isVisibleTo(&window));

        QTest::mousePress(control, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(face(*control), resid::arabicFaces.pressed);
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(clicks, 1);
        // The face returns to normal on release although no leave event has been sent, so it does
        // not fall back to the hover face.
        QCOMPARE(face(*control), resid::arabicFaces.normal);

        // Released outside, or with another button: no click.
        QTest::mousePress(control, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(500, 2));
        QTest::mousePress(control, Qt::RightButton, {}, QPoint(2, 2));
        // The right button shows the pressed face as well; the difference comes at the release,
        // which counts no click.
        QCOMPARE(face(*control), resid::arabicFaces.pressed);
        QTest::mouseRelease(control, Qt::RightButton, {}, QPoint(2, 2));
        QCOMPARE(clicks, 1);

        leave(control);
        QCOMPARE(face(*control), resid::arabicFaces.normal);
        QCOMPARE(control->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(!arabicCaption->isVisibleTo(&window));

        // The caption is picked when the mouse enters. The leave then has to hide the one shown
        // for the new language.
        language = InterfaceLanguage::Russian;
        enter(control);
        QVERIFY(russianCaption->isVisibleTo(&window));
        QVERIFY(!arabicCaption->isVisibleTo(&window));
        leave(control);
        QVERIFY(!russianCaption->isVisibleTo(&window));
    }

    void disabledButtonOnlyHovers()
    {
        QWidget window;
        auto *control = new ImageControl(&window);
        PictureButtonGroup group(
            &window, [this] { return m_library; }, [] { return InterfaceLanguage::Arabic; });
        PictureButton *button = group.add(control, resid::russianFaces);
        int clicks = 0;
        connect(button, &PictureButton::clicked, [&clicks] { ++clicks; });
        window.show();
        group.loadNormalFaces();
        // Disabled after the normal faces were loaded. Entering and leaving still change the face,
        // but press and release leave the hover face in place and raise no click.
        control->setEnabled(false);
        enter(control);
        QCOMPARE(face(*control), resid::russianFaces.hover);
        QTest::mousePress(control, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(face(*control), resid::russianFaces.hover);
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(clicks, 0);
        QCOMPARE(face(*control), resid::russianFaces.hover);
        leave(control);
        QCOMPARE(face(*control), resid::russianFaces.normal);
    }

    // The click runs before the release face, so a rule sees the state the click set.
    void releaseRuleSeesTheClicksState()
    {
        QWidget window;
        auto *control = new ImageControl(&window);
        bool active = false;
        FaceRule rule;
        // A rule may name a face of its own; an empty optional leaves the button to its usual one,
        // here the normal face.
        rule.onRelease = [&active]() -> std::optional<int> {
            return active ? std::optional<int>(resid::swapLangFaces.hover) : std::nullopt;
        };
        rule.onLeave = rule.onRelease;
        PictureButtonGroup group(
            &window, [this] { return m_library; }, [] { return InterfaceLanguage::Arabic; });
        PictureButton *button = group.add(control, resid::swapLangFaces, {}, rule);
        connect(button, &PictureButton::clicked, [&active] { active = !active; });
        window.show();
        // The click turns `active` on before the rule is asked, so the release gives the hover
        // face. In the opposite order the rule would still see false and the normal face would
        // appear.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(1, 1));
        QVERIFY(active);
        QCOMPARE(face(*control), resid::swapLangFaces.hover);
        leave(control);
        QCOMPARE(face(*control), resid::swapLangFaces.hover);
        // The second click turns `active` off, the rule answers with nothing, and the normal face
        // comes back.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(1, 1));
        QVERIFY(!active);
        QCOMPARE(face(*control), resid::swapLangFaces.normal);
    }

    // To assistive technology a picture button is a button with its name and a press action
    // that clicks it (not when disabled); Tab reaches it, Space and Enter press it, and it
    // shows a focus ring while it has the keyboard.
    void buttonToAssistiveTechnology()
    {
        QWidget window;
        window.resize(300, 100);
        // Created before the control, so it precedes it in the default tab order and one Tab leads
        // from the field to the button. It is moved down to keep clear of the picture.
        auto *field = new QLineEdit(&window);
        field->move(0, 60);
        auto *control = new ImageControl(&window);
        control->setAccessibleName(QStringLiteral("تلاوة"));
        PictureButtonGroup group(
            &window, [this] { return m_library; }, [] { return InterfaceLanguage::Arabic; });
        PictureButton *button = group.add(control, resid::arabicFaces);
        // `of` finds the button from its control and gives null for a widget that has none.
        QCOMPARE(PictureButton::of(control), button);
        QCOMPARE(PictureButton::of(field), nullptr);
        int clicks = 0;
        connect(button, &PictureButton::clicked, [&clicks] { ++clicks; });
        window.show();
        window.activateWindow();
        // Keyboard focus needs an active window; without this wait the hasFocus checks below could
        // fail.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        group.loadNormalFaces();

        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(control);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("تلاوة"));
        QVERIFY(a->state().focusable);
        QAccessibleActionInterface *actions = a->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicks, 1);
        // The action interface obtained earlier is used again, so the disabled state has to be
        // checked at the time of the press.
        control->setEnabled(false);
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicks, 1);
        control->setEnabled(true);

        field->setFocus();
        QVERIFY(field->hasFocus());
        // Taken while the field has the focus, so the later picture can differ by the ring the
        // button draws for itself.
        const QImage before = control->grab().toImage();
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(control->hasFocus());
        QVERIFY(before != control->grab().toImage()); // the focus ring
        QTest::keyClick(control, Qt::Key_Space);
        QTest::keyClick(control, Qt::Key_Return);
        // One click from the press action, one from Space and one from Return. The press while
        // disabled added none.
        QCOMPARE(clicks, 3);
        QTest::keyClick(control, Qt::Key_A);
        QCOMPARE(clicks, 3);
    }
};

QURAN_TEST(PictureButtonTest)

#include "tst_startwindow.moc"
