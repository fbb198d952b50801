// The report's band arithmetic: sizes from picture pixels, and the bands placed on pages.
#include "printing/reportlayout.h"
#include "tests/common/testregistry.h"

#include <QTest>

using namespace reportlayout;

namespace {

// One pixel at 96 pixels per inch.
constexpr double pixelMm = 25.4 / 96;

bool near(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

} // namespace

class ReportLayoutTest : public QObject
{
    Q_OBJECT
private slots:
    void page()
    {
        // A4 portrait less the margins: 185 mm wide; bands from 10 mm to the footer at
        // 297 - 10 - 10.1 mm.
        QVERIFY(near(bandWidth, 185.0));
        QVERIFY(near(bandsTop, 10.0));
        QVERIFY(near(footerTop, 276.9));
        QVERIFY(near(pageFrameWidth, 2 * pixelMm));
    }

    void pictureSizes_data()
    {
        QTest::addColumn<int>("pictureHeight");
        QTest::addColumn<double>("boxPixels");
        QTest::addColumn<double>("bandPixels");
        QTest::newRow("300 pixels") << 300 << 310.0 << 320.0;
        QTest::newRow("one line") << 40 << 50.0 << 60.0;
        QTest::newRow("empty picture") << 0 << 10.0 << 20.0;
    }
    void pictureSizes()
    {
        QFETCH(int, pictureHeight);
        QFETCH(double, boxPixels);
        QFETCH(double, bandPixels);
        QVERIFY(near(pictureBoxHeight(pictureHeight), boxPixels * pixelMm));
        QVERIFY(near(detailBandHeight(pictureHeight), bandPixels * pixelMm));
        QVERIFY(near(pixelsToMm(96), 25.4));
        const QSizeF size = pictureSizeMm(640, pictureHeight);
        QVERIFY(near(size.width(), 640 * pixelMm));
        QVERIFY(near(size.height(), pictureHeight * pixelMm));
    }

    void empty()
    {
        const std::vector<PagePlan> pages = layoutPages({});
        QCOMPARE(pages.size(), std::size_t(1));
        QVERIFY(pages[0].title);
        QVERIFY(pages[0].records.empty());
    }

    void pagesOfEqualBands_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<QList<int>>("perPage");
        // Detail bands of 31.75 mm (a 100-pixel picture) with their 15.9 mm child bands:
        // 47.65 mm a pair. Page 1 has 276.9 - 10 - 40.5 = 226.4 mm below the title: 4 pairs;
        // the others 266.9 mm: 5 pairs.
        QTest::newRow("one") << 1 << QList<int>{1};
        QTest::newRow("first page full") << 4 << QList<int>{4};
        QTest::newRow("one more") << 5 << QList<int>{4, 1};
        QTest::newRow("three pages") << 12 << QList<int>{4, 5, 3};
        QTest::newRow("second page full") << 9 << QList<int>{4, 5};
    }
    void pagesOfEqualBands()
    {
        QFETCH(int, records);
        QFETCH(QList<int>, perPage);
        const double detail = detailBandHeight(100);
        QVERIFY(near(detail, 31.75));
        const std::vector<PagePlan> pages =
            layoutPages(std::vector<double>(std::size_t(records), detail));
        QCOMPARE(int(pages.size()), perPage.size());
        int record = 0;
        for (int p = 0; p < int(pages.size()); ++p) {
            const PagePlan &page = pages[std::size_t(p)];
            QCOMPARE(page.title, p == 0);
            QCOMPARE(int(page.records.size()), perPage[p]);
            double y = p == 0 ? bandsTop + titleBandHeight : bandsTop;
            for (const RecordPlacement &placed : page.records) {
                QCOMPARE(placed.record, record++);
                QVERIFY(near(placed.top, y));
                QVERIFY(near(placed.childTop(), y + detail));
                y += detail + childBandHeight;
                QVERIFY(y <= footerTop + 1e-9);
            }
        }
    }

    void exactFit()
    {
        // Two pairs that fill the first page to the footer exactly stay on it.
        const double room = footerTop - bandsTop - titleBandHeight;
        const double detail = room / 2 - childBandHeight;
        const std::vector<PagePlan> pages = layoutPages({detail, detail, 1.0});
        QCOMPARE(pages.size(), std::size_t(2));
        QCOMPARE(pages[0].records.size(), std::size_t(2));
        QCOMPARE(pages[1].records.front(), (RecordPlacement{2, bandsTop, 1.0}));
    }

    void pairNeverSplit()
    {
        // A pair that does not fit below the previous one moves whole to the next page, even
        // where its detail band alone would fit.
        const double room = footerTop - bandsTop - titleBandHeight;
        const double first = room - 20; // leaves 20 mm: enough for a 10 mm detail, not its child
        const std::vector<PagePlan> pages = layoutPages({first - childBandHeight, 10.0});
        QCOMPARE(pages.size(), std::size_t(2));
        QCOMPARE(pages[1].records.front().record, 1);
        QVERIFY(near(pages[1].records.front().top, bandsTop));
    }

    void tallerThanAPage()
    {
        // A pair taller than any page gets a page of its own and the next record a new page.
        const std::vector<PagePlan> pages = layoutPages({10.0, 400.0, 10.0});
        QCOMPARE(pages.size(), std::size_t(3));
        QCOMPARE(pages[0].records.size(), std::size_t(1));
        QCOMPARE(pages[1].records.size(), std::size_t(1));
        QCOMPARE(pages[1].records.front().record, 1);
        QVERIFY(near(pages[1].records.front().top, bandsTop));
        QCOMPARE(pages[2].records.front().record, 2);
    }

    void tallFirstRecord()
    {
        // Too tall for the room under the title but not for a page: it starts page 2, and
        // page 1 keeps the title alone.
        const double detail = footerTop - bandsTop - childBandHeight - 5;
        const std::vector<PagePlan> pages = layoutPages({detail});
        QCOMPARE(pages.size(), std::size_t(2));
        QVERIFY(pages[0].title);
        QVERIFY(pages[0].records.empty());
        QCOMPARE(pages[1].records.size(), std::size_t(1));
    }
};

QURAN_TEST(ReportLayoutTest)
#include "tst_reportlayout.moc"
