// What each output of the builder was made from: one line per output, its path below the
// installation folder and a digest of its inputs. An output whose file exists and whose
// digest is unchanged is not made again.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

class Stamps
{
public:
    explicit Stamps(const QString &folder);

    bool upToDate(const QString &relativePath, const QByteArray &key) const;
    void record(const QString &relativePath, const QByteArray &key);
    void save() const;

    static QString fileName() { return QStringLiteral(".quran-data-stamps"); }

private:
    QString m_folder;
    QHash<QString, QByteArray> m_keys;
    mutable QMutex m_mutex;
};
