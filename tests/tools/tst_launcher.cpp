// The launcher quran-reader: when it registers the alias, the reader's arguments it hands on,
// and the program itself started from / through a link, with a stand-in reader that tells where
// it ran and with what.
#include "content/aliasregistry.h"
#include "tests/common/testregistry.h"
#include "tools/launcher.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened reads as "<missing>", so a comparison tells an absent file from an
// empty one and fails with a readable value.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The parent folders are made first because QFile does not create them. A short write counts as a
// failure. The bytes are flushed when the local QFile closes on return, before the caller starts
// anything that reads the file.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Loads the file into a registry of its own, so the tests check what reached the disk and not what
// the registry under test holds in memory. An absent alias gives an empty string.
QString aliasPath(const QString &registryFile)
{
    AliasRegistry registry(registryFile);
    registry.load();
    const auto alias = registry.find(QStringLiteral("Trans_rus"));
    return alias ? alias->path : QString();
}

} // namespace

// Qt Test runs a function once for each row of its _data partner, and QFETCH picks up the columns
// by name. The functions that touch files make a new QTemporaryDir per run, so no row sees the
// registry of another.
class LauncherTest : public QObject
{
    Q_OBJECT
private slots:
    // <inst> is the installation folder, <link> a symbolic link to it.
    void ensureAlias_data()
    {
        QTest::addColumn<QByteArray>("before"); // "" for no file
        QTest::addColumn<bool>("registers");
        QTest::addColumn<QString>("after"); // PATH of Trans_rus afterwards
        QTest::newRow("no registry") << QByteArray() << true << "<inst>/DB_ama";
        QTest::newRow("only other aliases")
            << QByteArray("[Other]\nPATH=/srv/x\nDEFAULT DRIVER=PARADOX\n") << true
            << "<inst>/DB_ama";
        QTest::newRow("another folder")
            << QByteArray("[Trans_rus]\nPATH=/old/DB_ama\nDEFAULT DRIVER=PARADOX\n") << true
            << "<inst>/DB_ama";
        // From here on some rows expect false: the alias already leads to this folder, so the file
        // must stay byte for byte as it was.
        QTest::newRow("this folder")
            << QByteArray("[Trans_rus]\nPATH=<inst>/DB_ama\nDEFAULT DRIVER=PARADOX\n") << false
            << "<inst>/DB_ama";
        // The section name and the driver differ from the usual ones in case only, which must
        // still count as the same alias.
        QTest::newRow("this folder, the name in other letters")
            << QByteArray("[TRANS_RUS]\nPATH=<inst>/DB_ama\nDEFAULT DRIVER=paradox\n") << false
            << "<inst>/DB_ama";
        // The link and the folder are different strings for one place. The alias counts as right
        // and keeps the link in its path.
        QTest::newRow("this folder through a link")
            << QByteArray("[Trans_rus]\nPATH=<link>/DB_ama\nDEFAULT DRIVER=PARADOX\n") << false
            << "<link>/DB_ama";
        // The words "on disk" in this row's name are looked up by ensureAlias() to choose the
        // folder it creates. Renaming the row without them would create DB_ama instead.
        QTest::newRow("this folder, the table folder spelled as on disk")
            << QByteArray("[Trans_rus]\nPATH=<inst>/db_AMA\nDEFAULT DRIVER=PARADOX\n") << false
            << "<inst>/db_AMA";
        // The path is already right, so "after" alone could not show a change. The expected true
        // is what proves that the driver is compared too.
        QTest::newRow("this folder, another driver")
            << QByteArray("[Trans_rus]\nPATH=<inst>/DB_ama\nDEFAULT DRIVER=DBASE\n") << true
            << "<inst>/DB_ama";
    }
    void ensureAlias()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, registers);
        QFETCH(QString, after);
        QTemporaryDir dir;
        const QString inst = dir.filePath("inst"), link = dir.filePath("link");
        // The table folder as a folder copied from Windows may spell it.
        const bool onDiskSpelling = QByteArray(QTest::currentDataTag()).contains("on disk");
        QVERIFY(QDir().mkpath(inst + (onDiskSpelling ? "/db_AMA" : "/DB_ama")));
        QVERIFY(QFile::link(inst, link));
        // The text is taken by value, so the fetched columns keep their placeholders. The same
        // function fills in the registry written before and the path expected after.
        auto expand = [&](QByteArray text) {
            return text.replace("<inst>", inst.toUtf8()).replace("<link>", link.toUtf8());
        };
        const QString file = dir.filePath("config/QuranReader/aliases.conf");
        // For an empty "before" not even the folder config/QuranReader exists, so registering has
        // to manage without it.
        if (!before.isEmpty())
            QVERIFY(writeFile(file, expand(before)));

        AliasRegistry registry(file);
        QCOMPARE(launcher::ensureAlias(registry, inst), registers);
        QCOMPARE(aliasPath(file), QString::fromUtf8(expand(after.toUtf8())));
        // A registry that was right is compared byte by byte. One that was changed must still hold
        // the entries of other aliases.
        if (!registers)
            QCOMPARE(readAll(file), expand(before)); // not even written again
        else if (before.contains("[Other]"))
            QVERIFY(readAll(file).contains("[Other]"));
    }

    void damagedRegistryIsReportedAndKept()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("aliases.conf");
        QVERIFY(writeFile(file, "junk\n"));
        AliasRegistry registry(file);
        // The error must come before anything is written: the next comparison finds the same
        // bytes, so a damaged file is not replaced by a new registry.
        QVERIFY_THROWS_EXCEPTION(AliasError, launcher::ensureAlias(registry, dir.path()));
        QCOMPARE(readAll(file), QByteArray("junk\n"));
    }

    // The rows are resolved against /home/u, the folder passed in by readerArguments(), so
    // out/a.pdf becomes /home/u/out/a.pdf. No such folder has to exist.
    void readerArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("handedOn");
        QTest::newRow("none") << QStringList() << QStringList();
        QTest::newRow("Qt options pass") << QStringList{"-platform", "xcb", "-reverse"}
                                         << QStringList{"-platform", "xcb", "-reverse"};
        QTest::newRow("relative export file")
            << QStringList{"--export-pdf", "out/a.pdf", "--from", "114:1"}
            << QStringList{"--export-pdf", "/home/u/out/a.pdf", "--from", "114:1"};
        QTest::newRow("relative export file after =")
            << QStringList{"--to=114:6", "--export-pdf=a.pdf"}
            << QStringList{"--to=114:6", "--export-pdf=/home/u/a.pdf"};
        QTest::newRow("absolute export file") << QStringList{"--export-pdf", "/tmp/a.pdf"}
                                              << QStringList{"--export-pdf", "/tmp/a.pdf"};
        // The word after --export-pdf is an option here and must not be taken for a file name, or
        // --from would turn into /home/u/--from.
        QTest::newRow("export file missing: the reader says so")
            << QStringList{"--export-pdf", "--from", "78:1"}
            << QStringList{"--export-pdf", "--from", "78:1"};
        // An empty name stays empty. Joined to the folder it would name the folder /home/u itself.
        QTest::newRow("export file empty")
            << QStringList{"--export-pdf="} << QStringList{"--export-pdf="};
        QTest::newRow("a range is not a file")
            << QStringList{"--from", "78:1", "--export-pdf", "b.pdf"}
            << QStringList{"--from", "78:1", "--export-pdf", "/home/u/b.pdf"};
    }
    void readerArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, handedOn);
        QCOMPARE(launcher::readerArguments(arguments, "/home/u"), handedOn);
    }

    // The program, copied into an installation folder beside a stand-in reader and started from
    // / through a link from another folder, as /usr/bin/quran-reader is.
    void startsTheReaderInItsFolder_data()
    {
        QTest::addColumn<QByteArray>("before"); // registry content, "" for none
        QTest::addColumn<bool>("reader");       // whether a reader is there
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said"); // on standard error
        QTest::addColumn<QString>("aliasAfter");
        QTest::newRow("no alias") << QByteArray() << true << 3 << ""
                                  << "<inst>/DB_ama";
        QTest::newRow("stale alias")
            << QByteArray("[Trans_rus]\nPATH=/old/DB_ama\nDEFAULT DRIVER=PARADOX\n") << true << 3
            << ""
            << "<inst>/DB_ama";
        // "<unread>" marks a registry that is compared as raw bytes, since loading the damaged
        // file through aliasPath() is no way to check it.
        QTest::newRow("damaged registry: told, and the reader still starts")
            << QByteArray("junk\n") << true << 3 << "quran-reader: The alias registry"
            << "<unread>";
        // The alias is expected even though no reader can be started, so registering must not
        // depend on the start succeeding.
        QTest::newRow("no reader")
            << QByteArray() << false << 127 << "quran-reader: cannot start <inst>/Quran"
            << "<inst>/DB_ama";
    }
    void startsTheReaderInItsFolder()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, reader);
        QFETCH(int, status);
        QFETCH(QString, said);
        QFETCH(QString, aliasAfter);
        QTemporaryDir dir;
        // The reported folder and the error text are compared as strings with resolved paths. If
        // the temporary folder were itself reached through a link, an unresolved path would not
        // match.
        const QString inst = QDir(dir.path()).canonicalPath() + "/inst";
        QVERIFY(QDir().mkpath(inst + "/DB_ama"));
        QVERIFY(QDir().mkpath(dir.filePath("bin")));
        QVERIFY(QFile::copy(QStringLiteral(LAUNCHER_PROGRAM), inst + "/quran-reader"));
        QVERIFY(QFile::setPermissions(inst + "/quran-reader",
                                      QFile::permissions(QStringLiteral(LAUNCHER_PROGRAM))));
        // The target is relative to the folder of the link, so it leads from bin/ to
        // inst/quran-reader whatever the current folder is.
        QVERIFY(QFile::link("../inst/quran-reader", dir.filePath("bin/quran-reader")));
        const QString report = dir.filePath("report.txt");
        if (reader) {
            QVERIFY(writeFile(inst + "/Quran", "#!/bin/sh\npwd > \"$REPORT\"\n"
                                               "for a in \"$0\" \"$@\"; do echo \"$a\" >> "
                                               "\"$REPORT\"; done\nexit 3\n"));
            QVERIFY(QFile::setPermissions(inst + "/Quran",
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        const QString registry = dir.filePath("config/QuranReader/aliases.conf");
        if (!before.isEmpty())
            QVERIFY(writeFile(registry, before));

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Leads the launcher to the registry in the temporary folder, so the test neither reads
        // nor changes the one of the user running it.
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("REPORT", report);
        process.setProcessEnvironment(env);
        // A folder other than the installation folder shows that the launcher changes to the
        // latter, and makes the expected export file plain: a.pdf seen from / is /a.pdf.
        process.setWorkingDirectory("/");
        process.start(dir.filePath("bin/quran-reader"),
                      {"--export-pdf", "a.pdf", "-platform", "offscreen"});
        // This is false for a program that could not be started as well as for one still running
        // after 30 seconds.
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), status);
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        if (said.isEmpty())
            QVERIFY2(errors.isEmpty(), qPrintable(errors));
        else
            QVERIFY2(errors.startsWith(QString(said).replace("<inst>", inst)), qPrintable(errors));

        if (aliasAfter == "<unread>")
            QCOMPARE(readAll(registry), before);
        else
            QCOMPARE(aliasPath(registry), QString(aliasAfter).replace("<inst>", inst));
        if (reader) {
            // In the installation folder, with the export file taken relative to /.
            QCOMPARE(QString::fromLocal8Bit(readAll(report)).split('\n', Qt::SkipEmptyParts),
                     QStringList({inst, inst + "/Quran", "--export-pdf", "/a.pdf", "-platform",
                                  "offscreen"}));
        }
    }
};

QURAN_TEST(LauncherTest)
#include "tst_launcher.moc"
