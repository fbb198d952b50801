// A scene for the sequencer's tests: fixture tables and sound files in a temporary working
// folder, the virtual-clock device with every recitation and translation of the table, a wall
// clock the test sets, and the headless window wired to its player, options and sequencer.
// Sounds are told apart by short labels: "78:3" for a recitation, "t78:3" for a translation.
#pragma once

#include "tests/common/recordingdialogs.h"
#include "tests/playback/headlesswindow.h"
#include "tests/playback/playbackfixture.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

class FakeWallClock : public WallClock
{
public:
    QTime currentTime() const override { return now; }
    QTime now{10, 0, 0, 400};
};

// "78:3" or "t78:3" for a sound path, the path itself for anything else.
inline QString soundLabel(const QString &path)
{
    static const QRegularExpression aya(QStringLiteral("/sora(\\d+)/Vardo/[^/]+/a(-?\\d+)\\.mp3$"));
    static const QRegularExpression targama(
        QStringLiteral("/Sound_trans/.*/t(\\d+)_(\\d+)\\.mp3$"));
    QRegularExpressionMatch m = aya.match(path);
    if (m.hasMatch())
        return m.captured(1) + QLatin1Char(':') + m.captured(2);
    m = targama.match(path);
    if (m.hasMatch())
        return QLatin1Char('t') + m.captured(1) + QLatin1Char(':') + m.captured(2);
    return path;
}

struct PlaybackScene
{
    explicit PlaybackScene(const std::vector<fixtures::LineRow> &lines = playbackfixture::small(),
                           bool onSystemClock = false)
    {
        QDir(work.path()).mkpath(QStringLiteral("DB_ama"));
        tables = work.filePath(QStringLiteral("DB_ama"));
        playbackfixture::writeTables(tables, lines);
        playbackfixture::addSounds(device, work.path(), lines);
        rig = std::make_unique<PlaybackRig>(tables, work.path(), device,
                                            onSystemClock ? static_cast<WallClock *>(&systemClock)
                                                          : &clock);
    }

    HeadlessReadingWindow &window() { return rig->window; }
    TaudioPlayer &player() { return rig->player; }
    RepeatOptions &options() { return rig->options; }
    PlaybackSequencer &sequencer() { return rig->sequencer; }

    // The sounds opened so far, as labels.
    QStringList opened() const
    {
        QStringList labels;
        for (const QString &call : device.calls)
            if (call.startsWith(QLatin1String("open ")))
                labels << soundLabel(call.mid(5));
        return labels;
    }
    QString playing() { return player().opened() ? soundLabel(player().fileName()) : QString(); }
    bool soundPlays() { return player().opened() && player().getMode() == AudioMode::Playing; }

    // Lets the playing sound run to its end and delivers its notice, with what follows it.
    void finishSound()
    {
        device.advance(std::numeric_limits<quint32>::max());
        NoticeLog::deliver();
    }
    // Finishes sounds until nothing plays any more; false when more than `limit` were played.
    bool runToEnd(int limit = 100)
    {
        for (int n = 0; n < limit; ++n) {
            if (!soundPlays() || endedAlready())
                return true;
            finishSound();
        }
        return false;
    }
    // A sound that has played to its end and has nothing after it still reports playing.
    bool endedAlready() { return player().opened() && player().getPosition() == player().length(); }

    RecordingDialogs dialogs;
    QTemporaryDir work;
    QString tables;
    VirtualAudioDevice device;
    FakeWallClock clock;
    SystemWallClock systemClock;
    std::unique_ptr<PlaybackRig> rig;
};
