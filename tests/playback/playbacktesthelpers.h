// What the playback tests share: a recorder of the notices with the completion test run at the
// moment each arrives, a recorder of what the player signals, and how the values the tests
// compare are printed.
#pragma once

#include "content/surahfacts.h"
#include "playback/audioplayer.h"
#include "playback/halfpagefollower.h"
#include "playback/repeatoptions.h"
#include "playback/transportfaces.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>

inline QString picturesText(const TransportPictures &p)
{
    return QStringLiteral("pictures %1 %2 %3 %4")
        .arg(p.pause)
        .arg(p.playAya)
        .arg(p.playTargama)
        .arg(p.repeatAya);
}

// A half page the follower asks for: "show 5/2", "navigating 5/1", "half only 24/2".
inline QString halfRequestText(PageHalf to, HalfShow how)
{
    const QString where = QStringLiteral("%1/%2").arg(to.page).arg(to.half);
    switch (how) {
    case HalfShow::Show:
        return QStringLiteral("show ") + where;
    case HalfShow::Navigating:
        return QStringLiteral("navigating ") + where;
    case HalfShow::HalfOnly:
        return QStringLiteral("half only ") + where;
    }
    return where;
}

// What QCOMPARE prints for the values the tests compare.
inline char *toString(const TransportPictures &p)
{
    return qstrdup(qPrintable(picturesText(p)));
}
inline char *toString(const RepeatRun &r)
{
    return qstrdup(qPrintable(QStringLiteral("run %1..%2 count %3 left %4 passes %5 pause %6")
                                  .arg(r.rangeFromAya)
                                  .arg(r.rangeToAya)
                                  .arg(r.ayaRepeatCount)
                                  .arg(r.ayaRepeatLeft)
                                  .arg(r.rangeRepeatLeft)
                                  .arg(r.repeatPause)));
}
inline char *toString(const SoraAya &p)
{
    return qstrdup(qPrintable(QStringLiteral("%1:%2").arg(p.sora).arg(p.aya)));
}
inline char *toString(const PageHalf &p)
{
    return qstrdup(qPrintable(QStringLiteral("%1/%2").arg(p.page).arg(p.half)));
}

// The player's signals as they come: "closing", "closed", "aya started", "targama started".
class PlayerLog : public QObject
{
public:
    explicit PlayerLog(TaudioPlayer &player)
    {
        connect(&player, &TaudioPlayer::closing, this,
                [this] { log << QStringLiteral("closing"); });
        connect(&player, &TaudioPlayer::closed, this, [this] { log << QStringLiteral("closed"); });
        connect(&player, &TaudioPlayer::ayaStarted, this,
                [this] { log << QStringLiteral("aya started"); });
        connect(&player, &TaudioPlayer::targamaStarted, this,
                [this] { log << QStringLiteral("targama started"); });
    }
    QStringList log;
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
