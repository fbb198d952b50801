// The named queries over a small line table that holds the layouts the reader must handle:
// an ayah split over the two halves of a page, an ayah running from half 2 onto the next page,
// a half without lines, a surah starting mid-half, and rows listed out of page order.
#include "content/contentdatabase.h"
#include "content/namedqueries.h"
#include "content/query.h"
#include "tests/common/contentfixtures.h"
#include "tests/common/testregistry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

using fixtures::LineRow;

namespace {

// page, half, sora, aya, x1, x2, y, lastAya, timeDelay, totalTime
const std::vector<LineRow> lineRows = {
    {1, 1, 1, 1, 100, 400, 60},
    {1, 1, 1, 2, 100, 400, 100},
    // Page 2, half 1: line 100 holds ayat 1 and 2, ayah 2 runs on to line 140.
    {2, 1, 78, -1, 0, 400, 40},
    {2, 1, 78, 0, 0, 400, 70},
    {2, 1, 78, 1, 300, 400, 100},
    {2, 1, 78, 2, 100, 300, 100},
    {2, 1, 78, 2, 350, 400, 140},
    {2, 1, 78, 3, 100, 350, 140},
    // Ayah 5 is split over the halves of page 2; its half-2 row comes first in the file.
    {2, 2, 78, 5, 200, 400, 40, 0, 0, 6.0},
    {2, 1, 78, 5, 100, 400, 300, 1, 2.5, 6.0},
    {2, 2, 78, 6, 100, 400, 80},
    // Surah 79 begins below surah 78 on half 2.
    {2, 2, 79, -1, 0, 400, 120},
    {2, 2, 79, 0, 0, 400, 160},
    {2, 2, 79, 1, 150, 400, 200},
    // Ayah 9 of surah 79 runs from page 2 half 2 onto page 3 half 1.
    {2, 2, 79, 9, 100, 400, 300, 1, 0, 4.0},
    {3, 1, 79, 9, 250, 400, 40, 1, 0, 4.0},
    {3, 1, 79, 10, 100, 250, 40},
    // Page 3, half 2 has no lines at all.
};

} // namespace

// Checks what the named queries return for lineRows, which initTestCase writes to a table file in
// a temporary folder and reads through one ContentDatabase. The lookup slots go through run(),
// which keeps one Query per name in m_queries and binds new values on later calls. Slots about
// binding, preparing and signals build their own Query, so the shared ones are left alone. The
// statistics slot uses a folder and database of its own, because it needs more rows and runs
// ANALYZE.
class QueryTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir and before m_queries: members are destroyed in reverse, so the queries
    // go first, then the database, then the folder with its files.
    std::unique_ptr<ContentDatabase> m_db;

    // Returns the cached Query itself, not a snapshot. A second run under the same name rebinds
    // that object, so finish reading one result before asking for the next.
    Query &run(const QString &name, std::initializer_list<std::pair<const char *, qint64>> params)
    {
        // The key is compared with case, so two spellings of a query name would get separate
        // entries.
        auto it = m_queries.find(name);
        if (it == m_queries.end())
            it = m_queries.emplace(name, makeNamedQuery(*m_db, name)).first;
        return it->second->run(params);
    }
    std::map<QString, std::unique_ptr<Query>> m_queries;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The table file has to be in place before a query reads it; every slot using m_db shares
        // these rows and must not change them.
        fixtures::writeTable(m_dir.path(), QStringLiteral("LINES_ama.DB"),
                             fixtures::linesTable(lineRows));
        m_db = std::make_unique<ContentDatabase>(TableFolder{m_dir.path()});
    }

    void cleanupTestCase()
    {
        // The queries were made from *m_db, so they are released before the database goes.
        m_queries.clear();
        m_db.reset();
    }

    void textsAreKeptLineByLine()
    {
        QCOMPARE(namedqueries::names().size(), 10);
        // The text is compared whole, including double spaces and line breaks, so tidying the SQL
        // fails here. In its ORDER BY, desc applies to halfnum alone: pages ascend, and halves
        // descend within a page.
        QCOMPARE(
            namedqueries::sql(QStringLiteral("page_half_ex_qr")),
            QStringLiteral("SELECT  pagenum, halfnum  FROM  Lines_ama\nWHERE  soranum=:soranum\n"
                           "AND       ayanum=:ayanum\nORDER BY  pagenum, halfnum desc"));
        QCOMPARE(namedqueries::sql(QStringLiteral("page_half_ex2_qr")),
                 namedqueries::sql(QStringLiteral("page_half_ex_qr")));
        // The trailing space belongs to the expected line; lines are kept untrimmed.
        QCOMPARE(namedqueries::sqlLines(QStringLiteral("ayaLines_qr")).first(),
                 QStringLiteral(
                     "select  pagenum, x1aya, x2aya, soranum, ayanum, ylinefromtop, halfnum "));
        QVERIFY_THROWS_EXCEPTION(ContentError, makeNamedQuery(*m_db, QStringLiteral("nosuch_qr")));
    }

    // Which page and half each positioning query yields for an ayah.
    void pageAndHalf_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("aya");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("half");
        // Ayah 78:5 has its half-2 row first in the file, so an answer of half 1 cannot come from
        // file order.
        QTest::newRow("split over halves: first half") << "page_half_qr" << 78 << 5 << 2 << 1;
        // Both rows are on page 2, and halfnum desc puts half 2 ahead of half 1.
        QTest::newRow("split over halves: highest half") << "page_half_ex_qr" << 78 << 5 << 2 << 2;
        QTest::newRow("split over halves: ex2 too") << "page_half_ex2_qr" << 78 << 5 << 2 << 2;
        QTest::newRow("onto next page: first half") << "page_half_qr" << 79 << 9 << 2 << 2;
        // The rows are (page 2, half 2) and (page 3, half 1). Page is sorted first, so page 2 wins
        // even though the half order is descending.
        QTest::newRow("onto next page: first page only") << "page_half_ex_qr" << 79 << 9 << 2 << 2;
        QTest::newRow("one half") << "page_half_qr" << 78 << 3 << 2 << 1;
        QTest::newRow("unknown ayah reads zeros") << "page_half_qr" << 80 << 3 << 0 << 0;
        QTest::newRow("unknown ayah reads zeros ex") << "page_half_ex_qr" << 80 << 3 << 0 << 0;
    }
    void pageAndHalf()
    {
        QFETCH(QString, query);
        QFETCH(int, sora);
        QFETCH(int, aya);
        QFETCH(int, page);
        QFETCH(int, half);
        // The names are passed as soraNum and ayaNum while the SQL text shown above has :soranum
        // and :ayanum; binding ignores case.
        Query &q = run(query, {{"soraNum", sora}, {"ayaNum", aya}});
        QCOMPARE(q.fieldInt(QStringLiteral("pageNum")), page);
        QCOMPARE(q.fieldInt(QStringLiteral("halfNum")), half);
        // An empty result reads as 0 through fieldInt but as an empty string through fieldText, so
        // text can tell a missing row from a stored zero.
        QCOMPARE(q.fieldText(QStringLiteral("PAGENUM")), page ? QString::number(page) : QString());
    }

    void pageNum2()
    {
        // Ayah 79:9 has rows on pages 2 and 3, and the earlier page is expected; 79:10 stands on
        // page 3 alone.
        QCOMPARE(run(QStringLiteral("pageNum2_qr"), {{"soranum", 79}, {"ayanum", 9}})
                     .fieldInt(QStringLiteral("pagenum")),
                 2);
        QCOMPARE(run(QStringLiteral("pageNum2_qr"), {{"soranum", 79}, {"ayanum", 10}})
                     .fieldInt(QStringLiteral("pagenum")),
                 3);
    }

    void soraAyaOfHalf_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("half");
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("aya");
        QTest::addColumn<int>("rows");
        // Page 2 half 1 has seven rows: the -1 and 0 lines, ayah 1, two for ayah 2, ayah 3 and the
        // half-1 part of ayah 5. The -1 row is at y 40, above the others.
        QTest::newRow("title line first") << 2 << 1 << 78 << -1 << 7;
        // Half 2 opens with the rest of ayah 78:5 at y 40, so the first row is neither a new surah
        // nor a new ayah. The six rows span surahs 78 and 79.
        QTest::newRow("continuing ayah first") << 2 << 2 << 78 << 5 << 6;
        QTest::newRow("surah 1") << 1 << 1 << 1 << 1 << 2;
        // With no rows the query is at eof at once and both numbers read 0, which is no valid
        // surah.
        QTest::newRow("half without lines") << 3 << 2 << 0 << 0 << 0;
    }
    void soraAyaOfHalf()
    {
        QFETCH(int, page);
        QFETCH(int, half);
        QFETCH(int, sora);
        QFETCH(int, aya);
        QFETCH(int, rows);
        Query &q = run(QStringLiteral("sora_aya_qr"), {{"pagenum", page}, {"halfnum", half}});
        QCOMPARE(q.recordCount(), rows);
        QCOMPARE(q.eof(), rows == 0);
        QCOMPARE(q.fieldInt(QStringLiteral("soranum")), sora);
        QCOMPARE(q.fieldInt(QStringLiteral("ayanum")), aya);
    }

    void ayaLinesTopFirst()
    {
        Query &q = run(QStringLiteral("ayaLines_qr"),
                       {{"soranum", 78}, {"ayanum", 2}, {"halfNum", 1}, {"pageNum", 2}});
        QCOMPARE(q.recordCount(), 2);
        QCOMPARE(q.fieldInt(QStringLiteral("ylinefromtop")), 100);
        QCOMPARE(q.fieldInt(QStringLiteral("X1AYA")), 100);
        QCOMPARE(q.fieldInt(QStringLiteral("x2aya")), 300);
        q.next();
        QVERIFY(!q.eof());
        QCOMPARE(q.fieldInt(QStringLiteral("ylinefromtop")), 140);
        QCOMPARE(q.fieldInt(QStringLiteral("x1aya")), 350);
        // Stepping past the second and last row is what sets eof; standing on the last row does
        // not.
        q.next();
        QVERIFY(q.eof());
        // The other half's row of a split ayah is not on this half.
        QCOMPARE(run(QStringLiteral("ayaLines_qr"),
                     {{"soranum", 78}, {"ayanum", 5}, {"halfnum", 2}, {"pagenum", 2}})
                     .recordCount(),
                 1);
    }

    void lineHeight_data()
    {
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("half");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("top");
        // The query finds rows of the same surah, page and half that lie above y. Nothing of surah
        // 78 is above y 40 on this half, so last() has no row to go to and the field reads 0.
        QTest::newRow("continuing ayah at the top of half 2") << 78 << 2 << 2 << 40 << 0 << 0;
        QTest::newRow("line below it") << 78 << 2 << 2 << 80 << 1 << 40;
        // Surah 78 has lines at y 40 and 80 on this half, but they belong to another surah and do
        // not count.
        QTest::newRow("new surah ignores the surah above") << 79 << 2 << 2 << 120 << 0 << 0;
        // Rows at y 120 and 160 qualify, and the last one, 160, is the nearest above 200.
        QTest::newRow("nearest line of the surah") << 79 << 2 << 2 << 200 << 2 << 160;
        // Rows are counted, not distinct lines: y 40, 70, 100 and 100 make four. Both rows at y
        // 140 itself are left out, so the comparison is strict.
        QTest::newRow("same line excluded") << 78 << 2 << 1 << 140 << 4 << 100;
    }
    void lineHeight()
    {
        QFETCH(int, sora);
        QFETCH(int, page);
        QFETCH(int, half);
        QFETCH(int, y);
        QFETCH(int, rows);
        QFETCH(int, top);
        Query &q =
            run(QStringLiteral("lineHeight_qr"),
                {{"soranum", sora}, {"pagenum", page}, {"halfnum", half}, {"linefromtop", y}});
        QCOMPARE(q.recordCount(), rows);
        // The wanted line is the lowest one above y, which is the last row, not the first.
        q.last();
        QCOMPARE(q.fieldInt(QStringLiteral("ylinefromtop")), top);
    }

    void keraatWalksOneLine()
    {
        // Parameter ":yLine" bound under the name the reader uses.
        Query &q =
            run(QStringLiteral("keraat_qr"), {{"yline", 90}, {"pagenum", 2}, {"halfnum", 1}});
        QList<QPair<int, int>> seen; // (aya, y)
        for (q.first(); !q.eof(); q.next())
            seen.append({int(q.fieldInt(QStringLiteral("ayanum"))),
                         int(q.fieldInt(QStringLiteral("ylinefromtop")))});
        // Starting at y 90 drops the rows at 40 and 70. An ayah comes back once per line it
        // touches, so ayah 2 is seen twice, and the walk goes on to the bottom of the half.
        const QList<QPair<int, int>> expected = {{1, 100}, {2, 100}, {2, 140}, {3, 140}, {5, 300}};
        QCOMPARE(seen, expected);
        // Columns of "select *" keep the file's names but are found in any case.
        QCOMPARE(q.fieldNames().first(), QStringLiteral("PageNum"));
        // The loop left the query at eof, so it is rewound before fields of the first row are
        // read.
        q.first();
        QCOMPARE(q.fieldInt(QStringLiteral("x1aya")), 300);
        QCOMPARE(q.fieldInt(QStringLiteral("SORANUM")), 78);
    }

    void keraatBelowLastLine()
    {
        // The limit is inclusive: 301 finds nothing below the last line at y 300, while 300 still
        // finds that line.
        Query &q =
            run(QStringLiteral("keraat_qr"), {{"yLine", 301}, {"pagenum", 2}, {"halfnum", 1}});
        QCOMPARE(q.recordCount(), 0);
        QVERIFY(q.eof());
        QCOMPARE(q.fieldInt(QStringLiteral("ayanum")), 0);
        QCOMPARE(q.fieldText(QStringLiteral("ayanum")), QString());
        QCOMPARE(run(QStringLiteral("keraat_qr"), {{"yLine", 300}, {"pagenum", 2}, {"halfnum", 1}})
                     .recordCount(),
                 1);
    }

    // Without ORDER BY the rows come in the file's order: the half-2 row of ayah 78:5 is
    // listed first, so both unordered queries see it first.
    // The planner's statistics of the lookup indexes are counted while a table loads; they
    // must be the ones ANALYZE finds by reading the indexes, or the planner could take the
    // wider index for an ayah's rows. Keys repeat unevenly and in no order.
    void indexStatisticsAsAnalyzeFinds()
    {
        // A separate folder and database keep these generated rows, and the effect of ANALYZE,
        // away from the other slots.
        QTemporaryDir dir;
        std::vector<fixtures::LineRow> lines(lineRows.begin(), lineRows.end());
        std::vector<fixtures::TranslationRow> translations;
        for (int i = 0; i < 700; ++i) {
            // Gives surah numbers from 78 to 114, the range of the remainder 0 to 36 shifted by
            // 78.
            const int sora = (i * 7919) % 37 + 78;
            // Every eleventh row gets surah 0, and the ayah's modulus varies from 3 to 7, so some
            // keys repeat far more than others. For i = 1 the row is page 2, half 1, surah 79,
            // ayah 31 % 4 = 3, y 80.
            lines.push_back({1 + i % 24, 1 + (i / 24) % 2, i % 11 ? sora : 0,
                             (i * 31) % (i % 5 + 3), 0, 400, 40 * (1 + i % 9)});
            // Skipping every third row gives the translations table a different size and key
            // spread from the lines table.
            if (i % 3)
                translations.push_back({sora, (i * 13) % 29, 2, 1, QByteArray(), QString()});
        }
        fixtures::writeTable(dir.path(), QStringLiteral("LINES_ama.DB"),
                             fixtures::linesTable(lines));
        fixtures::writeTable(dir.path(), QStringLiteral("Translations.db"),
                             fixtures::translationsTable(translations));
        ContentDatabase db(TableFolder{dir.path()});
        // Loading is what fills in the counted statistics, so both tables must be loaded before
        // the first snapshot.
        db.ensureTable(QStringLiteral("lines_ama"));
        db.ensureTable(QStringLiteral("translations"));
        // Called before and after ANALYZE. The fixed ORDER BY makes the two lists comparable
        // whatever order the rows were stored in.
        const auto statistics = [&] {
            QStringList rows;
            sqlite3_stmt *stmt = db.prepare(
                QStringLiteral("SELECT tbl, idx, stat FROM sqlite_stat1 ORDER BY tbl, idx"),
                QStringLiteral("statistics"));
            while (sqlite3_step(stmt) == SQLITE_ROW)
                rows << columnValue(stmt, 0).toString() + QLatin1Char(' ') +
                            columnValue(stmt, 1).toString() + QLatin1Char(' ') +
                            columnValue(stmt, 2).toString();
            // prepare() hands over a raw statement, which must be finalized here so that it does
            // not stay open on the connection.
            sqlite3_finalize(stmt);
            return rows;
        };
        const QStringList counted = statistics();
        // Makes sure there is something to compare; two empty lists would be equal as well.
        QCOMPARE(counted.size(), 3);
        // ANALYZE replaces the contents of sqlite_stat1 with figures SQLite gets by scanning the
        // indexes, so the second snapshot is independent of the loader's counting.
        QVERIFY(sqlite3_exec(db.handle(), "ANALYZE", nullptr, nullptr, nullptr) == SQLITE_OK);
        QCOMPARE(counted, statistics());
    }

    void unorderedQueriesFollowFileOrder()
    {
        Query &half = run(QStringLiteral("halfNum_qr"), {{"soranum", 78}, {"ayanum", 5}});
        QCOMPARE(half.recordCount(), 2);
        QCOMPARE(half.fieldInt(QStringLiteral("halfNum")), 2);
        // The first row is the half-2 one with lastAya 0 and no delay; the values 1 and 2.5 come
        // with the second row. A caller reading just the first row therefore sees 0.
        Query &timing = run(QStringLiteral("LastAya_qr"), {{"soranum", 78}, {"ayanum", 5}});
        QCOMPARE(timing.fieldInt(QStringLiteral("lastaya")), 0);
        timing.next();
        QCOMPARE(timing.fieldInt(QStringLiteral("LASTAYA")), 1);
        QCOMPARE(timing.fieldDouble(QStringLiteral("timedelay")), 2.5);
        QCOMPARE(timing.fieldDouble(QStringLiteral("totalayatime")), 6.0);
        // This is the same Query object as timing, now rebound, so timing's values can no longer
        // be read after this line. An unknown ayah gives zeros.
        Query &none = run(QStringLiteral("LastAya_qr"), {{"soranum", 78}, {"ayanum", 40}});
        QCOMPARE(none.fieldInt(QStringLiteral("lastaya")), 0);
        QCOMPARE(none.fieldDouble(QStringLiteral("timedelay")), 0.0);
    }

    void preparedOnceAndRebound()
    {
        auto q = makeNamedQuery(*m_db, QStringLiteral("pageNum2_qr"));
        q->setParam(QStringLiteral("soranum"), 79);
        q->setParam(QStringLiteral("ayanum"), 10);
        // Setting values does not prepare the statement; the names can be checked before that.
        QVERIFY(!q->isPrepared());
        q->prepare();
        QVERIFY(q->isPrepared());
        q->open();
        QCOMPARE(q->fieldInt(QStringLiteral("pagenum")), 3);
        // A second run with new values reuses the statement.
        q->close();
        QVERIFY(!q->isActive());
        // The values are set in the other order and with different case this time, since binding
        // goes by name. Ayah 78:3 is on page 2, so a stale value would show as page 3.
        q->setParam(QStringLiteral("ayanum"), 3);
        q->setParam(QStringLiteral("SoraNum"), 78);
        q->open();
        QCOMPARE(q->fieldInt(QStringLiteral("pagenum")), 2);
    }

    void parameterErrors()
    {
        auto q = makeNamedQuery(*m_db, QStringLiteral("pageNum2_qr"));
        q->setParam(QStringLiteral("soranum"), 78);
        // A parameter without a value is an error, not a silent null that would match no rows.
        QVERIFY_THROWS_EXCEPTION(ContentError, q->open()); // ayanum has no value
        // pagenum is a column this query returns, not one of its parameters, so it cannot be
        // bound.
        QVERIFY_THROWS_EXCEPTION(ContentError, q->setParam(QStringLiteral("pagenum"), 1));
        // An unknown field name raises, unlike a known field of an empty result, which reads 0 or
        // empty text.
        QVERIFY_THROWS_EXCEPTION(ContentError, q->value(QStringLiteral("nosuchfield")));
    }

    // A wrong name, before or after the first prepare, fails that call only.
    void wrongParameterNameFailsOnlyItsCall()
    {
        // Run once unprepared and once prepared, because the name check must behave alike in both
        // states.
        for (const bool preparedFirst : {false, true}) {
            auto q = makeNamedQuery(*m_db, QStringLiteral("pageNum2_qr"));
            if (preparedFirst)
                q->prepare();
            QVERIFY_THROWS_EXCEPTION(ContentError, q->setParam(QStringLiteral("soranumber"), 78));
            q->setParam(QStringLiteral("soranum"), 79);
            // A leading colon is accepted in the name, and case is ignored here too.
            q->setParam(QStringLiteral(":AyaNum"), 10);
            q->open();
            QCOMPARE(q->fieldInt(QStringLiteral("pagenum")), 3);
        }
        // The names come from the text: quoted text and comments hold none.
        Query text(*m_db, QStringLiteral("text_qr"),
                   QStringLiteral("SELECT ':fake' AS t, :real AS r, 1 AS \":alias\" "
                                  "-- :comment\n/* :block */"),
                   {});
        // Each of these follows a colon in the text, but inside a string, a quoted alias, a line
        // comment or a block comment. Taking one for a parameter would leave it without a value
        // and make open() fail.
        for (const char *fake : {"fake", "alias", "comment", "block"})
            QVERIFY_THROWS_EXCEPTION(ContentError, text.setParam(QString::fromLatin1(fake), 1));
        text.setParam(QStringLiteral("real"), 7);
        text.open();
        QCOMPARE(text.fieldInt(QStringLiteral("r")), 7);
        QCOMPARE(text.paramNames(), QStringList{QStringLiteral("real")});
    }

    void openingAnnouncesTheRow()
    {
        auto q = makeNamedQuery(*m_db, QStringLiteral("ayaLines_qr"));
        // The spy is attached before open(), as landing on the first row already emits
        // afterScroll.
        QSignalSpy spy(q.get(), &RecordSource::afterScroll);
        q->setParam(QStringLiteral("soranum"), 78);
        q->setParam(QStringLiteral("ayanum"), 2);
        q->setParam(QStringLiteral("halfnum"), 1);
        q->setParam(QStringLiteral("pagenum"), 2);
        q->open();
        QCOMPARE(spy.count(), 1);
        // Ayah 78:2 has two rows on this half, so next() reaches a real row and emits once more.
        q->next();
        QCOMPARE(spy.count(), 2);
    }
};

QURAN_TEST(QueryTest)
#include "tst_query.moc"
