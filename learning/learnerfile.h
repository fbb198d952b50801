// The life of one of the learner's files, which the bookmarks and the review log live alike: a
// missing file is empty; one that cannot be read is never written over; a damaged one is set
// aside under another name (or, when it cannot be, never written over either); every change is
// made under the file's lock onto what it holds then and written atomically; and each problem
// becomes one message in the interface language, queued until a window shows it.
#pragma once

#include "learning/learningtexts.h"
#include "shell/interfacelanguage.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The messages of one kind of file: it cannot be read; it is damaged and cannot be set aside
// (both take the file's path); it was set aside (the new path, then how many entries were
// kept); a change was not saved (the reason).
struct LearnerFileTexts
{
    LearningText unreadable;
    LearningText stuck;
    LearningText damaged;
    LearningText notSaved;
};

class LearnerFile : public QObject
{
    Q_OBJECT
public:
    LearnerFile(QString path, InterfaceLanguage language, LearnerFileTexts texts,
                QObject *parent = nullptr);

    QString path() const { return m_path; }

    // A fresh start, as before a load: the file may be readable again.
    void reset() { m_stuck = false; }

    // What the file holds: empty with `missing` set when there is no file; nothing when it
    // cannot be read (a message is then queued, and it is never written over).
    std::optional<QByteArray> read(bool *missing);

    // Sets the damaged file aside and tells so with the `kept` entries that could be read.
    // False when it cannot be set aside: it is then never written over, which is told.
    bool setDamagedAside(qsizetype kept);

    // True, telling so again, when the file may not be written over.
    bool refuseWhenStuck();

    // Writes `bytes` atomically; a file that may not be written over, or a failed write,
    // is told and leaves the file as it was.
    bool write(const QByteArray &bytes);

    // Runs `change` while this reader holds the file's lock; a lock another reader keeps is
    // told, and nothing is changed.
    bool underLock(const std::function<bool()> &change);

    // The message waiting to be shown; taking it clears it, so each problem is shown once.
    QString takeMessage();
    bool hasMessage() const { return !m_message.isEmpty(); }

signals:
    void messageQueued();

private:
    void queue(const QString &message);
    void stick(LearningText why);

    QString m_path;
    InterfaceLanguage m_language;
    LearnerFileTexts m_texts;
    QString m_message;
    bool m_stuck = false;
    LearningText m_stuckText;
};
