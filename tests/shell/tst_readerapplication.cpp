// The application object's exception report and the end of the run after a failed library
// load, seen from outside through the shell probe program.
#include "shell/faulttexts.h"
#include "tests/common/testregistry.h"
#include "tests/shell/testdll.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Starts the shell probe program as a separate process for each case and compares its printed
// lines and exit code with the expected ones. The first argument picks the scenario, and some
// scenarios take a folder as the second. runProbe sets up the environment, waits for the end and
// returns a ProbeRun, which the tests compare line by line, so the order of the output counts too.
struct ProbeRun
{
    // Stays -1 when the probe did not start or finish in time; -2 stands for a crash. Neither
    // matches the 0 or 1 the tests expect.
    int exitCode = -1;
    QStringList lines;
};

ProbeRun runProbe(const QStringList &args, const QStringList &extraEnv = {})
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Splits at the first '=' only, since a value may hold more: "QT_LOGGING_RULES=quran.*=true"
    // gives the value "quran.*=true". These pairs go in last and replace inherited variables of
    // the same name.
    for (const QString &pair : extraEnv)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(SHELL_PROBE), args);
    ProbeRun run;
    if (!probe.waitForFinished(30000)) {
        // The second wait lets the killed process end before the QProcess object is destroyed. The
        // output is dropped, so a timeout shows as an empty list.
        probe.kill();
        probe.waitForFinished();
        return run;
    }
    run.exitCode = probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -2;
    // Empty lines are skipped, but a report with an empty text still counts because of its "BOX:"
    // prefix. Standard error is not part of the comparison.
    run.lines = QString::fromUtf8(probe.readAllStandardOutput())
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

} // namespace

// The tests share no state: environment, logging rules and exit code belong to a whole process, so
// each case gets its own.
class ReaderApplicationTest : public QObject
{
    Q_OBJECT
private slots:
    void exceptionsAreReportedAndTheLoopGoesOn()
    {
        const ProbeRun run = runProbe({QStringLiteral("exceptions")});
        QCOMPARE(run.exitCode, 0);
        // The texts with their closing full stop; a thrown non-exception gives the empty text.
        QCOMPARE(run.lines, (QStringList{QStringLiteral("BOX:the handler failed."),
                                         QStringLiteral("BOX:the slot failed."),
                                         QStringLiteral("BOX:"), QStringLiteral("LOOP GOES ON")}));
    }

    void failedLibraryEndsTheRun_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("expected");
        // The closing space belongs to the expected line, as the comparison is exact.
        const QString box = QStringLiteral("BOX:Unable to load the local DLL ");
        QTest::newRow("before the loop")
            << "nolibrary" << QStringList{box, QStringLiteral("NULL"), QStringLiteral("ENDED 1")};
        QTest::newRow("in a modal window")
            << "nolibrary-modal"
            << QStringList{box, QStringLiteral("MODAL ENDED"), QStringLiteral("ENDED 1")};
        // The start window is never shown, and no reading window opens.
        QTest::newRow("the whole entry")
            << "start-nolibrary" << QStringList{box, QStringLiteral("ENDED 1 WINDOWS 0")};
    }
    void failedLibraryEndsTheRun()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, expected);
        // A fresh folder has no library in it, which is what makes the load fail.
        QTemporaryDir empty;
        const ProbeRun run = runProbe({mode, empty.path()});
        QCOMPARE(run.lines, expected);
        QCOMPARE(run.exitCode, 1);
    }

    // Forms of the run that cannot be made (a missing alias or table) are reported in the
    // interface language and the start window still comes; the user ends the run normally.
    void missingFormsDoNotEndTheRun()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("rus2")));
        TestDllSpec spec;
        // The library has this one string and no RCDATA, enough for the run to get past loading
        // and reach the missing table.
        spec.strings[132] = QStringLiteral("DejaVu Sans");
        QString error;
        QVERIFY2(!buildTestDll(folder.filePath(QStringLiteral("rus2")),
                               QStringLiteral("quran_rus.dll"), spec, &error)
                      .isEmpty(),
                 qPrintable(error));
        const ProbeRun run = runProbe({QStringLiteral("start-noforms"), folder.path()});
        // The expected text comes from faulttext itself, so the test fixes the language and the
        // path but not the wording.
        QCOMPARE(run.lines, (QStringList{QStringLiteral("BOX:") +
                                             faulttext::tableMissing(
                                                 InterfaceLanguage::Russian,
                                                 QStringLiteral("/inst/DB_ama/Translations.db")),
                                         QStringLiteral("WINDOWS 1"), QStringLiteral("ENDED 0")}));
        QCOMPARE(run.exitCode, 0);
    }

    // Here the error leaves the run as a whole: it is still reported, but the exit code is 1,
    // unlike errors thrown in handlers, after which the loop continues and the code is 0.
    void errorEscapingTheRunIsAFailure()
    {
        QTemporaryDir folder;
        const ProbeRun run = runProbe({QStringLiteral("start-broken"), folder.path()});
        QCOMPARE(run.lines,
                 (QStringList{QStringLiteral("BOX:no locale."), QStringLiteral("ENDED 1")}));
        QCOMPARE(run.exitCode, 1);
    }

    // A quiet console: the reader's diagnostics, the libraries' plain debug lines and the
    // media library's warnings are off unless QT_LOGGING_RULES asks for them.
    void quietConsole_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("expected");
        // The empty rule is still passed on, so a QT_LOGGING_RULES set on the developer's machine
        // cannot change the result.
        QTest::newRow("by default") << ""
                                    << "content 0 shell 0 default 0 media 16";
        QTest::newRow("the reader's debug lines asked for")
            << "quran.*.debug=true"
            << "content 1 shell 0 default 0 media 32";
        // Without a ".debug" suffix the rule covers every message type, which switches shell on as
        // well; the row above leaves it at 0.
        QTest::newRow("all of the reader's diagnostics") << "quran.*=true"
                                                         << "content 1 shell 1 default 0 media 32";
        // Naming one category leaves media at its default of 16; the two wildcard rows raise it to
        // 32.
        QTest::newRow("one category") << "quran.content.debug=true"
                                      << "content 1 shell 0 default 0 media 16";
    }
    void quietConsole()
    {
        QFETCH(QString, rules);
        QFETCH(QString, expected);
        const ProbeRun run =
            runProbe({QStringLiteral("logging")}, {QStringLiteral("QT_LOGGING_RULES=") + rules});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.lines, QStringList{expected});
    }

    void languageFromTheSystemLocale_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("language");
        QTest::newRow("ru_RU") << "ru_RU.UTF-8"
                               << "1102";
        QTest::newRow("ar_SA") << "ar_SA.UTF-8"
                               << "1101";
        // A locale that is neither Russian nor Arabic gives the same value as the Arabic one.
        QTest::newRow("en_US") << "en_US.UTF-8"
                               << "1101";
    }
    void languageFromTheSystemLocale()
    {
        QFETCH(QString, lang);
        QFETCH(QString, language);
        // LC_ALL outranks LANG and the single LC_ variables, so setting both keeps the machine's
        // own locale out of the result.
        const ProbeRun run =
            runProbe({QStringLiteral("language")},
                     {QStringLiteral("LC_ALL=") + lang, QStringLiteral("LANG=") + lang});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.lines, QStringList{language});
    }
};

QURAN_TEST(ReaderApplicationTest)
#include "tst_readerapplication.moc"
