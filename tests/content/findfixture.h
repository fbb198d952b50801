// A few ayat as the text package spells them (Uthmani Arabic with every mark, the Russian
// translation), for the find tests: written into an index in a temporary folder.
#pragma once

#include "content/ayahindex.h"

#include <vector>

namespace findfixture {

inline std::vector<IndexedAyah> ayat()
{
    return {
        {1, 1, 1, QStringLiteral("بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ"),
         QStringLiteral("Во имя Аллаха, Милостивого, Милосердного")},
        {1, 3, 1, QStringLiteral("ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ"),
         QStringLiteral("Милостивому, Милосердному")},
        {87, 1, 9, QStringLiteral("سَبِّحِ ٱسۡمَ رَبِّكَ ٱلۡأَعۡلَى"),
         QStringLiteral("Славь имя Господа твоего Всевышнего")},
        {93, 9, 13, QStringLiteral("فَأَمَّا ٱلۡيَتِيمَ فَلَا تَقۡهَرۡ"),
         QStringLiteral("Посему не притесняй сироту")},
        {98, 5, 18,
         QStringLiteral("وَمَآ أُمِرُوٓاْ إِلَّا لِيَعۡبُدُواْ ٱللَّهَ مُخۡلِصِينَ لَهُ ٱلدِّينَ "
                        "حُنَفَآءَ وَيُقِيمُواْ ٱلصَّلَوٰةَ وَيُؤۡتُواْ ٱلزَّكَوٰةَۚ وَذَٰلِكَ دِينُ "
                        "ٱلۡقَيِّمَةِ"),
         QStringLiteral("А ведь им было велено лишь поклоняться Аллаху, служа ему искренне, как "
                        "ханифы, совершать намаз и выплачивать закят. Это - правая вера")},
        {112, 1, 23, QStringLiteral("قُلۡ هُوَ ٱللَّهُ أَحَدٌ"),
         QStringLiteral("Скажи: «Он - Аллах Единый")},
        {112, 2, 23, QStringLiteral("ٱللَّهُ ٱلصَّمَدُ"), QStringLiteral("Аллах Самодостаточный")},
        {112, 3, 23, QStringLiteral("لَمۡ يَلِدۡ وَلَمۡ يُولَدۡ"),
         QStringLiteral("Он не родил и не был рожден")},
        {112, 4, 23, QStringLiteral("وَلَمۡ يَكُن لَّهُۥ كُفُوًا أَحَدُۢ"),
         QStringLiteral("и нет никого равного Ему»")},
        {114, 1, 24, QStringLiteral("قُلۡ أَعُوذُ بِرَبِّ ٱلنَّاسِ"),
         QStringLiteral("Скажи: «Прибегаю к защите Господа людей")},
    };
}

} // namespace findfixture
