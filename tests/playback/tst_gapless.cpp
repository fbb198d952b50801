// The sequencer on real sound: continuous play with translations through surah 114 on Qt
// Multimedia (the sound server the test command starts, with a null sink in place of a sound
// card), timing each passage from one sound to the next: from the valid end notice of a sound
// to the first position above 0 of the sound that follows it.
#include "playback/qtaudiodevice.h"
#include "tests/common/testregistry.h"
#include "tests/playback/playbackscene.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QProcess>
#include <QTest>
#include <algorithm>

namespace {

// A short spoken MP3 at `path`, made with espeak-ng and lame.
bool speak(const QString &text, const QString &path, const QString &scratch)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString wav = scratch + QStringLiteral("/speech.wav");
    return QProcess::execute(QStringLiteral("espeak-ng"),
                             {QStringLiteral("-s"), QStringLiteral("240"), QStringLiteral("-w"),
                              wav, text}) == 0 &&
           QProcess::execute(QStringLiteral("lame"), {QStringLiteral("--quiet"), wav, path}) == 0;
}

// The same device, never told what comes next.
class UnpreparedDevice : public QtAudioDevice
{
public:
    void prepare(const QString &) override {}
};

} // namespace

class GaplessPlaybackTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        selectMediaBackend();
        QVERIFY2(!QMediaDevices::audioOutputs().isEmpty(),
                 "no audio output: real playback needs a sound server (scripts/soundserver.sh "
                 "starts PulseAudio with a null sink; XDG_RUNTIME_DIR must name its folder)");
    }

    void passagesBetweenSounds_data()
    {
        QTest::addColumn<bool>("loadAhead");
        QTest::addColumn<double>("limit"); // ms
        QTest::addColumn<double>("tempo");
        QTest::newRow("next sound loaded ahead") << true << 30.0 << 1.0;
        QTest::newRow("nothing loaded ahead") << false << 100.0 << 1.0;
        // The recitations through the stretcher, the translations as recorded.
        QTest::newRow("next sound loaded ahead, recitation at 0.75") << true << 30.0 << 0.75;
    }
    void passagesBetweenSounds()
    {
        QFETCH(bool, loadAhead);
        QFETCH(double, limit);
        QFETCH(double, tempo);
        QtAudioDevice *made = nullptr;
        // The session on Qt Multimedia, started once its sound files are in place.
        PlaybackScene scene(
            playbackfixture::small(),
            [loadAhead, tempo, &made](const QString &) -> std::unique_ptr<AudioDevice> {
                std::unique_ptr<QtAudioDevice> device = loadAhead
                                                            ? std::make_unique<QtAudioDevice>()
                                                            : std::make_unique<UnpreparedDevice>();
                device->setTempoFilter(isRecitationSound);
                device->setTempo(tempo);
                made = device.get();
                return device;
            },
            false);
        const QString work = scene.work.path();
        const char *words[] = {"zero", "one", "two", "three", "four", "five", "six"};
        for (int aya = 0; aya <= 6; ++aya) {
            QVERIFY(speak(QStringLiteral("ayah %1").arg(QLatin1String(words[aya])),
                          ayaSoundPath(114, aya, 2, work), work));
            QVERIFY(speak(QStringLiteral("meaning %1").arg(QLatin1String(words[aya])),
                          playbackfixture::translationPath(work, 114, aya), work));
        }
        // What the session checks the sound installation with.
        QVERIFY(speak(QStringLiteral("probe"), probeSoundPath(work), work));
        scene.startAudio();
        QVERIFY(made);
        QtAudioDevice &device = *made;
        ReadingSession &session = scene.session();
        TaudioPlayer &player = scene.player();
        PlaybackSequencer &sequencer = scene.sequencer();
        session.setTranslationSound(true);

        // Each notice is timed as it reaches the sequencer.
        QObject::disconnect(&player, &TaudioPlayer::notice, &sequencer, &PlaybackSequencer::notice);
        QElapsedTimer clock;
        clock.start();
        qint64 noticeAt = -1;
        qint64 endAt = -1;
        QString ended;
        QStringList played;
        QList<double> gaps, fromEnds;
        // The device's own end, before the notice is posted: the whole silence a listener hears.
        QObject::connect(&device, &AudioDevice::ended, [&] { endAt = clock.nsecsElapsed(); });
        QObject::connect(&player, &TaudioPlayer::notice, &sequencer,
                         [&](NoticeReceiver receiver, NoticeStatus status) {
                             const qint64 at = clock.nsecsElapsed();
                             ended = player.fileName();
                             sequencer.notice(receiver, status);
                             if (status == NoticeStatus::Successful && player.fileName() != ended &&
                                 player.opened())
                                 noticeAt = at;
                         });
        QTimer poll;
        poll.setTimerType(Qt::PreciseTimer);
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (noticeAt < 0 || !player.opened())
                return;
            if (player.getPosition() > 0) {
                gaps << double(clock.nsecsElapsed() - noticeAt) / 1e6;
                fromEnds << double(clock.nsecsElapsed() - endAt) / 1e6;
                played << soundLabel(player.fileName());
                noticeAt = -1;
            }
        });
        poll.start();

        scene.goTo(114, 0);
        session.play();
        QVERIFY(player.opened());
        QTRY_VERIFY_WITH_TIMEOUT(!player.opened(), 60000);
        QVERIFY2(scene.dialogs.shown.isEmpty(), qPrintable(scene.dialogs.texts().join('\n')));

        QStringList expected;
        for (int aya = 0; aya <= 6; ++aya)
            expected << QStringLiteral("114:%1").arg(aya) << QStringLiteral("t114:%1").arg(aya);
        QCOMPARE(played, expected.mid(1));
        // 114:3 ends half 1: its end turns the view to half 2 before 114:4 (for surah 114 the
        // turn sets the half without reloading the picture).
        const QStringList &log = scene.log->lines;
        const qsizetype turn = log.indexOf(QStringLiteral("follow half only 24/2"));
        QVERIFY2(turn > log.indexOf(QStringLiteral("highlight 114:3")) &&
                     turn < log.indexOf(QStringLiteral("highlight 114:4")),
                 qPrintable(log.join(' ')));
        QCOMPARE(session.transportPictures(), idleTransportPictures);

        const auto report = [](const char *what, QList<double> &values) {
            std::sort(values.begin(), values.end());
            QStringList figures;
            for (double v : values)
                figures << QString::number(v, 'f', 1);
            qInfo("%s, %lld passages, ms: %s; median %.1f, longest %.1f", what,
                  qint64(values.size()), qPrintable(figures.join(QLatin1String(", "))),
                  values[values.size() / 2], values.last());
            return figures.join(QLatin1String(", "));
        };
        const QString figures = report("valid end notice to first position above 0", gaps);
        report("device's end to first position above 0", fromEnds);
        // The median: a loaded machine delays a single passage now and then (the longest is
        // reported above), but the passages as a whole stay within the limit.
        QVERIFY2(gaps[gaps.size() / 2] < limit, qPrintable(figures));
    }
};

QURAN_TEST(GaplessPlaybackTest)
#include "tst_gapless.moc"
