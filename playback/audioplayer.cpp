#include "playback/audioplayer.h"

#include "playback/soundfaulttext.h"
#include "shell/faulttexts.h"
#include "shell/userdialogs.h"

TaudioPlayer::TaudioPlayer(AudioDevice &device, QObject *parent)
    : QObject(parent), m_device(device)
{
    connect(&m_device, &AudioDevice::ended, this, &TaudioPlayer::onDeviceEnded);
    connect(&m_device, &AudioDevice::failed, this, &TaudioPlayer::onDeviceFailed);
}

quint32 TaudioPlayer::open(const QString &fileName)
{
    m_attempted = fileName;
    // A longer name is refused whole: cutting it would name another file.
    if (fileName.size() > maxFileNameLength)
        return m_lastError = audioresult::NameTooLong;
    cutOff();
    m_fileName = fileName;
    m_lastError = m_device.open(fileName);
    if (m_lastError != audioresult::Ok)
        return m_lastError;
    m_opened = true;
    quint32 length = 0;
    const quint32 result = m_lastError = m_device.length(length);
    if (result != audioresult::Ok) {
        close();
        showMciError(result);
        return result;
    }
    m_length = length;
    return audioresult::Ok;
}

quint32 TaudioPlayer::close()
{
    emit closing();
    cutOff();
    m_lastError = m_device.close();
    m_opened = false;
    if (m_lastError != audioresult::Ok)
        return m_lastError;
    emit closed();
    return audioresult::Ok;
}

bool TaudioPlayer::startPlay(NoticeReceiver receiver, const QString &fileName)
{
    close();
    const quint32 openResult = open(fileName);
    if (openResult != audioresult::Ok) {
        showMciError(openResult);
        return false;
    }
    const quint32 playResult = m_lastError = m_device.play();
    if (playResult != audioresult::Ok) {
        // Closed on the spot: the timer, the options and the pictures stay as they are.
        m_lastError = m_device.close();
        m_opened = false;
        showMciError(playResult);
        return false;
    }
    m_pending = receiver;
    return true;
}

void TaudioPlayer::playTargama(NoticeReceiver receiver, const QString &fileName)
{
    if (startPlay(receiver, fileName))
        emit targamaStarted(receiver);
}

void TaudioPlayer::playAya(NoticeReceiver receiver, const QString &fileName)
{
    if (startPlay(receiver, fileName))
        emit ayaStarted(receiver);
}

void TaudioPlayer::pause()
{
    m_lastError = m_device.pause();
    if (m_lastError != audioresult::Ok)
        showMciError(m_lastError);
}

void TaudioPlayer::resume()
{
    m_lastError = m_device.resume();
    if (m_lastError != audioresult::Ok)
        showMciError(m_lastError);
}

void TaudioPlayer::stop()
{
    m_lastError = m_device.stop();
    if (m_lastError != audioresult::Ok) {
        showMciError(m_lastError);
        return;
    }
    cutOff();
}

AudioMode TaudioPlayer::getMode()
{
    if (!m_opened) {
        m_mode = AudioMode::Closed;
        return m_mode;
    }
    AudioMode mode = m_mode;
    const quint32 result = m_lastError = m_device.mode(mode);
    if (result != audioresult::Ok) {
        close();
        showMciError(result);
        return AudioMode::Closed;
    }
    m_mode = mode;
    return m_mode;
}

quint32 TaudioPlayer::getPosition()
{
    quint32 position = 0;
    const quint32 result = m_lastError = m_device.position(position);
    if (result != audioresult::Ok) {
        close();
        showMciError(result);
        return 0;
    }
    m_position = position;
    return m_position;
}

void TaudioPlayer::prepare(const QString &fileName)
{
    if (!fileName.isEmpty() && fileName.size() <= maxFileNameLength)
        m_device.prepare(fileName);
}

bool TaudioPlayer::isValidEndNotice(NoticeStatus status)
{
    return status == NoticeStatus::Successful && getMode() == AudioMode::Playing &&
           getPosition() == m_length;
}

void TaudioPlayer::showMciError(quint32 code, const QString &file)
{
    userDialogs().beep();
    QString text;
    if (m_language != InterfaceLanguage::Unchosen)
        text = faulttext::soundFault(m_language, code, file.isEmpty() ? m_attempted : file);
    if (text.isEmpty())
        text = m_device.errorText(code);
    userDialogs().errorBox(QStringLiteral("MCI Error"),
                           text.isEmpty() ? QStringLiteral("Unknown Error") : text);
}

void TaudioPlayer::cutOff()
{
    ++m_generation;
    if (m_pending) {
        post(*m_pending, NoticeStatus::Aborted);
        m_pending.reset();
    }
}

void TaudioPlayer::post(NoticeReceiver receiver, NoticeStatus status)
{
    // Delivered from the event loop, never from inside a device callback, so the receiver
    // may start the next sound at once.
    QMetaObject::invokeMethod(
        this,
        [this, receiver, status, generation = m_generation] {
            NoticeStatus delivered = status;
            if (status == NoticeStatus::Successful && generation != m_generation)
                delivered = NoticeStatus::Superseded;
            emit notice(receiver, delivered);
        },
        Qt::QueuedConnection);
}

bool TaudioPlayer::sounding()
{
    return m_opened && m_pending && getMode() == AudioMode::Playing;
}

void TaudioPlayer::onDeviceEnded()
{
    if (!m_pending)
        return;
    const NoticeReceiver receiver = *m_pending;
    m_pending.reset();
    post(receiver, NoticeStatus::Successful);
}

void TaudioPlayer::onDeviceFailed()
{
    if (!m_pending)
        return;
    const NoticeReceiver receiver = *m_pending;
    m_pending.reset();
    post(receiver, NoticeStatus::Failure);
}
