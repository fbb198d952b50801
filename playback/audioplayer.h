// The reader's one audio player: plays a recitation or a spoken translation at a time on an
// AudioDevice and tells, through notice(), which of the four notice receivers a finished
// sound was meant for. It touches nothing outside itself: it signals what it started and
// closed, and its owner reacts (the turn timer, the transport pictures, the repeat options).
#pragma once

#include "playback/audiodevice.h"
#include "shell/interfacelanguage.h"

#include <QObject>
#include <QString>
#include <optional>

// The four receivers of a completion notice; each has its own handler in the sequencer.
enum class NoticeReceiver
{
    AyaEnd,         // the reading window: a recitation outside a repeat run
    TargamaEnd,     // pageNum_ed: a translation outside a repeat run
    RangeAyaEnd,    // ayaRepeatFinished_ed: a recitation of a repeat run
    RangeTargamaEnd // targamaRepeatFinished_ed: a translation of a repeat run
};

enum class NoticeStatus
{
    Successful = 1, // the sound played to its end
    Superseded = 2, // it ended, but the player had moved on before the notice arrived
    Aborted = 4,    // stopped, closed or replaced before its end
    Failure = 8     // broke off with a device error
};

class TaudioPlayer : public QObject
{
    Q_OBJECT
public:
    // The device is not owned and must outlive the player.
    explicit TaudioPlayer(AudioDevice &device, QObject *parent = nullptr);

    // Opens a sound and reads its length. Shows nothing itself, except when the length
    // cannot be read (it then closes and shows the error). A name longer than 256 characters
    // is refused with audioresult::NameTooLong and never reaches the device.
    quint32 open(const QString &fileName);
    // Signals closing(), then closed() when the device closed. Closing what is not open fails
    // quietly.
    quint32 close();
    // Close, open, play from the start with a notice for `receiver` at the end, then
    // ayaStarted() or targamaStarted(). A failure is shown in the "MCI Error" box and nothing
    // plays.
    void playAya(NoticeReceiver receiver, const QString &fileName);
    void playTargama(NoticeReceiver receiver, const QString &fileName);
    // On failure these show the "MCI Error" box. A paused sound keeps its notice: when it
    // plays on to its end after resume(), the notice of its play arrives.
    void pause();
    void resume();
    void stop();

    AudioMode getMode();
    // Whether a sound is playing that has not reached its end yet: one that played to its end
    // still reads Playing until it is closed.
    bool sounding();
    quint32 getPosition();

    // Tells the device which file will probably be played next, so that it can load it while
    // the current sound plays. Nothing else changes; a name the player would refuse is ignored.
    void prepare(const QString &fileName);
    // Grows whenever the player moves on from a play (open, close, stop, a new play): a caller
    // that defers work after a notice compares it to know the player is still where it was.
    quint64 playGeneration() const { return m_generation; }

    // The completion test of the notice handlers, in its order: the status is successful,
    // getMode() is Playing and getPosition() equals length().
    bool isValidEndNotice(NoticeStatus status);

    // A beep, then the box captioned "MCI Error" with the text for `code`, or "Unknown Error":
    // in the interface language with the sound file named (`file`, else the last one the
    // player tried to open) once a language is set, the device's own text before.
    void showMciError(quint32 code, const QString &file = {});
    void setLanguage(InterfaceLanguage language) { m_language = language; }

    static constexpr int maxFileNameLength = 256;

    AudioMode mode() const { return m_mode; }
    quint32 position() const { return m_position; }
    quint32 length() const { return m_length; }
    bool opened() const { return m_opened; }
    QString fileName() const { return m_fileName; }
    quint32 lastError() const { return m_lastError; }
    AudioDevice &device() const { return m_device; }

signals:
    // Posted to the event loop, one per play, like a window message: Successful when the
    // sound played to its end, Aborted when close, stop or a new play cut it off, Failure
    // when it broke off. A Successful notice that arrives after the player has moved on
    // (closed, stopped or started another sound) comes as Superseded.
    void notice(NoticeReceiver receiver, NoticeStatus status);
    // close() is about to close the device: whatever follows the sound stops.
    void closing();
    // The device has closed what was open.
    void closed();
    // A recitation or a spoken translation has started to play.
    void ayaStarted(NoticeReceiver receiver);
    void targamaStarted(NoticeReceiver receiver);

private:
    bool startPlay(NoticeReceiver receiver, const QString &fileName);
    // Ends the pending notice of the current play, if any, as Aborted.
    void cutOff();
    void post(NoticeReceiver receiver, NoticeStatus status);
    void onDeviceEnded();
    void onDeviceFailed();

    AudioDevice &m_device;
    AudioMode m_mode = AudioMode::Closed;
    quint32 m_position = 0;
    quint32 m_length = 0;
    bool m_opened = false;
    QString m_fileName;
    QString m_attempted; // the last file open() was asked for, opened or not
    quint32 m_lastError = 0;
    InterfaceLanguage m_language = InterfaceLanguage::Unchosen;
    std::optional<NoticeReceiver> m_pending; // the receiver of the playing sound's notice
    quint64 m_generation = 0;                // grows whenever the player moves on
};
