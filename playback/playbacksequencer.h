// The playback sequencer: what the reading window plays and what follows when a sound ends. One
// ayah, the ayat one after another through all surahs, each ayah followed by its spoken
// translation, or a range of ayat played a number of times over a number of passes with a pause
// between plays. It has no loop of its own: each sound is started on the audio player with one
// of four notice receivers, and the notice of a sound that played to its end tells it which
// handler runs. The pause between the plays of a repeat run is a timer, so the window keeps
// painting and answering while it lasts.
#pragma once

#include "content/surahfacts.h"
#include "playback/playbackwindow.h"
#include "playback/repeatoptions.h"

#include <QObject>
#include <QTime>
#include <QTimer>
#include <memory>
#include <optional>

// The wall clock the pause between repetitions counts seconds on; tests put their own in.
class WallClock
{
public:
    virtual ~WallClock() = default;
    virtual QTime currentTime() const = 0;
};

class SystemWallClock : public WallClock
{
public:
    QTime currentTime() const override { return QTime::currentTime(); }
};

// Whole seconds of the day: hours x 3600 + minutes x 60 + seconds.
int secondOfDay(const QTime &time);
// Seconds from `start` to `now`, both seconds of the day, counting across midnight.
int secondsSince(int start, int now);

// The ayah after (sora, aya) in reading order: the next ayah of the surah, or the opening of the
// next surah (1 is followed by 78). Nothing after the last ayah of 114, and nothing after the
// last ayah of a surah the reader does not hold.
std::optional<SoraAya> nextAyaPosition(int sora, int aya);

// What the counting step of a repeat run decides after a play of ayah `currAya`.
struct CountingResult
{
    enum Action
    {
        Play,   // play an ayah: `aya` when it is set (through setCurrAya), else the same again
        Close,  // the run is over
        Nothing // no case matched: nothing follows
    };
    Action action = Nothing;
    std::optional<int> aya;
    bool reposition = false; // the late-pass repositioning: back to the ayah's first half page

    friend bool operator==(const CountingResult &, const CountingResult &) = default;
};

// The counting step on the run's counters, which it updates. `lateRepositioning` asks for the
// repositioning before a repeated play in the last pass (after a recitation, not after a
// translation).
CountingResult countingStep(RepeatRun &run, int currAya, bool lateRepositioning);

class PlaybackSequencer : public QObject
{
    Q_OBJECT
public:
    // The window and the options must outlive the sequencer. Without a clock the system's
    // wall clock is used.
    PlaybackSequencer(PlaybackWindow &window, RepeatOptions &options, WallClock *clock = nullptr,
                      QObject *parent = nullptr);
    ~PlaybackSequencer() override;

    // The transport buttons.
    void playAya_bt_imClick();
    void pause_bt_imClick();
    void stop_bt_imClick();
    void playTargamaSoun_btClick();
    void repeatAya_bt_imClick(); // enabled only in range mode

    // The recitation of an ayah clicked on the page, once the click has made it current and
    // highlighted it: the chain that follows is the one of the play button.
    void playClickedAya();

    // A spoken translation: to the range receiver in range mode, else the plain one.
    void playTargamaSound(const QString &path);
    // The current ayah as a play of the repeat run.
    void playRangeAya();
    // Moves the position one ayah on, across surahs; at the end of 114 closes the player and
    // returns false.
    bool advanceAya();

    // The four handlers, run for a valid end notice only.
    void ayaEndNotice();
    void targamaEndNotice();
    void rangeAyaEndNotice();
    void rangeTargamaEndNotice();

    // The play waiting for the end of the pause between repetitions. A pause press holds it
    // until the play or translation button resumes; a stop, a new play or any move of the
    // player (navigation and the window's close close it) drops it. Navigation calls
    // cancelPendingPlay as well.
    bool playPending() const { return m_waiting; }
    bool pendingPlayHeld() const { return m_waiting && m_held; }
    void cancelPendingPlay();
    // One tick of the pause's timer: the pending play starts once the wall clock's whole
    // seconds have advanced by repeatPause - 1.
    void repeatPause_tmTimer();

    const RepeatRun &repeatRun() const { return m_run; }

public slots:
    // TaudioPlayer::notice: runs the receiver's handler when the notice is a valid end.
    void notice(NoticeReceiver receiver, NoticeStatus status);

private:
    TaudioPlayer *player() const { return m_window.player(); }
    QString ayaPath(int sora, int aya) const;
    // The spoken translation of the record the table stands on; says so when it is missing.
    QString targamaPath() const;
    void startAya(NoticeReceiver receiver);
    void startTargama(NoticeReceiver receiver, const QString &path);
    // Lets the device load what will most likely follow the sound just started.
    void prepareNext(NoticeReceiver receiver);
    QString predictedNext(NoticeReceiver receiver) const;
    void followIfEndsHalf();
    void countAndPlay(bool lateRepositioning);
    void afterRepeatPause();
    void startRepeatPause();
    void resumePendingPlay();
    void scheduleRepeatPauseTick();

    PlaybackWindow &m_window;
    RepeatOptions &m_options;
    std::unique_ptr<WallClock> m_ownClock;
    WallClock *m_clock;
    RepeatRun m_run;

    QTimer m_repeatPause_tm;
    bool m_waiting = false;
    bool m_held = false;
    bool m_waitOver = false;
    int m_waitStart = 0;
    quint64 m_waitGeneration = 0;
};
