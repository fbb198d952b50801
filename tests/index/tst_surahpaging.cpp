// The index's paging without a window: the three lists over a fixture table, the pages and
// their bookmarks, the rows each page fills and hides, the limits of paging forward and back;
// and the rule that decides when an activation brings the index back to its full list.
#include "content/contentdatabase.h"
#include "content/dataset.h"
#include "content/datasetdesign.h"
#include "index/indexactivation.h"
#include "index/surahpaging.h"
#include "tests/common/testregistry.h"
#include "tests/index/indexfixture.h"

#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <optional>

using indexfixture::Places;

namespace {

// What the 15 rows show, as the paging leaves them.
class RecordedRows : public IndexRowsView
{
public:
    void hideRowControls(int row) override
    {
        // QVERIFY leaves only this function: a row outside 1 to 15 marks the test as failed and is
        // not used as an index, but the paging call that passed it carries on.
        QVERIFY(row >= 1 && row <= 15);
        rows[std::size_t(row)].reset();
        ++hides;
    }
    void showRow(int row, const IndexRowContent &content) override
    {
        QVERIFY(row >= 1 && row <= 15);
        rows[std::size_t(row)] = content;
        ++shows;
    }

    // The surahs of the shown rows from the top; -1 marks a shown row below a hidden one.
    QList<int> shownSurahs() const
    {
        QList<int> surahs;
        bool gap = false;
        for (int row = 1; row <= 15; ++row) {
            // Hidden rows at the bottom just end the list. A hole above a shown row puts -1 in it,
            // so the comparison with the expected surahs fails: rows 1 and 3 shown with row 2
            // hidden give the first surah, then -1.
            if (!rows[std::size_t(row)])
                gap = true;
            else
                surahs << (gap ? -1 : rows[std::size_t(row)]->sora);
        }
        return surahs;
    }

    // Row n sits at index n, so entry 0 stays empty and the array needs 16 places for 15 rows.
    std::array<std::optional<IndexRowContent>, 16> rows;
    // Both counters count calls, not changes: hiding a row that is already hidden still adds one.
    // An unchanged count therefore proves that a page turn did not touch the rows at all.
    int hides = 0;
    int shows = 0;
};

// An index table in a folder of its own, opened as the window opens it.
struct IndexTable
{
    explicit IndexTable(const Places &places)
        : db(writeTables(dir, places)),
          table(
              makeDataset(*db, DatasetOwner::SurahIndex, QStringLiteral("QuranIndex_tb"), nullptr)),
          paging(*table, rows)
    {
        table->open();
    }

    static std::unique_ptr<ContentDatabase> writeTables(const QTemporaryDir &dir,
                                                        const Places &places)
    {
        // The table has to be in the folder before the database over that folder is made and the
        // dataset is opened.
        indexfixture::writeIndexTable(dir.path(), places);
        return std::make_unique<ContentDatabase>(TableFolder{dir.path()});
    }

    // The order of these members matters. They are built from the top, so the folder exists before
    // the tables are written into it, and the paging gets a table and rows that are already there.
    // They go in reverse, the dataset before its database and the folder last.
    QTemporaryDir dir;
    std::unique_ptr<ContentDatabase> db;
    std::unique_ptr<Dataset> table;
    RecordedRows rows;
    PagingInfo paging;
};

// The code for the fixture's own listing, 1 or 2 as in the DecendOrder column; 0 asks for the
// surahs of both kinds.
int wantedOrder(SurahList list)
{
    return list == SurahList::Meccan ? 1 : list == SurahList::Medinan ? 2 : 0;
}

// Both ends are included, so range(78, 85) holds 8 surahs; a start above the end gives an empty
// list.
QList<int> range(int from, int to)
{
    QList<int> list;
    for (int s = from; s <= to; ++s)
        list << s;
    return list;
}

} // namespace

// Each test builds its own IndexTable, so no filter, page or counter carries over from one data
// row to the next.
class SurahPagingTest : public QObject
{
    Q_OBJECT

    // Every row of the page shows its surah as the table holds it.
    static void checkRowContents(const RecordedRows &rows, const Places &places)
    {
        // Hidden rows are passed over here; which rows are shown is for shownSurahs() to check, so
        // the callers that care about gaps compare that list first.
        for (int row = 1; row <= 15; ++row) {
            const auto &content = rows.rows[std::size_t(row)];
            if (!content)
                continue;
            QCOMPARE(content->soraNumText, QString::number(content->sora));
            QCOMPARE(content->ayaCountText, QString::number(ayaCount(content->sora)));
            QCOMPARE(content->descendOrder, indexfixture::descendOrder(places, content->sora));
        }
    }

private slots:
    void pages_data()
    {
        QTest::addColumn<QList<int>>("medinan");
        QTest::addColumn<SurahList>("list");
        QTest::addColumn<QList<int>>("pageSizes");

        // The fixture has 38 surahs, 1 and 78 to 114. With these three Medinan, 35 are left for
        // the Meccan list, which makes pages of 15, 15 and 5.
        const QList<int> usual{98, 99, 110};
        QTest::newRow("all, 38 surahs") << usual << SurahList::QuranOrder << QList<int>{15, 15, 8};
        QTest::newRow("meccan, 35") << usual << SurahList::Meccan << QList<int>{15, 15, 5};
        QTest::newRow("medinan, 3") << usual << SurahList::Medinan << QList<int>{3};
        // Full last pages are the edge case: 8 Medinan surahs leave 30 Meccan ones, which must
        // give two pages and no empty third. Below, 22 Medinan leave 16, so a second page opens
        // for a single row.
        QTest::newRow("meccan, exactly 30")
            << range(78, 85) << SurahList::Meccan << QList<int>{15, 15};
        QTest::newRow("medinan, exactly 15")
            << range(78, 92) << SurahList::Medinan << QList<int>{15};
        QTest::newRow("meccan, 16") << range(78, 99) << SurahList::Meccan << QList<int>{15, 1};
        QTest::newRow("medinan, none") << QList<int>{} << SurahList::Medinan << QList<int>{};
        QTest::newRow("all, every surah medinan")
            << indexfixture::readerSurahs() << SurahList::QuranOrder << QList<int>{15, 15, 8};
    }

    void pages()
    {
        QFETCH(QList<int>, medinan);
        QFETCH(SurahList, list);
        QFETCH(QList<int>, pageSizes);
        const Places places{QSet<int>(medinan.cbegin(), medinan.cend()), {}};
        IndexTable t(places);
        PagingInfo &paging = t.paging;
        QCOMPARE(paging.pagesCount(), 0);
        QCOMPARE(paging.shownPage(), 0);

        // The list is chosen first because the pages are built from the records that its filter
        // lets through.
        selectSurahList(*t.table, list);
        paging.rebuildPages();

        // The expected pages come from the fixture data, not from the paging. The sizes written
        // out in the data rows then check this calculation too, and comparing the counts first
        // keeps the index into pageSizes in range.
        const QList<QList<int>> expected =
            indexfixture::pagesOf(indexfixture::listed(places, wantedOrder(list)));
        QCOMPARE(expected.size(), pageSizes.size());
        for (int p = 0; p < expected.size(); ++p)
            QCOMPARE(expected[p].size(), pageSizes[p]);

        QCOMPARE(paging.pagesCount(), pageSizes.size());
        // A built index stands on page 1 even when the list is empty and there are no pages.
        QCOMPARE(paging.shownPage(), 1);
        // One bookmark per page, each on the page's first surah; entry 0 holds nothing.
        QCOMPARE(int(paging.pageStarts().size()), pageSizes.size() + 1);
        QVERIFY(!paging.pageStarts()[0].isValid());
        for (int p = 1; p <= paging.pagesCount(); ++p) {
            QVERIFY(paging.pageStarts()[std::size_t(p)].isValid());
            // This moves the table's own cursor and leaves it at the start of the last page. With
            // three pages, the first nextPage() below must still show page 2, so it cannot rely on
            // where the cursor was left.
            t.table->gotoBookmark(paging.pageStarts()[std::size_t(p)]);
            QCOMPARE(int(t.table->fieldInt(QStringLiteral("SoraNum"))), expected[p - 1].first());
        }

        // Page 1, then forward to the last page, then back.
        const auto checkPage = [&](int page) {
            QCOMPARE(paging.shownPage(), page);
            // value() gives an empty list when there is no such page, so page 1 of an empty list
            // is checked as no shown rows.
            QCOMPARE(t.rows.shownSurahs(), expected.value(page - 1));
            checkRowContents(t.rows, places);
        };
        checkPage(1);
        for (int p = 2; p <= paging.pagesCount(); ++p) {
            paging.nextPage();
            checkPage(p);
        }
        // On the last page (or without pages) the next page does nothing, not even hide.
        const int hides = t.rows.hides, shows = t.rows.shows;
        // Without pages the shown page is still 1, so the check after the refused step needs 1
        // here and not 0.
        const int last = std::max(paging.pagesCount(), 1);
        paging.nextPage();
        checkPage(last);
        QCOMPARE(t.rows.hides, hides);
        QCOMPARE(t.rows.shows, shows);
        for (int p = last - 1; p >= 1; --p) {
            paging.prevPage();
            checkPage(p);
        }
        const int hidesOnFirst = t.rows.hides;
        paging.prevPage();
        checkPage(1);
        QCOMPARE(t.rows.hides, hidesOnFirst);
    }

    void fullListRows()
    {
        // Surah 1 and 78..114: 15, 15 and 8 rows; rows 9 to 15 of page 3 stay hidden.
        IndexTable t(Places{{98, 99, 110}, {}});
        selectSurahList(*t.table, SurahList::QuranOrder);
        t.paging.rebuildPages();
        QList<int> page1{1};
        for (int s = 78; s <= 91; ++s)
            page1 << s;
        QCOMPARE(t.rows.shownSurahs(), page1);
        QCOMPARE(*t.rows.rows[1],
                 (IndexRowContent{1, QStringLiteral("1"), QStringLiteral("7"), 1}));
        t.paging.nextPage();
        QCOMPARE(t.rows.shownSurahs().first(), 92);
        QCOMPARE(t.rows.shownSurahs().last(), 106);
        // Page 2 starts at surah 92, so its row 7 is surah 98, one of the three Medinan ones, with
        // order 2.
        QCOMPARE(*t.rows.rows[7],
                 (IndexRowContent{98, QStringLiteral("98"), QStringLiteral("8"), 2}));
        t.paging.nextPage();
        QCOMPARE(t.rows.shownSurahs(), (QList<int>{107, 108, 109, 110, 111, 112, 113, 114}));
        // Page 2 had filled these rows, so the turn to page 3 must have cleared them.
        for (int row = 9; row <= 15; ++row)
            QVERIFY(!t.rows.rows[std::size_t(row)]);
        QCOMPARE(*t.rows.rows[8],
                 (IndexRowContent{114, QStringLiteral("114"), QStringLiteral("6"), 1}));
    }

    void movePageDirections_data()
    {
        QTest::addColumn<QList<int>>("directions");
        QTest::addColumn<int>("page");
        QTest::newRow("next") << QList<int>{PagingInfo::nextDir} << 2;
        QTest::newRow("next, next, next") << QList<int>{0, 0, 0} << 3;
        QTest::newRow("next, prev") << QList<int>{PagingInfo::nextDir, PagingInfo::prevDir} << 1;
        // Code 0 goes forward, and 7 stands for a code that is neither direction: pages 1, 2, 3,
        // then back to 2. In the row with three zeros the third step finds page 3 to be the last
        // and stays there.
        QTest::newRow("next, next, any other code goes back") << QList<int>{0, 0, 7} << 2;
        QTest::newRow("prev on page 1") << QList<int>{1} << 1;
    }

    void movePageDirections()
    {
        QFETCH(QList<int>, directions);
        QFETCH(int, page);
        IndexTable t(Places{{98, 99, 110}, {}});
        selectSurahList(*t.table, SurahList::QuranOrder);
        t.paging.rebuildPages();
        for (int d : directions)
            t.paging.movePage(std::uint8_t(d));
        QCOMPARE(t.paging.shownPage(), page);
        QCOMPARE(t.rows.shownSurahs().first(),
                 indexfixture::pagesOf(indexfixture::readerSurahs()).at(page - 1).first());
    }

    void listSwitchStartsAtPageOne()
    {
        const Places places{{98, 99, 110}, {}};
        IndexTable t(places);
        selectSurahList(*t.table, SurahList::QuranOrder);
        t.paging.rebuildPages();
        t.paging.nextPage();
        t.paging.nextPage();
        // The switch is made from page 3, while the Medinan list has only one page; a page number
        // kept from the old list would point past the end.
        selectSurahList(*t.table, SurahList::Medinan);
        t.paging.rebuildPages();
        QCOMPARE(t.paging.pagesCount(), 1);
        QCOMPARE(t.paging.shownPage(), 1);
        QCOMPARE(t.rows.shownSurahs(), (QList<int>{98, 99, 110}));
        selectSurahList(*t.table, SurahList::Meccan);
        t.paging.rebuildPages();
        QCOMPARE(t.paging.pagesCount(), 3);
        QCOMPARE(t.rows.shownSurahs().size(), 15);
        QVERIFY(!t.rows.shownSurahs().contains(98));
        // The filters the lists set, as the table holds them.
        QCOMPARE(t.table->filter(),
                 QStringLiteral("(soranum=1 or soranum >=78) and DecendOrder=1"));
        QCOMPARE(t.table->indexName(), QStringLiteral("SoraNum_idx"));
        selectSurahList(*t.table, SurahList::QuranOrder);
        QCOMPARE(t.table->filter(), QStringLiteral("soranum=1 or soranum >=78"));
    }

    void nothingBeforeTheFirstBuild()
    {
        IndexTable t(Places{{98}, {}});
        t.paging.nextPage();
        t.paging.prevPage();
        t.paging.movePage(PagingInfo::prevDir);
        QCOMPARE(t.paging.shownPage(), 0);
        // Neither counter ever goes down, so a sum of 0 means that no row was hidden or shown.
        QCOMPARE(t.rows.hides + t.rows.shows, 0);
    }

    void closedTableShowsNothing()
    {
        IndexTable t(Places{{98}, {}});
        // The fixture opens the table in its constructor, so it is closed again before the list is
        // chosen.
        t.table->close();
        selectSurahList(*t.table, SurahList::QuranOrder);
        t.paging.rebuildPages();
        QCOMPARE(t.paging.pagesCount(), 0);
        // The build still hides the 15 rows, so nothing from an earlier list could stay visible.
        // The two page turns after it add no further hides.
        QCOMPARE(t.rows.hides, 15);
        QCOMPARE(t.rows.shows, 0);
        t.paging.nextPage();
        t.paging.prevPage();
        QCOMPARE(t.paging.shownPage(), 1);
        QCOMPARE(t.rows.hides, 15);
    }
};

// Events as letters: A the index is activated (or first shown), O the focus goes to another
// window of the program, N the focus leaves the program, S the focus goes to the index itself.
class IndexActivationTest : public QObject
{
    Q_OBJECT

private slots:
    void rule_data()
    {
        QTest::addColumn<QString>("events");
        // One value per A in the events, in order; the other letters give no result of their own.
        QTest::addColumn<QList<bool>>("resets");
        QTest::newRow("first activation") << "A" << QList<bool>{true};
        QTest::newRow("first show and then the window system's activation")
            << "AA" << QList<bool>{true, false};
        QTest::newRow("back from the message window") << "AOA" << QList<bool>{true, true};
        // Focus reaching the index before its activation must not use up the reset that O has
        // prepared.
        QTest::newRow("back from the message window, focus notice first")
            << "AOSA" << QList<bool>{true, true};
        QTest::newRow("one reset per return") << "AOAA" << QList<bool>{true, true, false};
        QTest::newRow("back from another application") << "ANA" << QList<bool>{true, false};
        QTest::newRow("another application, focus notice first")
            << "ANSA" << QList<bool>{true, false};
        // The first A uses up the first reset. The focus then goes to the message, out of the
        // program and back to the message, and the return to the index still resets once.
        QTest::newRow("another application while the message is open")
            << "AONOA" << QList<bool>{true, true};
        QTest::newRow("message, then away and back")
            << "AOAANA" << QList<bool>{true, true, false, false};
        // A reset is already due at the first activation, so an O before it changes nothing.
        QTest::newRow("focus elsewhere before the first activation") << "OA" << QList<bool>{true};
    }

    void rule()
    {
        QFETCH(QString, events);
        QFETCH(QList<bool>, resets);
        IndexActivation activation;
        QList<bool> got;
        for (const QChar e : events) {
            // N and S both arrive as false: the rule is told only whether the focus went to
            // another window of the program, and cannot tell leaving the program from coming to
            // the index.
            if (e == QLatin1Char('A'))
                got << activation.activated();
            else
                activation.focusMoved(e == QLatin1Char('O'));
        }
        QCOMPARE(got, resets);
    }
};

QURAN_TEST(SurahPagingTest)
QURAN_TEST(IndexActivationTest)
#include "tst_surahpaging.moc"
