// The learner's bookmarks: ayat he marked, each with the page it is printed on and the time it
// was added, kept per user in "bookmarks.json" of the XDG data folder. Every change is written
// at once, atomically, onto the file as it stands then (re-read under a lock), so two readers
// running for the same user keep each other's bookmarks. A file that cannot be read is set aside under another name (never
// overwritten) and reported once; what could be read from it is kept.
#pragma once

#include "content/surahfacts.h"
#include "learning/learnerfile.h"
#include "shell/interfacelanguage.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

struct LearnerBookmark
{
    SoraAya place;
    int page = 0;
    QDateTime added; // UTC
    bool operator==(const LearnerBookmark &) const = default;
};

class BookmarkStore : public QObject
{
    Q_OBJECT
public:
    // "bookmarks.json" in learnerDataFolder().
    static QString defaultFile();

    // Messages come in `language`. Nothing is read until load().
    explicit BookmarkStore(QString file, InterfaceLanguage language, QObject *parent = nullptr);

    QString file() const { return m_file.path(); }

    // Reads the file; a missing file is an empty list. A damaged one (not JSON, another shape,
    // or entries that are not ayat of the reader) is set aside, its sound entries kept and
    // written back, and a message queued. False when it was damaged.
    bool load();

    // In reading order (surah 1, then 78..114; ayah).
    const QList<LearnerBookmark> &bookmarks() const { return m_bookmarks; }
    bool contains(SoraAya place) const;

    // Adds a bookmark on `place` (printed on `page`) unless there is one; removes one. Each is
    // written at once, onto what the file holds then, and the list becomes that; when the write fails the list stays as it was, a message is queued and
    // the answer is false. An ayah the reader does not hold is refused (false, no message).
    bool add(SoraAya place, int page, const QDateTime &added = QDateTime::currentDateTimeUtc());
    bool remove(SoraAya place);

    // The message about the file waiting to be shown, in the interface language; empty when
    // there is none. Taking it clears it, so each problem is shown once.
    QString takeMessage() { return m_file.takeMessage(); }
    bool hasMessage() const { return m_file.hasMessage(); }

signals:
    void changed();
    // A message was queued (for a window that shows it as soon as it comes).
    void messageQueued();

private:
    bool save(const QList<LearnerBookmark> &bookmarks);
    // The bookmarks as the file holds them now (others may have written since), to change and
    // write back; nothing when the change cannot be written (a message is then queued).
    std::optional<QList<LearnerBookmark>> current();
    bool change(const std::function<bool(QList<LearnerBookmark> &)> &edit);

    LearnerFile m_file;
    QList<LearnerBookmark> m_bookmarks;
};

// True for a place the bookmarks accept: an ayah of a surah of the reader (0 allowed for the
// opening formula of surahs 78..114).
bool isBookmarkablePlace(SoraAya place);
