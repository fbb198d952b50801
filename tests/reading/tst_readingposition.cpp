// The reading position's setters and what they change in the window, in their order.
#include "reading/readingposition.h"
#include "tests/common/testregistry.h"

#include <QStringList>
#include <QTest>

namespace {

// Records every change as a line, and answers where an ayah lies from a small table: surah 1
// on page 1, half 1; 78:0..19 on page 2, half 1; 78:20..29 on page 2, half 2; 78:30 and on on
// page 3, half 1.
class RecordingView : public ReadingPositionView
{
public:
    explicit RecordingView(const ReadingPosition *position = nullptr) : m_position(position) {}
    void watch(const ReadingPosition *position) { m_position = position; }
    void setSoraItem(int item) override { log << QStringLiteral("item %1").arg(item); }
    void setAyaBounds(int minimum, int maximum) override
    {
        log << QStringLiteral("bounds %1..%2").arg(minimum).arg(maximum);
    }
    void showAyaPosition(int aya) override { log << QStringLiteral("aya %1").arg(aya); }
    void showSoraTitle(int sora) override { log << QStringLiteral("title %1").arg(sora); }
    bool viewHoldsAya(int sora, int aya) override
    {
        log << QStringLiteral("view query %1:%2").arg(sora).arg(aya);
        int page = 1, half = 1;
        if (sora == 78) {
            page = aya >= 30 ? 3 : 2;
            half = aya >= 20 && aya < 30 ? 2 : 1;
        }
        return m_position && m_position->currPage() == page && m_position->currHalf() == half;
    }
    void showAyaHalf() override { log << QStringLiteral("show aya half"); }
    void repaintPage() override { log << QStringLiteral("repaint"); }

    QStringList take()
    {
        QStringList taken = log;
        log.clear();
        return taken;
    }
    QStringList log;

private:
    const ReadingPosition *m_position;
};

} // namespace

class ReadingPositionTest : public QObject
{
    Q_OBJECT

private slots:
    void setCurrSora_data()
    {
        QTest::addColumn<int>("sora");
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("surah 1") << 1 << QStringList{"item 0", "bounds 1..7", "title 1"};
        QTest::newRow("surah 78") << 78 << QStringList{"item 1", "bounds 0..40", "title 78"};
        QTest::newRow("surah 114") << 114 << QStringList{"item 37", "bounds 0..6", "title 114"};
        // From an empty query: no item, no title, nothing read outside the surah facts.
        QTest::newRow("surah 0") << 0 << QStringList{"item -1", "bounds 0..0", "title 0"};
        QTest::newRow("surah 50") << 50 << QStringList{"item -1", "bounds 0..45", "title 0"};
        QTest::newRow("surah 115") << 115 << QStringList{"item -1", "bounds 0..0", "title 0"};
    }
    void setCurrSora()
    {
        QFETCH(int, sora);
        QFETCH(QStringList, changes);
        RecordingView view;
        ReadingPosition position(view);
        position.setCurrSora(sora);
        QCOMPARE(position.currSora(), sora);
        QCOMPARE(view.take(), changes);
    }

    void setCurrAya_data()
    {
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("half");
        QTest::addColumn<bool>("halfNavigating");
        QTest::addColumn<int>("aya");
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("title line: the position only")
            << 78 << 2 << 1 << false << -1 << QStringList{};
        QTest::newRow("ayah on the half on view")
            << 78 << 2 << 1 << false << 3 << QStringList{"aya 3", "view query 78:3", "repaint"};
        QTest::newRow("ayah on the other half")
            << 78 << 2 << 1 << false << 25
            << QStringList{"aya 25", "view query 78:25", "show aya half", "repaint"};
        // The same half number on another page is another half page.
        QTest::newRow("ayah on the same half of the next page")
            << 78 << 2 << 1 << false << 31
            << QStringList{"aya 31", "view query 78:31", "show aya half", "repaint"};
        QTest::newRow("opening formula")
            << 78 << 2 << 1 << false << 0 << QStringList{"aya 0", "view query 78:0", "repaint"};
        QTest::newRow("surah 1 on its half page")
            << 1 << 1 << 1 << false << 5 << QStringList{"aya 5", "view query 1:5", "repaint"};
        QTest::newRow("surah 1 from another half page")
            << 1 << 2 << 2 << false << 5
            << QStringList{"aya 5", "view query 1:5", "show aya half", "repaint"};
        QTest::newRow("while stepping halves")
            << 78 << 2 << 1 << true << 25 << QStringList{"aya 25"};
    }
    void setCurrAya()
    {
        QFETCH(int, sora);
        QFETCH(int, page);
        QFETCH(int, half);
        QFETCH(bool, halfNavigating);
        QFETCH(int, aya);
        QFETCH(QStringList, changes);
        RecordingView view;
        ReadingPosition position(view);
        view.watch(&position);
        position.setCurrSora(sora);
        position.setCurrPage(page);
        position.setCurrHalf(half);
        position.setHalfNavigating(true);
        position.setCurrAya(7);
        position.setHalfNavigating(halfNavigating);
        view.take();
        position.setCurrAya(aya);
        QCOMPARE(position.currAya(), aya);
        QCOMPARE(view.take(), changes);
    }

    void setCurrHalf()
    {
        RecordingView view;
        ReadingPosition position(view);
        position.setCurrSora(1);
        view.take();
        position.setCurrHalf(2);
        QCOMPARE(position.currHalf(), 2);
        QCOMPARE(view.take(), QStringList{});
        position.setCurrSora(80);
        view.take();
        position.setCurrHalf(1);
        QCOMPARE(view.take(), QStringList{"repaint"});
    }
};

QURAN_TEST(ReadingPositionTest)
#include "tst_readingposition.moc"
