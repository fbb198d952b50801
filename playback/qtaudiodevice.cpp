#include "playback/qtaudiodevice.h"

#include "playback/logging.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <limits>

void selectMediaBackend()
{
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

QtAudioDevice::QtAudioDevice(QObject *parent) : AudioDevice(parent) {}

QtAudioDevice::~QtAudioDevice()
{
    if (m_player)
        m_player->disconnect(this);
}

void QtAudioDevice::createPlayer()
{
    if (m_player)
        return;
    selectMediaBackend();
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &QtAudioDevice::onStatusChanged);
    connect(m_player, &QMediaPlayer::errorOccurred, this, &QtAudioDevice::onError);
}

void QtAudioDevice::unload()
{
    m_state = State::Closed;
    m_length = 0;
    if (m_player) {
        m_player->stop();
        m_player->setSource(QUrl());
    }
}

quint32 QtAudioDevice::open(const QString &fileName)
{
    unload();
    if (!QFileInfo(fileName).isFile())
        return audioresult::FileNotFound;
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull() || QMediaDevices::audioOutputs().isEmpty())
        return audioresult::NoOutput;
    createPlayer();
    m_output->setDevice(output);

    // The player loads in the background; wait here so the caller knows the result and the
    // length when open() returns.
    QEventLoop loop;
    bool timedOut = false;
    auto settled = [this] {
        const QMediaPlayer::MediaStatus s = m_player->mediaStatus();
        return s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::InvalidMedia ||
               m_player->error() != QMediaPlayer::NoError;
    };
    const auto statusLink = connect(m_player, &QMediaPlayer::mediaStatusChanged, &loop, [&] {
        if (settled())
            loop.quit();
    });
    const auto errorLink =
        connect(m_player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    m_player->setSource(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
    if (!settled()) {
        timeout.start(loadTimeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    disconnect(statusLink);
    disconnect(errorLink);

    if (m_player->error() != QMediaPlayer::NoError ||
        m_player->mediaStatus() != QMediaPlayer::LoadedMedia) {
        m_backendText = m_player->errorString();
        qCDebug(lcPlayback) << "cannot load" << fileName << m_player->mediaStatus()
                            << m_backendText;
        // The backend keeps a failed load's error into the next one: start afresh.
        m_player->disconnect(this);
        delete m_player;
        delete m_output;
        m_player = nullptr;
        m_output = nullptr;
        m_state = State::Closed;
        return timedOut ? audioresult::LoadTimeout : audioresult::CannotLoad;
    }
    m_length =
        quint32(qBound<qint64>(0, m_player->duration(), std::numeric_limits<quint32>::max()));
    m_state = State::Open;
    return audioresult::Ok;
}

quint32 QtAudioDevice::close()
{
    if (m_state == State::Closed)
        return audioresult::NotOpen;
    unload();
    return audioresult::Ok;
}

quint32 QtAudioDevice::play()
{
    if (m_state == State::Closed)
        return audioresult::NotOpen;
    // The backend of Qt 6.4 crashes when it starts playing without any audio output.
    if (QMediaDevices::audioOutputs().isEmpty())
        return audioresult::NoOutput;
    m_state = State::Playing;
    m_player->setPosition(0);
    m_player->play();
    return audioresult::Ok;
}

quint32 QtAudioDevice::pause()
{
    if (m_state == State::Closed)
        return audioresult::NotOpen;
    if (m_state == State::Playing) {
        m_player->pause();
        m_state = State::Paused;
    }
    return audioresult::Ok;
}

quint32 QtAudioDevice::resume()
{
    if (m_state == State::Closed)
        return audioresult::NotOpen;
    if (m_state == State::Paused) {
        if (QMediaDevices::audioOutputs().isEmpty())
            return audioresult::NoOutput;
        m_player->play();
        m_state = State::Playing;
    }
    return audioresult::Ok;
}

quint32 QtAudioDevice::stop()
{
    if (m_state == State::Closed)
        return audioresult::NotOpen;
    if (m_state == State::Playing || m_state == State::Paused) {
        m_player->pause(); // QMediaPlayer::stop() would rewind; a stopped sound keeps its place
        m_stoppedAt = quint32(qBound<qint64>(0, m_player->position(), m_length));
    } else if (m_state == State::Ended) {
        m_stoppedAt = m_length;
    } else if (m_state == State::Open) {
        m_stoppedAt = 0;
    }
    m_state = State::Stopped;
    return audioresult::Ok;
}

quint32 QtAudioDevice::mode(AudioMode &mode) const
{
    return modeOfState(m_state, mode);
}

quint32 QtAudioDevice::position(quint32 &ms) const
{
    if (m_state == State::Closed)
        return audioresult::NotOpen;
    if (m_state == State::Ended)
        ms = m_length;
    else if (m_state == State::Stopped)
        ms = m_stoppedAt;
    else
        ms = quint32(qBound<qint64>(0, m_player->position(), m_length));
    return audioresult::Ok;
}

quint32 QtAudioDevice::length(quint32 &ms) const
{
    if (m_state == State::Closed)
        return audioresult::NotOpen;
    ms = m_length;
    return audioresult::Ok;
}

QString QtAudioDevice::errorText(quint32 code) const
{
    const QString text = AudioDevice::errorText(code);
    if ((code == audioresult::CannotLoad || code == audioresult::PlaybackFailed) &&
        !m_backendText.isEmpty())
        return text + QLatin1Char(' ') + m_backendText;
    return text;
}

void QtAudioDevice::onStatusChanged()
{
    if (m_state == State::Playing && m_player->mediaStatus() == QMediaPlayer::EndOfMedia) {
        m_state = State::Ended;
        emit ended();
    }
}

void QtAudioDevice::onError()
{
    if (m_state != State::Playing && m_state != State::Paused)
        return;
    m_backendText = m_player->errorString();
    qCDebug(lcPlayback) << "playback failed:" << m_backendText;
    m_player->pause();
    m_stoppedAt = quint32(qBound<qint64>(0, m_player->position(), m_length));
    m_state = State::Stopped;
    emit failed(audioresult::PlaybackFailed);
}
