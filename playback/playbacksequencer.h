// The playback sequencer: what plays and what follows when a sound ends. One ayah, the ayat one
// after another through all surahs, each ayah followed by its spoken translation, or a range of
// ayat played a number of times over a number of passes with a pause between plays. It has no
// loop of its own: each sound is started on the audio player with one of four notice
// receivers, and the notice of a sound that played to its end says which step follows. It is
// handed the ayah a press starts from and follows its own chain from there: each step says which
// ayah plays, and the sequencer asks its owner to make that ayah current so that the view
// follows (it never reads the place back). The pause
// between the plays of a repeat run is a wait on the sound device's clock, so the window keeps
// painting and answering while it lasts.
#pragma once

#include "content/surahfacts.h"
#include "playback/audioplayer.h"
#include "playback/halfpagefollower.h"
#include "playback/repeatoptions.h"
#include "playback/transportfaces.h"

#include <QObject>
#include <functional>
#include <optional>

enum class PlayMode
{
    Continuous, // continuePlay_rb: the ayat one after another to the end of surah 114
    AyaByAya,   // ayaAya_rb: one ayah
    Range       // continueAya_rb: repeat runs over a range
};

// The spoken translation of an ayah: its language and file name in the translation table.
struct SpokenTranslation
{
    int langNum = 0;
    QString soundTransFile;
};

// The ayah after (sora, aya) in reading order: the next ayah of the surah, or the opening of the
// next surah (1 is followed by 78). Nothing after the last ayah of 114, and nothing after the
// last ayah of a surah the reader does not hold.
std::optional<SoraAya> nextAyaPosition(int sora, int aya);

// What the counting step of a repeat run decides after a play of ayah `currAya`.
struct CountingResult
{
    enum Action
    {
        Play,   // play an ayah: `aya` when it is set (made current first), else the same again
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

// What follows the end of a sound: the one decision behind the notice handlers and behind the
// loading ahead of the next file.
struct NextStep
{
    enum Kind
    {
        Nothing, // nothing plays
        Aya,     // the recitation of `at`
        Targama, // the spoken translation of `at`
        Close    // close the player: the chain is over
    };
    Kind kind = Nothing;
    NoticeReceiver receiver = NoticeReceiver::AyaEnd; // of the sound that follows
    SoraAya at;                                       // the ayah it is of
    bool moves = false;             // `at` is another ayah: it becomes current first
    bool followIfEndsHalf = false;  // first turn the view after an ayah that ended its half
                                    // (only when the next ayah in reading order follows)
    bool reposition = false;        // first go back to the first half page of `at`
    bool highlight = false;         // mark `at` again before it plays
    bool pauseFirst = false;        // the pause between the plays of a run comes first
    std::optional<TransportEvent> faces; // the faces that change when nothing follows
};

struct SequencerState
{
    PlayMode mode = PlayMode::Continuous;
    bool withTranslation = true;
    SoraAya at; // the ayah of the sound that has just ended
};

// The step after the end of a sound for `ended`. `run` is counted on (pass a copy to look
// ahead). `afterPause`: the pause between plays is over (or is not to be waited for).
NextStep nextStep(NoticeReceiver ended, const SequencerState &state, RepeatRun &run,
                  bool afterPause);

class PlaybackSequencer : public QObject
{
    Q_OBJECT
public:
    // The options must outlive the sequencer.
    explicit PlaybackSequencer(RepeatOptions &options, QObject *parent = nullptr);
    ~PlaybackSequencer() override;

    // The player it plays on (its device's clock times the pause between plays); not owned,
    // may be missing.
    void setPlayer(TaudioPlayer *player);
    // The turn fraction of an ayah (0: it ends its half page), which says whether the view
    // turns after it; without it nothing turns between sounds.
    using TurnFraction = std::function<double(SoraAya)>;
    void setTurnFraction(TurnFraction fraction) { m_turnFraction = std::move(fraction); }
    // The folder the sound files lie below.
    void setWorkingDir(const QString &dir) { m_workDir = dir; }
    // How the spoken translation of an ayah is found; without it there is none.
    using TranslationLookup = std::function<std::optional<SpokenTranslation>(int sora, int aya)>;
    void setTranslationLookup(TranslationLookup lookup) { m_lookup = std::move(lookup); }

    // What the owner tells it.
    void setMode(PlayMode mode) { m_state.mode = mode; }
    void setTranslationSound(bool on) { m_state.withTranslation = on; }
    void setReciter(int telawaBy) { m_telawaBy = telawaBy; }
    PlayMode mode() const { return m_state.mode; }
    bool translationSound() const { return m_state.withTranslation; }
    int reciter() const { return m_telawaBy; }

    // The transport buttons, with the ayah that is current when they are pressed.
    void playAya_bt_imClick(SoraAya current);
    void pause_bt_imClick();
    void stop_bt_imClick();
    void playTargamaSoun_btClick(SoraAya current);
    void repeatAya_bt_imClick(int currentSora); // enabled only in range mode

    // The recitation of an ayah clicked on the page, once the click has made it current and
    // highlighted it: the chain that follows is the one of the play button.
    void playClickedAya(SoraAya clicked);
    // The ayah of the chain's sound, the one playing or the last one played.
    SoraAya playingAya() const { return m_state.at; }

    // The chain ends: a play waiting for the end of the pause is dropped and a repeat run is
    // disarmed, so the next play starts afresh from the current ayah. The player is the
    // owner's to close.
    void endChain();

    // The play waiting for the end of the pause between repetitions. A pause press holds it
    // until the play or translation button resumes; a stop, a new play or any move of the
    // player drops it.
    bool playPending() const { return m_waiting; }
    bool pendingPlayHeld() const { return m_waiting && m_held; }
    void cancelPendingPlay();

    const RepeatRun &repeatRun() const { return m_run; }
    // The recitation and translation paths of an ayah, as they would be played now.
    QString ayaPath(int sora, int aya) const;
    QString targamaPath(int sora, int aya, bool quiet) const;

public slots:
    // TaudioPlayer::notice: runs the step that follows when the notice is a valid end.
    void notice(NoticeReceiver receiver, NoticeStatus status);

signals:
    // Make this ayah current (the view follows it).
    void ayaRequested(int sora, int aya);
    // Turn the view between two sounds.
    void followRequested(FollowHalf turn);
    // A sound of the chain could not start: the chain has ended here.
    void startFailed();
    // Mark the current ayah again / paint the view again.
    void highlightRequested();
    void repaintRequested();
    // The transport faces change by what happened here (pause, resume, an end in ayah-by-ayah
    // mode, a stop).
    void transportEvent(TransportEvent event);
    // A recitation of (sora, aya) played to its end: told before whatever follows it starts.
    // `receiver` says whether it belonged to a repeat run.
    void recitationEnded(NoticeReceiver receiver, int sora, int aya);
    // A repeat run over ayat fromAya..toAya of `sora` ended by its own counting, after all its
    // `passes`; a run that navigation, a stop or a new play cut off is not finished.
    void runFinished(int sora, int fromAya, int toAya, int passes);

private:
    TaudioPlayer *player() const { return m_player; }
    // Each starts the sound of `m_state.at`; a sound that cannot start ends the chain (false).
    bool startAya(NoticeReceiver receiver);
    bool startTargama(NoticeReceiver receiver, const QString &path);
    bool started();
    // Lets the device load what will most likely follow the sound just started.
    void prepareNext(NoticeReceiver started);
    void run(const NextStep &step, NoticeReceiver ended);
    void closePlayer();
    void startRepeatPause(NoticeReceiver ended);
    void pauseOver(quint64 wait);
    void resumePendingPlay();

    RepeatOptions &m_options;
    TaudioPlayer *m_player = nullptr;
    TurnFraction m_turnFraction;
    QString m_workDir;
    TranslationLookup m_lookup;
    SequencerState m_state;
    int m_telawaBy = 2;
    RepeatRun m_run;
    int m_runPasses = 0; // the passes the run started with

    bool m_waiting = false;
    bool m_held = false;
    bool m_waitOver = false;
    NoticeReceiver m_waitingAfter = NoticeReceiver::RangeAyaEnd;
    quint64 m_waitId = 0;
    quint64 m_waitGeneration = 0;
};
