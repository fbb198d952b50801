// The reading window's keys: each key does what a mouse click on its picture button does (the
// same place, the same sound device calls, the same faces, the same windows and messages), Space
// plays or pauses by what is going on, the keys an edit or a choice answers itself stay there,
// and the zoom keys keep the zoom for the next start.
#include "reading/readingkeys.h"
#include "reading/readingtexts.h"
#include "reading/readingwindow.h"
#include "shell/imagecontrol.h"
#include "shell/picturecombobox.h"
#include "shell/readersettings.h"
#include "tests/common/languagerows.h"
#include "tests/common/testregistry.h"
#include "tests/reading/readerwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Closes every modal window that opens over the reader while it lives, noting its name.
class ModalCloser
{
public:
    // A modal window may run an event loop of its own, and the key or click that opened it then
    // returns only after it closes. The timer still fires inside that loop and closes the window.
    // The lambda's connection ends together with m_timer, its sender.
    ModalCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Takes one window per tick, so a window opened over another is closed first and the
            // one beneath on a later tick.
            if (QWidget *modal = QApplication::activeModalWidget()) {
                // The name is noted before close(), after which the widget may be gone.
                opened << modal->objectName();
                modal->close();
            }
        });
        m_timer.start(10);
    }
    QStringList opened;

private:
    QTimer m_timer;
};

// What a key or a click leaves behind, to compare the two.
struct Outcome
{
    int sora, aya, page, half;
    QStringList calls;
    // The pictures shown by the transport buttons, compared as one value.
    TransportPictures faces;
    QStringList messages;
    QStringList windows;
    // The defaulted comparison takes in every field, so a new field joins it by itself; describe()
    // and outcome() have to be extended by hand.
    bool operator==(const Outcome &) const = default;
};

// The text for a failed comparison. Of the faces it prints playAya and pause, while the comparison
// uses the whole of TransportPictures.
QString describe(const Outcome &o)
{
    return QStringLiteral("%1:%2 on %3/%4, calls [%5], faces %6 %7, messages [%8], windows [%9]")
        .arg(o.sora)
        .arg(o.aya)
        .arg(o.page)
        .arg(o.half)
        .arg(o.calls.join(QStringLiteral(", ")))
        .arg(o.faces.playAya)
        .arg(o.faces.pause)
        .arg(o.messages.join(QStringLiteral(" | ")))
        .arg(o.windows.join(QStringLiteral(", ")));
}

enum class Start
{
    Page1,    // 1:1 on page 1, half 1
    Page2,    // 78:3 on page 2, half 1
    Reciting, // 78:3 on page 2, half 1, its recitation playing
    Paused,   // the same, paused
};

// A reader shown and active, its keys to the page view, in the state `start`.
bool prepare(Reader &r, Start start)
{
    // The window must be active before the focus is set, because QApplication::focusWidget(), to
    // which tests send their keys, is that of the active window. False means that the window did
    // not become active in time.
    r.show();
    r.window->activateWindow();
    if (!QTest::qWaitForWindowActive(r.window.get()))
        return false;
    r.window->PaintBox1->setFocus();
    ReadingSession &s = r.window->session();
    if (start != Start::Page1) {
        // The surah comes first, since an ayah number counts within the current surah.
        s.setCurrSora(78);
        s.setCurrAya(3);
    }
    // Paused goes through the same play and advance as Reciting, so the two states differ only by
    // the pause() that follows.
    if (start == Start::Reciting || start == Start::Paused) {
        s.play();
        r.device->advance(500);
    }
    if (start == Start::Paused)
        s.pause();
    // Drops the calls and messages that the preparation itself caused, so an outcome holds just
    // what the key or click did.
    r.device->calls.clear();
    r.dialogs.clear();
    return true;
}

// Collects the state after an input. Pending events are processed first, so that work the input
// has queued is included.
Outcome outcome(Reader &r, const ModalCloser &closer)
{
    QCoreApplication::processEvents();
    ReadingSession &s = r.window->session();
    // Each reader has a working folder of its own.
    QStringList calls = r.device->calls, messages = r.dialogs.texts();
    // The replacement works on copies, so the device's own list stays as it was. Without it two
    // readers would differ by their folder names alone.
    calls.replaceInStrings(r.work.path(), QStringLiteral("<work>"));
    messages.replaceInStrings(r.work.path(), QStringLiteral("<work>"));
    // The order must follow the fields of Outcome. The first four are all int, so two swapped
    // values would still compile.
    return {s.currSora(), s.currAya(),           s.currPage(), s.currHalf(),
            calls,        s.transportPictures(), messages,     closer.opened};
}

} // namespace

// Makes Start usable as a column of test data; like any such declaration it stands at global
// scope.
Q_DECLARE_METATYPE(Start)

class ReadingKeysTest : public QObject
{
    Q_OBJECT

private slots:
    // Guards the key table itself: each button name must exist in the window, and no key may
    // appear twice. A key whose button stays the same during a recitation has a null
    // buttonWhileReciting, which is skipped.
    void everyKeyNamesAButton()
    {
        Reader r;
        QSet<QString> keys;
        for (const ReadingKey &k : readingKeys()) {
            QVERIFY2(r.window->buttons()->button(QLatin1String(k.button)), k.button);
            if (k.buttonWhileReciting)
                QVERIFY(r.window->buttons()->button(QLatin1String(k.buttonWhileReciting)));
            // Keys are compared by their printed form, so two entries that print alike count as
            // duplicates.
            QVERIFY2(!keys.contains(k.key.toString()), qPrintable(k.key.toString()));
            keys.insert(k.key.toString());
        }
    }

    // Each key against a left click on its button, from the same state of two readers.
    void keyDoesWhatItsButtonDoes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Start>("start");

        // An int, because the modifiers column is one and Qt::Key and modifier values are cast to
        // match.
        const int none = Qt::NoModifier;
        // The Left arrow goes with prevHalf_im and moves towards the end of the book; Right goes
        // with nextHalf_im and moves back. Go by these rows and not by the button names.
        QTest::newRow("Left: towards the end")
            << int(Qt::Key_Left) << none << "prevHalf_im" << Start::Page1;
        QTest::newRow("Left from page 2")
            << int(Qt::Key_Left) << none << "prevHalf_im" << Start::Page2;
        QTest::newRow("Left while reciting")
            << int(Qt::Key_Left) << none << "prevHalf_im" << Start::Reciting;
        QTest::newRow("Right: back") << int(Qt::Key_Right) << none << "nextHalf_im" << Start::Page2;
        QTest::newRow("Right on surah 1")
            << int(Qt::Key_Right) << none << "nextHalf_im" << Start::Page1;
        QTest::newRow("Home") << int(Qt::Key_Home) << none << "firstSora_bt_im" << Start::Reciting;
        QTest::newRow("End") << int(Qt::Key_End) << none << "lastSora_bt_im" << Start::Page1;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << none << "prevSora_bt_im" << Start::Page2;
        QTest::newRow("Page Up on surah 1")
            << int(Qt::Key_PageUp) << none << "prevSora_bt_im" << Start::Page1;
        QTest::newRow("Page Down")
            << int(Qt::Key_PageDown) << none << "nextSora_bt_im" << Start::Page1;
        // Space stands for different buttons by state: playAya_bt_im when nothing is playing or
        // the recitation is paused, and pause_bt_im while it runs.
        QTest::newRow("Space plays")
            << int(Qt::Key_Space) << none << "playAya_bt_im" << Start::Page2;
        QTest::newRow("Space pauses")
            << int(Qt::Key_Space) << none << "pause_bt_im" << Start::Reciting;
        QTest::newRow("Space resumes")
            << int(Qt::Key_Space) << none << "playAya_bt_im" << Start::Paused;
        QTest::newRow("Escape stops")
            << int(Qt::Key_Escape) << none << "stop_bt_im" << Start::Reciting;
        QTest::newRow("Escape when paused")
            << int(Qt::Key_Escape) << none << "stop_bt_im" << Start::Paused;
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << int(Qt::ControlModifier) << "printTargama_im"
                                << Start::Page1;
        QTest::newRow("Ctrl+I") << int(Qt::Key_I) << int(Qt::ControlModifier) << "quranIndex_im"
                                << Start::Page1;
        QTest::newRow("F1") << int(Qt::Key_F1) << none << "help_im" << Start::Page1;
    }
    // Performs the click and the key in two separate readers brought to the same start, then
    // compares the outcomes. Each reader has a block of its own, so the first is destroyed before
    // the second is made.
    void keyDoesWhatItsButtonDoes()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, button);
        QFETCH(Start, start);

        Outcome clicked, pressed;
        {
            Reader r({}, InterfaceLanguage::Arabic, {}, true);
            QVERIFY2(r.libraryError.isEmpty(), qPrintable(r.libraryError));
            QVERIFY(prepare(r, start));
            // Created after prepare, so it notes only windows that the input opens, and before the
            // click, which might otherwise wait on a modal window.
            ModalCloser closer;
            ImageControl *control = r.window->buttons()->button(button)->control();
            // mouseClick without a position aims at the centre of the control, so its size is
            // checked first.
            QCOMPARE(control->size(), QSize(40, 40));
            QTest::mouseClick(control, Qt::LeftButton);
            clicked = outcome(r, closer);
        }
        {
            Reader r({}, InterfaceLanguage::Arabic, {}, true);
            QVERIFY(prepare(r, start));
            ModalCloser closer;
            // Sent to whichever widget has the focus, as a press on the keyboard would be.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                            Qt::KeyboardModifiers(modifiers));
            pressed = outcome(r, closer);
        }
        QVERIFY2(
            pressed == clicked,
            qPrintable(
                QStringLiteral("key: %1\nclick: %2").arg(describe(pressed), describe(clicked))));
        // And the key did something a person would notice, where the click does.
        const Outcome before = [&] {
            // A third reader, prepared and then left alone, gives the state to compare with.
            // Without it, a key and a click that both did nothing would pass as equal.
            Reader r({}, InterfaceLanguage::Arabic, {}, true);
            prepare(r, start);
            ModalCloser closer;
            return outcome(r, closer);
        }();
        // On surah 1 there is nothing further back, so these two rows may leave everything
        // unchanged. They are recognised by name: renaming a row means changing it here too.
        if (!QTest::currentDataTag() ||
            (QByteArray(QTest::currentDataTag()) != "Page Up on surah 1" &&
             QByteArray(QTest::currentDataTag()) != "Right on surah 1"))
            QVERIFY2(!(pressed == before), qPrintable(describe(pressed)));
    }

    // Walks one reader through play, pause, resume and stop. The same key has to choose by the
    // state of the session at each press.
    void spaceTogglesTheRecitation()
    {
        Reader r;
        QVERIFY(prepare(r, Start::Page1));
        ReadingSession &s = r.window->session();
        QTest::keyClick(r.window->PaintBox1, Qt::Key_Space);
        // Other device calls may come with the first play, so this only looks for it in the list.
        QVERIFY(r.device->calls.contains(QStringLiteral("play")));
        QVERIFY(s.reciting());
        r.device->advance(300);
        // Cleared so that the next comparison can demand pause as the one and only call.
        r.device->calls.clear();
        QTest::keyClick(r.window->PaintBox1, Qt::Key_Space);
        QCOMPARE(r.device->calls, QStringList{QStringLiteral("pause")});
        QVERIFY(!s.reciting());
        QTest::keyClick(r.window->PaintBox1, Qt::Key_Space);
        // The third Space must resume, not play from the start of the ayah again.
        QCOMPARE(r.device->calls.last(), QStringLiteral("resume"));
        QVERIFY(s.reciting());
        QTest::keyClick(r.window->PaintBox1, Qt::Key_Escape);
        QVERIFY(!s.reciting());
    }

    // Keys that mean something in the control with the keyboard stay there.
    void editsAndChoicesKeepTheirKeys_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::newRow("Left in the ayah field") << "aya_ed" << int(Qt::Key_Left);
        QTest::newRow("Right in the ayah field") << "aya_ed" << int(Qt::Key_Right);
        QTest::newRow("Home in the page field") << "pageNum_ed" << int(Qt::Key_Home);
        QTest::newRow("End in the page field") << "pageNum_ed" << int(Qt::Key_End);
        QTest::newRow("Space in the page field") << "pageNum_ed" << int(Qt::Key_Space);
        QTest::newRow("Left in an option field") << "fromAya_ed" << int(Qt::Key_Left);
        QTest::newRow("Space on a mode button") << "ayaAya_rb" << int(Qt::Key_Space);
        QTest::newRow("Space on the sound check box")
            << "ayaAndTargamaSound_rb" << int(Qt::Key_Space);
        QTest::newRow("Space on the surah list") << "sora_cb" << int(Qt::Key_Space);
        QTest::newRow("Left on the ratio") << "TrackBar1" << int(Qt::Key_Left);
        QTest::newRow("End on the ratio") << "TrackBar1" << int(Qt::Key_End);
    }
    void editsAndChoicesKeepTheirKeys()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        Reader r;
        QVERIFY(prepare(r, Start::Page2));
        ReadingSession &s = r.window->session();
        QWidget *widget = r.window->control(control);
        // Focus is given without a Tab reason. A field reached by Tab leaves Left and Space to the
        // page until it is edited, so setFocus(Qt::TabFocusReason) here would test the opposite
        // rule.
        widget->setFocus();
        QCOMPARE(QApplication::focusWidget(), widget);
        QTest::keyClick(widget, Qt::Key(key));
        QCoreApplication::processEvents();
        // Checked before the branch below, so it holds for every row: no key pressed in these
        // controls may start a recitation.
        QVERIFY(!r.device->calls.contains(QStringLiteral("play")));
        if (control == QLatin1String("pageNum_ed") && key == Qt::Key_Space) {
            // Typed into the field, whose own handler reads "2 " as page 2 and shows it anew
            // (which makes its first ayah current); nothing plays.
            QCOMPARE(s.view(), (PageHalf{2, 1}));
            QCOMPARE(s.currAya(), 0);
            return;
        }
        // The place is still the one prepare set, so the key did not reach the page as well.
        QCOMPARE(s.currSora(), 78);
        QCOMPARE(s.currAya(), 3);
        QCOMPARE(s.view(), (PageHalf{2, 1}));
        QVERIFY(!r.device->calls.contains(QStringLiteral("play")));
        // What the control did with the key itself.
        if (control == QLatin1String("ayaAya_rb"))
            QVERIFY(r.window->ayaAya_rb->isChecked());
        // One Space toggles the check box, so unchecked is the proof that the key arrived; this
        // relies on the box being checked at the start.
        if (control == QLatin1String("ayaAndTargamaSound_rb"))
            QVERIFY(!r.window->ayaAndTargamaSound_rb->isChecked());
        if (control == QLatin1String("TrackBar1"))
            QCOMPARE(r.window->TrackBar1->value(), key == Qt::Key_End ? 100 : 60);
        // Space may have opened the list of a combo box; it is closed before the reader is
        // destroyed.
        if (auto *list = qobject_cast<QComboBox *>(widget))
            list->hidePopup();
    }

    void digitsTypedIntoThePageField()
    {
        Reader r;
        QVERIFY(prepare(r, Start::Page1));
        r.window->pageNum_ed->setFocus();
        // With the old number selected, the typed 2 replaces it. Otherwise the digit would be
        // added to the 1 already there and ask for another page.
        r.window->pageNum_ed->selectAll();
        QTest::keyClick(r.window->pageNum_ed, Qt::Key_2);
        // The view moves as the digit is typed, with no Return needed.
        QCOMPARE(r.window->session().view(), (PageHalf{2, 1}));
        // Page Up means nothing in a field: it is still the previous-surah key there.
        QTest::keyClick(r.window->pageNum_ed, Qt::Key_PageUp);
        // Page 2 made surah 78 current, and the surah before it in this reader is 1.
        QCOMPARE(r.window->session().currSora(), 1);
    }

    void clickingAChoiceLeavesTheKeysWithThePage()
    {
        Reader r;
        QVERIFY(prepare(r, Start::Page1));
        // Strong and wheel focus policies include the click bit as well, so this test rejects them
        // too. The casts give the list one element type.
        for (QWidget *choice : {static_cast<QWidget *>(r.window->TrackBar1),
                                static_cast<QWidget *>(r.window->ayaAya_rb),
                                static_cast<QWidget *>(r.window->sora_cb)})
            QVERIFY2(!(choice->focusPolicy() & Qt::ClickFocus), qPrintable(choice->objectName()));
        QCOMPARE(QApplication::focusWidget(), r.window->PaintBox1);
        // Enter in a field gives the keys back to the page after typing.
        for (QLineEdit *field : {r.window->pageNum_ed, r.window->aya_ed}) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), r.window->PaintBox1);
            // Pressed once after each field, to show that the arrow works again as soon as Return
            // is pressed.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        }
        // Two presses of Left, one for each field: from 1/1 to 2/1, then to 2/2.
        QCOMPARE(r.window->session().view(), (PageHalf{2, 2}));
    }

    // A field that Tab only passed through leaves Space and the arrows to the page; once the
    // user types in it, they are the field's again, and a typed number and Return still go
    // where the number says.
    void tabbedFieldLeavesSpaceAndArrowsToThePage_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("page field") << "pageNum_ed";
        QTest::newRow("ayah field") << "aya_ed";
        QTest::newRow("an option field") << "times_ed";
    }
    void tabbedFieldLeavesSpaceAndArrowsToThePage()
    {
        QFETCH(QString, control);
        Reader r;
        QVERIFY(prepare(r, Start::Page1));
        ReadingSession &s = r.window->session();
        auto *field = qobject_cast<QLineEdit *>(r.window->control(control));
        QVERIFY(field);
        // Tab reaches the field.
        field->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), field);
        const QString text = field->text();
        const PageHalf start = s.view();
        QTest::keyClick(field, Qt::Key_Left);
        // Left must move the view although the field has the focus, and Right below must bring
        // back exactly the half where it began.
        QVERIFY(!(s.view() == start));
        QTest::keyClick(field, Qt::Key_Right);
        QCOMPARE(s.view(), start);
        QTest::keyClick(field, Qt::Key_Space);
        QVERIFY(r.device->calls.contains(QStringLiteral("play")));
        QVERIFY(s.reciting());
        QTest::keyClick(field, Qt::Key_Space);
        QVERIFY(!s.reciting());
        // The text is unchanged, so neither Space was typed into the field. The page number
        // matches again because the view is back where it started.
        QCOMPARE(field->text(), text);
        // The rest needs a field whose typed number shows in the view, which is the page field.
        if (control != QLatin1String("pageNum_ed"))
            return;
        // Typing: the digits are the field's, and so are the arrows from then on.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_2);
        QCOMPARE(s.view(), (PageHalf{2, 1}));
        // The typed 2 has made the arrows the field's own, so the view stays on 2/1; in a field
        // only tabbed into, this Left would have gone to 2/2.
        QTest::keyClick(field, Qt::Key_Left);
        QCOMPARE(s.view(), (PageHalf{2, 1}));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), r.window->PaintBox1);
        QCOMPARE(s.view(), (PageHalf{2, 1}));
        // A click into the field is typing too.
        field->setFocus(Qt::TabFocusReason);
        // Nothing is typed this time. If the click did not count as editing, the Left that follows
        // would turn the view from 2/1 to 2/2.
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_Left);
        QCOMPARE(s.view(), (PageHalf{2, 1}));
    }

    // Ctrl+W closes the reading window as its close button does; Ctrl+Q closes it too, keeping
    // the place, and ends the run.
    void ctrlWClosesAndCtrlQEnds()
    {
        QTemporaryDir dir;
        // Both readers use this path, which lies in a folder that outlives them, so the file can
        // be read after each window has closed.
        const QString settings = dir.filePath(QStringLiteral("reader.json"));
        {
            Reader r({}, InterfaceLanguage::Arabic, settings);
            QVERIFY(prepare(r, Start::Page2));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
            QVERIFY(!r.window->isVisible());
            // Ctrl+W closes the window but must not ask for the run to end; Ctrl+Q below asks
            // once, with exit code 0.
            QVERIFY(r.dialogs.terminations.isEmpty());
            // Read through a new store, so the check is on what was written to the file and not on
            // the window's memory.
            QCOMPARE(ReaderSettingsStore(settings).load().position->sora, 78);
        }
        // Without this the second half could pass on the place the first reader saved.
        QFile::remove(settings);
        {
            Reader r({}, InterfaceLanguage::Arabic, settings);
            QVERIFY(prepare(r, Start::Page2));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
            QVERIFY(!r.window->isVisible());
            QCOMPARE(r.dialogs.terminations, QList<int>{0});
            QCOMPARE(ReaderSettingsStore(settings).load().position->sora, 78);
        }
    }

    // Only the zooms at which the window fits the screen are kept; a larger one is refused and
    // the user told why, in the interface language.
    void zoomStepsFitTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("largest");
        QTest::addColumn<int>("language");
        // The unscaled window is 885 by 665. At 1.25 it needs about 1106 by 831, which fits; at
        // 1.5 it would be about 1328 wide, more than 1280.
        QTest::newRow("1280 x 1024: 125 %") << QSize(1280, 1024) << 1.25 << int(InterfaceLanguage::Arabic);
        // Here the height decides: 665 at 1.25 is about 831, more than 768, so every Ctrl+Plus is
        // refused.
        QTest::newRow("1366 x 768 laptop: 100 %") << QSize(1366, 768) << 1.0 << int(InterfaceLanguage::Russian);
        // At 1.5 the height is about 998 and fits in 1080; at 2.0 it would be 1330.
        QTest::newRow("1920 x 1080: 150 %") << QSize(1920, 1080) << 1.5 << int(InterfaceLanguage::Arabic);
        QTest::newRow("3840 x 2160: 200 %") << QSize(3840, 2160) << 2.0 << int(InterfaceLanguage::Russian);
    }
    void zoomStepsFitTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(double, largest);
        QFETCH(int, language);
        const auto lang = InterfaceLanguage(language);
        QTemporaryDir config;
        const QString file = config.filePath(QStringLiteral("reader.json"));
        // The setup hook replaces the screen size the window asks for, so the result does not
        // depend on the machine running the test. The size is captured by value, because the inner
        // function is kept in the setup.
        Reader r({}, lang, file, false,
                 [screen](ReadingWindowSetup &setup) { setup.screenPixels = [screen] { return screen; }; });
        QVERIFY(prepare(r, Start::Page1));
        // The steps are 1.0, 1.25, 1.5 and 2.0, so the top is reached in three presses. A fourth
        // makes sure that each row also presses at its limit.
        for (int press = 0; press < 4; ++press) {
            // The zoom is read from the settings file before and after each press, since what the
            // keys change is the value for the next start.
            const double before = ReaderSettingsStore(file).load().zoom;
            r.dialogs.clear();
            QTest::keyClick(r.window->PaintBox1, Qt::Key_Plus, Qt::ControlModifier);
            const double after = ReaderSettingsStore(file).load().zoom;
            QVERIFY(after <= largest);
            QVERIFY(zoomFits(after, QSize(885, 665), screen));
            // Below the limit a press goes up one step and says so. At a limit under 2.0 the zoom
            // stays and the message names the refused step, the screen and the largest zoom: on
            // 1280 by 1024 it refuses 1.5 and offers 1.25. At 2.0 there is no higher step to
            // refuse, so no message is checked.
            if (before < largest) {
                QCOMPARE(after, nextZoomStep(before));
                QCOMPARE(r.dialogs.texts(), QStringList{ReadingTexts::zoomKept(after, lang)});
            } else if (largest < 2.0) {
                QCOMPARE(after, largest);
                QCOMPARE(r.dialogs.texts(),
                         QStringList{ReadingTexts::zoomTooLarge(nextZoomStep(largest), screen,
                                                                largest, lang)});
                QVERIFY(r.dialogs.texts().value(0).contains(QString::number(screen.width())));
            }
        }
        QCOMPARE(ReaderSettingsStore(file).load().zoom, largest);
        // Smaller is always offered.
        QTest::keyClick(r.window->PaintBox1, Qt::Key_Minus, Qt::ControlModifier);
        // One step down from the limit, 1.5 to 1.25 for example. At 1.0 there is nothing smaller,
        // so it stays.
        QCOMPARE(ReaderSettingsStore(file).load().zoom, largest > 1.0 ? previousZoomStep(largest) : 1.0);
    }

    void zoomKeysKeepTheZoomForTheNextStart_data()
    {
        addInterfaceLanguageRows();
    }
    void zoomKeysKeepTheZoomForTheNextStart()
    {
        QFETCH(InterfaceLanguage, language);
        QTemporaryDir config;
        const QString file = config.filePath(QStringLiteral("reader.json"));
        // Saved before the reader is made. The place and the reciter have nothing to do with zoom,
        // so they would show it if a zoom key wrote the file with defaults.
        ReaderSettings saved;
        saved.position = SavedPosition{78, 3, 2, 1};
        saved.reciter = 3;
        QVERIFY(ReaderSettingsStore(file).save(saved));
        Reader r({}, language, file);
        // Page1 makes prepare set no place, so the saved 78:3 is not replaced by a move of the
        // test's own.
        QVERIFY(prepare(r, Start::Page1));
        const auto zoomNow = [&] { return ReaderSettingsStore(file).load().zoom; };
        // Goes up to 2.0 and back to 1.0, pressing once more at either end, where the zoom must
        // hold. Ctrl with the equals key counts as plus, since many keyboards have both signs on
        // one key.
        const QList<std::pair<QKeyCombination, double>> steps{
            {Qt::CTRL | Qt::Key_Plus, 1.25}, {Qt::CTRL | Qt::Key_Equal, 1.5},
            {Qt::CTRL | Qt::Key_Plus, 2.0},  {Qt::CTRL | Qt::Key_Plus, 2.0},
            {Qt::CTRL | Qt::Key_Minus, 1.5}, {Qt::CTRL | Qt::Key_Minus, 1.25},
            {Qt::CTRL | Qt::Key_Minus, 1.0}, {Qt::CTRL | Qt::Key_Minus, 1.0}};
        for (const auto &[key, zoom] : steps) {
            r.dialogs.clear();
            QTest::keyClick(r.window->PaintBox1, key.key(), key.keyboardModifiers());
            QCOMPARE(zoomNow(), zoom);
            // Said at once, in the interface language.
            QCOMPARE(r.dialogs.texts(RecordingDialogs::Kind::Message),
                     QStringList{ReadingTexts::zoomKept(zoom, language)});
        }
        QVERIFY(ReadingTexts::zoomKept(1.25, language).contains(QStringLiteral("125")));
        // Looks for a letter of the script the language is written in, so the test does not depend
        // on the wording of the message.
        const QRegularExpression script(language == InterfaceLanguage::Russian
                                            ? QStringLiteral("[А-Яа-я]")
                                            : QStringLiteral("[\u0621-\u064A]"));
        QVERIFY(ReadingTexts::zoomKept(1.5, language).contains(script));
        // The zoom keys keep everything else in the file.
        const ReaderSettings after = ReaderSettingsStore(file).load();
        // Zoom has changed eight times by now, and the other settings must still be those saved at
        // the start.
        QCOMPARE(after.position, saved.position);
        QCOMPARE(after.reciter, 3);
    }
};

QURAN_TEST(ReadingKeysTest)
#include "tst_readingkeys.moc"
