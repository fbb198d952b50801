#include "playback/halfpagefollower.h"

#include "content/query.h"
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

HalfPageFollower::HalfPageFollower(HalfPageHost &host, QObject *parent)
    : QObject(parent), m_host(host)
{
    m_delayAya_tm.setInterval(1);
    m_delayAya_tm.setTimerType(Qt::PreciseTimer);
    connect(&m_delayAya_tm, &QTimer::timeout, this, &HalfPageFollower::delayAya_tmTimer);
}

double HalfPageFollower::halfTurnFraction()
{
    return ::halfTurnFraction(m_host.lastAyaRow(m_host.currSora(), m_host.currAya()));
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
                               static_cast<long double>(m_player->halfTurnAt());
    if (turnAt > static_cast<long double>(position))
        return;
    m_delayAya_tm.stop();
    turnHalfInAya();
}

void HalfPageFollower::stepForward()
{
    if (m_host.currHalf() == 1) {
        m_host.setCurrHalf(2);
    } else if (m_host.currHalf() == 2) {
        m_host.setCurrHalf(1);
        m_host.setCurrPage(m_host.currPage() + 1);
    }
}

void HalfPageFollower::showHalf()
{
    m_host.showHalfPicture();
    m_host.refreshPageLabels();
}

void HalfPageFollower::turnHalfInAya()
{
    stepForward();
    showHalf();
}

void HalfPageFollower::followHalf(int mode)
{
    if (mode == 1) {
        if (m_host.currSora() == 1) {
            m_host.setCurrPage(2);
            m_host.setCurrHalf(1);
        } else if (m_host.currSora() == 114) {
            // The last half page: nothing follows it, the picture stays as it is.
            m_host.setCurrPage(24);
            m_host.setCurrHalf(2);
            return;
        } else {
            stepForward();
        }
        showHalf();
        return;
    }
    // An ayah without lines has no half page to go back to; the view stays.
    const std::optional<PageHalf> first = m_host.pageHalfRow(m_host.currSora(), m_host.currAya());
    if (!first)
        return;
    m_host.setCurrPage(first->page);
    m_host.setCurrHalf(first->half);
    showHalf();
}

void HalfPageFollower::backToAyaStart()
{
    if (m_host.currSora() == 1)
        return;
    const std::optional<PageHalf> first =
        m_host.pageHalfEx2Row(m_host.currSora(), m_host.currAya());
    if (!first)
        return;
    m_host.setHalfNavigating(true);
    m_host.setCurrPage(first->page);
    m_host.setCurrHalf(first->half);
    if (m_host.currHalf() == 2) {
        m_host.setCurrHalf(1);
    } else if (m_host.currPage() == 2) {
        m_host.setCurrHalf(1);
        m_host.setCurrPage(1);
    } else {
        m_host.setCurrHalf(2);
        m_host.setCurrPage(m_host.currPage() - 1);
    }
    m_host.showHalfPicture();
    m_host.setHalfNavigating(false);
    m_host.refreshPageLabels();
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
