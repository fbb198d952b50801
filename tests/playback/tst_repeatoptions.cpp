// The playback option fields: the reciter selector, the mode buttons' effect on the fields, the
// corrections of typed values, the up-down arrows, the integer check, the check of a single
// play in range mode and the validation before a repeat run. The fields alone are driven on
// RepeatOptions; what they do to the reading position, in a reading session.
#include "tests/common/testregistry.h"
#include "tests/playback/playbackscene.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Compared word for word with the recorded message in singlePlayOptions, so a change of wording in
// the dialog has to be made here too.
const QString repeatOptionsMessage =
    QStringLiteral("فضلا أدخل قيم صحيحة لعدد مرات التكرار والفاصل الزمني");

// Turns the short names in the data rows into fields. An unknown name ends the run through qFatal,
// so a typing mistake in a row cannot quietly test another field; qFatal does not return, which is
// why no value follows it.
RepeatField fieldNamed(const QString &name)
{
    const std::pair<const char *, RepeatField> names[] = {{"from", RepeatField::FromAya},
                                                          {"to", RepeatField::ToAya},
                                                          {"plays", RepeatField::NoOfAyaRepeat},
                                                          {"times", RepeatField::Times},
                                                          {"delay", RepeatField::Delay}};
    for (const auto &[n, f] : names)
        if (name == QLatin1String(n))
            return f;
    qFatal("no field %s", qPrintable(name));
}

// The order is part of the tests: startState matches limits and texts to it by index, and
// validation types texts[i] into allFields[i]. Reordering it would pair values with the wrong
// fields.
constexpr RepeatField allFields[] = {RepeatField::FromAya, RepeatField::ToAya,
                                     RepeatField::NoOfAyaRepeat, RepeatField::Times,
                                     RepeatField::Delay};

} // namespace

// Tests of two kinds share this class. Some build a bare RepeatOptions and read its fields and
// signals. The others build a PlaybackScene and go through its ReadingSession, so that a typed
// value or an arrow click can also be followed to the current ayah, the view, the player and the
// log's count of invalid entries. Each test function builds its own objects, so no state passes
// from one data row to the next.
class RepeatOptionsTest : public QObject
{
    Q_OBJECT
private slots:
    void startState()
    {
        RecordingDialogs dialogs;
        RepeatOptions options;
        // Scrambled first, so that every value below is one the start state sets.
        options.setCurrSora(78);
        // Brings the fields into their editable range state and enables the repeat button, the
        // opposite of what setStartState has to leave.
        options.continueAya_rbClick();
        options.setAyaBounds(-5, 5);
        // Moves the up-downs first and types second: a click also writes the field's text, so the
        // other order could replace the "x".
        for (RepeatField f : allFields) {
            options.clickArrow(f, 4);
            options.typeText(f, QStringLiteral("x"));
        }
        // Confirms that the scrambling took effect; otherwise the disabled button found at the end
        // would prove nothing.
        QVERIFY(options.repeatButtonEnabled());
        // Created only after the scrambling, because the "x" texts are not integers and may
        // themselves raise invalidEntry.
        QSignalSpy invalid(&options, &RepeatOptions::invalidEntry);
        options.setStartState();
        // Minimum, maximum and position for each field, in the order of allFields. The position
        // need not agree with the text: plays, times and delay stand at 1 while their texts read
        // "0".
        const QList<QList<int>> limits{
            {0, 1000, 0}, {0, 1000, 0}, {1, 20, 1}, {1, 20, 1}, {0, 60, 1}};
        const QStringList texts{"0", "", "0", "0", "0"};
        for (int i = 0; i < 5; ++i) {
            const OptionFieldState &f = options.field(allFields[i]);
            // The outer parentheses keep the commas inside the braces from being taken as
            // separators of the macro's arguments.
            QCOMPARE((QList<int>{f.minimum, f.maximum, f.position}), limits[i]);
            QCOMPARE(f.text, texts[i]);
            QVERIFY(f.readOnly);
            QVERIFY(!f.upDownEnabled);
        }
        QVERIFY(!options.repeatButtonEnabled());
        QCOMPARE(invalid.count(), 0); // the empty to field was set without its handler
    }

    void reciterFromTheSelectorItem()
    {
        PlaybackScene s;
        // Selector items count from 0 and reciters from 1, so item 0 gives telawaBy 1 and item 3
        // gives 4. The sequencer's path is compared as well, to show that the choice reaches the
        // code that finds the sounds.
        for (int item = 0; item < 4; ++item) {
            s.session().chooseReciter(item);
            QCOMPARE(s.session().telawaBy(), item + 1);
            QCOMPARE(s.sequencer().ayaPath(1, 1), ayaSoundPath(1, 1, item + 1, s.work.path()));
        }
    }

    // Entering range mode: every field 1 and editable, the repeat button enabled, a playing
    // recitation closed, the reading position kept.
    void enteringRangeMode_data()
    {
        // The paused column has an effect only where playing is true, since the test pauses inside
        // that branch.
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("paused");
        QTest::newRow("idle") << false << false;
        QTest::newRow("a recitation plays") << true << false;
        QTest::newRow("a recitation is paused") << true << true;
    }
    void enteringRangeMode()
    {
        QFETCH(bool, playing);
        QFETCH(bool, paused);
        PlaybackScene s;
        ReadingSession &r = s.session();
        // An ayah other than 1, because range mode writes "1" into the from field. If that write
        // ran the handler for typed values, the position would jump to 78:1 and the check for ayah
        // 4 would fail.
        s.goTo(78, 4);
        if (playing) {
            r.play();
            // Lets the recitation get under way, so that the mode changes in the middle of a
            // sound.
            s.device->advance(300);
            if (paused)
                r.pause();
        }

        // Called with the player idle, playing or paused, depending on the row; the checks below
        // are the same for all three except for whether the player is still open.
        r.setMode(PlayMode::Range);

        for (RepeatField f : allFields) {
            const OptionFieldState &state = s.field(f);
            QCOMPARE(state.text, QStringLiteral("1"));
            QCOMPARE(state.position, 1);
            QVERIFY(!state.readOnly);
            QVERIFY(state.upDownEnabled);
            QVERIFY(state.panelEnabled);
        }
        QVERIFY(r.repeatEnabled());
        QCOMPARE(r.currSora(), 78);
        QCOMPARE(r.currAya(), 4);
        // A paused recitation is left as it is.
        QCOMPARE(s.player().opened(), paused);
        // Filling the fields must not count as typing something invalid, nor open a window.
        QCOMPARE(s.log->invalidEntries, 0);
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    void otherModesMakeTheFieldsReadOnly_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("continuous") << int(PlayMode::Continuous);
        QTest::newRow("ayah by ayah") << int(PlayMode::AyaByAya);
    }
    void otherModesMakeTheFieldsReadOnly()
    {
        QFETCH(int, mode);
        PlaybackScene s;
        ReadingSession &r = s.session();
        // Range mode comes first so that the fields are editable and read "1". Without it, finding
        // them read-only afterwards would not show that the second mode change did it.
        r.setMode(PlayMode::Range);
        r.setMode(PlayMode(mode));
        for (RepeatField f : allFields) {
            QVERIFY(s.field(f).readOnly);
            QVERIFY(!s.field(f).upDownEnabled);
            QVERIFY(s.field(f).panelEnabled); // the panels are left as they are
            QCOMPARE(s.field(f).text, QStringLiteral("1"));
        }
        QVERIFY(!r.repeatEnabled());
    }

    void lockAndUnlock()
    {
        RepeatOptions options;
        // Starts from editable fields, so that the lock has something to change.
        options.continueAya_rbClick();
        QSignalSpy changed(&options, &RepeatOptions::fieldChanged);
        options.lockRepeatOptions();
        // One signal for each of the five fields in total, although read-only, arrows and panel
        // all change. Announcing those three separately would give fifteen.
        QCOMPARE(changed.count(), 5);
        for (RepeatField f : allFields) {
            QVERIFY(options.field(f).readOnly);
            QVERIFY(!options.field(f).upDownEnabled);
            QVERIFY(!options.field(f).panelEnabled);
        }
        QVERIFY(options.repeatButtonEnabled()); // the repeat button is not theirs
        // Has to undo all three parts of the lock, the panel included, which a mode change alone
        // leaves as it is.
        options.unlockRepeatOptions();
        for (RepeatField f : allFields) {
            QVERIFY(!options.field(f).readOnly);
            QVERIFY(options.field(f).upDownEnabled);
            QVERIFY(options.field(f).panelEnabled);
        }
    }

    // A typed text and what the field's change handler makes of it.
    void typedValues_data()
    {
        // Before the text is typed, the position and the current ayah are both 1, so a 1 in those
        // columns mostly means that the handler left them alone.
        QTest::addColumn<int>("sora");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("aya");     // the current ayah after it
        QTest::addColumn<int>("invalid"); // invalid-entry windows shown
        // The text is cut to the maximum, 75 to 60, but the up-down stays at 1: a typed pause does
        // not reach its position.
        QTest::newRow("pause above 60") << 78 << "delay"
                                        << "75"
                                        << "60" << 1 << 1 << 0;
        QTest::newRow("pause of 60") << 78 << "delay"
                                     << "60"
                                     << "60" << 1 << 1 << 0;
        // The handler lets 0 stand; the refusal comes later, from validateRepeatOptions, as the
        // validation row with a pause of 0 shows.
        QTest::newRow("pause of 0 is accepted here") << 78 << "delay"
                                                     << "0"
                                                     << "0" << 1 << 1 << 0;
        QTest::newRow("to 0 becomes 1") << 78 << "to"
                                        << "0"
                                        << "1" << 1 << 1 << 0;
        // Surah 1 has 7 ayat, so 9 becomes 7 in both the text and the up-down. The current ayah
        // stays at 1, because only the from field moves it.
        QTest::newRow("to above the count") << 1 << "to"
                                            << "9"
                                            << "7" << 7 << 1 << 0;
        QTest::newRow("to within the surah") << 78 << "to"
                                             << "5"
                                             << "5" << 5 << 1 << 0;
        // The from field drives three things at once: its text, its up-down and the current ayah
        // all become 5.
        QTest::newRow("from moves the position") << 78 << "from"
                                                 << "5"
                                                 << "5" << 5 << 5 << 0;
        QTest::newRow("from above the count") << 1 << "from"
                                              << "9"
                                              << "7" << 7 << 7 << 0;
        // The text is not corrected here, unlike a 0 in the to field. It keeps reading "0" while
        // the up-down and the current ayah stay at 1, so text and position disagree until
        // validation.
        QTest::newRow("from 0 in surah 1 keeps the first ayah") << 1 << "from"
                                                                << "0"
                                                                << "0" << 1 << 1 << 0;
        // Text that is not an integer is left as typed and reported once; the position and the
        // ayah do not move.
        QTest::newRow("from emptied") << 78 << "from"
                                      << ""
                                      << "" << 1 << 1 << 1;
        QTest::newRow("to not a number") << 78 << "to"
                                         << "4x"
                                         << "4x" << 1 << 1 << 1;
        // A negative number is still an integer, so it is neither reported nor corrected, and the
        // up-down stays at 1.
        QTest::newRow("plays negative") << 78 << "plays"
                                        << "-2"
                                        << "-2" << 1 << 1 << 0;
        QTest::newRow("plays not a number") << 78 << "plays"
                                            << "a"
                                            << "a" << 1 << 1 << 1;
        QTest::newRow("times emptied") << 78 << "times"
                                       << ""
                                       << "" << 1 << 1 << 1;
        // Typed values are not copied to these up-downs.
        QTest::newRow("times typed") << 78 << "times"
                                     << "7"
                                     << "7" << 1 << 1 << 0;
    }
    void typedValues()
    {
        QFETCH(int, sora);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(int, aya);
        QFETCH(int, invalid);
        PlaybackScene s;
        ReadingSession &r = s.session();
        // The surah is set before range mode and before typing, since the corrections depend on
        // its number of ayat.
        s.goTo(sora, 1);
        r.setMode(PlayMode::Range);
        const RepeatField f = fieldNamed(field);
        r.typeOption(f, typed);
        QCOMPARE(s.field(f).text, text);
        QCOMPARE(s.field(f).position, position);
        QCOMPARE(r.currSora(), sora);
        QCOMPARE(r.currAya(), aya);
        QCOMPARE(s.log->invalidEntries, invalid);
        // Invalid entries are counted in the scene's log and not among the recorded dialogs, so
        // this list stays empty even in the rows that expect one.
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // A corrected from field moves the view to the ayah's half page.
    void fromFieldShowsTheAyah()
    {
        PlaybackScene s;
        ReadingSession &r = s.session();
        s.goTo(78, 1);
        r.setMode(PlayMode::Range);
        r.typeOption(RepeatField::FromAya, QStringLiteral("4"));
        // The ayah, the page and the half are checked separately, because the position could be
        // right while the view had stayed behind.
        QCOMPARE(r.currAya(), 4);
        QCOMPARE(r.currPage(), 2);
        QCOMPARE(r.currHalf(), 2);
        QVERIFY(r.viewHoldsCurrentAya());
    }

    // The whole text has to be an integer with an optional minus; a number at the start, as in
    // "1a" or "1.5", is not enough.
    void checkIntText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("integer");
        QTest::newRow("digits") << "12" << true;
        QTest::newRow("negative") << "-3" << true;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "ab" << false;
        QTest::newRow("digits and a letter") << "1a" << false;
        QTest::newRow("a sign alone") << "-" << false;
        QTest::newRow("a fraction") << "1.5" << false;
    }
    void checkIntText()
    {
        QFETCH(QString, text);
        QFETCH(bool, integer);
        RepeatOptions options;
        QSignalSpy invalid(&options, &RepeatOptions::invalidEntry);
        // The check reports a failure itself: a single call both returns false and emits
        // invalidEntry once, so a caller that emits it again would report it twice.
        QCOMPARE(options.checkIntText(text), integer);
        QCOMPARE(invalid.count(), integer ? 0 : 1);
    }

    // An arrow click after the up-down has moved.
    void arrows_data()
    {
        // After range mode the up-downs stand at 1, so a step of 1 asks for 2 and a step of -1
        // asks for 0.
        QTest::addColumn<int>("sora");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typedFirst"); // typed before the click, if anything
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("aya");
        QTest::newRow("times up") << 78 << "times"
                                  << "" << 1 << "2" << 2 << 1;
        // The typed 7 never reached the up-down, so the click counts from 1 and writes "2" over
        // it.
        QTest::newRow("times starts from its own position") << 78 << "times"
                                                            << "7" << 1 << "2" << 2 << 1;
        // The request for 0 is below the minimum of 1, so the position stays at 1 and the text
        // with it.
        QTest::newRow("plays down at its minimum") << 78 << "plays"
                                                   << "" << -1 << "1" << 1 << 1;
        QTest::newRow("pause down to 0") << 78 << "delay"
                                         << "" << -1 << "0" << 0 << 1;
        QTest::newRow("from up moves the position") << 78 << "from"
                                                    << "" << 1 << "2" << 2 << 2;
        // Outside surah 1 the from field may go down to 0, the opening formula, and the current
        // ayah follows it there.
        QTest::newRow("from down to the opening") << 78 << "from"
                                                  << "" << -1 << "0" << 0 << 0;
        QTest::newRow("from never below 1 in surah 1") << 1 << "from"
                                                       << "" << -1 << "1" << 1 << 1;
        // The up-down itself moves to 0 but the text keeps its "1", so the two disagree after this
        // click.
        QTest::newRow("to down to 0 does nothing") << 78 << "to"
                                                   << "" << -1 << "1" << 0 << 1;
        QTest::newRow("to up") << 78 << "to"
                               << "" << 1 << "2" << 2 << 1;
    }
    void arrows()
    {
        QFETCH(int, sora);
        QFETCH(QString, field);
        QFETCH(QString, typedFirst);
        QFETCH(int, step);
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(int, aya);
        PlaybackScene s;
        ReadingSession &r = s.session();
        s.goTo(sora, 1);
        r.setMode(PlayMode::Range);
        const RepeatField f = fieldNamed(field);
        if (!typedFirst.isEmpty())
            r.typeOption(f, typedFirst);
        // The click takes the new position and not the step. It is worked out from the position
        // after any typing, because typing into some fields moves it.
        r.clickOptionArrow(f, s.field(f).position + step);
        QCOMPARE(s.field(f).text, text);
        QCOMPARE(s.field(f).position, position);
        QCOMPARE(r.currAya(), aya);
        QCOMPARE(s.log->invalidEntries, 0);
    }

    // An up-down whose range is wider than the surah keeps the arrows within the ayah count.
    void arrowsStopAtTheAyahCount_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("from") << "from";
        QTest::newRow("to") << "to";
    }
    void arrowsStopAtTheAyahCount()
    {
        QFETCH(QString, field);
        RecordingDialogs dialogs;
        RepeatOptions options;
        options.setCurrSora(1); // 7 ayat
        options.continueAya_rbClick();
        const RepeatField f = fieldNamed(field);
        // Widened on purpose: with a maximum of 7 the up-down would stop the click by itself, and
        // the correction by the ayah count would go untested.
        options.setAyaBounds(0, 1000);
        // The request for 12 lies within 0 to 1000, so it gets through the up-down and is then
        // brought down to 7 in both position and text.
        options.clickArrow(f, 12); // one up from 11
        QCOMPARE(options.field(f).position, 7);
        QCOMPARE(options.field(f).text, QStringLiteral("7"));
    }

    void singlePlayOptions_data()
    {
        QTest::addColumn<QString>("times");
        QTest::addColumn<QString>("delay");
        QTest::addColumn<bool>("whole");
        QTest::newRow("both whole") << "2"
                                    << "3" << true;
        QTest::newRow("passes not whole") << "x"
                                          << "3" << false;
        QTest::newRow("pause empty") << "2"
                                     << "" << false;
    }
    void singlePlayOptions()
    {
        QFETCH(QString, times);
        QFETCH(QString, delay);
        QFETCH(bool, whole);
        PlaybackScene s;
        ReadingSession &r = s.session();
        r.setMode(PlayMode::Range);
        r.typeOption(RepeatField::Times, times);
        r.typeOption(RepeatField::Delay, delay);
        // Taken after the typing, because "x" and the empty text already count as invalid entries
        // when they are typed.
        const int invalidBefore = s.log->invalidEntries;
        // Either of the two fields is enough to make the result false, and a failure shows the
        // message once.
        QCOMPARE(r.readRepeatOptions(), whole);
        QCOMPARE(s.dialogs.texts(RecordingDialogs::Kind::Message),
                 whole ? QStringList() : QStringList{repeatOptionsMessage});
        QCOMPARE(s.log->invalidEntries, invalidBefore); // a message, not the invalid entry
    }

    // The five texts read into a run, in their order.
    void validation_data()
    {
        QTest::addColumn<QStringList>("texts"); // from, to, plays, times, delay
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QList<int>>("run");    // from, to, plays left, passes left, pause
        QTest::addColumn<QStringList>("after"); // the from and to texts afterwards
        // A refused run can still show the from field's ayah here, because typing into that field
        // had moved the position before the validation began.
        QTest::addColumn<int>("aya");           // the current ayah afterwards
        const QList<int> before{-9, -9, -9, -9, -9};
        QTest::newRow("a run") << QStringList{"3", "5", "2", "2", "1"} << true
                               << QList<int>{3, 5, 2, 2, 1} << QStringList{"3", "5"} << 3;
        // The swap goes into the run, both texts and the current ayah: typing 7 moved the position
        // to 7, and afterwards it is 3.
        QTest::newRow("a reversed range is swapped")
            << QStringList{"7", "3", "1", "1", "1"} << true << QList<int>{3, 7, 1, 1, 1}
            << QStringList{"3", "7"} << 3;
        // For plays, passes and pause only 0 is refused, as the next three rows show; a negative
        // number goes into the run unchanged.
        QTest::newRow("negative counts pass")
            << QStringList{"2", "4", "-1", "-2", "-3"} << true << QList<int>{2, 4, -1, -2, -3}
            << QStringList{"2", "4"} << 2;
        // A refusal because of a value comes after the reading, so the run holds all five numbers
        // although the result is false. Callers must go by the result and not by the contents.
        QTest::newRow("a pause of 0 is refused")
            << QStringList{"3", "5", "1", "1", "0"} << false << QList<int>{3, 5, 1, 1, 0}
            << QStringList{"3", "5"} << 3;
        QTest::newRow("no plays") << QStringList{"3", "5", "0", "1", "1"} << false
                                  << QList<int>{3, 5, 0, 1, 1} << QStringList{"3", "5"} << 3;
        QTest::newRow("no passes") << QStringList{"3", "5", "1", "0", "1"} << false
                                   << QList<int>{3, 5, 1, 0, 1} << QStringList{"3", "5"} << 3;
        // The values read before the field that is not a number keep their new values.
        QTest::newRow("the to field is not a number")
            << QStringList{"3", "x", "1", "1", "1"} << false << QList<int>{3, -9, -9, -9, -9}
            << QStringList{"3", "x"} << 3;
        // Surah 1 starts at its ayah 1: below it there is no sound, as above its count.
        QTest::newRow("from 0 in surah 1 is refused")
            << QStringList{"0", "7", "1", "1", "1"} << false << QList<int>{0, 7, 1, 1, 1}
            << QStringList{"0", "7"} << 1;
        QTest::newRow("a negative from is refused")
            << QStringList{"-3", "2", "1", "1", "1"} << false << QList<int>{-3, 2, 1, 1, 1}
            << QStringList{"-3", "2"} << 1;
        // The four values before the pause are already stored when the reading fails, and only the
        // last keeps its -9.
        QTest::newRow("the pause field is empty")
            << QStringList{"3", "5", "1", "1", ""} << false << QList<int>{3, 5, 1, 1, -9}
            << QStringList{"3", "5"} << 3;
    }
    void validation()
    {
        QFETCH(QStringList, texts);
        QFETCH(bool, accepted);
        QFETCH(QList<int>, run);
        QFETCH(QStringList, after);
        QFETCH(int, aya);
        PlaybackScene s;
        ReadingSession &r = s.session();
        r.setMode(PlayMode::Range); // surah 1
        // Typed one after the other through the session, so each field's own handler has run on
        // its text before the validation reads it.
        for (int i = 0; i < 5; ++i)
            r.typeOption(allFields[i], texts[i]);
        const int invalidBefore = s.log->invalidEntries;

        // No row types -9, so a -9 found afterwards marks a value that validateRepeatOptions did
        // not write.
        RepeatRun values{-9, -9, -9, -9, -9, -9};
        QCOMPARE(r.repeatOptions().validateRepeatOptions(values), accepted);

        QCOMPARE((QList<int>{values.rangeFromAya, values.rangeToAya, values.ayaRepeatLeft,
                             values.rangeRepeatLeft, values.repeatPause}),
                 run);
        QCOMPARE(values.ayaRepeatCount, -9); // set by the repeat button, not here
        // A refusal is reported exactly once, whether the text is not a number or the number is
        // not allowed. What the typing itself reported is taken off first.
        QCOMPARE(s.log->invalidEntries - invalidBefore, accepted ? 0 : 1);
        QCOMPARE(
            (QStringList{s.field(RepeatField::FromAya).text, s.field(RepeatField::ToAya).text}),
            after);
        // Holds only for the swapped row. There the up-downs must have changed places with the
        // texts, or the next arrow click would count from the old end of the range.
        if (after[0] == QLatin1String("3") && after[1] == QLatin1String("7")) {
            QCOMPARE(s.field(RepeatField::FromAya).position, 3);
            QCOMPARE(s.field(RepeatField::ToAya).position, 7);
        }
        QCOMPARE(r.currAya(), aya);
    }
};

// The moc file is included below because a class with Q_OBJECT is defined in this .cpp and not in
// a header.
QURAN_TEST(RepeatOptionsTest)
#include "tst_repeatoptions.moc"
