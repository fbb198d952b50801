// The user guide's address beside the program, its not-found text and its reload when the
// window is exposed again; the credits' endless scroll with the timer driven directly, their
// clip to the frame's field, the window's shape, its placement and its close picture.
#include "shell/artwork/builtinartwork.h"
#include "shell/creditswindow.h"
#include "shell/resourceids.h"
#include "shell/userguidewindow.h"
#include "tests/common/recordingdialogs.h"
#include "tests/common/testregistry.h"
#include "tests/shell/testdll.h"
#include "tests/shell/testpictures.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

namespace {

// Tests two windows against pages and a resource library written to temporary folders. The guide
// tests write a page with the helpers below or leave the folder empty, then compare addresses,
// displayed text and the number of loads. The credits tests share one library, built before the
// first of them runs, and call the timer's slot themselves so that each step of the scroll can be
// checked without waiting. The opener tests queue a zero-delay callback before the opening call,
// because that call returns only once the window has closed; the callback reaches the window
// through its global pointer and closes it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    // QFile does not create folders, so opening the file would fail without this step. mkpath also
    // succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    // write gives the number of bytes taken, or -1 on error, so a short write counts as a failure
    // too. The file closes when the function returns, and the page is then complete for the window
    // to read.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A page long enough to scroll, with a marker at its top.
QByteArray longPage(const QByteArray &marker)
{
    // The marker is the first text of the body, which lets a test look for it with startsWith on
    // the plain text.
    QByteArray html = "<html><body><h1>" + marker + "</h1>";
    for (int i = 0; i < 300; ++i)
        html += "<p>Paragraph " + QByteArray::number(i) + "</p>";
    return html + "</body></html>";
}

} // namespace

// The folder passed as the program's decides whether a guide exists for a test. Only
// besideTheProgram leaves that argument out, to check the folder used by default.
class UserGuideWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void address_data()
    {
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::addColumn<QString>("present"); // the file beside the program, if any
        QTest::addColumn<QString>("expected");
        QTest::newRow("Arabic") << InterfaceLanguage::Arabic << "doc/ara/userguide.htm"
                                << "doc/ara/userguide.htm";
        QTest::newRow("Russian") << InterfaceLanguage::Russian << "doc/rus/userguide_RU.htm"
                                 << "doc/rus/userguide_RU.htm";
        // The file on disk is spelled differently from the usual name, and the expected address
        // repeats the spelling on disk. On a file system that distinguishes letter case, the usual
        // spelling would not open it.
        QTest::newRow("Russian, copied from Windows in other letter case")
            << InterfaceLanguage::Russian << "Doc/RUS/UserGuide_ru.HTM"
            << "Doc/RUS/UserGuide_ru.HTM";
        // Nothing is written for this row, yet the address is still the full usual one, which the
        // not-found page can then name.
        QTest::newRow("Arabic, missing") << InterfaceLanguage::Arabic << ""
                                         << "doc/ara/userguide.htm";
        // With no language there is no file name to add: the expected address is the program
        // folder followed by a slash.
        QTest::newRow("no language: the folder") << InterfaceLanguage::Unchosen << ""
                                                 << "";
    }
    void address()
    {
        QFETCH(InterfaceLanguage, language);
        QFETCH(QString, present);
        QFETCH(QString, expected);
        QTemporaryDir program;
        QVERIFY(program.isValid());
        if (!present.isEmpty())
            QVERIFY(writeFile(program.filePath(present), "<p>guide</p>"));
        const QString dir = program.path();
        QCOMPARE(userGuideUrl(dir, language).toString(),
                 QStringLiteral("file://") + dir + QLatin1Char('/') + expected);
        // The path must name the same place as the address, only without the scheme.
        QCOMPARE(userGuidePath(dir, language), dir + QLatin1Char('/') + expected);
    }

    // The guide lies beside the program file, whatever the working directory.
    void besideTheProgram()
    {
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        // No folder is passed here, so the window has to find the program's own while the working
        // directory points elsewhere.
        Tnobza_frm w(nullptr, InterfaceLanguage::Russian);
        const QUrl address = w.address();
        // The working directory belongs to the whole process. It is put back before the
        // comparison, because a failing QCOMPARE leaves the function at once and later tests would
        // then run in a deleted folder.
        QVERIFY(QDir::setCurrent(previous));
        QCOMPARE(address.toString(), QStringLiteral("file://") +
                                         QCoreApplication::applicationDirPath() +
                                         QStringLiteral("/doc/rus/userguide_RU.htm"));
    }

    void notFound_data()
    {
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("Arabic") << InterfaceLanguage::Arabic
                                << QStringLiteral("لم يُعثر على دليل المستخدم");
        QTest::newRow("Russian") << InterfaceLanguage::Russian
                                 << QStringLiteral("Руководство пользователя не найдено");
    }
    void notFound()
    {
        QFETCH(InterfaceLanguage, language);
        QFETCH(QString, text);
        QTemporaryDir program;
        QVERIFY(program.isValid());
        Tnobza_frm w(nullptr, language, program.path());
        // Loading is called directly, so the text can be read without showing the window or
        // waiting for an exposure.
        w.navigate();
        const QString shown = w.browser->toPlainText();
        QVERIFY2(shown.contains(text), qPrintable(shown));
        // The page also names the full path that was tried, so the user can see where the guide
        // was expected.
        QVERIFY2(shown.contains(userGuidePath(program.path(), language)), qPrintable(shown));
    }

    void design()
    {
        QTemporaryDir program;
        Tnobza_frm w(nullptr, InterfaceLanguage::Arabic, program.path());
        QVERIFY(w.windowState() & Qt::WindowMaximized);
        // The window is never shown here, so its maximized state has not yet replaced the designed
        // size.
        QCOMPARE(w.size(), QSize(925, 653));
        QVERIFY(!(w.windowFlags() & Qt::FramelessWindowHint));
        QCOMPARE(w.browser->parentWidget(), &w);
    }

    // Shown, the window loads the guide; each later exposure loads it again from the top, once
    // however many exposures arrive together.
    void exposureLoadsAgainFromTheTop()
    {
        QTemporaryDir program;
        QVERIFY(program.isValid());
        QVERIFY(writeFile(program.filePath(QStringLiteral("doc/rus/userguide_RU.htm")),
                          longPage("Guide top")));
        Tnobza_frm w(nullptr, InterfaceLanguage::Russian, program.path());
        // Building the window must not load anything; the first load belongs to its appearance.
        QCOMPARE(w.navigations(), 0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // At least one load, not exactly one, since the window system may expose a new window more
        // than once.
        QTRY_VERIFY(w.navigations() >= 1);
        QVERIFY(w.browser->toPlainText().startsWith(QStringLiteral("Guide top")));
        QCOMPARE(w.browser->source(), w.address());

        QScrollBar *bar = w.browser->verticalScrollBar();
        // The page must be longer than the view, or a scroll position of 0 after the reload would
        // prove nothing.
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        // Counted only now, so that loads from the first appearance do not enter the comparison
        // below.
        const int before = w.navigations();
        for (int i = 0; i < 3; ++i) {
            QExposeEvent expose(QRegion(0, 0, 50, 50));
            // sendEvent delivers at once and does not run the event loop, so all three exposures
            // arrive before any queued load can start.
            QCoreApplication::sendEvent(w.windowHandle(), &expose);
        }
        QCOMPARE(w.navigations(), before); // not from inside the expose handling
        // The queued work runs here: three exposures must add one load, not three.
        QCoreApplication::processEvents();
        QCOMPARE(w.navigations(), before + 1);
        QCOMPARE(bar->value(), 0);
        QVERIFY(w.browser->toPlainText().startsWith(QStringLiteral("Guide top")));
    }

    void opener()
    {
        QTemporaryDir program;
        QVERIFY(program.isValid());
        QWidget owner;
        bool held = false, ownedByOpener = false;
        QTimer::singleShot(0, this, [&] {
            // If no window is found, held stays false and the check after the opener fails.
            if (Tnobza_frm *w = nobza_frm) {
                held = true;
                ownedByOpener = w->parentWidget() == &owner;
                w->close();
            }
        });
        openUserGuide(&owner, InterfaceLanguage::Arabic, program.path());
        QVERIFY(held);
        QVERIFY(ownedByOpener);
        QCOMPARE(nobza_frm, nullptr);
        // A window that was closed but not deleted would still be found among the owner's
        // children.
        QVERIFY(owner.findChildren<Tnobza_frm *>().isEmpty());
    }

    // Escape closes the guide, wherever the keyboard is in it; other keys read the page.
    void escapeClosesTheGuide()
    {
        QTemporaryDir program;
        QVERIFY(program.isValid());
        QWidget owner;
        bool held = false, openAfterOtherKeys = false, closedByEscape = false;
        QTimer::singleShot(0, this, [&] {
            if (Tnobza_frm *w = nobza_frm) {
                held = true;
                // The keys go to the browser and not to the window, so Escape must work although a
                // child widget receives it first.
                w->browser->setFocus();
                QTest::keyClick(w->browser, Qt::Key_Down);
                QTest::keyClick(w->browser, Qt::Key_Return);
                openAfterOtherKeys = w->isVisible();
                QTest::keyClick(w->browser, Qt::Key_Escape);
                // Read directly after the key, with no waiting, so Escape has to close the window
                // before keyClick returns.
                closedByEscape = !w->isVisible();
                if (w->isVisible())
                    w->close(); // let the test go on and fail below
            }
        });
        openUserGuide(&owner, InterfaceLanguage::Russian, program.path());
        QVERIFY(held);
        QVERIFY(openAfterOtherKeys);
        QVERIFY(closedByEscape);
        QCOMPARE(nobza_frm, nullptr);
    }
};

// The tests build the window directly and drive it by hand, except the last, which goes through
// the opener.
class CreditsWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after the folder and therefore destroyed before it, so the handle is gone when the
    // folder with the library file is removed.
    ResLibHandle m_library;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestDllSpec spec;
        // The plain red fill lets clippedToTheField tell the credits from the frame by colour
        // alone, and the size is the one the scroll test expects.
        spec.rcData[resid::creditsPicture] = testBitmap(300, 537, Qt::red);
        QString error;
        const QString path =
            buildTestDll(m_dir.path(), QStringLiteral("credits.dll"), spec, &error);
        QVERIFY2(!path.isEmpty(), qPrintable(error));
        m_library = ResourceLibrary::load(path);
        QVERIFY(m_library);
    }

    void scrollArithmetic_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("next");
        QTest::newRow("start") << 100 << 99;
        QTest::newRow("above the window") << -1 << -2;
        QTest::newRow("last before the wrap") << -778 << -779;
        // The step after -779 does not go on to -780 but starts again at 350, lower than the first
        // start at 100.
        QTest::newRow("wrap") << -779 << 350;
        QTest::newRow("after the wrap") << 350 << 349;
    }
    void scrollArithmetic()
    {
        QFETCH(int, top);
        QTEST(creditsscroll::tick(top), "next");
    }

    // 100, 99, ..., -779, then 350, 349, ..., -779, then 350 again.
    void scrollsWithoutEnd()
    {
        RecordingDialogs dialogs;
        Tgroup_frm w(nullptr, m_library, InterfaceLanguage::Arabic);
        // The timer is live, but this test never runs the event loop, so only the calls made by
        // hand move the picture.
        QVERIFY(w.Timer1->isActive());
        QCOMPARE(w.Timer1->interval(), 100);
        QCOMPARE(w.groupTop(), 100);
        QCOMPARE(w.group_im->mapTo(&w, QPoint(0, 0)), QPoint(55, 100));
        QCOMPARE(w.group_im->size(), QSize(300, 537));

        // Returns a result instead of using QCOMPARE inside, because that macro leaves its
        // function without a value. It stops at the first wrong position.
        auto run = [&](int from, int ticks) {
            int expected = from;
            for (int tick = 0; tick < ticks; ++tick) {
                w.Timer1Timer();
                --expected;
                if (w.groupTop() != expected)
                    return false;
            }
            return true;
        };
        // From 100 down to -779 is 100 + 779 = 879 ticks.
        QVERIFY(run(100, 879));
        QCOMPARE(w.groupTop(), -779);
        w.Timer1Timer();
        QCOMPARE(w.groupTop(), 350);
        // Each later round starts at 350 and so takes 350 + 779 = 1129 ticks.
        QVERIFY(run(350, 1129));
        QCOMPARE(w.groupTop(), -779);
        w.Timer1Timer();
        QCOMPARE(w.groupTop(), 350);
        QCOMPARE(w.group_im->mapTo(&w, QPoint(0, 0)).x(), 55);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The credits show inside the frame's cream field only, never over the bands around it.
    void clippedToTheField()
    {
        RecordingDialogs dialogs;
        Tgroup_frm w(nullptr, m_library, InterfaceLanguage::Russian);
        // The picture starts at 100 and rises by one each tick, so 100 ticks bring its top to 0.
        for (int tick = 0; tick < 100; ++tick)
            w.Timer1Timer();
        QCOMPARE(w.groupTop(), 0); // the picture now covers y 0..536
        const QImage shown = w.grab().toImage();
        // Thresholds instead of exact red leave room for small colour changes in drawing.
        auto isRed = [&](int x, int y) {
            const QColor c = shown.pixelColor(x, y);
            return c.red() > 200 && c.green() < 60 && c.blue() < 60;
        };
        QVERIFY(isRed(200, 100));
        QVERIFY(isRed(200, 29));
        QVERIFY(isRed(200, 340));
        // The picture spans x 55 to 354 and y 0 to 536, so it lies behind this point and the next
        // one too. Without the clip both would be red.
        QVERIFY(!isRed(200, 20));  // above the field
        QVERIFY(!isRed(200, 350)); // below it
    }

    void shapeAndDesign()
    {
        RecordingDialogs dialogs;
        Tgroup_frm w(nullptr, m_library, InterfaceLanguage::Arabic, QPoint(30, 40));
        QCOMPARE(w.pos(), QPoint(30, 40));
        QCOMPARE(w.size(), QSize(410, 367));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(w.layoutDirection(), Qt::RightToLeft);
        QCOMPARE(w.Image1->geometry(), QRect(0, 0, 410, 367));
        QCOMPARE(w.Image2->geometry(), QRect(387, 6, 16, 16));
        const QRegion shape = w.mask();
        QVERIFY(shape.contains(QPoint(205, 183)));
        // The middle of the 16 x 16 close picture placed at (387, 6): 387 + 8 and 6 + 8. A point
        // outside the mask would receive no clicks.
        QVERIFY(shape.contains(QPoint(395, 14))); // the close picture
        QVERIFY(!shape.contains(QPoint(0, 0)));   // outside the frame's rounded corner
        QVERIFY(!shape.contains(QPoint(409, 366)));
        // The frame's outside is the window's colour, drawn transparent.
        const QImage frame = builtinImage(QStringLiteral("Image1"));
        // The bottom left pixel of the frame picture has the key colour; the control's copy,
        // checked next, must have its corner cleared.
        QCOMPARE(frame.pixelColor(0, frame.height() - 1).rgb(), creditsKeyColour().rgb());
        QCOMPARE(w.Image1->picture().pixelColor(0, 0).alpha(), 0);
    }

    void shapeOfAColourKey()
    {
        QImage picture(6, 4, QImage::Format_RGB32);
        picture.fill(creditsKeyColour());
        picture.setPixelColor(2, 1, Qt::black);
        // This grey must stay in the shape, so it may not be taken for the key colour.
        picture.setPixelColor(3, 1, QColor(241, 240, 240));
        const QRegion shape = colourKeyShape(picture, creditsKeyColour());
        // Only the two changed pixels remain: x 2 and 3 in row 1, a region two wide and one high.
        QCOMPARE(shape, QRegion(2, 1, 2, 1));
    }

    void automaticTransparency()
    {
        QImage keyed(3, 2, QImage::Format_RGB32);
        // White fills the picture, with blue at the bottom left and top right. Both blue pixels
        // must vanish and white must stay, so the colour is cleared wherever it occurs, and the
        // top left pixel does not choose it.
        keyed.fill(Qt::white);
        keyed.setPixelColor(0, 1, Qt::blue);
        keyed.setPixelColor(2, 0, Qt::blue);
        const QImage result = autoTransparent(keyed);
        QCOMPARE(result.pixelColor(0, 1).alpha(), 0);
        QCOMPARE(result.pixelColor(2, 0).alpha(), 0);
        QCOMPARE(result.pixelColor(1, 0), QColor(Qt::white));

        // A picture that already carries its transparency keeps its black pixels.
        QImage alpha(2, 2, QImage::Format_ARGB32);
        // Qt::transparent is black with alpha 0. A key chosen by colour alone would therefore also
        // erase the opaque black pixel set next.
        alpha.fill(Qt::transparent);
        alpha.setPixelColor(1, 0, Qt::black);
        QCOMPARE(autoTransparent(alpha).pixelColor(1, 0), QColor(Qt::black));
    }

    // Opened twice: each time a new window over the given point, scrolling from 100, closed
    // by its close picture.
    void openerStartsAgainAt100()
    {
        RecordingDialogs dialogs;
        QWidget owner;
        // Findings are collected here and checked after the opener returns. A failing check inside
        // the callback would leave only the callback, with the window still open and the opener
        // waiting.
        struct Seen
        {
            bool held = false;
            bool ownedByOpener = false;
            QPoint at;
            int top = 0;
            bool closedByPicture = false;
        };
        QList<Seen> seen;
        for (int opening = 0; opening < 2; ++opening) {
            QTimer::singleShot(0, this, [&] {
                Seen s;
                if (Tgroup_frm *w = group_frm) {
                    s.held = true;
                    s.ownedByOpener = w->parentWidget() == &owner;
                    s.at = w->pos();
                    s.top = w->groupTop();
                    // Moves the picture from 100 to 60, so a window reused for the second opening
                    // would not report 100.
                    for (int tick = 0; tick < 40; ++tick)
                        w->Timer1Timer();
                    // The point is relative to the picture, so (8, 8) is its middle.
                    QTest::mouseClick(w->Image2, Qt::LeftButton, {}, QPoint(8, 8));
                    s.closedByPicture = !w->isVisible();
                    if (w->isVisible())
                        w->close(); // let the test go on and fail below
                }
                // Added even when no window was found, so the list has one entry per opening and
                // the held check can fail clearly.
                seen << s;
            });
            openCredits(&owner, m_library, InterfaceLanguage::Arabic, QPoint(120, 90));
            QCOMPARE(group_frm, nullptr);
        }
        QCOMPARE(seen.size(), 2);
        for (const Seen &s : seen) {
            QVERIFY(s.held);
            QVERIFY(s.ownedByOpener);
            QCOMPARE(s.at, QPoint(120, 90));
            QCOMPARE(s.top, 100);
            QVERIFY(s.closedByPicture);
        }
        QVERIFY(dialogs.shown.isEmpty());
    }
};

// Both classes use Q_OBJECT in a source file, so the moc output included below is needed: Qt Test
// finds the slots and their _data tables through it.
QURAN_TEST(UserGuideWindowTest)
QURAN_TEST(CreditsWindowTest)
#include "tst_guidecredits.moc"
