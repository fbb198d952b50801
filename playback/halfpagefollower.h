// The page view following a recitation: the view turns to the next half page when the reciter
// reaches it inside an ayah (a 1 ms timer compares the played position with the ayah's turn
// point), turns after an ayah that ends its half page, and goes back to where an ayah begins
// before it is played. The follower is told where the reading stands and asks for the half page
// to show through showHalf(); it reads the played position from the player, never the wall
// clock, so nothing turns while a sound is paused.
#pragma once

#include "content/pagehalf.h"
#include "content/readingplace.h"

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
    // The first row of page_half_qr (pages ascending, halves ascending): where the ayah begins.
    virtual std::optional<PageHalf> pageHalfRow(int sora, int aya) = 0;
};

// How a requested half page is to be shown.
enum class HalfShow
{
    Show,       // the picture and the page fields
    Navigating, // the same, going back to where an ayah begins before it plays
    HalfOnly    // only the half number changes; the picture and the page fields stay
};

// The turns the sequencer asks for between two sounds.
enum class FollowHalf
{
    AfterAya,   // the ayah that ended was the last of its half page: the next half
    BackToStart // the first half page of the current ayah, before it plays again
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

    // The turn fraction of an ayah.
    double halfTurnFraction(SoraAya aya);
    // The fraction of the last recitation started; a close leaves it.
    float halfTurnAt() const { return m_halfTurnAt; }

    // A recitation of the place's ayah has started with the place's half on view: keeps its
    // turn fraction and, for an ayah that runs over, goes back to the half where it begins
    // when another is on view, and starts the timer for the turn into the next half.
    void ayaStarted(const ReadingPlace &place);

    // delayAya_tm: enabled when an ayah that runs over starts, disabled by its own turn, by the
    // player's close and by a left click on the page.
    void setDelayTimerEnabled(bool enabled);
    bool delayTimerEnabled() const { return m_delayAya_tm.isActive(); }
    // One tick of delayAya_tm: turns once the played position has reached length x
    // halfTurnAt.
    void delayAya_tmTimer();

    // The turn inside the ayah that runs over, from the half where it begins to the next.
    void turnHalfInAya();
    // A turn between two sounds, from the place as it stands.
    void followHalf(FollowHalf turn, const ReadingPlace &place);
    // Before an ayah that runs over is played: the half page where it begins.
    void backToAyaStart(const ReadingPlace &place);

signals:
    // Show half page `to` as `how` says.
    void showHalf(PageHalf to, HalfShow how);

private:
    TurnData *m_data = nullptr;
    TaudioPlayer *m_player = nullptr;
    float m_halfTurnAt = 0;
    PageHalf m_turnTo;
    QTimer m_delayAya_tm;
};
