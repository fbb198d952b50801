#include "playback/virtualaudiodevice.h"

#include <algorithm>

void VirtualAudioDevice::addFile(const QString &fileName, quint32 lengthMs)
{
    m_files.insert(fileName, lengthMs);
}

void VirtualAudioDevice::failNext(Operation op, quint32 code)
{
    m_failures.insert(op, code);
}

bool VirtualAudioDevice::takeFailure(Operation op, quint32 &code) const
{
    const auto it = m_failures.constFind(op);
    if (it == m_failures.cend())
        return false;
    code = *it;
    m_failures.erase(it);
    return true;
}

void VirtualAudioDevice::advance(quint32 ms)
{
    m_clock += ms;
    if (m_state == State::Playing) {
        // At another tempo the sound moves on by tempo x ms; the fraction of a millisecond
        // left over is kept for the next advance.
        const double moved = m_fraction + ms * tempoFor(m_fileName);
        const auto whole = quint64(moved);
        if (whole < m_length - m_position) {
            m_position += quint32(whole);
            m_fraction = moved - double(whole);
        } else {
            m_position = m_length;
            m_state = State::Ended;
            emit ended();
        }
    }
    // A wait that runs may ask for another; that one waits for the next advance.
    for (;;) {
        auto due = std::min_element(m_waits.begin(), m_waits.end(),
                                    [](const Wait &a, const Wait &b) { return a.due < b.due; });
        if (due == m_waits.end() || due->due > m_clock)
            return;
        Wait wait = std::move(*due);
        m_waits.erase(due);
        if (wait.context)
            wait.then();
    }
}

void VirtualAudioDevice::callAfter(quint32 ms, QObject *context, std::function<void()> then)
{
    m_waits.push_back({m_clock + ms, context, std::move(then)});
}

void VirtualAudioDevice::breakOff(quint32 code)
{
    if (m_state != State::Playing && m_state != State::Paused)
        return;
    m_state = State::Stopped;
    emit failed(code);
}

quint32 VirtualAudioDevice::open(const QString &fileName)
{
    calls << QStringLiteral("open ") + fileName;
    quint32 code;
    if (takeFailure(Operation::Open, code))
        return code;
    const auto it = m_files.constFind(fileName);
    if (it == m_files.cend())
        return audioresult::FileNotFound;
    m_state = State::Open;
    m_length = *it;
    m_position = 0;
    m_fraction = 0;
    m_fileName = fileName;
    return audioresult::Ok;
}

quint32 VirtualAudioDevice::close()
{
    calls << QStringLiteral("close");
    quint32 code;
    if (takeFailure(Operation::Close, code))
        return code;
    if (m_state == State::Closed)
        return audioresult::NotOpen;
    m_state = State::Closed;
    return audioresult::Ok;
}

quint32 VirtualAudioDevice::play()
{
    calls << QStringLiteral("play");
    quint32 code;
    if (takeFailure(Operation::Play, code))
        return code;
    if (m_state == State::Closed)
        return audioresult::NotOpen;
    m_position = 0;
    m_fraction = 0;
    m_state = State::Playing;
    return audioresult::Ok;
}

quint32 VirtualAudioDevice::pause()
{
    calls << QStringLiteral("pause");
    quint32 code;
    if (takeFailure(Operation::Pause, code))
        return code;
    if (m_state == State::Closed)
        return audioresult::NotOpen;
    if (m_state == State::Playing)
        m_state = State::Paused;
    return audioresult::Ok;
}

quint32 VirtualAudioDevice::resume()
{
    calls << QStringLiteral("resume");
    quint32 code;
    if (takeFailure(Operation::Resume, code))
        return code;
    if (m_state == State::Closed)
        return audioresult::NotOpen;
    if (m_state == State::Paused)
        m_state = State::Playing;
    return audioresult::Ok;
}

quint32 VirtualAudioDevice::stop()
{
    calls << QStringLiteral("stop");
    quint32 code;
    if (takeFailure(Operation::Stop, code))
        return code;
    if (m_state == State::Closed)
        return audioresult::NotOpen;
    m_state = State::Stopped;
    return audioresult::Ok;
}

quint32 VirtualAudioDevice::mode(AudioMode &mode) const
{
    quint32 code;
    if (takeFailure(Operation::Mode, code))
        return code;
    return modeOfState(m_state, mode);
}

quint32 VirtualAudioDevice::position(quint32 &ms) const
{
    quint32 code;
    if (takeFailure(Operation::Position, code))
        return code;
    if (m_state == State::Closed)
        return audioresult::NotOpen;
    ms = m_position;
    return audioresult::Ok;
}

quint32 VirtualAudioDevice::length(quint32 &ms) const
{
    quint32 code;
    if (takeFailure(Operation::Length, code))
        return code;
    if (m_state == State::Closed)
        return audioresult::NotOpen;
    ms = m_length;
    return audioresult::Ok;
}
