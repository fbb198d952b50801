// The learner's files of one reading window: the bookmarks and the review log in the learner's
// folder (a scratch folder of this run when none is given), read when the window opens, and
// the messages about them waiting for the window to show them, each once.
#pragma once

#include "learning/bookmarkstore.h"
#include "learning/reviewlog.h"
#include "shell/interfacelanguage.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class LearnerFiles : public QObject
{
    Q_OBJECT
public:
    // The stores of "bookmarks.json" and "review-log.tsv" in `folder` (empty: a scratch folder
    // that goes with this object); nothing is read until load().
    LearnerFiles(const QString &folder, InterfaceLanguage language, QObject *parent = nullptr);

    // Reads both files; a damaged one is set aside by its store and its message waits.
    void load();

    BookmarkStore &bookmarks() { return *m_bookmarks; }
    ReviewLog &reviewLog() { return *m_reviewLog; }

    // The messages waiting, bookmarks first; taking them clears them.
    QStringList takeMessages();

signals:
    // A message waits to be shown.
    void messagesWaiting();

private:
    std::unique_ptr<QTemporaryDir> m_scratch;
    std::unique_ptr<BookmarkStore> m_bookmarks;
    std::unique_ptr<ReviewLog> m_reviewLog;
};
