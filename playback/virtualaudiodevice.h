// A sound device without sound: files are names with a length, and time passes only when the
// owner advances the clock. Tests of the player, the half-page following and the sequencer
// run on it in a fraction of a second and land exactly on the moments they check.
#pragma once

#include "playback/audiodevice.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <vector>

class VirtualAudioDevice : public AudioDevice
{
    Q_OBJECT
public:
    enum class Operation
    {
        Open,
        Close,
        Play,
        Pause,
        Resume,
        Stop,
        Mode,
        Position,
        Length
    };

    using AudioDevice::AudioDevice;

    // A file that open() finds, `lengthMs` long.
    void addFile(const QString &fileName, quint32 lengthMs);
    // The file is missing from now on: opening it fails as a missing file does.
    void removeFile(const QString &fileName) { m_files.remove(fileName); }
    // The next call of `op` fails with `code` and changes nothing.
    void failNext(Operation op, quint32 code);
    // Moves the clock on: a playing sound advances (by ms x its tempo), and ends (ended()) when it reaches its
    // length. A paused, stopped or merely open sound stays where it is. Waits asked for with
    // callAfter() whose time has come then run, in the order they fall due.
    void advance(quint32 ms);
    // The device's clock, in milliseconds since it was made.
    quint64 clock() const { return m_clock; }
    // Waits asked for and not yet run.
    int waitsPending() const { return int(m_waits.size()); }
    // Breaks off the playing sound with an error, as a damaged file would.
    void breakOff(quint32 code);

    // The operations called, in order ("open <name>", "play", "close", ...). Status queries
    // and hints are not recorded.
    QStringList calls;
    // The files named by prepare(), in order.
    QStringList prepared;
    bool isOpen() const { return m_state != State::Closed; }

    quint32 open(const QString &fileName) override;
    quint32 close() override;
    quint32 play() override;
    quint32 pause() override;
    quint32 resume() override;
    quint32 stop() override;
    quint32 mode(AudioMode &mode) const override;
    quint32 position(quint32 &ms) const override;
    quint32 length(quint32 &ms) const override;
    void prepare(const QString &fileName) override { prepared << fileName; }
    void callAfter(quint32 ms, QObject *context, std::function<void()> then) override;

private:
    using State = DeviceState;
    bool takeFailure(Operation op, quint32 &code) const;

    QHash<QString, quint32> m_files;
    mutable QMap<Operation, quint32> m_failures;
    State m_state = State::Closed;
    quint32 m_length = 0;
    quint32 m_position = 0;
    double m_fraction = 0; // of a millisecond, at another tempo
    QString m_fileName;
    quint64 m_clock = 0;
    struct Wait
    {
        quint64 due;
        QPointer<QObject> context;
        std::function<void()> then;
    };
    std::vector<Wait> m_waits;
};
