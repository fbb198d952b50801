// The review log: one line for every finished run of recitation (a range run, or a continuous
// play of at least one whole ayah), kept per user in "review-log.tsv" of the XDG data folder.
// What the progress chart reads from it is in learning/reviewlines.h.
#pragma once

#include "learning/learnerfile.h"
#include "learning/reviewlines.h"
#include "shell/interfacelanguage.h"

#include <QObject>
#include <QString>
#include <vector>

class ReviewLog : public QObject
{
    Q_OBJECT
public:
    // "review-log.tsv" in learnerDataFolder().
    static QString defaultFile();

    explicit ReviewLog(QString file, InterfaceLanguage language, QObject *parent = nullptr);

    QString file() const { return m_file.path(); }

    // Reads the file; a missing one is an empty log. A file with damaged lines is set aside
    // under another name, its sound lines written back, and a message queued. False then.
    bool load();

    const std::vector<ReviewRun> &runs() const { return m_runs; }

    // Adds a line for `run` and writes the log atomically. An invalid run is refused (false,
    // no message); a failed write leaves the log as it was and queues a message.
    bool append(const ReviewRun &run);

    // The message about the file waiting to be shown; taking it clears it.
    QString takeMessage() { return m_file.takeMessage(); }
    bool hasMessage() const { return m_file.hasMessage(); }

signals:
    void changed();
    void messageQueued();

private:
    LearnerFile m_file;
    std::vector<ReviewRun> m_runs;
};
