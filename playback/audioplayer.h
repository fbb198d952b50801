// The reader's one audio player: plays a recitation or a spoken translation at a time on an
// AudioDevice and tells, through notice(), which of the four notice receivers a finished
// sound was meant for. What it changes in the reading window (the half-page timer, the four
// transport pictures, the repeat options, the turn data of the ayah) goes through the
// PlayerWindow it is handed.
#pragma once

#include "playback/audiodevice.h"
#include "shell/resourceids.h"

#include <QObject>
#include <QString>
#include <optional>

// The pictures of the four transport buttons, by resource id.
struct TransportPictures
{
    int pause;       // pause_bt_im
    int playAya;     // playAya_bt_im
    int playTargama; // playTargamaSoun_bt
    int repeatAya;   // repeatAya_bt_im

    friend bool operator==(const TransportPictures &, const TransportPictures &) = default;
};

// Idle faces are the buttons' normal faces, active ones their pressed faces.
inline constexpr TransportPictures idleTransportPictures{
    resid::pauseFaces.normal, resid::playAyaFaces.normal, resid::playTargamaFaces.normal,
    resid::repeatAyaFaces.normal};

// What the player reaches in the reading window. The window implements it; tests record it.
class PlayerWindow
{
public:
    virtual ~PlayerWindow() = default;

    // delayAya_tm, the half-page turn timer (HalfPageFollower::setDelayTimerEnabled).
    virtual void setDelayTimerEnabled(bool enabled) = 0;
    virtual void showTransportPictures(const TransportPictures &pictures) = 0;
    virtual void unlockRepeatOptions() = 0;
    // Whether continueAya_rb (range mode) is checked.
    virtual bool continueAyaChecked() const = 0;
    // The turn data of the current ayah (HalfPageFollower::halfTurnFraction).
    virtual double halfTurnFraction() = 0;
    virtual int currHalf() const = 0;
    // HalfPageFollower::backToAyaStart.
    virtual void backToAyaStart() = 0;
};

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
    // Neither the device nor the window is owned; both must outlive the player.
    TaudioPlayer(AudioDevice &device, PlayerWindow &window, QObject *parent = nullptr);

    // Opens a sound and reads its length. Shows nothing itself, except when the length
    // cannot be read (it then closes and shows the error). A name longer than 256 characters
    // is refused with audioresult::NameTooLong and never reaches the device.
    quint32 open(const QString &fileName);
    // Disables the turn timer; on success unlocks the repeat options and shows the idle
    // pictures. Closing what is not open fails quietly.
    quint32 close();
    // Close, open, play from the start with a notice for `receiver` at the end. A failure is
    // shown in the "MCI Error" box and nothing plays.
    void playAya(NoticeReceiver receiver, const QString &fileName);
    void playTargama(NoticeReceiver receiver, const QString &fileName);
    // On failure these show the "MCI Error" box. A paused sound keeps its notice: when it
    // plays on to its end after resume(), the notice of its play arrives.
    void pause();
    void resume();
    void stop();

    AudioMode getMode();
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

    // A beep, then the box captioned "MCI Error" with the device's text for `code`, or
    // "Unknown Error".
    void showMciError(quint32 code);

    static constexpr int maxFileNameLength = 256;

    AudioMode mode() const { return m_mode; }
    quint32 position() const { return m_position; }
    quint32 length() const { return m_length; }
    bool opened() const { return m_opened; }
    QString fileName() const { return m_fileName; }
    quint32 lastError() const { return m_lastError; }
    // The turn fraction of the last recitation started; close() leaves it.
    float halfTurnAt() const { return m_halfTurnAt; }

signals:
    // Posted to the event loop, one per play, like a window message: Successful when the
    // sound played to its end, Aborted when close, stop or a new play cut it off, Failure
    // when it broke off. A Successful notice that arrives after the player has moved on
    // (closed, stopped or started another sound) comes as Superseded.
    void notice(NoticeReceiver receiver, NoticeStatus status);

private:
    bool startPlay(NoticeReceiver receiver, const QString &fileName);
    // Ends the pending notice of the current play, if any, as Aborted.
    void cutOff();
    void post(NoticeReceiver receiver, NoticeStatus status);
    void onDeviceEnded();
    void onDeviceFailed();

    AudioDevice &m_device;
    PlayerWindow &m_window;
    AudioMode m_mode = AudioMode::Closed;
    quint32 m_position = 0;
    quint32 m_length = 0;
    bool m_opened = false;
    QString m_fileName;
    quint32 m_lastError = 0;
    float m_halfTurnAt = 0;
    std::optional<NoticeReceiver> m_pending; // the receiver of the playing sound's notice
    quint64 m_generation = 0;                // grows whenever the player moves on
};
