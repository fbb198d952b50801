#include "playback/audiodevice.h"

#include "playback/tempostretcher.h"

#include <QTimer>

quint32 modeOfState(DeviceState state, AudioMode &mode)
{
    switch (state) {
    case DeviceState::Closed:
        return audioresult::NotOpen;
    case DeviceState::Open:
        mode = AudioMode::Open;
        break;
    case DeviceState::Playing:
    case DeviceState::Ended:
        mode = AudioMode::Playing;
        break;
    case DeviceState::Paused:
        mode = AudioMode::Paused;
        break;
    case DeviceState::Stopped:
        mode = AudioMode::Stopped;
        break;
    }
    return audioresult::Ok;
}

QString AudioDevice::errorText(quint32 code) const
{
    switch (code) {
    case audioresult::NotOpen:
        return QStringLiteral("The sound device is not open.");
    case audioresult::FileNotFound:
        return QStringLiteral("The sound file was not found.");
    case audioresult::NameTooLong:
        return QStringLiteral("The sound file name is longer than 256 characters.");
    case audioresult::NoOutput:
        return QStringLiteral("No audio output is available (no sound card or sound server).");
    case audioresult::CannotLoad:
        return QStringLiteral("The sound file cannot be played.");
    case audioresult::LoadTimeout:
        return QStringLiteral("The sound file took too long to load.");
    case audioresult::PlaybackFailed:
        return QStringLiteral("Playback broke off with an error.");
    default:
        return {};
    }
}

void AudioDevice::prepare(const QString &fileName)
{
    Q_UNUSED(fileName);
}

void AudioDevice::callAfter(quint32 ms, QObject *context, std::function<void()> then)
{
    QTimer::singleShot(std::chrono::milliseconds(ms), Qt::PreciseTimer, context, std::move(then));
}

void AudioDevice::checkSound(const QString &probeFile, QObject *context,
                             std::function<void(quint32 result)> done)
{
    QMetaObject::invokeMethod(
        context,
        [this, probeFile, done = std::move(done)] {
            quint32 result = open(probeFile);
            quint32 ms = 0;
            if (result == audioresult::Ok)
                result = length(ms);
            close();
            done(result);
        },
        Qt::QueuedConnection);
}

void AudioDevice::setTempo(double tempo)
{
    const double clamped = tempo::clamp(tempo);
    if (clamped == m_tempo)
        return;
    m_tempo = clamped;
    tempoChanged();
}

void AudioDevice::setTempoFilter(std::function<bool(const QString &)> stretched)
{
    m_stretched = std::move(stretched);
    tempoChanged();
}

double AudioDevice::tempoFor(const QString &fileName) const
{
    return !m_stretched || m_stretched(fileName) ? m_tempo : 1.0;
}
