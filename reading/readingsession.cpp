#include "reading/readingsession.h"

#include "content/contentdatabase.h"
#include "content/openingtrace.h"
#include "content/surahfacts.h"
#include "content/wincolor.h"
#include "playback/audioplayer.h"
#include "playback/soundpaths.h"
#include "reading/logging.h"
#include "shell/faulttexts.h"

#include <QTimer>

std::uint32_t highlightColor = 255;

namespace {

constexpr int ratioMinimum = 60;

} // namespace

ReadingSession::ReadingSession(ReadingSessionSetup setup, QObject *parent)
    : QObject(parent), m_setup(std::move(setup)), m_pictures(m_setup.language),
      m_colour(winColor(highlightColor)), m_sequencer(m_options)
{
    connect(&m_pictures, &PagePictures::fault, this, &ReadingSession::fault);
    m_sequencer.setWorkingDir(m_setup.workingDir);
    m_sequencer.setTranslationLookup(
        [this](int sora, int aya) -> std::optional<SpokenTranslation> {
            if (!contentReady())
                return std::nullopt;
            const std::optional<TranslationRecord> record = m_content->translationOf(sora, aya);
            if (!record)
                return std::nullopt;
            return SpokenTranslation{record->langNum, record->soundTransFile};
        });
    m_options.setSoraSource([this] { return m_place.sora; });
    const PlaceControls controls = placeControls(m_place);
    m_options.setAyaBounds(controls.ayaMinimum, controls.ayaMaximum);
    wirePlayback();

    // What is shown has changed: the hidden pictures made ahead are made again while idle.
    connect(&m_hiding, &HideFollowingState::changed, this, [this] { keepNeighbours(); });
    connect(&m_options, &RepeatOptions::fieldChanged, this,
            [this](RepeatField f) { emit optionFieldChanged(f, m_options.field(f)); });
    connect(&m_options, &RepeatOptions::repeatButtonEnabledChanged, this,
            &ReadingSession::repeatEnabledChanged);
    connect(&m_options, &RepeatOptions::invalidEntry, this, &ReadingSession::invalidEntry);
    // The range's first ayah chosen in its field shows where it begins; a recitation going on
    // is left alone, as the fields are locked while a run lasts.
    connect(&m_options, &RepeatOptions::ayaChosen, this, [this](int aya) {
        go(placeAtStartOf({m_place.sora, aya}), How::Follow);
    });
}

// The sequencer, the follower and (once it is made) the player, connected in one place: the
// sequencer asks for the ayah and the turns it needs, the follower for the half page, and the
// session goes there; the player tells both when a sound starts and ends.
void ReadingSession::wirePlayback()
{
    m_sequencer.setTurnFraction(
        [this](SoraAya aya) { return m_follower.halfTurnFraction(aya); });
    connect(&m_follower, &HalfPageFollower::showHalf, this, &ReadingSession::showFollowedHalf);
    connect(&m_sequencer, &PlaybackSequencer::ayaRequested, this,
            &ReadingSession::followRecitation);
    connect(&m_sequencer, &PlaybackSequencer::followRequested, this,
            [this](FollowHalf turn) { m_follower.followHalf(turn, m_place); });
    connect(&m_sequencer, &PlaybackSequencer::startFailed, this, [this] {
        endReview();
        m_follower.setDelayTimerEnabled(false);
    });
    connect(&m_sequencer, &PlaybackSequencer::highlightRequested, this,
            [this] { highlightAya(m_ratio); });
    connect(&m_sequencer, &PlaybackSequencer::repaintRequested, this,
            &ReadingSession::PaintBox1Paint);
    connect(&m_sequencer, &PlaybackSequencer::transportEvent, this, &ReadingSession::setFaces);
    connect(&m_sequencer, &PlaybackSequencer::recitationEnded, this, &ReadingSession::noteRecited);
    connect(&m_sequencer, &PlaybackSequencer::runFinished, this,
            [this](int sora, int fromAya, int toAya, int passes) {
                const ReviewRun run{QDate::currentDate(), sora, fromAya, toAya, passes};
                if (isValidRun(run))
                    emit reviewed(run);
            });
}

ReadingSession::~ReadingSession()
{
    close();
    m_sequencer.setPlayer(nullptr);
    m_follower.setPlayer(nullptr);
    m_follower.setTurnData(nullptr);
    if (m_player)
        m_player->close();
    m_player.reset();
    m_device.reset();
    // The tables' datasets and queries go before the database they read.
    delete m_content;
    m_content = nullptr;
}

void ReadingSession::open()
{
    // Without an opener there are no tables, as with a folder that holds none.
    m_db = m_setup.openContent ? m_setup.openContent()
                               : std::make_unique<ContentDatabase>(TableFolder{});
    m_content = new ReadingContent(*m_db, this);
    m_pictures.setContent(m_db.get(), m_content);
    connect(m_content, &ReadingContent::translationMoved, this,
            &ReadingSession::onTranslationMoved);
    // A table that does not open is reported when the window has opened what it could: the
    // pages turn without the translations, and the translations show without the languages.
    const std::exception_ptr tableFault = m_content->openTables();
    m_follower.setTurnData(m_content->turnData());
    m_place = ReadingPlace{};
    try {
        m_languages = m_content->languages();
    } catch (const std::exception &error) {
        emit fault(faulttext::userText(error, m_setup.language));
    }
    if (!m_languages.isEmpty())
        m_sequencer.setReciter(m_languages.first().telawa.TelawaBy);
    // The first paint: page 1, half 1 with the highlight of 1:1, whose translation it brings.
    showHalfPicture();
    refreshPageLabels();
    emit placeChanged(m_place);
    if (tableFault)
        std::rethrow_exception(tableFault);
}

void ReadingSession::startAudio()
{
    if (m_device || m_closed)
        return;
    openingtrace::phase(QStringLiteral("sound output starting"));
    m_device = m_setup.makeAudioDevice ? m_setup.makeAudioDevice() : nullptr;
    if (!m_device) {
        openingtrace::finish(QStringLiteral("no sound output"));
        return;
    }
    m_player = std::make_unique<TaudioPlayer>(*m_device);
    m_player->setLanguage(m_setup.language);
    TaudioPlayer *player = m_player.get();
    m_follower.setPlayer(player);
    m_sequencer.setPlayer(player);
    connect(player, &TaudioPlayer::closing, this, [this] { m_follower.setDelayTimerEnabled(false); });
    connect(player, &TaudioPlayer::closed, this, [this] {
        m_options.unlockRepeatOptions();
        setFaces(TransportEvent::Closed);
    });
    connect(player, &TaudioPlayer::ayaStarted, this, [this] {
        setFaces(TransportEvent::AyaStarted);
        m_follower.ayaStarted(m_place);
        // The recitation has reached the current ayah: it shows, and what a click revealed
        // beyond it is hidden again when the same ayah starts over.
        if (m_hiding.isOn()) {
            m_hiding.follow({currSora(), currAya()});
            PaintBox1Paint();
        }
        qCDebug(lcReading).noquote() << QStringLiteral("recites %1:%2 with %3/%4 on view%5")
                                            .arg(currSora())
                                            .arg(currAya())
                                            .arg(currPage())
                                            .arg(currHalf())
                                            .arg(viewHoldsCurrentAya() ? QString()
                                                                       : QStringLiteral(", elsewhere"));
    });
    connect(player, &TaudioPlayer::targamaStarted, this,
            [this] { setFaces(TransportEvent::TargamaStarted); });
    // The sound installation is checked in the background: the window answers meanwhile.
    const QString probe = probeSoundPath(m_setup.workingDir);
    m_device->checkSound(probe, this, [this, probe](quint32 result) {
        openingtrace::finish(QStringLiteral("sound installation checked"));
        if (result != 0 && m_player)
            m_player->showMciError(result, probe);
    });
    openingtrace::phase(QStringLiteral("sound output asked for"));
}

void ReadingSession::close()
{
    if (m_closed)
        return;
    m_closed = true;
    m_neighboursQueued = false;
    endChain();
    // A device waiting inside its open() is closed once that wait has returned.
    if (m_player && !m_device->waiting())
        m_player->close();
    if (m_content)
        m_content->closeTables();
}

TransportState ReadingSession::transportState()
{
    TransportState state;
    if (m_player && m_player->opened()) {
        const AudioMode mode = m_player->getMode();
        state.playing = mode == AudioMode::Playing;
        state.paused = mode == AudioMode::Paused;
    }
    state.rangeMode = mode() == PlayMode::Range;
    state.withTranslation = translationSound();
    return state;
}

// --- Rules ------------------------------------------------------------------------------

void ReadingSession::endChain()
{
    endReview();
    m_sequencer.endChain();
    m_follower.setDelayTimerEnabled(false);
    if (m_player && m_player->opened() && !m_device->waiting())
        m_player->close();
}

bool ReadingSession::viewHoldsCurrentAya()
{
    return contentReady() && m_content->holdsAya(currSora(), currAya(), view());
}

void ReadingSession::go(const ReadingPlace &to, How how)
{
    if (how == How::Navigate)
        endChain();
    // A move that goes nowhere draws nothing again, and leaves the page field to the user who
    // may still be typing in it; the selectors show the place again (a typed number out of
    // bounds gives way to the one kept).
    if (to == m_place && m_halfShown) {
        emit placeChanged(m_place);
        return;
    }
    const bool newHalf = !m_halfShown || to.view() != m_place.view();
    m_place = to;
    // The range fields are bounded by the surah's ayat, as the ayah up-down is.
    const PlaceControls controls = placeControls(m_place);
    m_options.setAyaBounds(controls.ayaMinimum, controls.ayaMaximum);
    // The hiding follows the current ayah wherever it goes.
    followCurrentAya();
    if (newHalf)
        showHalfPicture();
    else if (m_place.aya >= 0)
        // A title line's surah marks nothing: the picture stays as it is.
        PaintBox1Paint();
    refreshPageLabels();
    emit placeChanged(m_place);
}

// The ayah at its start; without tables, or without a line of it, with the view as it is.
ReadingPlace ReadingSession::placeAtStartOf(SoraAya aya)
{
    if (!contentReady())
        return {aya.sora, aya.aya, m_place.page, m_place.half};
    return navigation::ayahAtItsStartOrKept(aya, m_place, *m_content);
}

void ReadingSession::navigate(const std::optional<ReadingPlace> &to)
{
    if (to)
        go(*to, How::Navigate);
}

// --- The page view ----------------------------------------------------------------------

void ReadingSession::PaintBox1Paint()
{
    followCurrentAya();
    const PageLook look{m_ratio, m_colour, m_hiding.isOn(), m_hiding.current(),
                        m_hiding.shownUpTo()};
    if (m_pictures.paint(m_place, look, contentReady()))
        emit pageImageChanged(m_pictures.image());
}

void ReadingSession::followCurrentAya()
{
    const SoraAya now{currSora(), currAya()};
    if (now != m_hiding.current())
        m_hiding.follow(now);
}

void ReadingSession::highlightAya(int ratio)
{
    if (!contentReady())
        return;
    m_pictures.tint(m_place, ratio, m_colour);
    emit pageImageChanged(m_pictures.image());
}

void ReadingSession::showHalfPicture()
{
    if (contentReady()) {
        m_pictures.showHalf(view());
        keepNeighbours();
    }
    m_halfShown = contentReady();
    PaintBox1Paint();
}

// The halves next to the one on view are decoded while the window is idle, so that a step or a
// turn finds its picture ready; no more than those three are kept.
void ReadingSession::keepNeighbours()
{
    if (m_neighboursQueued)
        return;
    m_neighboursQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_neighboursQueued = false;
        if (!contentReady() || m_closed)
            return;
        const PageHalf at = view();
        // With the hiding, the hidden pictures of the next half as the recitation turns to it
        // (the current ayah runs over) and as a step forward shows it (its first ayah
        // current).
        std::vector<HiddenView> hidden;
        if (m_hiding.isOn()) {
            const PageHalf next = nextHalfInAya(at);
            if (isReaderHalf(next))
                hidden.push_back({next, m_hiding.current(), m_hiding.shownUpTo()});
            if (const std::optional<ReadingPlace> to = navigation::halfStep(true, m_place, *m_content))
                hidden.push_back({to->view(), to->ayah(), to->ayah()});
        }
        m_pictures.keepAhead({at, halfBack(at), nextHalfInAya(at)}, std::move(hidden), m_ratio);
    });
}

void ReadingSession::refreshPageLabels()
{
    if (contentReady())
        emit pageLabelsChanged(m_content->firstPageOfAya(currSora(), currAya()), currPage());
}

void ReadingSession::showAyaHalf()
{
    if (contentReady())
        navigate(navigation::ayahAtItsStart(m_place.ayah(), *m_content));
}

// A half page the follower asks for: the recitation goes on with the same ayah current.
void ReadingSession::showFollowedHalf(PageHalf to, HalfShow how)
{
    if (!isReaderHalf(to))
        return;
    // The last half page, asked for after the last ayah: the picture stays as it is.
    if (how == HalfShow::HalfOnly && to == view())
        return;
    ReadingPlace place = m_place;
    place.page = to.page;
    place.half = to.half;
    go(place, How::Follow);
}

// The recitation has moved on to another ayah: it becomes current, the view follows it.
void ReadingSession::followRecitation(int sora, int aya)
{
    if (!contentReady()) {
        go({sora, aya, m_place.page, m_place.half}, How::Follow);
        return;
    }
    go(navigation::ayah({sora, aya}, m_place, *m_content), How::Follow);
}

void ReadingSession::onTranslationMoved()
{
    const std::optional<TranslationRecord> record = m_content->translationRecord();
    if (!record)
        return; // no translation row: the previous picture stays
    const std::optional<QImage> picture =
        m_pictures.translation(*record, [this] { return m_content->translationPicture(); });
    if (!picture || picture->cacheKey() == m_translation.cacheKey())
        return;
    m_translation = *picture;
    showTranslation();
}

void ReadingSession::showTranslation()
{
    m_translationShown = m_pictures.shownTranslation(m_translation);
    emit translationChanged(m_translationShown);
}

void ReadingSession::setNight(bool on)
{
    if (on == m_pictures.night())
        return;
    m_pictures.setNight(on);
    PaintBox1Paint();
    keepNeighbours();
    if (!m_translation.isNull())
        showTranslation();
    emit nightChanged(on);
}

// --- Navigation -------------------------------------------------------------------------

void ReadingSession::clickPage(Qt::MouseButton button, int x, int y)
{
    const std::optional<SoraAya> hit =
        button == Qt::LeftButton && contentReady() ? m_content->ayaAt(x, y, view()) : std::nullopt;
    // While hiding, a left click on a hidden ayah shows it and everything before it, and
    // nothing else: the recitation going on, its turn of the half page and the place stay.
    if (hit && hit->aya >= 0 && m_hiding.isOn()) {
        followCurrentAya();
        if (m_hiding.hides(*hit)) {
            m_hiding.revealUpTo(*hit);
            PaintBox1Paint();
            return;
        }
    }
    // The right button opens the ayah's menu: the view goes on following the reciter.
    if (button == Qt::LeftButton)
        m_follower.setDelayTimerEnabled(false);
    if (mode() == PlayMode::Range)
        m_options.readRepeatOptions();
    if (!hit)
        return;
    // The surah of a title line, without an ayah: nothing repaints, nothing plays.
    if (hit->aya < 0) {
        go(navigation::titleLine(hit->sora, m_place), How::Navigate);
        return;
    }
    // The recitation of the clicked ayah replaces the one playing; it starts where the ayah
    // begins, so a click on its continuation goes back there.
    go(placeAtStartOf(*hit), How::Navigate);
    m_sequencer.playClickedAya(m_place.ayah());
}

void ReadingSession::stepHalf(bool forward)
{
    if (!contentReady())
        return;
    navigate(navigation::halfStep(forward, m_place, *m_content));
    qCDebug(lcReading) << "half step to" << currPage() << currHalf();
}

void ReadingSession::typePage(const QString &text)
{
    go(m_place, How::Navigate);
    if (!m_options.checkIntText(text) || !contentReady())
        return;
    if (const std::optional<ReadingPlace> to = navigation::typedPage(text, m_place, *m_content)) {
        go(*to, How::Navigate);
        emit typedPageShown();
    }
}

void ReadingSession::goToPage(int page)
{
    if (!contentReady() || page < firstPage || page > lastPage)
        return;
    go(navigation::halfPage({page, 1}, m_place, *m_content), How::Navigate);
}

void ReadingSession::chooseSoraItem(int item)
{
    if (contentReady())
        navigate(navigation::soraItem(item, m_place, *m_content));
}

void ReadingSession::soraButton(SoraButton button)
{
    // A button that goes nowhere (previous from surah 1) still ends the chain.
    if (contentReady())
        go(navigation::soraButton(button, m_place, *m_content).value_or(m_place), How::Navigate);
}

void ReadingSession::typeAya(const QString &text)
{
    if (!m_options.checkIntText(text))
        return;
    setCurrAya(text.toInt());
}

void ReadingSession::stepAya(int position)
{
    // The up-down never reaches an opening: 0 leaves the place where it is.
    if (position == 0)
        return;
    setCurrAya(position);
}

void ReadingSession::setCurrSora(int sora)
{
    if (!isReaderSora(sora))
        return;
    ReadingPlace to{sora, m_place.aya, m_place.page, m_place.half};
    if (contentReady())
        to = navigation::ayah(to.ayah(), m_place, *m_content);
    go(to, How::Navigate);
}

void ReadingSession::setCurrAya(int aya)
{
    if (!contentReady()) {
        go({m_place.sora, aya, m_place.page, m_place.half}, How::Navigate);
        return;
    }
    go(navigation::typedAya(aya, m_place, *m_content), How::Navigate);
}

bool ReadingSession::jumpTo(int sora, int aya)
{
    if (!contentReady())
        return false;
    const std::optional<ReadingPlace> to = navigation::jump({sora, aya}, *m_content);
    navigate(to);
    return to.has_value();
}

// --- The learner's tools ----------------------------------------------------------------

std::optional<SoraAya> ReadingSession::ayaAt(int x, int y)
{
    return contentReady() ? m_content->ayaAt(x, y, view()) : std::nullopt;
}

int ReadingSession::pageOfAya(int sora, int aya)
{
    return contentReady() ? m_content->firstPageOfAya(sora, aya) : 0;
}

QRect ReadingSession::currentAyaArea()
{
    if (!contentReady() || currSora() == 0 || currAya() < 0)
        return {};
    return m_content->ayaArea(m_place.ayah(), view());
}

void ReadingSession::setHideFollowing(bool on)
{
    if (on == m_hiding.isOn())
        return;
    followCurrentAya();
    m_hiding.setOn(on);
    PaintBox1Paint();
    keepNeighbours();
    emit hideFollowingChanged(on);
}

void ReadingSession::noteRecited(NoticeReceiver receiver, int sora, int aya)
{
    if (receiver != NoticeReceiver::AyaEnd || mode() != PlayMode::Continuous)
        return;
    for (const ReviewRun &run : m_recited.recited(sora, aya, QDate::currentDate()))
        emit reviewed(run);
}

void ReadingSession::endReview()
{
    if (const std::optional<ReviewRun> run = m_recited.end())
        emit reviewed(*run);
}

// --- Modes and looks --------------------------------------------------------------------

void ReadingSession::setMode(PlayMode newMode)
{
    if (newMode == mode())
        return;
    // A continuous play is over once another mode is chosen.
    endReview();
    // A run goes on in the mode chosen while its sound plays; a play waiting in the pause
    // between plays belongs to range mode and goes when the mode is left.
    if (mode() == PlayMode::Range)
        m_sequencer.cancelPendingPlay();
    m_sequencer.setMode(newMode);
    if (newMode == PlayMode::Range) {
        if (m_player && m_player->getMode() == AudioMode::Playing)
            m_player->close();
        m_options.continueAya_rbClick();
    } else {
        m_options.continuePlay_rbClick();
    }
}

void ReadingSession::setTranslationSound(bool on)
{
    m_sequencer.setTranslationSound(on);
}

void ReadingSession::chooseReciter(int item)
{
    m_sequencer.setReciter(item + 1);
}

void ReadingSession::setHighlightRatio(int ratio)
{
    m_ratio = qMax(ratio, ratioMinimum);
    // Tints the kept picture again: a higher ratio adds ink at once, a lower one removes none
    // until the next full paint.
    highlightAya(m_ratio);
}

void ReadingSession::setHighlightColour(const QColor &colour)
{
    if (colour.isValid()) {
        m_colour = colour;
        highlightColor = toWinColor(colour);
    }
    PaintBox1Paint();
}

void ReadingSession::setFaces(TransportEvent event)
{
    static const char *const names[] = {"closed",  "aya started", "translation started", "paused",
                                        "resumed", "aya ended",   "translation ended"};
    qCDebug(lcReading) << "transport" << names[int(event)];
    const TransportPictures faces = transportFaces(event, m_faces, mode() == PlayMode::Range);
    m_faces = faces;
    emit transportPicturesChanged(m_faces);
}

// --- Transport --------------------------------------------------------------------------

SoraAya ReadingSession::playableAya()
{
    if (m_place.aya >= 0)
        return m_place.ayah();
    go(placeAtStartOf(navigation::playFrom(m_place)), How::Navigate);
    return m_place.ayah();
}

void ReadingSession::play()
{
    m_sequencer.playAya_bt_imClick(playableAya());
}

void ReadingSession::pause()
{
    m_sequencer.pause_bt_imClick();
}

void ReadingSession::stop()
{
    endReview();
    m_follower.setDelayTimerEnabled(false);
    m_sequencer.stop_bt_imClick();
}

void ReadingSession::playTranslation()
{
    m_sequencer.playTargamaSoun_btClick(playableAya());
}

void ReadingSession::repeat()
{
    m_sequencer.repeatAya_bt_imClick(currSora());
}

bool ReadingSession::reciting()
{
    // A sound that has played to its end still reads as playing until it is closed: it is
    // no recitation going on.
    if (m_player && m_player->sounding())
        return true;
    return m_sequencer.playPending() && !m_sequencer.pendingPlayHeld();
}

bool ReadingSession::soundOpen()
{
    return (m_player && m_player->opened()) || m_sequencer.playPending();
}
