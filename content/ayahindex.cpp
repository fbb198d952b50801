/*
 * Builds and searches an SQLite file that keeps the shown texts in one table and their folded
 * words in an FTS5 table, tied by a shared row number. writeAyahIndex fills both in one
 * transaction in a side file, then renames it into place. The AyahIndex constructor opens the
 * result and compares the stored fold version with the program's own, because texts and query must
 * be folded alike to match. find turns a query into a MATCH expression and joins the matching rows
 * back to the shown texts.
 */
#include "content/ayahindex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

namespace {

// Must run before the handle is closed, since the error text belongs to the connection. A null
// handle means SQLite could not even allocate one.
std::string message(sqlite3 *db, const QString &what)
{
    return (what + QStringLiteral(": ") + QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"))
        .toStdString();
}

struct Statement
{
    sqlite3_stmt *stmt = nullptr;
    Statement(sqlite3 *db, const char *sql, const QString &what)
    {
        // When this throws, the destructor does not run, but SQLite leaves stmt null after a
        // failed prepare, so nothing leaks.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw AyahIndexError(message(db, what));
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
};

void exec(sqlite3 *db, const char *sql, const QString &what)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw AyahIndexError(message(db, what));
}

void bindText(sqlite3_stmt *stmt, int column, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which die when this function returns.
    sqlite3_bind_text(stmt, column, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

QString columnText(sqlite3_stmt *stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

// An FTS5 query of folded words: each a quoted prefix term, all of them required. The folded
// words hold only letters and digits, so nothing typed reaches the query syntax.
QString matchExpression(const QStringList &words)
{
    QStringList terms;
    for (const QString &w : words)
        terms.append(QLatin1Char('"') + w + QStringLiteral("\"*"));
    // The words ab and cd give "ab"* "cd"*, and FTS5 reads the blank as AND. No column is named,
    // so one word may match the Arabic and the other the Russian.
    return terms.join(QLatin1Char(' '));
}

} // namespace

void writeAyahIndex(const QString &path, const std::vector<IndexedAyah> &ayat)
{
    const QString partial = path + QStringLiteral(".partial");
    // A partial file left by an interrupted run would be opened as it is, and CREATE TABLE could
    // then fail.
    QFile::remove(partial);
    sqlite3 *db = nullptr;
    const QByteArray name = QFile::encodeName(partial);
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const std::string why = message(db, partial);
        sqlite3_close(db);
        throw AyahIndexError(why);
    }
    try {
        // Without a journal there is no rollback, so a failure below deletes the whole side file
        // instead.
        exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", partial);
        // The shown texts and the places in an ordinary table; the folded words in the FTS5
        // table of the same rowid. The fold already splits words with single blanks, so the
        // plain unicode61 tokenizer only has to cut at them.
        exec(db,
             "CREATE TABLE ayah(id INTEGER PRIMARY KEY, sora INTEGER NOT NULL, aya INTEGER NOT "
             "NULL, page INTEGER NOT NULL, arabic TEXT NOT NULL, russian TEXT NOT NULL);"
             "CREATE VIRTUAL TABLE words USING fts5(arabic, russian, detail=column, "
             "tokenize='unicode61 remove_diacritics 0');",
             partial);
        // Both statements live inside the try block so that they are finalized before
        // sqlite3_close, which refuses to close a connection with open statements.
        Statement row(db, "INSERT INTO ayah VALUES(?,?,?,?,?,?)", partial);
        Statement words(db, "INSERT INTO words(rowid, arabic, russian) VALUES(?,?,?)", partial);
        int id = 0;
        for (const IndexedAyah &a : ayat) {
            // Ids count from 1 in the order of the input; find sorts by them to return reading
            // order.
            ++id;
            sqlite3_bind_int(row.stmt, 1, id);
            sqlite3_bind_int(row.stmt, 2, a.sora);
            sqlite3_bind_int(row.stmt, 3, a.aya);
            sqlite3_bind_int(row.stmt, 4, a.page);
            bindText(row.stmt, 5, a.arabic);
            bindText(row.stmt, 6, a.russian);
            sqlite3_bind_int(words.stmt, 1, id);
            bindText(words.stmt, 2, foldForFind(a.arabic));
            bindText(words.stmt, 3, foldForFind(a.russian));
            if (sqlite3_step(row.stmt) != SQLITE_DONE || sqlite3_step(words.stmt) != SQLITE_DONE)
                throw AyahIndexError(message(db, partial));
            // A stepped statement must be reset before it accepts the next row's bindings.
            sqlite3_reset(row.stmt);
            sqlite3_reset(words.stmt);
        }
        // A special FTS5 command, not a row: it merges the index segments into one, which speeds
        // up later queries.
        exec(db, "INSERT INTO words(words) VALUES('optimize')", partial);
        const QByteArray version =
            "PRAGMA user_version=" + QByteArray::number(findFoldVersion) + "; COMMIT";
        exec(db, version.constData(), partial);
    } catch (...) {
        sqlite3_close(db);
        QFile::remove(partial);
        throw;
    }
    sqlite3_close(db);
    // QFile::rename does not overwrite, so the old index has to go first.
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw AyahIndexError(("cannot write " + path).toStdString());
    }
}

QString locateAyahIndex(const QString &programDir, const QString &workingDir)
{
    for (const QString &dir : {programDir, workingDir}) {
        // QDir takes an empty name as the current directory, which would be searched by accident.
        if (dir.isEmpty())
            continue;
        const QString path = QDir(dir).filePath(QLatin1String(ayahIndexFileName));
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

AyahIndex::AyahIndex(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw AyahIndexError(("missing text index " + path).toStdString());
    // Read-only and immutable: the index may lie in a folder the user cannot write, and no
    // one changes it while the reader runs, so SQLite takes no locks and writes no journal.
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() +
                           "?immutable=1";
    // The encoded URL escapes characters such as # and ? in the path, which would otherwise end it
    // early; SQLITE_OPEN_URI makes SQLite read the parameter.
    if (sqlite3_open_v2(uri.constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        const std::string why = message(m_db, path);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw AyahIndexError(why);
    }
    try {
        // Opening does not yet read the file, so one that is no database is first noticed here.
        Statement version(m_db, "PRAGMA user_version", path);
        if (sqlite3_step(version.stmt) != SQLITE_ROW ||
            sqlite3_column_int(version.stmt, 0) != findFoldVersion)
            throw AyahIndexError(
                ("the text index " + path + " was written by another version").toStdString());
        Statement count(m_db, "SELECT count(*) FROM ayah", path);
        if (sqlite3_step(count.stmt) != SQLITE_ROW)
            throw AyahIndexError(message(m_db, path));
        m_size = sqlite3_column_int(count.stmt, 0);
        // The FTS5 table answers, so the file is an index and not only named like one.
        Statement probe(m_db, "SELECT rowid FROM words WHERE words MATCH '\"x\"*' LIMIT 1", path);
        // A row or no row are both fine here; a file without the words table already fails in the
        // prepare.
        if (sqlite3_step(probe.stmt) == SQLITE_ERROR)
            throw AyahIndexError(message(m_db, path));
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the handle is closed here.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

AyahIndex::~AyahIndex()
{
    sqlite3_close(m_db);
}

void markHit(AyahHit &hit, const QStringList &words)
{
    if (hit.marked)
        return;
    // The spans are worked out from the shown text, as the FTS5 table is built with detail=column
    // and stores no word positions.
    hit.arabicSpans = matchedSpans(hit.ayah.arabic, words);
    hit.russianSpans = matchedSpans(hit.ayah.russian, words);
    hit.marked = true;
}

std::vector<AyahHit> AyahIndex::find(const QString &query, std::size_t marked) const
{
    std::vector<AyahHit> hits;
    const QStringList words = findWords(query);
    if (words.isEmpty())
        return hits;
    Statement select(m_db,
                     "SELECT a.sora, a.aya, a.page, a.arabic, a.russian FROM words JOIN ayah a "
                     "ON a.id = words.rowid WHERE words MATCH ? ORDER BY a.id",
                     QStringLiteral("find"));
    bindText(select.stmt, 1, matchExpression(words));
    int status;
    while ((status = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        AyahHit hit;
        hit.ayah.sora = sqlite3_column_int(select.stmt, 0);
        hit.ayah.aya = sqlite3_column_int(select.stmt, 1);
        hit.ayah.page = sqlite3_column_int(select.stmt, 2);
        hit.ayah.arabic = columnText(select.stmt, 3);
        hit.ayah.russian = columnText(select.stmt, 4);
        // With marked = 2, the sizes 0 and 1 pass, so the first two hits get spans and the third
        // stays unmarked.
        if (hits.size() < marked)
            markHit(hit, words);
        hits.push_back(std::move(hit));
    }
    // The loop also ends on an error; throwing keeps a partial list from passing as the full
    // result.
    if (status != SQLITE_DONE)
        throw AyahIndexError(message(m_db, QStringLiteral("find")));
    return hits;
}
