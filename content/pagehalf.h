// The reader's 24 pages, each shown half a page at a time (page 1 has only its first half), and
// the moves between half pages that navigation and recitation share.
#pragma once

struct PageHalf
{
    int page = 0;
    int half = 0;
    friend bool operator==(const PageHalf &, const PageHalf &) = default;
};

constexpr int firstPage = 1;
constexpr int lastPage = 24;

// A half page the reader holds: pages 1..24, halves 1 and 2, page 1 with its first half only.
bool isReaderHalf(PageHalf at);

// One half towards page 1: half 2 -> half 1 of the page; half 1 of page 2 -> page 1, half 1;
// half 1 of any other page -> half 2 of the page before. Page 1 stays where it is.
PageHalf halfBack(PageHalf from);

// One half towards page 24: half 1 -> half 2 of the page, except that surah 1 (which fills page
// 1, half 1 alone) goes on to page 2, half 1; half 2 -> half 1 of the next page. A step computed
// from an ayah behind the view can pass page 24: it stays on page 24, half 2.
PageHalf halfForward(PageHalf from, int currSora);

// The turn inside an ayah that runs over: half 1 -> half 2, half 2 -> half 1 of the next page,
// never past page 24, half 2. Any other half number changes nothing.
PageHalf nextHalfInAya(PageHalf from);
