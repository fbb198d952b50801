// The translation strip follows the sound: its scroll position through a sound, for pictures
// that fit, that are a little or much taller than the strip, and for sounds of unknown length.
#include "reading/translationstrip.h"
#include "tests/common/testregistry.h"

#include <QTest>

class TranslationStripTest : public QObject
{
    Q_OBJECT

private slots:
    void scroll_data()
    {
        QTest::addColumn<int>("content");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("value");
        // A strip of 40 pixels, two lines; 98:5's translation of four lines (80 pixels).
        QTest::newRow("fits: never scrolls") << 40 << 40 << 500 << 1000 << 0;
        QTest::newRow("start") << 80 << 40 << 0 << 4000 << 0;
        QTest::newRow("first words: still the top") << 80 << 40 << 500 << 4000 << 0;
        QTest::newRow("a third in") << 80 << 40 << 2000 << 6000 << 13;
        QTest::newRow("half way") << 80 << 40 << 2000 << 4000 << 26;
        QTest::newRow("near the end: the bottom") << 80 << 40 << 3600 << 4000 << 40;
        QTest::newRow("at the end") << 80 << 40 << 4000 << 4000 << 40;
        QTest::newRow("past the end") << 80 << 40 << 5000 << 4000 << 40;
        QTest::newRow("unknown length") << 80 << 40 << 500 << 0 << 0;
        QTest::newRow("a long text") << 400 << 40 << 2000 << 4000 << 186;
    }
    void scroll()
    {
        QFETCH(int, content);
        QFETCH(int, view);
        QFETCH(int, position);
        QFETCH(int, length);
        QFETCH(int, value);
        QCOMPARE(translationScroll(content, view, position, length), value);
    }

    // Through a whole sound the strip only moves down, and every line is in view at the time
    // its share of the sound plays.
    void everyPartInViewWhenHeard()
    {
        const int content = 120, view = 40, length = 6000;
        int last = 0;
        for (int position = 0; position <= length; position += 50) {
            const int value = translationScroll(content, view, position, length);
            QVERIFY(value >= last);
            last = value;
            const int heard = position * content / length;
            QVERIFY2(heard >= value && heard <= value + view,
                     qPrintable(QStringLiteral("%1 ms: line at %2, view %3..%4")
                                    .arg(position)
                                    .arg(heard)
                                    .arg(value)
                                    .arg(value + view)));
        }
        QCOMPARE(last, content - view);
    }
};

QURAN_TEST(TranslationStripTest)

#include "tst_translationstrip.moc"
