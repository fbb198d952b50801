#include "content/contentdatabase.h"

#include "content/aliasregistry.h"
#include "content/filestamp.h"
#include "content/logging.h"
#include "content/openingtrace.h"
#include "content/pathcase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <sqlite3.h>

namespace {

QString quoted(const QString &identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

const char *sqlType(paradox::FieldType type)
{
    using paradox::FieldType;
    switch (type) {
    case FieldType::Alpha:
    case FieldType::Memo:
        return "TEXT";
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
    case FieldType::Logical:
    case FieldType::Date:
    case FieldType::Time:
        return "INTEGER";
    case FieldType::Number:
    case FieldType::Currency:
    case FieldType::Timestamp:
    case FieldType::Bcd:
        return "REAL";
    case FieldType::Blob:
    case FieldType::FormattedMemo:
    case FieldType::Ole:
    case FieldType::Graphic:
    case FieldType::Bytes:
        return "BLOB";
    }
    return "";
}

// Lookup indexes that keep the reader's per-ayah and per-half queries from scanning the whole
// line table. An equality lookup returns equal keys in rowid order, so queries without a full
// ORDER BY still see their rows in file order.
struct LookupIndex
{
    const char *table;
    const char *columns[2];
};
constexpr LookupIndex lookupIndexes[] = {
    {"lines_ama", {"soranum", "ayanum"}},
    {"lines_ama", {"pagenum", "halfnum"}},
    {"translations", {"soranum", "ayanum"}},
};

void bindValue(sqlite3_stmt *stmt, int index, const paradox::Value &value)
{
    std::visit(
        [&](const auto &v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                sqlite3_bind_null(stmt, index);
            else if constexpr (std::is_same_v<T, std::string>)
                sqlite3_bind_text64(stmt, index, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
            else if constexpr (std::is_same_v<T, std::int64_t>)
                sqlite3_bind_int64(stmt, index, v);
            else if constexpr (std::is_same_v<T, double>)
                sqlite3_bind_double(stmt, index, v);
            else if constexpr (std::is_same_v<T, bool>)
                sqlite3_bind_int(stmt, index, v ? 1 : 0);
            else
                sqlite3_bind_blob64(stmt, index, v.data(), v.size(), SQLITE_STATIC);
        },
        value);
}

void bindVariant(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob64(stmt, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text64(stmt, index, text.constData(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
    }
    }
}

// The value of a column converted to the type its Paradox field stores.
paradox::Value fieldValue(sqlite3_stmt *stmt, int column, paradox::FieldType type)
{
    using paradox::FieldType;
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
        return std::monostate{};
    switch (type) {
    case FieldType::Alpha:
    case FieldType::Memo: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        return std::string(text ? text : "", std::size_t(sqlite3_column_bytes(stmt, column)));
    }
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
    case FieldType::Date:
    case FieldType::Time:
        return std::int64_t(sqlite3_column_int64(stmt, column));
    case FieldType::Logical:
        return sqlite3_column_int64(stmt, column) != 0;
    case FieldType::Number:
    case FieldType::Currency:
    case FieldType::Timestamp:
    case FieldType::Bcd:
        return sqlite3_column_double(stmt, column);
    case FieldType::Blob:
    case FieldType::FormattedMemo:
    case FieldType::Ole:
    case FieldType::Graphic:
    case FieldType::Bytes:
        break;
    }
    const auto *data = static_cast<const std::uint8_t *>(sqlite3_column_blob(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return paradox::Bytes(data, data + size);
}

// A text as an SQL string literal.
QString sqlText(const QString &text)
{
    QString q = text;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// What ANALYZE records for an index on two columns of these rows: the number of rows, then
// for the first column and for both the average number of rows that share a key, rounded up.
QString indexStatistics(const std::vector<std::vector<paradox::Value>> &rows, std::size_t first,
                        std::size_t second)
{
    static const paradox::Value none;
    const auto at = [](const std::vector<paradox::Value> &row, std::size_t c) -> const auto &
    {
        return c < row.size() ? row[c] : none;
    };
    // Counts the distinct first keys and key pairs of keys sorted by both.
    std::size_t firsts = 0, pairs = 0;
    const auto count = [&](auto &keys) {
        std::sort(keys.begin(), keys.end());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const bool newFirst = i == 0 || keys[i].first != keys[i - 1].first;
            firsts += newFirst;
            pairs += newFirst || keys[i].second != keys[i - 1].second;
        }
    };
    // The key columns of the reader's tables hold integers; any other value takes the slower
    // comparison of any two values.
    std::vector<std::pair<std::int64_t, std::int64_t>> numbers;
    numbers.reserve(rows.size());
    for (const auto &row : rows) {
        const auto *a = std::get_if<std::int64_t>(&at(row, first));
        const auto *b = std::get_if<std::int64_t>(&at(row, second));
        if (!a || !b)
            break;
        numbers.emplace_back(*a, *b);
    }
    if (numbers.size() == rows.size()) {
        count(numbers);
    } else {
        std::vector<std::pair<paradox::Value, paradox::Value>> values;
        values.reserve(rows.size());
        for (const auto &row : rows)
            values.emplace_back(at(row, first), at(row, second));
        count(values);
    }
    const std::size_t n = rows.size();
    return QStringLiteral("%1 %2 %3")
        .arg(n)
        .arg((n + firsts - 1) / firsts)
        .arg((n + pairs - 1) / pairs);
}

struct Statement
{
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

} // namespace

QVariant columnValue(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                              sqlite3_column_bytes(stmt, column)));
    case SQLITE_BLOB: {
        const void *data = sqlite3_column_blob(stmt, column);
        return QVariant(
            QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(stmt, column)));
    }
    default:
        return {};
    }
}

qint64 variantToInt(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    if (value.typeId() == QMetaType::Double)
        return qRound64(value.toDouble());
    return value.toLongLong();
}

double variantToDouble(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0.0;
    return value.toDouble();
}

QString variantToText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    return value.toString();
}

ContentDatabase::ContentDatabase(QString aliasName) : m_alias(std::move(aliasName))
{
    // One connection per window, used from the user-interface thread only: no locking.
    if (sqlite3_open_v2(":memory:", &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        throw ContentError(QStringLiteral("Cannot create the in-memory content database"));
    // A double-quoted name that matches no column must be an error naming it, not a text
    // literal: a misspelt order field would silently give file order and a filter on a
    // missing field no rows.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

ContentDatabase::ContentDatabase(TableFolder folder) : ContentDatabase(QString())
{
    m_folder = folder.path;
    m_folderKnown = true;
}

ContentDatabase::~ContentDatabase()
{
    // Queries and datasets may outlive the database by a moment during window teardown;
    // close_v2 keeps the handle until their statements are finalized.
    sqlite3_close_v2(m_db);
}

QString ContentDatabase::folder()
{
    if (!m_folderKnown) {
        try {
            // A folder copied from Windows may spell the registered path in another case.
            m_folder = findAbsolutePathNoCase(AliasRegistry::folderOf(m_alias));
        } catch (const AliasError &e) {
            throw ContentError(e.what(), e.fault());
        }
        m_folderKnown = true;
    }
    return m_folder;
}

QString ContentDatabase::tablePath(const QString &name)
{
    return findPathNoCase(folder(), name + QLatin1String(".db"));
}

bool ContentDatabase::isLoaded(const QString &name) const
{
    return m_tables.contains(name.toLower());
}

QString ContentDatabase::ensureTable(const QString &name)
{
    if (!isLoaded(name))
        load(name);
    return loaded(name).sqlName;
}

const ContentDatabase::Loaded &ContentDatabase::loaded(const QString &name) const
{
    const auto it = m_tables.constFind(name.toLower());
    if (it == m_tables.constEnd())
        throw ContentError(QStringLiteral("Table %1 is not open").arg(name));
    return *it;
}

const paradox::Table &ContentDatabase::schema(const QString &name) const
{
    return loaded(name).schema;
}

QString ContentDatabase::damagedCell(const QString &name, qint64 rowid, int column) const
{
    return loaded(name).damaged.value({rowid, column});
}

std::optional<std::span<const std::uint8_t>> ContentDatabase::Loaded::placedBytes(qint64 rowid,
                                                                                int column) const
{
    const auto it = placed.constFind({rowid, column});
    if (it == placed.constEnd() || !blobFile)
        return std::nullopt;
    return paradox::placedBytes(blobFile->span(), *it);
}

QByteArray ContentDatabase::placedBlob(const QString &name, qint64 rowid, int column) const
{
    const auto bytes = loaded(name).placedBytes(rowid, column);
    if (!bytes)
        return {};
    return QByteArray(reinterpret_cast<const char *>(bytes->data()), qsizetype(bytes->size()));
}

QStringList ContentDatabase::columns(const QString &name) const
{
    QStringList names;
    for (const paradox::Field &field : loaded(name).schema.fields)
        names << QString::fromStdString(field.name);
    return names;
}

void ContentDatabase::load(const QString &name)
{
    const QString path = tablePath(name);
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo::exists(path))
        throw ContentError(QStringLiteral("Table file %1 does not exist").arg(shown),
                           Fault::of(Fault::Kind::TableMissing, shown));
    const QString what = QStringLiteral("Cannot read table %1").arg(shown);
    const QString stampBeforeReading = fileStamp(path);
    paradox::Table table;
    try {
        // One cut picture must not take every other half page with it: damaged blobs stay
        // null and fail only when their cell is read. The pictures stay in the blob file's
        // content as read; copying megabytes of them into the SQL table would cost more
        // than the rest of the loading.
        table = paradox::readTable(QFile::encodeName(path).toStdString(), paradox::BlobDamage::Keep,
                                   paradox::BlobBytes::Place);
    } catch (const paradox::Error &e) {
        throw ContentError(QStringLiteral("%1: %2").arg(what, QString::fromStdString(e.what())),
                           Fault::of(Fault::Kind::TableUnreadable, shown));
    }
    Loaded entry;
    // createTable inserts the rows in file order into a new table, so rowid = index + 1.
    for (const paradox::DamagedCell &cell : table.damaged)
        entry.damaged.insert(
            {qint64(cell.row) + 1, int(cell.field)},
            QStringLiteral("%1: %2").arg(what, QString::fromStdString(cell.message)));
    for (const paradox::BlobPlace &place : table.blobPlaces)
        entry.placed.insert({qint64(place.row) + 1, int(place.field)}, place);
    entry.blobFile = table.blobFile;
    entry.sqlName = QFileInfo(path).completeBaseName();
    entry.path = path;
    entry.stamp = stampBeforeReading;
    entry.schema.fields = table.fields;
    entry.schema.codePage = table.codePage;
    entry.schema.primaryKeyFields = table.primaryKeyFields;
    entry.schema.name = table.name;
    createTable(entry, table.rows);
    m_tables.insert(name.toLower(), entry);
    qCDebug(lcContent) << "loaded" << path << table.rows.size() << "rows";
    openingtrace::phase(QStringLiteral("table %1 loaded, %2 rows")
                            .arg(entry.sqlName)
                            .arg(table.rows.size()));
    // The user hears of a damaged blob from its window, when it is shown.
    if (!table.damaged.empty())
        qCDebug(lcContent) << path << "has" << table.damaged.size()
                             << "unreadable blobs, the first:"
                             << QString::fromStdString(table.damaged.front().message);
}

QString ContentDatabase::fileStamp(const QString &tablePath)
{
    const QFileInfo table(tablePath);
    const QString blobs =
        findPathNoCase(table.path(), table.completeBaseName() + QLatin1String(".mb"));
    // A file that cannot be reached stamps as "-", so that a blob file appearing changes it.
    QString stamp;
    for (const QString &file : {tablePath, blobs}) {
        const QString one = ::fileStamp(file);
        stamp += (one.isEmpty() ? QStringLiteral("-") : one) + QLatin1Char(';');
    }
    return stamp;
}

bool ContentDatabase::takeLoadedTable(ContentDatabase &other, const QString &name)
{
    if (!m_tables.isEmpty() || !other.isLoaded(name))
        return false;
    const Loaded &entry = other.loaded(name);
    if (entry.stamp.isEmpty() || fileStamp(entry.path) != entry.stamp)
        return false;
    sqlite3_backup *backup = sqlite3_backup_init(m_db, "main", other.m_db, "main");
    if (!backup)
        return false;
    const bool copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    if (sqlite3_backup_finish(backup) != SQLITE_OK || !copied)
        return false;
    m_tables.insert(name.toLower(), entry);
    qCDebug(lcContent) << "taken as loaded:" << entry.path;
    return true;
}

void ContentDatabase::loadEmpty(const QString &name, const std::vector<paradox::Field> &fields)
{
    const QString path = tablePath(name);
    Loaded entry;
    entry.sqlName = QFileInfo(path).completeBaseName();
    entry.path = path;
    entry.schema.fields = fields;
    createTable(entry, {});
    m_tables.insert(name.toLower(), entry);
    qCDebug(lcContent) << "empty table in memory for" << path;
}

void ContentDatabase::exec(const QString &sql, const QString &what)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString reason = QString::fromUtf8(message ? message : "unknown error");
        sqlite3_free(message);
        throw ContentError(QStringLiteral("%1: %2").arg(what, reason));
    }
}

void ContentDatabase::createTable(const Loaded &table,
                                  const std::vector<std::vector<paradox::Value>> &rows)
{
    const QString what =
        QStringLiteral("Cannot load table %1").arg(QDir::toNativeSeparators(table.path));
    QStringList columnDefs;
    QStringList placeholders;
    QStringList lowerNames;
    for (const paradox::Field &field : table.schema.fields) {
        const QString fieldName = QString::fromStdString(field.name);
        if (lowerNames.contains(fieldName.toLower()))
            throw ContentError(
                QStringLiteral("%1: the field %2 appears twice").arg(what, fieldName));
        lowerNames << fieldName.toLower();
        columnDefs << quoted(fieldName) + QLatin1Char(' ') + QLatin1String(sqlType(field.type));
        placeholders << QStringLiteral("?");
    }
    if (columnDefs.isEmpty())
        throw ContentError(QStringLiteral("%1: the table has no fields").arg(what));

    exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(table.sqlName)), what);
    exec(QStringLiteral("CREATE TABLE %1 (%2)")
             .arg(quoted(table.sqlName), columnDefs.join(QLatin1String(", "))),
         what);

    exec(QStringLiteral("BEGIN"), what);
    try {
        // Rows go in by batches, one statement each: a statement run for every row would cost
        // more than the row itself.
        const std::size_t width = table.schema.fields.size();
        const std::size_t batch = std::max<std::size_t>(1, std::min<std::size_t>(16, 999 / width));
        const QString oneRow =
            QLatin1Char('(') + placeholders.join(QLatin1Char(',')) + QLatin1Char(')');
        const auto insertOf = [&](std::size_t count) {
            QStringList values;
            for (std::size_t i = 0; i < count; ++i)
                values << oneRow;
            return prepare(QStringLiteral("INSERT INTO %1 VALUES %2")
                               .arg(quoted(table.sqlName), values.join(QLatin1Char(','))),
                           what);
        };
        Statement full, rest;
        // Values are bound without a copy, so each must stay alive until the rows are stepped.
        static const paradox::Value none;
        for (std::size_t first = 0; first < rows.size(); first += batch) {
            const std::size_t count = std::min(batch, rows.size() - first);
            Statement &insert = count == batch ? full : rest;
            if (!insert.stmt)
                insert.stmt = insertOf(count);
            int parameter = 1;
            for (std::size_t r = first; r < first + count; ++r) {
                const auto &row = rows[r];
                for (std::size_t c = 0; c < width; ++c)
                    bindValue(insert.stmt, parameter++, c < row.size() ? row[c] : none);
            }
            if (sqlite3_step(insert.stmt) != SQLITE_DONE)
                throw ContentError(QStringLiteral("%1: %2").arg(what, lastError()));
            sqlite3_reset(insert.stmt);
        }
        exec(QStringLiteral("COMMIT"), what);
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }

    const QString lowerTable = table.sqlName.toLower();
    QStringList statistics;
    for (const LookupIndex &index : lookupIndexes) {
        if (lowerTable != QLatin1String(index.table))
            continue;
        const int first = int(lowerNames.indexOf(QLatin1String(index.columns[0])));
        const int second = int(lowerNames.indexOf(QLatin1String(index.columns[1])));
        if (first < 0 || second < 0)
            continue;
        const QString indexName = table.sqlName + QLatin1Char('_') +
                                  QLatin1String(index.columns[0]) + QLatin1Char('_') +
                                  QLatin1String(index.columns[1]);
        exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3, %4)")
                 .arg(quoted(indexName), quoted(table.sqlName),
                      quoted(QLatin1String(index.columns[0])),
                      quoted(QLatin1String(index.columns[1]))),
             what);
        if (!rows.empty())
            statistics << QStringLiteral("(%1, %2, '%3')")
                              .arg(sqlText(table.sqlName), sqlText(indexName),
                                   indexStatistics(rows, std::size_t(first), std::size_t(second)));
    }
    // Statistics let the planner pick the narrower index (an ayah's few rows rather than a
    // whole half page). They are the ones ANALYZE would find, counted from the rows at hand
    // instead of by reading the indexes back.
    if (!statistics.isEmpty()) {
        // The statistics table is the engine's own: made by ANALYZE, here of no table.
        exec(QStringLiteral("ANALYZE sqlite_schema"), what);
        exec(QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl = %1").arg(sqlText(table.sqlName)),
             what);
        exec(QStringLiteral("INSERT INTO sqlite_stat1 VALUES %1")
                 .arg(statistics.join(QLatin1Char(','))),
             what);
        // Makes the planner read the statistics again.
        exec(QStringLiteral("ANALYZE sqlite_schema"), what);
    }
}

void ContentDatabase::replaceRows(const QString &name, const QList<QVariantList> &rows)
{
    const Loaded &table = loaded(name);
    const QString what = QStringLiteral("Cannot change table %1").arg(table.sqlName);
    exec(QStringLiteral("BEGIN"), what);
    try {
        // With no AUTOINCREMENT an emptied table numbers its rowids from 1 again, so rowid
        // stays the row's position in the file.
        exec(QStringLiteral("DELETE FROM %1").arg(quoted(table.sqlName)), what);
        for (const QVariantList &row : rows)
            appendRow(name, row);
        exec(QStringLiteral("COMMIT"), what);
        // The new rows reuse the rowids; none of them comes from the file.
        Loaded &entry = m_tables[name.toLower()];
        entry.damaged.clear();
        entry.placed.clear();
        entry.blobFile.reset();
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void ContentDatabase::appendRow(const QString &name, const QVariantList &values)
{
    const Loaded &table = loaded(name);
    const QString what = QStringLiteral("Cannot add a row to table %1").arg(table.sqlName);
    const int width = int(table.schema.fields.size());
    if (values.size() > width)
        throw ContentError(
            QStringLiteral("%1: %2 values for %3 fields").arg(what).arg(values.size()).arg(width));
    QStringList placeholders;
    for (int c = 0; c < width; ++c)
        placeholders << QStringLiteral("?");
    Statement insert;
    insert.stmt = prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                              .arg(quoted(table.sqlName), placeholders.join(QLatin1Char(','))),
                          what);
    for (int c = 0; c < width; ++c)
        bindVariant(insert.stmt, c + 1, c < values.size() ? values[c] : QVariant());
    if (sqlite3_step(insert.stmt) != SQLITE_DONE)
        throw ContentError(QStringLiteral("%1: %2").arg(what, lastError()));
}

paradox::Table ContentDatabase::snapshot(const QString &name)
{
    const Loaded &table = loaded(name);
    paradox::Table result = table.schema;
    Statement select;
    select.stmt =
        prepare(QStringLiteral("SELECT *, rowid FROM %1 ORDER BY rowid").arg(quoted(table.sqlName)),
                QStringLiteral("Cannot read table %1").arg(table.sqlName));
    const int rowidColumn = int(result.fields.size());
    while (sqlite3_step(select.stmt) == SQLITE_ROW) {
        const qint64 rowid = sqlite3_column_int64(select.stmt, rowidColumn);
        std::vector<paradox::Value> row;
        row.reserve(result.fields.size());
        for (std::size_t c = 0; c < result.fields.size(); ++c) {
            paradox::Value value = fieldValue(select.stmt, int(c), result.fields[c].type);
            if (const auto bytes = table.placedBytes(rowid, int(c)))
                value = paradox::Bytes(bytes->begin(), bytes->end());
            row.push_back(std::move(value));
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

void ContentDatabase::writeTableFile(const QString &name, const paradox::Table &table)
{
    const QString path = tablePath(name);
    const QString shown = QDir::toNativeSeparators(path);
    const Fault notWritable = Fault::of(Fault::Kind::TableNotWritable, shown);
    // Writing would drop for good the blobs the file still holds but could not give.
    if (isLoaded(name) && !loaded(name).damaged.isEmpty())
        throw ContentError(
            QStringLiteral("Cannot write table %1: some of its blobs could not be read").arg(shown),
            notWritable);
    paradox::EncodedTable encoded;
    try {
        encoded = paradox::encodeTable(table);
    } catch (const paradox::Error &e) {
        throw ContentError(QStringLiteral("Cannot write table %1: %2")
                               .arg(shown, QString::fromStdString(e.what())),
                           notWritable);
    }
    // Only tables without a blob file are written (the working table): replacing a .DB and
    // its .MB cannot be made atomic as a pair.
    if (!encoded.mb.empty())
        throw ContentError(
            QStringLiteral("Cannot write table %1: tables with blob fields are read-only")
                .arg(shown),
            notWritable);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char *>(encoded.db.data()), qint64(encoded.db.size())) !=
            qint64(encoded.db.size()) ||
        !file.commit()) {
        throw ContentError(
            QStringLiteral("Cannot write table %1: %2").arg(shown, file.errorString()),
            notWritable);
    }
}

sqlite3_stmt *ContentDatabase::prepare(const QString &sql, const QString &what)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                           &stmt, &tail) != SQLITE_OK) {
        throw ContentError(QStringLiteral("%1: %2").arg(what, lastError()));
    }
    // A second statement after the first would be silently ignored; refuse it instead.
    if (tail && !QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(stmt);
        throw ContentError(QStringLiteral("%1: more than one statement").arg(what));
    }
    if (!stmt)
        throw ContentError(QStringLiteral("%1: empty statement").arg(what));
    return stmt;
}

QString ContentDatabase::lastError() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}
