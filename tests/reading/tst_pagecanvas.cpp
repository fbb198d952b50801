// The page view's kept image: background, picture and highlight in one render, the tint of a
// new ratio on the kept image, and the same by night.
#include "content/inktint.h"
#include "reading/pagecanvas.h"
#include "reading/pageview.h"
#include "tests/common/testregistry.h"

#include <QTest>

namespace {

// A picture smaller than the view: black ink at (1, 1), mid grey (180) at (2, 1), paper
// elsewhere.
QImage crafted()
{
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(QColor(250, 250, 240));
    image.setPixelColor(1, 1, Qt::black);
    image.setPixelColor(2, 1, QColor(180, 180, 180));
    return image;
}

} // namespace

class PageCanvasTest : public QObject
{
    Q_OBJECT

private slots:
    void renderComposesBackgroundPictureAndInk()
    {
        PageCanvas canvas;
        QCOMPARE(canvas.image().size(), QSize(412, 354));
        const SegmentBox boxes[] = {{0, 0, 3, 2}, {300, 300, 500, 500}};
        const QColor red(255, 0, 0);
        canvas.render(crafted(), boxes, 60, red);
        const QImage &image = canvas.image();
        QCOMPARE(image.pixelColor(1, 1), red);                   // ink in the box
        QCOMPARE(image.pixelColor(2, 1), QColor(180, 180, 180)); // not ink at 60
        QCOMPARE(image.pixelColor(0, 0), QColor(250, 250, 240)); // paper
        QCOMPARE(image.pixelColor(100, 100), pageBackground());  // beyond the picture
        QCOMPARE(image.pixelColor(411, 353), pageBackground());  // the clipped box
        QCOMPARE(pageBackground(), QColor(254, 255, 241));

        // A higher ratio adds the grey at once; a render at 60 takes it back.
        canvas.tint(boxes, 100, red);
        QCOMPARE(image.pixelColor(2, 1), red);
        canvas.tint(boxes, 60, red);
        QCOMPARE(image.pixelColor(2, 1), red);
        canvas.render(crafted(), boxes, 60, red);
        QCOMPARE(image.pixelColor(2, 1), QColor(180, 180, 180));

        // An empty picture leaves the background only.
        canvas.render(QImage(), boxes, 60, red);
        QCOMPARE(image.pixelColor(1, 1), pageBackground());
    }

    // By night the page is dark with light ink; the highlight keeps its colour, found by the
    // day picture's ink (the dark paper would count as ink itself); day comes back whole.
    void nightPage()
    {
        PageCanvas canvas;
        canvas.setNight(true);
        const SegmentBox boxes[] = {{0, 0, 1, 2}};
        const QColor red(255, 0, 0);
        QImage picture = crafted();
        picture.setPixelColor(3, 1, Qt::black); // ink outside the box
        canvas.render(picture, boxes, 60, red);
        const QImage &image = canvas.image();
        QCOMPARE(image.pixelColor(1, 1), red);
        QCOMPARE(image.pixelColor(3, 1), nightInk);
        QVERIFY(image.pixelColor(0, 0).lightness() < 40);     // the paper, in the box
        QVERIFY(image.pixelColor(100, 100).lightness() < 40); // the background
        const QColor edge = image.pixelColor(2, 1);           // mid grey: between
        QVERIFY(edge.lightness() > 60 && edge.lightness() < nightInk.lightness());

        // A higher ratio adds the grey by the day picture's ink.
        canvas.tint(boxes, 100, red);
        QCOMPARE(image.pixelColor(1, 1), red);
        QVERIFY(image.pixelColor(0, 0) != red);

        canvas.setNight(false);
        canvas.render(picture, boxes, 60, red);
        QCOMPARE(canvas.image().pixelColor(0, 0), QColor(250, 250, 240));
        QCOMPARE(canvas.image().pixelColor(3, 1), QColor(Qt::black));
    }

    void viewPaintsTheKeptImage()
    {
        PageView view;
        view.resize(412, 354);
        const SegmentBox box{0, 0, 4, 2};
        PageCanvas canvas;
        canvas.render(crafted(), {&box, 1}, 60, QColor(0, 0, 200));
        view.setImage(canvas.image());
        const QImage shown = view.grab().toImage();
        QCOMPARE(shown.pixelColor(1, 1), QColor(0, 0, 200));
        QCOMPARE(shown.pixelColor(200, 200), pageBackground());
    }
};

QURAN_TEST(PageCanvasTest)
#include "tst_pagecanvas.moc"
