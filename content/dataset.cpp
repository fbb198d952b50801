/*
 * Runs a cursor over one content table with two SQLite statements: one lists the row ids that pass
 * the filter and master key, the other fetches a single row by its id. Changing filter, order or
 * master drops the first statement, and select() builds it anew, binds the master's values and
 * replaces the row id list. Navigation only moves a position in that list and ends in moved(),
 * which forgets the cached row and emits afterScroll; a detail dataset answers that signal by
 * selecting again. Field values are fetched lazily by value() through loadCurrent(), so open() has
 * to run first.
 */
#include "content/dataset.h"

#include "content/contentdatabase.h"

#include <QDir>
#include <algorithm>
#include <sqlite3.h>

namespace {

// Doubles embedded quotes so that any column or table name is a valid SQL identifier: a"b becomes
// "a""b".
QString quoted(const QString &identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Blank parts are dropped and the rest trimmed, so "PageNum; HalfNum;" gives two names. The order
// is kept, since it decides both sort priority and which fields pair with the master's.
QStringList splitFields(const QString &fields)
{
    QStringList result;
    for (const QString &field : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = field.trimmed();
        if (!trimmed.isEmpty())
            result << trimmed;
    }
    return result;
}

// The named indexes of the content tables and the fields they order by.
struct NamedIndex
{
    const char *name;
    const char *fields;
};
constexpr NamedIndex namedIndexes[] = {
    {"sora_aya_idx", "SoraNum;AyaNum"},          // Translations.db
    {"shortName_idx", "langname"},               // langs_ara.db: languages by name
    {"SoraNum_idx", "SoraNum"},                  // QuranIndex.DB: Quran order
    {"DescendOrder_idx", "DecendOrder;SoraNum"}, // QuranIndex.DB: Meccan, then Medinan
};

// Binds by the value's own type, because SQLite does not treat a number and a text as equal unless
// column affinity converts one of them.
void bindMasterValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case QMetaType::QString: {
        const QByteArray text = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy; the byte array is gone before the
        // statement is stepped.
        sqlite3_bind_text64(stmt, index, text.constData(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
        break;
    }
    default:
        // No master row (or a blob key): nothing equals NULL, so the detail is empty.
        sqlite3_bind_null(stmt, index);
    }
}

} // namespace

// Matches the name without regard to letter case and throws for an unknown one, so a misspelt
// index never falls back silently to file order.
QStringList indexFields(const QString &indexName)
{
    for (const NamedIndex &index : namedIndexes) {
        if (indexName.compare(QLatin1String(index.name), Qt::CaseInsensitive) == 0)
            return splitFields(QLatin1String(index.fields));
    }
    throw ContentError(QStringLiteral("Index %1 does not exist").arg(indexName));
}

Dataset::Dataset(ContentDatabase &db, QString tableName, QObject *owner)
    : RecordSource(owner), m_db(db), m_table(std::move(tableName))
{}

// Both statements belong to the connection of m_db, so the store must outlive the dataset.
Dataset::~Dataset()
{
    sqlite3_finalize(m_selectStmt);
    sqlite3_finalize(m_rowStmt);
}

// On a closed dataset the text is only stored, so an invalid expression surfaces at open(); on an
// open one it throws from here.
void Dataset::setFilter(const QString &filter)
{
    m_filter = filter;
    invalidateSelection();
    if (m_active)
        select(0);
}

void Dataset::setFiltered(bool filtered)
{
    m_filtered = filtered;
    invalidateSelection();
    if (m_active)
        select(0);
}

void Dataset::setIndexFieldNames(const QString &fields)
{
    m_indexName.clear();
    m_orderFields = splitFields(fields);
    invalidateSelection();
    // The row list is still the old one at this point, so bookmark() gives the row the cursor
    // stood on, and select() finds it again at its new place in the order.
    if (m_active)
        select(bookmark().rowid);
}

void Dataset::setIndexName(const QString &indexName)
{
    // Looked up before any member changes: an unknown name throws and leaves the previous order in
    // force. An empty name goes back to file order.
    m_orderFields = indexName.isEmpty() ? QStringList() : indexFields(indexName);
    m_indexName = indexName;
    invalidateSelection();
    if (m_active)
        select(bookmark().rowid);
}

void Dataset::setMasterSource(RecordSource *master, const QString &masterFields)
{
    // Without this the former master would go on triggering selections here after being replaced.
    if (m_masterConnection)
        disconnect(m_masterConnection);
    m_master = master;
    m_masterFields = master ? splitFields(masterFields) : QStringList();
    if (master)
        m_masterConnection =
            connect(master, &RecordSource::afterScroll, this, &Dataset::onMasterScrolled);
    invalidateSelection();
    if (m_active)
        select(0);
}

// The statement is kept, since a move of the master changes only the bound values and not the SQL.
void Dataset::onMasterScrolled()
{
    if (m_active)
        select(0);
}

// Has to precede select() after any change to filter, order or master, because select() reuses a
// statement that still exists. The row statement depends on none of these and is left alone.
void Dataset::invalidateSelection()
{
    sqlite3_finalize(m_selectStmt);
    m_selectStmt = nullptr;
}

void Dataset::open()
{
    if (m_active)
        return;
    m_sqlName = m_db.ensureTable(m_table);
    // The row statement survives close(), so reopening skips this block and keeps the column map.
    if (!m_rowStmt) {
        m_rowStmt =
            m_db.prepare(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(quoted(m_sqlName)),
                         QStringLiteral("Table %1").arg(m_table));
        m_columns.clear();
        m_columnIndex.clear();
        for (int c = 0, n = sqlite3_column_count(m_rowStmt); c < n; ++c) {
            const QString column = QString::fromUtf8(sqlite3_column_name(m_rowStmt, c));
            m_columns << column;
            m_columnIndex.insert(column.toLower(), c);
        }
    }
    // Runs while the dataset is still inactive, so select() emits nothing. Details hear
    // afterScroll only from moved() below, when isActive() is already true and they can read this
    // row's key. If select() throws, the dataset stays closed.
    select(0);
    m_active = true;
    moved();
}

void Dataset::close()
{
    m_active = false;
    m_rowids.clear();
    m_pos = 0;
    m_eof = m_bof = true;
    m_currentLoaded = false;
}

void Dataset::refresh()
{
    if (m_active)
        select(bookmark().rowid);
}

// Reads the row ids that pass filter and master key, in order, and places the cursor on the
// row `keepRowid` when it is among them, otherwise on the first row.
void Dataset::select(qint64 keepRowid)
{
    if (!m_selectStmt) {
        QStringList where;
        // Filter texts are SQL expressions; every filter the reader sets is fixed text with
        // integers appended, never text a user typed.
        if (m_filtered && !m_filter.trimmed().isEmpty())
            where << QLatin1Char('(') + m_filter + QLatin1Char(')');
        if (m_master) {
            // Master fields pair by position with the leading order fields. With order
            // "SoraNum;AyaNum" and one master field, the condition is "SoraNum" = ?1 and the rows
            // are sorted by both fields, then rowid. With fewer order fields than master fields,
            // the master's names are used as column names.
            const QStringList keys = m_orderFields.size() >= m_masterFields.size()
                                         ? m_orderFields.mid(0, m_masterFields.size())
                                         : m_masterFields;
            for (int i = 0; i < keys.size(); ++i)
                where << QStringLiteral("%1 = ?%2").arg(quoted(keys[i])).arg(i + 1);
        }
        QString sql = QStringLiteral("SELECT rowid FROM %1").arg(quoted(m_sqlName));
        if (!where.isEmpty())
            sql += QLatin1String(" WHERE ") + where.join(QLatin1String(" AND "));
        QStringList order;
        for (const QString &field : m_orderFields)
            order << quoted(field);
        // The rowid as last key makes the order total: ties fall back to file order, and repeated
        // selections give the same sequence.
        order << QStringLiteral("rowid");
        sql += QLatin1String(" ORDER BY ") + order.join(QLatin1String(", "));
        m_selectStmt =
            m_db.prepare(sql, QStringLiteral("Table %1, filter \"%2\"").arg(m_table, m_filter));
    }

    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    sqlite3_reset(m_selectStmt);
    if (m_master) {
        // A closed or empty master binds null for each key, which equals nothing, so the detail
        // comes out empty.
        const bool masterHasRow = m_master->isActive() && m_master->recordCount() > 0;
        for (int i = 0; i < m_masterFields.size(); ++i)
            bindMasterValue(m_selectStmt, i + 1,
                            masterHasRow ? m_master->value(m_masterFields[i]) : QVariant());
    }
    std::vector<qint64> rowids;
    int rc;
    while ((rc = sqlite3_step(m_selectStmt)) == SQLITE_ROW)
        rowids.push_back(sqlite3_column_int64(m_selectStmt, 0));
    sqlite3_reset(m_selectStmt);
    if (rc != SQLITE_DONE)
        throw ContentError(QStringLiteral("Table %1: %2").arg(m_table, m_db.lastError()));

    // Replaced only after the whole scan succeeded; a failed one leaves the previous rows and
    // position in place.
    m_rowids = std::move(rowids);
    m_currentLoaded = false;
    // A rowid of 0 means that no row is to be kept. A row that no longer passes is not found
    // either, and the cursor goes to the first row.
    const auto kept =
        keepRowid ? std::find(m_rowids.begin(), m_rowids.end(), keepRowid) : m_rowids.end();
    if (kept != m_rowids.end()) {
        m_pos = int(kept - m_rowids.begin());
        m_bof = m_eof = false;
    } else {
        m_pos = 0;
        m_bof = true;
        m_eof = m_rowids.empty();
    }
    if (m_active)
        moved();
}

void Dataset::moved()
{
    m_currentLoaded = false;
    emit afterScroll();
}

void Dataset::first()
{
    m_pos = 0;
    m_bof = true;
    m_eof = m_rowids.empty();
    moved();
}

void Dataset::next()
{
    moveBy(1);
}

void Dataset::prior()
{
    moveBy(-1);
}

void Dataset::last()
{
    m_pos = m_rowids.empty() ? 0 : int(m_rowids.size()) - 1;
    m_eof = true;
    m_bof = m_rowids.empty();
    moved();
}

// Stops at the ends and raises the flag only when the move would pass them. With 3 rows and the
// cursor on position 1, moveBy(1) reaches position 2 with eof false; a further moveBy(1) stays on
// 2 and sets eof. A loop of next() until eof() thus visits the last row too.
void Dataset::moveBy(int distance)
{
    const int count = int(m_rowids.size());
    if (distance > 0) {
        m_bof = false;
        const int target = m_pos + distance;
        if (target >= count) {
            m_pos = std::max(count - 1, 0);
            m_eof = true;
        } else {
            m_pos = target;
            m_eof = false;
        }
    } else if (distance < 0) {
        m_eof = count == 0;
        const int target = m_pos + distance;
        if (target < 0) {
            m_pos = 0;
            m_bof = true;
        } else {
            m_pos = target;
            m_bof = false;
        }
    }
    moved();
}

int Dataset::columnIndex(const QString &field) const
{
    const auto it = m_columnIndex.constFind(field.toLower());
    if (it == m_columnIndex.constEnd())
        throw ContentError(QStringLiteral("Table %1: field '%2' not found").arg(m_table, field));
    return *it;
}

// Leaves m_current empty when there is no row, which value() reads as an invalid value. The flag
// is set even then, so the lookup is not repeated until the cursor moves.
void Dataset::loadCurrent() const
{
    if (m_currentLoaded)
        return;
    m_current.clear();
    if (m_active && !m_rowids.empty()) {
        sqlite3_reset(m_rowStmt);
        sqlite3_bind_int64(m_rowStmt, 1, m_rowids[std::size_t(m_pos)]);
        if (sqlite3_step(m_rowStmt) == SQLITE_ROW) {
            for (int c = 0; c < m_columns.size(); ++c)
                m_current.push_back(columnValue(m_rowStmt, c));
        }
        sqlite3_reset(m_rowStmt);
    }
    m_currentLoaded = true;
}

QVariant Dataset::value(const QString &field) const
{
    if (!m_rowStmt)
        throw ContentError(QStringLiteral("Table %1 is not open").arg(m_table));
    const int column = columnIndex(field);
    loadCurrent();
    if (m_current.empty())
        return {};
    QVariant &cell = m_current[std::size_t(column)];
    // A blob of the blob file is not in the SQL table; it is copied out when first read.
    if (!cell.isValid()) {
        const QByteArray placed = m_db.placedBlob(m_table, m_rowids[std::size_t(m_pos)], column);
        if (!placed.isNull())
            cell = placed;
    }
    // The cell is a reference into the cached row, so a blob fetched above stays there for later
    // reads until the cursor moves.
    return cell;
}

QByteArray Dataset::blobStream(const QString &field) const
{
    // Read first because value() throws on a dataset never opened and on an unknown field, before
    // the schema is consulted.
    const QVariant v = value(field);
    using paradox::FieldType;
    const int column = columnIndex(field);
    const FieldType type = m_db.schema(m_table).fields.at(std::size_t(column)).type;
    if (type != FieldType::Blob && type != FieldType::Graphic && type != FieldType::FormattedMemo &&
        type != FieldType::Ole && type != FieldType::Bytes)
        throw ContentError(
            QStringLiteral("Table %1: field '%2' is not a blob field").arg(m_table, field));
    // A damaged blob reads as null, just like an absent one; this check turns the damaged case
    // into an error instead of an empty result.
    if (const qint64 rowid = bookmark().rowid) {
        const QString damage = m_db.damagedCell(m_table, rowid, column);
        if (!damage.isEmpty())
            throw ContentError(damage,
                               Fault::of(Fault::Kind::TableUnreadable,
                                         QDir::toNativeSeparators(m_db.tablePath(m_table))));
    }
    return v.toByteArray();
}

Bookmark Dataset::bookmark() const
{
    if (!m_active || m_rowids.empty())
        return {};
    return {m_rowids[std::size_t(m_pos)]};
}

// A bookmark holds a rowid and not a position, so it survives a change of order. On failure the
// cursor does not move.
void Dataset::gotoBookmark(const Bookmark &bookmark)
{
    const auto it = std::find(m_rowids.begin(), m_rowids.end(), bookmark.rowid);
    if (!bookmark.isValid() || it == m_rowids.end())
        throw ContentError(QStringLiteral("Table %1: record not found").arg(m_table));
    m_pos = int(it - m_rowids.begin());
    m_bof = m_eof = false;
    moved();
}

void Dataset::checkWritable(const QString &what) const
{
    if (m_readOnly)
        throw ContentError(QStringLiteral("Cannot %1: table %2 is read-only").arg(what, m_table));
}

void Dataset::emptyTable()
{
    checkWritable(QStringLiteral("empty the table"));
    m_db.ensureTable(m_table);
    m_db.replaceRows(m_table, {});
    if (m_active)
        select(0);
}

void Dataset::appendRecord(const QVariantMap &values)
{
    checkWritable(QStringLiteral("add a record"));
    m_db.ensureTable(m_table);
    const QStringList columns = m_db.columns(m_table);
    // Starts with a null for every column, so fields the caller leaves out are stored as null, at
    // their proper positions.
    QVariantList row;
    for (int c = 0; c < columns.size(); ++c)
        row << QVariant();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        int c = 0;
        while (c < columns.size() && columns[c].compare(it.key(), Qt::CaseInsensitive) != 0)
            ++c;
        if (c == columns.size())
            throw ContentError(
                QStringLiteral("Table %1: field '%2' not found").arg(m_table, it.key()));
        row[c] = it.value();
    }
    m_db.appendRow(m_table, row);
    // The new row's id is taken straight after the insert. If the row fails the filter or the
    // master key, select() does not find it and stands on the first row.
    if (m_active)
        select(sqlite3_last_insert_rowid(m_db.handle()));
}

// The snapshot is taken from the whole loaded table, so filter, order and master of this dataset
// do not limit what is written.
void Dataset::saveToFile()
{
    checkWritable(QStringLiteral("write the table"));
    m_db.writeTableFile(m_table, m_db.snapshot(m_table));
}
