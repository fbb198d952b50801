// What the reading window reads from its tables: the boxes of an ayah on a half page, the ayah
// under a click, where an ayah begins, the translation that follows the highlight's query, and
// a damaged picture failing only its own half page.
#include "content/contentdatabase.h"
#include "content/jpegdecoder.h"
#include "reading/readingcontent.h"
#include "tests/common/testregistry.h"
#include "tests/reading/readingfixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Lets a vector of boxes be a column of test data. The macro has to stand at global scope, outside
// the unnamed namespace below.
Q_DECLARE_METATYPE(std::vector<SegmentBox>)

namespace {

// A folder of fixture tables with a database and a reader over it. Members are destroyed in
// reverse order, so the content goes before the database it refers to, and the folder is removed
// last.
struct Installation
{
    explicit Installation(const readingfixture::Options &options = {})
    {
        readingfixture::writeTables(dir.path(), options);
        // Built in the body and not in an initialiser, because writeTables has to fill the folder
        // first.
        db = std::make_unique<ContentDatabase>(TableFolder{dir.path()});
        content = std::make_unique<ReadingContent>(*db);
        content->openTables();
    }
    QTemporaryDir dir;
    std::unique_ptr<ContentDatabase> db;
    std::unique_ptr<ReadingContent> content;
};

using Boxes = std::vector<SegmentBox>;

} // namespace

class ReadingContentTest : public QObject
{
    Q_OBJECT

private slots:
    void ayaBoxes_data()
    {
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("aya");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("half");
        QTest::addColumn<Boxes>("boxes");
        // A box is left, top, right, bottom in picture pixels.
        QTest::newRow("under the title line") << 1 << 1 << 1 << 1 << Boxes{{100, 40, 300, 80}};
        // 1:3 shares the line from y 80 to 120 with 1:2, so its box covers just its own stretch, x
        // 10 to 190.
        QTest::newRow("second ayah of a line") << 1 << 3 << 1 << 1 << Boxes{{10, 80, 190, 120}};
        // The same ayah is asked for twice with a different half. Each answer holds the boxes of
        // that half alone, and y starts again from 0 on the second.
        QTest::newRow("first half of an ayah over two halves")
            << 78 << 3 << 2 << 1 << Boxes{{10, 120, 400, 330}};
        QTest::newRow("its continuation starts at the top")
            << 78 << 3 << 2 << 2 << Boxes{{200, 0, 400, 30}};
        QTest::newRow("not on this half") << 78 << 4 << 2 << 1 << Boxes{};
        // Numbers that name no ayah with lines, such as -1, the opening of surah 1 or surah 0,
        // give an empty list and no error.
        QTest::newRow("title line") << 78 << -1 << 2 << 1 << Boxes{};
        QTest::newRow("opening of surah 1") << 1 << 0 << 1 << 1 << Boxes{};
        QTest::newRow("surah 0") << 0 << 3 << 1 << 1 << Boxes{};
    }
    void ayaBoxes()
    {
        QFETCH(int, sora);
        QFETCH(int, aya);
        QFETCH(int, page);
        QFETCH(int, half);
        QFETCH(Boxes, boxes);
        Installation install;
        // Comparing whole vectors checks the number and the order of the boxes as well as their
        // edges.
        QCOMPARE(install.content->ayaBoxes(sora, aya, page, half), boxes);
    }

    void hitTest_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // The kind travels as an int, so the enum needs no metatype declaration of its own.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("aya");
        QTest::newRow("inside a span") << 150 << 110 << int(ClickHit::Aya) << 1 << 3;
        QTest::newRow("inside the other span of the line") << 300 << 100 << int(ClickHit::Aya) << 1 << 2;
        // The span of 1:3 ends at x 190, and a click exactly there belongs to no ayah; x 195 is
        // already past it.
        QTest::newRow("on a span's edge") << 190 << 110 << int(ClickHit::Nothing) << -1 << 3;
        QTest::newRow("between two spans") << 195 << 110 << int(ClickHit::Nothing) << -1 << 3;
        QTest::newRow("title line") << 200 << 30 << int(ClickHit::TitleLine) << 1 << -1;
        QTest::newRow("below the last line") << 200 << 300 << int(ClickHit::Nothing) << -1 << -100;
    }
    void hitTest()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, kind);
        QFETCH(int, sora);
        QFETCH(int, aya);
        Installation install;
        const ClickHit hit = install.content->hitTest(x, y, 1, 1);
        QCOMPARE(int(hit.kind), kind);
        // For a click that hits nothing, only the kind is compared; the surah and ayah given in
        // those rows are not looked at.
        if (hit.kind != ClickHit::Nothing) {
            QCOMPARE(hit.soranum, sora);
            QCOMPARE(hit.ayanum, aya);
        }
    }

    void whereAnAyahBegins()
    {
        Installation install;
        ReadingContent &c = *install.content;
        // 78:3 has lines on both halves of page 2, and the first is reported. 78:4 starts on the
        // second half, and firstHalfOfAya must agree with firstPageHalf about it.
        QCOMPARE(c.firstPageHalf(78, 3).page, 2);
        QCOMPARE(c.firstPageHalf(78, 3).half, 1);
        QCOMPARE(c.firstPageHalf(78, 4).half, 2);
        QCOMPARE(c.firstHalfOfAya(78, 4), 2);
        QCOMPARE(c.firstPageOfAya(1, 7), 1);
        // An ayah without lines reads as zeros, as callers expect.
        QCOMPARE(c.firstPageHalf(79, 1).page, 0);
        QCOMPARE(c.firstHalfOfAya(79, 1), 0);
    }

    // ayaBoxes is more than a query: it also moves the translation table to the ayah asked for.
    // translationRecord and translationPicture then answer for the latest call, so another
    // ayaBoxes in between changes what they return.
    void translationFollowsTheHighlightQuery()
    {
        Installation install;
        ReadingContent &c = *install.content;
        int moves = 0;
        // Connected before the first query so that its move is counted. The test asks for at least
        // one signal, not an exact number.
        connect(&c, &ReadingContent::translationMoved, this, [&] { ++moves; });
        c.ayaBoxes(1, 3, 1, 1);
        QVERIFY(moves > 0);
        QCOMPARE(c.translationRecord()->soranum, 1);
        QVERIFY(readingfixture::mostlyColour(c.translationPicture(),
                                             readingfixture::translationColour(1, 3)));
        // An ayah with no line on the half on view: the table stands on no row, so the
        // window keeps the picture it shows.
        c.ayaBoxes(78, 4, 2, 1);
        QVERIFY(!c.translationRecord());
        QVERIFY(c.translationPicture().isNull());
        // The same ayah asked for on the half that does hold it puts the table back on a row.
        c.ayaBoxes(78, 4, 2, 2);
        QVERIFY(readingfixture::mostlyColour(c.translationPicture(),
                                             readingfixture::translationColour(78, 4)));
    }

    void damagedPictureFailsOnlyItsOwnHalf()
    {
        readingfixture::Options options;
        // Page pictures are keyed by page and half, translations by surah and ayah.
        options.pageBlobs[{2, 2}] = QByteArray("not a picture at all");
        // Eight bytes: four escapes and " cut". The space also ends the last escape, which would
        // otherwise take the c as one more hex digit.
        options.translationBlobs[{1, 2}] = QByteArray("\xFF\xD8\xFF\xE0 cut", 8);
        Installation install(options);
        ReadingContent &c = *install.content;
        QVERIFY(!c.firstHalfPicture().isNull());
        QVERIFY(!c.halfPicture(2, 1).isNull());
        try {
            c.halfPicture(2, 2);
            // Reached only when halfPicture returns. An exception of another type is not caught
            // here and fails the test too.
            QFAIL("a damaged half page must raise an error");
        } catch (const ContentError &error) {
            const QString text = QString::fromUtf8(error.what());
            QVERIFY2(text.contains(QLatin1String("pagesPich.db")) &&
                         text.contains(QLatin1String("page 2, half 2")),
                     qPrintable(text));
            // What the shell words for the user: which half of which file.
            QCOMPARE(error.fault().kind, Fault::Kind::PictureDamaged);
            QCOMPARE(error.fault().site, Fault::Site::HalfPage);
            QCOMPARE(std::pair(error.fault().first, error.fault().second), std::pair(2, 2));
            // Compared by its ending, which leaves room for a folder in front of the file name.
            QVERIFY(error.fault().file.endsWith(QLatin1String("pagesPich.db")));
        }
        // A missing half page is an empty picture, not an error.
        QVERIFY(c.halfPicture(3, 1).isNull());
        // Read after the error was raised, to show that the failure did not stop later reads.
        QVERIFY(!c.halfPicture(1, 2).isNull());

        // Stands outside the try block: moving onto the damaged row must succeed, and only asking
        // for its picture may raise the error.
        c.ayaBoxes(1, 2, 1, 1);
        try {
            c.translationPicture();
            QFAIL("a damaged translation must raise an error");
        } catch (const ContentError &error) {
            const QString text = QString::fromUtf8(error.what());
            QVERIFY2(text.contains(QLatin1String("Translations.db")) &&
                         text.contains(QLatin1String("surah 1, ayah 2")),
                     qPrintable(text));
            QCOMPARE(error.fault().kind, Fault::Kind::PictureDamaged);
            QCOMPARE(error.fault().site, Fault::Site::Translation);
            // For a translation the two numbers of the fault are surah and ayah; for a half page
            // they are page and half.
            QCOMPARE(std::pair(error.fault().first, error.fault().second), std::pair(1, 2));
        }
        // Moving on to an intact row is enough to get pictures again; nothing has to be reopened.
        c.ayaBoxes(1, 3, 1, 1);
        QVERIFY(!c.translationPicture().isNull());
    }

    // A table that does not open leaves the others open and is the error returned; the pages
    // need the page and line tables, the translations and the languages only their own.
    void eachTableOpensOnItsOwn_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<bool>("pages");
        QTest::addColumn<bool>("translations");
        QTest::addColumn<bool>("languages");
        QTest::newRow("none") << QString() << true << true << true;
        QTest::newRow("translations") << "Translations.db" << true << false << true;
        QTest::newRow("languages") << "langs_ara.db" << true << true << false;
        QTest::newRow("pages") << "pagesPich.db" << false << true << true;
        QTest::newRow("lines") << "LINES_ama.DB" << false << true << true;
    }
    void eachTableOpensOnItsOwn()
    {
        QFETCH(QString, missing);
        QFETCH(bool, pages);
        QFETCH(bool, translations);
        QFETCH(bool, languages);
        // Installation cannot serve here, because the file has to be removed after the tables are
        // written and before they are opened.
        QTemporaryDir dir;
        readingfixture::writeTables(dir.path());
        // The removal is checked, so a row with a misspelt file name fails here and does not run
        // with all tables present.
        if (!missing.isEmpty())
            QVERIFY(QFile::remove(dir.filePath(missing)));
        ContentDatabase db{TableFolder{dir.path()}};
        ReadingContent c(db);
        // openTables hands the error back as a pointer and does not throw it; a null pointer means
        // that every table opened.
        const std::exception_ptr error = c.openTables();
        QCOMPARE(bool(error), !missing.isEmpty());
        if (error) {
            try {
                // An exception_ptr cannot be looked into directly, so it is thrown again to reach
                // the fault.
                std::rethrow_exception(error);
            } catch (const ContentError &e) {
                QCOMPARE(e.fault().kind, Fault::Kind::TableMissing);
                QVERIFY2(e.fault().file.endsWith(missing, Qt::CaseInsensitive), qPrintable(e.fault().file));
            }
        }
        QCOMPARE(c.tablesOpen(), pages);
        QCOMPARE(c.translationsOpen(), translations);
        QCOMPARE(c.languages().isEmpty(), !languages);
        QCOMPARE(c.translationOf(1, 3).has_value(), translations);
        if (pages) {
            QVERIFY(!c.halfPicture(2, 1).isNull());
            // The extra parentheses keep the preprocessor from splitting the braced list at its
            // commas. ayaBoxes has to work without translations too, and then leaves the
            // translation picture empty.
            QCOMPARE(c.ayaBoxes(1, 3, 1, 1), (Boxes{{10, 80, 190, 120}}));
            QCOMPARE(c.translationPicture().isNull(), !translations);
        }
    }

    void languageList()
    {
        Installation install;
        const QList<LanguageItem> items = install.content->languages();
        // The design filter leaves language 1 out.
        QCOMPARE(items.size(), 1);
        // The size check above returns from the test on a mismatch, so index 0 exists here.
        QCOMPARE(items[0].langname, QStringLiteral("Russian"));
        QCOMPARE(items[0].telawa.langNum, 23);
        QCOMPARE(items[0].telawa.TelawaBy, 3);
    }
};

QURAN_TEST(ReadingContentTest)
#include "tst_readingcontent.moc"
