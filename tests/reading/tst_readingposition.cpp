// The reading place and what the window shows of it: the surah item, the ayah's bounds and
// number, the title pictures; and the rule every ayah change keeps: the half on view holds the
// current ayah.
#include "reading/navigation.h"
#include "tests/common/testregistry.h"
#include "tests/reading/placelookupfixture.h"

#include <QStringList>
#include <QTest>

Q_DECLARE_METATYPE(PageHalf)

namespace {

QStringList controlsText(const ReadingPlace &place)
{
    const PlaceControls c = placeControls(place);
    return {QStringLiteral("item %1").arg(c.soraItem),
            QStringLiteral("bounds %1..%2").arg(c.ayaMinimum).arg(c.ayaMaximum),
            QStringLiteral("title %1").arg(c.titleSora)};
}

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
        QCOMPARE(controlsText({sora, 1, 1, 1}), changes);
    }

    // An ayah made current keeps the view when the view holds it, and otherwise shows the
    // first half page that does; a title line shows no number.
    void setCurrAya_data()
    {
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("half");
        QTest::addColumn<int>("aya");
        QTest::addColumn<int>("shownAya");
        QTest::addColumn<PageHalf>("view");
        QTest::newRow("title line: the view stays")
            << 78 << 2 << 1 << -1 << -1 << PageHalf{2, 1};
        QTest::newRow("ayah on the half on view") << 78 << 2 << 1 << 3 << 3 << PageHalf{2, 1};
        QTest::newRow("ayah on the other half") << 78 << 2 << 1 << 8 << 8 << PageHalf{2, 2};
        // The same half number on another page is another half page.
        QTest::newRow("ayah on the same half of the next page")
            << 78 << 2 << 1 << 15 << 15 << PageHalf{3, 1};
        QTest::newRow("opening formula") << 78 << 2 << 1 << 0 << 0 << PageHalf{2, 1};
        QTest::newRow("surah 1 on its half page") << 1 << 1 << 1 << 5 << 5 << PageHalf{1, 1};
        QTest::newRow("surah 1 from another half page")
            << 1 << 2 << 2 << 5 << 5 << PageHalf{1, 1};
        QTest::newRow("an ayah that runs over, seen on its second half")
            << 78 << 2 << 2 << 5 << 5 << PageHalf{2, 2};
        QTest::newRow("an ayah without a line keeps the view")
            << 80 << 3 << 1 << 5 << 5 << PageHalf{3, 1};
    }
    void setCurrAya()
    {
        QFETCH(int, sora);
        QFETCH(int, page);
        QFETCH(int, half);
        QFETCH(int, aya);
        QFETCH(int, shownAya);
        QFETCH(PageHalf, view);
        RowLookup lookup(smallBook());
        const ReadingPlace before{sora, 7, page, half};
        const ReadingPlace after = aya < 0 ? navigation::titleLine(sora, before)
                                           : navigation::ayah({sora, aya}, before, lookup);
        QCOMPARE(after.ayah(), (SoraAya{sora, aya}));
        QCOMPARE(after.view(), view);
        QCOMPARE(placeControls(after).ayaShown, shownAya);
    }
};

QURAN_TEST(ReadingPositionTest)
#include "tst_readingposition.moc"
