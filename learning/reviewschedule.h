// When each surah is next due for review, worked out from the review log alone (no widgets, no
// file of its own: the log is the record, so the schedule can never disagree with it).
//
// The rule, per surah, over the distinct days it was reviewed on, in date order (two reviews on
// one day count once; a day after `today`, from a clock set wrong, counts as today):
//  - the first review makes the surah due one day later;
//  - a review on or after the day it was due, and at most its interval late, is on time: the
//    streak grows and the next interval is the next of 1, 3, 7, 14, 30, 60, 90 days (90 stays);
//  - a review more than its interval late starts over: due one day later;
//  - a review before the day it was due changes nothing (it neither grows nor breaks the streak).
#pragma once

#include "learning/reviewlines.h"

#include <QDate>
#include <array>
#include <span>
#include <vector>

// The intervals of the schedule, in days, as the streak of on-time reviews grows.
inline constexpr std::array<int, 7> reviewIntervals = {1, 3, 7, 14, 30, 60, 90};

struct SurahSchedule
{
    int sora = 0;
    QDate lastReviewed;
    QDate due;
    int intervalDays = 0; // the interval that led to `due`
    int streak = 0;       // reviews on time in a row, the first review counted
    // Days `today` is past `due`: above 0 overdue, 0 due today, below 0 due later.
    int overdueDays = 0;

    bool isDue() const { return overdueDays >= 0; }
    bool operator==(const SurahSchedule &) const = default;
};

// One entry for every surah of the reader that has been reviewed, sorted by urgency: the most
// overdue first, then those due today, then those due later, soonest first; a tie keeps the
// order of the surah list (1, then 78..114).
std::vector<SurahSchedule> reviewSchedule(std::span<const ReviewRun> runs, QDate today);

// How many surahs are due today or overdue.
int dueCount(std::span<const SurahSchedule> schedule);
