#include "content/pathcase.h"

#include <QDir>
#include <QFileInfo>

QString findPathNoCase(const QString &base, const QString &relative)
{
    QString normalized = relative;
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = normalized.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString fallback = base + QLatin1Char('/') + parts.join(QLatin1Char('/'));

    QString current = base;
    for (const QString &part : parts) {
        const QString exact = current + QLatin1Char('/') + part;
        if (part == QLatin1String(".") || QFileInfo::exists(exact)) {
            current = part == QLatin1String(".") ? current : exact;
            continue;
        }
        const QStringList entries = QDir(current).entryList(QDir::AllEntries | QDir::Hidden |
                                                            QDir::System | QDir::NoDotAndDotDot);
        QString match;
        for (const QString &entry : entries) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                match = entry;
                break;
            }
        }
        if (match.isEmpty())
            return fallback;
        current += QLatin1Char('/') + match;
    }
    return current;
}

QString findAbsolutePathNoCase(const QString &path)
{
    QString normalized = path;
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!normalized.startsWith(QLatin1Char('/')))
        return findPathNoCase(QDir::currentPath(), normalized);
    const QString found = findPathNoCase(QStringLiteral("/"), normalized);
    // findPathNoCase joins below its base with a '/', which doubles the root's.
    return found.startsWith(QLatin1String("//")) ? found.mid(1) : found;
}
