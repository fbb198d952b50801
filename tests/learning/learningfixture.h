// What the learner's tools' tests share: a few surah names as the index table holds them, and
// that table written into a folder for the name reader.
#pragma once

#include "content/tableschemas.h"
#include "learning/surahnames.h"
#include "tests/common/contentfixtures.h"

namespace learningfixture {

// Arabic as the Quran text spells the names, Russian as the builder writes it (Latin letters,
// or the Arabic name's transliteration when the Russian one is too long for the column).
inline QList<SurahName> names()
{
    return {
        {1, QStringLiteral("الفاتحة"), QStringLiteral("Al-Fatihah")},
        {78, QStringLiteral("النبإ"), tableschemas::latinRussian(QStringLiteral("Весть"))},
        {86, QStringLiteral("الطارق"), tableschemas::latinRussian(QStringLiteral("Ночной путник"))},
        {92, QStringLiteral("الليل"), tableschemas::latinRussian(QStringLiteral("Ночь"))},
        {98, QStringLiteral("البينة"),
         tableschemas::latinRussian(QStringLiteral("Ясное знамение"))},
        {103, QStringLiteral("العصر"), QStringLiteral("Al-'Asr")},
        {106, QStringLiteral("قريش"), tableschemas::latinRussian(QStringLiteral("Курейшиты"))},
        {112, QStringLiteral("الإخلاص"),
         tableschemas::latinRussian(QStringLiteral("Очищение веры"))},
        {114, QStringLiteral("الناس"), tableschemas::latinRussian(QStringLiteral("Люди"))},
    };
}

// QuranIndex.DB with those names (and a surah outside the reader, which the reader skips).
inline paradox::Table indexTable()
{
    using namespace fixtures;
    paradox::Table t;
    t.fields = tableschemas::quranIndex();
    auto row = [&](int sora, const QString &arabic, const QString &russian) {
        t.rows.push_back({integer(sora), text(arabic), text(QStringLiteral("مكية")), integer(1),
                          integer(ayaCount(sora)), text(russian),
                          text(QStringLiteral("Mekkanskaya"))});
    };
    row(2, QStringLiteral("البقرة"), QStringLiteral("Korova"));
    for (const SurahName &n : names())
        row(n.sora, n.arabic, n.russian);
    return t;
}

} // namespace learningfixture
