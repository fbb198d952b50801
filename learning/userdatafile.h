// Where the learner's tools keep what they keep for a user (bookmarks, the review log), and the
// two file operations they share: an atomic write, and setting a damaged file aside so that a
// later write never replaces what could not be read.
#pragma once

#include <QByteArray>
#include <QString>

// The reader's folder in the user's XDG data folder ("~/.local/share/QuranReader").
QString learnerDataFolder();

// Writes `bytes` to `path` through a temporary file that replaces it only once complete, making
// the folder first. False with the reason in `error` when it could not; the old file then stays.
bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error);

// Renames a damaged file to "<name>.damaged-<date and time>" beside it (a number added when that
// name is taken) and returns the new path; empty when it could not be renamed.
QString setAside(const QString &path);
