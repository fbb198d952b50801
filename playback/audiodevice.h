// The sound device the audio player drives: one sound file at a time, opened, played, paused,
// resumed, stopped and closed, with its state, position and length read back on request.
// Two implementations: QtAudioDevice plays through Qt Multimedia, VirtualAudioDevice runs on a
// clock that a test advances. Positions and lengths are milliseconds.
#pragma once

#include "playback/audioresult.h"

#include <QObject>
#include <QString>
#include <functional>

// The player's mode codes, as the reading window compares them.
enum class AudioMode : qint8
{
    Closed = 0, // also "not ready"
    Paused = 1,
    Playing = 2, // also a sound that has played to its end and not been stopped
    Stopped = 3,
    Open = 4,
    Recording = 5,
    Seeking = 6
};

// Where a device's sound stands. Ended is a sound that has played to its end by itself.
enum class DeviceState
{
    Closed,
    Open,
    Playing,
    Paused,
    Stopped,
    Ended
};

// The mode a device in `state` reports: NotOpen when closed, otherwise Ok with `mode` set (an
// ended sound reports Playing).
quint32 modeOfState(DeviceState state, AudioMode &mode);

class AudioDevice : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens `fileName`, closing whatever was open. When it returns 0 the sound is loaded and
    // length() is known.
    virtual quint32 open(const QString &fileName) = 0;
    // NotOpen when nothing is open.
    virtual quint32 close() = 0;
    // Plays the open sound from its start; ended() follows when it plays to its end.
    virtual quint32 play() = 0;
    // Pausing a sound that does not play, or resuming one that is not paused, changes nothing.
    virtual quint32 pause() = 0;
    virtual quint32 resume() = 0;
    // Stops at the position reached; the sound stays open.
    virtual quint32 stop() = 0;

    // Status queries; NotOpen when nothing is open. A sound that has played to its end reports
    // Playing and a position equal to its length until it is stopped or closed.
    virtual quint32 mode(AudioMode &mode) const = 0;
    virtual quint32 position(quint32 &ms) const = 0;
    virtual quint32 length(quint32 &ms) const = 0;

    // The text of a result code, or the empty text for a code the device does not know.
    virtual QString errorText(quint32 code) const;

    // A hint that `fileName` is likely the next file opened: a device may load it ahead so that
    // the next open() and play() start at once. It changes nothing the device reports and
    // nothing it has open; by default it is ignored.
    virtual void prepare(const QString &fileName);

    // Runs `then` once `ms` milliseconds of the device's own clock have passed, from the event
    // loop; nothing runs once `context` is gone. A real device counts the system's monotonic
    // time, the virtual one the time its owner advances, so waits between sounds are measured
    // on the clock the sounds play on.
    virtual void callAfter(quint32 ms, QObject *context, std::function<void()> then);

    // Checks that `probeFile` can be opened and played here, without holding the caller; `done`
    // gets the result code from the event loop (nothing once `context` is gone). By default
    // the file is opened and closed again.
    virtual void checkSound(const QString &probeFile, QObject *context,
                            std::function<void(quint32 result)> done);
    // True while the device waits inside one of its own calls (a local event loop): it must
    // not be closed or destroyed before that call returns.
    virtual bool waiting() const { return false; }

    // The tempo sounds play at, 0.5 to 1.5 in steps of 0.05 (tempo::clamp), their pitch kept;
    // 1.0 plays them as recorded. Positions and lengths stay in the sound's own time, so a
    // position is where the reciter is in his recording: at 0.75 it moves 0.75 ms for every
    // millisecond heard, and a turn at a fraction of the length comes where it comes at 1.0.
    // callAfter() waits stay in real time. A playing sound takes a new tempo at once.
    void setTempo(double tempo);
    double tempo() const { return m_tempo; }
    // Which files the tempo applies to (by default every file); the others play at 1.0.
    void setTempoFilter(std::function<bool(const QString &fileName)> stretched);
    // The tempo `fileName` plays at.
    double tempoFor(const QString &fileName) const;

protected:
    // The tempo or its filter has changed; a device applies it to the sound it has open.
    virtual void tempoChanged() {}

signals:
    // The sound started by play() has reached its end by itself.
    void ended();
    // The sound started by play() broke off with an error (the code's text tells which).
    void failed(quint32 code);

private:
    double m_tempo = 1.0;
    std::function<bool(const QString &)> m_stretched;
};
