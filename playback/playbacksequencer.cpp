#include "playback/playbacksequencer.h"

#include "content/surahfacts.h"
#include "playback/soundpaths.h"

namespace {

constexpr int secondsPerDay = 24 * 3600;

// The pictures the transport buttons show while a sound plays on after a pause, and while it is
// paused.
constexpr TransportPictures resumedPictures{resid::pauseFaces.normal, resid::playAyaFaces.pressed,
                                            resid::playTargamaFaces.normal,
                                            resid::repeatAyaFaces.normal};
constexpr TransportPictures pausedPictures{resid::pauseFaces.pressed, resid::playAyaFaces.normal,
                                           resid::playTargamaFaces.normal,
                                           resid::repeatAyaFaces.normal};

} // namespace

int secondOfDay(const QTime &time)
{
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

int secondsSince(int start, int now)
{
    return ((now - start) % secondsPerDay + secondsPerDay) % secondsPerDay;
}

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

PlaybackSequencer::PlaybackSequencer(PlaybackWindow &window, RepeatOptions &options,
                                     WallClock *clock, QObject *parent)
    : QObject(parent), m_window(window), m_options(options),
      m_ownClock(clock ? nullptr : std::make_unique<SystemWallClock>()),
      m_clock(clock ? clock : m_ownClock.get())
{
    m_repeatPause_tm.setSingleShot(true);
    m_repeatPause_tm.setTimerType(Qt::PreciseTimer);
    connect(&m_repeatPause_tm, &QTimer::timeout, this, &PlaybackSequencer::repeatPause_tmTimer);
}

PlaybackSequencer::~PlaybackSequencer() = default;

// --- Sounds ---------------------------------------------------------------------------------

QString PlaybackSequencer::ayaPath(int sora, int aya) const
{
    return ayaSoundPath(sora, aya, m_window.currentTelawaBy(), m_window.workingDir());
}

QString PlaybackSequencer::targamaPath() const
{
    // No record reads as language 0 and no file name, which is reported as a missing file.
    const SpokenTranslation record = m_window.spokenTranslation().value_or(SpokenTranslation{});
    return targamaSoundPath(m_window.currSora(), record.langNum, record.soundTransFile,
                            m_window.workingDir());
}

void PlaybackSequencer::startAya(NoticeReceiver receiver)
{
    TaudioPlayer *p = player();
    if (!p)
        return;
    p->playAya(receiver, ayaPath(m_window.currSora(), m_window.currAya()));
    if (p->opened())
        prepareNext(receiver);
}

void PlaybackSequencer::startTargama(NoticeReceiver receiver, const QString &path)
{
    TaudioPlayer *p = player();
    if (!p)
        return;
    p->playTargama(receiver, path);
    if (p->opened())
        prepareNext(receiver);
}

void PlaybackSequencer::prepareNext(NoticeReceiver receiver)
{
    const QString next = predictedNext(receiver);
    if (!next.isEmpty())
        player()->prepare(next);
}

// What follows the sound just started when it ends and the modes stay as they are. A wrong
// guess costs only the loading ahead.
QString PlaybackSequencer::predictedNext(NoticeReceiver receiver) const
{
    const auto translation = [this] {
        const std::optional<SpokenTranslation> record = m_window.spokenTranslation();
        return record ? findTargamaSound(m_window.currSora(), record->langNum,
                                         record->soundTransFile, m_window.workingDir())
                      : QString();
    };
    const auto nextAya = [this] {
        const std::optional<SoraAya> next =
            nextAyaPosition(m_window.currSora(), m_window.currAya());
        return next ? ayaPath(next->sora, next->aya) : QString();
    };
    const auto counted = [this](bool late) {
        RepeatRun run = m_run;
        const CountingResult step = countingStep(run, m_window.currAya(), late);
        if (step.action != CountingResult::Play)
            return QString();
        return ayaPath(m_window.currSora(), step.aya.value_or(m_window.currAya()));
    };
    switch (receiver) {
    case NoticeReceiver::AyaEnd:
        if (m_window.ayaAndTargamaSoundChecked())
            return translation();
        return m_window.continuePlayChecked() ? nextAya() : QString();
    case NoticeReceiver::TargamaEnd:
        return m_window.continuePlayChecked() ? nextAya() : QString();
    case NoticeReceiver::RangeAyaEnd:
        return m_window.ayaAndTargamaSoundChecked() ? translation() : counted(true);
    case NoticeReceiver::RangeTargamaEnd:
        return counted(false);
    }
    return {};
}

// --- Buttons --------------------------------------------------------------------------------

void PlaybackSequencer::playAya_bt_imClick()
{
    TaudioPlayer *p = player();
    if (!p)
        return;
    if (pendingPlayHeld()) {
        m_window.showTransportPictures(resumedPictures);
        resumePendingPlay();
        return;
    }
    cancelPendingPlay();
    if (p->getMode() == AudioMode::Playing)
        p->close();
    if (p->getMode() == AudioMode::Paused) {
        m_window.showTransportPictures(resumedPictures);
        p->resume();
        return;
    }
    if (m_window.continueAyaChecked())
        m_options.readRepeatOptions();
    m_window.PaintBox1Paint();
    startAya(NoticeReceiver::AyaEnd);
}

void PlaybackSequencer::pause_bt_imClick()
{
    TaudioPlayer *p = player();
    if (!p)
        return;
    p->pause();
    m_window.showTransportPictures(pausedPictures);
    if (m_waiting)
        m_held = true;
}

void PlaybackSequencer::stop_bt_imClick()
{
    TaudioPlayer *p = player();
    if (!p)
        return;
    cancelPendingPlay();
    p->stop();
    m_window.showTransportPictures(idleTransportPictures);
}

void PlaybackSequencer::playTargamaSoun_btClick()
{
    TaudioPlayer *p = player();
    if (!p)
        return;
    if (pendingPlayHeld()) {
        resumePendingPlay();
        return;
    }
    if (p->getMode() == AudioMode::Paused) {
        p->resume();
        return;
    }
    cancelPendingPlay();
    if (p->getMode() == AudioMode::Playing)
        p->close();
    playTargamaSound(targamaPath());
}

void PlaybackSequencer::playTargamaSound(const QString &path)
{
    TaudioPlayer *p = player();
    if (!p)
        return;
    if (p->getMode() == AudioMode::Playing)
        p->close();
    startTargama(m_window.continueAyaChecked() ? NoticeReceiver::RangeTargamaEnd
                                               : NoticeReceiver::TargamaEnd,
                 path);
}

void PlaybackSequencer::repeatAya_bt_imClick()
{
    if (!m_options.validateRepeatOptions(m_run))
        return;
    TaudioPlayer *p = player();
    if (!p)
        return;
    cancelPendingPlay();
    const AudioMode mode = p->getMode();
    if (mode == AudioMode::Playing || mode == AudioMode::Open)
        p->close();
    m_run.ayaRepeatCount = m_run.ayaRepeatLeft;
    m_window.setCurrAya(m_run.rangeFromAya);
    playRangeAya();
    m_options.lockRepeatOptions();
}

void PlaybackSequencer::playClickedAya()
{
    cancelPendingPlay();
    startAya(NoticeReceiver::AyaEnd);
}

void PlaybackSequencer::playRangeAya()
{
    startAya(NoticeReceiver::RangeAyaEnd);
}

bool PlaybackSequencer::advanceAya()
{
    const std::optional<SoraAya> next = nextAyaPosition(m_window.currSora(), m_window.currAya());
    if (!next) {
        if (TaudioPlayer *p = player())
            p->close();
        return false;
    }
    if (next->sora != m_window.currSora())
        m_window.setCurrSora(next->sora);
    m_window.setCurrAya(next->aya);
    return true;
}

// --- Notices --------------------------------------------------------------------------------

void PlaybackSequencer::notice(NoticeReceiver receiver, NoticeStatus status)
{
    TaudioPlayer *p = player();
    if (!p || !p->isValidEndNotice(status))
        return;
    switch (receiver) {
    case NoticeReceiver::AyaEnd:
        return ayaEndNotice();
    case NoticeReceiver::TargamaEnd:
        return targamaEndNotice();
    case NoticeReceiver::RangeAyaEnd:
        return rangeAyaEndNotice();
    case NoticeReceiver::RangeTargamaEnd:
        return rangeTargamaEndNotice();
    }
}

void PlaybackSequencer::followIfEndsHalf()
{
    // An ayah that ends exactly at the end of its half page: the view turns after it.
    if (m_window.halfTurnFraction() == 0)
        m_window.followHalf(1);
}

void PlaybackSequencer::ayaEndNotice()
{
    if (m_window.ayaAndTargamaSoundChecked()) {
        startTargama(NoticeReceiver::TargamaEnd, targamaPath());
        return;
    }
    if (!m_window.continuePlayChecked()) {
        if (m_window.ayaAyaChecked())
            m_window.showTransportPicture(TransportButton::PlayAya, resid::playAyaFaces.normal);
        return;
    }
    followIfEndsHalf();
    if (!advanceAya()) {
        if (TaudioPlayer *p = player())
            p->close();
        return;
    }
    startAya(NoticeReceiver::AyaEnd);
}

void PlaybackSequencer::targamaEndNotice()
{
    if (m_window.continuePlayChecked()) {
        followIfEndsHalf();
        if (!advanceAya()) {
            if (TaudioPlayer *p = player())
                p->close();
            return;
        }
        m_window.highlightCurrentAya();
        startAya(NoticeReceiver::AyaEnd);
        return;
    }
    if (m_window.ayaAyaChecked())
        m_window.showTransportPicture(TransportButton::PlayTargama, resid::playTargamaFaces.normal);
}

void PlaybackSequencer::rangeAyaEndNotice()
{
    if (m_run.repeatPause > 1) {
        startRepeatPause();
        return;
    }
    afterRepeatPause();
}

void PlaybackSequencer::afterRepeatPause()
{
    if (m_window.ayaAndTargamaSoundChecked()) {
        // The counting step runs when the translation ends.
        startTargama(NoticeReceiver::RangeTargamaEnd, targamaPath());
        return;
    }
    if (m_window.continuePlayChecked())
        followIfEndsHalf();
    countAndPlay(true);
}

void PlaybackSequencer::rangeTargamaEndNotice()
{
    if (m_window.continuePlayChecked())
        followIfEndsHalf();
    countAndPlay(false);
}

void PlaybackSequencer::countAndPlay(bool lateRepositioning)
{
    const CountingResult step = countingStep(m_run, m_window.currAya(), lateRepositioning);
    switch (step.action) {
    case CountingResult::Play:
        if (step.aya)
            m_window.setCurrAya(*step.aya);
        if (step.reposition)
            m_window.followHalf(0);
        playRangeAya();
        break;
    case CountingResult::Close:
        // Unlocks the options and shows the idle pictures.
        if (TaudioPlayer *p = player())
            p->close();
        break;
    case CountingResult::Nothing:
        break;
    }
}

// --- The pause between repetitions ----------------------------------------------------------

void PlaybackSequencer::startRepeatPause()
{
    m_waiting = true;
    m_held = false;
    m_waitOver = false;
    m_waitStart = secondOfDay(m_clock->currentTime());
    m_waitGeneration = player() ? player()->playGeneration() : 0;
    scheduleRepeatPauseTick();
}

void PlaybackSequencer::scheduleRepeatPauseTick()
{
    // Wakes just after the wall clock's next whole second.
    const int toNextSecond = 1000 - m_clock->currentTime().msec();
    m_repeatPause_tm.start(qBound(1, toNextSecond + 1, 1001));
}

void PlaybackSequencer::repeatPause_tmTimer()
{
    if (!m_waiting)
        return;
    const TaudioPlayer *p = player();
    // The player has moved on (closed, stopped, replaced): the run is no longer where it was.
    if (!p || p->playGeneration() != m_waitGeneration) {
        cancelPendingPlay();
        return;
    }
    if (!m_waitOver &&
        secondsSince(m_waitStart, secondOfDay(m_clock->currentTime())) >= m_run.repeatPause - 1)
        m_waitOver = true;
    if (!m_waitOver) {
        scheduleRepeatPauseTick();
        return;
    }
    if (m_held)
        return; // the play button or the translation button goes on from here
    m_waiting = false;
    afterRepeatPause();
}

void PlaybackSequencer::resumePendingPlay()
{
    m_held = false;
    if (m_waitOver)
        repeatPause_tmTimer();
}

void PlaybackSequencer::cancelPendingPlay()
{
    m_waiting = false;
    m_held = false;
    m_waitOver = false;
    m_repeatPause_tm.stop();
}
