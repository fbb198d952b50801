// A table of a window as its readers see it: the rows of one content table that pass its
// filter and, when it is a detail, its master's current key, in the order of its index, with a
// cursor over them. Rows are read from the window's in-memory database; the cursor fetches
// the current row's fields when they are first read.
#pragma once

#include "content/recordsource.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <vector>

class ContentDatabase;
struct sqlite3_stmt;

// A saved cursor position; stays valid while its row passes the dataset's filter.
struct Bookmark
{
    qint64 rowid = 0; // 0: no position
    bool isValid() const { return rowid != 0; }
    bool operator==(const Bookmark &) const = default;
};

// The fields of an index selected by name ("sora_aya_idx" -> SoraNum, AyaNum); ContentError
// for an index the reader does not know.
QStringList indexFields(const QString &indexName);

class Dataset : public RecordSource
{
    Q_OBJECT
public:
    // `tableName` without extension, any letter case ("Translations", "transTemp").
    Dataset(ContentDatabase &db, QString tableName, QObject *owner = nullptr);
    ~Dataset() override;

    QString tableName() const { return m_table; }

    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    // The filter is an SQL expression over the table's columns. Callers build run-time
    // filters only from fixed text and integers, so no outside text reaches the SQL. Setting
    // it on an open dataset places the cursor on the first row that passes it.
    void setFilter(const QString &filter);
    QString filter() const { return m_filter; }
    // On from the start.
    void setFiltered(bool filtered);
    bool isFiltered() const { return m_filtered; }

    // Order by fields ("PageNum;HalfNum") or by a named index; the last one set holds. Rows
    // equal in every order field keep their file order. No order: file order.
    void setIndexFieldNames(const QString &fields);
    void setIndexName(const QString &indexName);
    QString indexName() const { return m_indexName; }
    QStringList orderFields() const { return m_orderFields; }

    // Makes the dataset a detail of `master`: it holds only the rows whose key (the first
    // order fields, or the master fields' own names when it has no order) equals the master
    // fields of the master's current row, and goes to its first row each time the master is
    // opened or moves. `master` null removes the link.
    void setMasterSource(RecordSource *master, const QString &masterFields);
    RecordSource *masterSource() const { return m_master; }

    void open();
    void close();
    bool isActive() const override { return m_active; }
    // Reads the rows again; the cursor stays on its row when that row still passes.
    void refresh();

    bool eof() const override { return m_eof; }
    bool bof() const override { return m_bof; }
    int recordCount() const override { return int(m_rowids.size()); }
    void first() override;
    void next() override;
    void prior() override;
    void last() override;
    void moveBy(int distance);

    QVariant value(const QString &field) const override;
    QStringList fieldNames() const { return m_columns; }
    // A copy of the bytes of a blob field of the current row; empty when there is none.
    // ContentError naming the blob file and the row when the file could not give the blob.
    QByteArray blobStream(const QString &field) const;

    Bookmark bookmark() const;
    // ContentError when the bookmarked row no longer passes the filter.
    void gotoBookmark(const Bookmark &bookmark);

    // Writes go to the in-memory table; saveToFile() writes the table back to its file.
    // A read-only dataset refuses them with ContentError.
    void emptyTable();
    // Appends a row (fields by name, any letter case; missing fields stay empty) and, when
    // the dataset is open, stands on it.
    void appendRecord(const QVariantMap &values);
    void saveToFile();

private:
    void checkWritable(const QString &what) const;
    void invalidateSelection();
    void select(qint64 keepRowid);
    void onMasterScrolled();
    void loadCurrent() const;
    int columnIndex(const QString &field) const;
    void moved();

    ContentDatabase &m_db;
    QString m_table;
    QString m_sqlName;
    bool m_readOnly = false;
    QString m_filter;
    bool m_filtered = true;
    QString m_indexName;
    QStringList m_orderFields;
    QPointer<RecordSource> m_master;
    QStringList m_masterFields;
    QMetaObject::Connection m_masterConnection;

    bool m_active = false;
    sqlite3_stmt *m_selectStmt = nullptr; // rowids in order
    sqlite3_stmt *m_rowStmt = nullptr;    // one row by rowid
    QStringList m_columns;
    QHash<QString, int> m_columnIndex; // lower-case name -> position
    std::vector<qint64> m_rowids;
    int m_pos = 0;
    bool m_eof = true;
    bool m_bof = true;
    mutable bool m_currentLoaded = false;
    mutable std::vector<QVariant> m_current;
};
