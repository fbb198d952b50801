#include "tests/shell/testdll.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

bool run(const QString &program, const QStringList &args, const QString &dir, QString *error)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        *error = program + QStringLiteral(" is not on the PATH (scripts/deps.sh installs it)");
        return false;
    }
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start(path, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error = program + QStringLiteral(" failed: ") +
                 QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

QByteArray quoted(const QString &text)
{
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        if (c == '"')
            out += "\"\"";
        else
            out += c;
    }
    return out + '"';
}

} // namespace

QString buildTestDll(const QString &dir, const QString &name, const TestDllSpec &spec,
                     QString *error)
{
    const QString base = QFileInfo(name).completeBaseName();
    QByteArray rc;
    for (auto it = spec.rcData.cbegin(); it != spec.rcData.cend(); ++it) {
        const QString dataFile = QStringLiteral("%1_rc%2.bin").arg(base).arg(it.key());
        QFile data(dir + QLatin1Char('/') + dataFile);
        if (!data.open(QIODevice::WriteOnly) || data.write(it.value()) != it.value().size()) {
            *error = QStringLiteral("cannot write ") + data.fileName();
            return {};
        }
        rc += QByteArray::number(it.key()) + " RCDATA \"" + dataFile.toUtf8() + "\"\n";
    }
    if (!spec.strings.isEmpty()) {
        rc += "STRINGTABLE\nBEGIN\n";
        for (auto it = spec.strings.cbegin(); it != spec.strings.cend(); ++it)
            rc += "  " + QByteArray::number(it.key()) + " " + quoted(it.value()) + "\n";
        rc += "END\n";
    }
    QFile script(dir + QLatin1Char('/') + base + QStringLiteral(".rc"));
    if (!script.open(QIODevice::WriteOnly) || script.write(rc) != rc.size()) {
        *error = QStringLiteral("cannot write ") + script.fileName();
        return {};
    }
    script.close();

    const QString object = base + QStringLiteral(".o");
    // No C preprocessor is installed with the binutils; the scripts need none.
    QStringList windres{QStringLiteral("--preprocessor=cat"),
                        QStringLiteral("-c"),
                        QStringLiteral("65001"),
                        QStringLiteral("-i"),
                        base + QStringLiteral(".rc"),
                        QStringLiteral("-o"),
                        object};
    if (spec.pe32)
        windres = QStringList{QStringLiteral("-F"), QStringLiteral("pe-i386")} + windres;
    if (!run(QStringLiteral("x86_64-w64-mingw32-windres"), windres, dir, error))
        return {};
    // The mingw linker lacks the i386pe script; the system linker has the emulation and it.
    const QString linker =
        spec.pe32 ? QStringLiteral("ld") : QStringLiteral("x86_64-w64-mingw32-ld");
    QStringList ld{QStringLiteral("--dll"),
                   QStringLiteral("-e"),
                   QStringLiteral("0"),
                   QStringLiteral("-s"),
                   QStringLiteral("-o"),
                   name,
                   object};
    if (spec.pe32)
        ld = QStringList{QStringLiteral("-m"), QStringLiteral("i386pe")} + ld;
    if (!run(linker, ld, dir, error))
        return {};
    return dir + QLatin1Char('/') + name;
}
