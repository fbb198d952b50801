// The alias registry and the alias tools linkdb / unlinkdb: the registry file, registration
// and removal, their windows, and their window-less command lines.
#include "content/aliasregistry.h"
#include "content/contentdatabase.h"
#include "tests/common/contentfixtures.h"
#include "tests/common/testfiles.h"
#include "tests/common/testregistry.h"
#include "tools/aliastools.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// An unreadable file yields "<missing>" rather than an empty array, so a comparison with the
// expected bytes fails visibly instead of passing for an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Reads through a fresh AliasRegistry, so the checks see what reached the disk and not what the
// registry under test still holds in memory. A damaged file makes load() throw here.
QList<DatabaseAlias> aliasesIn(const QString &file)
{
    AliasRegistry registry(file);
    registry.load();
    return registry.aliases();
}

// Closes the message boxes that open while it lives and keeps their texts.
class BoxCatcher : public QObject
{
public:
    // A message box opened by exec() blocks its caller in a nested event loop, and this timer
    // fires inside that loop. The catcher therefore has to exist before the click or the
    // constructor that may open a box; created afterwards, it would leave the test hanging.
    BoxCatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                // The visibility test skips a box that is already closed but not yet destroyed, so
                // its text is not recorded again on the next tick.
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    texts << box->text();
                    box->done(QMessageBox::Ok);
                }
            }
        });
        m_timer.start(10);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

// Holds the awkward cases a rewrite could spoil: a comment line, a path with an inner and a
// trailing blank, a non-ASCII name, a value that itself contains "=", and the two keys in either
// order. The first line is exactly seven bytes long with its newline, which stalePathIsReplaced()
// relies on to cut it off.
const QByteArray twoOthers = "# kept\n"
                             "[Other]\n"
                             "PATH=/srv/other db/ \n"
                             "DEFAULT DRIVER=PARADOX\n"
                             "\n"
                             "[Второй]\n"
                             "DEFAULT DRIVER=DBASE\n"
                             "PATH=C:\\data=1\n";

} // namespace

// Qt Test runs the private slots as tests, feeds a slot from the one of the same name ending in
// _data, and calls init() before each test and each data row. Here the registry is used directly,
// mostly at its default location.
class AliasRegistryTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;

private slots:
    // Points the configuration folder at a temporary one, so default-constructed registries and
    // the static folderOf() stay away from the user's own aliases. The folder is shared by the
    // tests of this class, hence the removal of whatever the previous one left there.
    void init()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        QFile::remove(AliasRegistry::defaultFile());
    }

    void defaultFileUnderTheConfigFolder()
    {
        // The other tests write to and delete the default file, so it must lie in the temporary
        // folder. The appended slash keeps a sibling folder whose name merely begins the same way
        // from matching.
        QVERIFY(AliasRegistry::defaultFile().startsWith(m_config.path() + QLatin1Char('/')));
    }

    void missingFileMeansNoAliases()
    {
        // A missing file is a normal empty registry for load(), while looking up a folder in it is
        // an error. The message has to name both the alias and linkdb, the tool that creates it.
        AliasRegistry registry;
        registry.load();
        QVERIFY(registry.aliases().isEmpty());
        try {
            AliasRegistry::folderOf(QStringLiteral("Trans_RUS"));
            QFAIL("an unregistered alias gave a folder");
        } catch (const AliasError &error) {
            const QString text = QString::fromUtf8(error.what());
            QVERIFY2(text.contains(QLatin1String("Trans_RUS")) &&
                         text.contains(QLatin1String("linkdb")),
                     qPrintable(text));
        }
    }

    void saveKeepsOtherEntries()
    {
        const QString file = AliasRegistry::defaultFile();
        writeFile(file, twoOthers);
        AliasRegistry registry;
        registry.load();
        QCOMPARE(registry.aliases().size(), 2);
        // Adds to the two loaded entries in memory; the file changes at save(). The new entry goes
        // to the end, so the old ones keep indexes 0 and 1 below.
        registry.add(
            {QStringLiteral("Trans_rus"), QStringLiteral("/q/DB_ama"), QStringLiteral("PARADOX")});
        registry.save();

        const QList<DatabaseAlias> saved = aliasesIn(file);
        QCOMPARE(saved.size(), 3);
        QCOMPARE(saved[0].name, QStringLiteral("Other"));
        QCOMPARE(saved[0].path, QStringLiteral("/srv/other db/ ")); // verbatim, trailing blank too
        QCOMPARE(saved[1].name, QStringLiteral("Второй"));
        // The value is split off at the first "=" alone: "PATH=C:\data=1" gives the path
        // "C:\data=1", with the backslash taken literally.
        QCOMPARE(saved[1].path, QStringLiteral("C:\\data=1"));
        QCOMPARE(saved[1].driver, QStringLiteral("DBASE"));
        // folderOf() is static and reads the default file itself, so this also proves that the
        // saved file loads again, and that the lookup ignores case: stored as Trans_rus, asked for
        // as trans_RUS.
        QCOMPARE(AliasRegistry::folderOf(QStringLiteral("trans_RUS")), QStringLiteral("/q/DB_ama"));
    }

    void namesMatchWithoutCase()
    {
        AliasRegistry registry(m_config.filePath(QStringLiteral("r.conf")));
        registry.load();
        // Adding a name that differs only in case replaces the earlier entry: after "/a" and then
        // "/b" one alias is left, with the path "/b". Nothing is saved, so this works in memory
        // alone.
        registry.add(
            {QStringLiteral("Trans_RUS"), QStringLiteral("/a"), QStringLiteral("PARADOX")});
        registry.add(
            {QStringLiteral("trans_rus"), QStringLiteral("/b"), QStringLiteral("PARADOX")});
        QCOMPARE(registry.aliases().size(), 1);
        QCOMPARE(registry.find(QStringLiteral("TRANS_rus"))->path, QStringLiteral("/b"));
        // remove() tells whether it found something: true the first time, false once the alias is
        // gone.
        QVERIFY(registry.remove(QStringLiteral("Trans_Rus")));
        QVERIFY(!registry.remove(QStringLiteral("Trans_Rus")));
    }

    void damagedFileIsReportedAndKept_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The line the error message must name, counted from 1.
        QTest::addColumn<int>("line");
        QTest::newRow("stray text") << QByteArray("[A]\nPATH=/a\nDEFAULT DRIVER=P\nrubbish\n") << 4;
        QTest::newRow("value before any alias") << QByteArray("PATH=/a\n") << 1;
        QTest::newRow("unknown key") << QByteArray("[A]\nPATH=/a\nPASSWORD=x\n") << 3;
        QTest::newRow("key twice") << QByteArray("[A]\nPATH=/a\nPATH=/b\nDEFAULT DRIVER=P\n") << 3;
        QTest::newRow("alias twice, other case")
            << QByteArray("[A]\nPATH=/a\nDEFAULT DRIVER=P\n[a]\nPATH=/b\nDEFAULT DRIVER=P\n") << 4;
        QTest::newRow("no PATH") << QByteArray(
                                        "[A]\nDEFAULT DRIVER=P\n[B]\nPATH=/b\nDEFAULT DRIVER=P\n")
                                 << 3;
        QTest::newRow("no driver at the end") << QByteArray("[A]\nPATH=/a\n") << 3;
        QTest::newRow("empty name") << QByteArray("[]\nPATH=/a\n") << 1;
        QTest::newRow("unclosed header") << QByteArray("[A\nPATH=/a\n") << 1;
        QTest::newRow("not UTF-8") << QByteArray("[A]\nPATH=/\xff\xfe\nDEFAULT DRIVER=P\n") << 2;
    }
    void damagedFileIsReportedAndKept()
    {
        // Checks three things for each row: load() names the file and the line, a registry whose
        // load failed refuses to save, and the file keeps its bytes. Saving anyway would replace
        // entries that could still be repaired by hand.
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        const QString file = AliasRegistry::defaultFile();
        writeFile(file, bytes);
        AliasRegistry registry;
        try {
            registry.load();
            QFAIL("a damaged registry loaded");
        } catch (const AliasError &error) {
            const QString text = QString::fromUtf8(error.what());
            QVERIFY2(text.contains(file), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("line %1:").arg(line)), qPrintable(text));
        }
        registry.add(
            {QStringLiteral("Trans_rus"), QStringLiteral("/q"), QStringLiteral("PARADOX")});
        QVERIFY_THROWS_EXCEPTION(AliasError, registry.save());
        QCOMPARE(readAll(file), bytes);
        QVERIFY_THROWS_EXCEPTION(AliasError, AliasRegistry::folderOf(QStringLiteral("A")));
    }

    void unreadRegistryIsNotSaved()
    {
        const QString file = AliasRegistry::defaultFile();
        writeFile(file, twoOthers);
        // load() is left out on purpose. The registry then knows nothing of the two aliases in the
        // file, and a save would overwrite them with the single new one, so save() has to throw.
        AliasRegistry registry;
        registry.add(
            {QStringLiteral("Trans_rus"), QStringLiteral("/q"), QStringLiteral("PARADOX")});
        QVERIFY_THROWS_EXCEPTION(AliasError, registry.save());
        QCOMPARE(readAll(file), twoOthers);
    }
};

// Covers registration, both windows and both programs. The tests pass m_file to the registry or
// the window explicitly; where a default location is needed, XDG_CONFIG_HOME is set for that step.
class AliasToolsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;
    // Numbers the configuration folders: config0 for the first test or data row, config1 for the
    // next, and so on.
    int m_run = 0;

private slots:
    // Only the path is composed here; neither the folder nor the file is created.
    // unlinkdbWithoutAliasTouchesNothing() depends on this when it checks that the folder still
    // does not exist.
    void init()
    {
        QVERIFY(m_dir.isValid());
        // A fresh configuration folder for every test.
        m_file = m_dir.filePath(QStringLiteral("config%1/QuranReader/aliases.conf").arg(m_run++));
    }

    void pathOfTheWorkingDirectory_data()
    {
        QTest::addColumn<QString>("workingDir");
        QTest::addColumn<QString>("path");
        // The path is the working directory with "/DB_ama" appended and no clean-up, so "/" gives
        // "//DB_ama" and a trailing slash is doubled. The test does not create these folders, so
        // registration must not depend on them.
        QTest::newRow("folder") << "/opt/quran"
                                << "/opt/quran/DB_ama";
        QTest::newRow("root: the separators meet") << "/"
                                                   << "//DB_ama";
        QTest::newRow("kept as it is") << "/a/./b/"
                                       << "/a/./b//DB_ama";
    }
    void pathOfTheWorkingDirectory()
    {
        QFETCH(QString, workingDir);
        QFETCH(QString, path);
        // The registry is handed over without load(). As save() refuses an unread registry,
        // registerAlias() has to do the reading itself.
        AliasRegistry registry(m_file);
        QCOMPARE(aliastools::registerAlias(registry, workingDir).path, path);
        const QList<DatabaseAlias> saved = aliasesIn(m_file);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved[0].name, QStringLiteral("Trans_rus"));
        QCOMPARE(saved[0].path, path);
        QCOMPARE(saved[0].driver, QStringLiteral("PARADOX"));
    }

    // A folder copied from Windows: the table folder spelled in another case is registered
    // as it is spelled on disk, and the reader's tables (in other cases too) open through it,
    // also when the registered path itself differs in case from the disk.
    void tableFolderInAnotherCase()
    {
        QTemporaryDir install;
        QVERIFY(QDir(install.path()).mkpath(QStringLiteral("db_AMA")));
        // Taken with the spelling on disk; both the registered path and the folder of the opened
        // database are compared with it.
        const QString tables = install.filePath(QStringLiteral("db_AMA"));
        fixtures::writeTable(tables, QStringLiteral("QURANINDEX.db"),
                             fixtures::quranIndexTable({{1, 1, 7, QStringLiteral("Fatiha")}}));
        AliasRegistry registry(m_file);
        QCOMPARE(aliastools::registerAlias(registry, install.path()).path, tables);
        QCOMPARE(aliasesIn(m_file).value(0).path, tables);

        // Kept so that openIndex can put the variable back after it has redirected it.
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        // Registers the given path under Trans_rus, opens the database through that alias and
        // returns the folder and the table name actually used. The path goes in through add(), not
        // registerAlias(), which would correct its case and so hide the situation to be tested.
        const auto openIndex = [&](const QString &registered) {
            AliasRegistry other(m_file);
            other.load();
            other.add({QStringLiteral("Trans_rus"), registered, QStringLiteral("PARADOX")});
            other.save();
            // The registry file lies in <config>/QuranReader/.
            qputenv("XDG_CONFIG_HOME",
                    QFileInfo(QFileInfo(m_file).absolutePath()).absolutePath().toLocal8Bit());
            ContentDatabase db(QStringLiteral("Trans_RUS"));
            // Asks for QuranIndex while the file is QURANINDEX.db; the name returned follows the
            // disk, as the comparisons below expect.
            const QString sqlName = db.ensureTable(QStringLiteral("QuranIndex"));
            qputenv("XDG_CONFIG_HOME", saved);
            return std::make_pair(db.folder(), sqlName);
        };
        QCOMPARE(openIndex(tables), std::make_pair(tables, QStringLiteral("QURANINDEX")));
        // An alias written by hand, or by an older linkdb, as "DB_ama".
        QCOMPARE(openIndex(install.filePath(QStringLiteral("DB_ama"))),
                 std::make_pair(tables, QStringLiteral("QURANINDEX")));
    }

    void registeringTwiceLeavesOneAlias()
    {
        writeFile(m_file, twoOthers);
        // Every round uses a new registry, so the second one can learn of the alias from the file
        // alone. Two others and one Trans_rus make three entries; a plain append would give four.
        for (int i = 0; i < 2; ++i) {
            AliasRegistry registry(m_file);
            aliastools::registerAlias(registry, QStringLiteral("/inst"));
        }
        const QList<DatabaseAlias> saved = aliasesIn(m_file);
        QCOMPARE(saved.size(), 3);
        QCOMPARE(saved.back().path, QStringLiteral("/inst/DB_ama"));
    }

    void stalePathIsReplaced()
    {
        // Puts the stale alias first, in another case. mid(7) drops the leading comment line "#
        // kept" and its newline from the other entries.
        writeFile(m_file,
                  "[TRANS_RUS]\nPATH=/old/DB_ama\nDEFAULT DRIVER=PARADOX\n" + twoOthers.mid(7));
        AliasRegistry registry(m_file);
        aliastools::registerAlias(registry, QStringLiteral("/new"));
        const QList<DatabaseAlias> saved = aliasesIn(m_file);
        QCOMPARE(saved.size(), 3);
        // The old entry is removed and the new one appended: [TRANS_RUS] leaves the front, Other
        // moves up to index 0, and Trans_rus comes last in the tool's own spelling.
        QCOMPARE(saved.back().name, QStringLiteral("Trans_rus"));
        QCOMPARE(saved.back().path, QStringLiteral("/new/DB_ama"));
        QCOMPARE(saved[0].name, QStringLiteral("Other"));
    }

    // A registry whose file name is as long as a name may be: it can be read, but the
    // temporary file of an atomic write cannot be created beside it, for root as for anyone.
    void failedWriteKeepsOldAlias()
    {
        // 250 characters stay below the 255 bytes that common Linux file systems allow for a name,
        // but a temporary name six or more characters longer does not.
        const QString file = m_dir.filePath(QString(250, QLatin1Char('a')));
        const QByteArray old = "[Trans_rus]\nPATH=/old/DB_ama\nDEFAULT DRIVER=PARADOX\n";
        writeFile(file, old);
        AliasRegistry registry(file);
        QVERIFY_THROWS_EXCEPTION(AliasError,
                                 aliastools::registerAlias(registry, QStringLiteral("/new")));
        QCOMPARE(readAll(file), old);

        // A new alias that cannot be stored, in a registry that can be written: a removal saved
        // on its own would already have lost the old alias.
        const QString writable = m_dir.filePath(QStringLiteral("writable.conf"));
        writeFile(writable, old);
        AliasRegistry second(writable);
        // A line break in the path cannot be stored, since a value takes exactly one line of the
        // file.
        QVERIFY_THROWS_EXCEPTION(AliasError,
                                 aliastools::registerAlias(second, QStringLiteral("/line\nbreak")));
        QCOMPARE(readAll(writable), old);

        // Through the window: the standard error box, the window stays, the alias too.
        alias::TForm1 form(file, QStringLiteral("/new"));
        form.show();
        // Must be in place before the click, which does not return until the error box is closed.
        BoxCatcher boxes;
        form.Button1->click();
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].contains(QLatin1String("Cannot write")),
                 qPrintable(boxes.texts[0]));
        QVERIFY(form.isVisible());
        QCOMPARE(readAll(file), old);
    }

    void folderThatCannotBeMadeIsReported()
    {
        // A plain file stands where a folder is needed. Unlike a folder without write permission,
        // this stops root as well.
        writeFile(m_dir.filePath(QStringLiteral("plain")), "a file, not a folder");
        AliasRegistry registry(m_dir.filePath(QStringLiteral("plain/QuranReader/aliases.conf")));
        QVERIFY_THROWS_EXCEPTION(AliasError,
                                 aliastools::registerAlias(registry, QStringLiteral("/x")));
    }

    void linkdbOkRegistersAndCloses()
    {
        writeFile(m_file, twoOthers);
        alias::TForm1 form(m_file, QStringLiteral("/inst"));
        form.show();
        // Here the catcher proves that success is silent: no box opens and the window just closes.
        BoxCatcher boxes;
        form.Button1->click();
        QVERIFY(boxes.texts.isEmpty());
        QVERIFY(!form.isVisible());
        const QList<DatabaseAlias> saved = aliasesIn(m_file);
        QCOMPARE(saved.size(), 3);
        QCOMPARE(saved.back().path, QStringLiteral("/inst/DB_ama"));
    }

    void linkdbExitChangesNothing()
    {
        writeFile(m_file, twoOthers);
        alias::TForm1 form(m_file, QStringLiteral("/inst"));
        form.show();
        form.Button2->click();
        QVERIFY(!form.isVisible());
        // Compares bytes rather than aliases, so a rewrite with the same entries in another layout
        // would be noticed too.
        QCOMPARE(readAll(m_file), twoOthers);
    }

    void unlinkdbRemovesAtStart()
    {
        writeFile(m_file, twoOthers + "[trans_RUS]\nPATH=/x\nDEFAULT DRIVER=PARADOX\n");
        // The constructor itself removes the alias, without a click and before any show().
        // endedAtStart() then reports that the work is done and no window is needed.
        deleteAlias::TForm1 form(m_file);
        QVERIFY(form.endedAtStart());
        const QList<DatabaseAlias> saved = aliasesIn(m_file);
        QCOMPARE(saved.size(), 2);
        QCOMPARE(saved[1].name, QStringLiteral("Второй"));
    }

    void unlinkdbWithoutAliasTouchesNothing_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("other aliases only") << true;
        QTest::newRow("no registry file") << false;
    }
    void unlinkdbWithoutAliasTouchesNothing()
    {
        QFETCH(bool, fileExists);
        // Set three days back so that any write shows: even one that stores identical bytes would
        // move the modification time to now.
        const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3);
        if (fileExists) {
            writeFile(m_file, twoOthers);
            QFile file(m_file);
            // ReadWrite leaves the content alone, whereas WriteOnly by itself would empty the
            // file. The file has to be open for setFileTime() to work.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
        }
        deleteAlias::TForm1 form(m_file);
        QVERIFY(form.endedAtStart());
        if (fileExists) {
            QCOMPARE(readAll(m_file), twoOthers);
            QCOMPARE(QFileInfo(m_file).lastModified().toUTC(), past);
        } else {
            QVERIFY(!QFileInfo::exists(m_file));
            // The folder must not appear either, so nothing may be created before it is known that
            // there is an alias to remove.
            QVERIFY(!QFileInfo::exists(QFileInfo(m_file).path()));
        }
    }

    void unlinkdbFailureKeepsWindowForRetry()
    {
        const QByteArray damaged = "[Trans_rus]\nPATH=/x\nnonsense\n";
        writeFile(m_file, damaged);
        // Created before the form, because the constructor already tries the removal and opens the
        // first box.
        BoxCatcher boxes;
        deleteAlias::TForm1 form(m_file);
        QVERIFY(!form.endedAtStart());
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].contains(QLatin1String("line 3")), qPrintable(boxes.texts[0]));
        QCOMPARE(readAll(m_file), damaged);

        form.show();
        form.Button1->click(); // still damaged: reported again, the window stays
        // The count runs through the whole test: one box from the constructor, a second from this
        // click, and still two after the retry that succeeds.
        QCOMPARE(boxes.texts.size(), 2);
        QVERIFY(form.isVisible());

        // Repairs the file behind the open window. The next click can succeed only if the form
        // reads the registry again rather than reusing the failed attempt.
        writeFile(m_file, twoOthers + "[Trans_rus]\nPATH=/x\nDEFAULT DRIVER=PARADOX\n");
        form.Button1->click();
        QCOMPARE(boxes.texts.size(), 2);
        QVERIFY(!form.isVisible());
        QCOMPARE(aliasesIn(m_file).size(), 2);
    }

    void windowDesigns_data()
    {
        QTest::addColumn<bool>("unlink");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry"); // width 0: sized to its text, only the top checked
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("direction");
        const int rtl = Qt::RightToLeft, ltr = Qt::LeftToRight;
        // "plain" is a default-constructed, invalid QColor; it marks the rows whose colour is not
        // checked.
        const QColor plain, red(255, 0, 0), blue(0, 0, 255);
        // Texts are compared character for character, so a label in a window and its row here have
        // to change together.
        QTest::newRow("linkdb Label4")
            << false << "Label4" << QRect(543, 32, 0, 0) << QStringLiteral("من فضلك اقرأ بعناية:")
            << 13 << red << rtl;
        QTest::newRow("linkdb Label3")
            << false << "Label3" << QRect(117, 60, 465, 47)
            << QStringLiteral(
                   "تشغيل هذا البرنامج سوف يؤدي إلى إعادة إنشاء معلم البيانات ولاينصح بتشغيل هذا "
                   "البرنامج إلا فقط في حال ظهور رسائل خطأ متعلقة بتعذر التعامل مع قواعد البيانات "
                   "اضغط موافق لتشغيل البرنامج أو خروج للخروج من البرنامج")
            << 12 << plain << rtl;
        QTest::newRow("linkdb Label2") << false << "Label2" << QRect(8, 120, 0, 0)
                                       << QStringLiteral("Please read curfly:") << 13 << red << ltr;
        QTest::newRow("linkdb Label1")
            << false << "Label1" << QRect(117, 141, 465, 51)
            << QStringLiteral("This program allow you to create the database alias, don't run this "
                              "program unless there was an errors regarding the database tables, "
                              "press ok to run or exit to exit")
            << 13 << plain << ltr;
        QTest::newRow("linkdb Button1") << false << "Button1" << QRect(80, 203, 97, 25)
                                        << QStringLiteral("OK, موافق") << 11 << plain << rtl;
        QTest::newRow("linkdb Button2") << false << "Button2" << QRect(463, 204, 97, 25)
                                        << QStringLiteral("خروج ، Exit") << 11 << plain << rtl;
        QTest::newRow("unlinkdb Label1") << true << "Label1" << QRect(480, 16, 0, 0)
                                         << QStringLiteral("تحذير:") << 19 << red << rtl;
        QTest::newRow("unlinkdb Label2")
            << true << "Label2" << QRect(88, 32, 385, 59)
            << QStringLiteral("ضغط موافق سيؤدي إلى حذف معلم قواعد البيانات الخاصة بالبرنامج، ولذلك "
                              "لن تستطيع تشغيل البرنامج بعد ذلك، وإذا كانت هذا الشاشة ناتجة من طلب "
                              "إزالة البرنامج فاضغط موافق لكي يتم الغاء معلم قاعدة البيانات، حتى "
                              "يمكن نك تنزيل البرنامج بعد ذلك بدون حصول مشاكل")
            << 12 << blue << rtl;
        QTest::newRow("unlinkdb Label4") << true << "Label4" << QRect(6, 114, 0, 0)
                                         << QStringLiteral("Warning:") << 19 << red << ltr;
        QTest::newRow("unlinkdb Label3")
            << true << "Label3" << QRect(96, 120, 385, 59)
            << QStringLiteral("Pressing OK will permenantly delete the database Alias, this will "
                              "make the program not to working, so press Ok only if you UnInstall "
                              "the program, else press Exit.")
            << 12 << blue << ltr;
        QTest::newRow("unlinkdb Button1") << true << "Button1" << QRect(368, 195, 75, 25)
                                          << QStringLiteral("موافق Ok") << 11 << plain << rtl;
        QTest::newRow("unlinkdb Button2") << true << "Button2" << QRect(128, 195, 75, 25)
                                          << QStringLiteral("خروج Exit") << 11 << plain << rtl;
    }
    void windowDesigns()
    {
        QFETCH(bool, unlink);
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(QColor, colour);
        QFETCH(int, direction);
        // The unlinkdb form tries its removal on construction. m_file does not exist at this
        // point, so it finds nothing to do and opens no box that would block the test.
        std::unique_ptr<QWidget> form;
        if (unlink)
            form = std::make_unique<deleteAlias::TForm1>(m_file);
        else
            form = std::make_unique<alias::TForm1>(m_file, QStringLiteral("/inst"));
        QCOMPARE(form->objectName(), QStringLiteral("Form1"));
        QCOMPARE(form->windowTitle(), unlink ? QStringLiteral("deleting database Alias")
                                             : QStringLiteral("Creating the database Alias"));
        // Outer 589 x 259 and 656 x 264, less the Windows frame and caption.
        QCOMPARE(form->size(), unlink ? QSize(581, 225) : QSize(648, 230));
        QCOMPARE(form->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(form->font().pixelSize(), 11);

        // Found by object name, so the controls must keep the names used in the data rows.
        auto *widget = form->findChild<QWidget *>(control);
        QVERIFY(widget);
        QCOMPARE(int(widget->layoutDirection()), direction);
        QCOMPARE(widget->font().pixelSize(), pixelSize);
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            QCOMPARE(label->text(), text);
            // A label with a fixed width wraps its text; one sized to its text stays on a single
            // line.
            QCOMPARE(label->wordWrap(), geometry.width() > 0);
            if (colour.isValid())
                QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        } else {
            QCOMPARE(qobject_cast<QPushButton *>(widget)->text(), text);
        }
        if (geometry.width() > 0) {
            QCOMPARE(widget->geometry(), geometry);
        } else {
            QCOMPARE(widget->y(), geometry.y());
            // A label sized to its text depends on the font, so its width is not compared; it only
            // has to end inside the window.
            QVERIFY(widget->geometry().right() < form->width());
            // Left-to-right text starts exactly at the designed x. For right-to-left text x is
            // just an upper limit, as a wider text may reach further left: Label4 of linkdb may
            // begin at 543 or before.
            if (direction == Qt::LeftToRight)
                QCOMPARE(widget->x(), geometry.x());
            else
                QVERIFY(widget->x() <= geometry.x());
        }
        // Every text fits its box.
        if (auto *label = qobject_cast<QLabel *>(widget); label && label->wordWrap())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     qPrintable(QStringLiteral("%1 needs %2 px")
                                    .arg(control)
                                    .arg(label->heightForWidth(label->width()))));
    }

    void tabOrderStartsAtOk_data()
    {
        QTest::addColumn<bool>("unlink");
        QTest::newRow("linkdb") << false;
        QTest::newRow("unlinkdb") << true;
    }
    void tabOrderStartsAtOk()
    {
        QFETCH(bool, unlink);
        std::unique_ptr<QWidget> form;
        QPushButton *ok = nullptr, *exit = nullptr;
        if (unlink) {
            // The buttons are members of the concrete form types, so they are fetched through the
            // typed pointer before the form is handed to the QWidget owner, which deletes it at
            // the end.
            auto *f = new deleteAlias::TForm1(m_file);
            ok = f->Button1, exit = f->Button2, form.reset(f);
        } else {
            auto *f = new alias::TForm1(m_file, QStringLiteral("/inst"));
            ok = f->Button1, exit = f->Button2, form.reset(f);
        }
        form->show();
        QApplication::setActiveWindow(form.get());
        // focusWidget() stays null until the window is active, so the focus checks have to wait
        // for this.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), ok);
        QTest::keyClick(form.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), exit);
        QTest::keyClick(form.get(), Qt::Key_Tab);
        // The second Tab returns to OK, so the two buttons are the whole tab cycle.
        QCOMPARE(QApplication::focusWidget(), ok);
    }

    void commandLines_data()
    {
        // "<wd>" in the last two columns stands for the working directory, a temporary folder that
        // does not exist yet when the rows are built; commandLines() fills it in.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("before"); // registry content, "" for none
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");     // start of the one line printed
        QTest::addColumn<QString>("registered"); // PATH of Trans_rus afterwards, "" for none
        const QString linkdb = QStringLiteral(LINKDB_PROGRAM);
        const QString unlinkdb = QStringLiteral(UNLINKDB_PROGRAM);
        const QByteArray withAlias = "[Trans_RUS]\nPATH=/old/DB_ama\nDEFAULT DRIVER=PARADOX\n";
        QTest::newRow("register") << linkdb << QStringList{"--register"} << QByteArray() << 0
                                  << "Registered the database alias Trans_rus: PATH=<wd>/DB_ama"
                                  << "<wd>/DB_ama";
        // The word "root" in this row's name is functional: commandLines() looks for it to start
        // the program in "/". Renaming the row would change the test.
        QTest::newRow("register from the root")
            << linkdb << QStringList{"--register"} << QByteArray() << 0
            << "Registered the database alias Trans_rus: PATH=//DB_ama"
            << "//DB_ama";
        QTest::newRow("register over a stale one")
            << linkdb << QStringList{"--register"} << withAlias << 0
            << "Registered the database alias Trans_rus: PATH=<wd>/DB_ama"
            << "<wd>/DB_ama";
        // Exit code 1 means the registry could not be handled, while 2, further down, means the
        // arguments were not understood.
        QTest::newRow("register, damaged registry")
            << linkdb << QStringList{"--register"} << QByteArray("junk\n") << 1
            << "linkdb: The alias registry"
            << "";
        QTest::newRow("remove") << unlinkdb << QStringList{"--remove"} << withAlias << 0
                                << "Removed the database alias Trans_rus"
                                << "";
        QTest::newRow("remove, none there")
            << unlinkdb << QStringList{"--remove"} << QByteArray() << 0
            << "The database alias Trans_rus is not registered; nothing changed"
            << "";
        QTest::newRow("linkdb help") << linkdb << QStringList{"--help"} << QByteArray() << 0
                                     << "Usage: linkdb [--register | --help]"
                                     << "";
        QTest::newRow("unlinkdb help") << unlinkdb << QStringList{"--help"} << QByteArray() << 0
                                       << "Usage: unlinkdb [--remove | --help]"
                                       << "";
        // The toolkit's own options are taken as by every Qt program.
        QTest::newRow("register with Qt options")
            << linkdb
            << QStringList{"-platform", "offscreen", "--register", "-style=Fusion", "--reverse"}
            << QByteArray() << 0 << "Registered the database alias Trans_rus: PATH=<wd>/DB_ama"
            << "<wd>/DB_ama";
        QTest::newRow("remove with Qt options")
            << unlinkdb << QStringList{"--style", "Fusion", "--remove", "-platform=offscreen"}
            << withAlias << 0 << "Removed the database alias Trans_rus"
            << "";
        // Each program knows its own action alone: --register is unknown to unlinkdb, just as
        // --remove is to linkdb in the next row.
        QTest::newRow("Qt options do not hide an unknown one")
            << unlinkdb << QStringList{"-platform", "offscreen", "--register"} << QByteArray() << 2
            << "unlinkdb: unknown arguments"
            << "";
        QTest::newRow("unknown option")
            << linkdb << QStringList{"--remove"} << QByteArray() << 2 << "linkdb: unknown arguments"
            << "";
    }
    void commandLines()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, before);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, registered);
        // Separate folders for the registry and for the working directory, new for each row, so no
        // row sees the result of another.
        QTemporaryDir config, work;
        const QString file = config.filePath(QStringLiteral("QuranReader/aliases.conf"));
        if (!before.isEmpty())
            writeFile(file, before);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.remove(QStringLiteral("DISPLAY")); // no window may be needed
        // Removed along with DISPLAY: a platform such as offscreen inherited from the test run
        // would hide that a program needs a display.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(env);
        // Picks the row by its name; see "register from the root" in the data.
        const bool fromRoot = QByteArray(QTest::currentDataTag()).contains("root");
        process.setWorkingDirectory(fromRoot ? QStringLiteral("/") : work.path());
        process.start(program, args);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), exitCode);
        // Results belong on standard output and errors on standard error. A message sent to the
        // wrong stream leaves this text empty, and the comparison below fails.
        const QString printed = QString::fromLocal8Bit(
            exitCode == 0 ? process.readAllStandardOutput() : process.readAllStandardError());
        // Only the start is compared, since an error message goes on with details that the rows do
        // not spell out.
        QVERIFY2(printed.startsWith(QString(output).replace(QLatin1String("<wd>"), work.path())),
                 qPrintable(printed));
        // Help and refused arguments may print several lines and have no effect on the registry to
        // check. The two actions must print exactly one line.
        if (exitCode != 2 && (args.contains(QLatin1String("--register")) ||
                              args.contains(QLatin1String("--remove")))) {
            QCOMPARE(printed.count(QLatin1Char('\n')), 1);
            if (exitCode == 0) {
                AliasRegistry registry(file);
                registry.load();
                const auto alias = registry.find(QStringLiteral("Trans_rus"));
                // After a removal find() gives nothing, and the null QString used then equals the
                // empty text in the row.
                QCOMPARE(alias ? alias->path : QString(),
                         QString(registered).replace(QLatin1String("<wd>"), work.path()));
            } else {
                // After a failed action the damaged registry must still hold its original bytes.
                QCOMPARE(readAll(file), before);
            }
        }
    }
};

QURAN_TEST(AliasRegistryTest)
QURAN_TEST(AliasToolsTest)
#include "tst_aliastools.moc"
