// Where the reading stands: the current surah and ayah and the half page on view. The reading
// session holds the one value; navigation computes the next one from it, the window derives
// its selectors from it, and playback is handed it when it needs it.
#pragma once

#include "content/pagehalf.h"
#include "content/surahfacts.h"

struct ReadingPlace
{
    int sora = 1;
    int aya = 1; // 0: the opening formula; -1: a surah's title line, without an ayah
    int page = 1;
    int half = 1;

    SoraAya ayah() const { return {sora, aya}; }
    PageHalf view() const { return {page, half}; }
    friend bool operator==(const ReadingPlace &, const ReadingPlace &) = default;
};

// What the window's selectors show for a place.
struct PlaceControls
{
    int soraItem = -1;  // the surah list's item; -1 for a surah the reader lacks
    int ayaMinimum = 0; // the ayah up-down's bounds, also the repeat range's
    int ayaMaximum = 0;
    int ayaShown = 0;   // the ayah field's number; -1 (a title line) leaves the field as it is
    int titleSora = 0;  // the surah of the title pictures; 0 for none
};

inline PlaceControls placeControls(const ReadingPlace &place)
{
    PlaceControls c;
    c.soraItem = soraItemIndex(place.sora);
    // Surah 1 has no opening formula of its own: its ayat run from 1. A number the reader does
    // not hold keeps the selectors in a range that reads nothing outside the surah facts.
    c.ayaMinimum = c.soraItem == 0 ? 1 : 0;
    c.ayaMaximum = ayaCount(place.sora);
    c.ayaShown = place.aya;
    c.titleSora = isReaderSora(place.sora) ? place.sora : 0;
    return c;
}
