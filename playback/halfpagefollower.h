// The page view following a recitation: the view turns to the next half page when the reciter
// reaches it inside an ayah (a 1 ms timer compares the played position with the ayah's turn
// point), turns after an ayah that ends its half page, and goes back to where an ayah begins
// before it is played. The follower is told where the reading stands and asks for the half page
// to show through showHalf(); it reads the played position from the player, never the wall
// clock, so nothing turns while a sound is paused.
#pragma once

#include "content/pagehalf.h"

#include <QObject>
#include <QTimer>
#include <optional>

class TaudioPlayer;
class Query;

// The turn data of one ayah (LastAya_qr's first row).
struct AyaTurnRow
{
    int lastAya = 0;         // 1 when the ayah is the last of its half page
    double timedelay = 0;    // from the start of its recitation to the turn; 0: no turn inside
    double totalAyaTime = 0; // the length of its recitation, in the unit of timedelay
};

// The fraction of an ayah's recitation after which the view turns: timedelay / totalAyaTime
// divided in 32-bit floats when the ayah runs over into the next half page, 0 when it ends
// exactly at the end of its half page, -1 when nothing turns (no row, not the last ayah of its
// half, a negative timedelay, or a totalAyaTime of 0, which gives no fraction).
double halfTurnFraction(const std::optional<AyaTurnRow> &row);

// The line table's reads the follower needs.
class TurnData
{
public:
    virtual ~TurnData() = default;
    // The first row of LastAya_qr for (soranum, ayanum); nothing for an empty result.
    virtual std::optional<AyaTurnRow> lastAyaRow(int sora, int aya) = 0;
    // The first row of page_half_qr (pages ascending, halves ascending).
    virtual std::optional<PageHalf> pageHalfRow(int sora, int aya) = 0;
    // The first row of page_half_ex2_qr (pages ascending, halves descending).
    virtual std::optional<PageHalf> pageHalfEx2Row(int sora, int aya) = 0;
};

// The first row's page and half of a query over (soranum, ayanum) that selects pagenum and
// halfnum (page_half_qr and its two orders); nothing for an empty result.
std::optional<PageHalf> firstPageHalfRow(Query &query, int sora, int aya);

// TurnData over the named queries.
class QueryTurnData : public TurnData
{
public:
    QueryTurnData(Query &lastAya_qr, Query &page_half_qr, Query &page_half_ex2_qr)
        : m_lastAya(lastAya_qr), m_pageHalf(page_half_qr), m_pageHalfEx2(page_half_ex2_qr)
    {}
    std::optional<AyaTurnRow> lastAyaRow(int sora, int aya) override;
    std::optional<PageHalf> pageHalfRow(int sora, int aya) override;
    std::optional<PageHalf> pageHalfEx2Row(int sora, int aya) override;

private:
    Query &m_lastAya;
    Query &m_pageHalf;
    Query &m_pageHalfEx2;
};

// How a requested half page is to be shown.
enum class HalfShow
{
    Show,       // the picture and the page fields
    Navigating, // the same, with the view held where it is put while the picture loads
    HalfOnly    // only the half number changes; the picture and the page fields stay
};

class HalfPageFollower : public QObject
{
    Q_OBJECT
public:
    explicit HalfPageFollower(QObject *parent = nullptr);

    // The line table's reads; without them nothing turns.
    void setTurnData(TurnData *data) { m_data = data; }
    // The player whose position the timer reads; not owned. Without one the timer does
    // nothing.
    void setPlayer(TaudioPlayer *player) { m_player = player; }
    // Where the reading stands: the current ayah and the half page on view.
    void setPlace(int sora, int aya, PageHalf view);

    // The turn fraction of the current ayah.
    double halfTurnFraction();
    // The fraction of the last recitation started; a close leaves it.
    float halfTurnAt() const { return m_halfTurnAt; }

    // A recitation of the current ayah has started: keeps its turn fraction and, for an ayah
    // that runs over, goes back to where it begins (when half 2 is on view) and starts the
    // timer.
    void ayaStarted();

    // delayAya_tm: enabled when an ayah that runs over starts, disabled by its own turn, by the
    // player's close and by a click on the page.
    void setDelayTimerEnabled(bool enabled);
    bool delayTimerEnabled() const { return m_delayAya_tm.isActive(); }
    // One tick of delayAya_tm: turns once the played position has reached length x
    // halfTurnAt.
    void delayAya_tmTimer();

    // One half page forward inside an ayah.
    void turnHalfInAya();
    // 1: the turn after an ayah that ended its half page. 0: back to the first half page of
    // the current ayah.
    void followHalf(int mode);
    // Before an ayah that runs over is played from half 2: the half page before the one
    // where the ayah begins.
    void backToAyaStart();

signals:
    // Show half page `to` as `how` says. The owner updates the place before returning.
    void showHalf(PageHalf to, HalfShow how);

private:
    TurnData *m_data = nullptr;
    TaudioPlayer *m_player = nullptr;
    int m_sora = 0;
    int m_aya = 0;
    PageHalf m_view{1, 1};
    float m_halfTurnAt = 0;
    QTimer m_delayAya_tm;
};
