// The range a print covers: the surah filter, the order of the two ends, the keys taken from
// the translation table, and the texts that name an ayah.
#include "content/surahfacts.h"
#include "printing/printrange.h"
#include "tests/common/testregistry.h"

#include <QTest>

namespace {

// "78:0..3 79:5 1:-1" -> the keys in that order.
QList<AyahKey> keys(const QString &spec)
{
    // Each token is cut at its colon and the ayah part at "..", so "78:0..3" gives 78:0, 78:1,
    // 78:2 and 78:3. A token needs a colon, because its second part is read without a check. A
    // range written downwards, such as "3..0", adds nothing.
    QList<AyahKey> result;
    for (const QString &token : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList soraAya = token.split(QLatin1Char(':'));
        const int sora = soraAya.at(0).toInt();
        // Only ".." separates a range, which leaves "-" free as a sign: in "78:-1" first and last
        // are both -1, and the loop adds that single key.
        const QStringList ayat = soraAya.at(1).split(QStringLiteral(".."));
        const int first = ayat.at(0).toInt();
        const int last = ayat.size() > 1 ? ayat.at(1).toInt() : first;
        for (int aya = first; aya <= last; ++aya)
            result.append({sora, aya});
    }
    return result;
}

// Every surah of the reader with its ayat from 1, and with ayah 0 for surahs 78..114 when
// `withOpening`.
QList<AyahKey> bookKeys(bool withOpening)
{
    QList<AyahKey> result;
    // Surah 1 starts at ayah 1 even when `withOpening` is set, and the surahs between it and
    // firstPartSora are left out.
    for (int sora : {1}) {
        for (int aya = 1; aya <= ayaCount(sora); ++aya)
            result.append({sora, aya});
    }
    for (int sora = firstPartSora; sora <= lastSora; ++sora) {
        for (int aya = withOpening ? 0 : 1; aya <= ayaCount(sora); ++aya)
            result.append({sora, aya});
    }
    return result;
}

QString text(const QList<AyahKey> &list)
{
    QStringList parts;
    for (const AyahKey &key : list)
        parts << QStringLiteral("%1:%2").arg(key.sora).arg(key.aya);
    return parts.join(QLatin1Char(' '));
}

} // namespace

// Qt Test calls a _data slot first and then the slot of the same name once per row. QFETCH finds a
// column by name and type, so both slots must change together, and the values of a row must follow
// the order of the addColumn calls.
class PrintRangeTest : public QObject
{
    Q_OBJECT
private slots:
    void surahFilter_data()
    {
        QTest::addColumn<int>("startSora");
        QTest::addColumn<int>("endSora");
        QTest::addColumn<QString>("filter");
        // The filter is compared character for character, spaces included. When just one end is
        // surah 1 the text has two clauses, so that 1 to 80 does not let surahs 2 to 77 through.
        // The order of the ends makes no difference.
        const QString withFirst = QStringLiteral("soranum = 1  or (soranum >=78 and soranum <=80)");
        QTest::newRow("from surah 1") << 1 << 80 << withFirst;
        QTest::newRow("to surah 1") << 80 << 1 << withFirst;
        QTest::newRow("within the part")
            << 78 << 80 << QStringLiteral("soranum >= 78 AND soranum <= 80");
        QTest::newRow("within the part, reversed")
            << 80 << 78 << QStringLiteral("soranum >= 78 AND soranum <= 80");
        QTest::newRow("surah 1 alone") << 1 << 1 << QStringLiteral("soranum >= 1 AND soranum <= 1");
        QTest::newRow("one surah")
            << 114 << 114 << QStringLiteral("soranum >= 114 AND soranum <= 114");
    }
    void surahFilter()
    {
        QFETCH(int, startSora);
        QFETCH(int, endSora);
        QFETCH(QString, filter);
        QCOMPARE(printSurahFilter(startSora, endSora), filter);
    }

    void selection_data()
    {
        QTest::addColumn<QList<AyahKey>>("table");
        QTest::addColumn<int>("startSora");
        QTest::addColumn<int>("startAya");
        QTest::addColumn<int>("endSora");
        QTest::addColumn<int>("endAya");
        QTest::addColumn<QList<AyahKey>>("expected");

        const QList<AyahKey> fromOne = bookKeys(false);
        const QList<AyahKey> withOpening = bookKeys(true);
        QTest::newRow("whole book, ayat from 1") << fromOne << 1 << 1 << 114 << 6 << fromOne;
        QTest::newRow("whole book with the opening formulas")
            << withOpening << 1 << 1 << 114 << 6 << withOpening;
        // The ends change places as whole positions: 80:5 to 78:30 becomes 78:30 to 80:5. Surah 78
        // begins at ayah 30, surah 79 is taken whole and surah 80 stops at ayah 5. Swapping the
        // surah numbers alone would give 78:5 to 80:30.
        QTest::newRow("start surah after end surah")
            << fromOne << 80 << 5 << 78 << 30 << keys("78:30..40 79:1..46 80:1..5");
        QTest::newRow("start surah after end surah, with openings")
            << withOpening << 80 << 5 << 78 << 30 << keys("78:30..40 79:0..46 80:0..5");
        QTest::newRow("one surah, ayat reversed")
            << fromOne << 78 << 9 << 78 << 4 << keys("78:4..9");
        QTest::newRow("from ayah 1 takes the opening")
            << withOpening << 78 << 1 << 78 << 3 << keys("78:0..3");
        // Ayah 0 of the first surah comes along only when the range starts at ayah 1. Here 78:2
        // leaves 78:0 out, while 79:0 is kept because the range enters surah 79 from its
        // beginning.
        QTest::newRow("from a later ayah leaves the opening")
            << withOpening << 78 << 2 << 79 << 1 << keys("78:2..40 79:0..1");
        QTest::newRow("surah 1 to surah 80")
            << withOpening << 1 << 5 << 80 << 2 << keys("1:5..7 78:0..40 79:0..46 80:0..2");
        QTest::newRow("typed ayah beyond the surah")
            << withOpening << 114 << 1 << 114 << 99 << keys("114:0..6");
        // The 0 counts as 1, and a start at ayah 1 takes in the opening, so 78:0 is in the result
        // after all.
        QTest::newRow("typed ayah 0 is ayah 1")
            << withOpening << 78 << 0 << 78 << 2 << keys("78:0..2");
        QTest::newRow("typed negative ayah is ayah 1")
            << fromOne << 79 << 4 << 79 << -7 << keys("79:1..4");
        QTest::newRow("two languages, one row per key")
            << keys("78:0..3 78:0..3 79:0..1") << 78 << 1 << 79 << 1 << keys("78:0..3 79:0..1");
        // Here the repeats are not neighbours, so comparing a key with the one before it would not
        // be enough to drop them.
        QTest::newRow("rows of one language after another")
            << keys("78:0..2 79:0..1 78:0..2 79:0..1") << 78 << 2 << 79 << 1
            << keys("78:2 79:0..1");
        QTest::newRow("a title row is not an ayah")
            << keys("78:-1 78:0..2 79:-1 79:0..1") << 78 << 1 << 79 << 1 << keys("78:0..2 79:0..1");
        // Keys come from the table and are not counted out from the range: surah 79 lies inside it
        // but has no rows, so none of its ayat appear.
        QTest::newRow("surahs the table lacks")
            << keys("78:1..3 80:1..2") << 78 << 1 << 80 << 2 << keys("78:1..3 80:1..2");
        QTest::newRow("rows outside the range")
            << keys("1:1..7 78:0..3 114:0..6") << 78 << 2 << 78 << 3 << keys("78:2..3");
        QTest::newRow("empty table") << QList<AyahKey>() << 1 << 1 << 114 << 6 << QList<AyahKey>();
    }
    void selection()
    {
        QFETCH(QList<AyahKey>, table);
        QFETCH(int, startSora);
        QFETCH(int, startAya);
        QFETCH(int, endSora);
        QFETCH(int, endAya);
        QFETCH(QList<AyahKey>, expected);
        // The ends go in as typed, so selectPrintRange has to order and clamp them itself.
        const QList<AyahKey> selected =
            selectPrintRange(table, {{startSora, startAya}, {endSora, endAya}});
        QCOMPARE(text(selected), text(expected));
    }

    void orderAndClamp_data()
    {
        QTest::addColumn<int>("startSora");
        QTest::addColumn<int>("startAya");
        QTest::addColumn<int>("endSora");
        QTest::addColumn<int>("endAya");
        QTest::addColumn<QString>("ordered");
        QTest::newRow("in order") << 78 << 3 << 80 << 7 << "78:3 80:7";
        QTest::newRow("surahs reversed: each ayah stays with its surah")
            << 80 << 7 << 78 << 3 << "78:3 80:7";
        QTest::newRow("one surah, ayat reversed") << 78 << 9 << 78 << 4 << "78:4 78:9";
        QTest::newRow("surah 1 first") << 78 << 1 << 1 << 7 << "1:7 78:1";
        // Each ayah is held to the count of its own surah: 50 becomes 7 in surah 1 and 6 in surah
        // 114.
        QTest::newRow("beyond the counts") << 1 << 50 << 114 << 50 << "1:7 114:6";
        QTest::newRow("below 1") << 1 << 0 << 78 << -4 << "1:1 78:1";
    }
    void orderAndClamp()
    {
        QFETCH(int, startSora);
        QFETCH(int, startAya);
        QFETCH(int, endSora);
        QFETCH(int, endAya);
        QFETCH(QString, ordered);
        const PrintRange r = orderedRange({{startSora, startAya}, {endSora, endAya}});
        QCOMPARE(QStringLiteral("%1:%2 %3:%4")
                     .arg(r.start.sora)
                     .arg(r.start.aya)
                     .arg(r.end.sora)
                     .arg(r.end.aya),
                 ordered);
    }

    void ayaNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << "12" << true << 12;
        QTest::newRow("blanks around") << " 7 " << true << 7;
        QTest::newRow("negative") << "-3" << true << -3;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("digits and a letter") << "1a" << false << 0;
        QTest::newRow("a fraction") << "2.5" << false << 0;
        QTest::newRow("Arabic-Indic digits are not typed numbers") << "\u0663" << false << 0;
    }
    void ayaNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const std::optional<int> parsed = parseAyaNumber(text);
        QCOMPARE(parsed.has_value(), valid);
        // An empty optional must not be dereferenced, so the value column counts only in valid
        // rows.
        if (valid)
            QCOMPARE(*parsed, value);
    }

    void ayahPosition_data()
    {
        // The two flags mark two stages: parseAyahPosition judges the form of the text,
        // ayahPositionProblem whether the position can be used. `usable` is not looked at when
        // `parses` is false.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<bool>("usable");
        QTest::newRow("first ayah") << "1:1" << true << true;
        QTest::newRow("last ayah of the book") << "114:6" << true << true;
        QTest::newRow("blanks") << " 78 : 40 " << true << true;
        QTest::newRow("beyond surah 1") << "1:8" << true << false;
        QTest::newRow("ayah 0") << "114:0" << true << false;
        QTest::newRow("surah outside the reader") << "77:1" << true << false;
        QTest::newRow("surah 115") << "115:1" << true << false;
        QTest::newRow("no ayah") << "78" << false << false;
        QTest::newRow("empty ayah") << "78:" << false << false;
        QTest::newRow("letters") << "a:b" << false << false;
        // Unlike parseAyaNumber, which accepts "-3", the position parser refuses a negative ayah
        // outright, while "114:0" above parses and is refused only by the second check.
        QTest::newRow("negative") << "78:-1" << false << false;
    }
    void ayahPosition()
    {
        QFETCH(QString, text);
        QFETCH(bool, parses);
        QFETCH(bool, usable);
        const std::optional<AyahPosition> position = parseAyahPosition(text);
        QCOMPARE(position.has_value(), parses);
        if (parses)
            QCOMPARE(ayahPositionProblem(*position).isEmpty(), usable);
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
QURAN_TEST(PrintRangeTest)
#include "tst_printrange.moc"
