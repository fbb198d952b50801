// The print working table transTemp.db: the keys of the ayat to print, in print order. Each
// print empties it, fills it again and writes it back to its file beside the content tables.
#pragma once

#include <QList>
#include <QString>

class ContentDatabase;

struct AyahKey
{
    int sora = 0;
    int aya = 0;
    bool operator==(const AyahKey &) const = default;
};

class WorkTable
{
public:
    static constexpr const char *defaultName = "transTemp";

    explicit WorkTable(ContentDatabase &db, QString tableName = QString::fromLatin1(defaultName));

    // Replaces the table's rows by `keys` (soranum, ayanum) in the order given. The file is
    // written first, atomically; only when that succeeded does the loaded table change. When
    // the folder cannot be written, ContentError says so and nothing in the folder or in
    // memory has changed. A folder without the table gets a new one (two short fields).
    void refill(const QList<AyahKey> &keys);

    // The keys the loaded table holds, in table order.
    QList<AyahKey> keys();

private:
    ContentDatabase &m_db;
    QString m_name;
};
