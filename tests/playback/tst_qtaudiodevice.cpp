// Real playback through Qt Multimedia on the sound server the test command starts (a null
// sink stands in for a sound card): a short MP3 made here plays in real time and ends with a
// notice that passes the completion test; what cannot be played is refused with a message.
#include "playback/audioplayer.h"
#include "playback/qtaudiodevice.h"
#include "tests/common/recordingdialogs.h"
#include "tests/common/testregistry.h"
#include "tests/playback/playbacktesthelpers.h"

#include <QAudioDevice>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Plays short synthesised speech through a TaudioPlayer on a real QtAudioDevice and compares the
// lengths, positions, modes and end notices it reports with wall-clock time. A test that plays
// builds its own dialogs, device, player and, where notices matter, a NoticeLog; these locals die
// in reverse order, so the log goes before the player and the player before its device. The tests
// share just the temporary folder and the two MP3 paths, which initTestCase fills and the others
// read. Waiting is done with the QTRY macros and qWait, which keep the event loop running while
// the sound plays. The case without an output runs in a separate process.
class QtAudioDeviceTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other tests and runs none of them if it fails, so a
    // missing tool or output stops the whole class here.
    void initTestCase()
    {
        // Comes before the first Qt Multimedia call of this class, because Qt loads its media
        // backend once and then keeps it for the process.
        selectMediaBackend();
        QVERIFY(m_dir.isValid());
        m_mp3 = m_dir.filePath(QStringLiteral("a1.mp3"));
        const QString wav = m_dir.filePath(QStringLiteral("a1.wav"));
        // execute() blocks until the tool ends and gives a negative result if it cannot be started
        // or crashes, so comparing with 0 also catches a tool that is not installed.
        QCOMPARE(QProcess::execute(QStringLiteral("espeak-ng"),
                                   {QStringLiteral("-w"), wav, QStringLiteral("one two three")}),
                 0);
        QCOMPARE(QProcess::execute(QStringLiteral("lame"), {QStringLiteral("--quiet"), wav, m_mp3}),
                 0);
        // The second sound goes through the same WAV path, which is free to be overwritten because
        // m_mp3 has already been encoded from it.
        m_other = m_dir.filePath(QStringLiteral("a2.mp3"));
        QCOMPARE(QProcess::execute(QStringLiteral("espeak-ng"),
                                   {QStringLiteral("-w"), wav, QStringLiteral("four five")}),
                 0);
        QCOMPARE(
            QProcess::execute(QStringLiteral("lame"), {QStringLiteral("--quiet"), wav, m_other}),
            0);
        QVERIFY2(!QMediaDevices::audioOutputs().isEmpty(),
                 "no audio output: real playback needs a sound server (scripts/test.sh starts "
                 "PulseAudio with a null sink; XDG_RUNTIME_DIR must name its folder)");
    }

    void playsToItsEndWithAValidNotice()
    {
        RecordingDialogs dialogs;
        QtAudioDevice device;
        TaudioPlayer player(device);
        NoticeLog notices(player);

        // Started before playAya, so the elapsed time covers loading as well as playing. The lower
        // bound below allows 150 ms of slack: a sound of 1000 ms must take at least 850 ms.
        QElapsedTimer clock;
        clock.start();
        player.playAya(NoticeReceiver::RangeAyaEnd, m_mp3);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join('\n')));
        // espeak-ng says the three words in about a second.
        QVERIFY2(player.length() > 500 && player.length() < 5000,
                 qPrintable(QString::number(player.length())));
        QCOMPARE(player.getMode(), AudioMode::Playing);
        // The limit grows with the sound: one of 1000 ms has 11000 ms to send its notice.
        QTRY_VERIFY_WITH_TIMEOUT(!notices.notices.isEmpty(), int(player.length()) + 10000);
        const qint64 elapsed = clock.elapsed();

        QCOMPARE(notices.notices.size(), 1);
        QCOMPARE(notices.notices[0].receiver, NoticeReceiver::RangeAyaEnd);
        QCOMPARE(notices.notices[0].status, NoticeStatus::Successful);
        QVERIFY(notices.notices[0].valid);
        QCOMPARE(player.position(), player.length());
        // Played in real time, not skipped to its end.
        QVERIFY2(elapsed >= qint64(player.length()) - 150,
                 qPrintable(QStringLiteral("%1 ms for %2 ms").arg(elapsed).arg(player.length())));
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(player.close(), audioresult::Ok);
    }

    // A sound in a folder whose name holds letters outside ASCII (a user's home named in
    // Cyrillic, an installation under an Arabic folder) loads, is decoded and plays to its end
    // like any other; so does the check of the installation's sound.
    void anyFolderNamePlays_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("spaces") << QStringLiteral("Quran reader");
        QTest::newRow("Latin accent") << QStringLiteral("café");
        // The slash makes this row two nested folders, which is why the test creates them with
        // mkpath and not mkdir.
        QTest::newRow("Cyrillic") << QStringLiteral("Пользователь/Документы");
        QTest::newRow("Arabic and a space") << QStringLiteral("قارئ القرآن");
        // In a URL a percent sign begins an escape and a hash begins the fragment, so this row
        // fails if the path is ever used as URL text without being encoded.
        QTest::newRow("percent and hash") << QStringLiteral("100% #1");
    }
    void anyFolderNamePlays()
    {
        QFETCH(QString, folder);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(folder));
        const QString mp3 = dir.filePath(folder + QStringLiteral("/a1.mp3"));
        QVERIFY(QFile::copy(m_mp3, mp3));

        RecordingDialogs dialogs;
        QtAudioDevice device;
        TaudioPlayer player(device);
        NoticeLog notices(player);
        player.playAya(NoticeReceiver::AyaEnd, mp3);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join('\n')));
        QVERIFY2(player.length() > 500, qPrintable(QString::number(player.length())));
        QTRY_VERIFY_WITH_TIMEOUT(!notices.notices.isEmpty(), int(player.length()) + 10000);
        QCOMPARE(notices.notices[0].status, NoticeStatus::Successful);
        QCOMPARE(player.position(), player.length());
        QCOMPARE(player.close(), audioresult::Ok);

        // The callback writes here through a reference, so the variable is declared before context
        // and outlives it.
        quint32 checked = 0xFFFF;
        QObject context;
        device.checkSound(mp3, &context, [&](quint32 result) { checked = result; });
        QTRY_COMPARE_WITH_TIMEOUT(checked, quint32(audioresult::Ok), 10000);
    }

    void pauseHoldsThePosition()
    {
        RecordingDialogs dialogs;
        QtAudioDevice device;
        TaudioPlayer player(device);
        NoticeLog notices(player);
        player.playAya(NoticeReceiver::AyaEnd, m_mp3);
        // The pause must fall inside the sound, so the test first waits until 200 ms of it have
        // played.
        QTRY_VERIFY(player.getPosition() >= 200);
        player.pause();
        const quint32 held = player.getPosition();
        // Longer than the whole sound: with 1000 ms it waits 1300 ms, so a sound that ran on
        // despite the pause would have reached its end and sent a notice by now.
        QTest::qWait(int(player.length()) + 300);
        QCOMPARE(player.getMode(), AudioMode::Paused);
        // The subtraction is unsigned, so a position that moved backwards fails too: 200 - 210
        // wraps to 4294967286, far above 50.
        QVERIFY2(player.getPosition() - held < 50,
                 qPrintable(QString::number(player.getPosition())));
        QVERIFY(notices.notices.isEmpty());
        player.resume();
        QTRY_VERIFY_WITH_TIMEOUT(!notices.notices.isEmpty(), int(player.length()) + 10000);
        QVERIFY(notices.notices[0].valid);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The position is what the output has played: it grows with the clock from 0 and stops
    // at the length.
    void positionFollowsThePlayedSound()
    {
        RecordingDialogs dialogs;
        QtAudioDevice device;
        TaudioPlayer player(device);
        NoticeLog notices(player);
        player.playAya(NoticeReceiver::AyaEnd, m_mp3);
        QTRY_VERIFY(player.getPosition() > 0);
        QElapsedTimer clock;
        clock.start();
        // Taken together with the start of the clock, this is the base for every later
        // expectation: position first plus the elapsed time.
        const quint32 first = player.getPosition();
        quint32 last = first;
        // The 10 s limit ends the loop if no notice comes; the count after the loop then fails.
        while (notices.notices.isEmpty() && clock.elapsed() < 10000) {
            QTest::qWait(20);
            // The notice can arrive during the wait. From then on the position stands still while
            // the clock runs on, so the comparison with the clock no longer applies.
            if (!notices.notices.isEmpty())
                break;
            const quint32 now = player.getPosition();
            QVERIFY2(now >= last, qPrintable(QStringLiteral("%1 after %2").arg(now).arg(last)));
            const qint64 expected = first + clock.elapsed();
            // With first at 20 and 300 ms elapsed, 320 is expected and 241 to 399 pass. The second
            // condition covers the short time in which the sound has reached its length but its
            // notice has not yet arrived.
            QVERIFY2(qAbs(qint64(now) - expected) < 80 || now == player.length(),
                     qPrintable(QStringLiteral("%1 at %2 ms").arg(now).arg(expected)));
            last = now;
        }
        QCOMPARE(notices.notices.size(), 1);
        QVERIFY(notices.notices[0].valid);
        QCOMPARE(player.getPosition(), player.length());
        QVERIFY(dialogs.shown.isEmpty());
    }

    // What a cut-off sound leaves in the output delays the next one by no more than the
    // output's buffer; only the sound that plays to its end sends a valid notice.
    void nextSoundAfterACutOff_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a new play") << "play";
        QTest::newRow("stop, then a new play") << "stop";
        QTest::newRow("pause, stop, then a new play") << "pause stop";
        QTest::newRow("close, then a new play") << "close";
    }
    void nextSoundAfterACutOff()
    {
        QFETCH(QString, how);
        RecordingDialogs dialogs;
        QtAudioDevice device;
        TaudioPlayer player(device);
        NoticeLog notices(player);
        player.playAya(NoticeReceiver::AyaEnd, m_mp3);
        QTRY_VERIFY(player.getPosition() > 300);
        // The row's text selects the steps: "pause stop" matches both this test and the next, in
        // that order, while "play" matches none, so there the new play itself cuts off the first
        // sound.
        if (how.contains(QLatin1String("pause")))
            player.pause();
        if (how.contains(QLatin1String("stop")))
            player.stop();
        if (how == QLatin1String("close"))
            player.close();
        // Runs before the clock starts, so it does not count towards the delay measured below. In
        // the "play" row the first sound goes on playing through it.
        QTest::qWait(100);
        QElapsedTimer clock;
        clock.start();
        player.playTargama(NoticeReceiver::TargamaEnd, m_other);
        QTRY_VERIFY_WITH_TIMEOUT(player.getPosition() > 0, 2000);
        QVERIFY2(clock.elapsed() < QtAudioDevice::sinkBufferMs + 60,
                 qPrintable(QString::number(clock.elapsed())));
        // Counts valid notices only, because the cut-off sound leaves an invalid one in the same
        // log.
        QTRY_VERIFY_WITH_TIMEOUT(notices.validCount() == 1, int(player.length()) + 5000);
        QCOMPARE(notices.notices.last().receiver, NoticeReceiver::TargamaEnd);
        QVERIFY(notices.notices.last().valid);
        QVERIFY(!notices.notices.first().valid);
        QCOMPARE(player.getPosition(), player.length());
        QVERIFY(dialogs.shown.isEmpty());
    }

    // A file decoded ahead plays at once and whole; an unknown or missing file is no hint.
    void preparedFile()
    {
        RecordingDialogs dialogs;
        QtAudioDevice device;
        TaudioPlayer player(device);
        NoticeLog notices(player);
        // Opened once without playing to learn the full length, which the prepared play must
        // match; a sound decoded only in part would report less.
        QCOMPARE(player.open(m_other), audioresult::Ok);
        const quint32 length = player.length();
        player.close();

        // The hint for the missing file comes first, so the test also shows that it does not
        // disturb the real hint after it or raise a dialog.
        device.prepare(m_dir.filePath(QStringLiteral("none.mp3")));
        player.prepare(m_other);
        // Time for the decoding to run ahead, kept outside the clock that measures the start.
        QTest::qWait(300);
        QElapsedTimer clock;
        clock.start();
        player.playAya(NoticeReceiver::AyaEnd, m_other);
        QCOMPARE(player.length(), length);
        QTRY_VERIFY_WITH_TIMEOUT(player.getPosition() > 0, 2000);
        // Decoded ahead, it starts at once; the bound leaves room for a busy machine.
        QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(!notices.notices.isEmpty(), int(length) + 5000);
        QVERIFY(notices.notices[0].valid);
        // Played in real time, not cut short.
        QVERIFY2(clock.elapsed() >= qint64(length) - 100,
                 qPrintable(QStringLiteral("%1 ms for %2 ms").arg(clock.elapsed()).arg(length)));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void unplayableFilesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<quint32>("code");
        QTest::newRow("missing") << "none.mp3" << quint32(audioresult::FileNotFound);
        QTest::newRow("a folder") << "folder" << quint32(audioresult::FileNotFound);
        QTest::newRow("not a sound") << "text.mp3" << quint32(audioresult::CannotLoad);
    }
    void unplayableFilesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(quint32, code);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QFile text(dir.filePath(QStringLiteral("text.mp3")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        // The file exists, has content and is named like an MP3, so what gets it refused is its
        // content; hence a different code from the other two rows.
        text.write(QByteArray(4000, 'x'));
        text.close();

        RecordingDialogs dialogs;
        QtAudioDevice device;
        TaudioPlayer player(device);
        player.playAya(NoticeReceiver::AyaEnd, dir.filePath(name));
        QCOMPARE(player.lastError(), code);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("MCI Error"));
        // The qualified name calls the base class version of errorText, bypassing any override.
        // Only the start is compared, since the dialog may add more after it.
        QVERIFY2(dialogs.shown[0].text.startsWith(device.AudioDevice::errorText(code)),
                 qPrintable(dialogs.shown[0].text));
        QCOMPARE(player.getMode(), AudioMode::Closed);
        // The player stays usable.
        dialogs.clear();
        QCOMPARE(player.open(m_mp3), audioresult::Ok);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Without a sound server Qt's backend would crash as soon as it plays; it is refused.
    void noAudioOutputIsRefused()
    {
        // This empty folder takes the place of the runtime folder, and PULSE_SERVER names a path
        // in it that does not exist, so the child process finds no server. The changes go into a
        // copy of the environment and leave this process as it was.
        QTemporaryDir runtime;
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("PULSE_SERVER"), runtime.filePath(QStringLiteral("none")));
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(PLAYBACK_PROBE), {m_mp3});
        // Also false when the probe could not be started, so a wrong path fails here and not at
        // the output.
        QVERIFY(probe.waitForFinished(60000));
        const QString out = QString::fromUtf8(probe.readAllStandardOutput());
        // Checked before the exit code, which means something only after a normal exit.
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        // The whole output must match: one dialog line, one beep and the final mode. The expected
        // message comes from a device made in this process, not from the probe.
        QCOMPARE(out, QStringLiteral("MCI Error|%1\nbeeps 1\nmode 0\n")
                          .arg(QtAudioDevice().errorText(audioresult::NoOutput)));
    }

private:
    // Deletes the folder and the sounds in it when the test object is destroyed, so both paths
    // below hold for the whole run.
    QTemporaryDir m_dir;
    QString m_mp3;
    QString m_other;
};

QURAN_TEST(QtAudioDeviceTest)
#include "tst_qtaudiodevice.moc"
