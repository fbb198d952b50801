// Half-page following: the turn fraction, the turn inside an ayah at the played position
// (and none while paused), the turn after an ayah and the way back to where an ayah begins,
// and the three reads over the line table's named queries.
#include "content/contentdatabase.h"
#include "content/namedqueries.h"
#include "content/query.h"
#include "playback/audioplayer.h"
#include "playback/halfpagefollower.h"
#include "playback/virtualaudiodevice.h"
#include "tests/common/contentfixtures.h"
#include "tests/common/recordingdialogs.h"
#include "tests/common/testregistry.h"
#include "tests/playback/playbacktesthelpers.h"

#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// The reading window's position and show operations, recorded.
class FakeHost : public HalfPageHost
{
public:
    int currSora() const override { return sora; }
    int currAya() const override { return aya; }
    int currPage() const override { return page; }
    int currHalf() const override { return half; }
    void setCurrPage(int p) override
    {
        page = p;
        log << QStringLiteral("page %1").arg(p);
    }
    void setCurrHalf(int h) override
    {
        half = h;
        log << QStringLiteral("half %1").arg(h);
    }
    void setHalfNavigating(bool on) override
    {
        log << (on ? QStringLiteral("nav on") : QStringLiteral("nav off"));
    }
    std::optional<AyaTurnRow> lastAyaRow(int, int) override { return turnRow; }
    std::optional<PageHalf> pageHalfRow(int, int) override { return firstRow; }
    std::optional<PageHalf> pageHalfEx2Row(int, int) override { return firstRowEx2; }
    void showHalfPicture() override { log << QStringLiteral("show"); }
    void refreshPageLabels() override { log << QStringLiteral("labels"); }

    int sora = 80, aya = 5, page = 5, half = 1;
    std::optional<AyaTurnRow> turnRow;
    std::optional<PageHalf> firstRow, firstRowEx2;
    QStringList log;
};

// The reading window as the player sees it, wired to the follower the way the window will be.
class FollowingWindow : public RecordingWindow
{
public:
    FollowingWindow(FakeHost &host, HalfPageFollower &follower)
    {
        fraction = [&follower] { return follower.halfTurnFraction(); };
        half = [&host] { return host.half; };
        onBack = [&follower] { follower.backToAyaStart(); };
        onTimer = [&follower](bool on) { follower.setDelayTimerEnabled(on); };
    }
};

struct Rig
{
    Rig() : follower(host), window(host, follower), player(device, window)
    {
        follower.setPlayer(&player);
        device.addFile(QStringLiteral("a5.mp3"), 4000);
        host.turnRow = AyaTurnRow{1, 30, 120};
    }
    RecordingDialogs dialogs;
    FakeHost host;
    HalfPageFollower follower;
    FollowingWindow window;
    VirtualAudioDevice device;
    TaudioPlayer player;
};

} // namespace

class HalfPageFollowerTest : public QObject
{
    Q_OBJECT
private slots:
    void fraction_data()
    {
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<int>("lastAya");
        QTest::addColumn<double>("timedelay");
        QTest::addColumn<double>("totalAyaTime");
        QTest::addColumn<double>("expected");
        QTest::newRow("a quarter") << true << 1 << 30.0 << 120.0 << 0.25;
        QTest::newRow("divided in 32-bit floats") << true << 1 << 1.0 << 3.0 << double(1.0f / 3.0f);
        QTest::newRow("ends its half page") << true << 1 << 0.0 << 120.0 << 0.0;
        QTest::newRow("not the last of its half") << true << 0 << 30.0 << 120.0 << -1.0;
        QTest::newRow("negative delay") << true << 1 << -5.0 << 120.0 << -1.0;
        QTest::newRow("no length") << true << 1 << 30.0 << 0.0 << -1.0;
        QTest::newRow("no row") << false << 0 << 0.0 << 0.0 << -1.0;
    }
    void fraction()
    {
        QFETCH(bool, hasRow);
        QFETCH(int, lastAya);
        QFETCH(double, timedelay);
        QFETCH(double, totalAyaTime);
        QFETCH(double, expected);
        std::optional<AyaTurnRow> row;
        if (hasRow)
            row = AyaTurnRow{lastAya, timedelay, totalAyaTime};
        const double f = halfTurnFraction(row);
        QVERIFY(std::isfinite(f));
        QCOMPARE(f, expected); // exact: the sequencer compares with 0 exactly
    }

    void turnsAtAQuarterOfTheAyah()
    {
        Rig r;
        r.player.playAya(NoticeReceiver::AyaEnd, QStringLiteral("a5.mp3"));
        QCOMPARE(r.player.halfTurnAt(), 0.25f);
        QVERIFY(r.follower.delayTimerEnabled());
        r.host.log.clear();

        r.device.advance(999);
        r.follower.delayAya_tmTimer();
        QVERIFY(r.host.log.isEmpty());
        r.device.advance(1); // 1000 ms of 4000
        r.follower.delayAya_tmTimer();
        QCOMPARE(r.host.log, (QStringList{"half 2", "show", "labels"}));
        QVERIFY(!r.follower.delayTimerEnabled());
        QVERIFY(r.dialogs.shown.isEmpty());
    }

    // The timer runs for real here: only the played position can make it turn.
    void noTurnWhilePaused()
    {
        Rig r;
        r.player.playAya(NoticeReceiver::AyaEnd, QStringLiteral("a5.mp3"));
        r.host.log.clear();
        r.device.advance(900);
        r.player.pause();
        r.device.advance(60000); // a minute of the clock passes, the sound holds
        QTest::qWait(30);
        QVERIFY(r.host.log.isEmpty());
        QVERIFY(r.follower.delayTimerEnabled());

        r.player.resume();
        r.device.advance(99);
        QTest::qWait(10);
        QVERIFY(r.host.log.isEmpty());
        r.device.advance(1);
        QTRY_COMPARE(r.host.log, (QStringList{"half 2", "show", "labels"}));
        QVERIFY(r.dialogs.shown.isEmpty());
    }

    void closeStopsTheTimer()
    {
        Rig r;
        r.player.playAya(NoticeReceiver::AyaEnd, QStringLiteral("a5.mp3"));
        r.player.close();
        QVERIFY(!r.follower.delayTimerEnabled());
        r.host.log.clear();
        r.follower.delayAya_tmTimer(); // a tick that comes late
        QTest::qWait(10);
        QVERIFY(r.host.log.isEmpty());
        QVERIFY(r.dialogs.shown.isEmpty());
    }

    void startFromHalfTwoGoesBackFirst()
    {
        Rig r;
        r.host.half = 2;
        r.host.firstRowEx2 = PageHalf{5, 2};
        r.player.playAya(NoticeReceiver::AyaEnd, QStringLiteral("a5.mp3"));
        QCOMPARE(r.host.log, (QStringList{"nav on", "page 5", "half 2", "half 1", "show", "nav off",
                                          "labels"}));
        QVERIFY(r.follower.delayTimerEnabled());
    }

    void movers_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("half");
        QTest::addColumn<int>("rowPage"); // 0: the query finds nothing
        QTest::addColumn<int>("rowHalf");
        QTest::addColumn<QStringList>("log");

        QTest::newRow("turn in ayah, half 1")
            << "turn" << 80 << 5 << 1 << 0 << 0 << QStringList{"half 2", "show", "labels"};
        QTest::newRow("turn in ayah, half 2") << "turn" << 80 << 5 << 2 << 0 << 0
                                              << QStringList{"half 1", "page 6", "show", "labels"};
        QTest::newRow("follow 1, surah 1") << "follow 1" << 1 << 1 << 1 << 0 << 0
                                           << QStringList{"page 2", "half 1", "show", "labels"};
        QTest::newRow("follow 1, surah 114")
            << "follow 1" << 114 << 24 << 1 << 0 << 0 << QStringList{"page 24", "half 2"};
        QTest::newRow("follow 1, surah 90") << "follow 1" << 90 << 10 << 2 << 0 << 0
                                            << QStringList{"half 1", "page 11", "show", "labels"};
        QTest::newRow("follow 0") << "follow 0" << 90 << 11 << 1 << 10 << 2
                                  << QStringList{"page 10", "half 2", "show", "labels"};
        QTest::newRow("follow 0, no lines")
            << "follow 0" << 90 << 11 << 1 << 0 << 0 << QStringList{};
        QTest::newRow("back, ayah from half 1 into half 2")
            << "back" << 80 << 5 << 2 << 5 << 2
            << QStringList{"nav on", "page 5", "half 2", "half 1", "show", "nav off", "labels"};
        QTest::newRow("back from page 2, half 1 lands on page 1")
            << "back" << 79 << 2 << 2 << 2 << 1
            << QStringList{"nav on", "page 2", "half 1",  "half 1",
                           "page 1", "show",   "nav off", "labels"};
        QTest::newRow("back over a page") << "back" << 80 << 6 << 2 << 6 << 1
                                          << QStringList{"nav on", "page 6", "half 1",  "half 2",
                                                         "page 5", "show",   "nav off", "labels"};
        QTest::newRow("back, surah 1") << "back" << 1 << 1 << 1 << 1 << 1 << QStringList{};
    }
    void movers()
    {
        QFETCH(QString, op);
        QFETCH(int, sora);
        QFETCH(int, page);
        QFETCH(int, half);
        QFETCH(int, rowPage);
        QFETCH(int, rowHalf);
        QFETCH(QStringList, log);
        FakeHost host;
        host.sora = sora;
        host.page = page;
        host.half = half;
        if (rowPage)
            host.firstRow = host.firstRowEx2 = PageHalf{rowPage, rowHalf};
        HalfPageFollower follower(host);
        if (op == QLatin1String("turn"))
            follower.turnHalfInAya();
        else if (op == QLatin1String("follow 1"))
            follower.followHalf(1);
        else if (op == QLatin1String("follow 0"))
            follower.followHalf(0);
        else
            follower.backToAyaStart();
        QCOMPARE(host.log, log);
    }

    // The three reads run the line table's named queries; field names in any letter case.
    void queryTurnData()
    {
        using fixtures::LineRow;
        QTemporaryDir dir;
        fixtures::writeTable(dir.path(), QStringLiteral("LINES_ama.DB"),
                             fixtures::linesTable({
                                 {5, 1, 80, 4, 10, 200, 300, 0, 0, 0},
                                 {5, 1, 80, 5, 10, 100, 400, 1, 30, 120},
                                 {5, 2, 80, 5, 10, 300, 50, 1, 30, 120},
                                 {6, 1, 80, 6, 10, 300, 50, 1, 0, 90},
                             }));
        ContentDatabase db(TableFolder{dir.path()});
        auto lastAya = makeNamedQuery(db, QStringLiteral("LastAya_qr"));
        auto pageHalf = makeNamedQuery(db, QStringLiteral("page_half_qr"));
        auto pageHalfEx2 = makeNamedQuery(db, QStringLiteral("page_half_ex2_qr"));
        QueryTurnData data(*lastAya, *pageHalf, *pageHalfEx2);

        const std::optional<AyaTurnRow> row = data.lastAyaRow(80, 5);
        QVERIFY(row);
        QCOMPARE(halfTurnFraction(row), 0.25);
        QCOMPARE(halfTurnFraction(data.lastAyaRow(80, 6)), 0.0);
        QCOMPARE(halfTurnFraction(data.lastAyaRow(80, 4)), -1.0);
        QVERIFY(!data.lastAyaRow(80, 7));

        const std::optional<PageHalf> first = data.pageHalfRow(80, 5);
        const std::optional<PageHalf> firstEx2 = data.pageHalfEx2Row(80, 5);
        QVERIFY(first && firstEx2);
        QCOMPARE((QList<int>{first->page, first->half}), (QList<int>{5, 1}));
        QCOMPARE((QList<int>{firstEx2->page, firstEx2->half}), (QList<int>{5, 2}));
        QVERIFY(!data.pageHalfRow(80, 7));
    }
};

QURAN_TEST(HalfPageFollowerTest)
#include "tst_halfpagefollower.moc"
