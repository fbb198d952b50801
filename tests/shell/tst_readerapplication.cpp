// The application object's exception report and the end of the run after a failed library
// load, seen from outside through the shell probe program.
#include "testregistry.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct ProbeRun
{
    int exitCode = -1;
    QStringList lines;
};

ProbeRun runProbe(const QStringList &args, const QStringList &extraEnv = {})
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const QString &pair : extraEnv)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(SHELL_PROBE), args);
    ProbeRun run;
    if (!probe.waitForFinished(30000)) {
        probe.kill();
        probe.waitForFinished();
        return run;
    }
    run.exitCode = probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -2;
    run.lines = QString::fromUtf8(probe.readAllStandardOutput())
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

} // namespace

class ReaderApplicationTest : public QObject
{
    Q_OBJECT
private slots:
    void exceptionsAreReportedAndTheLoopGoesOn()
    {
        const ProbeRun run = runProbe({QStringLiteral("exceptions")});
        QCOMPARE(run.exitCode, 0);
        // The text with its closing full stop; a thrown non-exception gives the empty text.
        QCOMPARE(run.lines.size(), 3);
        QCOMPARE(run.lines.last(), QStringLiteral("LOOP GOES ON"));
        QStringList boxes = run.lines.mid(0, 2);
        boxes.sort(); // a loaded machine may still show both boxes at once
        QCOMPARE(boxes,
                 (QStringList{QStringLiteral("BOX:"), QStringLiteral("BOX:the handler failed.")}));
    }

    void failedLibraryEndsTheRun_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("expected");
        const QString box = QStringLiteral("BOX:Unable to load the local DLL ");
        QTest::newRow("before the loop")
            << "nolibrary" << QStringList{box, QStringLiteral("NULL"), QStringLiteral("ENDED 1")};
        QTest::newRow("in a modal window")
            << "nolibrary-modal"
            << QStringList{box, QStringLiteral("MODAL ENDED"), QStringLiteral("ENDED 1")};
    }
    void failedLibraryEndsTheRun()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, expected);
        QTemporaryDir empty;
        const ProbeRun run = runProbe({mode, empty.path()});
        QCOMPARE(run.lines, expected);
        QCOMPARE(run.exitCode, 1);
    }

    void languageFromTheSystemLocale_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("language");
        QTest::newRow("ru_RU") << "ru_RU.UTF-8"
                               << "1102";
        QTest::newRow("ar_SA") << "ar_SA.UTF-8"
                               << "1101";
        QTest::newRow("en_US") << "en_US.UTF-8"
                               << "1101";
    }
    void languageFromTheSystemLocale()
    {
        QFETCH(QString, lang);
        QFETCH(QString, language);
        const ProbeRun run =
            runProbe({QStringLiteral("language")},
                     {QStringLiteral("LC_ALL=") + lang, QStringLiteral("LANG=") + lang});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.lines, QStringList{language});
    }
};

QURAN_TEST(ReaderApplicationTest)
#include "tst_readerapplication.moc"
