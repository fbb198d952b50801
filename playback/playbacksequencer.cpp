#include "playback/playbacksequencer.h"

#include "content/surahfacts.h"
#include "playback/soundpaths.h"

std::optional<SoraAya> nextAyaPosition(int sora, int aya)
{
    if (aya != ayaCount(sora))
        return SoraAya{sora, aya + 1};
    if (sora == 1)
        return SoraAya{firstPartSora, 0};
    if (sora >= firstPartSora && sora < lastSora)
        return SoraAya{sora + 1, 0};
    return std::nullopt;
}

CountingResult countingStep(RepeatRun &run, int currAya, bool lateRepositioning)
{
    CountingResult result;
    const auto nextOfPass = [&] {
        run.ayaRepeatLeft = run.ayaRepeatCount;
        result = {CountingResult::Play, currAya + 1, false};
    };
    if (run.rangeRepeatLeft > 1) {
        if (run.ayaRepeatLeft == 1) {
            if (currAya < run.rangeToAya) {
                nextOfPass();
            } else if (currAya == run.rangeToAya) {
                run.ayaRepeatLeft = run.ayaRepeatCount;
                run.rangeRepeatLeft -= 1;
                result = {CountingResult::Play, run.rangeFromAya, false};
            }
        } else if (run.ayaRepeatLeft > 1) {
            run.ayaRepeatLeft -= 1;
            result = {CountingResult::Play, std::nullopt, false};
        }
    } else if (run.rangeRepeatLeft == 1) {
        if (run.ayaRepeatLeft == 1) {
            if (currAya < run.rangeToAya) {
                nextOfPass();
            } else if (currAya == run.rangeToAya) {
                run.rangeRepeatLeft = 0;
                result = {CountingResult::Close, std::nullopt, false};
            }
        } else if (run.ayaRepeatLeft > 1) {
            run.ayaRepeatLeft -= 1;
            result = {CountingResult::Play, std::nullopt, lateRepositioning};
        }
    }
    return result;
}

namespace {

NextStep advanceStep(const SequencerState &state, bool highlight)
{
    NextStep step;
    step.followIfEndsHalf = true;
    const std::optional<SoraAya> next = nextAyaPosition(state.at.sora, state.at.aya);
    if (!next) {
        step.kind = NextStep::Close;
        return step;
    }
    step.kind = NextStep::Aya;
    step.receiver = NoticeReceiver::AyaEnd;
    step.at = *next;
    step.moves = true;
    step.highlight = highlight;
    return step;
}

NextStep countedStep(const SequencerState &state, RepeatRun &run, bool lateRepositioning)
{
    NextStep step;
    const CountingResult counted = countingStep(run, state.at.aya, lateRepositioning);
    // In continuous mode a run turns the view after an ayah that ended its half only when it
    // goes on to the next ayah: the same ayah again, the start of the next pass or the end of
    // the run keep the view where the ayah is.
    step.followIfEndsHalf = state.mode == PlayMode::Continuous && counted.aya &&
                            *counted.aya == state.at.aya + 1;
    switch (counted.action) {
    case CountingResult::Play:
        step.kind = NextStep::Aya;
        step.receiver = NoticeReceiver::RangeAyaEnd;
        step.at = state.at;
        if (counted.aya) {
            step.at.aya = *counted.aya;
            step.moves = true;
        }
        step.reposition = counted.reposition;
        break;
    case CountingResult::Close:
        step.kind = NextStep::Close;
        break;
    case CountingResult::Nothing:
        break;
    }
    return step;
}

} // namespace

NextStep nextStep(NoticeReceiver ended, const SequencerState &state, RepeatRun &run,
                  bool afterPause)
{
    NextStep step;
    switch (ended) {
    case NoticeReceiver::AyaEnd:
        if (state.withTranslation) {
            step.kind = NextStep::Targama;
            step.receiver = NoticeReceiver::TargamaEnd;
            step.at = state.at;
            return step;
        }
        if (state.mode == PlayMode::Continuous)
            return advanceStep(state, false);
        if (state.mode == PlayMode::AyaByAya)
            step.faces = TransportEvent::AyaEnded;
        return step;
    case NoticeReceiver::TargamaEnd:
        if (state.mode == PlayMode::Continuous)
            return advanceStep(state, true);
        if (state.mode == PlayMode::AyaByAya)
            step.faces = TransportEvent::TargamaEnded;
        return step;
    case NoticeReceiver::RangeAyaEnd:
        if (!afterPause && run.repeatPause > 0) {
            step.pauseFirst = true;
            return step;
        }
        if (state.withTranslation) {
            // The counting step runs when the translation ends.
            step.kind = NextStep::Targama;
            step.receiver = NoticeReceiver::RangeTargamaEnd;
            step.at = state.at;
            return step;
        }
        return countedStep(state, run, true);
    case NoticeReceiver::RangeTargamaEnd:
        return countedStep(state, run, false);
    }
    return step;
}

PlaybackSequencer::PlaybackSequencer(RepeatOptions &options, QObject *parent)
    : QObject(parent), m_options(options)
{}

PlaybackSequencer::~PlaybackSequencer() = default;

void PlaybackSequencer::setPlayer(TaudioPlayer *player)
{
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    cancelPendingPlay();
    m_player = player;
    if (!m_player)
        return;
    connect(m_player, &TaudioPlayer::notice, this, &PlaybackSequencer::notice);
    // Whatever closes the player drops a play waiting in the pause: a later press of the play
    // button is then a play of its own, never a resumption of a chain that is gone.
    connect(m_player, &TaudioPlayer::closing, this, [this] {
        if (m_waiting)
            cancelPendingPlay();
    });
}

// --- Sounds ---------------------------------------------------------------------------------

QString PlaybackSequencer::ayaPath(int sora, int aya) const
{
    return ayaSoundPath(sora, aya, m_telawaBy, m_workDir);
}

QString PlaybackSequencer::targamaPath(int sora, int aya, bool quiet) const
{
    // An ayah without a translation row reads as language 0 and no file name, which is a
    // missing file.
    const SpokenTranslation record =
        (m_lookup ? m_lookup(sora, aya) : std::nullopt).value_or(SpokenTranslation{});
    if (quiet)
        return findTargamaSound(sora, record.langNum, record.soundTransFile, m_workDir);
    return targamaSoundPath(sora, record.langNum, record.soundTransFile, m_workDir);
}

bool PlaybackSequencer::startAya(NoticeReceiver receiver)
{
    if (!m_player)
        return false;
    m_player->playAya(receiver, ayaPath(m_state.at.sora, m_state.at.aya));
    if (!started())
        return false;
    prepareNext(receiver);
    return true;
}

bool PlaybackSequencer::startTargama(NoticeReceiver receiver, const QString &path)
{
    if (!m_player)
        return false;
    m_player->playTargama(receiver, path);
    if (!started())
        return false;
    prepareNext(receiver);
    return true;
}

// A sound that could not start (its box has been shown) ends the chain as navigation does: a
// run it broke is over, unfinished, and a later press starts afresh.
bool PlaybackSequencer::started()
{
    if (m_player && m_player->opened())
        return true;
    endChain();
    emit startFailed();
    return false;
}

// What follows the sound just started when it ends and the modes stay as they are. A wrong
// guess costs only the loading ahead.
void PlaybackSequencer::prepareNext(NoticeReceiver started)
{
    RepeatRun run = m_run;
    const NextStep step = nextStep(started, m_state, run, true);
    QString next;
    if (step.kind == NextStep::Aya)
        next = ayaPath(step.at.sora, step.at.aya);
    else if (step.kind == NextStep::Targama)
        next = targamaPath(step.at.sora, step.at.aya, true);
    if (!next.isEmpty())
        m_player->prepare(next);
}

void PlaybackSequencer::closePlayer()
{
    if (m_player)
        m_player->close();
}

void PlaybackSequencer::run(const NextStep &step, NoticeReceiver ended)
{
    // An ayah that ends exactly at the end of its half page: the view turns after it.
    if (step.followIfEndsHalf && m_turnFraction && m_turnFraction(m_state.at) == 0)
        emit followRequested(FollowHalf::AfterAya);
    if (step.faces)
        emit transportEvent(*step.faces);
    switch (step.kind) {
    case NextStep::Nothing:
        return;
    case NextStep::Close:
        if (ended == NoticeReceiver::RangeAyaEnd || ended == NoticeReceiver::RangeTargamaEnd)
            emit runFinished(m_state.at.sora, m_run.rangeFromAya, m_run.rangeToAya, m_runPasses);
        // Unlocks the options and shows the idle pictures.
        closePlayer();
        return;
    case NextStep::Aya:
    case NextStep::Targama:
        break;
    }
    m_state.at = step.at;
    if (step.moves)
        emit ayaRequested(step.at.sora, step.at.aya);
    if (step.reposition)
        emit followRequested(FollowHalf::BackToStart);
    if (step.highlight)
        emit highlightRequested();
    if (step.kind == NextStep::Aya)
        startAya(step.receiver);
    else
        startTargama(step.receiver, targamaPath(m_state.at.sora, m_state.at.aya, false));
}

// --- Buttons --------------------------------------------------------------------------------

void PlaybackSequencer::playAya_bt_imClick(SoraAya current)
{
    if (!m_player)
        return;
    if (pendingPlayHeld()) {
        emit transportEvent(TransportEvent::Resumed);
        resumePendingPlay();
        return;
    }
    cancelPendingPlay();
    if (m_player->getMode() == AudioMode::Playing)
        m_player->close();
    if (m_player->getMode() == AudioMode::Paused) {
        emit transportEvent(TransportEvent::Resumed);
        m_player->resume();
        return;
    }
    // A new play starts a chain of its own: a run it cut off stays over.
    m_run = {};
    m_state.at = current;
    if (m_state.mode == PlayMode::Range)
        m_options.readRepeatOptions();
    emit repaintRequested();
    startAya(NoticeReceiver::AyaEnd);
}

void PlaybackSequencer::pause_bt_imClick()
{
    if (!m_player)
        return;
    m_player->pause();
    emit transportEvent(TransportEvent::Paused);
    if (m_waiting)
        m_held = true;
}

void PlaybackSequencer::stop_bt_imClick()
{
    if (!m_player)
        return;
    endChain();
    m_player->stop();
    emit transportEvent(TransportEvent::Closed);
}

void PlaybackSequencer::playTargamaSoun_btClick(SoraAya current)
{
    if (!m_player)
        return;
    if (pendingPlayHeld()) {
        resumePendingPlay();
        return;
    }
    if (m_player->getMode() == AudioMode::Paused) {
        m_player->resume();
        return;
    }
    cancelPendingPlay();
    if (m_player->getMode() == AudioMode::Playing)
        m_player->close();
    m_state.at = current;
    const QString path = targamaPath(m_state.at.sora, m_state.at.aya, false);
    startTargama(m_state.mode == PlayMode::Range ? NoticeReceiver::RangeTargamaEnd
                                                 : NoticeReceiver::TargamaEnd,
                 path);
}

void PlaybackSequencer::repeatAya_bt_imClick(int currentSora)
{
    if (!m_options.validateRepeatOptions(m_run, currentSora))
        return;
    if (!m_player)
        return;
    cancelPendingPlay();
    const AudioMode mode = m_player->getMode();
    if (mode == AudioMode::Playing || mode == AudioMode::Open)
        m_player->close();
    m_run.ayaRepeatCount = m_run.ayaRepeatLeft;
    m_runPasses = m_run.rangeRepeatLeft;
    m_state.at = {currentSora, m_run.rangeFromAya};
    emit ayaRequested(m_state.at.sora, m_state.at.aya);
    // A run whose first sound could not start leaves the options to be corrected.
    if (startAya(NoticeReceiver::RangeAyaEnd))
        m_options.lockRepeatOptions();
}

void PlaybackSequencer::playClickedAya(SoraAya clicked)
{
    cancelPendingPlay();
    m_state.at = clicked;
    startAya(NoticeReceiver::AyaEnd);
}

void PlaybackSequencer::endChain()
{
    cancelPendingPlay();
    m_run = {};
}

// --- Notices --------------------------------------------------------------------------------

void PlaybackSequencer::notice(NoticeReceiver receiver, NoticeStatus status)
{
    if (!m_player || !m_player->isValidEndNotice(status))
        return;
    if (receiver == NoticeReceiver::AyaEnd || receiver == NoticeReceiver::RangeAyaEnd)
        emit recitationEnded(receiver, m_state.at.sora, m_state.at.aya);
    RepeatRun &counted = m_run;
    const NextStep step = nextStep(receiver, m_state, counted, false);
    if (step.pauseFirst)
        return startRepeatPause(receiver);
    run(step, receiver);
}

// --- The pause between repetitions ----------------------------------------------------------

void PlaybackSequencer::startRepeatPause(NoticeReceiver ended)
{
    m_waiting = true;
    m_held = false;
    m_waitOver = false;
    m_waitingAfter = ended;
    m_waitGeneration = m_player->playGeneration();
    const quint64 wait = ++m_waitId;
    // From the end of the sound just heard to the start of the next: the seconds typed.
    m_player->device().callAfter(quint32(m_run.repeatPause) * 1000u, this,
                                 [this, wait] { pauseOver(wait); });
}

void PlaybackSequencer::pauseOver(quint64 wait)
{
    if (!m_waiting || wait != m_waitId)
        return;
    // The player has moved on (closed, stopped, replaced): the run is no longer where it was.
    if (!m_player || m_player->playGeneration() != m_waitGeneration) {
        cancelPendingPlay();
        return;
    }
    m_waitOver = true;
    if (m_held)
        return; // the play button or the translation button goes on from here
    m_waiting = false;
    run(nextStep(m_waitingAfter, m_state, m_run, true), m_waitingAfter);
}

void PlaybackSequencer::resumePendingPlay()
{
    m_held = false;
    if (m_waitOver)
        pauseOver(m_waitId);
}

void PlaybackSequencer::cancelPendingPlay()
{
    m_waiting = false;
    m_held = false;
    m_waitOver = false;
    ++m_waitId;
}
