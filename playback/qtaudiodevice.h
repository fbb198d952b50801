// The sound device of the running reader, on Qt Multimedia. A file is checked and measured by a
// media player that never plays, decoded to samples by an audio decoder, and played on one audio
// sink that stays open for the device's whole life. Keeping the sink means a new sound starts
// as soon as its first samples are written, and the position is what the sink reports as
// played, so both are exact to a few milliseconds; a file named by prepare() is decoded while
// the current one plays.
#pragma once

#include "playback/audiodevice.h"

#include <QAudioFormat>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

class QAudioSink;
class TempoStretcher;
class QIODevice;
class QMediaPlayer;

// Makes Qt Multimedia use its FFmpeg backend (the GStreamer one cannot play the reader's MP3
// files here). Call it before the first media object of the run exists; a backend chosen in
// the environment is kept.
void selectMediaBackend();

// Loads the media backend's plugin, and the many libraries it links, on a helper thread: the
// first media object of the run (the sound output's check) then finds them loaded instead of
// holding the user-interface thread while they load. Once a run; the backend is chosen first.
void preloadMediaBackend();

class QtAudioDevice : public AudioDevice
{
    Q_OBJECT
public:
    explicit QtAudioDevice(QObject *parent = nullptr);
    ~QtAudioDevice() override;

    // Checks the file and reads its length, waiting in a local event loop that lets no user
    // input through (timers and posted events, notices among them, do run); refuses at once
    // when there is no audio output at all.
    quint32 open(const QString &fileName) override;
    quint32 close() override;
    quint32 play() override;
    quint32 pause() override;
    quint32 resume() override;
    quint32 stop() override;
    quint32 mode(AudioMode &mode) const override;
    quint32 position(quint32 &ms) const override;
    quint32 length(quint32 &ms) const override;
    // The texts of loading and playback failures carry the backend's own words.
    QString errorText(quint32 code) const override;
    // Starts decoding the file, unless it is the one open or already being decoded, or no sound
    // has been opened yet.
    void prepare(const QString &fileName) override;
    // Wakes the output and loads the file in the background.
    void checkSound(const QString &probeFile, QObject *context,
                    std::function<void(quint32 result)> done) override;
    bool waiting() const override { return m_waiting > 0; }

protected:
    void tempoChanged() override;

public:
    // How long open() waits for a file to load.
    static constexpr int loadTimeoutMs = 10000;
    // What the sink holds ahead of the ear: room for the window's longer pauses, and the most
    // of a cut-off sound that can still be heard after it.
    static constexpr int sinkBufferMs = 100;
    // How often the sink is fed and the end looked for while a sound plays.
    static constexpr int feedIntervalMs = 5;
    // A decoder that delivers nothing for this long while its samples are awaited has failed.
    static constexpr int stallTimeoutMs = 5000;

private:
    using State = DeviceState;
    struct Pcm;

    quint32 probe(const QString &path);
    // The last step of checkSound: a media player that loads the file and never plays it.
    void startCheck(const QString &probeFile, const std::function<void(quint32 result)> &report);
    std::unique_ptr<Pcm> startDecoding(const QString &path);
    // Makes the sink when there is none; with `wait`, returns once the output keeps pace.
    bool ensureSink(bool wait);
    // Returns once the sound system has been reached (see whenSoundSystemReached), waiting in a
    // local event loop that lets no user input through.
    void waitForSoundSystem();
    bool outputSettled();
    void waitForSettling();
    void unload();
    void feed();
    // The sound has ended once the sink has played every sample written.
    void endOncePlayed();
    void breakOff(const QString &why);
    qint64 usecsFor(qint64 bytes) const;
    quint32 playedMs() const;

    // The tempo: a sound at another tempo than 1.0 goes through the stretcher on its way to
    // the sink; a position is measured from an anchor (where the sound stood at a moment of
    // the sink's clock) at the tempo since then.
    void startTempo();
    void anchorTempo(double tempo);
    void feedStretched();

    QMediaPlayer *m_probe = nullptr;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_sinkIo = nullptr;
    QAudioFormat m_format;
    bool m_sinkSuspended = false;
    qint64 m_written = 0;       // bytes written to the sink since it started
    qint64 m_soundStart = 0;    // where the playing sound's first byte lies in that stream
    qint64 m_offset = 0;        // bytes of the playing sound written so far
    QElapsedTimer m_sinceWrite; // since samples were last written, or the sound (re)started

    std::unique_ptr<Pcm> m_sound;
    std::unique_ptr<Pcm> m_prepared;
    QTimer m_feedTimer;

    State m_state = State::Closed;
    quint32 m_length = 0;
    quint32 m_heldAt = 0; // the position of a paused or stopped sound
    QString m_backendText;
    bool m_settling = false; // the sink is new and the output has not asked for samples yet
    QElapsedTimer m_sinceSinkStart;
    QTimer m_settleTimer;
    int m_waiting = 0; // local event loops running inside the device

    QString m_fileName;                        // the file open, as open() was given it
    std::unique_ptr<TempoStretcher> m_stretcher;
    bool m_stretching = false; // the playing sound goes through the stretcher
    bool m_stretchFlushed = false;
    QByteArray m_stretched;   // stretched bytes not yet in the sink
    qint64 m_stretchedAt = 0; // how much of them has gone in
    double m_playTempo = 1.0;
    double m_anchorMs = 0;     // the sound's position at the anchor
    qint64 m_anchorUsecs = 0;  // the sink's processed time at the anchor
};
