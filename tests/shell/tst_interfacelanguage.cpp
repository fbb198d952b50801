// The interface language chosen from the user's locale.
#include "shell/interfacelanguage.h"
#include "tests/common/testregistry.h"

#include <QTest>

// Checks that the language part of a locale name alone picks the interface language: ru_RU, ru_MD
// and ru_UA give 1102, while Arabic, English, Ukrainian and the C locale give 1101.
class InterfaceLanguageTest : public QObject
{
    Q_OBJECT
private slots:
    void fromLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("language");
        QTest::newRow("ru_RU") << "ru_RU" << 1102;
        QTest::newRow("ru_MD") << "ru_MD" << 1102;
        QTest::newRow("ru_UA") << "ru_UA" << 1102;
        QTest::newRow("ar_SA") << "ar_SA" << 1101;
        QTest::newRow("en_US") << "en_US" << 1101;
        QTest::newRow("uk_UA") << "uk_UA" << 1101; // Ukrainian is not Russian
        QTest::newRow("C") << "C" << 1101;
    }
    void fromLocale()
    {
        QFETCH(QString, locale);
        QFETCH(int, language);
        // Comparing the numeric code keeps the table free of enumeration values.
        QCOMPARE(languageCode(interfaceLanguageFor(QLocale(locale))), language);
    }
};

QURAN_TEST(InterfaceLanguageTest)
#include "tst_interfacelanguage.moc"
