// The reading window on a scaled screen. ctest runs this class as it is and once more with
// QT_SCALE_FACTOR=2: the controls keep their places in logical pixels, a click lands on the same
// ayah, the highlight covers the same picture pixels, and above 1 the page picture is filtered
// rather than drawn as blocks.
#include "reading/readinglayout.h"
#include "reading/readingwindow.h"
#include "tests/common/testregistry.h"
#include "tests/reading/readerwindow.h"

#include <QPixmap>
#include <QSet>
#include <QTest>

namespace {

// The ink of 1:3 on page 1, half 1 (its line ends at y 120, from x 10 to 190), well inside.
const QRect ink13(20, 110, 160, 6);
// Paper between the lines above it.
const QRect paperAbove(20, 90, 160, 6);

bool allOf(const QImage &image, const QRect &box, const QColor &colour)
{
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return true;
}

QSet<QRgb> coloursOfRow(const QImage &image, int y, int from, int to)
{
    QSet<QRgb> colours;
    for (int x = from; x <= to; ++x)
        colours.insert(image.pixel(x, y));
    return colours;
}

QRect scaled(const QRect &r, int ratio)
{
    return QRect(r.topLeft() * ratio, r.size() * ratio);
}

} // namespace

class PageScaleTest : public QObject
{
    Q_OBJECT

private slots:
    void pagePixelsStayPicturePixels()
    {
        const double asked = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                 ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                 : 1.0;
        Reader r;
        r.show();
        Tamm_frm &w = *r.window;
        const qreal ratio = w.devicePixelRatioF();
        QCOMPARE(ratio, asked);

        // The layout is the same in logical pixels.
        QCOMPARE(w.size(), ReadingLayout::windowSize);
        for (const ReadingLayout::Control &c : ReadingLayout::controls(InterfaceLanguage::Arabic))
            if (c.kind != ReadingLayout::Kind::Picture &&
                c.kind != ReadingLayout::Kind::PictureButton)
                QCOMPARE(w.control(c.name)->geometry(), c.rect);

        // A click at a picture pixel of 1:3 selects it.
        r.click(150, 110);
        QCOMPARE(w.session().currAya(), 3);
        const QImage &kept = w.PaintBox1->image();
        QCOMPARE(kept.size(), QSize(412, 354));
        QVERIFY(allOf(kept, ink13, red));

        // On screen, each picture pixel covers ratio x ratio pixels at its own place.
        const QPixmap shot = w.PaintBox1->grab();
        QCOMPARE(shot.devicePixelRatio(), ratio);
        QCOMPARE(shot.size(), QSize(412, 354) * ratio);
        const QImage screen = shot.toImage().convertToFormat(QImage::Format_RGB32);
        const int n = qRound(ratio);
        QVERIFY(allOf(screen, scaled(ink13, n), red));
        QVERIFY(allOf(screen, scaled(paperAbove, n), kept.pixelColor(paperAbove.topLeft())));

        // Across the ink's lower edge: the picture's own colours at 1, blends of them above 1.
        const int edgeRow = 117; // the last ink row of 1:3; paper from 118
        QSet<QRgb> picture;
        for (int y = edgeRow - 1; y <= edgeRow + 2; ++y)
            picture += coloursOfRow(kept, y, 50, 60);
        QSet<QRgb> drawn;
        for (int y = (edgeRow - 1) * n; y <= (edgeRow + 2) * n + n - 1; ++y)
            drawn += coloursOfRow(screen, y, 50 * n, 60 * n);
        if (n == 1)
            QCOMPARE(drawn, picture);
        else
            QVERIFY2(!(drawn - picture).isEmpty(), "the picture is drawn without filtering");
    }
};

QURAN_TEST(PageScaleTest)
#include "tst_pagescale.moc"
