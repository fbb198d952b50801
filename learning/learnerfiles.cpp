/*
 * Opens a bookmark store and a review log side by side in one folder and forwards the
 * messageQueued signal of both as messagesWaiting. A listener then fetches the texts with
 * takeMessages().
 */
#include "learning/learnerfiles.h"

#include <QDir>
#include <QFileInfo>

LearnerFiles::LearnerFiles(const QString &folder, InterfaceLanguage language, QObject *parent)
    : QObject(parent)
{
    QString path = folder;
    if (path.isEmpty()) {
        // Held as a member because QTemporaryDir deletes its folder when destroyed; declared
        // before the stores, it outlives them.
        m_scratch = std::make_unique<QTemporaryDir>();
        path = m_scratch->path();
    }
    const QDir dir(path);
    m_bookmarks = std::make_unique<BookmarkStore>(
        dir.filePath(QFileInfo(BookmarkStore::defaultFile()).fileName()), language);
    m_reviewLog = std::make_unique<ReviewLog>(
        dir.filePath(QFileInfo(ReviewLog::defaultFile()).fileName()), language);
    connect(m_bookmarks.get(), &BookmarkStore::messageQueued, this,
            &LearnerFiles::messagesWaiting);
    connect(m_reviewLog.get(), &ReviewLog::messageQueued, this, &LearnerFiles::messagesWaiting);
}

void LearnerFiles::load()
{
    m_bookmarks->load();
    m_reviewLog->load();
}

QStringList LearnerFiles::takeMessages()
{
    QStringList messages;
    for (const QString &text : {m_bookmarks->takeMessage(), m_reviewLog->takeMessage()})
        if (!text.isEmpty())
            messages << text;
    return messages;
}
