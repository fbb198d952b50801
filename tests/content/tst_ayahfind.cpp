// Finding ayat by their words: the normalizer as a table, queries against an index of real
// ayat as a table, the marked words, and the index file (where it is found, what is refused).
#include "content/ayahindex.h"
#include "content/findfold.h"
#include "tests/common/testfiles.h"
#include "tests/common/testregistry.h"
#include "tests/content/findfixture.h"

#include <QTemporaryDir>
#include <QTest>

using Places = QList<QPair<int, int>>;
Q_DECLARE_METATYPE(Places)

class AyahFindTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_indexPath;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A folder name with spaces, Cyrillic and Arabic.
        m_indexPath = m_dir.filePath(QStringLiteral("Коран القرآن/") + ayahIndexFileName);
        QVERIFY(QDir().mkpath(QFileInfo(m_indexPath).path()));
        writeAyahIndex(m_indexPath, findfixture::ayat());
    }

    void fold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("harakat, shadda, sukun, superscript alif, alif wasla")
            << "بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ" << "بسم الله الرحمن الرحيم";
        QTest::newRow("plain text stays") << "بسم الله الرحمن الرحيم" << "بسم الله الرحمن الرحيم";
        QTest::newRow("alif forms") << "أحد إله آمن ٱسم" << "احد اله امن اسم";
        QTest::newRow("alif maqsura and teh marbuta") << "ٱلۡأَعۡلَى ٱلۡقَيِّمَةِ" << "الاعلي القيمه";
        QTest::newRow("annotation sign after a word") << "ٱلزَّكَوٰةَۚ وَذَٰلِكَ" << "الزكوه وذلك";
        QTest::newRow("small waw and small high meem") << "لَّهُۥ أَحَدُۢ" << "له احد";
        QTest::newRow("open tanween") << "عَذَابٗا" << "عذابا";
        QTest::newRow("tatweel") << "الـنـاس" << "الناس";
        QTest::newRow("russian case and punctuation")
            << "Скажи: «Он - Аллах Единый" << "скажи он аллах единый";
        QTest::newRow("yo as ye") << "Рождён ЁЖ" << "рожден еж";
        QTest::newRow("yo written with a combining diaeresis") << "рожде\u0308н" << "рожден";
        QTest::newRow("short i kept") << "Мой край" << "мой край";
        QTest::newRow("mixed scripts") << "قل, защите!" << "قل защите";
        QTest::newRow("only marks and signs") << "ۚ ۞ ، «»" << "";
        QTest::newRow("empty") << "" << "";
    }
    void fold()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(foldForFind(text), folded);
    }

    void find_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<Places>("found");
        const Places rahman = {{1, 1}, {1, 3}};
        QTest::newRow("arabic without marks") << "الرحمن" << rahman;
        QTest::newRow("arabic with every mark") << "ٱلرَّحۡمَٰنِ" << rahman;
        QTest::newRow("tatweel in the query") << "الـرحـمن" << rahman;
        QTest::newRow("hamza on alif typed, bare alif written")
            << "أحد" << Places{{112, 1}, {112, 4}};
        QTest::newRow("bare alif typed") << "احد" << Places{{112, 1}, {112, 4}};
        QTest::newRow("alif maqsura typed as yeh") << "الاعلي" << Places{{87, 1}};
        QTest::newRow("alif maqsura and hamza typed") << "الأعلى" << Places{{87, 1}};
        QTest::newRow("teh marbuta typed as heh") << "القيمه" << Places{{98, 5}};
        QTest::newRow("russian word with yo") << "рождён" << Places{{112, 3}};
        QTest::newRow("russian capitals") << "СИРОТУ" << Places{{93, 9}};
        QTest::newRow("prefix") << "милост" << rahman;
        QTest::newRow("two words in reverse order") << "Аллах скажи" << Places{{112, 1}};
        QTest::newRow("arabic and russian together") << "قل защите" << Places{{114, 1}};
        QTest::newRow("a word repeated") << "сироту сироту" << Places{{93, 9}};
        QTest::newRow("nothing found") << "милост кошка" << Places{};
        QTest::newRow("no word") << " ، !? " << Places{};
        QTest::newRow("query syntax is text") << "\"милост OR NEAR(* -" << Places{};
        QTest::newRow("inner part of a word is no prefix") << "лостив" << Places{};
    }
    void find()
    {
        QFETCH(QString, query);
        QFETCH(Places, found);
        const AyahIndex index(m_indexPath);
        Places places;
        for (const AyahHit &hit : index.find(query))
            places.append({hit.ayah.sora, hit.ayah.aya});
        QCOMPARE(places, found);
    }

    // The marked words are whole words of the shown text, marks included, punctuation not.
    void marks()
    {
        const AyahIndex index(m_indexPath);
        const auto hits = index.find(QStringLiteral("милост الرحمن"));
        QCOMPARE(int(hits.size()), 2);
        const AyahHit &first = hits.front();
        QCOMPARE(first.ayah.page, 1);
        QCOMPARE(first.russianSpans.size(), 1);
        const TextSpan r = first.russianSpans.front();
        QCOMPARE(first.ayah.russian.mid(r.start, r.length), QStringLiteral("Милостивого"));
        QCOMPARE(first.arabicSpans.size(), 1);
        const TextSpan a = first.arabicSpans.front();
        QCOMPARE(first.ayah.arabic.mid(a.start, a.length), QStringLiteral("ٱلرَّحۡمَٰنِ"));
        QCOMPARE(matchedSpans(QStringLiteral("«Он - Аллах»"), {QStringLiteral("аллах")}),
                 (QList<TextSpan>{{6, 5}}));
    }

    void indexFile()
    {
        const AyahIndex index(m_indexPath);
        QCOMPARE(index.size(), int(findfixture::ayat().size()));

        // Beside the program first, then in the working folder.
        QTemporaryDir program, working;
        QCOMPARE(locateAyahIndex(program.path(), working.path()), QString());
        writeFile(working.filePath(ayahIndexFileName), readFile(m_indexPath));
        QCOMPARE(locateAyahIndex(program.path(), working.path()),
                 working.filePath(ayahIndexFileName));
        writeFile(program.filePath(ayahIndexFileName), readFile(m_indexPath));
        QCOMPARE(locateAyahIndex(program.path(), working.path()),
                 program.filePath(ayahIndexFileName));

        // Written again, the file is replaced whole.
        const QString again = working.filePath(ayahIndexFileName);
        writeAyahIndex(again, {findfixture::ayat().front()});
        QCOMPARE(AyahIndex(again).size(), 1);
        QVERIFY(!QFileInfo::exists(again + QStringLiteral(".partial")));
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a database") << QByteArray("this is no index\n");
        QTest::newRow("cut short") << QByteArray("SQLite format 3\0", 16);
    }
    void refused()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(ayahIndexFileName);
        if (!bytes.isEmpty())
            writeFile(path, bytes);
        QVERIFY_THROWS_EXCEPTION(AyahIndexError, AyahIndex{path});
    }

    // An index written by another fold would find with other words than the query's: refused.
    void otherFoldRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(ayahIndexFileName);
        writeAyahIndex(path, findfixture::ayat());
        QByteArray bytes = readFile(path);
        // SQLite keeps user_version at offset 60 of its header, big-endian.
        bytes[63] = char(findFoldVersion + 1);
        writeFile(path, bytes);
        QVERIFY_THROWS_EXCEPTION(AyahIndexError, AyahIndex{path});
    }
};

QURAN_TEST(AyahFindTest)
#include "tst_ayahfind.moc"
