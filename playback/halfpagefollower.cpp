#include "playback/halfpagefollower.h"

#include "content/query.h"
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

void HalfPageFollower::setPlace(int sora, int aya, PageHalf view)
{
    m_sora = sora;
    m_aya = aya;
    m_view = view;
}

double HalfPageFollower::halfTurnFraction()
{
    return m_data ? ::halfTurnFraction(m_data->lastAyaRow(m_sora, m_aya)) : -1;
}

void HalfPageFollower::ayaStarted()
{
    m_halfTurnAt = float(halfTurnFraction());
    if (m_halfTurnAt <= 0)
        return;
    if (m_view.half == 2)
        backToAyaStart();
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
    emit showHalf(nextHalfInAya(m_view), HalfShow::Show);
}

void HalfPageFollower::followHalf(int mode)
{
    if (mode == 1) {
        if (m_sora == 1)
            emit showHalf({2, 1}, HalfShow::Show);
        else if (m_sora == lastSora)
            // The last half page: nothing follows it, the picture stays as it is.
            emit showHalf({lastPage, 2}, HalfShow::HalfOnly);
        else
            emit showHalf(nextHalfInAya(m_view), HalfShow::Show);
        return;
    }
    // An ayah without lines has no half page to go back to; the view stays.
    const std::optional<PageHalf> first = m_data ? m_data->pageHalfRow(m_sora, m_aya) : std::nullopt;
    if (first)
        emit showHalf(*first, HalfShow::Show);
}

void HalfPageFollower::backToAyaStart()
{
    if (m_sora == 1 || !m_data)
        return;
    const std::optional<PageHalf> first = m_data->pageHalfEx2Row(m_sora, m_aya);
    if (!first)
        return;
    emit showHalf(halfBack(*first), HalfShow::Navigating);
}

std::optional<PageHalf> firstPageHalfRow(Query &query, int sora, int aya)
{
    query.run({{"soranum", sora}, {"ayanum", aya}});
    if (query.eof())
        return std::nullopt;
    return PageHalf{int(query.fieldInt(QStringLiteral("pagenum"))),
                    int(query.fieldInt(QStringLiteral("halfnum")))};
}

std::optional<AyaTurnRow> QueryTurnData::lastAyaRow(int sora, int aya)
{
    m_lastAya.run({{"soranum", sora}, {"ayanum", aya}});
    if (m_lastAya.eof())
        return std::nullopt;
    return AyaTurnRow{int(m_lastAya.fieldInt(QStringLiteral("lastaya"))),
                      m_lastAya.fieldDouble(QStringLiteral("timedelay")),
                      m_lastAya.fieldDouble(QStringLiteral("totalAyaTime"))};
}

std::optional<PageHalf> QueryTurnData::pageHalfRow(int sora, int aya)
{
    return firstPageHalfRow(m_pageHalf, sora, aya);
}

std::optional<PageHalf> QueryTurnData::pageHalfEx2Row(int sora, int aya)
{
    return firstPageHalfRow(m_pageHalfEx2, sora, aya);
}
