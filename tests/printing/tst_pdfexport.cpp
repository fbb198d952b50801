// The command-line export: its arguments, the export on a small installation found through a
// registered alias, its failures, and the reader program run with --export-pdf.
#include "content/aliasregistry.h"
#include "content/contentdatabase.h"
#include "content/worktable.h"
#include "printing/pdfexport.h"
#include "printing/transdatamodule.h"
#include "tests/common/testregistry.h"
#include "tests/printing/printingfixtures.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks the PDF export at three depths: the argument functions alone, exportTranslationPdf()
// called in this process, and the reader program run as a child. initTestCase() builds one
// installation with the records made here, registers its alias in a private configuration folder
// and tells the export which tables to open. The later tests share that installation, so those
// that change the working table or the environment put it back. The expected page and translation
// counts follow from these records. A function ending in _data supplies the rows for the test it
// is named after.
std::vector<fixtures::TranslationRow> tableRows()
{
    std::vector<fixtures::TranslationRow> rows;
    for (int aya = 1; aya <= 7; ++aya)
        rows.push_back(printfixtures::row(1, aya));
    // Starting at ayah 0 gives surah 78 six records, so the table holds 7 + 6 = 13. Changing
    // either loop, or the default picture height of 100, changes the counts expected in the tests
    // below.
    for (int aya = 0; aya <= 5; ++aya)
        rows.push_back(printfixtures::row(78, aya));
    return rows;
}

} // namespace

class PdfExportTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before the tests, and a failed check here keeps them from running on half
    // an installation.
    void initTestCase()
    {
        QVERIFY(m_install.isValid());
        QVERIFY(m_config.isValid());
        const QString tables = m_install.filePath(QStringLiteral("DB_ama"));
        QVERIFY(QDir().mkpath(tables));
        printfixtures::writeTables(tables, tableRows());
        QString error;
        QVERIFY2(!printfixtures::makeLibrary(m_install.path(), QStringLiteral("Ara2/quran_ara.dll"),
                                             printfixtures::printingLibrary(), &error)
                      .isEmpty(),
                 qPrintable(error));
        // The old value is kept for cleanupTestCase(). The variable has to point at m_config
        // before the registry is loaded and saved, or the alias would end up in the configuration
        // of whoever runs the tests.
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        AliasRegistry registry;
        registry.load();
        // Registered as Trans_rus but opened below as Trans_RUS, so the exports also depend on
        // alias names being matched without regard to case.
        registry.add({QStringLiteral("Trans_rus"), tables, QStringLiteral("PARADOX")});
        registry.save();
        // As the program's entry says: the tables the alias names.
        setPrintingTables(
            [] { return std::make_unique<ContentDatabase>(QStringLiteral("Trans_RUS")); });
    }

    void cleanupTestCase()
    {
        // A null value means the variable was not set at all; it is then removed, since putting
        // back an empty string would leave it set.
        if (m_savedConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_savedConfig);
    }

    void wanted_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("wanted");
        QTest::newRow("none") << QStringList() << false;
        QTest::newRow("other arguments") << QStringList{"-platform", "xcb"} << false;
        QTest::newRow("range without export") << QStringList{"--from", "78:1"} << false;
        QTest::newRow("export") << QStringList{"--export-pdf", "a.pdf"} << true;
        QTest::newRow("export with =") << QStringList{"--export-pdf=a.pdf"} << true;
        // Counts as a wish to export although the file is missing, so that the parser gets to
        // report it (see the "no file" row of arguments_data()).
        QTest::newRow("export without file") << QStringList{"--export-pdf"} << true;
    }
    void wanted()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, wanted);
        QCOMPARE(wantsPdfExport(arguments), wanted);
    }

    void arguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error"); // a part of the message; empty: accepted
        // Start and end as "SURAH:AYAH SURAH:AYAH"; left empty in the refused rows, where it is
        // not compared.
        QTest::addColumn<QString>("range");
        QTest::newRow("whole book by default") << QStringList{"--export-pdf", "a.pdf"} << ""
                                               << "1:1 114:6";
        QTest::newRow("both ends")
            << QStringList{"--export-pdf", "a.pdf", "--from", "78:3", "--to", "80:5"} << ""
            << "78:3 80:5";
        QTest::newRow("with =") << QStringList{"--from=114:2", "--export-pdf=a.pdf"} << ""
                                << "114:2 114:6";
        // The parser hands the ends on in the order given and does not swap them.
        QTest::newRow("ends reversed as the dialog takes them")
            << QStringList{"--export-pdf", "a.pdf", "--from", "80:1", "--to", "78:1"} << ""
            << "80:1 78:1";
        QTest::newRow("no file") << QStringList{"--export-pdf"} << "needs a value"
                                 << "";
        QTest::newRow("empty file") << QStringList{"--export-pdf="} << "needs a file name"
                                    << "";
        // Surah 1 and surahs from 78 on are accepted in the rows above; 77 lies just below the
        // second group.
        QTest::newRow("surah outside the reader")
            << QStringList{"--export-pdf", "a.pdf", "--from", "77:1"} << "Bad range"
            << "";
        // Surah 78 has 40 ayahs, so 41 is the first number past its end.
        QTest::newRow("ayah beyond the surah")
            << QStringList{"--export-pdf", "a.pdf", "--to", "78:41"} << "Bad range"
            << "";
        QTest::newRow("ayah 0") << QStringList{"--export-pdf", "a.pdf", "--to", "78:0"}
                                << "Bad range"
                                << "";
        QTest::newRow("not SURAH:AYAH")
            << QStringList{"--export-pdf", "a.pdf", "--from", "78"} << "Bad range"
            << "";
        QTest::newRow("range without value")
            << QStringList{"--export-pdf", "a.pdf", "--to"} << "needs a value"
            << "";
        // Without this refusal the export would write a file called "--from=78:1" and silently use
        // the default range.
        QTest::newRow("an option where the file name goes")
            << QStringList{"--export-pdf", "--from=78:1"} << "needs a file name"
            << "";
        QTest::newRow("an option and its value where the file name goes")
            << QStringList{"--export-pdf", "--from", "78:1", "--to", "78:2"} << "needs a file name"
            << "";
        // The bad file name has to be reported ahead of the stray "78:2" that follows it.
        QTest::newRow("an option-like file name with =")
            << QStringList{"--export-pdf=--to", "78:2"} << "needs a file name"
            << "";
        QTest::newRow("unknown argument")
            << QStringList{"--export-pdf", "a.pdf", "--frm", "78:1"} << "Unknown argument"
            << "";
    }
    void arguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QFETCH(QString, range);
        const auto parsed = parsePdfExportArguments(arguments);
        // The parser returns either a message or a request; a null pointer here means that it
        // accepted the arguments.
        const QString *problem = std::get_if<QString>(&parsed);
        if (error.isEmpty()) {
            // The inner test of the pointer keeps the message from dereferencing null on success.
            // A refusal returns here, so the std::get below cannot throw.
            QVERIFY2(!problem, problem ? qPrintable(*problem) : "");
            const PdfExportRequest &request = std::get<PdfExportRequest>(parsed);
            QCOMPARE(request.file, QStringLiteral("a.pdf"));
            QCOMPARE(QStringLiteral("%1:%2 %3:%4")
                         .arg(request.range.start.sora)
                         .arg(request.range.start.aya)
                         .arg(request.range.end.sora)
                         .arg(request.range.end.aya),
                     range);
        } else {
            QVERIFY(problem);
            QVERIFY2(problem->contains(error), qPrintable(*problem));
        }
    }

    // Runs the whole export without a child process, catching its output through setup.say.
    void exportsInProcess()
    {
        QStringList said;
        PdfExportSetup setup;
        setup.workingDir = m_install.path();
        // Arabic is fixed here so that the result does not depend on the machine's locale; its
        // library is the one initTestCase() built.
        setup.localeLanguage = [] { return InterfaceLanguage::Arabic; };
        setup.say = [&](const QString &line) { said << line; };
        const QString file = m_install.filePath(QStringLiteral("range.pdf"));
        PdfExportRequest request;
        request.file = file;
        // Takes the 7 records of surah 1 and ayahs 0 to 4 of surah 78: 7 + 5 = 12.
        request.range = {{1, 1}, {78, 4}};
        QCOMPARE(exportTranslationPdf(request, setup), int(exportDone));
        // 12 records of 100-pixel pictures: 4 under the title, 5, 3.
        QCOMPARE(printfixtures::pdfPageCount(fixtures::readBytes(file)), 3);
        // Success is reported in exactly one line, which carries both counts.
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains(QLatin1String("3 page(s), 12 translation(s)")),
                 qPrintable(said[0]));
        // The working table's file is left alone.
        ContentDatabase tables{TableFolder{m_install.filePath(QStringLiteral("DB_ama"))}};
        // The tables are opened by folder here, without the alias. A selection stored in
        // transTemp.db during the export would show up as keys.
        QVERIFY(WorkTable(tables).keys().isEmpty());
    }

    // The export needs no file of the working table: a missing or empty one is no failure,
    // and the export leaves the folder as it found it.
    void workTableMissingOrEmpty_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("missing") << false;
        QTest::newRow("empty") << true;
    }
    void workTableMissingOrEmpty()
    {
        QFETCH(bool, present);
        const QString workFile = m_install.filePath(QStringLiteral("DB_ama/transTemp.db"));
        const QByteArray before = fixtures::readBytes(workFile);
        // Guards the restore below: an unreadable file would give empty bytes, and writing those
        // back would damage the table for later tests.
        QVERIFY(!before.isEmpty());
        // Puts the file back from its destructor, because a failed QVERIFY or QCOMPARE returns
        // from the function at once and would skip a plain restore at the end.
        struct Restore
        {
            QString file;
            QByteArray bytes;
            ~Restore()
            {
                QFile out(file);
                if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    out.write(bytes);
            }
        } restore{workFile, before};
        // Comes after the Restore object exists, so the file is written back however the test
        // ends.
        QVERIFY(QFile::remove(workFile));
        // Opening for writing creates a file of zero bytes, and the end of the block closes it
        // before the export runs.
        if (present) {
            QFile empty(workFile);
            QVERIFY(empty.open(QIODevice::WriteOnly));
        }
        QStringList said;
        PdfExportSetup setup;
        setup.workingDir = m_install.path();
        setup.localeLanguage = [] { return InterfaceLanguage::Arabic; };
        setup.say = [&](const QString &line) { said << line; };
        PdfExportRequest request;
        request.file = m_install.filePath(QStringLiteral("scratchless.pdf"));
        request.range = {{1, 1}, {78, 4}};
        QCOMPARE(exportTranslationPdf(request, setup), int(exportDone));
        // Same range as in exportsInProcess(), so the same 12 records on 3 pages: the state of the
        // working table must not alter the output.
        QCOMPARE(printfixtures::pdfPageCount(fixtures::readBytes(request.file)), 3);
        QCOMPARE(said.size(), 1);
        // A missing file must not be created, and an empty one must not be removed.
        QCOMPARE(QFileInfo::exists(workFile), present);
        QFile::remove(request.file);
    }

    void failures_data()
    {
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("alias");
        QTest::addColumn<QString>("message");
        // Ara2/quran_ara.dll is the one library in the installation, so Russian finds none.
        QTest::newRow("no library for the language")
            << InterfaceLanguage::Russian << "ok.pdf" << true << "Unable to load the local DLL";
        QTest::newRow("file in a missing folder")
            << InterfaceLanguage::Arabic << "missing/ok.pdf" << true << "Cannot write the file";
        QTest::newRow("alias not registered")
            << InterfaceLanguage::Arabic << "ok.pdf" << false << "linkdb";
    }
    // Each row breaks one thing and expects exportFailed, a single line naming the problem, and no
    // output file.
    void failures()
    {
        QFETCH(InterfaceLanguage, language);
        QFETCH(QString, file);
        QFETCH(bool, alias);
        QFETCH(QString, message);
        // A fresh, empty configuration folder hides the alias without touching the registry in
        // m_config.
        QTemporaryDir otherConfig;
        if (!alias)
            qputenv("XDG_CONFIG_HOME", otherConfig.path().toLocal8Bit());
        QStringList said;
        PdfExportSetup setup;
        setup.workingDir = m_install.path();
        setup.localeLanguage = [language] { return language; };
        setup.say = [&](const QString &line) { said << line; };
        PdfExportRequest request;
        request.file = m_install.filePath(file);
        const int status = exportTranslationPdf(request, setup);
        // Put back before the first check: a failing check returns early, and the tests after it
        // would look for the alias in a folder that is deleted by then.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        QCOMPARE(status, int(exportFailed));
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains(message), qPrintable(said[0]));
        QVERIFY(!QFile::exists(request.file));
    }

    // A device that takes nothing (a full disk): the export fails, says which file, and
    // leaves the device alone.
    void fullDevice()
    {
        QStringList said;
        PdfExportSetup setup;
        setup.workingDir = m_install.path();
        setup.localeLanguage = [] { return InterfaceLanguage::Arabic; };
        setup.say = [&](const QString &line) { said << line; };
        PdfExportRequest request;
        // Linux lets this device be opened for writing and then fails the writes for lack of
        // space, so the error comes later than with a missing folder, where the file cannot even
        // be opened.
        request.file = QStringLiteral("/dev/full");
        request.range = {{78, 1}, {78, 1}};
        QCOMPARE(exportTranslationPdf(request, setup), int(exportFailed));
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains(QLatin1String("Cannot write the file /dev/full")),
                 qPrintable(said[0]));
        QVERIFY(QFileInfo(QStringLiteral("/dev/full")).exists());
    }

    // Expected exit statuses: 0 for a finished export, 1 for a failure while running, 2 for
    // refused arguments.
    void program_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("pages"); // of out.pdf; 0: no file
        // The range starts at ayah 1, yet the record of ayah 0 comes along, which makes 6. Four
        // fit under the title and two go on the second page.
        QTest::newRow("a range") << QStringList{"--export-pdf", "out.pdf", "--from",
                                                "78:1",         "--to",    "78:5"}
                                 << "C.UTF-8" << 0 << "2 page(s), 6 translation(s)" << 2;
        // The default range runs to 114:6, but the table holds 13 records: 4 + 5 + 4 on three
        // pages.
        QTest::newRow("the whole book the table holds")
            << QStringList{"--export-pdf", "out.pdf"} << "C.UTF-8" << 0
            << "3 page(s), 13 translation(s)" << 3;
        QTest::newRow("bad range") << QStringList{"--export-pdf", "out.pdf", "--to", "78:99"}
                                   << "C.UTF-8" << 2 << "Bad range" << 0;
        QTest::newRow("Russian locale without its library")
            << QStringList{"--export-pdf", "out.pdf"} << "ru_RU.UTF-8" << 1
            << "Unable to load the local DLL" << 0;
        QTest::newRow("unwritable file") << QStringList{"--export-pdf", "no/such/out.pdf"}
                                         << "C.UTF-8" << 1 << "Cannot write the file" << 0;
        // The 0 refers to out.pdf, which must not appear when another target was named.
        QTest::newRow("full device")
            << QStringList{"--export-pdf", "/dev/full", "--from", "78:1", "--to", "78:1"}
            << "C.UTF-8" << 1 << "Cannot write the file /dev/full" << 0;
        QTest::newRow("an option where the file name goes")
            << QStringList{"--export-pdf", "--from=78:1"} << "C.UTF-8" << 2
            << "Usage: Quran --export-pdf FILE" << 0;
        // The reader itself: a mistyped or misplaced option never starts it, and without a
        // display it says what it needs instead of aborting.
        QTest::newRow("a mistyped option")
            << QStringList{"--expot-pdf", "out.pdf"} << "C.UTF-8" << 2
            << "Quran: unknown option --expot-pdf\nUsage: Quran [--export-pdf FILE" << 0;
        QTest::newRow("a range without the export")
            << QStringList{"--from", "78:1"} << "C.UTF-8" << 2 << "unknown option --from" << 0;
        QTest::newRow("a stray word") << QStringList{"out.pdf"} << "C.UTF-8" << 2
                                      << "unknown option out.pdf" << 0;
        QTest::newRow("no display") << QStringList{} << "C.UTF-8" << 1
                                    << "an X11 display is needed" << 0;
        // These are options of Qt itself, one with a separate value. They must pass the check for
        // unknown options and reach the one for a display, hence status 1 and not 2.
        QTest::newRow("no display, a toolkit option")
            << QStringList{"-reverse", "--style", "Fusion"} << "C.UTF-8" << 1
            << "an X11 display is needed" << 0;
    }
    // Runs the reader in the installation folder, so that relative file names land there, and
    // checks its status, its messages and the file it leaves.
    void program()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, locale);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(int, pages);
        const QString out = m_install.filePath(QStringLiteral("out.pdf"));
        // An out.pdf from an earlier row would otherwise satisfy, or spoil, the check at the end.
        QFile::remove(out);
        QProcess quran;
        quran.setWorkingDirectory(m_install.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        // LC_ALL overrides the other locale variables, so the row alone decides the language.
        env.insert(QStringLiteral("LC_ALL"), locale);
        // With no display and no chosen platform, the export rows prove that exporting needs
        // neither, and the rows without export get the message about X11.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        quran.setProcessEnvironment(env);
        quran.start(QStringLiteral(QURAN_PROGRAM), arguments);
        // Also false when the program could not be started at all.
        QVERIFY(quran.waitForFinished(60000));
        // The summary of a successful export is expected on standard error too, as the first rows
        // show.
        const QString errors = QString::fromLocal8Bit(quran.readAllStandardError());
        // An exit code means something only after a normal exit; an abort would be caught here.
        QCOMPARE(quran.exitStatus(), QProcess::NormalExit);
        // QVERIFY2 is used in place of QCOMPARE so that a wrong status shows what the program
        // printed.
        QVERIFY2(quran.exitCode() == status, qPrintable(errors));
        QVERIFY2(errors.contains(message), qPrintable(errors));
        if (pages)
            QCOMPARE(printfixtures::pdfPageCount(fixtures::readBytes(out)), pages);
        else
            QVERIFY(!QFile::exists(out));
        // No file is ever named after an option.
        QCOMPARE(QDir(m_install.path()).entryList({QStringLiteral("-*")}), QStringList());
    }

    // --help and --version answer on standard output and end with status 0, without a window
    // or an installation.
    void helpAndVersion_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("output");
        QTest::newRow("help") << "--help"
                              << "Usage: Quran [--export-pdf FILE";
        // Help wins over an export in the same command line; the check for an empty folder in
        // helpAndVersion() proves that x.pdf was not written.
        QTest::newRow("help among others") << "--export-pdf=x.pdf --help"
                                           << "--version ";
        QTest::newRow("version") << "--version"
                                 << "Quran 1.0";
    }
    void helpAndVersion()
    {
        QFETCH(QString, argument);
        QFETCH(QString, output);
        QTemporaryDir empty;
        QProcess quran;
        quran.setWorkingDirectory(empty.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        // The offscreen platform needs no display, so the lack of one cannot be what decides the
        // result.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        quran.setProcessEnvironment(env);
        quran.start(QStringLiteral(QURAN_PROGRAM), argument.split(QLatin1Char(' ')));
        QVERIFY(quran.waitForFinished(30000));
        QCOMPARE(quran.exitStatus(), QProcess::NormalExit);
        QCOMPARE(quran.exitCode(), 0);
        const QString said = QString::fromLocal8Bit(quran.readAllStandardOutput());
        QVERIFY2(said.contains(output), qPrintable(said));
        QCOMPARE(QDir(empty.path()).entryList(QDir::Files), QStringList());
    }

private:
    // Root of the installation: DB_ama with the tables, Ara2 with the library, and the exported
    // files. Deleted with the test object.
    QTemporaryDir m_install;
    // Stands in for the user's configuration folder and holds the saved alias, which child
    // processes read as well.
    QTemporaryDir m_config;
    QByteArray m_savedConfig;
};

QURAN_TEST(PdfExportTest)
#include "tst_pdfexport.moc"
