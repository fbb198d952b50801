// The page view following a recitation: the view turns to the next half page when the reciter
// reaches it inside an ayah (a 1 ms timer compares the played position with the ayah's turn
// point), turns after an ayah that ends its half page, and goes back to where an ayah begins
// before it is played. The follower works on the reading window through HalfPageHost and
// reads the played position from the player, never the wall clock, so nothing turns while a
// sound is paused.
#pragma once

#include <QObject>
#include <QTimer>
#include <optional>

class TaudioPlayer;

// The turn data of one ayah (LastAya_qr's first row).
struct AyaTurnRow
{
    int lastAya = 0;         // 1 when the ayah is the last of its half page
    double timedelay = 0;    // from the start of its recitation to the turn; 0: no turn inside
    double totalAyaTime = 0; // the length of its recitation, in the unit of timedelay
};

struct PageHalf
{
    int page = 0;
    int half = 0;
};

// The fraction of an ayah's recitation after which the view turns: timedelay / totalAyaTime
// divided in 32-bit floats when the ayah runs over into the next half page, 0 when it ends
// exactly at the end of its half page, -1 when nothing turns (no row, not the last ayah of its
// half, a negative timedelay, or a totalAyaTime of 0, which gives no fraction).
double halfTurnFraction(const std::optional<AyaTurnRow> &row);

// What the follower needs from the reading window.
class HalfPageHost
{
public:
    virtual ~HalfPageHost() = default;

    virtual int currSora() const = 0;
    virtual int currAya() const = 0;
    virtual int currPage() const = 0;
    virtual int currHalf() const = 0;
    // A plain assignment of currPage; the follower shows the half page itself.
    virtual void setCurrPage(int page) = 0;
    // The window's setCurrHalf, with its repaint.
    virtual void setCurrHalf(int half) = 0;
    virtual void setHalfNavigating(bool on) = 0;

    // The first row of LastAya_qr for (soranum, ayanum); nothing for an empty result.
    virtual std::optional<AyaTurnRow> lastAyaRow(int sora, int aya) = 0;
    // The first row of page_half_qr (pages ascending, halves ascending).
    virtual std::optional<PageHalf> pageHalfRow(int sora, int aya) = 0;
    // The first row of page_half_ex2_qr (pages ascending, halves descending).
    virtual std::optional<PageHalf> pageHalfEx2Row(int sora, int aya) = 0;

    virtual void showHalfPicture() = 0;
    virtual void refreshPageLabels() = 0;
};

class HalfPageFollower : public QObject
{
    Q_OBJECT
public:
    explicit HalfPageFollower(HalfPageHost &host, QObject *parent = nullptr);

    // The player whose position the timer reads; not owned. Without one the timer does
    // nothing.
    void setPlayer(TaudioPlayer *player) { m_player = player; }

    // The turn fraction of the current ayah.
    double halfTurnFraction();

    // delayAya_tm: enabled by the player when an ayah that runs over starts, disabled by its
    // own turn, by the player's close and by a click on the page.
    void setDelayTimerEnabled(bool enabled);
    bool delayTimerEnabled() const { return m_delayAya_tm.isActive(); }
    // One tick of delayAya_tm: turns once the played position has reached length x
    // halfTurnAt.
    void delayAya_tmTimer();

    // One half page forward inside an ayah, then shows it.
    void turnHalfInAya();
    // 1: the turn after an ayah that ended its half page. 0: back to the first half page of
    // the current ayah.
    void followHalf(int mode);
    // Before an ayah that runs over is played from half 2: the half page before the one
    // where the ayah begins.
    void backToAyaStart();

private:
    void stepForward();
    void showHalf();

    HalfPageHost &m_host;
    TaudioPlayer *m_player = nullptr;
    QTimer m_delayAya_tm;
};

// HalfPageHost's three reads over the window's own named queries: a window that keeps them as
// the content layer's Query objects forwards its lastAyaRow, pageHalfRow and pageHalfEx2Row
// here.
class Query;

// The first row's page and half of a query over (soranum, ayanum) that selects pagenum and
// halfnum (page_half_qr and its two orders); nothing for an empty result.
std::optional<PageHalf> firstPageHalfRow(Query &query, int sora, int aya);

class QueryTurnData
{
public:
    QueryTurnData(Query &lastAya_qr, Query &page_half_qr, Query &page_half_ex2_qr)
        : m_lastAya(lastAya_qr), m_pageHalf(page_half_qr), m_pageHalfEx2(page_half_ex2_qr)
    {}
    std::optional<AyaTurnRow> lastAyaRow(int sora, int aya);
    std::optional<PageHalf> pageHalfRow(int sora, int aya);
    std::optional<PageHalf> pageHalfEx2Row(int sora, int aya);

private:
    Query &m_lastAya;
    Query &m_pageHalf;
    Query &m_pageHalfEx2;
};
