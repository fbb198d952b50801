// The surah index as a keyboard list, without a window: which row each key chooses on the
// reader's list of 38 surahs (three pages: 15, 15 and 8 rows) and on a short filtered list,
// the digits typed in one go or apart, and the keys that open, close or are not the list's.
#include "index/indexcursor.h"
#include "tests/common/testregistry.h"
#include "tests/index/indexfixture.h"

#include <QTest>

namespace {

// The list in Quran order is 1, then 78 to 114, so index 0 holds surah 1 and any later index i
// holds surah 77 + i: index 15 is 92, the first row of page 2.
std::vector<int> readerList()
{
    // The named copy keeps both iterators on one container; calling readerSurahs() twice would
    // pair the begin of one temporary with the end of another.
    const QList<int> surahs = indexfixture::readerSurahs();
    return {surahs.begin(), surahs.end()};
}

// A key as the window hands it in: a digit by its text, any other key by its code.
struct Press
{
    // The times are points on one clock, not gaps: 0, 300, 600 puts 300 ms between neighbouring
    // presses.
    int key;
    QString text;
    qint64 ms;
};

Press key(int k, qint64 ms = 0)
{
    return {k, {}, ms};
}
// Takes '0' to '9' only, since the key code is counted up from Key_0: '9' gives Key_9 with the
// text "9".
Press digit(char d, qint64 ms)
{
    return {Qt::Key_0 + (d - '0'), QString(QLatin1Char(d)), ms};
}

} // namespace

// These stand at global scope because the macro specializes a Qt template, and before the
// addColumn and QFETCH calls that use the types.
Q_DECLARE_METATYPE(std::vector<Press>)
Q_DECLARE_METATYPE(std::vector<int>)

class IndexCursorTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row streams its values in the order of the columns: list, presses, surah, page, row.
    // Page and row count from 1.
    void keys_data()
    {
        QTest::addColumn<std::vector<int>>("list");
        QTest::addColumn<std::vector<Press>>("presses");
        QTest::addColumn<int>("surah"); // the chosen surah afterwards
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("row");

        const std::vector<int> all = readerList();
        const std::vector<int> medinan{98, 99, 110};
        using P = std::vector<Press>;
        QTest::newRow("opens on the first row") << all << P{} << 1 << 1 << 1;
        QTest::newRow("Down") << all << P{key(Qt::Key_Down)} << 78 << 1 << 2;
        QTest::newRow("Up at the top stays") << all << P{key(Qt::Key_Up)} << 1 << 1 << 1;
        QTest::newRow("Down off the page's last row goes on to the next page")
            << all << P(15, key(Qt::Key_Down)) << 92 << 2 << 1;
        // Home returns to surah 1, so the second Page Down lands on 92 again and Up crosses back
        // to 91.
        QTest::newRow("Up off a page's first row goes back")
            << all << P{key(Qt::Key_PageDown), key(Qt::Key_Home), key(Qt::Key_PageDown),
                        key(Qt::Key_Up)}
            << 91 << 1 << 15;
        QTest::newRow("Page Down keeps the row")
            << all << P{key(Qt::Key_Down), key(Qt::Key_Down), key(Qt::Key_PageDown)} << 94 << 2
            << 3;
        // End is 114 in row 8, two Ups give 112 in row 6, and the trip to page 2 and back must
        // keep row 6.
        QTest::newRow("Page Down back to the same row")
            << all << P{key(Qt::Key_End), key(Qt::Key_Up), key(Qt::Key_Up), key(Qt::Key_PageUp),
                        key(Qt::Key_PageDown)}
            << 112 << 3 << 6;
        // Page Down and nine Downs reach row 10 of page 2, surah 101; page 3 has only 8 rows.
        P tenth{key(Qt::Key_PageDown)};
        tenth.insert(tenth.end(), 9, key(Qt::Key_Down));
        tenth.push_back(key(Qt::Key_PageDown));
        QTest::newRow("Page Down from a row the last page lacks: its last row")
            << all << tenth << 114 << 3 << 8;
        QTest::newRow("Page Down on the last page: the last row")
            << all << P{key(Qt::Key_PageDown), key(Qt::Key_PageDown), key(Qt::Key_PageDown)}
            << 114 << 3 << 8;
        QTest::newRow("Page Up on the first page: the first row")
            << all << P{key(Qt::Key_Down), key(Qt::Key_PageUp)} << 1 << 1 << 1;
        QTest::newRow("End") << all << P{key(Qt::Key_End)} << 114 << 3 << 8;
        QTest::newRow("Home") << all << P{key(Qt::Key_End), key(Qt::Key_Home)} << 1 << 1 << 1;
        QTest::newRow("Down at the end stays")
            << all << P{key(Qt::Key_End), key(Qt::Key_Down)} << 114 << 3 << 8;
        QTest::newRow("98 typed") << all << P{digit('9', 0), digit('8', 200)} << 98 << 2 << 7;
        // The list has no surah 9, so the prefix picks 90, at index 13.
        QTest::newRow("9 alone: the first surah whose number begins so")
            << all << P{digit('9', 0)} << 90 << 1 << 14;
        QTest::newRow("112 typed") << all << P{digit('1', 0), digit('1', 300), digit('2', 600)}
                                   << 112 << 3 << 6;
        // End comes first because the cursor starts on surah 1, where an ignored digit would go
        // unnoticed.
        QTest::newRow("1 typed") << all << P{key(Qt::Key_End), digit('1', 0)} << 1 << 1 << 1;
        // After 2000 ms the 8 starts a new number and picks 80; joined to the 9 it would give 98.
        QTest::newRow("digits apart begin anew")
            << all << P{digit('9', 0), digit('8', 2000)} << 80 << 1 << 4;
        // The digits are only 200 ms apart, so it is the Down between them that keeps 9 and 8 from
        // joining.
        QTest::newRow("another key ends the number")
            << all << P{digit('9', 0), key(Qt::Key_Down, 100), digit('8', 200)} << 80 << 1 << 4;
        QTest::newRow("a number the list does not hold leaves the row")
            << medinan << P{key(Qt::Key_Down), digit('7', 0)} << 99 << 1 << 2;
        QTest::newRow("a short list") << medinan << P{key(Qt::Key_End)} << 110 << 1 << 3;
        QTest::newRow("Page Down on a short list")
            << medinan << P{key(Qt::Key_PageDown)} << 110 << 1 << 3;
    }
    void keys()
    {
        QFETCH(std::vector<int>, list);
        QFETCH(std::vector<Press>, presses);
        QFETCH(int, surah);
        QFETCH(int, page);
        QFETCH(int, row);
        IndexCursor cursor;
        cursor.setList(list);
        // Moved is expected even when the row stays, as for Up at the top or a number the list
        // lacks.
        for (const Press &p : presses)
            QCOMPARE(cursor.press(p.key, p.text, p.ms), IndexCursor::Action::Moved);
        QCOMPARE(cursor.chosenSurah(), surah);
        QCOMPARE(cursor.page(), page);
        QCOMPARE(cursor.row(), row);
        // chosen() counts from 0 over the whole list: page 2, row 7 is index 15 + 6 = 21, surah
        // 98.
        QCOMPARE(list[std::size_t(cursor.chosen())], surah);
    }

    void openCloseAndOthers()
    {
        IndexCursor cursor;
        cursor.setList(readerList());
        QCOMPARE(cursor.press(Qt::Key_Return, {}, 0), IndexCursor::Action::Open);
        QCOMPARE(cursor.press(Qt::Key_Enter, {}, 0), IndexCursor::Action::Open);
        QCOMPARE(cursor.press(Qt::Key_Escape, {}, 0), IndexCursor::Action::Close);
        QCOMPARE(cursor.press(Qt::Key_Tab, {}, 0), IndexCursor::Action::None);
        QCOMPARE(cursor.press(Qt::Key_A, QStringLiteral("a"), 0), IndexCursor::Action::None);
        // None of the keys above, not even Return or Escape, may shift the choice; the cursor only
        // reports the action.
        QCOMPARE(cursor.chosenSurah(), 1);

        // A page button's page: its first row.
        cursor.choosePage(2);
        QCOMPARE(cursor.chosenSurah(), 92);
        // A new list begins at its top.
        cursor.setList({98, 99, 110});
        QCOMPARE(cursor.chosenSurah(), 98);

        // An empty list chooses nothing and opens nothing.
        cursor.setList({});
        QCOMPARE(cursor.chosen(), -1);
        QCOMPARE(cursor.chosenSurah(), 0);
        QCOMPARE(cursor.page(), 0);
        // Down still counts as the list's key with no rows, while Return has nothing to open and
        // gives None.
        QCOMPARE(cursor.press(Qt::Key_Down, {}, 0), IndexCursor::Action::Moved);
        QCOMPARE(cursor.press(Qt::Key_Return, {}, 0), IndexCursor::Action::None);
        QCOMPARE(cursor.press(Qt::Key_Escape, {}, 0), IndexCursor::Action::Close);
        QCOMPARE(cursor.chosen(), -1);
    }
};

QURAN_TEST(IndexCursorTest)

#include "tst_indexcursor.moc"
