// The ink tint on crafted pixels: which colours count as ink at which ratio, the box bounds,
// and tinting again at another ratio without redrawing the picture; the night page made from
// the same ink test.
#include "content/inktint.h"
#include "tests/common/testregistry.h"

#include <QTest>

namespace {

const QColor highlight(255, 0, 0);

QImage onePixel(QColor colour)
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class InkTintTest : public QObject
{
    Q_OBJECT

private slots:
    void inkByColourAndRatio_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<bool>("tinted");
        for (int ratio : {60, 80, 100}) {
            const QByteArray r = QByteArray::number(ratio);
            QTest::newRow("white " + r) << QColor(255, 255, 255) << ratio << false;
            QTest::newRow("black " + r) << QColor(0, 0, 0) << ratio << true;
            QTest::newRow("pure blue " + r) << QColor(0, 0, 255) << ratio << true;
        }
        // The bounds at 60: red <= 120, green < 153.
        QTest::newRow("red on the bound") << QColor(120, 0, 0) << 60 << true;
        QTest::newRow("red past the bound") << QColor(121, 0, 0) << 60 << false;
        QTest::newRow("green below the bound") << QColor(0, 152, 0) << 60 << true;
        QTest::newRow("green on the bound") << QColor(0, 153, 0) << 60 << false;
        // At 100: red <= 200, green < 255.
        QTest::newRow("grey 200 at 100") << QColor(200, 200, 200) << 100 << true;
        QTest::newRow("green 255 at 100") << QColor(0, 255, 0) << 100 << false;
    }
    void inkByColourAndRatio()
    {
        QFETCH(QColor, colour);
        QFETCH(int, ratio);
        QFETCH(bool, tinted);
        QImage image = onePixel(colour);
        tintBox(image, {0, 0, 0, 0}, ratio, highlight);
        QCOMPARE(image.pixelColor(0, 0), tinted ? highlight : colour);
    }

    // Every bound of the box belongs to it; nothing outside it changes; a box reaching past
    // the picture is clipped; a reversed box tints nothing.
    void boxBounds()
    {
        QImage image(10, 8, QImage::Format_RGB32);
        image.fill(Qt::black);
        tintBox(image, {2, 3, 5, 4}, 60, highlight);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool inside = x >= 2 && x <= 5 && y >= 3 && y <= 4;
                QVERIFY2(image.pixelColor(x, y) == (inside ? highlight : QColor(Qt::black)),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }

        image.fill(Qt::black);
        tintBox(image, {-5, -5, 400, 400}, 60, highlight);
        QCOMPARE(image.pixelColor(0, 0), highlight);
        QCOMPARE(image.pixelColor(9, 7), highlight);

        image.fill(Qt::black);
        tintBox(image, {5, 0, 2, 7}, 60, highlight);
        tintBox(image, {0, 6, 9, 1}, 60, highlight);
        QCOMPARE(image, [] {
            QImage black(10, 8, QImage::Format_RGB32);
            black.fill(Qt::black);
            return black;
        }());
    }

    // Raising the ratio adds pixels; lowering it again without a redraw removes none.
    void raisingAndLoweringTheRatio()
    {
        QImage image(3, 1, QImage::Format_RGB32);
        image.setPixelColor(0, 0, QColor(100, 100, 100)); // ink from 60
        image.setPixelColor(1, 0, QColor(180, 180, 180)); // ink from 90
        image.setPixelColor(2, 0, QColor(250, 250, 250)); // paper
        const QColor dark(0, 0, 128);
        tintBox(image, {0, 0, 2, 0}, 60, dark);
        QCOMPARE(image.pixelColor(0, 0), dark);
        QCOMPARE(image.pixelColor(1, 0), QColor(180, 180, 180));
        tintBox(image, {0, 0, 2, 0}, 100, dark);
        QCOMPARE(image.pixelColor(1, 0), dark);
        tintBox(image, {0, 0, 2, 0}, 60, dark);
        QCOMPARE(image.pixelColor(0, 0), dark);
        QCOMPARE(image.pixelColor(1, 0), dark);
        QCOMPARE(image.pixelColor(2, 0), QColor(250, 250, 250));
    }

    // A decoded picture in another format is tinted as well; an empty one is left alone.
    void otherFormats()
    {
        QImage indexed = onePixel(Qt::black).convertToFormat(QImage::Format_Indexed8);
        tintBox(indexed, {0, 0, 0, 0}, 60, highlight);
        QCOMPARE(indexed.pixelColor(0, 0), highlight);
        QImage grey = onePixel(Qt::black).convertToFormat(QImage::Format_Grayscale8);
        tintBox(grey, {0, 0, 0, 0}, 60, highlight);
        QCOMPARE(grey.pixelColor(0, 0), highlight);
        QImage empty;
        tintBox(empty, {0, 0, 5, 5}, 60, highlight);
        QVERIFY(empty.isNull());
    }

    // What each kind of pixel of a page becomes by night: ink the night ink, the paper near the
    // night paper, colours lighter with their hue kept, soft edges between paper and ink.
    void nightPixels_data()
    {
        QTest::addColumn<QColor>("day");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<QColor>("night"); // invalid: see the checks below
        QTest::newRow("black ink") << QColor(Qt::black) << 60 << nightInk;
        QTest::newRow("dark grey ink at 60") << QColor(110, 110, 110) << 60 << nightInk;
        QTest::newRow("white paper") << QColor(Qt::white) << 60 << nightPaper;
        QTest::newRow("cream paper") << QColor(254, 255, 241) << 60 << QColor();
        QTest::newRow("red title") << QColor(200, 0, 0) << 60 << QColor();
        QTest::newRow("gold frame") << QColor(188, 146, 58) << 60 << QColor();
        QTest::newRow("dark green: ink") << QColor(28, 84, 60) << 60 << nightInk;
        QTest::newRow("light green") << QColor(60, 160, 100) << 60 << QColor();
        QTest::newRow("soft edge") << QColor(180, 180, 180) << 60 << QColor();
    }

    void nightPixels()
    {
        QFETCH(QColor, day);
        QFETCH(int, ratio);
        QFETCH(QColor, night);
        const QColor made = nightPicture(onePixel(day), ratio).pixelColor(0, 0);
        QCOMPARE(nightColour(day, ratio), made);
        if (night.isValid()) {
            QCOMPARE(made, night);
            return;
        }
        const int dayLight = day.lightness();
        // Lightness turned over: what was light is dark and the other way round, laid
        // between the night paper and the night ink.
        QVERIFY2(made.lightness() >= nightPaper.lightness() &&
                     made.lightness() <= nightInk.lightness(),
                 qPrintable(made.name()));
        if (dayLight > 200)
            QVERIFY2(made.lightness() < 60, qPrintable(made.name()));
        if (dayLight < 128)
            QVERIFY2(made.lightness() > 100, qPrintable(made.name()));
        if (day.hslSaturation() > 60 && dayLight > 40 && dayLight < 215) {
            QVERIFY2(qAbs(made.hslHue() - day.hslHue()) <= 12, qPrintable(made.name()));
            QVERIFY(made.hslSaturation() > 60);
        }
    }

    void nightPictures()
    {
        QVERIFY(nightPicture(QImage(), 60).isNull());
        // Any format comes out 32-bit, every pixel turned.
        const QImage indexed = onePixel(Qt::black).convertToFormat(QImage::Format_Indexed8);
        const QImage night = nightPicture(indexed, 60);
        QCOMPARE(night.format(), QImage::Format_RGB32);
        QCOMPARE(night.pixelColor(0, 0), nightInk);

        // The highlight by night tests the ink of the day picture: the night paper, dark
        // enough to count as ink itself, stays paper; the ink takes the highlight.
        QImage day(3, 1, QImage::Format_RGB32);
        day.fill(Qt::white);
        day.setPixelColor(1, 0, Qt::black);
        QImage page = nightPicture(day, 60);
        tintBoxFrom(page, day, {0, 0, 2, 0}, 60, highlight);
        QCOMPARE(page.pixelColor(0, 0), nightPaper);
        QCOMPARE(page.pixelColor(1, 0), highlight);
        QCOMPARE(page.pixelColor(2, 0), nightPaper);
        // A source of another size tints nothing.
        QImage other = nightPicture(day, 60);
        tintBoxFrom(other, onePixel(Qt::black), {0, 0, 2, 0}, 60, highlight);
        QCOMPARE(other, nightPicture(day, 60));
    }
};

QURAN_TEST(InkTintTest)
#include "tst_inktint.moc"
