// Surah facts and the surah selector's item mapping.
#include "content/surahfacts.h"
#include "tests/common/testregistry.h"

#include <QTest>
#include <numeric>

// Checks the surah table for order and ayah counts, then the mapping between selector items and
// surah numbers. Out-of-range input gives an ayah count or surah of 0, and an item index of -1.
class SurahFactsTest : public QObject
{
    Q_OBJECT
private slots:
    void wholeTableIsKufan()
    {
        int total = 0;
        for (std::size_t i = 0; i < soraInfo.size(); ++i) {
            QCOMPARE(soraInfo[i].number, int(i) + 1);
            total += soraInfo[i].ayaCount;
        }
        // Two opposite errors would cancel out in the sum, so single counts are checked as well.
        QCOMPARE(total, 6236); // the Kufan total
        QCOMPARE(ayaCount(2), 286);
        QCOMPARE(ayaCount(26), 227);
    }

    void readerCounts_data()
    {
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("count");
        // The last three rows lie outside 1 to 114.
        const int table[][2] = {{1, 7},   {78, 40}, {79, 46}, {80, 42}, {83, 36}, {89, 30},
                                {96, 19}, {97, 5},  {103, 3}, {106, 4}, {108, 3}, {112, 4},
                                {113, 5}, {114, 6}, {0, 0},   {115, 0}, {-1, 0}};
        for (const auto &row : table)
            QTest::addRow("%d", row[0]) << row[0] << row[1];
    }
    void readerCounts()
    {
        QFETCH(int, sora);
        QFETCH(int, count);
        QCOMPARE(ayaCount(sora), count);
    }

    void selectorMapping()
    {
        QCOMPARE(soraItemIndex(1), 0);
        // Item 0 is surah 1 and items 1 to 37 are surahs 78 to 114, so 114 maps to 114 - 77 = 37.
        QCOMPARE(soraItemIndex(78), 1);
        QCOMPARE(soraItemIndex(114), 37);
        QCOMPARE(soraItemIndex(77), -1);
        QCOMPARE(soraItemIndex(0), -1);
        for (int item = 0; item < soraItemCount; ++item)
            QCOMPARE(soraItemIndex(soraOfItem(item)), item);
        QCOMPARE(soraOfItem(38), 0);
        QCOMPARE(soraOfItem(-1), 0);
    }
};

QURAN_TEST(SurahFactsTest)
#include "tst_surahfacts.moc"
