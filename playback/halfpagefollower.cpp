#include "playback/halfpagefollower.h"

#include "content/surahfacts.h"
#include "playback/audioplayer.h"

double halfTurnFraction(const std::optional<AyaTurnRow> &row)
{
    if (!row || row->lastAya != 1)
        return -1;
    if (row->timedelay > 0) {
        // A zero length gives no fraction (the division would give infinity): no turn.
        if (row->totalAyaTime == 0)
            return -1;
        return float(row->timedelay) / float(row->totalAyaTime);
    }
    if (row->timedelay == 0)
        return 0;
    return -1;
}

HalfPageFollower::HalfPageFollower(QObject *parent) : QObject(parent)
{
    m_delayAya_tm.setInterval(1);
    m_delayAya_tm.setTimerType(Qt::PreciseTimer);
    connect(&m_delayAya_tm, &QTimer::timeout, this, &HalfPageFollower::delayAya_tmTimer);
}

double HalfPageFollower::halfTurnFraction(SoraAya aya)
{
    return m_data ? ::halfTurnFraction(m_data->lastAyaRow(aya.sora, aya.aya)) : -1;
}

void HalfPageFollower::ayaStarted(const ReadingPlace &place)
{
    m_halfTurnAt = float(halfTurnFraction(place.ayah()));
    m_turnTo = nextHalfInAya(place.view());
    if (m_halfTurnAt <= 0)
        return;
    // Where the ayah begins: its first half page, whatever half the ayah runs over into (the
    // second half of a page, or the first of the next page).
    const std::optional<PageHalf> first =
        place.sora == 1 || !m_data ? std::nullopt : m_data->pageHalfRow(place.sora, place.aya);
    const PageHalf start = first && isReaderHalf(*first) ? *first : place.view();
    if (start != place.view())
        emit showHalf(start, HalfShow::Navigating);
    m_turnTo = nextHalfInAya(start);
    // A timer polling a closed player would only report errors.
    if (m_player && m_player->opened())
        setDelayTimerEnabled(true);
}

void HalfPageFollower::setDelayTimerEnabled(bool enabled)
{
    if (enabled)
        m_delayAya_tm.start();
    else
        m_delayAya_tm.stop();
}

void HalfPageFollower::delayAya_tmTimer()
{
    if (!m_player || !m_delayAya_tm.isActive())
        return;
    const quint32 position = m_player->getPosition();
    // A failed position read has closed the player, and with it this timer.
    if (!m_delayAya_tm.isActive())
        return;
    const long double turnAt = static_cast<long double>(m_player->length()) *
                               static_cast<long double>(m_halfTurnAt);
    if (turnAt > static_cast<long double>(position))
        return;
    m_delayAya_tm.stop();
    turnHalfInAya();
}

void HalfPageFollower::turnHalfInAya()
{
    emit showHalf(m_turnTo, HalfShow::Show);
}

void HalfPageFollower::followHalf(FollowHalf turn, const ReadingPlace &place)
{
    if (turn == FollowHalf::AfterAya) {
        if (place.sora == 1)
            emit showHalf({2, 1}, HalfShow::Show);
        else if (place.sora == lastSora)
            // The last half page: nothing follows it, the picture stays as it is.
            emit showHalf({lastPage, 2}, HalfShow::HalfOnly);
        else
            emit showHalf(nextHalfInAya(place.view()), HalfShow::Show);
        return;
    }
    // An ayah without lines has no half page to go back to; the view stays.
    const std::optional<PageHalf> first =
        m_data ? m_data->pageHalfRow(place.sora, place.aya) : std::nullopt;
    if (first)
        emit showHalf(*first, HalfShow::Show);
}

void HalfPageFollower::backToAyaStart(const ReadingPlace &place)
{
    if (place.sora == 1 || !m_data)
        return;
    const std::optional<PageHalf> first = m_data->pageHalfRow(place.sora, place.aya);
    if (!first || *first == place.view())
        return;
    emit showHalf(*first, HalfShow::Navigating);
}
