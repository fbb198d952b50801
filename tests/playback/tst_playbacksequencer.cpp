// The playback sequencer on the virtual-clock device: continuous play across surahs and to the
// end of 114, ayah by ayah, the translation after each recitation, the half page that follows
// the recitation, repeat runs with their counts, passes, swapped range and mode switches,
// pause and resume, the pause between repetitions on a wall clock the test sets, and what is
// loaded ahead of each next sound.
#include "tests/common/testregistry.h"
#include "tests/playback/playbackscene.h"

#include <QElapsedTimer>
#include <QTest>

Q_DECLARE_METATYPE(TransportPictures)

namespace {

using Mode = HeadlessReadingWindow::Mode;

const TransportPictures pausedPictures{509, 490, 530, 526};
const TransportPictures resumedPictures{493, 508, 530, 526};

// Range mode with the five fields typed in, then the repeat button.
void startRun(PlaybackScene &s, int sora, const QStringList &texts, bool translation = false)
{
    HeadlessReadingWindow &w = s.window();
    w.withTranslation = translation;
    w.goTo(sora, 1);
    w.checkMode(Mode::Range);
    const RepeatField order[] = {RepeatField::FromAya, RepeatField::ToAya,
                                 RepeatField::NoOfAyaRepeat, RepeatField::Times,
                                 RepeatField::Delay};
    for (int i = 0; i < 5; ++i)
        w.field(order[i]).type(texts[i]);
    s.sequencer().repeatAya_bt_imClick();
}

bool optionsLocked(HeadlessReadingWindow &w)
{
    for (RepeatField f : {RepeatField::FromAya, RepeatField::ToAya, RepeatField::NoOfAyaRepeat,
                          RepeatField::Times, RepeatField::Delay})
        if (!w.field(f).isReadOnly() || w.field(f).upDownEnabled() || w.field(f).panelEnabled())
            return false;
    return true;
}

bool optionsEditable(HeadlessReadingWindow &w)
{
    for (RepeatField f : {RepeatField::FromAya, RepeatField::ToAya, RepeatField::NoOfAyaRepeat,
                          RepeatField::Times, RepeatField::Delay})
        if (w.field(f).isReadOnly() || !w.field(f).upDownEnabled() || !w.field(f).panelEnabled())
            return false;
    return true;
}

} // namespace

class PlaybackSequencerTest : public QObject
{
    Q_OBJECT
private slots:
    void secondsAcrossMidnight_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("seconds");
        QTest::newRow("same second") << QTime(10, 0, 0, 100) << QTime(10, 0, 0, 900) << 0;
        QTest::newRow("next second") << QTime(10, 0, 0, 900) << QTime(10, 0, 1, 0) << 1;
        QTest::newRow("over an hour") << QTime(9, 59, 59) << QTime(10, 0, 4) << 5;
        QTest::newRow("over midnight") << QTime(23, 59, 58) << QTime(0, 0, 2) << 4;
        QTest::newRow("at midnight") << QTime(23, 59, 59) << QTime(0, 0, 0) << 1;
    }
    void secondsAcrossMidnight()
    {
        QFETCH(QTime, start);
        QFETCH(QTime, now);
        QFETCH(int, seconds);
        QCOMPARE(secondsSince(secondOfDay(start), secondOfDay(now)), seconds);
    }

    void nextAya_data()
    {
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("aya");
        QTest::addColumn<int>("nextSora"); // 0: nothing follows
        QTest::addColumn<int>("nextAya");
        QTest::newRow("within surah 1") << 1 << 3 << 1 << 4;
        QTest::newRow("after surah 1") << 1 << 7 << 78 << 0;
        QTest::newRow("opening to first ayah") << 78 << 0 << 78 << 1;
        QTest::newRow("after 78") << 78 << 40 << 79 << 0;
        QTest::newRow("after 113") << 113 << 5 << 114 << 0;
        QTest::newRow("within 114") << 114 << 5 << 114 << 6;
        QTest::newRow("after 114") << 114 << 6 << 0 << 0;
        QTest::newRow("a surah the reader lacks") << 50 << 45 << 0 << 0;
    }
    void nextAya()
    {
        QFETCH(int, sora);
        QFETCH(int, aya);
        QFETCH(int, nextSora);
        QFETCH(int, nextAya);
        const std::optional<SoraAya> next = nextAyaPosition(sora, aya);
        QCOMPARE(bool(next), nextSora != 0);
        if (next)
            QCOMPARE(*next, (SoraAya{nextSora, nextAya}));
    }

    // The counting step alone: the run's counters after one play, and what follows.
    void countingStep_data()
    {
        QTest::addColumn<QList<int>>("counters"); // from, to, count, aya left, passes left
        QTest::addColumn<int>("aya");
        QTest::addColumn<bool>("late");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("next"); // -1: the same ayah again
        QTest::addColumn<bool>("reposition");
        QTest::addColumn<QList<int>>("after"); // aya left, passes left
        using C = CountingResult;
        QTest::newRow("again in a pass") << QList<int>{3, 5, 2, 2, 2} << 3 << true << int(C::Play)
                                         << -1 << false << QList<int>{1, 2};
        QTest::newRow("next ayah") << QList<int>{3, 5, 2, 1, 2} << 3 << true << int(C::Play) << 4
                                   << false << QList<int>{2, 2};
        QTest::newRow("next pass") << QList<int>{3, 5, 2, 1, 2} << 5 << true << int(C::Play) << 3
                                   << false << QList<int>{2, 1};
        QTest::newRow("again in the last pass, after a recitation")
            << QList<int>{3, 5, 2, 2, 1} << 4 << true << int(C::Play) << -1 << true
            << QList<int>{1, 1};
        QTest::newRow("again in the last pass, after a translation")
            << QList<int>{3, 5, 2, 2, 1} << 4 << false << int(C::Play) << -1 << false
            << QList<int>{1, 1};
        QTest::newRow("next ayah in the last pass")
            << QList<int>{3, 5, 2, 1, 1} << 4 << true << int(C::Play) << 5 << false
            << QList<int>{2, 1};
        QTest::newRow("the end") << QList<int>{3, 5, 2, 1, 1} << 5 << true << int(C::Close) << -1
                                 << false << QList<int>{1, 0};
        QTest::newRow("a negative count") << QList<int>{3, 5, -1, -1, 2} << 3 << true
                                          << int(C::Nothing) << -1 << false << QList<int>{-1, 2};
        QTest::newRow("no passes left") << QList<int>{3, 5, 2, 1, 0} << 3 << true << int(C::Nothing)
                                        << -1 << false << QList<int>{1, 0};
        QTest::newRow("beyond the range") << QList<int>{3, 5, 2, 1, 2} << 6 << true
                                          << int(C::Nothing) << -1 << false << QList<int>{1, 2};
    }
    void countingStep()
    {
        QFETCH(QList<int>, counters);
        QFETCH(int, aya);
        QFETCH(bool, late);
        QFETCH(int, action);
        QFETCH(int, next);
        QFETCH(bool, reposition);
        QFETCH(QList<int>, after);
        RepeatRun run{counters[0], counters[1], counters[2], counters[3], counters[4], 1};
        const CountingResult result = ::countingStep(run, aya, late);
        QCOMPARE(int(result.action), action);
        QCOMPARE(result.aya.value_or(-1), next);
        QCOMPARE(result.reposition, reposition);
        QCOMPARE((QList<int>{run.ayaRepeatLeft, run.rangeRepeatLeft}), after);
        QCOMPARE(run.rangeFromAya, counters[0]);
        QCOMPARE(run.ayaRepeatCount, counters[2]);
    }

    // Continuous play to the end of 114: the player closes and the pictures go idle.
    void continuousToTheEnd_data()
    {
        QTest::addColumn<bool>("translation");
        QTest::addColumn<QStringList>("sounds");
        QTest::newRow("recitations") << false << QStringList{"114:5", "114:6"};
        QTest::newRow("with translations")
            << true << QStringList{"114:5", "t114:5", "114:6", "t114:6"};
    }
    void continuousToTheEnd()
    {
        QFETCH(bool, translation);
        QFETCH(QStringList, sounds);
        PlaybackScene s;
        HeadlessReadingWindow &w = s.window();
        w.withTranslation = translation;
        w.goTo(114, 5);
        s.sequencer().playAya_bt_imClick();
        QCOMPARE(w.pictures, (TransportPictures{493, 508, 530, 526}));
        QVERIFY(s.runToEnd());
        QCOMPARE(s.opened(), sounds);
        QVERIFY(!s.player().opened());
        QCOMPARE(w.pictures, idleTransportPictures);
        QCOMPARE(w.currSora(), 114);
        QCOMPARE(w.currAya(), 6);
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // From the last ayah of surah 1 the chain goes on with the opening of 78, on page 2.
    void continuousAcrossSurahs_data()
    {
        QTest::addColumn<bool>("translation");
        QTest::addColumn<QStringList>("sounds");
        QTest::newRow("recitations") << false << QStringList{"1:7", "78:0"};
        QTest::newRow("with translations") << true << QStringList{"1:7", "t1:7", "78:0"};
    }
    void continuousAcrossSurahs()
    {
        QFETCH(bool, translation);
        QFETCH(QStringList, sounds);
        PlaybackScene s;
        HeadlessReadingWindow &w = s.window();
        w.withTranslation = translation;
        w.goTo(1, 7);
        s.sequencer().playAya_bt_imClick();
        while (s.playing() != QLatin1String("78:0")) {
            QVERIFY2(s.opened().size() < sounds.size(), qPrintable(s.opened().join(' ')));
            s.finishSound();
        }
        QCOMPARE(s.opened(), sounds);
        QCOMPARE(w.currSora(), 78);
        QCOMPARE(w.currAya(), 0);
        QCOMPARE((QList<int>{w.currPage(), w.currHalf()}), (QList<int>{2, 1}));
        QVERIFY(w.viewHoldsCurrentAya());
        QVERIFY(s.soundPlays());
        // The stop button ends the chain; the device stays open.
        s.sequencer().stop_bt_imClick();
        QCOMPARE(w.pictures, idleTransportPictures);
        s.finishSound();
        QCOMPARE(s.opened(), sounds);
        QVERIFY(s.player().opened());
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // Ayah by ayah: one ayah (and its translation) plays, then the play or the translation
    // picture returns to its idle face.
    void ayaByAya_data()
    {
        QTest::addColumn<bool>("translation");
        QTest::addColumn<QStringList>("sounds");
        QTest::addColumn<TransportPictures>("pictures");
        QTest::newRow("recitation")
            << false << QStringList{"1:3"} << TransportPictures{493, 490, 530, 526};
        QTest::newRow("with translation")
            << true << QStringList{"1:3", "t1:3"} << TransportPictures{493, 490, 530, 526};
    }
    void ayaByAya()
    {
        QFETCH(bool, translation);
        QFETCH(QStringList, sounds);
        QFETCH(TransportPictures, pictures);
        PlaybackScene s;
        HeadlessReadingWindow &w = s.window();
        w.withTranslation = translation;
        w.checkMode(Mode::AyaByAya);
        w.goTo(1, 3);
        s.sequencer().playAya_bt_imClick();
        s.finishSound();
        if (translation) {
            QCOMPARE(w.pictures, (TransportPictures{493, 490, 533, 526}));
            s.finishSound();
        }
        QVERIFY(s.runToEnd());
        QCOMPARE(s.opened(), sounds);
        QCOMPARE(w.pictures, pictures);
        QCOMPARE(w.log.last(), QStringLiteral("picture %1").arg(translation ? 530 : 490));
        QCOMPARE(w.currAya(), 3);
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // In range mode the play button plays one ayah and counts nothing; the play and repeat
    // pictures stay active.
    void singleAyaInRangeMode()
    {
        PlaybackScene s;
        HeadlessReadingWindow &w = s.window();
        w.withTranslation = false;
        w.goTo(78, 2);
        w.checkMode(Mode::Range);
        s.sequencer().playAya_bt_imClick();
        QVERIFY(s.runToEnd());
        QCOMPARE(s.opened(), QStringList{"78:2"});
        QCOMPARE(w.pictures, (TransportPictures{493, 508, 530, 529}));
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // An ayah that ends its half page turns the view after it in continuous play only.
    void followHalfAfterTheLastAyahOfAHalf_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("follows");
        QTest::newRow("continuous") << int(Mode::Continuous) << true;
        QTest::newRow("ayah by ayah") << int(Mode::AyaByAya) << false;
        QTest::newRow("range, play button") << int(Mode::Range) << false;
    }
    void followHalfAfterTheLastAyahOfAHalf()
    {
        QFETCH(int, mode);
        QFETCH(bool, follows);
        PlaybackScene s;
        HeadlessReadingWindow &w = s.window();
        w.withTranslation = false;
        w.checkMode(Mode(mode));
        w.goTo(78, 5); // ends half 2 of page 2
        QCOMPARE((QList<int>{w.currPage(), w.currHalf()}), (QList<int>{2, 2}));
        s.sequencer().playAya_bt_imClick();
        w.log.clear();
        s.finishSound();
        QCOMPARE(w.log.contains(QStringLiteral("follow 1")), follows);
        if (follows) {
            QCOMPARE(s.playing(), QStringLiteral("78:6"));
            QCOMPARE((QList<int>{w.currPage(), w.currHalf()}), (QList<int>{3, 1}));
        } else {
            QCOMPARE((QList<int>{w.currPage(), w.currHalf()}), (QList<int>{2, 2}));
            QCOMPARE(s.opened(), QStringList{"78:5"});
        }
        QVERIFY(w.viewHoldsCurrentAya());
    }

    // An ayah that runs over into the next half neither turns after it nor loses its view.
    void noFollowAfterAnAyahThatRunsOver()
    {
        PlaybackScene s;
        HeadlessReadingWindow &w = s.window();
        w.withTranslation = false;
        w.goTo(78, 3);
        s.sequencer().playAya_bt_imClick();
        QCOMPARE(s.player().halfTurnAt(), 0.25f);
        s.device.advance(s.player().length() / 2);
        w.follower.delayAya_tmTimer();
        QCOMPARE((QList<int>{w.currPage(), w.currHalf()}), (QList<int>{2, 2}));
        w.log.clear();
        s.finishSound();
        QVERIFY(!w.log.contains(QStringLiteral("follow 1")));
        QCOMPARE(s.playing(), QStringLiteral("78:4"));
        QCOMPARE((QList<int>{w.currPage(), w.currHalf()}), (QList<int>{2, 2}));
    }

    // Repeat runs: each ayah of the range its number of plays, pass after pass, then the
    // player closes, which unlocks the options and shows the idle pictures.
    void repeatRun_data()
    {
        QTest::addColumn<QStringList>("texts"); // from, to, plays, times, delay
        QTest::addColumn<bool>("translation");
        QTest::addColumn<QStringList>("sounds");
        QTest::newRow("3..5, twice each, two passes")
            << QStringList{"3", "5", "2", "2", "1"} << false
            << QStringList{"78:3", "78:3", "78:4", "78:4", "78:5", "78:5",
                           "78:3", "78:3", "78:4", "78:4", "78:5", "78:5"};
        QTest::newRow("a reversed range goes upward")
            << QStringList{"5", "3", "1", "1", "1"} << false << QStringList{"78:3", "78:4", "78:5"};
        QTest::newRow("with translations")
            << QStringList{"3", "4", "1", "2", "1"} << true
            << QStringList{"78:3", "t78:3", "78:4", "t78:4", "78:3", "t78:3", "78:4", "t78:4"};
        QTest::newRow("one ayah three times")
            << QStringList{"4", "4", "3", "1", "1"} << false << QStringList{"78:4", "78:4", "78:4"};
        QTest::newRow("one ayah, two passes")
            << QStringList{"2", "2", "1", "2", "1"} << false << QStringList{"78:2", "78:2"};
    }
    void repeatRun()
    {
        QFETCH(QStringList, texts);
        QFETCH(bool, translation);
        QFETCH(QStringList, sounds);
        PlaybackScene s;
        HeadlessReadingWindow &w = s.window();
        startRun(s, 78, texts, translation);
        QVERIFY(optionsLocked(w));
        QCOMPARE(w.pictures, (TransportPictures{493, 508, 530, 529}));
        QVERIFY(s.runToEnd());
        QCOMPARE(s.opened(), sounds);
        QVERIFY(!s.player().opened());
        QCOMPARE(w.pictures, idleTransportPictures);
        QVERIFY(optionsEditable(w));
        QCOMPARE(s.sequencer().repeatRun().rangeRepeatLeft, 0);
        QCOMPARE(w.invalidEntries, 0);
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // The swap shows in the fields and the run starts at the new first ayah.
    void reversedRangeIsSwappedInTheFields()
    {
        PlaybackScene s;
        HeadlessReadingWindow &w = s.window();
        startRun(s, 78, {"5", "3", "1", "1", "1"});
        QCOMPARE(w.field(RepeatField::FromAya).text(), QStringLiteral("3"));
        QCOMPARE(w.field(RepeatField::ToAya).text(), QStringLiteral("5"));
        QCOMPARE(w.currAya(), 3);
        QCOMPARE(s.playing(), QStringLiteral("78:3"));
        QCOMPARE(s.sequencer().repeatRun(), (RepeatRun{3, 5, 1, 1, 1, 1}));
    }

    void refusedRunPlaysNothing()
    {
        PlaybackScene s;
        HeadlessReadingWindow &w = s.window();
        startRun(s, 78, {"3", "5", "1", "1", "0"});
        QCOMPARE(w.invalidEntries, 1);
        QVERIFY(s.opened().isEmpty());
        QVERIFY(optionsEditable(w));
    }

    // A negative count passes the validation; the first counting step finds no case and the
    // run stops after one play, with the options still locked.
    void negativeCountStopsAfterOnePlay()
    {
        PlaybackScene s;
        HeadlessReadingWindow &w = s.window();
        startRun(s, 78, {"3", "5", "-1", "2", "1"});
        QVERIFY(s.runToEnd());
        QCOMPARE(s.opened(), QStringList{"78:3"});
        QVERIFY(s.player().opened());
        QVERIFY(optionsLocked(w));
        QCOMPARE(w.invalidEntries, 0);
    }

    // Switching to continuous mode during a run makes the fields read-only and lets the run go
    // on; its close unlocks them although continuous mode is chosen.
    void switchingModesDuringARun()
    {
        PlaybackScene s;
        HeadlessReadingWindow &w = s.window();
        startRun(s, 78, {"3", "5", "1", "1", "1"});
        s.finishSound();
        w.checkMode(Mode::Continuous);
        QVERIFY(!w.repeatButtonEnabled);
        QVERIFY(w.field(RepeatField::Times).isReadOnly());
        QVERIFY(s.runToEnd());
        QCOMPARE(s.opened(), (QStringList{"78:3", "78:4", "78:5"}));
        QVERIFY(!s.player().opened());
        QVERIFY(optionsEditable(w));
        QVERIFY(!w.repeatButtonEnabled);
        // 78:5 ends its half: in continuous mode the run's last recitation turns the view.
        QVERIFY(w.log.contains(QStringLiteral("follow 1")));
    }

    // Switching to ayah by ayah during a continuous chain lets the ayah that plays finish, with
    // its translation, and stops there.
    void switchingToAyaByAyaEndsAChain_data()
    {
        QTest::addColumn<bool>("translation");
        QTest::addColumn<QStringList>("sounds");
        QTest::newRow("recitations") << false << QStringList{"1:2", "1:3"};
        QTest::newRow("with translations") << true << QStringList{"1:2", "t1:2", "1:3", "t1:3"};
    }
    void switchingToAyaByAyaEndsAChain()
    {
        QFETCH(bool, translation);
        QFETCH(QStringList, sounds);
        PlaybackScene s;
        HeadlessReadingWindow &w = s.window();
        w.withTranslation = translation;
        w.goTo(1, 2);
        s.sequencer().playAya_bt_imClick();
        while (s.playing() != QLatin1String("1:3"))
            s.finishSound();
        w.checkMode(Mode::AyaByAya);
        QVERIFY(s.runToEnd());
        QCOMPARE(s.opened(), sounds);
    }

    // Pause holds the sound; the play button resumes it and the chain goes on at its end. The
    // translation button resumes a paused recitation as well.
    void pauseAndResume_data()
    {
        QTest::addColumn<bool>("byTranslationButton");
        QTest::newRow("play button") << false;
        QTest::newRow("translation button") << true;
    }
    void pauseAndResume()
    {
        QFETCH(bool, byTranslationButton);
        PlaybackScene s;
        HeadlessReadingWindow &w = s.window();
        w.withTranslation = false;
        w.goTo(1, 1);
        s.sequencer().playAya_bt_imClick();
        s.device.advance(700);
        s.sequencer().pause_bt_imClick();
        QCOMPARE(w.pictures, pausedPictures);
        QCOMPARE(s.player().getMode(), AudioMode::Paused);
        s.device.advance(600000);
        NoticeLog::deliver();
        QCOMPARE(s.player().getPosition(), 700u);
        QCOMPARE(s.opened(), QStringList{"1:1"});

        if (byTranslationButton) {
            s.sequencer().playTargamaSoun_btClick();
            QCOMPARE(w.pictures, pausedPictures); // no picture changes
        } else {
            s.sequencer().playAya_bt_imClick();
            QCOMPARE(w.pictures, resumedPictures);
        }
        QCOMPARE(s.player().getMode(), AudioMode::Playing);
        QCOMPARE(s.opened(), QStringList{"1:1"});
        s.finishSound();
        QCOMPARE(s.opened(), (QStringList{"1:1", "1:2"}));
        QCOMPARE(w.currAya(), 2);
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // A reciter chosen while a recitation plays is heard from the next recitation on.
    void reciterChangeTakesEffectAtTheNextRecitation()
    {
        PlaybackScene s;
        playbackfixture::addSounds(s.device, s.work.path(), playbackfixture::small(), 3);
        HeadlessReadingWindow &w = s.window();
        w.withTranslation = false;
        w.goTo(1, 1);
        s.sequencer().playAya_bt_imClick();
        s.device.advance(500);
        s.options().telawaBy_cbChange(2);
        QCOMPARE(w.telawaBy, 3);
        QCOMPARE(s.player().getMode(), AudioMode::Playing);
        QCOMPARE(s.player().getPosition(), 500u);
        s.finishSound();
        QCOMPARE(s.player().fileName(), ayaSoundPath(1, 2, 3, s.work.path()));
        QVERIFY(s.player().fileName().contains(QLatin1String("/dunvel/")));
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // Play while a recitation plays starts the current ayah again from its beginning.
    void playRestartsTheCurrentAyah()
    {
        PlaybackScene s;
        HeadlessReadingWindow &w = s.window();
        w.withTranslation = false;
        w.goTo(1, 4);
        s.sequencer().playAya_bt_imClick();
        s.device.advance(500);
        s.sequencer().playAya_bt_imClick();
        QCOMPARE(s.opened(), (QStringList{"1:4", "1:4"}));
        QCOMPARE(s.player().getPosition(), 0u);
        s.finishSound();
        QCOMPARE(s.playing(), QStringLiteral("1:5"));
    }

    // A missing spoken translation: its message, the player's box, and the chain stops.
    void missingTranslationStopsTheChain()
    {
        PlaybackScene s;
        HeadlessReadingWindow &w = s.window();
        QVERIFY(QFile::remove(playbackfixture::translationPath(s.work.path(), 1, 5)));
        w.goTo(1, 5);
        s.sequencer().playAya_bt_imClick();
        s.finishSound();
        QCOMPARE(s.dialogs.shown.size(), 2);
        QVERIFY(s.dialogs.shown[0].text.startsWith(QStringLiteral("الملف التالي غير موجود : ")));
        QCOMPARE(s.dialogs.shown[1].caption, QStringLiteral("MCI Error"));
        QVERIFY(s.runToEnd());
        QCOMPARE(s.opened(), (QStringList{"1:5", ""}));
    }

    // The pause between repetitions waits on the wall clock without holding the thread: the
    // next play starts once the whole seconds have advanced by the pause less one.
    void pauseBetweenRepetitions_data()
    {
        QTest::addColumn<QString>("delay");
        QTest::addColumn<QTime>("atNotice");
        QTest::addColumn<QList<QTime>>("ticks"); // clock readings at the ticks before the play
        QTest::addColumn<QTime>("playsAt");
        QTest::newRow("2: the next change of the second")
            << "2" << QTime(10, 0, 0, 100) << QList<QTime>{QTime(10, 0, 0, 999)}
            << QTime(10, 0, 1, 0);
        QTest::newRow("2, notice late in its second")
            << "2" << QTime(10, 0, 0, 990) << QList<QTime>{} << QTime(10, 0, 1, 1);
        QTest::newRow("5") << "5" << QTime(10, 0, 0, 500)
                           << QList<QTime>{QTime(10, 0, 1), QTime(10, 0, 2), QTime(10, 0, 3, 999)}
                           << QTime(10, 0, 4);
        QTest::newRow("5 across midnight")
            << "5" << QTime(23, 59, 58, 300)
            << QList<QTime>{QTime(23, 59, 59), QTime(0, 0, 0), QTime(0, 0, 1, 500)}
            << QTime(0, 0, 2);
        QTest::newRow("60") << "60" << QTime(12, 30, 0)
                            << QList<QTime>{QTime(12, 30, 30), QTime(12, 30, 58, 999)}
                            << QTime(12, 30, 59);
    }
    void pauseBetweenRepetitions()
    {
        QFETCH(QString, delay);
        QFETCH(QTime, atNotice);
        QFETCH(QList<QTime>, ticks);
        QFETCH(QTime, playsAt);
        PlaybackScene s;
        startRun(s, 78, {"3", "4", "1", "1", delay});
        s.clock.now = atNotice;
        s.finishSound();
        QVERIFY(s.sequencer().playPending());
        QCOMPARE(s.opened(), QStringList{"78:3"});
        for (const QTime &t : ticks) {
            s.clock.now = t;
            s.sequencer().repeatPause_tmTimer();
            QVERIFY2(s.sequencer().playPending(), qPrintable(t.toString()));
        }
        s.clock.now = playsAt;
        s.sequencer().repeatPause_tmTimer();
        QVERIFY(!s.sequencer().playPending());
        QCOMPARE(s.opened(), (QStringList{"78:3", "78:4"}));
        s.finishSound(); // the last notice waits too
        QVERIFY(s.sequencer().playPending());
        s.clock.now = s.clock.now.addSecs(delay.toInt());
        s.sequencer().repeatPause_tmTimer();
        QVERIFY(!s.player().opened()); // the run is over
    }

    void noPauseForOneSecond()
    {
        PlaybackScene s;
        startRun(s, 78, {"3", "4", "1", "1", "1"});
        s.finishSound();
        QVERIFY(!s.sequencer().playPending());
        QCOMPARE(s.opened(), (QStringList{"78:3", "78:4"}));
    }

    // With the translation check box the pause comes before the translation.
    void pauseBeforeTheTranslation()
    {
        PlaybackScene s;
        startRun(s, 78, {"3", "3", "1", "1", "3"}, true);
        s.clock.now = QTime(8, 0, 0, 200);
        s.finishSound();
        QVERIFY(s.sequencer().playPending());
        s.clock.now = QTime(8, 0, 2);
        s.sequencer().repeatPause_tmTimer();
        QCOMPARE(s.opened(), (QStringList{"78:3", "t78:3"}));
        s.finishSound(); // no pause after a translation
        QVERIFY(!s.sequencer().playPending());
        QVERIFY(!s.player().opened());
    }

    // A pause press during the wait holds the pending play until the play or the translation
    // button resumes; then it starts at once if the time is up.
    void pausePressHoldsThePendingPlay_data()
    {
        QTest::addColumn<bool>("byTranslationButton");
        QTest::addColumn<bool>("timeUpBeforeResume");
        QTest::newRow("play button, time up") << false << true;
        QTest::newRow("play button, time not up") << false << false;
        QTest::newRow("translation button, time up") << true << true;
    }
    void pausePressHoldsThePendingPlay()
    {
        QFETCH(bool, byTranslationButton);
        QFETCH(bool, timeUpBeforeResume);
        PlaybackScene s;
        HeadlessReadingWindow &w = s.window();
        startRun(s, 78, {"3", "4", "1", "1", "4"});
        s.clock.now = QTime(10, 0, 0, 500);
        s.finishSound();
        s.sequencer().pause_bt_imClick();
        QCOMPARE(w.pictures, pausedPictures);
        QVERIFY(s.sequencer().pendingPlayHeld());
        QVERIFY(s.dialogs.shown.isEmpty());

        s.clock.now = timeUpBeforeResume ? QTime(10, 0, 5) : QTime(10, 0, 1);
        s.sequencer().repeatPause_tmTimer();
        QVERIFY(s.sequencer().playPending());
        QCOMPARE(s.opened(), QStringList{"78:3"});

        if (byTranslationButton)
            s.sequencer().playTargamaSoun_btClick();
        else
            s.sequencer().playAya_bt_imClick();
        QVERIFY(!s.sequencer().pendingPlayHeld());
        if (!timeUpBeforeResume) {
            QCOMPARE(s.opened(), QStringList{"78:3"});
            s.clock.now = QTime(10, 0, 3);
            s.sequencer().repeatPause_tmTimer();
        }
        QCOMPARE(s.opened(), (QStringList{"78:3", "78:4"}));
        QVERIFY(!s.sequencer().playPending());
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // A stop, navigation, the window's close or a new play drops the pending play.
    void pendingPlayIsDropped_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("sounds");
        QTest::newRow("stop") << "stop" << QStringList{"78:3"};
        QTest::newRow("navigation") << "navigation" << QStringList{"78:3"};
        QTest::newRow("close of the player alone") << "close" << QStringList{"78:3"};
        QTest::newRow("play button") << "play" << QStringList{"78:3", "78:3"};
        QTest::newRow("page click") << "click" << QStringList{"78:3", "78:5"};
        QTest::newRow("leaving range mode") << "range" << QStringList{"78:3"};
    }
    void pendingPlayIsDropped()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, sounds);
        PlaybackScene s;
        HeadlessReadingWindow &w = s.window();
        startRun(s, 78, {"3", "4", "1", "1", "3"});
        s.clock.now = QTime(10, 0, 0, 500);
        s.finishSound();
        QVERIFY(s.sequencer().playPending());
        if (action == QLatin1String("stop")) {
            s.sequencer().stop_bt_imClick();
        } else if (action == QLatin1String("navigation")) {
            // What every navigation handler does first.
            if (s.player().getMode() == AudioMode::Playing)
                s.player().close();
            s.sequencer().cancelPendingPlay();
            w.goTo(78, 1);
        } else if (action == QLatin1String("close")) {
            s.player().close();
        } else if (action == QLatin1String("play")) {
            s.sequencer().playAya_bt_imClick();
        } else if (action == QLatin1String("click")) {
            w.setCurrAya(5);
            s.sequencer().playClickedAya();
        } else if (action == QLatin1String("range")) {
            w.checkMode(Mode::Range);
        }
        s.clock.now = QTime(10, 0, 9);
        s.sequencer().repeatPause_tmTimer();
        QVERIFY(!s.sequencer().playPending());
        QCOMPARE(s.opened(), sounds);
        if (s.soundPlays() && !s.endedAlready()) {
            s.finishSound(); // a new play chains as the play button does
            QVERIFY(!s.sequencer().playPending());
        }
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // On the system clock: the window's event loop runs during the wait, and the play starts
    // when the second has changed.
    void pauseOnTheSystemClock()
    {
        PlaybackScene s(playbackfixture::small(), true);
        startRun(s, 78, {"3", "4", "1", "1", "2"});
        s.device.advance(std::numeric_limits<quint32>::max());
        const QTime beforeNotice = QTime::currentTime();
        NoticeLog::deliver();
        const QTime afterNotice = QTime::currentTime();
        QVERIFY(s.sequencer().playPending());
        int eventsServed = 0;
        QTimer other;
        QObject::connect(&other, &QTimer::timeout, [&] { ++eventsServed; });
        other.start(10);
        QElapsedTimer waited;
        waited.start();
        QTRY_VERIFY_WITH_TIMEOUT(!s.sequencer().playPending(), 3000);
        const QTime atPlay = QTime::currentTime();
        QVERIFY2(waited.elapsed() <= 1100, qPrintable(QString::number(waited.elapsed())));
        // The wait began in the second of the notice and ended at the next one.
        if (secondOfDay(beforeNotice) == secondOfDay(afterNotice))
            QCOMPARE(secondsSince(secondOfDay(afterNotice), secondOfDay(atPlay)), 1);
        QVERIFY(eventsServed > 0);
        QCOMPARE(s.playing(), QStringLiteral("78:4"));
    }

    // After each start the device is told what will follow when the modes stay.
    void loadsTheNextSoundAhead_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("translation");
        QTest::addColumn<QStringList>("prepared");
        QTest::newRow("continuous")
            << int(Mode::Continuous) << false << QStringList{"1:6", "1:7", "78:0", "78:1"};
        QTest::newRow("continuous with translations")
            << int(Mode::Continuous) << true
            << QStringList{"t1:5", "1:6", "t1:6", "1:7", "t1:7", "78:0", "t78:0"};
        QTest::newRow("ayah by ayah with translation")
            << int(Mode::AyaByAya) << true << QStringList{"t1:5"};
        QTest::newRow("ayah by ayah") << int(Mode::AyaByAya) << false << QStringList{};
    }
    void loadsTheNextSoundAhead()
    {
        QFETCH(int, mode);
        QFETCH(bool, translation);
        QFETCH(QStringList, prepared);
        PlaybackScene s;
        HeadlessReadingWindow &w = s.window();
        w.withTranslation = translation;
        w.checkMode(Mode(mode));
        w.goTo(1, 5);
        s.sequencer().playAya_bt_imClick();
        while (s.soundPlays() && !s.endedAlready() && s.playing() != QLatin1String("78:0"))
            s.finishSound();
        QStringList labels;
        for (const QString &path : s.device.prepared)
            labels << soundLabel(path);
        QCOMPARE(labels, prepared);
    }

    void loadsTheNextPlayOfARunAhead()
    {
        PlaybackScene s;
        startRun(s, 78, {"3", "5", "2", "2", "1"});
        QVERIFY(s.runToEnd());
        QStringList labels;
        for (const QString &path : s.device.prepared)
            labels << soundLabel(path);
        // Every play but the first was loaded ahead, and nothing after the last.
        QCOMPARE(labels, s.opened().mid(1));
    }
};

QURAN_TEST(PlaybackSequencerTest)
#include "tst_playbacksequencer.moc"
