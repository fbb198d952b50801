// The text index of the find window: the Arabic text and the Russian translation of every ayah
// of the reader, folded by foldForFind into an SQLite FTS5 table. The index is the program's
// own: the installation builder writes it from the public text package, and it ships beside
// the programs, since a data folder copied from another installation has no text. FTS5 is
// SQLite's full-text engine: prefix queries on a token index answer in well under a
// millisecond, where a scan of the texts with LIKE would fold every ayah again on each key.
#pragma once

#include "content/findfold.h"

#include <QString>
#include <memory>
#include <stdexcept>
#include <cstdint>
#include <vector>

struct sqlite3;

class AyahIndexError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct IndexedAyah
{
    int sora = 0;
    int aya = 0;
    int page = 0; // the page the builder printed it on first
    QString arabic;
    QString russian;
};

struct AyahHit
{
    IndexedAyah ayah;
    QList<TextSpan> arabicSpans; // the matched words, to be marked
    QList<TextSpan> russianSpans;
    bool marked = false; // whether the spans have been found
};

// Finds the matched words of `hit` for the words of a query (findWords), once.
void markHit(AyahHit &hit, const QStringList &words);

// The file name of the index beside the programs.
inline constexpr char ayahIndexFileName[] = "quran-find.db";

// Writes the index of `ayat` (in reading order) to `path`, replacing a file that is there only
// once the new one is complete. AyahIndexError when it cannot be written.
void writeAyahIndex(const QString &path, const std::vector<IndexedAyah> &ayat);

// Where the reader finds the index: beside the program first, then in the installation folder
// it runs in (the working folder of a demonstration installation). Empty when neither has it.
QString locateAyahIndex(const QString &programDir, const QString &workingDir);

class AyahIndex
{
public:
    // Opens the index read-only. AyahIndexError when the file is missing, is not an index, or
    // was written by another fold than this program's.
    explicit AyahIndex(const QString &path);
    ~AyahIndex();
    AyahIndex(const AyahIndex &) = delete;
    AyahIndex &operator=(const AyahIndex &) = delete;

    int size() const { return m_size; }

    // The ayat holding every word of `query` (in either text, in any order, each word as the
    // beginning of a word), in reading order, with their matched words. Nothing for a query
    // without words.
    std::vector<AyahHit> find(const QString &query) const { return find(query, SIZE_MAX); }
    // The same with the matched words marked in the first `marked` hits only: the others are
    // marked when they are shown (markHit), so that the first screenful comes at once.
    std::vector<AyahHit> find(const QString &query, std::size_t marked) const;

private:
    sqlite3 *m_db = nullptr;
    int m_size = 0;
};
