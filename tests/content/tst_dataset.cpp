// Datasets over fixture tables: filters, index orders, master-detail links following a query
// or another table, bookmarks, the after-scroll signal, exact blob bytes; the print working
// table written back to its file; and the errors of missing, damaged and unwritable tables.
#include "content/aliasregistry.h"
#include "content/contentdatabase.h"
#include "content/dataset.h"
#include "content/datasetdesign.h"
#include "content/namedqueries.h"
#include "content/query.h"
#include "content/worktable.h"
#include "tests/common/contentfixtures.h"
#include "tests/common/testregistry.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace fixtures;

namespace {

// Bytes with every value 0..255 in a varying order, longer than a record's blob leader.
QByteArray picture(int seed, int size = 3000)
{
    QByteArray b(size, '\0');
    quint32 x = quint32(seed) * 2654435761u + 1;
    for (int i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        b[i] = char(x >> 16);
    }
    b[0] = char(0xFF);
    b[1] = char(0xD8);
    return b;
}

QStringList folderListing(const QString &path)
{
    QStringList entries;
    for (const QFileInfo &info :
         QDir(path).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        entries << info.fileName() + QLatin1Char(':') + QString::number(info.size());
    return entries;
}

// Makes a folder unwritable even for root (the immutable attribute); false when the file
// system does not allow it.
bool setImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

bool folderIsWritable(const QString &path)
{
    QFile probe(QDir(path).filePath(QStringLiteral(".probe")));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.remove();
    return true;
}

} // namespace

class DatasetTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<ContentDatabase> m_db;

    QString dbFolder() const { return m_dir.filePath(QStringLiteral("DB_ama")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(dbFolder()));
        const QString f = dbFolder();
        writeTable(f, QStringLiteral("pagesPich.db"),
                   pagesTable({{2, 2, picture(22)},
                               {1, 1, picture(11)},
                               {2, 1, picture(21)},
                               {25, 1, picture(251)},
                               {1, 2, picture(12, 100)}}));
        writeTable(f, QStringLiteral("LINES_ama.DB"),
                   linesTable({{2, 1, 78, 1, 300, 400, 100},
                               {2, 1, 78, 2, 100, 300, 100},
                               {2, 1, 78, 2, 350, 400, 140},
                               {2, 2, 78, 3, 100, 400, 40}}));
        // Ayah 78:2 has two translations; the language-3 row comes first in the file.
        writeTable(f, QStringLiteral("Translations.db"),
                   translationsTable({{78, 2, 3, 1, picture(7823), QStringLiteral("s78a2l3.mp3")},
                                      {1, 1, 2, 1, picture(101), QStringLiteral("s1a1.mp3")},
                                      {78, 1, 2, 1, picture(7801), QStringLiteral("s78a1.mp3")},
                                      {78, 2, 2, 1, picture(7802), QStringLiteral("s78a2.mp3")},
                                      {78, 3, 2, 1, picture(7803), QStringLiteral("s78a3.mp3")},
                                      {79, 1, 2, 1, picture(7901), QStringLiteral("s79a1.mp3")},
                                      {50, 1, 2, 1, picture(5001), QStringLiteral("s50a1.mp3")}}));
        writeTable(f, QStringLiteral("langs_ara.db"),
                   langsTable({{1, 1, QStringLiteral("Arabic")},
                               {4, 3, QStringLiteral("Tatar")},
                               {2, 2, QStringLiteral("Russian")},
                               {3, 4, QStringLiteral("Kazakh")}}));
        writeTable(f, QStringLiteral("QuranIndex.DB"),
                   quranIndexTable({{1, 1, 7, QStringLiteral("Fatiha")},
                                    {2, 2, 286, QStringLiteral("Baqara")},
                                    {80, 1, 42, QStringLiteral("Abasa")},
                                    {78, 1, 40, QStringLiteral("Naba")},
                                    {98, 2, 8, QStringLiteral("Bayyina")},
                                    {79, 1, 46, QStringLiteral("Naziat")},
                                    {110, 2, 3, QStringLiteral("Nasr")}}));
        writeTable(f, QStringLiteral("transTemp.db"), transTempTable({{78, 1}}));
        m_db = std::make_unique<ContentDatabase>(TableFolder{f});
    }

    void cleanupTestCase() { m_db.reset(); }

    void filterAndOrderByFields()
    {
        QObject window;
        Dataset &pages = *makeDataset(*m_db, DatasetOwner::ReadingWindow,
                                      QStringLiteral("pagesPich_tb"), &window);
        QCOMPARE(pages.parent(), &window);
        pages.open();
        QList<QPair<int, int>> seen;
        for (; !pages.eof(); pages.next())
            seen.append({int(pages.fieldInt(QStringLiteral("pagenum"))),
                         int(pages.fieldInt(QStringLiteral("HALFNUM")))});
        const QList<QPair<int, int>> expected = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
        QCOMPARE(seen, expected);
        QCOMPARE(pages.recordCount(), 4);

        // Switching the filter off shows page 25 too.
        pages.setFiltered(false);
        QCOMPARE(pages.recordCount(), 5);
        pages.setFiltered(true);
        QCOMPARE(pages.recordCount(), 4);
    }

    // A misspelt field is an error that names it, never a text constant that orders or
    // filters nothing.
    void misspeltFieldsAreErrors_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("filter");
        QTest::newRow("order") << "PageNum;HalfNumber"
                               << "";
        QTest::newRow("filter") << ""
                                << "\"pagenumber\" = 1";
    }
    void misspeltFieldsAreErrors()
    {
        QFETCH(QString, order);
        QFETCH(QString, filter);
        Dataset pages(*m_db, QStringLiteral("pagesPich"));
        if (!order.isEmpty())
            pages.setIndexFieldNames(order);
        if (!filter.isEmpty())
            pages.setFilter(filter);
        try {
            pages.open();
            QFAIL("a misspelt field was taken for text");
        } catch (const ContentError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("halfnumber"),
                                                          Qt::CaseInsensitive) ||
                         QString::fromUtf8(e.what()).contains(QStringLiteral("pagenumber"),
                                                              Qt::CaseInsensitive),
                     e.what());
        }
    }

    void halfPageByRuntimeFilter_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("half");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("picture in the blob file") << 2 << 1 << picture(21);
        QTest::newRow("small picture") << 1 << 2 << picture(12, 100);
        QTest::newRow("no such half") << 0 << 0 << QByteArray();
    }
    void halfPageByRuntimeFilter()
    {
        QFETCH(int, page);
        QFETCH(int, half);
        QFETCH(QByteArray, bytes);
        Dataset pages(*m_db, QStringLiteral("pagesPich"));
        pages.setFilter(QStringLiteral("pagenum  >=1 AND pagenum <= 24 "));
        pages.setIndexFieldNames(QStringLiteral("PageNum;HalfNum"));
        pages.open();
        pages.next();
        pages.next();
        QSignalSpy scrolled(&pages, &RecordSource::afterScroll);
        pages.setFilter(QStringLiteral("pagenum=") + QString::number(page) +
                        QStringLiteral(" and halfnum=") + QString::number(half));
        QCOMPARE(scrolled.count(), 1);
        QCOMPARE(pages.recordCount(), bytes.isEmpty() ? 0 : 1);
        QCOMPARE(pages.blobStream(QStringLiteral("pagepich")), bytes);
        QVERIFY_THROWS_EXCEPTION(ContentError, pages.blobStream(QStringLiteral("PageNum")));
    }

    void namedIndexAndReadOnly()
    {
        QObject window;
        Dataset &langs = *makeDataset(*m_db, DatasetOwner::ReadingWindow,
                                      QStringLiteral("langs_ara_tb"), &window);
        langs.open();
        QStringList names;
        QList<int> reciters;
        for (langs.first(); !langs.eof(); langs.next()) {
            names << langs.fieldText(QStringLiteral("langname"));
            reciters << int(langs.fieldInt(QStringLiteral("telawaby")));
        }
        QCOMPARE(names, (QStringList{QStringLiteral("Kazakh"), QStringLiteral("Russian"),
                                     QStringLiteral("Tatar")}));
        QCOMPARE(reciters, (QList<int>{4, 2, 3}));
        QVERIFY_THROWS_EXCEPTION(ContentError,
                                 langs.appendRecord({{QStringLiteral("langNum"), 9}}));
        QVERIFY_THROWS_EXCEPTION(ContentError, langs.emptyTable());
        QCOMPARE(langs.recordCount(), 3);
        QVERIFY_THROWS_EXCEPTION(ContentError, langs.setIndexName(QStringLiteral("nosuch_idx")));
        QVERIFY_THROWS_EXCEPTION(ContentError, langs.value(QStringLiteral("nosuchfield")));
    }

    void cursorEnds()
    {
        Dataset langs(*m_db, QStringLiteral("langs_ara"));
        langs.setFilter(QStringLiteral("langNum <> 1"));
        langs.setIndexName(QStringLiteral("shortName_idx"));
        langs.open();
        QVERIFY(langs.bof());
        QVERIFY(!langs.eof());
        langs.prior();
        QVERIFY(langs.bof());
        QCOMPARE(langs.fieldText(QStringLiteral("langname")), QStringLiteral("Kazakh"));
        langs.last();
        QVERIFY(langs.eof());
        QCOMPARE(langs.fieldText(QStringLiteral("langname")), QStringLiteral("Tatar"));
        langs.prior();
        QVERIFY(!langs.eof());
        QCOMPARE(langs.fieldText(QStringLiteral("langname")), QStringLiteral("Russian"));
        langs.moveBy(5);
        QVERIFY(langs.eof());
        QCOMPARE(langs.fieldText(QStringLiteral("langname")), QStringLiteral("Tatar"));

        langs.setFilter(QStringLiteral("langNum > 100"));
        QVERIFY(langs.eof() && langs.bof());
        QCOMPARE(langs.fieldInt(QStringLiteral("langNum")), 0);
        QCOMPARE(langs.fieldText(QStringLiteral("langname")), QString());
        QVERIFY(!langs.bookmark().isValid());
    }

    // The surah index pages its list through bookmarks taken while walking it.
    void bookmarksAcrossFilters()
    {
        QObject window;
        Dataset &index =
            *makeDataset(*m_db, DatasetOwner::SurahIndex, QStringLiteral("QuranIndex_tb"), &window);
        index.open();
        index.setFilter(QStringLiteral("soranum=1 or soranum >=78"));
        index.setIndexName(QStringLiteral("SoraNum_idx"));
        index.first();
        QList<Bookmark> starts;
        QList<int> soras;
        for (int r = 0; !index.eof(); ++r, index.next()) {
            if (r % 2 == 0)
                starts << index.bookmark();
            soras << int(index.fieldInt(QStringLiteral("soraNum")));
        }
        QCOMPARE(soras, (QList<int>{1, 78, 79, 80, 98, 110}));
        QCOMPARE(starts.size(), 3);
        index.gotoBookmark(starts[2]);
        QCOMPARE(index.fieldInt(QStringLiteral("SoraNum")), 98);
        QCOMPARE(index.fieldText(QStringLiteral("NumOfAyat")), QStringLiteral("8"));
        index.gotoBookmark(starts[1]);
        QCOMPARE(index.fieldInt(QStringLiteral("SoraNum")), 79);
        QVERIFY(!index.eof());

        index.setIndexName(QStringLiteral("SoraNum_idx"));
        index.setFilter(QStringLiteral("(soranum=1 or soranum >=78)") +
                        QStringLiteral(" and DecendOrder=2"));
        index.refresh();
        QCOMPARE(index.recordCount(), 2);
        QCOMPARE(index.fieldInt(QStringLiteral("soranum")), 98);
        // Surah 79 no longer passes the filter.
        QVERIFY_THROWS_EXCEPTION(ContentError, index.gotoBookmark(starts[1]));

        index.setIndexName(QStringLiteral("DescendOrder_idx"));
        index.setFilter(QStringLiteral("soranum=1 or soranum >=78"));
        QList<int> byPlace;
        for (index.first(); !index.eof(); index.next())
            byPlace << int(index.fieldInt(QStringLiteral("soranum")));
        QCOMPARE(byPlace, (QList<int>{1, 78, 79, 80, 98, 110}));
    }

    void refreshKeepsTheRow()
    {
        Dataset index(*m_db, QStringLiteral("QuranIndex"));
        index.setIndexName(QStringLiteral("SoraNum_idx"));
        index.open();
        index.moveBy(3);
        QCOMPARE(index.fieldInt(QStringLiteral("soranum")), 79);
        index.refresh();
        QCOMPARE(index.fieldInt(QStringLiteral("soranum")), 79);
        index.setIndexFieldNames(QStringLiteral("NumOfayat"));
        QCOMPARE(index.fieldInt(QStringLiteral("soranum")), 79);
    }

    // The reading window's translation table follows the ayah-lines query.
    void detailFollowsQuery()
    {
        auto ayaLines = makeNamedQuery(*m_db, QStringLiteral("ayaLines_qr"));
        QObject window;
        Dataset &translations = *makeDataset(*m_db, DatasetOwner::ReadingWindow,
                                             QStringLiteral("Translations_tb"), &window);
        translations.setMasterSource(ayaLines.get(), QStringLiteral("soranum;ayanum"));
        QSignalSpy scrolled(&translations, &RecordSource::afterScroll);
        translations.open();
        QCOMPARE(scrolled.count(), 1);
        QVERIFY(translations.eof()); // the query has not run yet

        auto show = [&](int sora, int aya, int half, int page) {
            ayaLines->run(
                {{"soranum", sora}, {"ayanum", aya}, {"halfNum", half}, {"pageNum", page}});
        };
        scrolled.clear();
        show(78, 1, 1, 2);
        QVERIFY(scrolled.count() >= 1);
        QCOMPARE(translations.recordCount(), 1);
        QCOMPARE(translations.blobStream(QStringLiteral("AyaTransPick")), picture(7801));
        QCOMPARE(translations.fieldText(QStringLiteral("soundtransfile")),
                 QStringLiteral("s78a1.mp3"));

        // Two translations of one ayah: the first of them in file order stands first.
        show(78, 2, 1, 2);
        QCOMPARE(translations.recordCount(), 2);
        QCOMPARE(translations.fieldInt(QStringLiteral("langNum")), 3);
        QCOMPARE(translations.blobStream(QStringLiteral("AyaTransPick")), picture(7823));

        // The same ayah again announces the row again (the panel reloads its picture).
        scrolled.clear();
        show(78, 2, 1, 2);
        QVERIFY(scrolled.count() >= 1);

        // No line of the ayah on this half: the translation table stands at its end.
        scrolled.clear();
        show(78, 3, 1, 2);
        QVERIFY(scrolled.count() >= 1);
        QVERIFY(translations.eof());
        QCOMPARE(translations.recordCount(), 0);
        QVERIFY(translations.blobStream(QStringLiteral("AyaTransPick")).isEmpty());

        // Language filter as a choice of language would set it.
        show(78, 2, 1, 2);
        translations.setFilter(QStringLiteral("langNum=") + QString::number(2));
        QCOMPARE(translations.recordCount(), 1);
        QCOMPARE(translations.blobStream(QStringLiteral("AyaTransPick")), picture(7802));
    }

    // The printing flow: copy keys of a range into the working table, then let the
    // translation table follow the working table row by row.
    void detailFollowsTableAndWorkTableRoundTrip()
    {
        QObject printModule;
        Dataset &translations = *makeDataset(*m_db, DatasetOwner::PrintModule,
                                             QStringLiteral("Translations_tb"), &printModule);
        translations.open();
        Dataset &transTemp = *makeDataset(*m_db, DatasetOwner::PrintModule,
                                          QStringLiteral("transTemp_tb"), &printModule);
        transTemp.open();
        QCOMPARE(transTemp.recordCount(), 1);

        translations.setFilter(QStringLiteral("soranum = 1  or (soranum >=78 and soranum <=79)"));
        translations.refresh();
        QCOMPARE(translations.recordCount(), 6);
        translations.moveBy(1);
        QList<AyahKey> keys;
        for (int i = 0; i < 4; ++i, translations.next())
            keys.append({int(translations.fieldInt(QStringLiteral("soranum"))),
                         int(translations.fieldInt(QStringLiteral("ayanum")))});
        QCOMPARE(keys, (QList<AyahKey>{{78, 1}, {78, 2}, {78, 2}, {78, 3}}));

        transTemp.close();
        WorkTable work(*m_db);
        work.refill(keys);
        transTemp.open();
        QCOMPARE(transTemp.recordCount(), 4);
        QCOMPARE(work.keys(), keys);

        // The file holds the same keys in the same order.
        const paradox::Table file = paradox::readTable(
            QFile::encodeName(QDir(dbFolder()).filePath(QStringLiteral("transTemp.db")))
                .toStdString());
        QCOMPARE(int(file.rows.size()), 4);
        QCOMPARE(std::get<std::int64_t>(file.rows[3][1]), std::int64_t(3));
        ContentDatabase fresh(TableFolder{dbFolder()});
        QCOMPARE(WorkTable(fresh).keys(), keys);

        translations.setMasterSource(&transTemp, QStringLiteral("soranum;ayanum"));
        transTemp.refresh();
        translations.refresh();
        QList<QByteArray> printed;
        for (transTemp.first(); !transTemp.eof(); transTemp.next())
            printed << translations.blobStream(QStringLiteral("AyaTransPick"));
        QCOMPARE(printed,
                 (QList<QByteArray>{picture(7801), picture(7823), picture(7823), picture(7803)}));

        translations.setMasterSource(nullptr, QString());
        QCOMPARE(translations.recordCount(), 6);

        // A second, shorter print starts from an emptied table.
        work.refill({{1, 1}});
        transTemp.refresh();
        QCOMPARE(transTemp.recordCount(), 1);
        QCOMPARE(transTemp.fieldInt(QStringLiteral("SORANUM")), 1);
    }

    void datasetWritesAndSaves()
    {
        Dataset transTemp(*m_db, QStringLiteral("TRANSTEMP"));
        transTemp.open();
        transTemp.emptyTable();
        QCOMPARE(transTemp.recordCount(), 0);
        transTemp.appendRecord({{QStringLiteral("SoraNum"), 80}, {QStringLiteral("ayanum"), 4}});
        transTemp.appendRecord({{QStringLiteral("soranum"), 1}, {QStringLiteral("ayanum"), 7}});
        QCOMPARE(transTemp.fieldInt(QStringLiteral("soranum")), 1); // stands on the new row
        transTemp.saveToFile();
        ContentDatabase fresh(TableFolder{dbFolder()});
        QCOMPARE(WorkTable(fresh).keys(), (QList<AyahKey>{{80, 4}, {1, 7}}));
        // Without an order the table reads in file order, not key order.
        Dataset reread(fresh, QStringLiteral("transtemp"));
        reread.open();
        QCOMPARE(reread.fieldInt(QStringLiteral("soranum")), 80);
        reread.next();
        QCOMPARE(reread.fieldInt(QStringLiteral("soranum")), 1);
        QVERIFY_THROWS_EXCEPTION(ContentError,
                                 transTemp.appendRecord({{QStringLiteral("nosuch"), 1}}));
    }

    void workTableInUnwritableFolder()
    {
        WorkTable work(*m_db);
        work.refill({{78, 1}, {78, 2}});
        const QString path = QDir(dbFolder()).filePath(QStringLiteral("transTemp.db"));
        const QByteArray before = readBytes(path);
        const QStringList listing = folderListing(dbFolder());

        QFile::setPermissions(dbFolder(), QFile::ReadOwner | QFile::ExeOwner);
        bool immutable = false;
        if (folderIsWritable(dbFolder())) // root ignores permissions
            immutable = setImmutable(dbFolder(), true);
        const bool locked = !folderIsWritable(dbFolder());
        bool threw = false;
        QString message;
        if (locked) {
            try {
                work.refill({{79, 1}, {79, 2}, {79, 3}});
            } catch (const ContentError &e) {
                threw = true;
                message = QString::fromUtf8(e.what());
            }
        }
        if (immutable)
            setImmutable(dbFolder(), false);
        QFile::setPermissions(dbFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!locked)
            QSKIP("this file system lets the test user write into a read-only folder");

        QVERIFY(threw);
        QVERIFY2(message.contains(QStringLiteral("transTemp.db")), qPrintable(message));
        QCOMPARE(readBytes(path), before);
        QCOMPARE(folderListing(dbFolder()), listing);
        QCOMPARE(work.keys(), (QList<AyahKey>{{78, 1}, {78, 2}})); // memory unchanged too
    }

    // A write that fails half way (file size limit) leaves the old file and no temporary.
    void workTableWriteFailsMidway()
    {
        WorkTable work(*m_db);
        work.refill({{78, 1}});
        const QString path = QDir(dbFolder()).filePath(QStringLiteral("transTemp.db"));
        const QByteArray before = readBytes(path);
        const QStringList listing = folderListing(dbFolder());

        QList<AyahKey> many;
        for (int i = 0; i < 20000; ++i)
            many.append({78 + i % 37, i % 40});
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = 16 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        bool threw = false;
        try {
            work.refill(many);
        } catch (const ContentError &) {
            threw = true;
        }
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(threw);
        QCOMPARE(readBytes(path), before);
        QCOMPARE(folderListing(dbFolder()), listing);
        QCOMPARE(work.keys(), (QList<AyahKey>{{78, 1}}));
    }

    void loadErrorsNameTheFile_data()
    {
        QTest::addColumn<QByteArray>("contents"); // empty: no file at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("garbage") << QByteArray(
            "this is not a table at all, not even close........");
        QByteArray truncated = readBytes(QDir(dbFolder()).filePath(QStringLiteral("LINES_ama.DB")));
        truncated.truncate(truncated.size() / 2 + 100);
        QTest::newRow("truncated") << truncated;
    }
    void loadErrorsNameTheFile()
    {
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        if (!contents.isEmpty()) {
            QFile file(dir.filePath(QStringLiteral("Lines_AMA.db")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        ContentDatabase db(TableFolder{dir.path()});
        Dataset lines(db, QStringLiteral("lines_ama"));
        try {
            lines.open();
            QFAIL("opening a missing or damaged table succeeded");
        } catch (const ContentError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("ines_")), e.what());
        }
        // Parameters are checked against the text, so only the run needs the table.
        auto query = makeNamedQuery(db, QStringLiteral("halfNum_qr"));
        query->setParam(QStringLiteral("soranum"), 1);
        query->setParam(QStringLiteral("ayanum"), 1);
        QVERIFY_THROWS_EXCEPTION(ContentError, query->open());
    }

    // The pictures are the blob file's bytes as the table was loaded: a blob file emptied or
    // rewritten afterwards changes nothing that is shown, and the table's rows copied out
    // carry them too.
    void picturesStayAsLoaded()
    {
        QTemporaryDir dir;
        const QByteArray small = picture(11, 100), large = picture(21, 5000);
        writeTable(dir.path(), QStringLiteral("pagesPich.db"),
                   pagesTable({{1, 1, small}, {2, 1, large}}));
        ContentDatabase db(TableFolder{dir.path()});
        Dataset pages(db, QStringLiteral("pagesPich"));
        pages.open();
        QFile mb(dir.filePath(QStringLiteral("pagesPich.mb")));
        QVERIFY(mb.resize(0));
        QCOMPARE(pages.blobStream(QStringLiteral("PagePich")), small);
        pages.next();
        QCOMPARE(pages.value(QStringLiteral("PagePich")).toByteArray(), large);
        QCOMPARE(pages.blobStream(QStringLiteral("PagePich")), large);
        const paradox::Table rows = db.snapshot(QStringLiteral("pagesPich"));
        QCOMPARE(rows.rows.size(), std::size_t(2));
        const auto bytes = [](const paradox::Value &v) {
            const auto &b = std::get<paradox::Bytes>(v);
            return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
        };
        QCOMPARE(bytes(rows.rows[0][2]), small);
        QCOMPARE(bytes(rows.rows[1][2]), large);
        // Rows that replace the file's hold their own pictures, not the file's.
        pages.emptyTable();
        pages.appendRecord({{QStringLiteral("PageNum"), 3}, {QStringLiteral("HalfNum"), 1}});
        QVERIFY(pages.blobStream(QStringLiteral("PagePich")).isEmpty());
    }

    // A half page cut short by the end of the blob file fails only where its picture is
    // read; the other half pages and the damaged row's other fields stay readable.
    void damagedBlobFailsOnlyItsCell()
    {
        QTemporaryDir dir;
        // The small first and third pictures share a block in front of the second's.
        writeTable(
            dir.path(), QStringLiteral("pagesPich.db"),
            pagesTable(
                {{1, 1, picture(11, 1000)}, {2, 1, picture(21, 5000)}, {2, 2, picture(22, 1200)}}));
        QFile mb(dir.filePath(QStringLiteral("pagesPich.mb")));
        QCOMPARE(mb.size(), 4 * 4096);
        QVERIFY(mb.resize(2 * 4096 + 2500));
        ContentDatabase db(TableFolder{dir.path()});
        Dataset pages(db, QStringLiteral("pagesPich"));
        pages.open();
        QCOMPARE(pages.recordCount(), 3);

        QCOMPARE(pages.blobStream(QStringLiteral("PagePich")), picture(11, 1000));
        pages.next();
        QCOMPARE(pages.value(QStringLiteral("PageNum")).toInt(), 2);
        QCOMPARE(pages.value(QStringLiteral("HalfNum")).toInt(), 1);
        QVERIFY(!pages.value(QStringLiteral("PagePich")).isValid());
        try {
            pages.blobStream(QStringLiteral("pagepich"));
            QFAIL("the cut picture was read");
        } catch (const ContentError &e) {
            const QString message = QString::fromUtf8(e.what());
            const QString table =
                QDir::toNativeSeparators(dir.filePath(QStringLiteral("pagesPich.db")));
            const QString blobs =
                QDir::toNativeSeparators(dir.filePath(QStringLiteral("pagesPich.mb")));
            QCOMPARE(message,
                     QStringLiteral("Cannot read table %1: %2: the blob of field 'PagePich' "
                                    "of row 2 is cut short by the end of the file")
                         .arg(table, blobs));
        }
        pages.next();
        QCOMPARE(pages.blobStream(QStringLiteral("PagePich")), picture(22, 1200));

        // The damage follows the row, not the cursor position.
        pages.setFilter(QStringLiteral("pagenum=2 and halfnum=1"));
        QCOMPARE(pages.recordCount(), 1);
        QVERIFY_THROWS_EXCEPTION(ContentError, pages.blobStream(QStringLiteral("PagePich")));
        pages.setFilter(QStringLiteral("pagenum=2 and halfnum=2"));
        QCOMPARE(pages.blobStream(QStringLiteral("PagePich")), picture(22, 1200));

        // Writing the table back would drop the picture the file still partly holds.
        try {
            pages.saveToFile();
            QFAIL("a table with a damaged blob was written");
        } catch (const ContentError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("could not be read")),
                     e.what());
        }
    }

    // A table another store has loaded is taken as it is while its files are unchanged, and
    // read from the files otherwise. The unchanged case has its blob file's bytes changed in
    // place with its times put back, so a table read again would show the new bytes.
    void loadedTableTakenWhileItsFilesAreUnchanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("taken");
        QTest::newRow("unchanged") << "none" << true;
        QTest::newRow("table file touched") << "touch table" << false;
        QTest::newRow("blob file grown") << "grow blobs" << false;
        QTest::newRow("store not empty") << "store not empty" << false;
    }
    void loadedTableTakenWhileItsFilesAreUnchanged()
    {
        QFETCH(QString, change);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        const QByteArray first = picture(101), second = picture(7801);
        writeTable(dir.path(), QStringLiteral("Translations.db"),
                   translationsTable({{1, 1, 2, 1, first, QStringLiteral("s1a1.mp3")},
                                      {78, 1, 2, 1, second, QStringLiteral("s78a1.mp3")}}));
        writeTable(dir.path(), QStringLiteral("langs_ara.db"),
                   langsTable({{1, 1, QStringLiteral("Arabic")}}));
        ContentDatabase elsewhere(TableFolder{dir.path()});
        elsewhere.ensureTable(QStringLiteral("Translations"));

        const QString table = dir.filePath(QStringLiteral("Translations.db"));
        const QString blobs = dir.filePath(QStringLiteral("Translations.mb"));
        struct stat before{};
        QCOMPARE(::stat(QFile::encodeName(blobs).constData(), &before), 0);
        {
            // The first picture's bytes, inverted where they lie in the blob file.
            QFile file(blobs);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            const qsizetype at = bytes.indexOf(first);
            QVERIFY(at >= 0);
            for (qsizetype i = 0; i < first.size(); ++i)
                bytes[at + i] = char(~bytes[at + i]);
            if (change == QLatin1String("grow blobs"))
                bytes.append(4096, '\0');
            QVERIFY(file.seek(0));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        const timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(blobs).constData(), times, 0), 0);
        if (change == QLatin1String("touch table")) {
            const timespec later[2] = {{0, UTIME_OMIT}, {before.st_mtim.tv_sec + 5, 0}};
            QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(table).constData(), later, 0), 0);
        }

        ContentDatabase db(TableFolder{dir.path()});
        if (change == QLatin1String("store not empty"))
            db.ensureTable(QStringLiteral("langs_ara"));
        QCOMPARE(db.takeLoadedTable(elsewhere, QStringLiteral("Translations")), taken);
        QCOMPARE(db.isLoaded(QStringLiteral("Translations")), taken);
        Dataset translations(db, QStringLiteral("Translations"));
        translations.open();
        QCOMPARE(translations.recordCount(), 2);
        const QByteArray shown = translations.blobStream(QStringLiteral("AyaTransPick"));
        if (taken)
            QCOMPARE(shown, first);
        else
            QVERIFY(shown != first);
        translations.next();
        QCOMPARE(translations.blobStream(QStringLiteral("AyaTransPick")), second);
    }

    void tablesThroughTheAlias()
    {
        QTemporaryDir config;
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        bool missingAliasFailed = false;
        int rows = -1;
        try {
            ContentDatabase unregistered(QStringLiteral("Trans_RUS"));
            Dataset lines(unregistered, QStringLiteral("lines_ama"));
            try {
                lines.open();
            } catch (const ContentError &) {
                missingAliasFailed = true;
            }
            AliasRegistry registry;
            registry.load();
            registry.add({QStringLiteral("Trans_rus"), dbFolder(), QStringLiteral("PARADOX")});
            registry.save();
            ContentDatabase db(QStringLiteral("trans_RUS"));
            Dataset lines2(db, QStringLiteral("lines_ama"));
            lines2.open();
            rows = lines2.recordCount();
        } catch (const std::exception &e) {
            qWarning() << e.what();
        }
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
        QVERIFY(missingAliasFailed);
        QCOMPARE(rows, 4);
    }
};

QURAN_TEST(DatasetTest)
#include "tst_dataset.moc"
