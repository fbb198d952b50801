// The audio player on the virtual-clock device: modes, what each operation changes in the
// reading window, which notices pass the completion test, and how failures are shown.
#include "playback/audioplayer.h"
#include "playback/virtualaudiodevice.h"
#include "tests/common/recordingdialogs.h"
#include "tests/common/testregistry.h"
#include "tests/playback/playbacktesthelpers.h"

#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(NoticeReceiver)
Q_DECLARE_METATYPE(NoticeStatus)

namespace {

const QString ayaFile = QStringLiteral("/snd/a1.mp3");
const QString targamaFile = QStringLiteral("/snd/t1.mp3");
constexpr quint32 ayaLength = 3000;
constexpr quint32 targamaLength = 2000;

// A player on a virtual device that knows the two files.
struct Rig
{
    Rig() : player(device, window), notices(player)
    {
        device.addFile(ayaFile, ayaLength);
        device.addFile(targamaFile, targamaLength);
    }
    RecordingDialogs dialogs;
    VirtualAudioDevice device;
    RecordingWindow window;
    TaudioPlayer player;
    NoticeLog notices;
};

} // namespace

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
        r.device.advance(ayaLength + 500);
        QCOMPARE(r.player.getMode(), AudioMode::Playing);
        QCOMPARE(r.player.getPosition(), ayaLength);
    }

    void closedPlayerAsksNoDevice()
    {
        Rig r;
        r.device.failNext(VirtualAudioDevice::Operation::Mode, audioresult::NotOpen);
        QCOMPARE(r.player.getMode(), AudioMode::Closed);
        QVERIFY(r.device.calls.isEmpty());
        QVERIFY(r.dialogs.shown.isEmpty()); // the armed failure was never reached
    }

    void playSideEffects_data()
    {
        QTest::addColumn<bool>("translation");
        QTest::addColumn<bool>("continueAya");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("half");
        QTest::addColumn<bool>("openBefore");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<float>("halfTurnAt");

        const QString off = QStringLiteral("timer off");
        const QString idle = QStringLiteral("pictures 493 490 530 526");
        const QString aya = QStringLiteral("pictures 493 508 530 526");
        QTest::newRow("translation")
            << true << true << 0.25 << 2 << false
            << QStringList{off, QStringLiteral("pictures 493 490 533 526")} << 0.0f;
        QTest::newRow("ayah, nothing turns")
            << false << false << -1.0 << 1 << false << QStringList{off, aya} << -1.0f;
        QTest::newRow("ayah in range mode")
            << false << true << -1.0 << 1 << false
            << QStringList{off, QStringLiteral("pictures 493 508 530 529")} << -1.0f;
        QTest::newRow("ayah ends its half")
            << false << false << 0.0 << 2 << false << QStringList{off, aya} << 0.0f;
        QTest::newRow("ayah runs over from half 1")
            << false << false << 0.25 << 1 << false
            << QStringList{off, aya, QStringLiteral("timer on")} << 0.25f;
        QTest::newRow("ayah runs over from half 2")
            << false << false << 0.25 << 2 << false
            << QStringList{off, aya, QStringLiteral("backToAyaStart"), QStringLiteral("timer on")}
            << 0.25f;
        QTest::newRow("ayah after an open sound")
            << false << false << -1.0 << 1 << true
            << QStringList{off, QStringLiteral("unlock"), idle, aya} << -1.0f;
    }
    void playSideEffects()
    {
        QFETCH(bool, translation);
        QFETCH(bool, continueAya);
        QFETCH(double, fraction);
        QFETCH(int, half);
        QFETCH(bool, openBefore);
        QFETCH(QStringList, log);
        QFETCH(float, halfTurnAt);

        Rig r;
        r.window.continueAya = continueAya;
        r.window.fraction = [fraction] { return fraction; };
        r.window.half = [half] { return half; };
        if (openBefore)
            QCOMPARE(r.player.open(ayaFile), audioresult::Ok);
        r.device.calls.clear();
        if (translation)
            r.player.playTargama(NoticeReceiver::TargamaEnd, targamaFile);
        else
            r.player.playAya(NoticeReceiver::AyaEnd, ayaFile);

        QCOMPARE(r.window.log, log);
        QCOMPARE(r.player.halfTurnAt(), halfTurnAt);
        QCOMPARE(r.device.calls,
                 (QStringList{QStringLiteral("close"),
                              QStringLiteral("open ") + (translation ? targamaFile : ayaFile),
                              QStringLiteral("play")}));
        QCOMPARE(r.player.length(), translation ? targamaLength : ayaLength);
        QVERIFY(r.dialogs.shown.isEmpty());
    }

    // Going back to the ayah's first half page can move the page field, whose handler closes
    // a playing sound: the turn timer then stays off instead of polling a closed player.
    void goingBackThatClosesLeavesTheTimerOff()
    {
        Rig r;
        r.window.fraction = [] { return 0.25; };
        r.window.half = [] { return 2; };
        r.window.onBack = [&r] { r.player.close(); };
        r.player.playAya(NoticeReceiver::AyaEnd, ayaFile);
        QVERIFY(!r.window.log.contains(QStringLiteral("timer on")));
        QVERIFY(r.window.log.contains(QStringLiteral("backToAyaStart")));
        QVERIFY(!r.player.opened());
        QVERIFY(r.dialogs.shown.isEmpty());
    }

    void halfTurnAtOutlivesCloseAndTranslations()
    {
        Rig r;
        r.window.fraction = [] { return 0.5; };
        r.player.playAya(NoticeReceiver::AyaEnd, ayaFile);
        r.player.close();
        r.player.playTargama(NoticeReceiver::TargamaEnd, targamaFile);
        QCOMPARE(r.player.halfTurnAt(), 0.5f);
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
        r.device.advance(length - 1);
        NoticeLog::deliver();
        QVERIFY(r.notices.notices.isEmpty());
        r.device.advance(1);
        QVERIFY(r.notices.notices.isEmpty()); // posted, not sent from inside the device
        NoticeLog::deliver();
        QCOMPARE(r.notices.notices.size(), 1);
        QCOMPARE(r.notices.notices[0].receiver, receiver);
        QCOMPARE(r.notices.notices[0].status, NoticeStatus::Successful);
        QVERIFY(r.notices.notices[0].valid);
        QCOMPARE(r.player.position(), length);
    }

    // Whatever ends a sound before its natural end, its notice never passes the test.
    void cutOffNeverPasses_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<NoticeStatus>>("firstStatuses");
        QTest::addColumn<int>("valid");
        using S = NoticeStatus;
        QTest::newRow("close") << "close" << QList<S>{S::Aborted} << 0;
        QTest::newRow("stop") << "stop" << QList<S>{S::Aborted} << 0;
        QTest::newRow("new play") << "new play" << QList<S>{S::Aborted} << 1;
        QTest::newRow("device failure") << "failure" << QList<S>{S::Failure} << 0;
        QTest::newRow("ended, then a new play before the notice")
            << "end, new play" << QList<S>{S::Superseded} << 1;
        QTest::newRow("pause and resume keep it")
            << "pause, resume" << QList<S>{S::Successful} << 1;
    }
    void cutOffNeverPasses()
    {
        QFETCH(QString, action);
        QFETCH(QList<NoticeStatus>, firstStatuses);
        QFETCH(int, valid);
        Rig r;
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
            r.device.advance(ayaLength);
            r.player.playTargama(NoticeReceiver::TargamaEnd, targamaFile);
        } else if (action == QLatin1String("pause, resume")) {
            r.player.pause();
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
                QVERIFY(!n.valid || n.status == NoticeStatus::Successful);
            }
        }
        QCOMPARE(firstStatuses_, firstStatuses);
        QCOMPARE(r.notices.validCount(), valid);
        QVERIFY(r.dialogs.shown.isEmpty());
    }

    void missingFile()
    {
        Rig r;
        QCOMPARE(r.player.open(ayaFile), audioresult::Ok); // as the start-up probe leaves it
        r.window.log.clear();
        r.player.playAya(NoticeReceiver::AyaEnd, QStringLiteral("/snd/none.mp3"));
        QCOMPARE(r.window.log, (QStringList{QStringLiteral("timer off"), QStringLiteral("unlock"),
                                            QStringLiteral("pictures 493 490 530 526")}));
        QCOMPARE(r.dialogs.shown.size(), 1);
        QCOMPARE(r.dialogs.shown[0].kind, RecordingDialogs::Kind::ErrorBox);
        QCOMPARE(r.dialogs.shown[0].caption, QStringLiteral("MCI Error"));
        QCOMPARE(r.dialogs.shown[0].text, r.device.errorText(audioresult::FileNotFound));
        QCOMPARE(r.dialogs.beeps, 1);
        QVERIFY(!r.device.calls.contains(QStringLiteral("play")));
        QCOMPARE(r.player.getMode(), AudioMode::Closed);
        QCOMPARE(r.player.lastError(), audioresult::FileNotFound);
    }

    void lengthFailureShowsTwoBoxes()
    {
        Rig r;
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
        r.window.log.clear();
        r.device.failNext(VirtualAudioDevice::Operation::Play, audioresult::NoOutput);
        r.player.playTargama(NoticeReceiver::TargamaEnd, targamaFile);
        // Only the close before the open reaches the window; the pictures keep that state.
        QCOMPARE(r.window.log, (QStringList{QStringLiteral("timer off"), QStringLiteral("unlock"),
                                            QStringLiteral("pictures 493 490 530 526")}));
        QVERIFY(!r.player.opened());
        QVERIFY(!r.device.isOpen());
        QCOMPARE(r.dialogs.texts(RecordingDialogs::Kind::ErrorBox),
                 QStringList{r.device.errorText(audioresult::NoOutput)});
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
        const QString notOpen = VirtualAudioDevice().errorText(audioresult::NotOpen);
        QTest::newRow("pause, nothing open") << "pause" << 0u << notOpen << false;
        QTest::newRow("stop, nothing open") << "stop" << 0u << notOpen << false;
        QTest::newRow("resume, unknown code") << "resume" << 999u << "Unknown Error" << false;
        QTest::newRow("getPosition, nothing open") << "position" << 0u << notOpen << false;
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
        QCOMPARE(!r.device.isOpen(), closes || !injected);
    }

    void longFileNameIsRefusedWhole()
    {
        Rig r;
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
        for (const QString &call : r.device.calls)
            QVERIFY2(!call.startsWith(QLatin1String("open")), qPrintable(call));

        r.player.playAya(NoticeReceiver::AyaEnd, fits);
        QCOMPARE(r.player.getMode(), AudioMode::Playing);
        QCOMPARE(r.player.fileName(), fits);
    }
};

QURAN_TEST(AudioPlayerTest)
#include "tst_audioplayer.moc"
