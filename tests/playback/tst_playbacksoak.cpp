// A long run: continuous play with the translations from 1:1 through surah 1, 78 and on to the
// last ayah of 114, over a line table that holds every ayah of the reader, on the virtual-clock
// device. Every recitation and translation plays once, in order; the half page on view always
// holds the ayah that plays, before and after its turns; each next sound was loaded ahead; and
// the memory the process holds does not grow from the first hundred sounds to the end.
//
// The line table is built here, full-size, rather than read from a built installation: the test
// then runs wherever the tests run, on layouts it knows (ayat that run over into the next half,
// ayat that end their half), and needs nothing built before it.
#include "tests/common/testregistry.h"
#include "tests/playback/playbackscene.h"

#include <QFile>
#include <QSet>
#include <QTest>

namespace {

// VmHWM and VmRSS of this process, in kB; 0 where /proc is not available.
struct Memory
{
    qint64 peak = 0;
    qint64 resident = 0;
};

Memory memoryNow()
{
    Memory m;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return m;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const auto kb = [&line] {
            return line.split(':').value(1).trimmed().split(' ').value(0).toLongLong();
        };
        if (line.startsWith("VmHWM:"))
            m.peak = kb();
        else if (line.startsWith("VmRSS:"))
            m.resident = kb();
    }
    return m;
}

// The ayat that run over from one half into the next, and those that end their half.
struct Layout
{
    int runOver = 0;
    int endHalf = 0;
    int lastPage = 0;
};

Layout layoutOf(const std::vector<fixtures::LineRow> &lines)
{
    Layout l;
    QSet<QPair<int, int>> runOver, endHalf;
    for (const fixtures::LineRow &r : lines) {
        l.lastPage = std::max(l.lastPage, r.page);
        if (r.aya >= 0 && r.lastAya == 1)
            (r.timeDelay > 0 ? runOver : endHalf).insert({r.sora, r.aya});
    }
    l.runOver = int(runOver.size());
    l.endHalf = int(endHalf.size());
    return l;
}

// Every ayah of surah 1 and every ayah and opening of 78..114.
int recitedItems()
{
    int n = 0;
    for (int item = 0; item < soraItemCount; ++item)
        n += ayaCount(soraOfItem(item)) + (item == 0 ? 0 : 1);
    return n;
}

} // namespace

class PlaybackSoakTest : public QObject
{
    Q_OBJECT
private slots:
    void theFullTableFitsAndTurns()
    {
        const Layout layout = layoutOf(playbackfixture::full());
        QCOMPARE(layout.lastPage, 24);
        QVERIFY2(layout.runOver >= 5 && layout.endHalf >= 20,
                 qPrintable(QStringLiteral("%1 run over, %2 end their half")
                                .arg(layout.runOver)
                                .arg(layout.endHalf)));
    }

    void continuousWithTranslationsToTheEnd()
    {
        const std::vector<fixtures::LineRow> lines = playbackfixture::full();
        PlaybackScene s(lines);
        ReadingSession &r = s.session();
        s.log->logging = false;
        r.setTranslationSound(true);

        QStringList expected;
        for (int item = 0; item < soraItemCount; ++item) {
            const int sora = soraOfItem(item);
            for (int aya = sora == 1 ? 1 : 0; aya <= ayaCount(sora); ++aya)
                expected << QStringLiteral("%1:%2").arg(sora).arg(aya)
                         << QStringLiteral("t%1:%2").arg(sora).arg(aya);
        }
        QCOMPARE(recitedItems(), 7 + 37 + 564);
        QCOMPARE(expected.size(), 2 * recitedItems());

        s.goTo(1, 1);
        r.play();
        Memory atStart, atEnd;
        int played = 0;
        int turnsInside = 0;
        while (s.soundPlays() && !s.endedAlready()) {
            QVERIFY2(played < expected.size(), qPrintable(s.playing()));
            const QString label = s.playing();
            QCOMPARE(label, expected[played]);
            // Opened once; the device's records are then cleared so that they do not grow
            // with the run.
            QCOMPARE(s.opened(), QStringList{label});
            if (played + 1 < expected.size()) {
                QCOMPARE(s.device->prepared.size(), 1);
                QCOMPARE(soundLabel(s.device->prepared.last()), expected[played + 1]);
            }
            s.device->calls.clear();
            s.device->prepared.clear();
            if (!label.startsWith(QLatin1Char('t'))) {
                QCOMPARE(ayaLabel(r.currSora(), r.currAya()), label);
                QVERIFY2(r.viewHoldsCurrentAya(), qPrintable(label));
                // The sound in quarters, the turn timer ticking after each.
                const quint32 length = s.player().length();
                for (int quarter = 1; quarter <= 4; ++quarter) {
                    const int halfBefore = r.currHalf();
                    s.device->advance(quarter < 4 ? length / 4 : length);
                    s.follower().delayAya_tmTimer();
                    turnsInside += r.currHalf() != halfBefore ? 1 : 0;
                    QVERIFY2(r.viewHoldsCurrentAya(),
                             qPrintable(QStringLiteral("%1, quarter %2").arg(label).arg(quarter)));
                }
            } else {
                s.device->advance(s.player().length());
            }
            NoticeLog::deliver();
            ++played;
            if (played == 100)
                atStart = memoryNow();
        }
        atEnd = memoryNow();

        QCOMPARE(played, expected.size());
        QVERIFY(s.opened().isEmpty());
        // Each ayah that runs over turned the view once while it played.
        QCOMPARE(turnsInside, layoutOf(lines).runOver);
        QVERIFY(!s.player().opened());
        QCOMPARE(r.transportPictures(), idleTransportPictures);
        QVERIFY(s.dialogs.shown.isEmpty());

        qInfo("memory after 100 sounds: peak %lld kB, resident %lld kB", atStart.peak,
              atStart.resident);
        qInfo("memory after %d sounds: peak %lld kB, resident %lld kB", played, atEnd.peak,
              atEnd.resident);
        QVERIFY(atStart.peak > 0);
#if defined(__SANITIZE_ADDRESS__)
        // The address sanitizer keeps freed memory in quarantine, so the peak grows with every
        // allocation; its leak check at the end of the run stands in for this bound.
        qInfo("the peak is not bounded under the address sanitizer");
#else
        // Flat: what a thousand more sounds add stays far below what one sound holds.
        QVERIFY2(atEnd.peak - atStart.peak < 512,
                 qPrintable(QStringLiteral("peak grew by %1 kB").arg(atEnd.peak - atStart.peak)));
#endif
    }
};

QURAN_TEST(PlaybackSoakTest)
#include "tst_playbacksoak.moc"
