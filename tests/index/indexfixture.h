// The index table for the surah index's tests: every surah of the reader with its real ayah
// count, Meccan unless listed as Medinan, in the reverse of Quran order in the file so that
// only the index order puts them right, with surahs the reader does not hold among them.
#pragma once

#include "content/surahfacts.h"
#include "tests/common/contentfixtures.h"

#include <QDir>
#include <QList>
#include <QSet>

namespace indexfixture {

// The reader's surahs in Quran order.
inline QList<int> readerSurahs()
{
    QList<int> surahs{1};
    for (int s = firstPartSora; s <= lastSora; ++s)
        surahs << s;
    return surahs;
}

struct Places
{
    QSet<int> medinan;      // DecendOrder 2
    QSet<int> unknownPlace; // DecendOrder 0
};

inline int descendOrder(const Places &places, int sora)
{
    if (places.unknownPlace.contains(sora))
        return 0;
    return places.medinan.contains(sora) ? 2 : 1;
}

// Writes QuranIndex.DB into `folder`.
inline void writeIndexTable(const QString &folder, const Places &places)
{
    std::vector<fixtures::IndexRow> rows;
    const QList<int> surahs = readerSurahs();
    for (auto it = surahs.crbegin(); it != surahs.crend(); ++it) {
        rows.push_back(
            {*it, descendOrder(places, *it), ayaCount(*it), QStringLiteral("Sura %1").arg(*it)});
        // Surahs outside the reader pass no filter of the index.
        if (*it == 100)
            rows.push_back({2, 2, 286, QStringLiteral("Baqara")});
        if (*it == 90)
            rows.push_back({50, 1, 45, QStringLiteral("Qaf")});
        if (*it == 78)
            rows.push_back({77, 1, 50, QStringLiteral("Mursalat")});
    }
    fixtures::writeTable(folder, QStringLiteral("QuranIndex.DB"), fixtures::quranIndexTable(rows));
}

// The surahs of a list of the index, in the order it shows them.
inline QList<int> listed(const Places &places, int wantedOrder /* 0: all */)
{
    QList<int> result;
    for (int s : readerSurahs())
        if (wantedOrder == 0 || descendOrder(places, s) == wantedOrder)
            result << s;
    return result;
}

// `list` cut into pages of 15.
inline QList<QList<int>> pagesOf(const QList<int> &list)
{
    QList<QList<int>> pages;
    for (int i = 0; i < list.size(); i += 15)
        pages << list.mid(i, 15);
    return pages;
}

} // namespace indexfixture
