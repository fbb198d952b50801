/*
 * Reads, edits and rewrites the alias file under one strict grammar. load() parses into a local
 * list and hands it to the registry once the whole file has passed, which also sets the flag that
 * save() demands. add() and remove() change the list in memory, so a change reaches the disk at
 * the next save(). The expected order is therefore load(), edits, save(), while folderOf() does
 * its own load on a fresh registry.
 */
#include "content/aliasregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

// The file, one section per alias, keys written exactly as below:
//
//     [Trans_rus]
//     PATH=/home/user/quran/DB_ama
//     DEFAULT DRIVER=PARADOX
//
// Blank lines and lines starting with '#' or ';' are comments. Values are taken verbatim
// after the '=' (a folder may end with a blank). Anything else is damage: the file is not
// guessed at, since a guess that drops an entry would be saved back as the truth.

namespace {

// Shared by load() and save(), so that what is written is read back under the same keys.
const QString pathKey = QStringLiteral("PATH");
const QString driverKey = QStringLiteral("DEFAULT DRIVER");

// The line number is 1-based and goes into the message; the fault carries the file.
[[noreturn]] void damaged(const QString &file, int line, const QString &what)
{
    throw AliasError(
        QStringLiteral("The alias registry %1 is damaged at line %2: %3")
            .arg(QDir::toNativeSeparators(file))
            .arg(line)
            .arg(what)
            .toStdString(),
        Fault::of(Fault::Kind::AliasRegistryUnreadable, QDir::toNativeSeparators(file)));
}

// A line break inside a name or value would come back from load() as an extra line.
bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

QString AliasRegistry::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/QuranReader/aliases.conf");
}

AliasRegistry::AliasRegistry(QString file) : m_file(std::move(file)) {}

// Clearing the flag and the list first means that a throw anywhere below leaves an empty registry
// that save() refuses to write.
void AliasRegistry::load()
{
    m_loaded = false;
    m_aliases.clear();
    QFile in(m_file);
    // A missing file counts as loaded, so that the first save() can create it.
    if (!in.exists()) {
        m_loaded = true;
        return;
    }
    if (!in.open(QIODevice::ReadOnly))
        throw AliasError(
            QStringLiteral("Cannot read the alias registry %1: %2")
                .arg(QDir::toNativeSeparators(m_file), in.errorString())
                .toStdString(),
            Fault::of(Fault::Kind::AliasRegistryUnreadable, QDir::toNativeSeparators(m_file)));
    // "a\n" splits into "a" and an empty piece, which is dropped; an empty file ends up with no
    // lines and so no aliases.
    QList<QByteArray> rawLines = in.readAll().split('\n');
    if (!rawLines.isEmpty() && rawLines.back().isEmpty())
        rawLines.removeLast(); // the final line break
    QStringList lines;
    for (const QByteArray &raw : rawLines) {
        // A fresh decoder for each line ties an error to its own line: the line is already
        // appended, so the list's size is its 1-based number.
        QStringDecoder utf8(QStringDecoder::Utf8);
        lines.append(utf8(raw));
        if (utf8.hasError())
            damaged(m_file, int(lines.size()), QStringLiteral("not UTF-8 text"));
    }

    QList<DatabaseAlias> aliases;
    auto finish = [&](int nextLine) {
        if (aliases.isEmpty())
            return;
        const DatabaseAlias &last = aliases.back();
        if (last.path.isNull())
            damaged(m_file, nextLine, QStringLiteral("alias \"%1\" has no PATH").arg(last.name));
        if (last.driver.isNull())
            damaged(m_file, nextLine,
                    QStringLiteral("alias \"%1\" has no DEFAULT DRIVER").arg(last.name));
    };

    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        QString line = lines[i];
        // Accepts files with CRLF line ends; other trailing characters stay, since they may belong
        // to a value.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')) ||
            line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // The size test rejects "[]", an alias with an empty name.
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 3)
                damaged(m_file, number, QStringLiteral("malformed alias header"));
            const QString name = line.mid(1, line.size() - 2);
            if (name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']')) ||
                name.trimmed() != name)
                damaged(m_file, number, QStringLiteral("malformed alias name"));
            // Ignores case as find() does; two names differing only in case could not be told
            // apart there.
            for (const DatabaseAlias &alias : aliases) {
                if (alias.name.compare(name, Qt::CaseInsensitive) == 0)
                    damaged(m_file, number, QStringLiteral("alias \"%1\" appears twice").arg(name));
            }
            finish(number);
            aliases.append({name, QString(), QString()});
            continue;
        }
        // The first '=' splits the line, so "PATH=/a=b" gives the key PATH and the value "/a=b".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            damaged(m_file, number, QStringLiteral("expected KEY=value or [alias]"));
        if (aliases.isEmpty())
            damaged(m_file, number, QStringLiteral("a value outside any alias"));
        const QString key = line.left(equals);
        const QString value = line.mid(equals + 1);
        DatabaseAlias &alias = aliases.back();
        // Keys must match exactly, including case and blanks: "PATH =/a" is an unknown key.
        QString *target = key == pathKey ? &alias.path : key == driverKey ? &alias.driver : nullptr;
        if (!target)
            damaged(m_file, number, QStringLiteral("unknown key \"%1\"").arg(key));
        // Null means not given yet, while empty is a legal value. The assignment below turns a
        // null value into an empty one, so "PATH=" still counts as given, both here and in
        // finish().
        if (!target->isNull())
            damaged(m_file, number, QStringLiteral("%1 given twice").arg(key));
        *target = value.isNull() ? QStringLiteral("") : value;
    }
    // No header follows the last section, so it is checked here.
    finish(int(lines.size()) + 1);
    m_aliases = aliases;
    m_loaded = true;
}

std::optional<DatabaseAlias> AliasRegistry::find(const QString &name) const
{
    for (const DatabaseAlias &alias : m_aliases) {
        if (alias.name.compare(name, Qt::CaseInsensitive) == 0)
            return alias;
    }
    return std::nullopt;
}

bool AliasRegistry::remove(const QString &name)
{
    // Stopping at the first match is enough, because load() refuses duplicate names and add()
    // removes the old entry first.
    for (qsizetype i = 0; i < m_aliases.size(); ++i) {
        if (m_aliases[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            m_aliases.removeAt(i);
            return true;
        }
    }
    return false;
}

// A replaced alias moves to the end of the list, and so of the saved file.
void AliasRegistry::add(const DatabaseAlias &alias)
{
    remove(alias.name);
    m_aliases.append(alias);
}

void AliasRegistry::save() const
{
    const QString where = QDir::toNativeSeparators(m_file);
    if (!m_loaded)
        throw AliasError(QStringLiteral("The alias registry %1 was not read successfully; it is "
                                        "left as it is")
                             .arg(where)
                             .toStdString());
    // The text is built entirely from the list before the disk is touched, so comments from the
    // file that was read are not carried over.
    QByteArray out = "# Database aliases of the Quran reader, written by linkdb.\n";
    for (const DatabaseAlias &alias : m_aliases) {
        // Refuses what load() would reject or read differently, such as a name with brackets or
        // outer blanks.
        if (alias.name.isEmpty() || alias.name.trimmed() != alias.name ||
            hasLineBreak(alias.name) || alias.name.contains(QLatin1Char('[')) ||
            alias.name.contains(QLatin1Char(']')) || hasLineBreak(alias.path) ||
            hasLineBreak(alias.driver))
            throw AliasError(QStringLiteral("The alias \"%1\" cannot be stored: its name, path or "
                                            "driver has characters the registry cannot hold")
                                 .arg(alias.name)
                                 .toStdString());
        out += "\n[" + alias.name.toUtf8() + "]\n";
        // A null path or driver is written as an empty value and reads back as empty, not null.
        out += pathKey.toUtf8() + '=' + alias.path.toUtf8() + '\n';
        out += driverKey.toUtf8() + '=' + alias.driver.toUtf8() + '\n';
    }

    // Throws on each call, so the steps below need no return after it.
    auto fail = [&](const QString &reason) {
        throw AliasError(QStringLiteral("Cannot write the alias registry %1: %2")
                             .arg(where, reason)
                             .toStdString());
    };
    const QString folder = QFileInfo(m_file).absolutePath();
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(folder)));
    // QSaveFile writes to a temporary file and replaces the old one at commit(); a throw before
    // that leaves the old registry in place.
    QSaveFile file(m_file);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot create the new file beside it (%1)").arg(file.errorString()));
    if (file.write(out) != out.size())
        fail(file.errorString());
    if (!file.commit())
        fail(file.errorString());
}

// Reads the file anew on each call, so it sees what was last saved; errors from load() pass
// through to the caller.
QString AliasRegistry::folderOf(const QString &aliasName)
{
    AliasRegistry registry;
    registry.load();
    const auto alias = registry.find(aliasName);
    if (!alias)
        throw AliasError(QStringLiteral("The database alias \"%1\" is not registered. Run linkdb "
                                        "in the installation folder to register it.")
                             .arg(aliasName)
                             .toStdString(),
                         Fault::of(Fault::Kind::AliasNotRegistered, {}, aliasName));
    return alias->path;
}
