// Builders of small content tables for tests: each returns a paradox::Table with the columns
// the reader reads, which writeTable() stores as a .DB (and .MB) file pair in a folder.
#pragma once

#include "content/paradox/paradoxtable.h"
#include "content/tableschemas.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <stdexcept>
#include <vector>

namespace fixtures {

using tableschemas::alphaField;
using tableschemas::graphicField;
using tableschemas::numberField;
using tableschemas::shortField;

// qint64 and std::int64_t can be different types of the same width (long long and long on 64-bit
// Linux), so the conversion names the exact one.
inline paradox::Value integer(qint64 v)
{
    return std::int64_t(v);
}
// toStdString() gives UTF-8, so Arabic and Russian names reach the table value in that encoding.
inline paradox::Value text(const QString &s)
{
    return s.toStdString();
}
inline paradox::Value bytes(const QByteArray &b)
{
    // Copies the bytes, so the value does not depend on the array's lifetime. An empty array gives
    // an empty range.
    return paradox::Bytes(reinterpret_cast<const std::uint8_t *>(b.constData()),
                          reinterpret_cast<const std::uint8_t *>(b.constData()) + b.size());
}

// One segment of LINES_ama.DB.
struct LineRow
{
    // The members stand in the order of the columns in linesTable(), and those left out of an
    // initializer are zero.
    int page = 0, half = 0, sora = 0, aya = 0, x1 = 0, x2 = 0, y = 0;
    int lastAya = 0;
    double timeDelay = 0, totalTime = 0;
};

// Column names in mixed case so that every lower-case reader exercises case matching.
inline paradox::Table linesTable(const std::vector<LineRow> &rows)
{
    paradox::Table t;
    t.fields = {shortField("PageNum"),      shortField("HalfNum"), shortField("SoraNum"),
                shortField("AyaNum"),       shortField("X1Aya"),   shortField("X2Aya"),
                shortField("YLineFromTop"), shortField("LastAya"), numberField("TimeDelay"),
                numberField("totalAyaTime")};
    // Cells are matched to columns by position alone, so a change to the field list above needs
    // the same change here.
    for (const LineRow &r : rows)
        t.rows.push_back({integer(r.page), integer(r.half), integer(r.sora), integer(r.aya),
                          integer(r.x1), integer(r.x2), integer(r.y), integer(r.lastAya),
                          r.timeDelay, r.totalTime});
    return t;
}

struct PageRow
{
    int page = 0, half = 0;
    QByteArray picture;
};

inline paradox::Table pagesTable(const std::vector<PageRow> &rows)
{
    paradox::Table t;
    // The columns come from the shared schema; the cells below must follow its order: page, half,
    // picture.
    t.fields = tableschemas::pagesPich();
    for (const PageRow &r : rows)
        t.rows.push_back({integer(r.page), integer(r.half), bytes(r.picture)});
    return t;
}

struct TranslationRow
{
    // A test that names only sora and aya gets a row for language 2, book 1.
    int sora = 0, aya = 0, lang = 2, book = 1;
    QByteArray picture;
    QString soundFile;
};

inline paradox::Table translationsTable(const std::vector<TranslationRow> &rows)
{
    paradox::Table t;
    t.fields = tableschemas::translations();
    // Each row has eight cells. The two std::monostate ones carry no value but hold their places,
    // so that the sound file stays in the seventh.
    for (const TranslationRow &r : rows)
        t.rows.push_back({integer(r.sora), integer(r.aya), integer(r.lang), integer(r.book),
                          bytes(r.picture), std::monostate{}, text(r.soundFile), std::monostate{}});
    return t;
}

struct LanguageRow
{
    int lang = 0, telawaBy = 0;
    QString name;
};

inline paradox::Table langsTable(const std::vector<LanguageRow> &rows)
{
    paradox::Table t;
    t.fields = tableschemas::langs();
    for (const LanguageRow &r : rows)
        t.rows.push_back({integer(r.lang), integer(r.telawaBy), text(r.name)});
    return t;
}

struct IndexRow
{
    // The name comes last here but second in the table, so a positional initializer follows this
    // struct and not the columns.
    int sora = 0, descendOrder = 1, ayaCount = 0;
    QString name;
};

inline paradox::Table quranIndexTable(const std::vector<IndexRow> &rows)
{
    paradox::Table t;
    t.fields = tableschemas::quranIndex();
    // The one name fills both text columns, the second and the sixth; the third and seventh cells
    // are left without a value.
    for (const IndexRow &r : rows)
        t.rows.push_back({integer(r.sora), text(r.name), std::monostate{}, integer(r.descendOrder),
                          integer(r.ayaCount), text(r.name), std::monostate{}});
    return t;
}

inline paradox::Table transTempTable(const std::vector<std::pair<int, int>> &keys)
{
    paradox::Table t;
    t.fields = tableschemas::transTemp();
    // Pairs are stored as given, in their order and with duplicates kept.
    for (const auto &[sora, aya] : keys)
        t.rows.push_back({integer(sora), integer(aya)});
    return t;
}

// An unreadable file and an empty one both give an empty array, so a test that must tell them
// apart has to check for the file itself.
inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes `<folder>/<fileName>` and, when the table needs one, the blob file beside it with
// the extension ".MB" in the letter case of the table's extension.
inline void writeTable(const QString &folder, const QString &fileName, const paradox::Table &table)
{
    // Both files are encoded before either is opened, so an exception from the encoder leaves the
    // folder untouched.
    const paradox::EncodedTable encoded = paradox::encodeTable(table);
    auto write = [](const QString &path, const paradox::Bytes &data) {
        QFile file(path);
        // QFile makes no folders, so the target folder must exist. Throwing here stops the test at
        // its fixture instead of letting it fail later on missing data.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char *>(data.data()), qint64(data.size())) !=
                qint64(data.size()))
            throw std::runtime_error("cannot write fixture " + path.toStdString());
    };
    write(QDir(folder).filePath(fileName), encoded.db);
    if (!encoded.mb.empty()) {
        QString mbName = fileName;
        // Takes off the two letters and leaves the dot: "LINES_ama.DB" becomes "LINES_ama." and
        // then "LINES_ama.MB", while "lines.db" gives "lines.mb". The file name must therefore end
        // in a two-letter extension.
        mbName.chop(2);
        mbName +=
            fileName.endsWith(QLatin1String("DB")) ? QLatin1String("MB") : QLatin1String("mb");
        write(QDir(folder).filePath(mbName), encoded.mb);
    }
}

} // namespace fixtures
