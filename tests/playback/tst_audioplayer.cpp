// The audio player on the virtual-clock device: modes, what it signals for each operation and
// what the reading session then shows, which notices pass the completion test, and how failures
// are shown.
#include "playback/audioplayer.h"
#include "playback/virtualaudiodevice.h"
#include "playback/soundfaulttext.h"
#include "shell/faulttexts.h"
#include "tests/common/languagerows.h"
#include "tests/common/recordingdialogs.h"
#include "tests/common/testregistry.h"
#include "tests/playback/playbackscene.h"
#include "tests/playback/playbacktesthelpers.h"

#include <QTest>
#include <memory>

// addColumn and QFETCH carry their values as QVariant, so the project's own types have to be known
// to Qt's meta-type system before a row can hold them.
Q_DECLARE_METATYPE(NoticeReceiver)
Q_DECLARE_METATYPE(NoticeStatus)
Q_DECLARE_METATYPE(TransportPictures)
Q_DECLARE_METATYPE(PageHalf)

namespace {

// The two names exist only inside the virtual device, which is told of them with addFile; the Rig
// tests read no sound from disk.
const QString ayaFile = QStringLiteral("/snd/a1.mp3");
const QString targamaFile = QStringLiteral("/snd/t1.mp3");
// Lengths count in the same unit as advance() and getPosition(). They differ, so a test that got
// the wrong file would also get the wrong length.
constexpr quint32 ayaLength = 3000;
constexpr quint32 targamaLength = 2000;

// A player on a virtual device that knows the two files.
struct Rig
{
    // The initialisers rely on the order in which the members are declared: the player takes a
    // reference to the device, and both logs connect to the player, so device, player and logs
    // must be built in that sequence and are torn down in reverse.
    Rig() : player(device), playerSignals(player), notices(player)
    {
        device.addFile(ayaFile, ayaLength);
        device.addFile(targamaFile, targamaLength);
    }
    // Declared first so that it exists before the player and outlives it. The tests read the
    // player's error boxes and beeps from here.
    RecordingDialogs dialogs;
    VirtualAudioDevice device;
    TaudioPlayer player;
    PlayerLog playerSignals;
    NoticeLog notices;
};

// A reading session over the fixture tables, with the player's signals logged together with
// what the session shows in answer to them (the answer comes first: the session hears each
// signal before the log does).
struct SessionRig
{
    // Qt runs directly connected slots in the order they were connected. The scene is complete
    // before this body runs, so the session's own slots come first and its new pictures are logged
    // before the name of the signal that caused them.
    SessionRig()
    {
        TaudioPlayer &player = scene.player();
        const auto record = [this](const QString &line) { log << line; };
        QObject::connect(&player, &TaudioPlayer::closing, &context,
                         [record] { record(QStringLiteral("closing")); });
        QObject::connect(&player, &TaudioPlayer::closed, &context,
                         [record] { record(QStringLiteral("closed")); });
        QObject::connect(&player, &TaudioPlayer::ayaStarted, &context,
                         [record] { record(QStringLiteral("aya started")); });
        QObject::connect(&player, &TaudioPlayer::targamaStarted, &context,
                         [record] { record(QStringLiteral("targama started")); });
        QObject::connect(&scene.session(), &ReadingSession::transportPicturesChanged, &context,
                         [record](const TransportPictures &p) { record(picturesText(p)); });
        QObject::connect(&scene.follower(), &HalfPageFollower::showHalf, &context,
                         [record](PageHalf to, HalfShow how) {
                             record(QStringLiteral("follow ") + halfRequestText(to, how));
                         });
    }
    // Asks the session where it is now, so call it after goTo() or stepAya(); a path fetched
    // earlier would belong to the previous ayah.
    QString ayaFile()
    {
        return scene.sequencer().ayaPath(scene.session().currSora(), scene.session().currAya());
    }
    QString targamaFile()
    {
        return playbackfixture::translationPath(scene.work.path(), scene.session().currSora(),
                                                scene.session().currAya());
    }

    PlaybackScene scene;
    // Receiver of the connections made above. It is destroyed after log but before scene, which
    // cuts those connections, so a signal sent while the scene is torn down cannot reach a log
    // that is already gone.
    QObject context;
    QStringList log;
};

} // namespace

// Each test builds its own Rig or SessionRig, so no sound, armed failure or log entry carries over
// from one test or data row to the next. A slot ending in _data fills the rows for the slot of the
// same name.
class AudioPlayerTest : public QObject
{
    Q_OBJECT
private slots:
    void modesThroughTheLifecycle()
    {
        Rig r;
        QCOMPARE(r.player.getMode(), AudioMode::Closed);
        QCOMPARE(r.player.open(ayaFile), audioresult::Ok);
        QCOMPARE(r.player.length(), ayaLength);
        QCOMPARE(r.player.getMode(), AudioMode::Open);
        r.player.playAya(NoticeReceiver::AyaEnd, ayaFile);
        QCOMPARE(r.player.getMode(), AudioMode::Playing);
        // The position follows playing time, not clock time: 700 played, 1000 spent paused, then
        // 100 more after resume gives 800, and the 1000 that pass after stop add nothing.
        r.device.advance(700);
        r.player.pause();
        r.device.advance(1000);
        QCOMPARE(r.player.getMode(), AudioMode::Paused);
        QCOMPARE(r.player.getPosition(), 700u);
        r.player.resume();
        r.device.advance(100);
        QCOMPARE(r.player.getMode(), AudioMode::Playing);
        r.player.stop();
        r.device.advance(1000);
        QCOMPARE(r.player.getMode(), AudioMode::Stopped);
        QCOMPARE(r.player.getPosition(), 800u); // stopped where it was, still open
        QVERIFY(r.player.opened());
        QCOMPARE(r.player.close(), audioresult::Ok);
        QCOMPARE(r.player.getMode(), AudioMode::Closed);
        QCOMPARE(r.player.mode(), AudioMode::Closed);
        QVERIFY(r.dialogs.shown.isEmpty());

        // At its end a sound reports playing, at a position equal to its length.
        r.player.playAya(NoticeReceiver::AyaEnd, ayaFile);
        // The clock runs 3500 over a sound of 3000 and the position is held at 3000. The mode
        // alone therefore cannot tell a sound that has ended from one still running.
        r.device.advance(ayaLength + 500);
        QCOMPARE(r.player.getMode(), AudioMode::Playing);
        QCOMPARE(r.player.getPosition(), ayaLength);
    }

    void closedPlayerAsksNoDevice()
    {
        Rig r;
        // The failure is a trap: if getMode() passed the question on to the device, the error
        // would come back and be shown in a box.
        r.device.failNext(VirtualAudioDevice::Operation::Mode, audioresult::NotOpen);
        QCOMPARE(r.player.getMode(), AudioMode::Closed);
        QVERIFY(r.device.calls.isEmpty());
        QVERIFY(r.dialogs.shown.isEmpty()); // the armed failure was never reached
    }

    // What a play signals and what the session shows in answer: the faces, the turn timer, the
    // way back to where an ayah that runs over begins, and the repeat options a close unlocks.
    // 78:2 turns nothing, 78:3 runs over from half 1 into half 2 at a quarter, 78:5 ends its
    // half.
    void playSideEffects_data()
    {
        QTest::addColumn<bool>("translation");
        QTest::addColumn<bool>("rangeMode");
        QTest::addColumn<int>("aya");  // of surah 78
        QTest::addColumn<int>("half"); // on view when it plays
        QTest::addColumn<bool>("openBefore");
        QTest::addColumn<QStringList>("log");
        // -1 when the ayah turns nothing, 0 when it ends its half or when no ayah has played yet,
        // otherwise the fraction of the ayah at which it runs over, 0.25 for 78:3.
        QTest::addColumn<float>("halfTurnAt");
        QTest::addColumn<bool>("timerOn");
        QTest::addColumn<int>("halfAfter");
        QTest::addColumn<bool>("editable"); // the repeat options afterwards

        // Closing is signalled by every play, even with nothing open. Closed follows only in the
        // row where a sound was open before.
        const QString closing = QStringLiteral("closing");
        // The numbers stand in the order of picturesText: pause, playAya, playTargama, repeatAya.
        // A playing ayah changes the second from 490 to 508, a translation the third from 530 to
        // 533, and an ayah in range mode also the fourth from 526 to 529.
        const QString idle = QStringLiteral("pictures 493 490 530 526");
        const QString aya = QStringLiteral("pictures 493 508 530 526");
        const QString started = QStringLiteral("aya started");
        // Ayah 3 with half 2 on view would send a recitation back to half 1. Its translation
        // leaves the view, the timer and the repeat options alone, and halfTurnAt keeps its
        // starting 0 because no ayah has played.
        QTest::newRow("translation")
            << true << true << 3 << 2 << false
            << QStringList{closing, QStringLiteral("pictures 493 490 533 526"),
                           QStringLiteral("targama started")}
            << 0.0f << false << 2 << true;
        QTest::newRow("ayah, nothing turns")
            << false << false << 2 << 1 << false << QStringList{closing, aya, started} << -1.0f
            << false << 1 << false;
        // Differs from the row above in the mode alone: the fourth picture changes and the repeat
        // options stay editable, where an ayah outside range mode locks them.
        QTest::newRow("ayah in range mode")
            << false << true << 2 << 1 << false
            << QStringList{closing, QStringLiteral("pictures 493 508 530 529"), started} << -1.0f
            << false << 1 << true;
        // The value is 0, not -1, because the half does end with this ayah. No turn falls inside
        // the sound, so the timer stays off.
        QTest::newRow("ayah ends its half")
            << false << false << 5 << 2 << false << QStringList{closing, aya, started} << 0.0f
            << false << 2 << false;
        QTest::newRow("ayah runs over from half 1")
            << false << false << 3 << 1 << false << QStringList{closing, aya, started} << 0.25f
            << true << 1 << false;
        // The way back to half 1 is asked for while the session answers the start, so it stands
        // between the new pictures and the start signal in the log.
        QTest::newRow("ayah runs over from half 2")
            << false << false << 3 << 2 << false
            << QStringList{closing, aya, QStringLiteral("follow navigating 2/1"), started} << 0.25f
            << true << 1 << false;
        // The idle pictures stand between the two close signals because the session shows them in
        // answer to the second. The close also leaves the options editable, unlike the same ayah
        // played with nothing open.
        QTest::newRow("ayah after an open sound")
            << false << false << 2 << 1 << true
            << QStringList{closing, idle, QStringLiteral("closed"), aya, started} << -1.0f << false
            << 1 << true;
    }
    void playSideEffects()
    {
        QFETCH(bool, translation);
        QFETCH(bool, rangeMode);
        QFETCH(int, aya);
        QFETCH(int, half);
        QFETCH(bool, openBefore);
        QFETCH(QStringList, log);
        QFETCH(float, halfTurnAt);
        QFETCH(bool, timerOn);
        QFETCH(int, halfAfter);
        QFETCH(bool, editable);

        SessionRig r;
        ReadingSession &session = r.scene.session();
        if (rangeMode)
            session.setMode(PlayMode::Range);
        // 78:4 puts half 2 on view; 78:3 then stays there, since it ends on it.
        r.scene.goTo(78, half == 2 ? 4 : 1);
        session.stepAya(aya);
        // The half on view decides what the row expects, so a wrong starting point fails here and
        // not later as a puzzling difference in the log.
        QCOMPARE(r.scene.view(), (PageHalf{2, half}));
        const QString file = translation ? r.targamaFile() : r.ayaFile();
        if (openBefore)
            QCOMPARE(r.scene.player().open(file), audioresult::Ok);
        // Navigation and the optional open have left entries of their own. Clearing both lists
        // here leaves just what the play itself causes.
        r.scene.device->calls.clear();
        r.log.clear();
        if (translation)
            r.scene.player().playTargama(NoticeReceiver::TargamaEnd, file);
        else
            r.scene.player().playAya(NoticeReceiver::AyaEnd, file);

        QCOMPARE(r.log, log);
        QCOMPARE(r.scene.follower().halfTurnAt(), halfTurnAt);
        QCOMPARE(r.scene.follower().delayTimerEnabled(), timerOn);
        QCOMPARE(r.scene.view(), (PageHalf{2, halfAfter}));
        QCOMPARE(!r.scene.field(RepeatField::Times).readOnly, editable);
        // The device gets the same three calls in every row, whatever was open before: the close
        // is sent even when there is nothing to close.
        QCOMPARE(r.scene.device->calls,
                 (QStringList{QStringLiteral("close"), QStringLiteral("open ") + file,
                              QStringLiteral("play")}));
        QCOMPARE(r.scene.player().length(), translation
                                                ? playbackfixture::translationLength(78, aya)
                                                : playbackfixture::ayaLength(78, aya));
        QVERIFY(r.scene.dialogs.shown.isEmpty());
    }

    // Going back to the ayah's first half page can lead to a close of the sound (a move of the
    // page did so once): the turn timer then stays off instead of polling a closed player.
    void goingBackThatClosesLeavesTheTimerOff()
    {
        SessionRig r;
        r.scene.goTo(78, 4);
        r.scene.session().stepAya(3);
        QCOMPARE(r.scene.view(), (PageHalf{2, 2}));
        TaudioPlayer &player = r.scene.player();
        // The slot runs while playAya() is still at work, so the player is already closed when
        // control returns to the follower. Code there must not assume that the sound it is
        // answering is still open.
        QObject::connect(&r.scene.follower(), &HalfPageFollower::showHalf, &r.context,
                         [&player] { player.close(); });
        player.playAya(NoticeReceiver::AyaEnd, r.ayaFile());
        QVERIFY(!r.scene.follower().delayTimerEnabled());
        QVERIFY(r.log.contains(QStringLiteral("follow navigating 2/1")));
        QVERIFY(!player.opened());
        QVERIFY(r.scene.dialogs.shown.isEmpty());
    }

    void halfTurnAtOutlivesCloseAndTranslations()
    {
        SessionRig r;
        r.scene.goTo(78, 3);
        r.scene.player().playAya(NoticeReceiver::AyaEnd, r.ayaFile());
        r.scene.player().close();
        r.scene.player().playTargama(NoticeReceiver::TargamaEnd, r.targamaFile());
        // The 0.25 was set by the recitation of 78:3 and survives both the close and the
        // translation that plays now. A value here does not by itself mean that the current sound
        // has a turn to come.
        QCOMPARE(r.scene.follower().halfTurnAt(), 0.25f);
        QVERIFY(r.scene.dialogs.shown.isEmpty());
    }

    void noticeAtNaturalEnd_data()
    {
        QTest::addColumn<NoticeReceiver>("receiver");
        QTest::addColumn<bool>("translation");
        QTest::newRow("aya end") << NoticeReceiver::AyaEnd << false;
        QTest::newRow("targama end") << NoticeReceiver::TargamaEnd << true;
        QTest::newRow("range aya end") << NoticeReceiver::RangeAyaEnd << false;
        QTest::newRow("range targama end") << NoticeReceiver::RangeTargamaEnd << true;
    }
    void noticeAtNaturalEnd()
    {
        QFETCH(NoticeReceiver, receiver);
        QFETCH(bool, translation);
        Rig r;
        const quint32 length = translation ? targamaLength : ayaLength;
        if (translation)
            r.player.playTargama(receiver, targamaFile);
        else
            r.player.playAya(receiver, ayaFile);
        // One step short of the end, 2999 of 3000 for the recitation, must give no notice even
        // after the event queue is emptied. The single step that follows is what ends the sound.
        r.device.advance(length - 1);
        NoticeLog::deliver();
        QVERIFY(r.notices.notices.isEmpty());
        r.device.advance(1);
        QVERIFY(r.notices.notices.isEmpty()); // posted, not sent from inside the device
        NoticeLog::deliver();
        QCOMPARE(r.notices.notices.size(), 1);
        // The player hands back the receiver it was given at the start, which is how the session
        // can tell whose sound has ended.
        QCOMPARE(r.notices.notices[0].receiver, receiver);
        QCOMPARE(r.notices.notices[0].status, NoticeStatus::Successful);
        QVERIFY(r.notices.notices[0].valid);
        QCOMPARE(r.player.position(), length);
    }

    // Whatever ends a sound before its natural end, its notice never passes the test.
    void cutOffNeverPasses_data()
    {
        QTest::addColumn<QString>("action");
        // Holds the statuses sent to the receiver of the first sound. The valid column counts over
        // both sounds, so a second sound that plays to its end accounts for the 1 in the new play
        // rows.
        QTest::addColumn<QList<NoticeStatus>>("firstStatuses");
        QTest::addColumn<int>("valid");
        using S = NoticeStatus;
        QTest::newRow("close") << "close" << QList<S>{S::Aborted} << 0;
        QTest::newRow("stop") << "stop" << QList<S>{S::Aborted} << 0;
        QTest::newRow("new play") << "new play" << QList<S>{S::Aborted} << 1;
        QTest::newRow("device failure") << "failure" << QList<S>{S::Failure} << 0;
        // The first sound did reach its end, but its notice was still in the queue when the next
        // play began. It then arrives as Superseded and not Successful, so the sequencer is not
        // moved on twice.
        QTest::newRow("ended, then a new play before the notice")
            << "end, new play" << QList<S>{S::Superseded} << 1;
        // A single status is expected, so pausing and resuming must not send notices of their own.
        QTest::newRow("pause and resume keep it")
            << "pause, resume" << QList<S>{S::Successful} << 1;
    }
    void cutOffNeverPasses()
    {
        QFETCH(QString, action);
        QFETCH(QList<NoticeStatus>, firstStatuses);
        QFETCH(int, valid);
        Rig r;
        // The first sound uses a receiver that no later play in this test uses, which lets the
        // loop at the end pick out its notices.
        r.player.playAya(NoticeReceiver::RangeAyaEnd, ayaFile);
        r.device.advance(1000);
        if (action == QLatin1String("close")) {
            r.player.close();
        } else if (action == QLatin1String("stop")) {
            r.player.stop();
        } else if (action == QLatin1String("new play")) {
            r.player.playTargama(NoticeReceiver::TargamaEnd, targamaFile);
        } else if (action == QLatin1String("failure")) {
            r.device.breakOff(audioresult::PlaybackFailed);
        } else if (action == QLatin1String("end, new play")) {
            // The sound already stands at 1000, so this takes it past its end at 3000. The queue
            // is deliberately not emptied before the next play.
            r.device.advance(ayaLength);
            r.player.playTargama(NoticeReceiver::TargamaEnd, targamaFile);
        } else if (action == QLatin1String("pause, resume")) {
            r.player.pause();
            // Far more clock than the 2000 still to play: were the sound not really held, it would
            // end during the pause.
            r.device.advance(10000);
            NoticeLog::deliver();
            r.player.resume();
        }
        r.device.advance(10000); // lets whatever plays now run to its end
        NoticeLog::deliver();

        QList<NoticeStatus> firstStatuses_;
        for (const ReceivedNotice &n : r.notices.notices) {
            if (n.receiver == NoticeReceiver::RangeAyaEnd) {
                firstStatuses_ << n.status;
                // Reads as an implication: a notice that passes the completion test must be
                // Successful. The reverse is not demanded.
                QVERIFY(!n.valid || n.status == NoticeStatus::Successful);
            }
        }
        QCOMPARE(firstStatuses_, firstStatuses);
        QCOMPARE(r.notices.validCount(), valid);
        // Even a device that breaks off during play reports it through the notice alone, without
        // an error box.
        QVERIFY(r.dialogs.shown.isEmpty());
    }

    void missingFile()
    {
        Rig r;
        QCOMPARE(r.player.open(ayaFile), audioresult::Ok); // as the start-up probe leaves it
        r.playerSignals.log.clear();
        r.player.playAya(NoticeReceiver::AyaEnd, QStringLiteral("/snd/none.mp3"));
        // The open sound closes (the session then stops the timer, unlocks the options and
        // shows the idle faces); nothing starts.
        QCOMPARE(r.playerSignals.log,
                 (QStringList{QStringLiteral("closing"), QStringLiteral("closed")}));
        QCOMPARE(r.dialogs.shown.size(), 1);
        QCOMPARE(r.dialogs.shown[0].kind, RecordingDialogs::Kind::ErrorBox);
        QCOMPARE(r.dialogs.shown[0].caption, QStringLiteral("MCI Error"));
        // No language has been set on this player, so the box carries the device's own text.
        QCOMPARE(r.dialogs.shown[0].text, r.device.errorText(audioresult::FileNotFound));
        QCOMPARE(r.dialogs.beeps, 1);
        QVERIFY(!r.device.calls.contains(QStringLiteral("play")));
        QCOMPARE(r.player.getMode(), AudioMode::Closed);
        QCOMPARE(r.player.lastError(), audioresult::FileNotFound);
    }

    // Once the interface has a language, the box says in it what went wrong, naming the file
    // the player was asked for; the caption stays.
    void faultsInTheInterfaceLanguage_data()
    {
        addInterfaceLanguageRows();
    }
    void faultsInTheInterfaceLanguage()
    {
        QFETCH(InterfaceLanguage, language);
        Rig r;
        r.player.setLanguage(language);
        const QString missing = QStringLiteral("/snd/sora1/Vardo/Morlan/a3.mp3");
        r.player.playAya(NoticeReceiver::AyaEnd, missing);
        QCOMPARE(r.dialogs.shown.size(), 1);
        QCOMPARE(r.dialogs.shown[0].caption, QStringLiteral("MCI Error"));
        QCOMPARE(r.dialogs.shown[0].text,
                 faulttext::soundFault(language, audioresult::FileNotFound, missing));
        // The comparison above takes its expected text from the same function the player's text
        // should match, so it would not notice if that text left out the file. This check does.
        QVERIFY(r.dialogs.shown[0].text.contains(missing));
        // A file given with the code (the start-up check's) is the one named.
        r.dialogs.clear();
        r.player.showMciError(audioresult::CannotLoad, QStringLiteral("/snd/probe.mp3"));
        QCOMPARE(r.dialogs.texts(RecordingDialogs::Kind::ErrorBox),
                 QStringList{faulttext::soundFault(language, audioresult::CannotLoad,
                                                   QStringLiteral("/snd/probe.mp3"))});
        // A code without a text of its own keeps the device's fallback.
        r.dialogs.clear();
        r.player.showMciError(99);
        QCOMPARE(r.dialogs.texts(RecordingDialogs::Kind::ErrorBox),
                 QStringList{QStringLiteral("Unknown Error")});
    }

    void lengthFailureShowsTwoBoxes()
    {
        Rig r;
        // The failure strikes after the file has opened, so the player has to close the device
        // again. It is armed once yet shown in two equal boxes, while a file that cannot be opened
        // gives one.
        r.device.failNext(VirtualAudioDevice::Operation::Length, audioresult::CannotLoad);
        r.player.playAya(NoticeReceiver::AyaEnd, ayaFile);
        QCOMPARE(r.dialogs.texts(RecordingDialogs::Kind::ErrorBox),
                 QStringList(2, r.device.errorText(audioresult::CannotLoad)));
        QVERIFY(!r.player.opened());
        QVERIFY(!r.device.isOpen());
        QVERIFY(!r.device.calls.contains(QStringLiteral("play")));
    }

    void failedPlayClosesQuietly()
    {
        Rig r;
        r.player.playAya(NoticeReceiver::AyaEnd, ayaFile);
        r.playerSignals.log.clear();
        // The translation opens but its play is refused. Its start is not signalled and neither is
        // the close that cleans up, so the log holds one pair, from the recitation that was
        // playing.
        r.device.failNext(VirtualAudioDevice::Operation::Play, audioresult::NoOutput);
        r.player.playTargama(NoticeReceiver::TargamaEnd, targamaFile);
        // Only the close before the open is signalled; what it showed stays.
        QCOMPARE(r.playerSignals.log,
                 (QStringList{QStringLiteral("closing"), QStringLiteral("closed")}));
        QVERIFY(!r.player.opened());
        QVERIFY(!r.device.isOpen());
        QCOMPARE(r.dialogs.texts(RecordingDialogs::Kind::ErrorBox),
                 QStringList{r.device.errorText(audioresult::NoOutput)});
        // Runs the clock past both lengths and empties the queue, to show that neither the cut-off
        // recitation nor the refused translation later counts as completed.
        r.device.advance(10000);
        NoticeLog::deliver();
        QCOMPARE(r.notices.validCount(), 0);
    }

    void transportFailuresAreShown_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<quint32>("injected"); // 0: the device's own failure
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closes");
        // No Rig exists while the rows are built, so a temporary device supplies the text.
        const QString notOpen = VirtualAudioDevice().errorText(audioresult::NotOpen);
        QTest::newRow("pause, nothing open") << "pause" << 0u << notOpen << false;
        QTest::newRow("stop, nothing open") << "stop" << 0u << notOpen << false;
        QTest::newRow("resume, unknown code") << "resume" << 999u << "Unknown Error" << false;
        QTest::newRow("getPosition, nothing open") << "position" << 0u << notOpen << false;
        // The one row where the failure also closes the sound: getMode() then answers Closed. A
        // failed resume leaves the sound open.
        QTest::newRow("getMode fails")
            << "mode" << quint32(audioresult::PlaybackFailed)
            << VirtualAudioDevice().errorText(audioresult::PlaybackFailed) << true;
    }
    void transportFailuresAreShown()
    {
        QFETCH(QString, operation);
        QFETCH(quint32, injected);
        QFETCH(QString, text);
        QFETCH(bool, closes);
        Rig r;
        // An injected failure needs an open sound to act on. The rows with 0 leave the player
        // closed, since that is what makes the device fail.
        if (injected) {
            r.player.playAya(NoticeReceiver::AyaEnd, ayaFile);
            const auto op = operation == QLatin1String("mode")
                                ? VirtualAudioDevice::Operation::Mode
                                : VirtualAudioDevice::Operation::Resume;
            r.device.failNext(op, injected);
        }
        if (operation == QLatin1String("pause"))
            r.player.pause();
        else if (operation == QLatin1String("stop"))
            r.player.stop();
        else if (operation == QLatin1String("resume"))
            r.player.resume();
        else if (operation == QLatin1String("position"))
            QCOMPARE(r.player.getPosition(), 0u);
        else
            QCOMPARE(r.player.getMode(), AudioMode::Closed);
        QCOMPARE(r.dialogs.shown.size(), 1);
        QCOMPARE(r.dialogs.shown[0].caption, QStringLiteral("MCI Error"));
        QCOMPARE(r.dialogs.shown[0].text, text);
        QCOMPARE(r.dialogs.beeps, 1);
        // The device must be shut if the failure closes it or if nothing was opened. For resume
        // both are false, so it must still be open; for mode the first is true; for the rows with
        // 0 the second is.
        QCOMPARE(!r.device.isOpen(), closes || !injected);
    }

    void longFileNameIsRefusedWhole()
    {
        Rig r;
        // 5 characters and 237 make 242; the 14 of the first name bring it to 256, the longest
        // accepted, and one more digit makes 257.
        const QString dir = QStringLiteral("/snd/") + QString(237, QLatin1Char('d'));
        const QString fits = dir + QStringLiteral("/a12345678.mp3"); // 256 characters
        const QString tooLong = dir + QStringLiteral("/a123456789.mp3");
        QCOMPARE(fits.size(), 256);
        r.device.addFile(fits, 1000);
        r.device.addFile(tooLong, 1000);
        r.device.addFile(tooLong.left(256), 1000); // what a cut name would find

        r.player.playAya(NoticeReceiver::AyaEnd, tooLong);
        QCOMPARE(r.player.lastError(), audioresult::NameTooLong);
        QCOMPARE(r.dialogs.texts(RecordingDialogs::Kind::ErrorBox),
                 QStringList{r.device.errorText(audioresult::NameTooLong)});
        // The list is not expected to be empty, because a play sends a close first. What must be
        // missing is an attempt to open under the long name or a shortened one.
        for (const QString &call : r.device.calls)
            QVERIFY2(!call.startsWith(QLatin1String("open")), qPrintable(call));

        // The refusal leaves the player usable, and a name at the limit is opened and kept in
        // full.
        r.player.playAya(NoticeReceiver::AyaEnd, fits);
        QCOMPARE(r.player.getMode(), AudioMode::Playing);
        QCOMPARE(r.player.fileName(), fits);
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so the moc output has
// to be included after it for the slots to be found.
QURAN_TEST(AudioPlayerTest)
#include "tst_audioplayer.moc"
