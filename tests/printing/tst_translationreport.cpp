// The print steps on the data module (filter, working table, link) and the translation report
// made from them: its pages, what each page paints, its PDF file and its failures.
#include "content/contentdatabase.h"
#include "content/dataset.h"
#include "content/worktable.h"
#include "printing/printjob.h"
#include "printing/transdatamodule.h"
#include "printing/translationreport.h"
#include "printing/transreport.h"
#include "shell/faulttexts.h"
#include "tests/common/testregistry.h"
#include "tests/printing/printingfixtures.h"
#include "tests/printing/recordingpaintdevice.h"

#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace reportlayout;

namespace {

QString keysText(const QList<AyahKey> &keys)
{
    QStringList parts;
    for (const AyahKey &key : keys)
        parts << QStringLiteral("%1:%2").arg(key.sora).arg(key.aya);
    return parts.join(QLatin1Char(' '));
}

// The translation table of these tests: surah 1 without ayah 0, surah 78 with its opening
// formula, every picture 100 pixels high; a second language for 78:0..2 with other pictures.
std::vector<fixtures::TranslationRow> bookRows()
{
    // The order of the rows matters to the tests below: indexes 0 to 6 are surah 1, 7 to 12 are
    // 78:0 to 78:5, and 13 to 15 repeat 78:0 to 78:2 for the second language. badPicture damages
    // rows[8], which is 78:1.
    std::vector<fixtures::TranslationRow> rows;
    for (int aya = 1; aya <= 7; ++aya)
        rows.push_back(printfixtures::row(1, aya));
    for (int aya = 0; aya <= 5; ++aya)
        rows.push_back(printfixtures::row(78, aya));
    for (int aya = 0; aya <= 2; ++aya)
        rows.push_back(printfixtures::row(78, aya, 60, 3));
    return rows;
}

// What one page drew, taken from the recording engine; the tests rely on the drawing order. `red`
// holds the texts drawn in pure red, the colour in which the surah and ayah numbers are expected.
struct PaintedPage
{
    QList<RecordingPaintEngine::Text> texts;
    QList<RecordingPaintEngine::Picture> pictures;
    QStringList red;
};

PaintedPage paint(const TranslationReport &report, int page)
{
    RecordingPaintDevice device;
    QPainter painter(&device);
    report.paintPage(painter, page);
    // Painting is closed before the lists are read. They are returned by value, since the device
    // ends with this function.
    painter.end();
    return {device.engine().texts, device.engine().pictures,
            device.engine().textsIn(QColor(Qt::red))};
}

// Device units of the recording device for a rectangle in millimetres.
QRectF units(const QRectF &mm)
{
    return {mm.x() * 10, mm.y() * 10, mm.width() * 10, mm.height() * 10};
}

bool hasPictureAt(const PaintedPage &page, const QRectF &mm)
{
    // Position and size must both agree within 0.01 device units, a thousandth of a millimetre, so
    // a picture that is moved or scaled does not count. What the picture shows is not compared.
    for (const auto &picture : page.pictures) {
        const QRectF r = picture.target;
        const QRectF e = units(mm);
        if (std::abs(r.x() - e.x()) < 0.01 && std::abs(r.y() - e.y()) < 0.01 &&
            std::abs(r.width() - e.width()) < 0.01 && std::abs(r.height() - e.height()) < 0.01)
            return true;
    }
    return false;
}

// In page millimetres: 77.8 and 3.7 are offsets from the left margin and from the top of the title
// band, which starts at bandsTop.
const QRectF emblemBox{marginLeft + 77.8, bandsTop + 3.7, 28.6, 28.8};

} // namespace

// A report test typically takes the steps of a print: the module opens the tables in m_dir,
// fillPrintWorkTable puts the chosen keys into the working table, a TranslationLink makes the
// translation table follow it, and Ttrans_rep_fm::generate builds the report from the linked pair.
// The report can then be painted page by page or written as a PDF. The picture library is shared
// by the tests; the table folder is not.
class TranslationReportTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_libraryDir.isValid());
        QString error;
        m_library = printfixtures::loadPrintingLibrary(m_libraryDir.path(), &error);
        QVERIFY2(m_library, qPrintable(error));
    }

    void init()
    {
        // Qt Test calls init before each test function and again before each data row. Replacing
        // the pointer deletes the previous folder, so keys that one test wrote to transTemp.db
        // cannot reach the next.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        printfixtures::writeTables(m_dir->path(), bookRows());
    }

    void workTableAndLink()
    {
        Ttrans_dm_fm module(TableFolder{m_dir->path()});
        QVERIFY(module.Translations_tb->isActive());
        QVERIFY(module.transTemp_tb->isActive());

        // The reversed ends are put in order, and a start at ayah 1 takes in the opening, which
        // makes four keys. 78:0 to 78:2 exist in two languages but are entered once each.
        const QList<AyahKey> keys = fillPrintWorkTable(module, {{78, 3}, {78, 1}});
        QCOMPARE(keysText(keys), QStringLiteral("78:0 78:1 78:2 78:3"));
        QCOMPARE(module.Translations_tb->filter(),
                 QStringLiteral("soranum >= 78 AND soranum <= 78"));
        QCOMPARE(module.transTemp_tb->recordCount(), 4);
        // The working table's file holds the keys too.
        ContentDatabase fresh{TableFolder{m_dir->path()}};
        // The second database opens the folder anew, so this checks what reached the disk and not
        // what the module holds in memory.
        QCOMPARE(keysText(WorkTable(fresh).keys()), keysText(keys));

        {
            // The link lasts as long as this object. The block ends it, and the checks after the
            // block need it gone.
            const TranslationLink link(module);
            QCOMPARE(module.Translations_tb->masterSource(), module.transTemp_tb);
            Dataset &work = *module.transTemp_tb;
            for (work.first(); !work.eof(); work.next()) {
                QCOMPARE(module.Translations_tb->fieldInt(QStringLiteral("SoraNum")),
                         work.fieldInt(QStringLiteral("soranum")));
                QCOMPARE(module.Translations_tb->fieldInt(QStringLiteral("AyaNum")),
                         work.fieldInt(QStringLiteral("ayanum")));
            }
        }
        // Unlinked: every translation record of the filter again, both languages.
        QCOMPARE(module.Translations_tb->masterSource(), nullptr);
        // Six records of the first language and three of the second. The filter for surah 78 is
        // still set, so the seven rows of surah 1 are not counted.
        QCOMPARE(module.Translations_tb->recordCount(), 9);
    }

    void secondPrintStartsFresh()
    {
        Ttrans_dm_fm module(TableFolder{m_dir->path()});
        fillPrintWorkTable(module, {{78, 1}, {78, 5}});
        {
            const TranslationLink link(module);
        }
        // The second fill has to replace the keys of surah 78, not add to them, both in the open
        // table and in the file.
        const QList<AyahKey> keys = fillPrintWorkTable(module, {{1, 2}, {1, 3}});
        QCOMPARE(keysText(keys), QStringLiteral("1:2 1:3"));
        QCOMPARE(module.transTemp_tb->recordCount(), 2);
        ContentDatabase fresh{TableFolder{m_dir->path()}};
        QCOMPARE(keysText(WorkTable(fresh).keys()), QStringLiteral("1:2 1:3"));
    }

    void inMemoryLeavesTheFile()
    {
        Ttrans_dm_fm module(TableFolder{m_dir->path()});
        fillPrintWorkTable(module, {{1, 1}, {1, 2}});
        // The first fill, with the default write mode, reaches the file; this one changes only the
        // open table. Its three records are 78:0, 78:1 and 78:2, while the file keeps 1:1 and 1:2.
        fillPrintWorkTable(module, {{78, 1}, {78, 2}}, WorkTableWrite::InMemory);
        QCOMPARE(module.transTemp_tb->recordCount(), 3);
        ContentDatabase fresh{TableFolder{m_dir->path()}};
        QCOMPARE(keysText(WorkTable(fresh).keys()), QStringLiteral("1:1 1:2"));
    }

    void missingTables()
    {
        QTemporaryDir empty;
        // The tables are opened in the constructor, so a folder without them fails there and no
        // half-open module is left to use.
        QVERIFY_THROWS_EXCEPTION(ContentError, Ttrans_dm_fm(TableFolder{empty.path()}));
    }

    void pagesAndRecords()
    {
        // 12 records of 100-pixel pictures: 4 under the title, then 5 and 3.
        Ttrans_dm_fm module(TableFolder{m_dir->path()});
        // Seven ayat of surah 1 and 78:0 to 78:4 make the 12 records; 78:5 lies past the end of
        // the range.
        fillPrintWorkTable(module, {{1, 1}, {78, 4}});
        const TranslationLink link(module);
        Ttrans_rep_fm form;
        const TranslationReport report = form.generate(module, m_library, QDate(2024, 3, 5));
        QCOMPARE(int(report.records().size()), 12);
        QCOMPARE(report.pageCount(), 3);
        QVERIFY(report.pages()[0].title);
        QVERIFY(!report.pages()[1].title);
        QCOMPARE(report.pages()[0].records.size(), std::size_t(4));
        QCOMPARE(report.pages()[1].records.size(), std::size_t(5));
        QCOMPARE(report.pages()[2].records.size(), std::size_t(3));
        // The first language's record for 78:0.
        const ReportRecord &opening = report.records()[7];
        // Index 7 comes right after the seven ayat of surah 1. The record keeps the plain "0"; the
        // dashes that stand for it appear only on the painted page.
        QCOMPARE(opening.soraText, QStringLiteral("78"));
        QCOMPARE(opening.ayaText, QStringLiteral("0"));
        QCOMPARE(decodeJpeg(opening.picture).height(), 100);
    }

    void paintedPages()
    {
        Ttrans_dm_fm module(TableFolder{m_dir->path()});
        fillPrintWorkTable(module, {{1, 1}, {78, 4}});
        const TranslationLink link(module);
        Ttrans_rep_fm form;
        const TranslationReport report = form.generate(module, m_library, QDate(2024, 3, 5));
        QVERIFY(!report.dateText().isEmpty());

        // Red texts are collected over all pages, so the comparison at the end checks the order of
        // the records across page breaks as well as within a page.
        QStringList numbers;
        for (int page = 0; page < report.pageCount(); ++page) {
            const PaintedPage painted = paint(report, page);
            // The title band, emblem and both title pictures at their own size, on page 1 only.
            QCOMPARE(hasPictureAt(painted, emblemBox), page == 0);
            QCOMPARE(hasPictureAt(painted, QRectF(QPointF(marginLeft + 113.8, bandsTop + 2.9),
                                                  pictureSizeMm(243, 115))),
                     page == 0);
            QCOMPARE(hasPictureAt(painted, QRectF(QPointF(marginLeft + 2.9, bandsTop + 3.2),
                                                  pictureSizeMm(244, 108))),
                     page == 0);
            // The footer: the page number and the date.
            QStringList texts;
            for (const auto &t : painted.texts)
                texts << t.text;
            QVERIFY2(texts.contains(QString::number(page + 1)), qPrintable(texts.join(',')));
            QVERIFY(texts.contains(report.dateText()));
            // Every record: its picture centred in its box, then its surah and ayah in red.
            for (const RecordPlacement &placed : report.pages()[std::size_t(page)].records) {
                const QSizeF size = pictureSizeMm(640, 100);
                const double boxTop = placed.top + pictureBoxDesign.top();
                // The designed box gives the horizontal centre, but the height of the box follows
                // the picture: for 100 pixels it is 110 pixels high, which leaves 5 pixels above
                // and 5 below.
                const QRectF target(marginLeft + pictureBoxDesign.center().x() - size.width() / 2,
                                    boxTop + pictureBoxHeight(100) / 2 - size.height() / 2,
                                    size.width(), size.height());
                QVERIFY2(hasPictureAt(painted, target), qPrintable(QString::number(placed.record)));
                QVERIFY(hasPictureAt(painted,
                                     QRectF(QPointF(marginLeft + 114.3, placed.childTop() + 1.6),
                                            pictureSizeMm(83, 30))));
            }
            numbers += painted.red;
        }
        // Two texts for each of the 12 records, surah before ayah. Ayah 0 appears as "--", and the
        // second language's rows add no record of their own.
        QCOMPARE(numbers,
                 QStringList({"1", "1", "1",  "2",  "1",  "3", "1",  "4", "1",  "5", "1",  "6",
                              "1", "7", "78", "--", "78", "1", "78", "2", "78", "3", "78", "4"}));
    }

    void emptyWorkingTable()
    {
        // Surah 80 is not in the table: nothing to print but the title and the footer.
        Ttrans_dm_fm module(TableFolder{m_dir->path()});
        QVERIFY(fillPrintWorkTable(module, {{80, 1}, {80, 3}}).isEmpty());
        const TranslationLink link(module);
        Ttrans_rep_fm form;
        const TranslationReport report = form.generate(module, m_library);
        QCOMPARE(report.pageCount(), 1);
        QVERIFY(report.pages()[0].title);
        const PaintedPage painted = paint(report, 0);
        QVERIFY(hasPictureAt(painted, emblemBox));
        QVERIFY(painted.red.isEmpty());
        QStringList texts;
        for (const auto &t : painted.texts)
            texts << t.text;
        // The whole list is compared, in drawing order: page number, then date. The title band
        // must therefore draw pictures and no text.
        QCOMPARE(texts, QStringList({QStringLiteral("1"), report.dateText()}));
    }

    void workingKeyWithoutTranslation()
    {
        // A working table written by an earlier print may name a key the translation table no
        // longer holds: an empty box of the design height, no numbers.
        fixtures::writeTable(m_dir->path(), QStringLiteral("transTemp.db"),
                             fixtures::transTempTable({{78, 1}, {79, 3}}));
        // The working table's file is replaced before the module is made, because the constructor
        // opens the tables. fillPrintWorkTable would not do here: it takes its keys from the
        // translation table, so it would not enter 79:3.
        Ttrans_dm_fm module(TableFolder{m_dir->path()});
        const TranslationLink link(module);
        Ttrans_rep_fm form;
        const TranslationReport report = form.generate(module, m_library);
        QCOMPARE(int(report.records().size()), 2);
        QVERIFY(report.records()[0].hasTranslation);
        QVERIFY(!report.records()[1].hasTranslation);
        // With no picture to measure, the band takes its design height instead of one worked out
        // by detailBandHeight.
        QCOMPARE(report.pages()[0].records[1].detailHeight, detailBandDesignHeight);
        const PaintedPage painted = paint(report, 0);
        QCOMPARE(painted.red, QStringList({"78", "1"}));
    }

    // A damaged translation picture stops the report and names its table and its ayah for the
    // user's message.
    void badPicture()
    {
        auto rows = bookRows();
        rows[8].picture = QByteArray("not a picture at all");
        printfixtures::writeTables(m_dir->path(), rows);
        Ttrans_dm_fm module(TableFolder{m_dir->path()});
        fillPrintWorkTable(module, {{78, 1}, {78, 2}});
        const TranslationLink link(module);
        Ttrans_rep_fm form;
        try {
            // The damage has to come out here, while the report is built, and not later when a
            // page is painted.
            form.generate(module, m_library);
            QFAIL("a report was made with a damaged picture");
        } catch (const ReportError &error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(QLatin1String("surah 78, ayah 1")),
                     error.what());
            // The fault carries the facts of the text in separate fields, here the surah in
            // `first` and the ayah in `second`, so a message need not be cut out of what().
            const Fault fault = error.fault();
            QCOMPARE(fault.kind, Fault::Kind::PictureDamaged);
            QCOMPARE(fault.site, Fault::Site::Translation);
            QCOMPARE(fault.first, 78);
            QCOMPARE(fault.second, 1);
            QVERIFY2(fault.file.endsWith(QLatin1String("Translations.db")), qPrintable(fault.file));
        }
    }

    void pdfFile()
    {
        Ttrans_dm_fm module(TableFolder{m_dir->path()});
        fillPrintWorkTable(module, {{1, 1}, {78, 4}});
        const TranslationLink link(module);
        Ttrans_rep_fm form;
        const TranslationReport report = form.generate(module, m_library);
        const QString file = m_dir->filePath(QStringLiteral("report.pdf"));
        report.writePdf(file);
        const QByteArray pdf = fixtures::readBytes(file);
        QVERIFY(pdf.startsWith("%PDF"));
        // The range is the one used in pagesAndRecords, so the file must have the same three
        // pages.
        QCOMPARE(printfixtures::pdfPageCount(pdf), 3);
    }

    void unwritablePdf()
    {
        Ttrans_dm_fm module(TableFolder{m_dir->path()});
        const TranslationLink link(module);
        Ttrans_rep_fm form;
        const TranslationReport report = form.generate(module, m_library);
        const QString file = m_dir->filePath(QStringLiteral("no/such/folder/report.pdf"));
        // writePdf does not create missing folders; the failure comes out as a ReportError and no
        // file appears.
        QVERIFY_THROWS_EXCEPTION(ReportError, report.writePdf(file));
        QVERIFY(!QFile::exists(file));
    }

    // A device that takes nothing fails the export, names the file, and is left where it is.
    void fullDevice()
    {
        Ttrans_dm_fm module(TableFolder{m_dir->path()});
        fillPrintWorkTable(module, {{78, 1}, {78, 1}});
        const TranslationLink link(module);
        // The form is a temporary that is gone after this statement, so the report must not depend
        // on it.
        const TranslationReport report = Ttrans_rep_fm().generate(module, m_library);
        try {
            // /dev/full is a Linux device that can be opened but refuses writes as if the disk
            // were full, so the error comes from writing and not from opening the file.
            report.writePdf(QStringLiteral("/dev/full"));
            QFAIL("a full device took the report");
        } catch (const ReportError &error) {
            QCOMPARE(error.fault().kind, Fault::Kind::FileNotWritable);
            QCOMPARE(error.fault().file, QStringLiteral("/dev/full"));
        }
        QVERIFY(QFileInfo(QStringLiteral("/dev/full")).exists());
    }

    // The box of a full disk gives its reason, in the interface language.
    void fullDeviceSaysWhy_data()
    {
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::addColumn<QString>("reason");
        QTest::newRow("Arabic") << InterfaceLanguage::Arabic
                                << QStringLiteral("لم تبقَ على القرص مساحة");
        QTest::newRow("Russian") << InterfaceLanguage::Russian
                                 << QStringLiteral("на диске не осталось места");
    }
    void fullDeviceSaysWhy()
    {
        QFETCH(InterfaceLanguage, language);
        QFETCH(QString, reason);
        Ttrans_dm_fm module(TableFolder{m_dir->path()});
        fillPrintWorkTable(module, {{78, 1}, {78, 1}});
        const TranslationLink link(module);
        const TranslationReport report = Ttrans_rep_fm().generate(module, m_library);
        try {
            report.writePdf(QStringLiteral("/dev/full"));
            QFAIL("a full device took the report");
        } catch (const ReportError &error) {
            const QString text = faulttext::userText(error, language);
            QVERIFY2(text.contains(reason), qPrintable(text));
            // The path is looked for in the form pathRun gives it for this language, not as bare
            // text.
            QVERIFY2(text.contains(faulttext::pathRun(language, QStringLiteral("/dev/full"))),
                     qPrintable(text));
        }
    }

    void printedPages_data()
    {
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<bool>("lastFirst");
        QTest::addColumn<QList<int>>("pages");
        // `from` and `to` count pages from 1, and 0 to 0 means the whole report, while the result
        // counts from 0: 2 to 2 gives {1}.
        QTest::newRow("all") << 3 << 0 << 0 << 1 << true << false << QList<int>{0, 1, 2};
        QTest::newRow("page 2") << 3 << 2 << 2 << 1 << true << false << QList<int>{1};
        // An end past the last page is cut back: 2 to 9 of 3 pages gives pages 2 and 3. A start
        // past the last page gives nothing.
        QTest::newRow("past the end") << 3 << 2 << 9 << 1 << true << false << QList<int>{1, 2};
        QTest::newRow("after the end") << 3 << 5 << 9 << 1 << true << false << QList<int>{};
        // Collated copies repeat the whole run, 0 1 0 1; otherwise each page is repeated before
        // the next one, 0 0 1 1.
        QTest::newRow("collated copies")
            << 3 << 1 << 2 << 2 << true << false << QList<int>{0, 1, 0, 1};
        QTest::newRow("copies side by side")
            << 3 << 1 << 2 << 2 << false << false << QList<int>{0, 0, 1, 1};
        QTest::newRow("last page first") << 3 << 0 << 0 << 1 << true << true << QList<int>{2, 1, 0};
        QTest::newRow("no copies counts as one")
            << 2 << 0 << 0 << 0 << true << false << QList<int>{0, 1};
        QTest::newRow("empty report") << 0 << 0 << 0 << 2 << true << false << QList<int>{};
    }
    void printedPages()
    {
        QFETCH(int, pageCount);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(bool, lastFirst);
        QFETCH(QList<int>, pages);
        // The leading :: is needed: inside the class the plain name finds the test slot, which
        // hides the free function.
        const std::vector<int> printed =
            ::printedPages(pageCount, from, to, copies, collate, lastFirst);
        QCOMPARE(QList<int>(printed.begin(), printed.end()), pages);
    }

    // Page ranges as typed in the print dialog: exactly their pages, never first..last.
    void printedPageRanges_data()
    {
        QTest::addColumn<QString>("ranges");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<bool>("lastFirst");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("1,5") << "1,5" << 1 << true << false << QList<int>{0, 4};
        QTest::newRow("2-3,7") << "2-3,7" << 1 << true << false << QList<int>{1, 2, 6};
        // The result is ascending and has each page once: 7, 2-4 and 3 give pages 2, 3, 4 and 7,
        // which are 1, 2, 3 and 6 counted from 0.
        QTest::newRow("out of order, overlapping")
            << "7,2-4,3" << 1 << true << false << QList<int>{1, 2, 3, 6};
        QTest::newRow("beyond the report") << "6,9-12" << 1 << true << false << QList<int>{5};
        QTest::newRow("collated copies") << "1,3" << 2 << true << false << QList<int>{0, 2, 0, 2};
        QTest::newRow("copies side by side")
            << "1,3" << 2 << false << false << QList<int>{0, 0, 2, 2};
        QTest::newRow("last page first") << "1,3-4" << 1 << true << true << QList<int>{3, 2, 0};
        // An empty text gives empty ranges, which stand for all eight pages and not for none.
        QTest::newRow("no ranges: every page")
            << "" << 1 << true << false << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    }
    void printedPageRanges()
    {
        QFETCH(QString, ranges);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(bool, lastFirst);
        QFETCH(QList<int>, pages);
        const std::vector<int> printed = ::printedPages(8, QPageRanges::fromString(ranges),
                                                        copies, collate, lastFirst);
        QCOMPARE(QList<int>(printed.begin(), printed.end()), pages);
    }

    // The footer's date as the interface language writes it.
    void footerDate_data()
    {
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::addColumn<QString>("date");
        // Arabic-Indic digits without leading zeros, day first, with a right-to-left mark (U+200F)
        // before each slash. The marks do not show on screen, but the comparison fails without
        // them.
        QTest::newRow("Arabic") << InterfaceLanguage::Arabic
                                << QStringLiteral("٥\u200F/٣\u200F/٢٠٢٤");
        QTest::newRow("Russian") << InterfaceLanguage::Russian << QStringLiteral("05.03.2024");
    }
    void footerDate()
    {
        QFETCH(InterfaceLanguage, language);
        QFETCH(QString, date);
        Ttrans_dm_fm module(TableFolder{m_dir->path()});
        fillPrintWorkTable(module, {{78, 1}, {78, 1}});
        const TranslationLink link(module);
        const TranslationReport report =
            Ttrans_rep_fm().generate(module, m_library, QDate(2024, 3, 5), language);
        QCOMPARE(report.dateText(), date);
    }

    void ayaNumbers()
    {
        // Only the whole text "0" is replaced: "10" keeps its zero, and an empty text stays empty
        // instead of becoming dashes.
        QCOMPARE(ayaNumberText(QStringLiteral("0")), QStringLiteral("--"));
        QCOMPARE(ayaNumberText(QStringLiteral("10")), QStringLiteral("10"));
        QCOMPARE(ayaNumberText(QString()), QString());
    }

private:
    // Members are destroyed in reverse order, so the library handle is released before the folder
    // it was loaded from is deleted.
    QTemporaryDir m_libraryDir;
    ResLibHandle m_library;
    std::unique_ptr<QTemporaryDir> m_dir;
};

QURAN_TEST(TranslationReportTest)
#include "tst_translationreport.moc"
