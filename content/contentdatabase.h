// The content tables of one window, loaded from their Paradox files into a private in-memory
// SQLite database the first time a dataset or query of the window needs them. Rows keep the
// file's order as their rowid, so a plain table scan returns them the way the files hold them.
// The binary blobs (pictures) a table keeps in its blob file are not copied into SQLite: they
// stay in that file's content as it was read, beside the table, and datasets read them from
// there (in SQL those cells are null; no query of the reader reads a picture column).
#pragma once

#include "content/fault.h"
#include "content/paradox/paradoxtable.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

// Every failure of the content store that a user may see: a missing alias, a missing, locked
// or damaged table file, a bad filter or query, a working table that cannot be written.
class ContentError : public FaultError
{
public:
    using FaultError::FaultError;
};

// Names a folder of tables directly instead of through the alias registry.
struct TableFolder
{
    QString path;
};

class ContentDatabase
{
public:
    // Tables of the folder the alias names; the alias is looked up when the first table loads,
    // so a missing alias surfaces where a dataset opens.
    explicit ContentDatabase(QString aliasName);
    explicit ContentDatabase(TableFolder folder);
    ~ContentDatabase();

    ContentDatabase(const ContentDatabase &) = delete;
    ContentDatabase &operator=(const ContentDatabase &) = delete;

    // The folder of the tables (resolves the alias on first use).
    QString folder();

    // Loads the table named without extension (any letter case: "lines_ama" finds
    // LINES_ama.DB) unless it is loaded already; returns the SQL name it is loaded under.
    QString ensureTable(const QString &name);
    bool isLoaded(const QString &name) const;
    // Loads `name` as an empty table of `fields`, held in memory only: for a scratch table
    // whose file is missing or unreadable. Writing its file later (writeTableFile) makes it anew.
    void loadEmpty(const QString &name, const std::vector<paradox::Field> &fields);
    // The path of the table's .DB file, found without regard to case; the expected path
    // ("<folder>/<name>.db") when there is no such file.
    QString tablePath(const QString &name);

    // Layout of a loaded table as its file declares it (fields, code page, key).
    const paradox::Table &schema(const QString &name) const;
    // Column names of a loaded table, in field order.
    QStringList columns(const QString &name) const;
    // Why the blob in `column` of the row `rowid` of a loaded table could not be read from
    // its blob file (the cell reads as null); empty when the cell is sound. A damaged blob
    // leaves the rest of its table readable.
    QString damagedCell(const QString &name, qint64 rowid, int column) const;
    // The bytes of a blob in `column` of the row `rowid` of a loaded table that its SQL table
    // does not hold (the cell reads as null there): the blobs of the blob file stay in the
    // file's content as it was read, so loading a table of pictures does not copy them. A null
    // array for any other cell.
    QByteArray placedBlob(const QString &name, qint64 rowid, int column) const;

    // Replaces every row of a loaded table, in the order given (values by field position).
    void replaceRows(const QString &name, const QList<QVariantList> &rows);
    void appendRow(const QString &name, const QVariantList &values);
    // The loaded table's rows in file order, converted to the field types of its file.
    paradox::Table snapshot(const QString &name);
    // Writes a paradox table beside the others, replacing `<name>.db` (matched without regard
    // to case) atomically: on failure the old file stays as it was and ContentError says why.
    void writeTableFile(const QString &name, const paradox::Table &table);

    // Takes table `name` as `other` has loaded it, without reading its files again, when they
    // have not changed since (same size and modification time of the table and its blob file).
    // Only into a store that has loaded nothing yet: the whole of `other`'s store is copied
    // (page by page, which is far cheaper than reading the files), and only `name` counts as
    // loaded here. False, and nothing taken, otherwise. Both stores are used on this thread.
    bool takeLoadedTable(ContentDatabase &other, const QString &name);

    // Compiles one statement; ContentError naming `what` when it does not compile or when
    // more than one statement is given.
    sqlite3_stmt *prepare(const QString &sql, const QString &what);
    sqlite3 *handle() const { return m_db; }
    QString lastError() const;

private:
    struct Loaded
    {
        QString sqlName; // the file's base name, e.g. "LINES_ama"
        QString path;
        paradox::Table schema; // fields and code page, no rows
        // Blobs the file could not give: (rowid, column) -> the full error message.
        QHash<QPair<qint64, int>, QString> damaged;
        // Blobs kept outside the SQL table: (rowid, column) -> place in blobFile.
        QHash<QPair<qint64, int>, paradox::BlobPlace> placed;
        std::shared_ptr<const paradox::FileBytes> blobFile;
        // The table's files as they were read (size and modification time of each).
        QString stamp;
        // The bytes of a blob kept outside the SQL table; nothing for any other cell.
        std::optional<std::span<const std::uint8_t>> placedBytes(qint64 rowid, int column) const;
    };
    static QString fileStamp(const QString &tablePath);

    const Loaded &loaded(const QString &name) const;
    void load(const QString &name);
    void createTable(const Loaded &table, const std::vector<std::vector<paradox::Value>> &rows);
    void exec(const QString &sql, const QString &what);

    sqlite3 *m_db = nullptr;
    QString m_alias;
    QString m_folder;
    bool m_folderKnown = false;
    QHash<QString, Loaded> m_tables; // key: lower-case table name
};

// Reads a column of the current row of a statement as the field readers return it:
// INTEGER as qlonglong, REAL as double, TEXT as QString, BLOB as QByteArray, NULL as invalid.
QVariant columnValue(sqlite3_stmt *stmt, int column);

// The conversions every field reader applies: an empty or null value reads as 0 or "".
qint64 variantToInt(const QVariant &value);
double variantToDouble(const QVariant &value);
QString variantToText(const QVariant &value);
