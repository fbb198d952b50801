// Where each of the reader's inputs goes. Every function takes the place before the input and
// gives the place after it, or nothing when the input leaves the place alone; the session then
// goes there in one move. The tables' answers come through PlaceLookup, so a test drives the
// functions over a small table of its own.
#pragma once

#include "content/readingplace.h"

#include <QString>
#include <optional>

// What navigation asks of the line table.
class PlaceLookup
{
public:
    virtual ~PlaceLookup() = default;
    // The first page and half that hold the ayah; zeros when it has no line.
    virtual PageHalf firstPageHalf(int sora, int aya) = 0;
    // The lowest surah and ayah on a half page; a title line's ayah is negative, an empty half
    // gives surah 0.
    virtual SoraAya firstAyaOfHalf(PageHalf at) = 0;
    // Whether the half page holds a line of the ayah.
    virtual bool holdsAya(int sora, int aya, PageHalf at) = 0;
};

enum class SoraButton
{
    First,
    Previous,
    Next,
    Last
};

// Where a surah button goes from `currSora`; nothing when it stays (previous from surah 1).
// Next from 114 wraps to 1; previous never wraps.
std::optional<SoraAya> soraButtonTarget(SoraButton button, int currSora);

namespace navigation {

// The ayah made current. The view stays where it is when it holds the ayah, and otherwise
// shows the first half page that does; an ayah without a line keeps the view.
ReadingPlace ayah(SoraAya to, const ReadingPlace &from, PlaceLookup &lookup);
// The ayah made current with the first half page that holds it on view (where its recitation
// starts); nothing for an ayah without a line.
std::optional<ReadingPlace> ayahAtItsStart(SoraAya to, PlaceLookup &lookup);
// The same, or the ayah with the view kept when the tables hold no line of it.
ReadingPlace ayahAtItsStartOrKept(SoraAya to, const ReadingPlace &from, PlaceLookup &lookup);
// A half page shown by a step or a typed page: its first ayah becomes current (a title line
// gives its surah's opening, surah 1's first ayah for surah 1; an empty half keeps the surah).
ReadingPlace halfPage(PageHalf at, const ReadingPlace &from, PlaceLookup &lookup);

// The half-page arrows: one half from the half on view, towards the book's end or back.
// Nothing past the last half, and nothing back from surah 1.
std::optional<ReadingPlace> halfStep(bool forward, const ReadingPlace &from, PlaceLookup &lookup);
// The page field's text: half 1 of the page typed. Nothing for a text that is not a page.
std::optional<ReadingPlace> typedPage(const QString &text, const ReadingPlace &from,
                                      PlaceLookup &lookup);
// The ayah field or its up-down: the number kept inside the surah's ayat.
ReadingPlace typedAya(int aya, const ReadingPlace &from, PlaceLookup &lookup);
// An item of the surah list (0: surah 1, k: surah 77 + k): its first ayah at its start (a surah
// without lines in the tables keeps the view).
std::optional<ReadingPlace> soraItem(int item, const ReadingPlace &from, PlaceLookup &lookup);
// The surah buttons, as the list.
std::optional<ReadingPlace> soraButton(SoraButton button, const ReadingPlace &from,
                                       PlaceLookup &lookup);
// The surah index, the jump box, a bookmark, a found ayah: the ayah at its start. Nothing for
// a place the reader does not hold.
std::optional<ReadingPlace> jump(SoraAya to, PlaceLookup &lookup);
// A place kept from an earlier run: its half with its ayah, or the ayah's own first half when
// the kept half no longer holds it. A title line's surah opens at its beginning.
ReadingPlace restored(const ReadingPlace &kept, PlaceLookup &lookup);
// A click on a surah's title line: the surah without an ayah, the view as it is.
ReadingPlace titleLine(int sora, const ReadingPlace &from);
// The ayah a play starts from: the current one, or the first of the surah after a click on
// its title line.
SoraAya playFrom(const ReadingPlace &at);

} // namespace navigation
