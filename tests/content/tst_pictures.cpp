// JPEG decoding of blob and resource pictures, and the Windows colour helper.
#include "content/jpegdecoder.h"
#include "content/wincolor.h"
#include "tests/common/testregistry.h"

#include <QPainter>
#include <QTest>

// Round-trips small solid-colour images through encodeJpeg and decodeJpeg, then checks the decoder
// on empty, prefixed and damaged bytes. Empty input yields a null image, whereas non-empty bytes
// that cannot be decoded raise PictureError. The last pair of slots converts between QColor and
// the packed Windows colour number in both directions.
class PicturesTest : public QObject
{
    Q_OBJECT
private slots:
    void roundTripKeepsSizeAndColour()
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor(200, 30, 40));
        const QByteArray bytes = encodeJpeg(image);
        QVERIFY(bytes.startsWith("\xFF\xD8"));
        QCOMPARE(encodeJpeg(image), bytes); // deterministic
        const QImage decoded = decodeJpeg(bytes);
        QCOMPARE(decoded.size(), QSize(40, 30));
        const QColor centre = decoded.pixelColor(20, 15);
        // JPEG is lossy, so the centre pixel is compared within a tolerance instead of exactly.
        QVERIFY(qAbs(centre.red() - 200) < 8 && qAbs(centre.green() - 30) < 8);
    }

    void shortHeaderBeforeMarkerIsSkipped()
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::white);
        // Eight bytes before the FF D8 marker are tolerated; the "marker too late" row shows that
        // a hundred are not.
        const QByteArray withHeader = QByteArray(8, '\x01') + encodeJpeg(image);
        QCOMPARE(decodeJpeg(withHeader).size(), QSize(8, 8));
    }

    void emptyDataGivesEmptyPicture() { QVERIFY(decodeJpeg(QByteArray()).isNull()); }

    void nothingToEncodeRaises() { QVERIFY_THROWS_EXCEPTION(PictureError, encodeJpeg(QImage())); }

    void badDataRaises_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QByteArray good = encodeJpeg(image);
        QTest::newRow("not a jpeg") << QByteArray("BM this is a bitmap header");
        QTest::newRow("marker only") << QByteArray("\xFF\xD8", 2);
        // The marker survives the cut, so the error has to come from decoding and not from the
        // search for the marker.
        QTest::newRow("truncated header") << good.left(40);
        QTest::newRow("marker too late") << (QByteArray(100, ' ') + good);
    }
    void badDataRaises()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY_THROWS_EXCEPTION(PictureError, decodeJpeg(bytes));
    }

    void windowsColours_data()
    {
        QTest::addColumn<uint>("value");
        QTest::addColumn<QColor>("color");
        QTest::newRow("red") << 255u << QColor(255, 0, 0);
        // Red is the low byte: 7188334 = 109 * 65536 + 175 * 256 + 110, giving red 110, green 175,
        // blue 109.
        QTest::newRow("7188334") << 7188334u << QColor(110, 175, 109);
        QTest::newRow("7581550") << 7581550u << QColor(110, 175, 115);
        QTest::newRow("15859710") << 15859710u << QColor(254, 255, 241);
    }
    void windowsColours()
    {
        QFETCH(uint, value);
        QFETCH(QColor, color);
        QCOMPARE(winColor(value), color);
        QCOMPARE(toWinColor(color), std::uint32_t(value));
    }
};

QURAN_TEST(PicturesTest)
#include "tst_pictures.moc"
