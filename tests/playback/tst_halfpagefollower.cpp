// Half-page following: the turn fraction, the turn inside an ayah at the played position
// (and none while paused), the turn after an ayah and the way back to where an ayah begins,
// and the three reads over the line table's named queries.
#include "content/contentdatabase.h"
#include "content/namedqueries.h"
#include "content/query.h"
#include "playback/audioplayer.h"
#include "playback/halfpagefollower.h"
#include "playback/virtualaudiodevice.h"
#include "reading/readingcontent.h"
#include "tests/common/contentfixtures.h"
#include "tests/common/recordingdialogs.h"
#include "tests/common/testregistry.h"
#include "tests/playback/playbackscene.h"
#include "tests/playback/playbacktesthelpers.h"

#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// The line table's answers, set by the test.
class FakeTurnData : public TurnData
{
public:
    std::optional<AyaTurnRow> lastAyaRow(int, int) override { return turnRow; }
    std::optional<PageHalf> pageHalfRow(int, int) override { return firstRow; }

    std::optional<AyaTurnRow> turnRow;
    std::optional<PageHalf> firstRow;
};

// A follower with the half pages it asks for logged ("show 5/2", "navigating 5/1", "half only
// 24/2"). Like its owner, the test keeps the place and moves it to the half asked for.
struct Follower
{
    Follower(int sora, int aya, PageHalf view) : place{sora, aya, view.page, view.half}
    {
        follower.setTurnData(&data);
        QObject::connect(&follower, &HalfPageFollower::showHalf, &follower,
                         [this](PageHalf to, HalfShow how) {
                             log << halfRequestText(to, how);
                             place.page = to.page;
                             place.half = to.half;
                         });
    }
    ReadingPlace place;
    FakeTurnData data;
    HalfPageFollower follower;
    QStringList log;
};

// The follower of 80:5 on page 5, half 1, with a player whose position it reads; 80:5 runs over
// into half 2 at a quarter of its recitation.
struct Rig
{
    Rig() : player(device)
    {
        following.follower.setPlayer(&player);
        device.addFile(QStringLiteral("a5.mp3"), 4000);
        following.data.turnRow = AyaTurnRow{1, 30, 120};
    }
    // A recitation of the current ayah starts, and the follower is told so.
    void play()
    {
        player.playAya(NoticeReceiver::AyaEnd, QStringLiteral("a5.mp3"));
        following.follower.ayaStarted(following.place);
    }
    HalfPageFollower &follower() { return following.follower; }
    QStringList &log() { return following.log; }

    RecordingDialogs dialogs;
    Follower following{80, 5, {5, 1}};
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
        r.play();
        QCOMPARE(r.follower().halfTurnAt(), 0.25f);
        QVERIFY(r.follower().delayTimerEnabled());
        r.log().clear();

        r.device.advance(999);
        r.follower().delayAya_tmTimer();
        QVERIFY(r.log().isEmpty());
        r.device.advance(1); // 1000 ms of 4000
        r.follower().delayAya_tmTimer();
        QCOMPARE(r.log(), (QStringList{"show 5/2"}));
        QVERIFY(!r.follower().delayTimerEnabled());
        QVERIFY(r.dialogs.shown.isEmpty());
    }

    // The timer runs for real here: only the played position can make it turn.
    void noTurnWhilePaused()
    {
        Rig r;
        r.play();
        r.log().clear();
        r.device.advance(900);
        r.player.pause();
        r.device.advance(60000); // a minute of the clock passes, the sound holds
        QTest::qWait(30);
        QVERIFY(r.log().isEmpty());
        QVERIFY(r.follower().delayTimerEnabled());

        r.player.resume();
        r.device.advance(99);
        QTest::qWait(10);
        QVERIFY(r.log().isEmpty());
        r.device.advance(1);
        QTRY_COMPARE(r.log(), (QStringList{"show 5/2"}));
        QVERIFY(r.dialogs.shown.isEmpty());
    }

    // In the reading session: 78:3 runs over from half 1 into half 2.
    void closeStopsTheTimer()
    {
        PlaybackScene s;
        s.session().setTranslationSound(false);
        s.goTo(78, 3);
        s.session().play();
        QVERIFY(s.follower().delayTimerEnabled());
        s.player().close();
        QVERIFY(!s.follower().delayTimerEnabled());
        s.log->clear();
        s.device->advance(1000);         // past the turn
        s.follower().delayAya_tmTimer(); // a tick that comes late
        QTest::qWait(10);
        QVERIFY(s.log->lines.isEmpty());
        QCOMPARE(s.view(), (PageHalf{2, 1}));
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    void startFromHalfTwoGoesBackFirst()
    {
        Rig r;
        r.following.place = {80, 5, 5, 2};
        r.following.data.firstRow = PageHalf{5, 1};
        r.play();
        QCOMPARE(r.log(), (QStringList{"navigating 5/1"}));
        QVERIFY(r.follower().delayTimerEnabled());
    }

    // An ayah that runs from half 2 of one page onto the next page, started with the next
    // page on view: back to half 2 where it begins, then the turn onto the next page.
    void ayahFromHalfTwoOntoTheNextPage()
    {
        Rig r;
        r.following.place = {80, 5, 6, 1};
        r.following.data.firstRow = PageHalf{5, 2};
        r.play();
        QCOMPARE(r.log(), (QStringList{"navigating 5/2"}));
        QVERIFY(r.follower().delayTimerEnabled());
        r.log().clear();
        r.device.advance(1000);
        r.follower().delayAya_tmTimer();
        QCOMPARE(r.log(), (QStringList{"show 6/1"}));
        QVERIFY(r.dialogs.shown.isEmpty());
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
            << "turn" << 80 << 5 << 1 << 0 << 0 << QStringList{"show 5/2"};
        QTest::newRow("turn in ayah, half 2")
            << "turn" << 80 << 5 << 2 << 0 << 0 << QStringList{"show 6/1"};
        QTest::newRow("follow 1, surah 1")
            << "follow 1" << 1 << 1 << 1 << 0 << 0 << QStringList{"show 2/1"};
        QTest::newRow("follow 1, surah 114")
            << "follow 1" << 114 << 24 << 1 << 0 << 0 << QStringList{"half only 24/2"};
        QTest::newRow("follow 1, surah 90")
            << "follow 1" << 90 << 10 << 2 << 0 << 0 << QStringList{"show 11/1"};
        QTest::newRow("follow 0") << "follow 0" << 90 << 11 << 1 << 10 << 2
                                  << QStringList{"show 10/2"};
        QTest::newRow("follow 0, no lines")
            << "follow 0" << 90 << 11 << 1 << 0 << 0 << QStringList{};
        // The row is where the ayah begins; the view is the half it runs over into.
        QTest::newRow("back, ayah from half 1 into half 2")
            << "back" << 80 << 5 << 2 << 5 << 1 << QStringList{"navigating 5/1"};
        QTest::newRow("back from page 2, half 1 lands on page 1")
            << "back" << 79 << 2 << 1 << 1 << 1 << QStringList{"navigating 1/1"};
        QTest::newRow("back over a page")
            << "back" << 80 << 6 << 1 << 5 << 2 << QStringList{"navigating 5/2"};
        QTest::newRow("back, already where it begins")
            << "back" << 80 << 5 << 1 << 5 << 1 << QStringList{};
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
        Follower f(sora, 5, {page, half});
        if (rowPage)
            f.data.firstRow = PageHalf{rowPage, rowHalf};
        if (op == QLatin1String("turn")) {
            // The turn inside an ayah goes on from the half where the recitation started.
            f.data.turnRow = AyaTurnRow{1, 30, 120};
            f.follower.ayaStarted(f.place);
            f.log.clear();
            f.follower.turnHalfInAya();
        } else if (op == QLatin1String("follow 1")) {
            f.follower.followHalf(FollowHalf::AfterAya, f.place);
        } else if (op == QLatin1String("follow 0")) {
            f.follower.followHalf(FollowHalf::BackToStart, f.place);
        } else {
            f.follower.backToAyaStart(f.place);
        }
        QCOMPARE(f.log, log);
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
