// The error message window's fades with its timers driven directly, its cancel picture and
// the way to close it when the library has no cancel face; the localized message window's
// texts and interface font, and a font text that is not a number; both openers.
#include "shell/errormessagewindow.h"
#include "shell/interfacefont.h"
#include "shell/localizedmessagewindow.h"
#include "shell/resourceids.h"
#include "tests/common/recordingdialogs.h"
#include "tests/common/testregistry.h"
#include "tests/shell/testdll.h"
#include "tests/shell/testpictures.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The message picture and the cancel faces; a face is as wide as its id less 400, so a
// control's width tells which face it shows.
TestDllSpec errorLibrary(bool withCancelFace)
{
    TestDllSpec spec;
    // The green value of 90 is what the design test looks for, with a small tolerance because JPEG
    // does not keep colours exactly.
    spec.rcData[resid::errorMessagePicture] = testJpeg(600, 200, QColor(0, 90, 60));
    for (int id :
         {resid::cancelFaces.normal, resid::cancelFaces.hover, resid::cancelFaces.pressed}) {
        // Only the normal face can be left out. The hover and pressed faces are always present, so
        // the fallback tests depend on the normal one alone.
        if (id != resid::cancelFaces.normal || withCancelFace)
            spec.rcData[id] = testBitmap(id - 400, 40, QColor(200, 160, 40));
    }
    return spec;
}

// The character set and size are passed as text, not as numbers, so that a test can store a value
// that does not convert. The other texts are the same in every library.
TestDllSpec messageLibrary(const QString &charset, const QString &size)
{
    TestDllSpec spec;
    spec.strings[resid::fontNameText] = QStringLiteral("DejaVu Serif");
    spec.strings[resid::fontCharsetText] = charset;
    spec.strings[resid::fontSizeText] = size;
    spec.strings[resid::notInProgramText] = QStringLiteral("Этой суры нет в программе");
    spec.strings[resid::okCaptionText] = QStringLiteral("Закрыть");
    return spec;
}

// Builds and loads in one step. When building fails, the reason goes to the test log and the
// result is a null handle, which the callers' QVERIFY turns into a failed initTestCase.
ResLibHandle buildLibrary(const QString &dir, const QString &name, const TestDllSpec &spec)
{
    QString error;
    const QString path = buildTestDll(dir, name, spec, &error);
    if (path.isEmpty()) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    return ResourceLibrary::load(path);
}

// Sends a press and a release inside the picture. The release is what cancels, as cancelFaces
// shows, so a press alone would not do here.
void clickCancel(TerrorMsg_frm &w)
{
    QTest::mouseClick(w.cancelButton_im, Qt::LeftButton, {}, QPoint(5, 5));
}

} // namespace

// The fades are stepped by calling the timer slots, so the expected opacities do not depend on
// real time. Each test that uses a window builds its own, from one of two libraries made once.
class ErrorMessageWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ResLibHandle m_library;
    // The same library without the normal cancel face, for the windows that must offer another way
    // to close.
    ResLibHandle m_noCancelFace;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_library = buildLibrary(m_dir.path(), QStringLiteral("full.dll"), errorLibrary(true));
        m_noCancelFace =
            buildLibrary(m_dir.path(), QStringLiteral("nocancel.dll"), errorLibrary(false));
        QVERIFY(m_library && m_noCancelFace);
    }

    void design()
    {
        RecordingDialogs dialogs;
        TerrorMsg_frm w(nullptr, m_library, InterfaceLanguage::Arabic);
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(w.errorMsg_im->geometry(), QRect(0, 0, 600, 200));
        // The width comes from the face's id less 400, so this also proves that the normal face is
        // the one shown at the start.
        QCOMPARE(w.cancelButton_im->geometry(),
                 QRect(486, 135, resid::cancelFaces.normal - 400, 40));
        QCOMPARE(w.size(), QSize(600, 200));
        QVERIFY(qAbs(w.errorMsg_im->picture().pixelColor(300, 100).green() - 90) <= 3);
        QCOMPARE(w.opacity(), 25);
        QCOMPARE(w.Timer1->interval(), 100);
        QCOMPARE(w.Timer2->interval(), 100);
        // Neither fade runs before the window is shown; the fades test sees the first timer start
        // with show.
        QVERIFY(!w.Timer1->isActive());
        QVERIFY(!w.Timer2->isActive());
        QVERIFY(!w.closesAnywhere());
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The opacity after every tick, from the window's appearance to its close.
    void fades_data()
    {
        QTest::addColumn<int>("fadeInTicks");
        QTest::addColumn<QList<int>>("fadeIn");
        // Fade-out ticks before a second cancel click; -1 for none.
        QTest::addColumn<int>("secondCancelAfter");
        QTest::addColumn<QList<int>>("firstFadeOut");

        const QList<int> wholeFadeIn{50, 75, 100, 125, 150, 175, 200, 225, 250};
        // Twelve ticks are asked for, but the fade-in ends at the ninth: 25 + 9 x 25 = 250. The
        // last three entries repeat 250 because the stopped timer is no longer called.
        QTest::newRow("fade-in to 250, then cancel")
            << 12 << (wholeFadeIn + QList<int>{250, 250, 250}) << -1 << QList<int>{};
        // Cancel comes at 100, long before the fade-in has ended, and must still start the
        // fade-out from 255.
        QTest::newRow("cancel during the fade-in")
            << 3 << QList<int>{50, 75, 100} << -1 << QList<int>{};
        // Four ticks of the fade-out reach 255 - 4 x 25 = 155 before the second click.
        QTest::newRow("second cancel during the fade-out")
            << 9 << wholeFadeIn << 4 << QList<int>{230, 205, 180, 155};
    }
    void fades()
    {
        QFETCH(int, fadeInTicks);
        QFETCH(QList<int>, fadeIn);
        QFETCH(int, secondCancelAfter);
        QFETCH(QList<int>, firstFadeOut);

        RecordingDialogs dialogs;
        TerrorMsg_frm w(nullptr, m_library, InterfaceLanguage::Russian);
        w.show();
        QCOMPARE(w.opacity(), 25);
        // Qt takes window opacity from 0 to 1, so the window's own scale of 0 to 255 is divided by
        // 255; 25 gives about 0.098.
        QCOMPARE(w.windowOpacity(), 25 / 255.0);
        QVERIFY(w.Timer1->isActive());

        QList<int> seen;
        for (int tick = 0; tick < fadeInTicks; ++tick) {
            // A stopped timer would not tick again; the test ticks only while it runs.
            if (w.Timer1->isActive())
                w.Timer1Timer();
            seen << w.opacity();
        }
        QCOMPARE(seen, fadeIn);
        // At 100 the fade-in is still running, at 250 it has stopped itself.
        QCOMPARE(w.Timer1->isActive(), fadeIn.last() < 250);

        clickCancel(w);
        // Cancel sets full opacity first, whatever the fade-in had reached, so every fade-out has
        // the same length.
        QCOMPARE(w.opacity(), 255);
        // Both timers running together would pull the opacity up and down in turn.
        QVERIFY(!w.Timer1->isActive());
        QVERIFY(w.Timer2->isActive());

        if (secondCancelAfter >= 0) {
            seen.clear();
            for (int tick = 0; tick < secondCancelAfter; ++tick) {
                w.Timer2Timer();
                seen << w.opacity();
            }
            QCOMPARE(seen, firstFadeOut);
            // A second click does not close the window or go on from 155; it starts the whole
            // fade-out again.
            clickCancel(w);
            QCOMPARE(w.opacity(), 255);
            QVERIFY(w.Timer2->isActive());
        }

        seen.clear();
        // Nine ticks bring 255 down to 30, which is still above the limit of 25, so the window
        // must stay open.
        for (int tick = 0; tick < 9; ++tick) {
            w.Timer2Timer();
            seen << w.opacity();
        }
        QCOMPARE(seen, (QList<int>{230, 205, 180, 155, 130, 105, 80, 55, 30}));
        QVERIFY(w.isVisible());
        QVERIFY(w.Timer2->isActive());
        // The tenth tick reaches 5. That is at or under 25, so this same tick stops the timer and
        // closes the window.
        w.Timer2Timer();
        QCOMPARE(w.opacity(), 5);
        QCOMPARE(w.windowOpacity(), 5 / 255.0);
        QVERIFY(!w.isVisible());
        QVERIFY(!w.Timer1->isActive());
        QVERIFY(!w.Timer2->isActive());
        QVERIFY(dialogs.shown.isEmpty());
    }

    void fadeArithmetic_data()
    {
        QTest::addColumn<int>("opacity");
        QTest::addColumn<int>("inOpacity");
        QTest::addColumn<bool>("inEnded");
        QTest::addColumn<int>("outOpacity");
        QTest::addColumn<bool>("outEnded");
        // Each row gives one opacity to both directions. From 25 the fade-in goes on at 50, while
        // the fade-out would reach 0 and end.
        QTest::newRow("25") << 25 << 50 << false << 0 << true;
        // The fade-in ends when its result is 250, so 225 is the last value that it still raises
        // in the window.
        QTest::newRow("225") << 225 << 250 << true << 200 << false;
        QTest::newRow("230") << 230 << 255 << true << 205 << false;
        // This row and the next mark the limit of the fade-out: a result of 25 ends it, a result
        // of 26 does not.
        QTest::newRow("50") << 50 << 75 << false << 25 << true;
        QTest::newRow("51") << 51 << 76 << false << 26 << false;
    }
    void fadeArithmetic()
    {
        QFETCH(int, opacity);
        // Both functions depend only on the opacity passed in, so no window is needed here.
        const errorfade::Tick in = errorfade::fadeInTick(opacity);
        const errorfade::Tick out = errorfade::fadeOutTick(opacity);
        QTEST(in.opacity, "inOpacity");
        QTEST(in.ended, "inEnded");
        QTEST(out.opacity, "outOpacity");
        QTEST(out.ended, "outEnded");
    }

    // Without its cancel face the window can be closed by Escape or a click anywhere; with it,
    // neither does anything.
    void closingWithoutCancelFace_data()
    {
        QTest::addColumn<bool>("withCancelFace");
        QTest::addColumn<bool>("escape"); // else a left click on the message picture
        QTest::addColumn<bool>("fadesOut");
        QTest::newRow("no face, Escape") << false << true << true;
        QTest::newRow("no face, click") << false << false << true;
        QTest::newRow("face, Escape") << true << true << false;
        QTest::newRow("face, click") << true << false << false;
    }
    void closingWithoutCancelFace()
    {
        QFETCH(bool, withCancelFace);
        QFETCH(bool, escape);
        QFETCH(bool, fadesOut);
        RecordingDialogs dialogs;
        TerrorMsg_frm w(nullptr, withCancelFace ? m_library : m_noCancelFace,
                        InterfaceLanguage::Arabic);
        // The way of closing follows from the library alone and is settled as soon as the window
        // is built.
        QCOMPARE(w.closesAnywhere(), !withCancelFace);
        QCOMPARE(w.cancelButton_im->picture().isNull(), !withCancelFace);
        w.show();
        // One tick raises the opacity from 25 to 50. An ignored key or click then leaves 50, and
        // an accepted one sets 255, so the two cannot be confused.
        w.Timer1Timer();
        if (escape)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            QTest::mouseClick(w.errorMsg_im, Qt::LeftButton, {}, QPoint(100, 50));
        // Visible in every row, since an accepted key or click starts the fade-out instead of
        // closing at once.
        QVERIFY(w.isVisible());
        QCOMPARE(w.opacity(), fadesOut ? 255 : 50);
        QCOMPARE(w.Timer2->isActive(), fadesOut);
        QCOMPARE(w.Timer1->isActive(), !fadesOut);
        if (fadesOut) {
            // Ten ticks are the whole fade-out, from 255 to 5.
            for (int tick = 0; tick < 10; ++tick)
                w.Timer2Timer();
            QVERIFY(!w.isVisible());
        }
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The cancel picture changes its faces like every picture button.
    void cancelFaces()
    {
        RecordingDialogs dialogs;
        TerrorMsg_frm w(nullptr, m_library, InterfaceLanguage::Arabic);
        w.show();
        // The event is made by hand, so the hover face does not depend on where the real pointer
        // is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(w.cancelButton_im, &enter);
        // The width tells the face: each is as wide as its id less 400.
        QCOMPARE(w.cancelButton_im->width(), resid::cancelFaces.hover - 400);
        QTest::mousePress(w.cancelButton_im, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(w.cancelButton_im->width(), resid::cancelFaces.pressed - 400);
        // Pressing changes the face only; the opacity stays at its start value until the button is
        // released.
        QCOMPARE(w.opacity(), 25);
        QTest::mouseRelease(w.cancelButton_im, Qt::LeftButton, {}, QPoint(5, 5));
        // After the release the normal face returns, not the hover one, although the pointer has
        // not left the picture.
        QCOMPARE(w.cancelButton_im->width(), resid::cancelFaces.normal - 400);
        QCOMPARE(w.opacity(), 255);
    }

    // Two invalid entries in a row: each time a new window, held in errorMsg_frm while it is
    // open, fading in from 25.
    void openerCreatesAnewEachTime()
    {
        RecordingDialogs dialogs;
        QWidget owner;
        // Filled in while the opener is still waiting and checked after it returns. The opacity
        // starts at -1, a value no window reports, so an opening without a window cannot pass as
        // 25.
        struct Seen
        {
            bool held = false;
            bool ownedByOpener = false;
            int opacity = -1;
            bool fadingIn = false;
            bool closedByFade = false;
        };
        QList<Seen> seen;
        for (int opening = 0; opening < 2; ++opening) {
            // Queued before the opener is called, since it can run only while the opener waits for
            // the window to close.
            QTimer::singleShot(0, this, [&] {
                Seen s;
                TerrorMsg_frm *w = errorMsg_frm;
                s.held = w != nullptr;
                if (w) {
                    s.ownedByOpener = w->parentWidget() == &owner;
                    // Read before any tick is made by hand, so it is the value the window opened
                    // with.
                    s.opacity = w->opacity();
                    s.fadingIn = w->Timer1->isActive();
                    // Some of the fade-in, so a reused window would not start at 25 again.
                    for (int tick = 0; tick < 4; ++tick)
                        w->Timer1Timer();
                    clickCancel(*w);
                    // The loop stops as soon as the window has closed, so no tick reaches a closed
                    // window, and gives up after ten, the length of a full fade-out.
                    for (int tick = 0; tick < 10 && w->isVisible(); ++tick)
                        w->Timer2Timer();
                    s.closedByFade = !w->isVisible();
                    if (w->isVisible())
                        w->close(); // let the test go on and fail below
                }
                seen << s;
            });
            showErrorMsg(&owner, m_library, InterfaceLanguage::Arabic);
            // The pointer must be cleared after each opening, or the next callback could take an
            // old window for the new one.
            QCOMPARE(errorMsg_frm, nullptr);
        }
        QCOMPARE(seen.size(), 2);
        for (const Seen &s : seen) {
            QVERIFY(s.held);
            QVERIFY(s.ownedByOpener);
            QCOMPARE(s.opacity, 25);
            QVERIFY(s.fadingIn);
            QVERIFY(s.closedByFade);
        }
        // Checked after both openings: the owner keeps neither window as a child.
        QVERIFY(owner.findChildren<TerrorMsg_frm *>().isEmpty());
        QVERIFY(dialogs.shown.isEmpty());
    }
};

// One correct library and two with a single bad font text each show what the window does when a
// conversion succeeds and when it fails. The number conversion itself is tested on its own first.
class LocalizedMessageWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Filled once in initTestCase; the names also serve as values in the test tables.
    QMap<QString, ResLibHandle> m_libraries;

    // An unknown name gives an empty handle and adds no entry to the map.
    ResLibHandle library(const QString &name) const { return m_libraries.value(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QList<std::tuple<QString, QString, QString>> variants{
            {QStringLiteral("good"), QStringLiteral("178"), QStringLiteral("14")},
            {QStringLiteral("charset"), QStringLiteral("Arabic"), QStringLiteral("14")},
            {QStringLiteral("size"), QStringLiteral("178"), QStringLiteral("12pt")}};
        // Each faulty variant has exactly one text that is not a number, so a report can be traced
        // to that text.
        for (const auto &[name, charset, size] : variants) {
            m_libraries[name] = buildLibrary(m_dir.path(), name + QStringLiteral(".dll"),
                                             messageLibrary(charset, size));
            QVERIFY(m_libraries[name]);
        }
    }

    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("14") << "14" << true << 14;
        QTest::newRow("178") << "178" << true << 178;
        QTest::newRow("negative") << "-3" << true << -3;
        // Blanks around the digits are accepted, though a unit after them is not.
        QTest::newRow("blanks around") << " 12 " << true << 12;
        // From this row on the value column is only a filler; the test reads it for valid texts
        // alone.
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("word") << "Arabic" << false << 0;
        QTest::newRow("unit") << "12pt" << false << 0;
        // Only decimal digits count, so the 0x prefix makes the text invalid instead of giving 16.
        QTest::newRow("hexadecimal") << "0x10" << false << 0;
        QTest::newRow("fraction") << "1.5" << false << 0;
        // More than a 32-bit int can hold, whose largest value is 2147483647. It must be refused,
        // not cut down.
        QTest::newRow("too large") << "99999999999" << false << 0;
    }
    void wholeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        if (valid) {
            QCOMPARE(wholeNumber(text), value);
        } else {
            try {
                wholeNumber(text);
                // Reached only when nothing was thrown, so a bad text that converts quietly fails
                // the test.
                QFAIL("no exception");
            } catch (const NotAWholeNumber &error) {
                // The message quotes the text as it was given. It has no full stop, while the
                // report expected in fontTextNotANumber ends with one.
                QCOMPARE(QString::fromUtf8(error.what()),
                         QStringLiteral("'%1' is not a valid integer value").arg(text));
            }
        }
    }

    void textsAndFont()
    {
        RecordingDialogs dialogs;
        Tmessage_loc_frm w(nullptr, library(QStringLiteral("good")));
        QCOMPARE(w.information_lb->text(), QStringLiteral("Этой суры нет в программе"));
        QCOMPARE(w.ok_bt->text(), QStringLiteral("Закрыть"));
        // The casts give both pointers one type, which the list in the loop needs.
        for (QWidget *control :
             {static_cast<QWidget *>(w.information_lb), static_cast<QWidget *>(w.ok_bt)}) {
            QCOMPARE(control->font().family(), QStringLiteral("DejaVu Serif"));
            QCOMPARE(control->font().pointSize(), 14);
        }
        // The designed line (24, 40, 665 x 18) keeps its place and centre, and grows to the
        // font's height so no letter loses its bottom.
        const QRect line = w.information_lb->geometry();
        QCOMPARE(line.x(), 24);
        QCOMPARE(line.width(), 665);
        // The designed line runs from y 40 to 57 with its centre at 48. One pixel of difference is
        // allowed, because growth by an odd number of pixels cannot be shared equally above and
        // below.
        QVERIFY(qAbs(line.center().y() - QRect(24, 40, 665, 18).center().y()) <= 1);
        QVERIFY(line.height() >= 18);
        QVERIFY(line.height() >= w.information_lb->fontMetrics().height());
        QCOMPARE(w.information_lb->alignment(), Qt::AlignCenter);
        QCOMPARE(w.ok_bt->geometry(), QRect(300, 96, 109, 28));
        QCOMPARE(w.layoutDirection(), Qt::RightToLeft);
        // The library's font goes to the two controls only; the window keeps its own, which is set
        // in pixels and not in points.
        QCOMPARE(w.font().family(), QStringLiteral("Arial"));
        QCOMPARE(w.font().pixelSize(), 16);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The conversion fails at the first control: it has the new face only, the button keeps
    // the window's font, both texts keep their design values, the report says why, and the
    // window still opens.
    void fontTextNotANumber_data()
    {
        // Names the entry in m_libraries to use, not a file.
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("report");
        QTest::newRow("character set") << "charset"
                                       << "'Arabic' is not a valid integer value.";
        QTest::newRow("size") << "size"
                              << "'12pt' is not a valid integer value.";
    }
    void fontTextNotANumber()
    {
        QFETCH(QString, library);
        QFETCH(QString, report);
        RecordingDialogs dialogs;
        // The fetched variable hides the member function of the same name, so this-> is needed to
        // reach it.
        Tmessage_loc_frm w(nullptr, this->library(library));
        // The report is already there when the constructor returns, and the exception has not come
        // out of it.
        QCOMPARE(dialogs.texts(RecordingDialogs::Kind::Exception), QStringList{report});
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(w.information_lb->font().family(), QStringLiteral("DejaVu Serif"));
        // The face was set before the conversion failed, so the label has the new family with the
        // old size of 16 pixels.
        QCOMPARE(w.information_lb->font().pixelSize(), 16);
        QCOMPARE(w.ok_bt->font().family(), QStringLiteral("Arial"));
        QCOMPARE(w.ok_bt->font().pixelSize(), 16);
        // The texts are not filled in after the failure: the label stays empty and the button
        // keeps its designed caption.
        QCOMPARE(w.information_lb->text(), QString());
        QCOMPARE(w.ok_bt->text(), QStringLiteral("OK"));
        // A failed font must not stop the message window from being shown.
        w.show();
        QVERIFY(w.isVisible());
    }

    void openerAndOk()
    {
        RecordingDialogs dialogs;
        QWidget owner;
        bool held = false, visible = false, ownedByOpener = false;
        QTimer::singleShot(0, this, [&] {
            if (Tmessage_loc_frm *w = message_loc_frm) {
                held = true;
                // Recorded from inside the waiting opener, so it shows that the window is on
                // screen and not merely created.
                visible = w->isVisible();
                ownedByOpener = w->parentWidget() == &owner;
                QTest::mouseClick(w->ok_bt, Qt::LeftButton);
                if (w->isVisible())
                    w->close(); // let the test go on and fail below
            }
        });
        showMessageLoc(&owner, library(QStringLiteral("good")));
        QVERIFY(held);
        QVERIFY(visible);
        QVERIFY(ownedByOpener);
        QCOMPARE(message_loc_frm, nullptr);
        // The closed window must be gone from its owner, not just hidden.
        QVERIFY(owner.findChildren<Tmessage_loc_frm *>().isEmpty());
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Enter presses OK and Escape answers the same: either closes the message.
    void keysAnswerTheMessage_data()
    {
        QTest::addColumn<int>("key");
        // The keys are stored as int, a type QFETCH can read without further registration, and
        // turned back into Qt::Key when sent.
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void keysAnswerTheMessage()
    {
        QFETCH(int, key);
        RecordingDialogs dialogs;
        QWidget owner;
        bool held = false, closedByKey = false;
        QTimer::singleShot(0, this, [&] {
            if (Tmessage_loc_frm *w = message_loc_frm) {
                held = true;
                // Real keys go to the widget with the focus, so that one is used when there is
                // one. It is null while no window of the program is active, and the key then goes
                // to the window itself.
                QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
                QTest::keyClick(target, Qt::Key(key));
                // Checked before the fallback below, so closing the window by hand cannot pass for
                // an answer to the key.
                closedByKey = !w->isVisible();
                if (w->isVisible())
                    w->close(); // let the test go on and fail below
            }
        });
        showMessageLoc(&owner, library(QStringLiteral("good")));
        QVERIFY(held);
        QVERIFY(closedByKey);
        QCOMPARE(message_loc_frm, nullptr);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Other keys leave it open.
    void otherKeysLeaveTheMessage()
    {
        RecordingDialogs dialogs;
        // Built directly and not through the opener, so nothing waits for a close that these keys
        // must not cause.
        Tmessage_loc_frm w(nullptr, library(QStringLiteral("good")));
        w.show();
        QTest::keyClick(&w, Qt::Key_A);
        QTest::keyClick(&w, Qt::Key_Left);
        QVERIFY(w.isVisible());
    }
};

// The moc output included below serves both classes, as their Q_OBJECT declarations stand in this
// source file and not in a header.
QURAN_TEST(ErrorMessageWindowTest)
QURAN_TEST(LocalizedMessageWindowTest)
#include "tst_messagewindows.moc"
