// The arithmetic of the reading window's moves: one half page towards page 1 or page 24 from
// the half where the current ayah lies, and the surah buttons' table. The window runs the
// queries and the setters around them.
#pragma once

#include "content/surahfacts.h"
#include "playback/halfpagefollower.h"

#include <optional>

constexpr int firstPage = 1;
constexpr int lastPage = 24;

// One half towards page 1: half 2 -> half 1 of the page; half 1 of page 2 -> page 1, half 1;
// half 1 of any other page -> half 2 of the page before.
PageHalf halfBack(PageHalf from);

// One half towards page 24: half 1 -> half 2 of the page, except that surah 1 (which fills page
// 1, half 1 alone) goes on to page 2, half 1; half 2 -> half 1 of the next page. A step computed
// from an ayah behind the view can pass page 24: it stays on page 24, half 2.
PageHalf halfForward(PageHalf from, int currSora);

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
