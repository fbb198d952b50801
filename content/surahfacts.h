// The built-in facts of the 114 surahs (Kufan ayah counts) and the mapping between the surah
// selector's items and surah numbers: item 0 is surah 1, item k is surah 77 + k.
#pragma once

#include <array>

// A place in the reading order: a surah and one of its ayat (0: the opening of surahs 78..114).
struct SoraAya
{
    int sora = 0;
    int aya = 0;
    friend bool operator==(const SoraAya &, const SoraAya &) = default;
};

// Reading order of two places: surah first (1, then 78..114), then ayah (the title line -1, the
// opening formula 0, then the ayat).
inline bool readsBefore(SoraAya a, SoraAya b)
{
    return a.sora != b.sora ? a.sora < b.sora : a.aya < b.aya;
}

struct SoraInfo
{
    int number;
    int ayaCount;
};

extern const std::array<SoraInfo, 114> soraInfo;

constexpr int firstPartSora = 78; // the reader holds surah 1 and surahs 78..114
constexpr int lastSora = 114;
constexpr int soraItemCount = 38;

// Ayah count of surah s; 0 for a number outside 1..114, so nothing reads outside the table.
int ayaCount(int sora);

// True for the surahs this reader holds: 1 and 78..114.
bool isReaderSora(int sora);

// Selector item of a surah (0 for surah 1, s - 77 otherwise); -1 for a surah not in the reader.
int soraItemIndex(int sora);

// Surah of a selector item; 0 for an item outside 0..37.
int soraOfItem(int item);

// The ayah a surah starts at: its opening formula (0), or ayah 1 of surah 1, which has none.
inline int firstAyaOf(int sora)
{
    return sora == 1 ? 1 : 0;
}
