// A parameterised SQL query of a window, run over the window's content tables. Its text runs
// as written; parameters are bound by name (any letter case) as integers; the statement is
// compiled once, at the first prepare, and kept. Usage, as every caller does it:
//
//     q.close(); q.setParam("soranum", s); q.setParam("ayanum", a);
//     if (!q.isPrepared()) q.prepare();
//     q.open(); q.first(); int page = q.fieldInt("pagenum");
#pragma once

#include "content/recordsource.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

class ContentDatabase;
struct sqlite3_stmt;

class Query : public RecordSource
{
    Q_OBJECT
public:
    // `tables`: the tables the text reads; they are loaded from their files when the query
    // is prepared.
    Query(ContentDatabase &db, QString name, QString sql, QStringList tables,
          QObject *parent = nullptr);
    ~Query() override;

    QString name() const { return m_name; }
    QString sql() const { return m_sql; }

    // Stores the value for the parameter `:name` (matched without regard to case). Binding a
    // name the text does not have raises ContentError and stores nothing.
    void setParam(const QString &name, qint64 value);
    QStringList paramNames() const;

    // The whole usage order in one call: close, bind each value, prepare if needed, open,
    // first. Returns the query for reading.
    Query &run(std::initializer_list<std::pair<const char *, qint64>> params);

    bool isPrepared() const { return m_stmt != nullptr; }
    void prepare();

    // Runs the query with the stored parameters (preparing it if needed) and stands on the
    // first row. Every parameter of the text must have a value.
    void open();
    void close();
    bool isActive() const override { return m_active; }

    bool eof() const override { return m_eof; }
    bool bof() const override { return m_bof; }
    int recordCount() const override;
    void first() override;
    void next() override;
    void prior() override;
    void last() override;

    QVariant value(const QString &field) const override;
    QStringList fieldNames() const { return m_columns; }

private:
    int columnIndex(const QString &field) const;
    // Steps the statement until `count` rows are read or the result ends. Rows are read only
    // as far as the cursor needs them: most callers read the first row alone.
    void fetchTo(std::size_t count) const;

    ContentDatabase &m_db;
    QString m_name;
    QString m_sql;
    QStringList m_tables;
    sqlite3_stmt *m_stmt = nullptr;
    QSet<QString> m_textParams;       // the parameter names found in the text
    QHash<QString, int> m_paramIndex; // lower-case name without ':' -> 1-based index
    QStringList m_paramKeys;          // lower-case name of each statement parameter, in order
    QHash<QString, qint64> m_params;  // lower-case name -> value
    QStringList m_columns;
    QHash<QString, int> m_columnIndex;      // lower-case column name -> position
    mutable std::vector<QVariant> m_values; // rows read so far, one after the other
    mutable std::size_t m_rowCount = 0;
    mutable bool m_fetchedAll = true;
    int m_pos = 0;
    bool m_active = false;
    bool m_eof = true;
    bool m_bof = true;
};
