// The review log: one line for every finished run of recitation (a range run, or a continuous
// play of at least one whole ayah), kept per user in "review-log.tsv" of the XDG data folder,
// and what the progress chart reads from it: for each surah of the reader, when it was last
// reviewed and how often in the last 30 days.
//
// A line is "yyyy-MM-dd<TAB>surah<TAB>first ayah<TAB>last ayah<TAB>plays"; lines starting with
// '#' are comments.
#pragma once

#include "shell/interfacelanguage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QObject>
#include <QString>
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

// What the chart shows of one surah.
struct SurahReview
{
    int sora = 0;
    QDate lastReviewed;     // invalid: never reviewed
    int runsIn30Days = 0;   // runs dated today or in the 29 days before
    int playsIn30Days = 0;
    // Days from the last review to `today` (0 for today or a later date); -1 when never.
    int daysSince = -1;
};

// One entry per surah of the reader, in the order of the surah list (1, then 78..114).
std::vector<SurahReview> summarizeReviews(std::span<const ReviewRun> runs, QDate today);

class ReviewLog : public QObject
{
    Q_OBJECT
public:
    // "review-log.tsv" in learnerDataFolder().
    static QString defaultFile();

    explicit ReviewLog(QString file, InterfaceLanguage language, QObject *parent = nullptr);

    QString file() const { return m_file; }

    // Reads the file; a missing one is an empty log. A file with damaged lines is set aside
    // under another name, its sound lines written back, and a message queued. False then.
    bool load();

    const std::vector<ReviewRun> &runs() const { return m_runs; }

    // Adds a line for `run` and writes the log atomically. An invalid run is refused (false,
    // no message); a failed write leaves the log as it was and queues a message.
    bool append(const ReviewRun &run);

    // The message about the file waiting to be shown; taking it clears it.
    QString takeMessage();
    bool hasMessage() const { return !m_message.isEmpty(); }

signals:
    void changed();
    void messageQueued();

private:
    bool write(const QByteArray &bytes);
    void queue(const QString &message);

    QString m_file;
    InterfaceLanguage m_language;
    std::vector<ReviewRun> m_runs;
    QString m_message;
    bool m_stuck = false;
};
