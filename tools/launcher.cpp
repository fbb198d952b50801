#include "tools/launcher.h"

#include "content/pathcase.h"
#include "tools/aliastools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace launcher {

namespace {

const QString exportOption = QStringLiteral("--export-pdf");

bool sameFolder(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

// The folder of this program, with the links that lead to it resolved: /usr/bin/quran-reader
// is a link to the program in the installation folder.
QString ownFolder(const char *argv0)
{
    QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (self.isEmpty())
        self = QFileInfo(QFile::decodeName(argv0)).canonicalFilePath();
    return QFileInfo(self).absolutePath();
}

void warn(const QString &text)
{
    std::fprintf(stderr, "quran-reader: %s\n", text.toLocal8Bit().constData());
}

} // namespace

bool ensureAlias(AliasRegistry &registry, const QString &folder)
{
    registry.load();
    if (const auto alias = registry.find(aliastools::aliasName)) {
        // The table folder as it is spelled on disk, when its letter case differs.
        const QString tables = findPathNoCase(folder, QStringLiteral("DB_ama"));
        if (alias->driver.compare(aliastools::aliasDriver, Qt::CaseInsensitive) == 0 &&
            (sameFolder(alias->path, aliastools::aliasPathFor(folder)) ||
             sameFolder(alias->path, tables)))
            return false;
    }
    aliastools::registerAlias(registry, folder);
    return true;
}

QStringList readerArguments(const QStringList &arguments, const QString &callerDir)
{
    QStringList result = arguments;
    const QDir caller(callerDir);
    for (qsizetype i = 0; i < result.size(); ++i) {
        QString &argument = result[i];
        if (argument == exportOption) {
            if (i + 1 < result.size() && !result[i + 1].startsWith(QLatin1Char('-')) &&
                !result[i + 1].isEmpty()) {
                result[i + 1] = caller.absoluteFilePath(result[i + 1]);
                ++i;
            }
        } else if (argument.startsWith(exportOption + QLatin1Char('='))) {
            const QString file = argument.mid(exportOption.size() + 1);
            if (!file.isEmpty())
                argument = exportOption + QLatin1Char('=') + caller.absoluteFilePath(file);
        }
    }
    return result;
}

int run(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    const QString callerDir = QDir::currentPath();
    const QString folder = ownFolder(argv[0]);

    // Quietly: only a failure is told, and the reader still starts, to say in its own window
    // that it cannot open its tables.
    try {
        AliasRegistry registry;
        ensureAlias(registry, folder);
    } catch (const std::exception &error) {
        warn(QString::fromUtf8(error.what()));
    }

    if (!QDir::setCurrent(folder)) {
        warn(QStringLiteral("cannot change to the installation folder %1").arg(folder));
        return 127;
    }
    const QByteArray program = QFile::encodeName(folder + QStringLiteral("/Quran"));
    std::vector<QByteArray> storage{program};
    for (const QString &argument : readerArguments(arguments, callerDir))
        storage.push_back(QFile::encodeName(argument));
    std::vector<char *> readerArgv;
    for (QByteArray &argument : storage)
        readerArgv.push_back(argument.data());
    readerArgv.push_back(nullptr);
    execv(program.constData(), readerArgv.data());
    warn(QStringLiteral("cannot start %1: %2")
             .arg(QFile::decodeName(program), QString::fromLocal8Bit(std::strerror(errno))));
    return 127;
}

} // namespace launcher
