#include "learning/reviewschedule.h"

#include "content/surahfacts.h"

#include <algorithm>

namespace {

// The schedule of one surah after its review days, given in ascending order without repeats.
SurahSchedule scheduleOf(int sora, const std::vector<qint64> &days, QDate today)
{
    SurahSchedule s;
    s.sora = sora;
    qint64 due = 0;
    int step = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const qint64 day = days[i];
        if (i == 0) {
            step = 0;
        } else if (day < due) {
            continue; // early: the schedule stands
        } else if (day - due <= reviewIntervals[std::size_t(step)]) {
            step = std::min<int>(step + 1, int(reviewIntervals.size()) - 1);
            ++s.streak;
            due = day + reviewIntervals[std::size_t(step)];
            continue;
        } else {
            step = 0; // too late: start over
        }
        s.streak = 1;
        due = day + reviewIntervals[std::size_t(step)];
    }
    s.lastReviewed = QDate::fromJulianDay(days.back());
    s.due = QDate::fromJulianDay(due);
    s.intervalDays = reviewIntervals[std::size_t(step)];
    s.overdueDays = int(today.toJulianDay() - due);
    return s;
}

} // namespace

std::vector<SurahSchedule> reviewSchedule(std::span<const ReviewRun> runs, QDate today)
{
    const qint64 todayDay = today.toJulianDay();
    std::vector<std::vector<qint64>> days(soraItemCount);
    for (const ReviewRun &run : runs) {
        const int item = soraItemIndex(run.sora);
        if (item < 0 || !run.date.isValid())
            continue;
        days[std::size_t(item)].push_back(std::min(run.date.toJulianDay(), todayDay));
    }
    std::vector<SurahSchedule> schedule;
    for (int item = 0; item < soraItemCount; ++item) {
        std::vector<qint64> &d = days[std::size_t(item)];
        if (d.empty())
            continue;
        // The log is written in date order; a sort of sorted days is cheap, and it puts right
        // lines merged from another reader's copy.
        if (!std::is_sorted(d.begin(), d.end()))
            std::sort(d.begin(), d.end());
        d.erase(std::unique(d.begin(), d.end()), d.end());
        schedule.push_back(scheduleOf(soraOfItem(item), d, today));
    }
    // Stable: equal urgency keeps the surah list's order.
    std::stable_sort(schedule.begin(), schedule.end(),
                     [](const SurahSchedule &a, const SurahSchedule &b) {
                         return a.overdueDays > b.overdueDays;
                     });
    return schedule;
}

int dueCount(std::span<const SurahSchedule> schedule)
{
    return int(std::count_if(schedule.begin(), schedule.end(),
                             [](const SurahSchedule &s) { return s.isDue(); }));
}
