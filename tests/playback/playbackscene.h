// A scene for the playback tests: fixture tables and sound files in a temporary working folder,
// and a real reading session over them whose sound device is the virtual-clock device with every
// recitation and translation of the table (or a device the test makes). A log records what the
// session signals and what its sequencer and follower ask for. Sounds are told apart by short
// labels: "78:3" for a recitation, "t78:3" for a translation.
#pragma once

#include "content/contentdatabase.h"
#include "reading/readingsession.h"
#include "tests/common/recordingdialogs.h"
#include "tests/playback/playbackfixture.h"
#include "tests/playback/playbacktesthelpers.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <limits>
#include <memory>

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

inline QString ayaLabel(int sora, int aya)
{
    return QStringLiteral("%1:%2").arg(sora).arg(aya);
}

inline QString transportEventText(TransportEvent event)
{
    switch (event) {
    case TransportEvent::Closed:
        return QStringLiteral("closed");
    case TransportEvent::AyaStarted:
        return QStringLiteral("aya started");
    case TransportEvent::TargamaStarted:
        return QStringLiteral("targama started");
    case TransportEvent::Paused:
        return QStringLiteral("paused");
    case TransportEvent::Resumed:
        return QStringLiteral("resumed");
    case TransportEvent::AyaEnded:
        return QStringLiteral("aya ended");
    case TransportEvent::TargamaEnded:
        return QStringLiteral("targama ended");
    }
    return {};
}

// The session's signals and its parts' requests, as lines: "pictures 493 508 530 526" (the
// transport faces shown), "follow show 3/1" (a half page the follower asks for, see
// halfRequestText), "highlight 78:4" (the sequencer marks the current ayah again), "faces aya
// ended" (the sequencer's own change of the faces, after the session has shown it), "invalid
// entry", "fault <text>".
class SessionLog : public QObject
{
public:
    explicit SessionLog(ReadingSession &session)
    {
        connect(&session, &ReadingSession::transportPicturesChanged, this,
                [this](const TransportPictures &p) { record(picturesText(p)); });
        connect(&session.follower(), &HalfPageFollower::showHalf, this,
                [this](PageHalf to, HalfShow how) {
                    record(QStringLiteral("follow ") + halfRequestText(to, how));
                });
        connect(&session.sequencer(), &PlaybackSequencer::highlightRequested, this,
                [this, &session] {
                    record(QStringLiteral("highlight ") +
                           ayaLabel(session.currSora(), session.currAya()));
                });
        connect(&session.sequencer(), &PlaybackSequencer::transportEvent, this,
                [this](TransportEvent event) {
                    record(QStringLiteral("faces ") + transportEventText(event));
                });
        connect(&session, &ReadingSession::invalidEntry, this, [this] {
            ++invalidEntries;
            record(QStringLiteral("invalid entry"));
        });
        connect(&session, &ReadingSession::fault, this,
                [this](const QString &text) { record(QStringLiteral("fault ") + text); });
    }

    void record(const QString &line)
    {
        if (logging)
            lines << line;
    }
    bool contains(const QString &line) const { return lines.contains(line); }
    void clear() { lines.clear(); }

    QStringList lines;
    int invalidEntries = 0;
    bool logging = true;
};

class PlaybackScene
{
public:
    using DeviceMaker = std::function<std::unique_ptr<AudioDevice>(const QString &workDir)>;

    // The session opens the tables at once; its sound starts now unless `startAudio` is false
    // (then startAudio() starts it once the test has put its files in place). `inked`: every
    // half page of the lines has a picture with the segments in ink (playbackfixture::inkedHalf).
    explicit PlaybackScene(const std::vector<fixtures::LineRow> &lines = playbackfixture::small(),
                           DeviceMaker makeDevice = {}, bool startAudio = true, bool inked = false)
    {
        QDir(work.path()).mkpath(QStringLiteral("DB_ama"));
        tables = work.filePath(QStringLiteral("DB_ama"));
        playbackfixture::writeTables(tables, lines,
                                     inked ? playbackfixture::inkedPages(lines)
                                           : std::vector<fixtures::PageRow>{});
        ReadingSessionSetup setup;
        setup.workingDir = work.path();
        setup.openContent = [folder = tables] {
            return std::make_unique<ContentDatabase>(TableFolder{folder});
        };
        setup.makeAudioDevice = [this, lines, makeDevice]() -> std::unique_ptr<AudioDevice> {
            if (makeDevice)
                return makeDevice(work.path());
            auto made = std::make_unique<VirtualAudioDevice>();
            playbackfixture::addSounds(*made, work.path(), lines);
            made->addFile(probeSoundPath(work.path()), 1000);
            device = made.get();
            return made;
        };
        m_session = std::make_unique<ReadingSession>(std::move(setup));
        m_session->open();
        log = std::make_unique<SessionLog>(*m_session);
        if (startAudio)
            this->startAudio();
    }
    ~PlaybackScene()
    {
        log.reset();
        m_session.reset();
    }

    // Makes the device and the player, and lets the queued sound check run.
    void startAudio()
    {
        m_session->startAudio();
        QCoreApplication::processEvents();
        if (device)
            device->calls.clear();
    }

    ReadingSession &session() { return *m_session; }
    TaudioPlayer &player() { return *m_session->player(); }
    PlaybackSequencer &sequencer() { return m_session->sequencer(); }
    HalfPageFollower &follower() { return m_session->follower(); }
    const RepeatOptions &options() { return m_session->options(); }
    const OptionFieldState &field(RepeatField f) { return m_session->options().field(f); }
    PageHalf view() { return m_session->view(); }

    // The surah index's jump: the surah, the ayah, and the half page where the ayah begins.
    void goTo(int sora, int aya)
    {
        m_session->setCurrSora(sora);
        m_session->setCurrAya(aya);
        m_session->showAyaHalf();
    }

    // The sounds opened so far, as labels.
    QStringList opened() const
    {
        QStringList labels;
        for (const QString &call : device->calls)
            if (call.startsWith(QLatin1String("open ")))
                labels << soundLabel(call.mid(5));
        return labels;
    }
    QString playing() { return player().opened() ? soundLabel(player().fileName()) : QString(); }
    bool soundPlays() { return player().opened() && player().getMode() == AudioMode::Playing; }

    // Lets the playing sound run to its end and delivers its notice, with what follows it.
    void finishSound()
    {
        device->advance(std::numeric_limits<quint32>::max());
        NoticeLog::deliver();
    }
    // Lets the pause between the plays of a run pass: the longest pause the options keep.
    void passThePause()
    {
        device->advance(quint32(RepeatOptions::delayCap) * 1000u);
        NoticeLog::deliver();
    }
    // Finishes sounds, and lets the pauses between them pass, until nothing plays any more;
    // false when more than `limit` steps were taken.
    bool runToEnd(int limit = 100)
    {
        for (int n = 0; n < limit; ++n) {
            if (sequencer().playPending() && !sequencer().pendingPlayHeld()) {
                passThePause();
                continue;
            }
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
    // The session's virtual device; null when the test made another one.
    VirtualAudioDevice *device = nullptr;
    std::unique_ptr<SessionLog> log;

private:
    std::unique_ptr<ReadingSession> m_session;
};
