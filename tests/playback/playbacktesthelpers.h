// What the playback tests share: a reading window that records what the player asks of it,
// and a recorder of the notices with the completion test run at the moment each arrives.
#pragma once

#include "playback/audioplayer.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>
#include <functional>

inline QString picturesText(const TransportPictures &p)
{
    return QStringLiteral("pictures %1 %2 %3 %4")
        .arg(p.pause)
        .arg(p.playAya)
        .arg(p.playTargama)
        .arg(p.repeatAya);
}

class RecordingWindow : public PlayerWindow
{
public:
    void setDelayTimerEnabled(bool enabled) override
    {
        log << (enabled ? QStringLiteral("timer on") : QStringLiteral("timer off"));
        if (onTimer)
            onTimer(enabled);
    }
    void showTransportPictures(const TransportPictures &pictures) override
    {
        log << picturesText(pictures);
        shownPictures = pictures;
    }
    void unlockRepeatOptions() override { log << QStringLiteral("unlock"); }
    bool continueAyaChecked() const override { return continueAya; }
    double halfTurnFraction() override { return fraction ? fraction() : -1; }
    int currHalf() const override { return half ? half() : 1; }
    void backToAyaStart() override
    {
        log << QStringLiteral("backToAyaStart");
        if (onBack)
            onBack();
    }

    QStringList log;
    TransportPictures shownPictures = idleTransportPictures;
    bool continueAya = false;
    std::function<double()> fraction;
    std::function<int()> half;
    std::function<void()> onBack;
    std::function<void(bool)> onTimer;
};

struct ReceivedNotice
{
    NoticeReceiver receiver;
    NoticeStatus status;
    bool valid; // the three-part completion test, run when the notice arrived
};

class NoticeLog
{
public:
    explicit NoticeLog(TaudioPlayer &player)
    {
        QObject::connect(&player, &TaudioPlayer::notice, &player,
                         [this, &player](NoticeReceiver receiver, NoticeStatus status) {
                             notices.append({receiver, status, player.isValidEndNotice(status)});
                         });
    }
    // Delivers the notices waiting in the event queue.
    static void deliver() { QCoreApplication::processEvents(); }
    int validCount() const
    {
        int n = 0;
        for (const ReceivedNotice &r : notices)
            n += r.valid ? 1 : 0;
        return n;
    }

    QList<ReceivedNotice> notices;
};
