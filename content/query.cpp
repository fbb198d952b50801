#include "content/query.h"

#include "content/contentdatabase.h"

#include <sqlite3.h>

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The names of the ":name" parameters in an SQL text, lower case and without the colon,
// skipping quoted literals and names and comments. The statement, once prepared, has the
// same list; this one is there before the tables are.
QSet<QString> parameterNamesOf(const QString &sql)
{
    QSet<QString> names;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            const qsizetype end = sql.indexOf(c, i + 1);
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = sql.indexOf(QLatin1Char(']'), i + 1);
            i = end < 0 ? n : end + 1;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameChar(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(sql[end]))
                ++end;
            names.insert(sql.mid(i + 1, end - i - 1).toLower());
            i = end;
        } else {
            ++i;
        }
    }
    return names;
}

} // namespace

Query::Query(ContentDatabase &db, QString name, QString sql, QStringList tables, QObject *parent)
    : RecordSource(parent), m_db(db), m_name(std::move(name)), m_sql(std::move(sql)),
      m_tables(std::move(tables)), m_textParams(parameterNamesOf(m_sql))
{
    setObjectName(m_name);
}

Query::~Query()
{
    sqlite3_finalize(m_stmt);
}

void Query::setParam(const QString &name, qint64 value)
{
    QString key = name.toLower();
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, 1);
    // A wrong name fails this call and is never stored, so the next run with the right names
    // works; the names are known from the text before the statement is prepared.
    const bool known = m_stmt ? m_paramIndex.contains(key) : m_textParams.contains(key);
    if (!known)
        throw ContentError(QStringLiteral("%1: parameter '%2' not found").arg(m_name, name));
    m_params.insert(key, value);
}

QStringList Query::paramNames() const
{
    return m_paramIndex.keys();
}

Query &Query::run(std::initializer_list<std::pair<const char *, qint64>> params)
{
    close();
    for (const auto &[name, value] : params)
        setParam(QString::fromLatin1(name), value);
    if (!isPrepared())
        prepare();
    open(); // stands on the first row
    return *this;
}

void Query::prepare()
{
    if (m_stmt)
        return;
    for (const QString &table : m_tables)
        m_db.ensureTable(table);
    sqlite3_stmt *stmt = m_db.prepare(m_sql, m_name);

    QHash<QString, int> paramIndex;
    QStringList paramKeys;
    for (int i = 1, n = sqlite3_bind_parameter_count(stmt); i <= n; ++i) {
        const char *raw = sqlite3_bind_parameter_name(stmt, i);
        if (!raw) {
            sqlite3_finalize(stmt);
            throw ContentError(QStringLiteral("%1: unnamed parameter %2").arg(m_name).arg(i));
        }
        const QString key = QString::fromUtf8(raw + 1).toLower();
        // ":soraNum" and ":soranum" in one text are one parameter for the engine as well.
        paramIndex.insert(key, i);
        paramKeys << key;
    }
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it) {
        if (!paramIndex.contains(it.key())) {
            sqlite3_finalize(stmt);
            throw ContentError(
                QStringLiteral("%1: parameter '%2' not found").arg(m_name, it.key()));
        }
    }
    m_columns.clear();
    m_columnIndex.clear();
    for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c) {
        const QString column = QString::fromUtf8(sqlite3_column_name(stmt, c));
        m_columns << column;
        if (!m_columnIndex.contains(column.toLower()))
            m_columnIndex.insert(column.toLower(), c);
    }
    m_paramIndex = std::move(paramIndex);
    m_paramKeys = std::move(paramKeys);
    m_stmt = stmt;
}

void Query::open()
{
    close();
    prepare();
    sqlite3_clear_bindings(m_stmt);
    for (int i = 0; i < m_paramKeys.size(); ++i) {
        const auto it = m_params.constFind(m_paramKeys[i]);
        if (it == m_params.constEnd())
            throw ContentError(
                QStringLiteral("%1: no value for parameter '%2'").arg(m_name, m_paramKeys[i]));
        sqlite3_bind_int64(m_stmt, i + 1, *it);
    }
    m_fetchedAll = false;
    fetchTo(1);
    m_active = true;
    first();
}

void Query::fetchTo(std::size_t count) const
{
    const int width = int(m_columns.size());
    while (!m_fetchedAll && m_rowCount < count) {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) {
            for (int c = 0; c < width; ++c)
                m_values.push_back(columnValue(m_stmt, c));
            ++m_rowCount;
            continue;
        }
        m_fetchedAll = true;
        sqlite3_reset(m_stmt);
        if (rc != SQLITE_DONE) {
            m_values.clear();
            m_rowCount = 0;
            throw ContentError(QStringLiteral("%1: %2").arg(m_name, m_db.lastError()));
        }
    }
}

int Query::recordCount() const
{
    fetchTo(std::size_t(-1));
    return int(m_rowCount);
}

void Query::close()
{
    if (m_stmt && !m_fetchedAll)
        sqlite3_reset(m_stmt);
    m_fetchedAll = true;
    m_values.clear();
    m_rowCount = 0;
    m_active = false;
    m_pos = 0;
    m_eof = m_bof = true;
}

void Query::first()
{
    m_pos = 0;
    m_bof = true;
    m_eof = m_rowCount == 0;
    emit afterScroll();
}

void Query::next()
{
    fetchTo(std::size_t(m_pos) + 2);
    if (m_pos + 1 < int(m_rowCount)) {
        ++m_pos;
        m_bof = false;
    } else {
        m_eof = true;
    }
    emit afterScroll();
}

void Query::prior()
{
    if (m_pos > 0) {
        --m_pos;
        m_eof = false;
    } else {
        m_bof = true;
    }
    emit afterScroll();
}

void Query::last()
{
    fetchTo(std::size_t(-1));
    m_pos = m_rowCount == 0 ? 0 : int(m_rowCount) - 1;
    m_eof = true;
    m_bof = m_rowCount == 0;
    emit afterScroll();
}

int Query::columnIndex(const QString &field) const
{
    const auto it = m_columnIndex.constFind(field.toLower());
    if (it == m_columnIndex.constEnd())
        throw ContentError(QStringLiteral("%1: field '%2' not found").arg(m_name, field));
    return *it;
}

QVariant Query::value(const QString &field) const
{
    if (!m_stmt)
        throw ContentError(QStringLiteral("%1: the query is not open").arg(m_name));
    const int column = columnIndex(field);
    if (!m_active || m_rowCount == 0)
        return {};
    return m_values[std::size_t(m_pos) * std::size_t(m_columns.size()) + std::size_t(column)];
}
