// The lines of the review log and what is read from them, apart from the file: one line per
// finished run, "yyyy-MM-dd<TAB>surah<TAB>first ayah<TAB>last ayah<TAB>plays"; lines starting
// with '#' are comments. Plain functions on bytes and values (the log's fuzz target runs them).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <optional>
#include <span>
#include <vector>

struct ReviewRun
{
    QDate date;
    int sora = 0;
    int firstAya = 0;
    int lastAya = 0;
    int plays = 1;
    bool operator==(const ReviewRun &) const = default;
};

// A run the log accepts: a valid date, an ayah range of a surah of the reader in order, at
// least one play.
bool isValidRun(const ReviewRun &run);

// The line a continuous play earns: it grows with each ayah of a surah recited to its end (the
// opening formula is no ayah of the count), and is told when the play skips elsewhere, reaches
// the surah's end, or ends.
class ContinuousReview
{
public:
    // An ayah recited to its end on `date`: the valid runs it ends, in order (the one a skip
    // leaves behind, and the new one when it is the surah's last ayah).
    std::vector<ReviewRun> recited(int sora, int aya, QDate date);
    // The play has ended: its run, when it is a valid one.
    std::optional<ReviewRun> end();

private:
    std::optional<ReviewRun> m_run;
};

// The line of a run, with its line break.
QByteArray reviewLine(const ReviewRun &run);

struct ReviewLogContents
{
    std::vector<ReviewRun> runs; // in file order
    int damagedLines = 0;        // lines that are neither comments, blank, nor valid runs
};

// Reads a whole log from its bytes. Every line is checked; a damaged line is counted and
// skipped, the others are kept.
ReviewLogContents parseReviewLog(QByteArrayView bytes);

// What the chart shows of one surah. Its bar counts the days' whole passes: a surah is reviewed
// on a day when every one of its ayat was recited that day, in one run or in several, and each
// pass over all of them counts. Its colour tells when any of it was last recited.
struct SurahReview
{
    int sora = 0;
    QDate lastReviewed;   // the last day any of it was recited; invalid: never
    int runsIn30Days = 0; // runs dated today or in the 29 days before
    int playsIn30Days = 0;
    // Days from the last review to `today` (0 for today or a later date); -1 when never.
    int daysSince = -1;
    // Whole passes over the surah in the last 30 days: on each day, the fewest times any of its
    // ayat was recited, added up over the days. What a bar of the chart counts.
    int reviewsIn30Days = 0;
    // The surah's ayat recited at least once in the last 30 days (the opening formula is none).
    int ayatIn30Days = 0;
};

// One entry per surah of the reader, in the order of the surah list (1, then 78..114).
std::vector<SurahReview> summarizeReviews(std::span<const ReviewRun> runs, QDate today);
