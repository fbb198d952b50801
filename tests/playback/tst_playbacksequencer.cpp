// The playback sequencer in a reading session on the virtual-clock device: continuous play
// across surahs and to the end of 114, ayah by ayah, the translation after each recitation, the
// half page that follows the recitation, repeat runs with their counts, passes, swapped range
// and mode switches, pause and resume, the pause between repetitions on the device's clock, and
// what is loaded ahead of each next sound.
#include "tests/common/testregistry.h"
#include "tests/playback/playbackscene.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(TransportPictures)

namespace {

const TransportPictures pausedPictures{509, 490, 530, 526};
const TransportPictures resumedPictures{493, 508, 530, 526};

// Range mode with the five fields typed in, then the repeat button.
void startRun(PlaybackScene &s, int sora, const QStringList &texts, bool translation = false)
{
    ReadingSession &r = s.session();
    r.setTranslationSound(translation);
    s.goTo(sora, 1);
    r.setMode(PlayMode::Range);
    for (int i = 0; i < 5; ++i)
        r.typeOption(repeatFields[std::size_t(i)], texts[i]);
    r.repeat();
}

bool optionsLocked(PlaybackScene &s)
{
    for (RepeatField f : repeatFields)
        if (!s.field(f).readOnly || s.field(f).upDownEnabled || s.field(f).panelEnabled)
            return false;
    return true;
}

bool optionsEditable(PlaybackScene &s)
{
    for (RepeatField f : repeatFields)
        if (s.field(f).readOnly || !s.field(f).upDownEnabled || !s.field(f).panelEnabled)
            return false;
    return true;
}

// A device whose waits run on the system's clock, as the real device's do.
class SystemClockDevice : public VirtualAudioDevice
{
public:
    void callAfter(quint32 ms, QObject *context, std::function<void()> then) override
    {
        AudioDevice::callAfter(ms, context, std::move(then));
    }
};

} // namespace

// A sequencer on its own: options, a player on the virtual-clock device with the recitations
// of surah 98 (1000 ms each), and no reading session. What it asks for is caught by spies.
struct AloneSequencer
{
    AloneSequencer() : player(device)
    {
        sequencer.setPlayer(&player);
        sequencer.setWorkingDir(work.path());
        sequencer.setTranslationSound(false);
        options.setCurrSora(98);
        for (int aya = 0; aya <= ayaCount(98); ++aya)
            device.addFile(ayaSoundPath(98, aya, 2, work.path()), 1000);
    }
    QString playing() const { return player.opened() ? soundLabel(player.fileName()) : QString(); }
    void finish()
    {
        device.advance(std::numeric_limits<quint32>::max());
        NoticeLog::deliver();
    }
    void passThePause()
    {
        device.advance(quint32(RepeatOptions::delayCap) * 1000u);
        NoticeLog::deliver();
    }
    void typeRun(const QStringList &texts)
    {
        sequencer.setMode(PlayMode::Range);
        options.continueAya_rbClick();
        for (int i = 0; i < 5; ++i)
            options.typeText(repeatFields[std::size_t(i)], texts[i]);
    }

    RecordingDialogs dialogs;
    QTemporaryDir work;
    RepeatOptions options;
    PlaybackSequencer sequencer{options};
    VirtualAudioDevice device;
    TaudioPlayer player;
    QSignalSpy asked{&sequencer, &PlaybackSequencer::ayaRequested};
    QSignalSpy turns{&sequencer, &PlaybackSequencer::followRequested};
    QSignalSpy finished{&sequencer, &PlaybackSequencer::runFinished};
};

class PlaybackSequencerTest : public QObject
{
    Q_OBJECT
private slots:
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
        ReadingSession &r = s.session();
        r.setTranslationSound(translation);
        s.goTo(114, 5);
        s.session().play();
        QCOMPARE(r.transportPictures(), (TransportPictures{493, 508, 530, 526}));
        QVERIFY(s.runToEnd());
        QCOMPARE(s.opened(), sounds);
        QVERIFY(!s.player().opened());
        QCOMPARE(r.transportPictures(), idleTransportPictures);
        QCOMPARE(r.currSora(), 114);
        QCOMPARE(r.currAya(), 6);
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
        ReadingSession &r = s.session();
        r.setTranslationSound(translation);
        s.goTo(1, 7);
        s.session().play();
        while (s.playing() != QLatin1String("78:0")) {
            QVERIFY2(s.opened().size() < sounds.size(), qPrintable(s.opened().join(' ')));
            s.finishSound();
        }
        QCOMPARE(s.opened(), sounds);
        QCOMPARE(r.currSora(), 78);
        QCOMPARE(r.currAya(), 0);
        QCOMPARE((QList<int>{r.currPage(), r.currHalf()}), (QList<int>{2, 1}));
        QVERIFY(r.viewHoldsCurrentAya());
        QVERIFY(s.soundPlays());
        // The stop button ends the chain; the device stays open.
        s.session().stop();
        QCOMPARE(r.transportPictures(), idleTransportPictures);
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
        ReadingSession &r = s.session();
        r.setTranslationSound(translation);
        r.setMode(PlayMode::AyaByAya);
        s.goTo(1, 3);
        s.session().play();
        s.finishSound();
        if (translation) {
            QCOMPARE(r.transportPictures(), (TransportPictures{493, 490, 533, 526}));
            s.finishSound();
        }
        QVERIFY(s.runToEnd());
        QCOMPARE(s.opened(), sounds);
        QCOMPARE(r.transportPictures(), pictures);
        // The last face shown is that of the button whose sound ended.
        QCOMPARE(
            s.log->lines.mid(s.log->lines.size() - 2),
            (QStringList{picturesText(pictures), translation ? QStringLiteral("faces targama ended")
                                                             : QStringLiteral("faces aya ended")}));
        QCOMPARE(r.currAya(), 3);
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // In range mode the play button plays one ayah and counts nothing; the play and repeat
    // pictures stay active.
    void singleAyaInRangeMode()
    {
        PlaybackScene s;
        ReadingSession &r = s.session();
        r.setTranslationSound(false);
        s.goTo(78, 2);
        r.setMode(PlayMode::Range);
        s.session().play();
        QVERIFY(s.runToEnd());
        QCOMPARE(s.opened(), QStringList{"78:2"});
        QCOMPARE(r.transportPictures(), (TransportPictures{493, 508, 530, 529}));
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // The sequencer alone plays the ayah of each of its steps, and asks for it to be made
    // current; the view turns after an ayah that ends its half only when the next one follows.
    void aloneContinuousPlaysItsOwnSteps()
    {
        AloneSequencer a;
        a.sequencer.setTurnFraction([](SoraAya aya) { return aya.aya == 1 ? 0.0 : -1.0; });
        a.sequencer.playAya_bt_imClick({98, 1});
        QCOMPARE(a.playing(), QStringLiteral("98:1"));
        QCOMPARE(a.asked.count(), 0);
        a.finish();
        QCOMPARE(a.playing(), QStringLiteral("98:2"));
        QCOMPARE(a.asked.count(), 1);
        QCOMPARE(a.asked.at(0), (QVariantList{98, 2}));
        QCOMPARE(a.turns.count(), 1); // after 98:1, which ends its half
        a.finish();
        QCOMPARE(a.playing(), QStringLiteral("98:3"));
        QCOMPARE(a.turns.count(), 1);
        QVERIFY(a.dialogs.shown.isEmpty());
    }

    // A run switched to continuous mode repeats its ayah without turning the view, and ends
    // without turning it either.
    void aloneRunInContinuousModeDoesNotTurn()
    {
        AloneSequencer a;
        a.sequencer.setTurnFraction([](SoraAya) { return 0.0; }); // every ayah ends its half
        a.typeRun({"7", "7", "2", "2", "1"});
        a.sequencer.repeatAya_bt_imClick(98);
        QCOMPARE(a.playing(), QStringLiteral("98:7"));
        a.sequencer.setMode(PlayMode::Continuous);
        for (int play = 0; play < 4; ++play) {
            a.finish();
            a.passThePause();
        }
        // Only the last pass's way back to where the ayah begins, never the turn after it.
        for (const QVariantList &turn : a.turns)
            QCOMPARE(turn.at(0).value<FollowHalf>(), FollowHalf::BackToStart);
        QCOMPARE(a.finished.count(), 1);
        QCOMPARE(a.finished.at(0), (QVariantList{98, 7, 7, 2}));
        for (const QVariantList &asked : a.asked)
            QCOMPARE(asked, (QVariantList{98, 7}));
    }

    // A sound of a run that cannot start ends the run: the translation button after it plays
    // and nothing follows, and the run is never told as finished.
    void aloneFailedStartEndsTheRun()
    {
        AloneSequencer a;
        QSignalSpy failed(&a.sequencer, &PlaybackSequencer::startFailed);
        a.device.removeFile(ayaSoundPath(98, 3, 2, a.work.path()));
        a.typeRun({"2", "4", "1", "1", "1"});
        a.sequencer.repeatAya_bt_imClick(98);
        a.finish();
        a.passThePause();
        QCOMPARE(failed.count(), 1);
        QCOMPARE(a.dialogs.shown.size(), 1);
        QCOMPARE(a.sequencer.repeatRun().rangeRepeatLeft, 0);
        QVERIFY(!a.sequencer.playPending());
        a.device.addFile(ayaSoundPath(98, 3, 2, a.work.path()), 1000);
        a.sequencer.playAya_bt_imClick({98, 3});
        a.finish();
        a.passThePause();
        QCOMPARE(a.finished.count(), 0);
        QVERIFY(a.asked.isEmpty() || a.asked.last() != (QVariantList{98, 4}));
    }

    // An ayah that ends its half page turns the view after it in continuous play only.
    void followHalfAfterTheLastAyahOfAHalf_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("follows");
        QTest::newRow("continuous") << int(PlayMode::Continuous) << true;
        QTest::newRow("ayah by ayah") << int(PlayMode::AyaByAya) << false;
        QTest::newRow("range, play button") << int(PlayMode::Range) << false;
    }
    void followHalfAfterTheLastAyahOfAHalf()
    {
        QFETCH(int, mode);
        QFETCH(bool, follows);
        PlaybackScene s;
        ReadingSession &r = s.session();
        r.setTranslationSound(false);
        r.setMode(PlayMode(mode));
        s.goTo(78, 5); // ends half 2 of page 2
        QCOMPARE((QList<int>{r.currPage(), r.currHalf()}), (QList<int>{2, 2}));
        s.session().play();
        s.log->clear();
        s.finishSound();
        QCOMPARE(s.log->contains(QStringLiteral("follow show 3/1")), follows);
        if (follows) {
            QCOMPARE(s.playing(), QStringLiteral("78:6"));
            QCOMPARE((QList<int>{r.currPage(), r.currHalf()}), (QList<int>{3, 1}));
        } else {
            QCOMPARE((QList<int>{r.currPage(), r.currHalf()}), (QList<int>{2, 2}));
            QCOMPARE(s.opened(), QStringList{"78:5"});
        }
        QVERIFY(r.viewHoldsCurrentAya());
    }

    // An ayah that runs over into the next half neither turns after it nor loses its view.
    void noFollowAfterAnAyahThatRunsOver()
    {
        PlaybackScene s;
        ReadingSession &r = s.session();
        r.setTranslationSound(false);
        s.goTo(78, 3);
        s.session().play();
        QCOMPARE(s.follower().halfTurnAt(), 0.25f);
        s.device->advance(s.player().length() / 2);
        s.follower().delayAya_tmTimer();
        QCOMPARE((QList<int>{r.currPage(), r.currHalf()}), (QList<int>{2, 2}));
        s.log->clear();
        s.finishSound();
        for (const QString &line : s.log->lines)
            QVERIFY2(!line.startsWith(QLatin1String("follow ")), qPrintable(line));
        QCOMPARE(s.playing(), QStringLiteral("78:4"));
        QCOMPARE((QList<int>{r.currPage(), r.currHalf()}), (QList<int>{2, 2}));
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
        ReadingSession &r = s.session();
        startRun(s, 78, texts, translation);
        QVERIFY(optionsLocked(s));
        QCOMPARE(r.transportPictures(), (TransportPictures{493, 508, 530, 529}));
        QVERIFY(s.runToEnd());
        QCOMPARE(s.opened(), sounds);
        QVERIFY(!s.player().opened());
        QCOMPARE(r.transportPictures(), idleTransportPictures);
        QVERIFY(optionsEditable(s));
        QCOMPARE(s.sequencer().repeatRun().rangeRepeatLeft, 0);
        QCOMPARE(s.log->invalidEntries, 0);
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // The swap shows in the fields and the run starts at the new first ayah.
    void reversedRangeIsSwappedInTheFields()
    {
        PlaybackScene s;
        ReadingSession &r = s.session();
        startRun(s, 78, {"5", "3", "1", "1", "1"});
        QCOMPARE(s.field(RepeatField::FromAya).text, QStringLiteral("3"));
        QCOMPARE(s.field(RepeatField::ToAya).text, QStringLiteral("5"));
        QCOMPARE(r.currAya(), 3);
        QCOMPARE(s.playing(), QStringLiteral("78:3"));
        QCOMPARE(s.sequencer().repeatRun(), (RepeatRun{3, 5, 1, 1, 1, 1}));
    }

    void refusedRunPlaysNothing()
    {
        PlaybackScene s;
        startRun(s, 78, {"3", "5", "1", "1", "0"});
        QCOMPARE(s.log->invalidEntries, 1);
        QVERIFY(s.opened().isEmpty());
        QVERIFY(optionsEditable(s));
    }

    // A run whose first recitation cannot be opened shows the player's box and leaves the
    // options editable, so the user can correct them without leaving range mode.
    void runThatCannotStartLeavesTheOptionsEditable()
    {
        PlaybackScene s;
        s.device->failNext(VirtualAudioDevice::Operation::Open, audioresult::FileNotFound);
        startRun(s, 78, {"3", "5", "1", "1", "1"});
        QCOMPARE(s.dialogs.shown.size(), 1);
        QCOMPARE(s.dialogs.shown.first().caption, QStringLiteral("MCI Error"));
        QVERIFY(!s.player().opened());
        QVERIFY(optionsEditable(s));
        QVERIFY(s.session().repeatEnabled());
    }

    // A negative count passes the validation; the first counting step finds no case and the
    // run stops after one play, with the options still locked.
    void negativeCountStopsAfterOnePlay()
    {
        PlaybackScene s;
        startRun(s, 78, {"3", "5", "-1", "2", "1"});
        QVERIFY(s.runToEnd());
        QCOMPARE(s.opened(), QStringList{"78:3"});
        QVERIFY(s.player().opened());
        QVERIFY(optionsLocked(s));
        QCOMPARE(s.log->invalidEntries, 0);
    }

    // Switching to continuous mode during a run makes the fields read-only and lets the run go
    // on; its close unlocks them although continuous mode is chosen.
    void switchingModesDuringARun()
    {
        PlaybackScene s;
        ReadingSession &r = s.session();
        startRun(s, 78, {"3", "5", "1", "1", "1"});
        s.finishSound();
        s.device->advance(1000); // the pause of one second
        QCOMPARE(s.playing(), QStringLiteral("78:4"));
        r.setMode(PlayMode::Continuous);
        QVERIFY(!r.repeatEnabled());
        QVERIFY(s.field(RepeatField::Times).readOnly);
        QVERIFY(s.runToEnd());
        QCOMPARE(s.opened(), (QStringList{"78:3", "78:4", "78:5"}));
        QVERIFY(!s.player().opened());
        QVERIFY(optionsEditable(s));
        QVERIFY(!r.repeatEnabled());
        // 78:5 ends its half, and ends the run: the view stays where 78:5 is.
        QVERIFY(!s.log->contains(QStringLiteral("follow show 3/1")));
        QCOMPARE(r.view(), (PageHalf{2, 2}));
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
        ReadingSession &r = s.session();
        r.setTranslationSound(translation);
        s.goTo(1, 2);
        s.session().play();
        while (s.playing() != QLatin1String("1:3"))
            s.finishSound();
        r.setMode(PlayMode::AyaByAya);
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
        ReadingSession &r = s.session();
        r.setTranslationSound(false);
        s.goTo(1, 1);
        s.session().play();
        s.device->advance(700);
        s.session().pause();
        QCOMPARE(r.transportPictures(), pausedPictures);
        QCOMPARE(s.player().getMode(), AudioMode::Paused);
        s.device->advance(600000);
        NoticeLog::deliver();
        QCOMPARE(s.player().getPosition(), 700u);
        QCOMPARE(s.opened(), QStringList{"1:1"});

        if (byTranslationButton) {
            s.session().playTranslation();
            QCOMPARE(r.transportPictures(), pausedPictures); // no picture changes
        } else {
            s.session().play();
            QCOMPARE(r.transportPictures(), resumedPictures);
        }
        QCOMPARE(s.player().getMode(), AudioMode::Playing);
        QCOMPARE(s.opened(), QStringList{"1:1"});
        s.finishSound();
        QCOMPARE(s.opened(), (QStringList{"1:1", "1:2"}));
        QCOMPARE(r.currAya(), 2);
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // A reciter chosen while a recitation plays is heard from the next recitation on.
    void reciterChangeTakesEffectAtTheNextRecitation()
    {
        PlaybackScene s;
        playbackfixture::addSounds(*s.device, s.work.path(), playbackfixture::small(), 3);
        ReadingSession &r = s.session();
        r.setTranslationSound(false);
        s.goTo(1, 1);
        s.session().play();
        s.device->advance(500);
        r.chooseReciter(2);
        QCOMPARE(r.telawaBy(), 3);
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
        ReadingSession &r = s.session();
        r.setTranslationSound(false);
        s.goTo(1, 4);
        s.session().play();
        s.device->advance(500);
        s.session().play();
        QCOMPARE(s.opened(), (QStringList{"1:4", "1:4"}));
        QCOMPARE(s.player().getPosition(), 0u);
        s.finishSound();
        QCOMPARE(s.playing(), QStringLiteral("1:5"));
    }

    // A missing spoken translation: its message, the player's box, and the chain stops.
    void missingTranslationStopsTheChain()
    {
        PlaybackScene s;
        QVERIFY(QFile::remove(playbackfixture::translationPath(s.work.path(), 1, 5)));
        s.goTo(1, 5);
        s.session().play();
        s.finishSound();
        QCOMPARE(s.dialogs.shown.size(), 2);
        QVERIFY(s.dialogs.shown[0].text.startsWith(QStringLiteral("الملف التالي غير موجود : ")));
        QCOMPARE(s.dialogs.shown[1].caption, QStringLiteral("MCI Error"));
        QVERIFY(s.runToEnd());
        QCOMPARE(s.opened(), (QStringList{"1:5", ""}));
    }

    // The pause between repetitions waits on the device's clock without holding the thread:
    // the seconds typed, from the end of the sound to the start of the next.
    void pauseBetweenRepetitions_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("60") << 60;
    }
    void pauseBetweenRepetitions()
    {
        QFETCH(int, seconds);
        const quint32 pause = quint32(seconds) * 1000u;
        PlaybackScene s;
        startRun(s, 78, {"3", "4", "1", "1", QString::number(seconds)});
        s.finishSound();
        QVERIFY(s.sequencer().playPending());
        QCOMPARE(s.opened(), QStringList{"78:3"});
        // Nothing opens before the whole pause has passed: nine tenths of it, then all but a
        // millisecond.
        for (int tenth = 1; tenth <= 10; ++tenth) {
            s.device->advance(tenth < 10 ? pause / 10 : pause / 10 - 1);
            NoticeLog::deliver();
            QVERIFY2(s.sequencer().playPending(), qPrintable(QString::number(tenth)));
            QCOMPARE(s.opened(), QStringList{"78:3"});
        }
        s.device->advance(1);
        QVERIFY(!s.sequencer().playPending());
        QCOMPARE(s.opened(), (QStringList{"78:3", "78:4"}));
        QCOMPARE(s.player().getPosition(), 0u);
        s.finishSound(); // the last notice waits too
        QVERIFY(s.sequencer().playPending());
        s.device->advance(pause - 1);
        QVERIFY(s.player().opened());
        s.device->advance(1);
        QVERIFY(!s.player().opened()); // the run is over
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // A pause of one second is one second of silence, not none.
    void noPauseForOneSecond()
    {
        PlaybackScene s;
        startRun(s, 78, {"3", "4", "1", "1", "1"});
        s.finishSound();
        const quint64 ended = s.device->clock();
        QVERIFY(s.sequencer().playPending());
        QCOMPARE(s.opened(), QStringList{"78:3"});
        while (s.opened().size() < 2 && s.device->clock() - ended < 5000)
            s.device->advance(10);
        QCOMPARE(s.opened(), (QStringList{"78:3", "78:4"}));
        QCOMPARE(s.device->clock() - ended, quint64(1000));
    }

    // With the translation check box the pause comes before the translation.
    void pauseBeforeTheTranslation()
    {
        PlaybackScene s;
        startRun(s, 78, {"3", "3", "1", "1", "3"}, true);
        s.finishSound();
        QVERIFY(s.sequencer().playPending());
        s.device->advance(2999);
        QCOMPARE(s.opened(), QStringList{"78:3"});
        s.device->advance(1);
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
        ReadingSession &r = s.session();
        startRun(s, 78, {"3", "4", "1", "1", "4"});
        s.finishSound();
        s.session().pause();
        QCOMPARE(r.transportPictures(), pausedPictures);
        QVERIFY(s.sequencer().pendingPlayHeld());
        QVERIFY(s.dialogs.shown.isEmpty());

        s.device->advance(timeUpBeforeResume ? 5000 : 1000);
        QVERIFY(s.sequencer().playPending());
        QCOMPARE(s.opened(), QStringList{"78:3"});

        if (byTranslationButton)
            s.session().playTranslation();
        else
            s.session().play();
        QVERIFY(!s.sequencer().pendingPlayHeld());
        if (!timeUpBeforeResume) {
            QCOMPARE(s.opened(), QStringList{"78:3"});
            s.device->advance(3000);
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
        ReadingSession &r = s.session();
        startRun(s, 78, {"3", "4", "1", "1", "3"});
        s.finishSound();
        QVERIFY(s.sequencer().playPending());
        if (action == QLatin1String("stop")) {
            s.session().stop();
        } else if (action == QLatin1String("navigation")) {
            s.goTo(78, 1);
        } else if (action == QLatin1String("close")) {
            s.player().close();
        } else if (action == QLatin1String("play")) {
            s.session().play();
        } else if (action == QLatin1String("click")) {
            // 78:3 has turned the view to half 2 by its end, where 78:5 is clicked.
            s.follower().delayAya_tmTimer();
            QCOMPARE(s.view(), (PageHalf{2, 2}));
            r.clickPage(Qt::LeftButton, 200, 330);
            QCOMPARE(r.currAya(), 5);
        } else if (action == QLatin1String("range")) {
            // Left, and entered again: entering closes the sound the run waits after.
            r.setMode(PlayMode::Continuous);
            r.setMode(PlayMode::Range);
        }
        s.device->advance(3000);
        QVERIFY(!s.sequencer().playPending());
        QCOMPARE(s.opened(), sounds);
        if (s.soundPlays() && !s.endedAlready()) {
            s.finishSound(); // a new play chains as the play button does
            QVERIFY(!s.sequencer().playPending());
        }
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // On the system clock: the window's event loop runs during the wait, and the play starts
    // when the seconds typed have passed since the end of the sound.
    void pauseOnTheSystemClock()
    {
        SystemClockDevice *device = nullptr;
        PlaybackScene s(playbackfixture::small(),
                        [&device](const QString &workDir) -> std::unique_ptr<AudioDevice> {
                            auto made = std::make_unique<SystemClockDevice>();
                            playbackfixture::addSounds(*made, workDir, playbackfixture::small());
                            made->addFile(probeSoundPath(workDir), 1000);
                            device = made.get();
                            return made;
                        });
        QVERIFY(device);
        device->calls.clear();
        startRun(s, 78, {"3", "4", "1", "1", "2"});
        QElapsedTimer waited;
        qint64 startedAt = -1;
        QObject::connect(&s.player(), &TaudioPlayer::ayaStarted, &s.player(),
                         [&] { startedAt = waited.elapsed(); });
        device->advance(std::numeric_limits<quint32>::max());
        waited.start(); // the sound has ended
        NoticeLog::deliver();
        QVERIFY(s.sequencer().playPending());
        int eventsServed = 0;
        QTimer other;
        QObject::connect(&other, &QTimer::timeout, [&] { ++eventsServed; });
        other.start(10);
        QTRY_VERIFY_WITH_TIMEOUT(!s.sequencer().playPending(), 4000);
        QVERIFY(startedAt >= 0);
        QVERIFY2(qAbs(startedAt - 2000) <= 100, qPrintable(QString::number(startedAt)));
        QVERIFY(eventsServed > 0);
        QCOMPARE(soundLabel(s.player().fileName()), QStringLiteral("78:4"));
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // After each start the device is told what will follow when the modes stay.
    void loadsTheNextSoundAhead_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("translation");
        QTest::addColumn<QStringList>("prepared");
        QTest::newRow("continuous")
            << int(PlayMode::Continuous) << false << QStringList{"1:6", "1:7", "78:0", "78:1"};
        QTest::newRow("continuous with translations")
            << int(PlayMode::Continuous) << true
            << QStringList{"t1:5", "1:6", "t1:6", "1:7", "t1:7", "78:0", "t78:0"};
        QTest::newRow("ayah by ayah with translation")
            << int(PlayMode::AyaByAya) << true << QStringList{"t1:5"};
        QTest::newRow("ayah by ayah") << int(PlayMode::AyaByAya) << false << QStringList{};
    }
    void loadsTheNextSoundAhead()
    {
        QFETCH(int, mode);
        QFETCH(bool, translation);
        QFETCH(QStringList, prepared);
        PlaybackScene s;
        ReadingSession &r = s.session();
        r.setTranslationSound(translation);
        r.setMode(PlayMode(mode));
        s.goTo(1, 5);
        s.session().play();
        while (s.soundPlays() && !s.endedAlready() && s.playing() != QLatin1String("78:0"))
            s.finishSound();
        QStringList labels;
        for (const QString &path : s.device->prepared)
            labels << soundLabel(path);
        QCOMPARE(labels, prepared);
    }

    void loadsTheNextPlayOfARunAhead()
    {
        PlaybackScene s;
        startRun(s, 78, {"3", "5", "2", "2", "1"});
        QVERIFY(s.runToEnd());
        QStringList labels;
        for (const QString &path : s.device->prepared)
            labels << soundLabel(path);
        // Every play but the first was loaded ahead, and nothing after the last.
        QCOMPARE(labels, s.opened().mid(1));
    }
};

QURAN_TEST(PlaybackSequencerTest)
#include "tst_playbacksequencer.moc"
