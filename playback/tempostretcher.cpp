/*
 * Changes the tempo of PCM sound by turning the samples into floats, passing them through
 * SoundTouch and turning the result back into the same format. For each sound, put is called for
 * its pieces in order and then finish once, which drains the rest, fades the end and clears the
 * state; reset abandons a sound midway. Both put and finish collect output through receive, and
 * everything is appended to the caller's array. The float buffer is shared by input and output, so
 * one object handles one sound at a time.
 */
#include "playback/tempostretcher.h"

#include <SoundTouch.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Dividing by these maps the integer range to -1.0 up to just under 1.0; receive multiplies by the
// same values, so the two directions must stay in step.
constexpr float int16Scale = 32768.0f;
constexpr float int32Scale = 2147483648.0f;

} // namespace

TempoStretcher::TempoStretcher(const QAudioFormat &format)
    : m_format(format), m_touch(std::make_unique<soundtouch::SoundTouch>())
{
    // For a format that supports accepts, these limits change nothing.
    m_touch->setSampleRate(uint(std::max(1, format.sampleRate())));
    m_touch->setChannels(uint(std::clamp(format.channelCount(), 1, 16)));
    m_touch->setPitch(1.0);
    m_touch->setRate(1.0);
    m_touch->setTempo(m_tempo);
    // Pieces of 40 ms matched within 15 ms and overlapped over 8 ms: SoundTouch's advice for
    // speech, which keeps a voice's periods whole better than its defaults tuned for music.
    m_touch->setSetting(SETTING_SEQUENCE_MS, 40);
    m_touch->setSetting(SETTING_SEEKWINDOW_MS, 15);
    m_touch->setSetting(SETTING_OVERLAP_MS, 8);
}

// Defined here, where SoundTouch is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TempoStretcher::~TempoStretcher() = default;

bool TempoStretcher::supports(const QAudioFormat &format)
{
    const auto sample = format.sampleFormat();
    return format.sampleRate() > 0 && format.channelCount() >= 1 && format.channelCount() <= 16 &&
           (sample == QAudioFormat::Int16 || sample == QAudioFormat::Int32 ||
            sample == QAudioFormat::Float);
}

void TempoStretcher::setTempo(double tempo)
{
    // The limited value is stored, so tempo() reports what is in use and not what was asked for.
    m_tempo = tempo::clamp(tempo);
    m_touch->setTempo(m_tempo);
}

void TempoStretcher::reset()
{
    // Drops samples waiting on both the input and output side; tempo and the other settings stay.
    m_touch->clear();
}

void TempoStretcher::put(const char *bytes, qint64 size, QByteArray &out)
{
    const int channels = m_format.channelCount();
    const int bytesPerFrame = m_format.bytesPerFrame();
    if (bytesPerFrame <= 0)
        return;
    // Bytes after the last whole frame are not carried over to the next call: 10 bytes of 16-bit
    // stereo give 2 frames and leave 2 bytes unused.
    const qint64 frames = size / bytesPerFrame;
    if (frames <= 0)
        return;
    m_buffer.resize(std::size_t(frames * channels));
    const qint64 samples = frames * channels;
    switch (m_format.sampleFormat()) {
    case QAudioFormat::Int16:
        for (qint64 i = 0; i < samples; ++i) {
            qint16 v;
            // Copied bytewise because a char pointer need not be aligned for the sample type.
            std::memcpy(&v, bytes + i * 2, 2);
            m_buffer[std::size_t(i)] = float(v) / int16Scale;
        }
        break;
    case QAudioFormat::Int32:
        for (qint64 i = 0; i < samples; ++i) {
            qint32 v;
            std::memcpy(&v, bytes + i * 4, 4);
            m_buffer[std::size_t(i)] = float(v) / int32Scale;
        }
        break;
    case QAudioFormat::Float:
        std::memcpy(m_buffer.data(), bytes, std::size_t(samples) * sizeof(float));
        break;
    default:
        return;
    }
    // SoundTouch counts frames here, not single values, and copies them into its own queue, so
    // receive may then overwrite m_buffer.
    m_touch->putSamples(m_buffer.data(), uint(frames));
    receive(out);
}

void TempoStretcher::finish(QByteArray &out)
{
    // The array may already hold earlier sound; the fade must not reach back beyond what this call
    // appends.
    const qint64 start = out.size();
    m_touch->flush();
    receive(out);
    m_touch->clear();
    // The flush cuts the stretched sound at its expected length, which at a fast tempo can fall
    // inside a wave: the last milliseconds fade out so the next sound starts without a click.
    const int frame = m_format.bytesPerFrame();
    const int channels = m_format.channelCount();
    // At 48000 Hz the fade is 48000 * 5 / 1000 = 240 frames, with gain 0.5 at k = 120. A shorter
    // tail fades over its own length, and with nothing appended the loop is skipped, so the
    // division by fade never meets zero.
    const qint64 fade = std::min<qint64>((out.size() - start) / std::max(1, frame),
                                         qint64(m_format.sampleRate()) * endFadeMs / 1000);
    char *data = out.data();
    const qint64 last = out.size() / std::max(1, frame);
    for (qint64 k = 0; k < fade; ++k) {
        // k frames before the end: gain from 0 at the last frame up to nearly 1.
        const float gain = 0.5f - 0.5f * std::cos(float(M_PI) * float(k) / float(fade));
        for (int c = 0; c < channels; ++c) {
            char *at = data + (last - 1 - k) * frame + c * m_format.bytesPerSample();
            switch (m_format.sampleFormat()) {
            case QAudioFormat::Int16: {
                qint16 v;
                std::memcpy(&v, at, 2);
                v = qint16(std::lrint(v * gain));
                std::memcpy(at, &v, 2);
                break;
            }
            case QAudioFormat::Int32: {
                qint32 v;
                std::memcpy(&v, at, 4);
                // Worked in double because a float cannot hold every 32-bit sample exactly.
                v = qint32(std::llrint(double(v) * gain));
                std::memcpy(at, &v, 4);
                break;
            }
            default: {
                float v;
                std::memcpy(&v, at, 4);
                v *= gain;
                std::memcpy(at, &v, 4);
                break;
            }
            }
        }
    }
}

void TempoStretcher::receive(QByteArray &out)
{
    const int channels = m_format.channelCount();
    const int bytesPerSample = m_format.bytesPerSample();
    for (;;) {
        // Asked again after each batch until nothing is ready; early in a sound that can be at
        // once, so put may append nothing.
        const uint ready = m_touch->numSamples();
        if (ready == 0)
            return;
        m_buffer.resize(std::size_t(ready) * channels);
        const uint frames = m_touch->receiveSamples(m_buffer.data(), ready);
        if (frames == 0)
            return;
        const qint64 samples = qint64(frames) * channels;
        const qint64 start = out.size();
        out.resize(start + samples * bytesPerSample);
        // Taken only after the resize, which may move the array's storage.
        char *to = out.data() + start;
        switch (m_format.sampleFormat()) {
        case QAudioFormat::Int16:
            for (qint64 i = 0; i < samples; ++i) {
                // Overlapped pieces can exceed full scale, and even 1.0 gives 32768, one above the
                // largest qint16; without the limit the conversion could wrap into a loud click.
                const float s = std::clamp(m_buffer[std::size_t(i)] * int16Scale, -32768.0f,
                                           32767.0f);
                const qint16 v = qint16(std::lrint(s));
                std::memcpy(to + i * 2, &v, 2);
            }
            break;
        case QAudioFormat::Int32:
            for (qint64 i = 0; i < samples; ++i) {
                // In float the upper limit would round up to 2147483648, which no longer fits a
                // qint32.
                const double s = std::clamp(double(m_buffer[std::size_t(i)]) * int32Scale,
                                            -2147483648.0, 2147483647.0);
                const qint32 v = qint32(std::llrint(s));
                std::memcpy(to + i * 4, &v, 4);
            }
            break;
        default:
            std::memcpy(to, m_buffer.data(), std::size_t(samples) * sizeof(float));
            break;
        }
    }
}

QByteArray TempoStretcher::stretch(const QByteArray &sound)
{
    QByteArray out;
    // Leftovers of an unfinished sound would otherwise come out at the start of this one.
    reset();
    put(sound.constData(), sound.size(), out);
    finish(out);
    return out;
}
