// The emblem and the program's icon drawn from it: the sizes, what each size shows, a clear
// ground round the star, and the SVG document holding the same shapes.
#include "tests/common/testregistry.h"
#include "tools/quran-data/artwork/emblem.h"

#include <QTest>
#include <QXmlStreamReader>

using namespace Art;

namespace {

// Pixels of the picture whose alpha is above half.
int opaquePixels(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            count += qAlpha(argb.pixel(x, y)) > 127;
    return count;
}

} // namespace

class EmblemTest : public QObject
{
    Q_OBJECT
private slots:
    void iconSizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("shapes");
        // Two stars; then the ring and the name; then the part's number.
        QTest::newRow("16") << 16 << 2;
        QTest::newRow("22") << 22 << 2;
        QTest::newRow("24") << 24 << 4;
        QTest::newRow("32") << 32 << 4;
        QTest::newRow("48") << 48 << 5;
        QTest::newRow("256") << 256 << 5;
    }
    void iconSizes()
    {
        QFETCH(int, size);
        QFETCH(int, shapes);
        QCOMPARE(emblemShapes(iconDetail(size)).size(), shapes);
        const QImage icon = iconPicture(size);
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel());
        // The star's points reach out between the corners, which stay clear.
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
            QCOMPARE(qAlpha(icon.pixel(corner)), 0);
        QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
        // The star covers a good part of the square, as a two-square star does (about 0.6).
        const double covered = double(opaquePixels(icon)) / (size * size);
        QVERIFY2(covered > 0.45 && covered < 0.8, qPrintable(QString::number(covered)));
    }

    // Every text shape is there as outlines: an icon theme shows it without the fonts.
    void textAsOutlines()
    {
        const QList<EmblemShape> shapes = emblemShapes(EmblemDetail::NameAndNumber);
        QCOMPARE(shapes.size(), 5);
        const QRectF box(0, 0, emblemSize, emblemSize);
        for (const EmblemShape &shape : shapes) {
            QVERIFY(!shape.path.isEmpty());
            QVERIFY(box.contains(shape.path.boundingRect()));
        }
        // The name sits inside the ring, above the number, each large enough to read at 48 px.
        const QRectF ring = shapes[2].path.boundingRect();
        const QRectF name = shapes[3].path.boundingRect(), number = shapes[4].path.boundingRect();
        QVERIFY(ring.contains(name));
        QVERIFY(ring.contains(number));
        QVERIFY(name.bottom() <= number.top());
        QVERIFY2(name.width() > 15 && number.width() > 8,
                 qPrintable(QStringLiteral("%1 %2").arg(name.width()).arg(number.width())));
    }

    void svgHoldsTheSameShapes()
    {
        const QByteArray svg = iconSvg();
        QXmlStreamReader xml(svg);
        QStringList fills;
        QString viewBox;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("svg"))
                viewBox = xml.attributes().value("viewBox").toString();
            if (xml.name() == QLatin1String("path")) {
                fills << xml.attributes().value("fill").toString();
                QVERIFY(xml.attributes().value("d").startsWith(QLatin1Char('M')));
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(viewBox, "0 0 108 108");
        QStringList expected;
        for (const EmblemShape &shape : emblemShapes())
            expected << (shape.fill.isValid() ? shape.fill.name() : QStringLiteral("none"));
        QCOMPARE(fills, expected);
        QVERIFY(!svg.contains("<text")); // no font needed to draw it
    }
};

QURAN_TEST(EmblemTest)
#include "tst_emblem.moc"
