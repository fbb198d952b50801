#include "tools/quran-data/stamps.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

Stamps::Stamps(const QString &folder) : m_folder(folder)
{
    QFile file(folder + QLatin1Char('/') + fileName());
    if (!file.open(QIODevice::ReadOnly))
        return;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        const qsizetype tab = line.lastIndexOf('\t');
        if (tab > 0)
            m_keys.insert(QString::fromUtf8(line.left(tab)), line.mid(tab + 1));
    }
}

bool Stamps::upToDate(const QString &relativePath, const QByteArray &key) const
{
    QMutexLocker lock(&m_mutex);
    return m_keys.value(relativePath) == key &&
           QFileInfo::exists(m_folder + QLatin1Char('/') + relativePath);
}

void Stamps::record(const QString &relativePath, const QByteArray &key)
{
    QMutexLocker lock(&m_mutex);
    m_keys.insert(relativePath, key);
}

void Stamps::save() const
{
    QMutexLocker lock(&m_mutex);
    QStringList paths = m_keys.keys();
    std::sort(paths.begin(), paths.end());
    QSaveFile file(m_folder + QLatin1Char('/') + fileName());
    if (!file.open(QIODevice::WriteOnly))
        return;
    for (const QString &path : paths)
        file.write(path.toUtf8() + '\t' + m_keys.value(path) + '\n');
    file.commit();
}
