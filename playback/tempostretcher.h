// A slower or faster reciter with the same voice: the samples of one sound after another go
// through SoundTouch's time-stretching (WSOLA: pieces of the sound are overlapped where they
// match best, so the pitch stays and the length scales by 1/tempo). SoundTouch is made for
// tempo change of speech and music in real time, is LGPL (Rubber Band is GPL), takes samples
// in pieces as the decoder delivers them, and trims its last output to the stretched length,
// so one sound follows the next without added silence.
// Bytes in the sink's format go in and come out; nothing here knows the audio output.
#pragma once

#include "shell/readersettings.h" // the tempo's range and steps

#include <QAudioFormat>
#include <QByteArray>
#include <memory>
#include <vector>

namespace soundtouch {
class SoundTouch;
}

class TempoStretcher
{
public:
    explicit TempoStretcher(const QAudioFormat &format);
    ~TempoStretcher();

    // Whether samples of this format can be stretched (16- and 32-bit integers, floats).
    static bool supports(const QAudioFormat &format);

    const QAudioFormat &format() const { return m_format; }
    void setTempo(double tempo);
    double tempo() const { return m_tempo; }

    // Forgets what is inside, for a new sound.
    void reset();
    // Takes `size` bytes of whole frames and appends to `out` what comes out of them.
    void put(const char *bytes, qint64 size, QByteArray &out);
    // The sound has no more samples: appends the last ones (as many as the stretched length
    // asks for, no padding) and makes ready for the next sound.
    void finish(QByteArray &out);

    // How long the end of a stretched sound fades out (see finish()).
    static constexpr int endFadeMs = 5;

    // A whole sound stretched at once (for tests and the benchmark).
    QByteArray stretch(const QByteArray &sound);

private:
    void receive(QByteArray &out);

    QAudioFormat m_format;
    double m_tempo = 1.0;
    std::unique_ptr<soundtouch::SoundTouch> m_touch;
    std::vector<float> m_buffer;
};
