/*
 * Turns recited ayat into runs, runs into lines of text and back, and a list of runs into one
 * summary per surah. ContinuousReview joins ayat that follow one another, reviewLine() and
 * parseReviewLog() are the two halves of one tab-separated format, and summarizeReviews() counts
 * full passes by day. isValidRun() is the common gate: a run that fails it is dropped by end(),
 * counted as a damaged line by the parser and skipped by the summary.
 */
#include "learning/reviewlines.h"

#include "content/surahfacts.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace {

constexpr int maxPlays = 1000000;

// A run of decimal digits as a whole number; false when there is none, it is too long, or
// something else follows before `end`.
bool number(const char *&p, const char *end, char stop, int *out)
{
    int value = 0;
    int digits = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        // Seven digits hold the value to 9,999,999, so the int can't overflow. On failure *out
        // stays as it was, but p may have moved.
        if (++digits > 7)
            return false;
        value = value * 10 + (*p - '0');
        ++p;
    }
    if (digits == 0)
        return false;
    if (stop) {
        if (p >= end || *p != stop)
            return false;
        ++p;
    } else if (p != end) {
        return false;
    }
    *out = value;
    return true;
}

bool parseLine(const char *p, const char *end, ReviewRun *run)
{
    int year = 0, month = 0, day = 0;
    // The length test lets p[4] and p[7] be read, and the two dashes pin a four-digit year and a
    // two-digit month, which number() alone wouldn't. A full line holds 2024-03-10, 98, 1, 8 and 1
    // with tabs between them.
    if (end - p < 10 || p[4] != '-' || p[7] != '-')
        return false;
    if (!number(p, end, '-', &year) || !number(p, end, '-', &month) || !number(p, end, '\t', &day))
        return false;
    run->date = QDate(year, month, day);
    return number(p, end, '\t', &run->sora) && number(p, end, '\t', &run->firstAya) &&
           number(p, end, '\t', &run->lastAya) && number(p, end, 0, &run->plays) &&
           isValidRun(*run);
}

} // namespace

bool isValidRun(const ReviewRun &run)
{
    return run.date.isValid() && isReaderSora(run.sora) && run.firstAya >= firstAyaOf(run.sora) &&
           run.firstAya <= run.lastAya && run.lastAya <= ayaCount(run.sora) && run.plays >= 1 &&
           run.plays <= maxPlays;
}

// Returns up to two runs: after 112:1 and 112:2, a jump to 114:6 ends the first as 112:1-2 and,
// 114:6 being the last ayah of its surah, ends the new one at once. Repeating an ayah also starts
// a new run. A run that crosses midnight bears the date of its latest ayah.
std::vector<ReviewRun> ContinuousReview::recited(int sora, int aya, QDate date)
{
    std::vector<ReviewRun> ended;
    if (aya < 1)
        return ended;
    if (m_run && m_run->sora == sora && aya == m_run->lastAya + 1) {
        m_run->lastAya = aya;
        m_run->date = date;
    } else {
        if (std::optional<ReviewRun> run = end())
            ended.push_back(*run);
        m_run = ReviewRun{date, sora, aya, aya, 1};
    }
    if (aya == ayaCount(sora))
        if (std::optional<ReviewRun> run = end())
            ended.push_back(*run);
    return ended;
}

std::optional<ReviewRun> ContinuousReview::end()
{
    // Empties m_run even when the run proves invalid and is dropped.
    const std::optional<ReviewRun> run = std::exchange(m_run, std::nullopt);
    if (run && isValidRun(*run))
        return run;
    return std::nullopt;
}

QByteArray reviewLine(const ReviewRun &run)
{
    return run.date.toString(Qt::ISODate).toLatin1() + '\t' + QByteArray::number(run.sora) + '\t' +
           QByteArray::number(run.firstAya) + '\t' + QByteArray::number(run.lastAya) + '\t' +
           QByteArray::number(run.plays) + '\n';
}

ReviewLogContents parseReviewLog(QByteArrayView bytes)
{
    ReviewLogContents contents;
    contents.runs.reserve(std::size_t(bytes.size() / 20));
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    while (p < end) {
        const char *eol = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
        if (!eol)
            eol = end;
        const char *lineEnd = eol;
        if (lineEnd > p && lineEnd[-1] == '\r')
            --lineEnd;
        // Blank lines and those starting with # are skipped without counting as damaged; a last
        // line without a newline is still read.
        if (lineEnd > p && *p != '#') {
            ReviewRun run;
            if (parseLine(p, lineEnd, &run))
                contents.runs.push_back(run);
            else
                ++contents.damagedLines;
        }
        p = eol + 1;
    }
    return contents;
}

std::vector<SurahReview> summarizeReviews(std::span<const ReviewRun> runs, QDate today)
{
    std::vector<SurahReview> summary;
    summary.reserve(soraItemCount);
    for (int item = 0; item < soraItemCount; ++item)
        summary.push_back({soraOfItem(item), QDate(), 0, 0, -1, 0, 0});
    // Today is itself one of the 30 days, hence 29 back.
    const QDate from = today.addDays(-29);
    // A clock set wrong dates a run after today: it counts as today.
    const auto dayOf = [today](const ReviewRun &run) { return std::min(run.date, today); };

    // The times each ayah was recited, by surah and day.
    std::map<std::pair<int, QDate>, std::vector<int>> recited;
    std::vector<std::vector<bool>> heard(static_cast<std::size_t>(soraItemCount));
    for (const ReviewRun &run : runs) {
        const int item = soraItemIndex(run.sora);
        if (item < 0 || !isValidRun(run))
            continue;
        SurahReview &s = summary[std::size_t(item)];
        if (!s.lastReviewed.isValid() || run.date > s.lastReviewed)
            s.lastReviewed = run.date;
        if (run.date >= from && run.date <= today) {
            ++s.runsIn30Days;
            s.playsIn30Days += run.plays;
        }
        const QDate day = dayOf(run);
        const int count = ayaCount(run.sora);
        std::vector<int> &times = recited[{run.sora, day}];
        // One slot more than the surah has ayat, so that an ayah's number is its index; slot 0
        // stays at 0, and the search for the minimum starts after it.
        times.resize(std::size_t(count) + 1, 0);
        std::vector<bool> &seen = heard[std::size_t(item)];
        seen.resize(std::size_t(count) + 1, false);
        for (int aya = std::max(1, run.firstAya); aya <= run.lastAya; ++aya) {
            times[std::size_t(aya)] += run.plays;
            if (day >= from)
                seen[std::size_t(aya)] = true;
        }
    }
    for (const auto &[key, times] : recited) {
        const auto &[sora, day] = key;
        // The surah was completed as often as its least recited ayah that day. For four ayat, a
        // run 1-4 played once and a run 1-2 played twice give counts of 3, 3, 1, 1, which is one
        // pass.
        const int passes = *std::min_element(times.begin() + 1, times.end());
        if (passes == 0)
            continue;
        SurahReview &s = summary[std::size_t(soraItemIndex(sora))];
        if (day >= from)
            s.reviewsIn30Days += passes;
    }
    for (std::size_t item = 0; item < summary.size(); ++item) {
        SurahReview &s = summary[item];
        s.ayatIn30Days = int(std::count(heard[item].begin(), heard[item].end(), true));
        // A date after today would give a negative number, which reviewColour() takes for never
        // reviewed; the bound makes it 0.
        if (s.lastReviewed.isValid())
            s.daysSince = int(std::max<qint64>(0, s.lastReviewed.daysTo(today)));
    }
    return summary;
}
