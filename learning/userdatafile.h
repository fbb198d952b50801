// Where the learner's tools keep what they keep for a user (bookmarks, the review log), and the
// two file operations they share: an atomic write, and setting a damaged file aside so that a
// later write never replaces what could not be read.
#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>

// The reader's folder in the user's XDG data folder ("~/.local/share/QuranReader").
QString learnerDataFolder();

// Writes `bytes` to `path` through a temporary file that replaces it only once complete, making
// the folder first. False with the reason in `error` when it could not; the old file then stays.
bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error);

// Renames a damaged file to "<name>.damaged-<date and time>" beside it (a number added when that
// name is taken) and returns the new path; empty when it could not be renamed.
QString setAside(const QString &path);

// Held while a store re-reads its file and writes it back, so that two readers running for the
// same user take turns and neither writes over what the other has just added. The lock file is
// "<path>.lock"; one left by a reader that died is taken over. When the folder does not allow a
// lock file at all, the write goes ahead unlocked (and fails or not on its own).
class UserDataLock
{
public:
    explicit UserDataLock(const QString &path);
    // False when another reader held the lock for longer than a change ever takes.
    bool held() const { return m_held; }

private:
    QLockFile m_lock;
    bool m_held = false;
};
