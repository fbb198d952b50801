#include "playback/qtaudiodevice.h"

#include "content/openingtrace.h"
#include "playback/logging.h"
#include "playback/tempostretcher.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QThread>
#include <QUrl>
#include <dlfcn.h>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

void selectMediaBackend()
{
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

void preloadMediaBackend()
{
    static std::once_flag once;
    std::call_once(once, [] {
        selectMediaBackend();
        const QString backend = QString::fromLocal8Bit(qgetenv("QT_MEDIA_BACKEND"));
        const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                               QStringLiteral("/multimedia/lib%1mediaplugin.so").arg(backend);
        if (!QFileInfo::exists(plugin))
            return;
        std::thread([file = QFile::encodeName(plugin)] {
            // Never closed: the toolkit opens the same plugin when it needs it, and finds it
            // loaded.
            if (!dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL))
                qCDebug(lcPlayback) << "media backend not loaded ahead:" << dlerror();
        }).detach();
    });
}

namespace {

// How long a new sink may take to ask for samples after its first buffer of silence.
constexpr int settleTimeoutMs = 3000;

bool noOutputs()
{
    return QMediaDevices::audioOutputs().isEmpty();
}

// The sound system is first reached on a thread of its own: that first use connects to the sound
// server and waits for its answer, and a server that hangs holds the answer back for as long as
// it hangs. The user-interface thread touches the sound system only once it has been reached.
// The thread stays for the run, so that what the toolkit makes on it then gets its notices
// (the server's devices changing, a lost connection made again).
struct SoundSystem
{
    bool reached = false; // user-interface thread only, as the rest
    bool asked = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting;
};

SoundSystem &soundSystem()
{
    static SoundSystem system;
    return system;
}

// A thing living on the sound system's thread, to run work there.
QObject *soundSystemHome()
{
    static QObject *home = [] {
        // Never destroyed: at the end of the run it may still wait on a server that does not
        // answer. Its loop ends with the application's.
        auto *thread = new QThread;
        thread->setObjectName(QStringLiteral("sound system"));
        auto *object = new QObject;
        object->moveToThread(thread);
        thread->start();
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, thread, &QThread::quit,
                             Qt::DirectConnection);
        return object;
    }();
    return home;
}

// Runs `then` on the user-interface thread once the sound system has been reached, unless
// `context` has gone by then; at once when it has been reached already.
void whenSoundSystemReached(QObject *context, std::function<void()> then)
{
    SoundSystem &system = soundSystem();
    if (system.reached) {
        then();
        return;
    }
    QObject *ui = QCoreApplication::instance();
    if (!ui) {
        // No event loop to come back to: reached here and now.
        QMediaDevices::audioOutputs();
        system.reached = true;
        then();
        return;
    }
    system.waiting.emplace_back(context, std::move(then));
    if (system.asked)
        return;
    system.asked = true;
    QMetaObject::invokeMethod(
        soundSystemHome(),
        [ui] {
            QMediaDevices::audioOutputs();
            QMediaDevices::defaultAudioOutput();
            QMetaObject::invokeMethod(
                ui,
                [] {
                    SoundSystem &system = soundSystem();
                    system.reached = true;
                    const auto waiting = std::move(system.waiting);
                    system.waiting.clear();
                    for (const auto &[context, then] : waiting)
                        if (context)
                            then();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

QAudioFormat sinkFormat(const QAudioDevice &output)
{
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    return output.isFormatSupported(format) ? format : output.preferredFormat();
}

bool sameFormat(const QAudioFormat &a, const QAudioFormat &b)
{
    return a.sampleRate() == b.sampleRate() && a.channelCount() == b.channelCount() &&
           a.sampleFormat() == b.sampleFormat();
}

} // namespace

// The samples of one file, growing while the decoder delivers them.
struct QtAudioDevice::Pcm
{
    QString path;
    QAudioFormat format;
    QFile file; // read by the decoder: outlives it
    QAudioDecoder decoder;
    QByteArray bytes;
    bool finished = false;
    bool failed = false;
    QString error;
    QElapsedTimer sinceGrowth;
};

QtAudioDevice::QtAudioDevice(QObject *parent) : AudioDevice(parent)
{
    m_feedTimer.setInterval(feedIntervalMs);
    m_feedTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_feedTimer, &QTimer::timeout, this, &QtAudioDevice::feed);
    connect(&m_settleTimer, &QTimer::timeout, this, [this] { outputSettled(); });
}

QtAudioDevice::~QtAudioDevice()
{
    m_feedTimer.stop();
    if (m_probe)
        m_probe->disconnect(this);
    m_sound.reset();
    m_prepared.reset();
    if (m_sink)
        m_sink->stop();
}

qint64 QtAudioDevice::usecsFor(qint64 bytes) const
{
    const qint64 bytesPerSecond = qint64(m_format.bytesPerFrame()) * m_format.sampleRate();
    return bytesPerSecond > 0 ? bytes * 1000000 / bytesPerSecond : 0;
}

std::unique_ptr<QtAudioDevice::Pcm> QtAudioDevice::startDecoding(const QString &path)
{
    auto pcm = std::make_unique<Pcm>();
    Pcm *p = pcm.get();
    p->path = path;
    p->format = m_format;
    p->decoder.setAudioFormat(m_format);
    connect(&p->decoder, &QAudioDecoder::bufferReady, &p->decoder, [p] {
        const QAudioBuffer buffer = p->decoder.read();
        if (!buffer.isValid())
            return;
        if (!sameFormat(buffer.format(), p->format)) {
            p->failed = true;
            p->error = QStringLiteral("The decoder gave samples in another format.");
            p->decoder.stop();
            return;
        }
        p->bytes.append(buffer.constData<char>(), buffer.byteCount());
        p->sinceGrowth.start();
    });
    connect(&p->decoder, &QAudioDecoder::finished, &p->decoder, [p] { p->finished = true; });
    connect(&p->decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &p->decoder,
            [p](QAudioDecoder::Error) {
                p->failed = true;
                p->error = p->decoder.errorString();
            });
    p->sinceGrowth.start();
    // The file goes to the decoder opened, never as a URL: the FFmpeg back-end hands a file
    // URL on percent-encoded, so a path with any letter outside ASCII would not be found.
    p->file.setFileName(path);
    if (!p->file.open(QIODevice::ReadOnly)) {
        p->failed = true;
        p->error = p->file.errorString();
        return pcm;
    }
    p->decoder.setSourceDevice(&p->file);
    p->decoder.start();
    return pcm;
}

bool QtAudioDevice::ensureSink(bool wait)
{
    if (m_sink && m_sinkIo && m_sink->state() != QAudio::StoppedState) {
        if (wait && m_settling)
            waitForSettling();
        return m_sink != nullptr;
    }
    if (m_sink) {
        qCDebug(lcPlayback) << "audio sink stopped:" << m_sink->error();
        m_sink->disconnect(this);
        delete m_sink;
        m_sink = nullptr;
        m_sinkIo = nullptr;
    }
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return false;
    const QAudioFormat format = sinkFormat(output);
    if (!sameFormat(format, m_format)) {
        // Samples decoded for another format cannot be played on this sink.
        m_prepared.reset();
        m_format = format;
    }
    m_sink = new QAudioSink(output, m_format, this);
    m_sink->setBufferSize(m_format.bytesForDuration(sinkBufferMs * 1000));
    m_sinkIo = m_sink->start();
    m_written = 0;
    m_sinkSuspended = false;
    if (!m_sinkIo || m_sink->error() == QAudio::OpenError ||
        m_sink->error() == QAudio::FatalError) {
        qCDebug(lcPlayback) << "cannot open the audio sink:" << m_sink->error();
        delete m_sink;
        m_sink = nullptr;
        m_sinkIo = nullptr;
        return false;
    }
    // A new stream starts once its buffer is full, and an output that has just woken up (the
    // null sink of a sound server without a card) may then take a long while to ask for more: a
    // sound started before that would stall after its first samples. A buffer of silence gets
    // the stream going, and the first request says the output keeps pace.
    const QByteArray silence(m_sink->bytesFree(), 0);
    m_written += qMax<qint64>(0, m_sinkIo->write(silence));
    m_settling = true;
    m_sinceSinkStart.start();
    m_settleTimer.start(feedIntervalMs);
    if (wait)
        waitForSettling();
    return m_sink != nullptr;
}

bool QtAudioDevice::outputSettled()
{
    if (m_settling &&
        (!m_sink || m_sink->bytesFree() > 0 || m_sinceSinkStart.elapsed() > settleTimeoutMs)) {
        m_settling = false;
        m_settleTimer.stop();
        qCDebug(lcPlayback) << "audio output ready after" << m_sinceSinkStart.elapsed() << "ms";
    }
    return !m_settling;
}

void QtAudioDevice::waitForSettling()
{
    if (outputSettled())
        return;
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (outputSettled())
            loop.quit();
    });
    poll.start(feedIntervalMs);
    ++m_waiting;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    --m_waiting;
}

void QtAudioDevice::waitForSoundSystem()
{
    if (soundSystem().reached)
        return;
    if (!QCoreApplication::instance())
        return whenSoundSystemReached(this, [] {});
    QEventLoop loop;
    whenSoundSystemReached(&loop, [&loop] { loop.quit(); });
    ++m_waiting;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    --m_waiting;
}

void QtAudioDevice::checkSound(const QString &probeFile, QObject *context,
                               std::function<void(quint32 result)> done)
{
    const auto report = [context, done](quint32 result) {
        QMetaObject::invokeMethod(context, [done, result] { done(result); }, Qt::QueuedConnection);
    };
    if (!QFileInfo(probeFile).isFile())
        return report(audioresult::FileNotFound);
    // Step by step, each in a turn of the event loop of its own: the first use of the sound
    // system, the sink and the checking player each take a while, and input that comes
    // meanwhile is answered between them. The output wakes up meanwhile; the first sound
    // played waits for it if it must.
    const auto next = [this](auto step) { QTimer::singleShot(0, this, step); };
    whenSoundSystemReached(this, [this, next, probeFile, report] {
        const bool none = noOutputs() || QMediaDevices::defaultAudioOutput().isNull();
        openingtrace::phase(QStringLiteral("sound outputs listed"));
        if (none)
            return report(audioresult::NoOutput);
        next([this, next, probeFile, report] {
            if (!ensureSink(false))
                return report(audioresult::NoOutput);
            openingtrace::phase(QStringLiteral("sound sink started"));
            next([this, probeFile, report] { startCheck(probeFile, report); });
        });
    });
}

void QtAudioDevice::startCheck(const QString &probeFile,
                               const std::function<void(quint32 result)> &report)
{
    selectMediaBackend();
    auto *check = new QMediaPlayer(this);
    openingtrace::phase(QStringLiteral("checking player made"));
    const auto finish = [check, report](quint32 result) {
        check->disconnect();
        check->deleteLater();
        report(result);
    };
    connect(check, &QMediaPlayer::mediaStatusChanged, this, [check, finish] {
        if (check->mediaStatus() == QMediaPlayer::LoadedMedia)
            finish(audioresult::Ok);
        else if (check->mediaStatus() == QMediaPlayer::InvalidMedia)
            finish(audioresult::CannotLoad);
    });
    connect(check, &QMediaPlayer::errorOccurred, this,
            [finish] { finish(audioresult::CannotLoad); });
    // Opened here, as for every sound (see startDecoding): any letter in the path plays.
    auto *file = new QFile(QFileInfo(probeFile).absoluteFilePath(), check);
    if (!file->open(QIODevice::ReadOnly))
        return finish(audioresult::CannotLoad);
    check->setSourceDevice(file, QUrl::fromLocalFile(file->fileName()));
    openingtrace::phase(QStringLiteral("sound file handed to the checking player"));
}

// Loads the file in the media player, only to know that it plays and how long it is.
quint32 QtAudioDevice::probe(const QString &path)
{
    if (!m_probe) {
        selectMediaBackend();
        m_probe = new QMediaPlayer(this);
    }
    QEventLoop loop;
    bool timedOut = false;
    auto settled = [this] {
        const QMediaPlayer::MediaStatus s = m_probe->mediaStatus();
        return s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::InvalidMedia ||
               m_probe->error() != QMediaPlayer::NoError;
    };
    const auto statusLink = connect(m_probe, &QMediaPlayer::mediaStatusChanged, &loop, [&] {
        if (settled())
            loop.quit();
    });
    const auto errorLink = connect(m_probe, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    // Opened here and handed over as a device, as for decoding (see startDecoding); it is
    // let go before the function returns.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        disconnect(statusLink);
        disconnect(errorLink);
        m_backendText = file.errorString();
        return audioresult::CannotLoad;
    }
    m_probe->setSourceDevice(&file, QUrl::fromLocalFile(path));
    if (!settled()) {
        timeout.start(loadTimeoutMs);
        ++m_waiting;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        --m_waiting;
    }
    disconnect(statusLink);
    disconnect(errorLink);

    if (m_probe->error() != QMediaPlayer::NoError ||
        m_probe->mediaStatus() != QMediaPlayer::LoadedMedia) {
        m_backendText = m_probe->errorString();
        qCDebug(lcPlayback) << "cannot load" << path << m_probe->mediaStatus() << m_backendText;
        // The backend keeps a failed load's error into the next one: start afresh.
        m_probe->disconnect(this);
        delete m_probe;
        m_probe = nullptr;
        return timedOut ? audioresult::LoadTimeout : audioresult::CannotLoad;
    }
    m_length = quint32(qBound<qint64>(0, m_probe->duration(), std::numeric_limits<quint32>::max()));
    m_probe->setSource(QUrl());
    return audioresult::Ok;
}

void QtAudioDevice::unload()
{
    m_feedTimer.stop();
    m_state = State::Closed;
    m_length = 0;
    m_sound.reset();
}

quint32 QtAudioDevice::open(const QString &fileName)
{
    // The samples of the file open now serve again when it is opened again.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    std::unique_ptr<Pcm> again;
    if (m_sound && m_sound->path == path && !m_sound->failed)
        again = std::move(m_sound);
    unload();
    if (!QFileInfo(fileName).isFile())
        return audioresult::FileNotFound;
    waitForSoundSystem();
    if (noOutputs() || QMediaDevices::defaultAudioOutput().isNull() || !ensureSink(true))
        return audioresult::NoOutput;
    if (const quint32 result = probe(path))
        return result;
    if (again && sameFormat(again->format, m_format)) {
        m_sound = std::move(again);
    } else if (m_prepared && m_prepared->path == path && !m_prepared->failed &&
               sameFormat(m_prepared->format, m_format)) {
        m_sound = std::move(m_prepared);
    } else {
        m_sound = startDecoding(path);
    }
    m_fileName = fileName;
    m_state = State::Open;
    return audioresult::Ok;
}

void QtAudioDevice::prepare(const QString &fileName)
{
    // Only for a sink that runs: making one may wait, and a hint must not.
    const QFileInfo info(fileName);
    if (!info.isFile() || !m_sink || m_sink->state() == QAudio::StoppedState)
        return;
    const QString path = info.absoluteFilePath();
    if ((m_sound && m_sound->path == path) || (m_prepared && m_prepared->path == path))
        return;
    m_prepared = startDecoding(path);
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
    waitForSoundSystem();
    if (noOutputs() || !ensureSink(true))
        return audioresult::NoOutput;
    if (m_sinkSuspended) {
        // A sound stopped while paused left its last moment in the sink; it goes first.
        m_sink->resume();
        m_sinkSuspended = false;
    }
    m_offset = 0;
    m_soundStart = m_written;
    m_sinceWrite.start();
    m_state = State::Playing;
    startTempo();
    feed();
    if (m_state == State::Playing)
        m_feedTimer.start();
    return audioresult::Ok;
}

quint32 QtAudioDevice::pause()
{
    if (m_state == State::Closed)
        return audioresult::NotOpen;
    if (m_state == State::Playing) {
        m_heldAt = playedMs();
        m_feedTimer.stop();
        m_sink->suspend();
        m_sinkSuspended = true;
        m_state = State::Paused;
    }
    return audioresult::Ok;
}

quint32 QtAudioDevice::resume()
{
    if (m_state == State::Closed)
        return audioresult::NotOpen;
    if (m_state == State::Paused) {
        if (noOutputs())
            return audioresult::NoOutput;
        m_sink->resume();
        m_sinkSuspended = false;
        m_state = State::Playing;
        m_sinceWrite.start();
        m_feedTimer.start();
        feed();
    }
    return audioresult::Ok;
}

quint32 QtAudioDevice::stop()
{
    if (m_state == State::Closed)
        return audioresult::NotOpen;
    if (m_state == State::Playing)
        m_heldAt = playedMs();
    else if (m_state == State::Ended)
        m_heldAt = m_length;
    else if (m_state == State::Open)
        m_heldAt = 0;
    // What was written plays out of the sink; nothing more is written.
    m_feedTimer.stop();
    m_state = State::Stopped;
    return audioresult::Ok;
}

quint32 QtAudioDevice::mode(AudioMode &mode) const
{
    return modeOfState(m_state, mode);
}

quint32 QtAudioDevice::playedMs() const
{
    if (!m_sink)
        return 0;
    // At 1.0 with no change of tempo the anchor is the sound's start: what the sink has played
    // of it.
    const qint64 heard = qMax<qint64>(0, m_sink->processedUSecs() - m_anchorUsecs);
    const double played = m_anchorMs + double(heard) / 1000.0 * m_playTempo;
    return quint32(qBound<qint64>(0, qint64(played), m_length));
}

quint32 QtAudioDevice::position(quint32 &ms) const
{
    switch (m_state) {
    case State::Closed:
        return audioresult::NotOpen;
    case State::Open:
        ms = 0;
        break;
    case State::Ended:
        ms = m_length;
        break;
    case State::Paused:
    case State::Stopped:
        ms = m_heldAt;
        break;
    case State::Playing:
        ms = playedMs();
        break;
    }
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

void QtAudioDevice::breakOff(const QString &why)
{
    m_backendText = why;
    qCDebug(lcPlayback) << "playback failed:" << why;
    m_heldAt = playedMs();
    m_feedTimer.stop();
    m_state = State::Stopped;
    emit failed(audioresult::PlaybackFailed);
}

void QtAudioDevice::feed()
{
    if (m_state != State::Playing || !m_sound || !m_sink)
        return;
    if (m_sound->failed)
        return breakOff(m_sound->error);
    if (m_sink->state() == QAudio::StoppedState)
        return breakOff(QStringLiteral("The audio output stopped."));
    if (m_stretching)
        return feedStretched();

    const qint64 waiting = m_sound->bytes.size() - m_offset;
    if (waiting > 0) {
        qint64 room = qMin<qint64>(m_sink->bytesFree(), waiting);
        room -= room % qMax(1, m_format.bytesPerFrame());
        if (room > 0) {
            const qint64 written = m_sinkIo->write(m_sound->bytes.constData() + m_offset, room);
            if (written > 0) {
                m_offset += written;
                m_written += written;
                m_sinceWrite.start();
            }
        }
        return;
    }
    if (!m_sound->finished) {
        if (m_sound->sinceGrowth.elapsed() > stallTimeoutMs)
            breakOff(QStringLiteral("The decoder delivered nothing more."));
        return;
    }
    endOncePlayed();
}

// Every sample is in the sink: the sound has ended once the sink has played them. Should its
// clock stop short, the end comes anyway once the sink's buffer has had ample time.
void QtAudioDevice::endOncePlayed()
{
    const bool played = m_sink->processedUSecs() + 1000 >= usecsFor(m_written) ||
                        m_sinceWrite.elapsed() > 2 * sinkBufferMs + 100;
    if (!played)
        return;
    m_feedTimer.stop();
    m_state = State::Ended;
    emit ended();
}

// --- The tempo --------------------------------------------------------------------------------

void QtAudioDevice::startTempo()
{
    m_stretched.clear();
    m_stretchedAt = 0;
    m_stretchFlushed = false;
    m_anchorMs = 0;
    m_anchorUsecs = usecsFor(m_soundStart);
    m_playTempo = TempoStretcher::supports(m_format) ? tempoFor(m_fileName) : 1.0;
    m_stretching = !tempo::isNatural(m_playTempo);
    if (!m_stretching)
        return;
    if (!m_stretcher || m_stretcher->format() != m_format)
        m_stretcher = std::make_unique<TempoStretcher>(m_format);
    m_stretcher->reset();
    m_stretcher->setTempo(m_playTempo);
}

// From now on the sound plays at `tempo`: its position so far is kept as the anchor.
void QtAudioDevice::anchorTempo(double tempo)
{
    if (m_sink) {
        m_anchorMs = playedMs();
        m_anchorUsecs = qMax(m_sink->processedUSecs(), usecsFor(m_soundStart));
    }
    m_playTempo = tempo;
}

void QtAudioDevice::tempoChanged()
{
    if (m_state != State::Playing && m_state != State::Paused)
        return;
    if (!TempoStretcher::supports(m_format))
        return;
    const double wanted = tempoFor(m_fileName);
    if (wanted == m_playTempo)
        return;
    anchorTempo(wanted);
    if (!m_stretching) {
        // The sound has played as recorded so far; the rest goes through the stretcher. Once
        // a sound is stretched it stays so, back at 1.0 too, so nothing it holds is lost.
        if (!m_stretcher || m_stretcher->format() != m_format)
            m_stretcher = std::make_unique<TempoStretcher>(m_format);
        m_stretcher->reset();
        m_stretched.clear();
        m_stretchedAt = 0;
        m_stretchFlushed = false;
        m_stretching = true;
    }
    m_stretcher->setTempo(wanted);
}

void QtAudioDevice::feedStretched()
{
    const int frame = qMax(1, m_format.bytesPerFrame());
    // Pieces of 20 ms go in, so what comes out follows the sink closely.
    const qint64 piece = qMax<qint64>(frame, m_format.bytesForDuration(20000) / frame * frame);
    qint64 room = m_sink->bytesFree();
    room -= room % frame;
    while (room > 0) {
        if (m_stretchedAt < m_stretched.size()) {
            const qint64 n = qMin(room, m_stretched.size() - m_stretchedAt);
            const qint64 written = m_sinkIo->write(m_stretched.constData() + m_stretchedAt, n);
            if (written <= 0)
                return;
            m_stretchedAt += written;
            m_written += written;
            room -= written;
            m_sinceWrite.start();
            if (m_stretchedAt == m_stretched.size()) {
                m_stretched.clear();
                m_stretchedAt = 0;
            }
            continue;
        }
        const qint64 waiting = m_sound->bytes.size() - m_offset;
        if (waiting >= frame) {
            const qint64 n = qMin(piece, waiting - waiting % frame);
            m_stretcher->put(m_sound->bytes.constData() + m_offset, n, m_stretched);
            m_offset += n;
            continue;
        }
        if (!m_sound->finished) {
            if (m_sound->sinceGrowth.elapsed() > stallTimeoutMs)
                breakOff(QStringLiteral("The decoder delivered nothing more."));
            return;
        }
        if (m_stretchFlushed)
            break;
        m_stretcher->finish(m_stretched);
        m_stretchFlushed = true;
    }
    if (!m_stretchFlushed || m_stretchedAt < m_stretched.size())
        return;
    endOncePlayed();
}
