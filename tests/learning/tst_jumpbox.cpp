// The jump box: every accepted form and every refusal as a table, in both interface languages;
// the surah names read from an index table; the one-line dialog.
#include "content/contentdatabase.h"
#include "learning/jumpbox.h"
#include "learning/learningtexts.h"
#include "tests/common/testregistry.h"
#include "tests/learning/learningfixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

// The fixture's names, and an entry without names for each other surah of the reader (as an
// index table of every surah has them).
static QList<SurahName> everySurah()
{
    QList<SurahName> names = learningfixture::names();
    for (int item = 0; item < soraItemCount; ++item) {
        const int sora = soraOfItem(item);
        if (std::none_of(names.begin(), names.end(),
                         [sora](const SurahName &n) { return n.sora == sora; }))
            names.append({sora, QString(), QString()});
    }
    return names;
}

class JumpBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void accepted_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("aya");
        QTest::newRow("surah:ayah") << "98:5" << 98 << 5;
        QTest::newRow("blanks") << "  98 : 5 " << 98 << 5;
        QTest::newRow("arabic-indic digits") << "٩٨:٥" << 98 << 5;
        QTest::newRow("persian digits") << "۹۸:۵" << 98 << 5;
        QTest::newRow("surah alone") << "98" << 98 << 0;
        QTest::newRow("surah 1 alone") << "1" << 1 << 1;
        QTest::newRow("opening formula") << "78:0" << 78 << 0;
        QTest::newRow("last ayah") << "78:40" << 78 << 40;
        QTest::newRow("leading zeros") << "098:05" << 98 << 5;
        QTest::newRow("arabic name") << "البينة" << 98 << 0;
        QTest::newRow("with harakat") << "الْبَيِّنَةُ" << 98 << 0;
        QTest::newRow("without article") << "بينة" << 98 << 0;
        QTest::newRow("surah word") << "سورة البينة" << 98 << 0;
        QTest::newRow("hamza forms") << "النبأ" << 78 << 0;
        QTest::newRow("bare alif") << "الاخلاص" << 112 << 0;
        QTest::newRow("tatweel") << "الـنـاس" << 114 << 0;
        QTest::newRow("name and ayah") << "البينة:3" << 98 << 3;
        QTest::newRow("fatiha") << "الفاتحة" << 1 << 1;
        QTest::newRow("russian") << "Ясное знамение" << 98 << 0;
        QTest::newRow("russian lower case") << "ясное знамение" << 98 << 0;
        QTest::newRow("russian upper case") << "ЯСНОЕ ЗНАМЕНИЕ" << 98 << 0;
        QTest::newRow("yo for e") << "Ясное знамёние" << 98 << 0;
        QTest::newRow("soft sign") << "Весть" << 78 << 0;
        QTest::newRow("without soft sign") << "вест" << 78 << 0;
        QTest::newRow("short i") << "Ночной путник" << 86 << 0;
        QTest::newRow("two words, one blank less") << "ночнойпутник" << 86 << 0;
        QTest::newRow("russian and ayah") << "Люди:6" << 114 << 6;
        QTest::newRow("sura word") << "сура Курейшиты" << 106 << 0;
        QTest::newRow("latin as the table holds it") << "yasnoe znamenie" << 98 << 0;
        QTest::newRow("transliterated arabic") << "Al-Fatihah" << 1 << 1;
        QTest::newRow("article written in russian") << "Аль-Аср" << 103 << 0;
        QTest::newRow("accents") << "Āl-Fātiḥah" << 1 << 1;
    }

    // The usual transliterations, without regard to case, hyphens and "al-", for every surah of
    // the reader, whichever names its index table holds.
    void transliterations_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("aya");
        QTest::newRow("Al-Ikhlas") << "Al-Ikhlas" << 112 << 0;
        QTest::newRow("Ikhlas") << "Ikhlas" << 112 << 0;
        QTest::newRow("al ikhlas") << "al ikhlas" << 112 << 0;
        QTest::newRow("AL-IKHLAS") << "AL-IKHLAS" << 112 << 0;
        QTest::newRow("Ихлас") << "Ихлас" << 112 << 0;
        QTest::newRow("Аль-Ихлас:4") << "Аль-Ихлас:4" << 112 << 4;
        QTest::newRow("An-Nas") << "An-Nas" << 114 << 0;
        QTest::newRow("Ан-Нас") << "Ан-Нас" << 114 << 0;
        QTest::newRow("Al-Falaq") << "al-falaq" << 113 << 0;
        QTest::newRow("Фалак") << "Фалак" << 113 << 0;
        QTest::newRow("Al-Bayyinah") << "Al-Bayyinah" << 98 << 0;
        QTest::newRow("Баййина") << "Баййина" << 98 << 0;
        QTest::newRow("Фатиха") << "Фатиха" << 1 << 1;
        QTest::newRow("Quraysh") << "Quraysh" << 106 << 0;
        QTest::newRow("Курайш") << "Курайш" << 106 << 0;
        QTest::newRow("Al-Kawthar") << "Al-Kawthar" << 108 << 0;
        QTest::newRow("Каусар") << "Каусар" << 108 << 0;
        QTest::newRow("Ash-Shams") << "ash shams" << 91 << 0;
        QTest::newRow("Al-'Alaq") << "Al-'Alaq" << 96 << 0;
        QTest::newRow("Alaq") << "alaq" << 96 << 0;
        QTest::newRow("Ad-Duhaa") << "Ad-Duhaa" << 93 << 0;
        QTest::newRow("Duha") << "Duha" << 93 << 0;
        QTest::newRow("Nazi'at") << "nazi'at" << 79 << 0;
    }
    void transliterations()
    {
        QFETCH(QString, typed);
        QFETCH(int, sora);
        QFETCH(int, aya);
        const SurahNames names(everySurah());
        for (InterfaceLanguage language : {InterfaceLanguage::Arabic, InterfaceLanguage::Russian}) {
            const JumpResult result = parseJump(typed, names, language);
            QVERIFY2(result.ok, qPrintable(result.error));
            QCOMPARE(result.target, (SoraAya{sora, aya}));
        }
    }

    // Every surah of the reader by the transliteration the Quran text's package gives it, with
    // and without its article, in lower case: read from the installed package when it is there.
    void transliterationsOfThePackage()
    {
        const QString file = qEnvironmentVariable("QURAN_SOURCE_DIR") +
                             QStringLiteral("/inputs/node_modules/quran-json/dist/quran.json");
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            QSKIP("the npm package quran-json is not installed (scripts/deps.sh)");
        const QJsonArray surahs = QJsonDocument::fromJson(in.readAll()).array();
        QCOMPARE(surahs.size(), 114);
        const SurahNames names(everySurah());
        int checked = 0;
        for (const QJsonValue &value : surahs) {
            const int sora = value[QStringLiteral("id")].toInt();
            if (!isReaderSora(sora))
                continue;
            const QString latin = value[QStringLiteral("transliteration")].toString();
            QString bare = latin;
            bare.remove(QRegularExpression(QStringLiteral("^[A-Za-z]{2,3}-")));
            for (const QString &typed : {latin, latin.toLower(), bare, bare.toUpper()})
                QVERIFY2(names.find(typed) == sora,
                         qPrintable(QStringLiteral("%1 -> %2, not %3")
                                        .arg(typed)
                                        .arg(names.find(typed))
                                        .arg(sora)));
            ++checked;
        }
        QCOMPARE(checked, 38);
    }
    void accepted()
    {
        QFETCH(QString, typed);
        QFETCH(int, sora);
        QFETCH(int, aya);
        const SurahNames names(learningfixture::names());
        for (InterfaceLanguage language : {InterfaceLanguage::Arabic, InterfaceLanguage::Russian}) {
            const JumpResult result = parseJump(typed, names, language);
            QVERIFY2(result.ok, qPrintable(result.error));
            QCOMPARE(result.target, (SoraAya{sora, aya}));
            QVERIFY(result.error.isEmpty());
        }
    }

    void refused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("error"); // the LearningText that opens the answer
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("accepts"); // followed by what the box accepts
        QTest::newRow("empty") << "   " << int(LearningText::JumpEmpty) << QStringList{} << true;
        QTest::newRow("surah outside")
            << "2:5" << int(LearningText::JumpNoSurah) << QStringList{"2"} << true;
        QTest::newRow("surah 0") << "0" << int(LearningText::JumpNoSurah) << QStringList{"0"}
                                 << true;
        QTest::newRow("surah past 114")
            << "115" << int(LearningText::JumpNoSurah) << QStringList{"115"} << true;
        QTest::newRow("ayah past the end")
            << "98:9" << int(LearningText::JumpNoAyah) << QStringList{"98", "9", "0", "8"} << false;
        QTest::newRow("surah 1 ayah 0")
            << "1:0" << int(LearningText::JumpNoAyah) << QStringList{"1", "0", "1", "7"} << false;
        QTest::newRow("name and ayah past the end") << "Люди:7" << int(LearningText::JumpNoAyah)
                                                    << QStringList{"114", "7", "0", "6"} << false;
        QTest::newRow("unknown name")
            << "Корова" << int(LearningText::JumpNoName) << QStringList{"Корова"} << true;
        QTest::newRow("name of a surah outside")
            << "البقرة" << int(LearningText::JumpNoName) << QStringList{"البقرة"} << true;
        QTest::newRow("three numbers")
            << "98:5:1" << int(LearningText::JumpNoName) << QStringList{"98:5:1"} << true;
        QTest::newRow("a range") << "98:1-5" << int(LearningText::JumpNoName)
                                 << QStringList{"98:1-5"} << true;
        QTest::newRow("punctuation only")
            << ":" << int(LearningText::JumpNoName) << QStringList{":"} << true;
        QTest::newRow("huge number")
            << "99999999" << int(LearningText::JumpNoName) << QStringList{"99999999"} << true;
    }
    // Anything else is answered in the interface language: what was wrong, and for a text it
    // did not understand, what it accepts.
    void refused()
    {
        QFETCH(QString, typed);
        QFETCH(int, error);
        QFETCH(QStringList, args);
        QFETCH(bool, accepts);
        const SurahNames names(learningfixture::names());
        for (InterfaceLanguage language : {InterfaceLanguage::Arabic, InterfaceLanguage::Russian}) {
            const JumpResult result = parseJump(typed, names, language);
            QVERIFY(!result.ok);
            QString expected = learningText(LearningText(error), language);
            for (const QString &arg : args)
                expected = expected.arg(arg);
            if (accepts)
                expected += QLatin1Char(' ') + learningText(LearningText::JumpAccepts, language);
            QCOMPARE(result.error, expected);
        }
    }

    // Without names (no index table) numbers still work and a name is refused.
    void withoutNames()
    {
        const SurahNames none;
        QVERIFY(parseJump(QStringLiteral("98:5"), none, InterfaceLanguage::Russian).ok);
        QVERIFY(!parseJump(QStringLiteral("Люди"), none, InterfaceLanguage::Russian).ok);
    }

    // The names come from the index table: the reader's surahs only, in both columns; a
    // folder without the table is a ContentError.
    void namesFromTheIndexTable()
    {
        QTemporaryDir dir;
        fixtures::writeTable(dir.path(), QStringLiteral("QuranIndex.DB"),
                             learningfixture::indexTable());
        ContentDatabase db(TableFolder{dir.path()});
        const SurahNames names = SurahNames::fromIndexTable(db);
        QCOMPARE(names.arabic(98), QStringLiteral("البينة"));
        QCOMPARE(names.russian(98), QStringLiteral("Yasnoe znamenie"));
        QCOMPARE(names.name(114, InterfaceLanguage::Russian), QStringLiteral("Lyudi"));
        QCOMPARE(names.name(114, InterfaceLanguage::Arabic), QStringLiteral("الناس"));
        QVERIFY(names.arabic(2).isEmpty());
        QCOMPARE(names.find(QStringLiteral("Люди")), 114);
        QCOMPARE(names.find(QStringLiteral("البقرة")), 0);

        QTemporaryDir empty;
        ContentDatabase none(TableFolder{empty.path()});
        QVERIFY_THROWS_EXCEPTION(ContentError, SurahNames::fromIndexTable(none));
    }

    // Enter on an understood text asks for the jump and closes; otherwise the answer shows
    // under the field and the dialog stays; typing again hides it.
    void dialog()
    {
        const SurahNames names(learningfixture::names());
        JumpDialog dialog(names, InterfaceLanguage::Russian);
        QSignalSpy jump(&dialog, &JumpDialog::jumpRequested);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(),
                 learningText(LearningText::JumpTitle, InterfaceLanguage::Russian));
        QTest::keyClicks(dialog.jump_ed, QStringLiteral("98:9"));
        QTest::keyClick(dialog.jump_ed, Qt::Key_Return);
        QCOMPARE(jump.count(), 0);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.error_lb->isHidden());
        QVERIFY(dialog.error_lb->text().startsWith(QStringLiteral("В суре 98 нет аята 9")));

        // Typing hides the answer (the name is put in at once: key clicks take ASCII only).
        dialog.jump_ed->setText(QStringLiteral("Ясное знамение:"));
        QTest::keyClick(dialog.jump_ed, Qt::Key_5);
        QVERIFY(dialog.error_lb->isHidden());
        QTest::keyClick(dialog.jump_ed, Qt::Key_Return);
        QCOMPARE(jump.count(), 1);
        QCOMPARE(jump.first(), (QList<QVariant>{98, 5}));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }
};

QURAN_TEST(JumpBoxTest)
#include "tst_jumpbox.moc"
