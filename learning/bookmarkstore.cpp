/*
 * Keeps the bookmarks as a sorted list in memory and as versioned JSON on disk. load replaces the
 * list in memory with the sound entries of the file. add and remove go through change, which under
 * the file's lock takes the current list from current(), edits it, saves it and only then adopts
 * it as m_bookmarks. So a failed write leaves the list in memory as it was, and changed() tells
 * listeners when to read it again.
 */
#include "learning/bookmarkstore.h"

#include "learning/userdatafile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

constexpr int formatVersion = 1;
constexpr int lastPage = 24;

bool inReadingOrder(const LearnerBookmark &a, const LearnerBookmark &b)
{
    return readsBefore(a.place, b.place);
}

// Times are written in UTC and, with Qt::ISODate, to the whole second, so a time read back can
// lack the milliseconds it had in memory.
QByteArray encode(const QList<LearnerBookmark> &bookmarks)
{
    QJsonArray list;
    for (const LearnerBookmark &b : bookmarks) {
        list.append(QJsonObject{{QStringLiteral("sora"), b.place.sora},
                                {QStringLiteral("aya"), b.place.aya},
                                {QStringLiteral("page"), b.page},
                                {QStringLiteral("added"), b.added.toUTC().toString(Qt::ISODate)}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), formatVersion},
                                     {QStringLiteral("bookmarks"), list}})
        .toJson(QJsonDocument::Indented);
}

// A whole number in a JSON value, or -1000 for anything else.
int wholeNumber(const QJsonValue &value)
{
    // A missing key gives an undefined value, which is no number either, so it also ends as -1000
    // and fails the page check in decode.
    if (!value.isDouble())
        return -1000;
    const double d = value.toDouble();
    // 3.0 passes as 3; 2.5 is cut to 2, differs from the original and gives -1000.
    return d == double(int(d)) ? int(d) : -1000;
}

// The sound entries of a file's bytes; `damaged` tells whether anything was not sound.
QList<LearnerBookmark> decode(const QByteArray &bytes, bool *damaged)
{
    *damaged = false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    const QJsonValue list = document.object().value(QStringLiteral("bookmarks"));
    // Any of these rejects the file as a whole. A missing version reads as 0, which differs from
    // formatVersion.
    if (error.error != QJsonParseError::NoError || !document.isObject() || !list.isArray() ||
        document.object().value(QStringLiteral("version")).toInt() != formatVersion) {
        *damaged = true;
        return {};
    }
    QList<LearnerBookmark> bookmarks;
    for (const QJsonValue &item : list.toArray()) {
        const QJsonObject o = item.toObject();
        LearnerBookmark b;
        b.place = {wholeNumber(o.value(QStringLiteral("sora"))),
                   wholeNumber(o.value(QStringLiteral("aya")))};
        b.page = wholeNumber(o.value(QStringLiteral("page")));
        b.added = QDateTime::fromString(o.value(QStringLiteral("added")).toString(), Qt::ISODate);
        // A bad entry costs only itself: one with page 25 is dropped and marks the file damaged,
        // while its neighbours are kept.
        if (!item.isObject() || !isBookmarkablePlace(b.place) || b.page < 1 || b.page > lastPage ||
            !b.added.isValid()) {
            *damaged = true;
            continue;
        }
        b.added = b.added.toUTC();
        // Of several entries for one place the first stays. A repeat is dropped without counting
        // as damage.
        const bool known =
            std::any_of(bookmarks.begin(), bookmarks.end(),
                        [&](const LearnerBookmark &k) { return k.place == b.place; });
        if (!known)
            bookmarks.append(b);
    }
    // The order in the file isn't relied on; bookmarks() promises reading order.
    std::stable_sort(bookmarks.begin(), bookmarks.end(), inReadingOrder);
    return bookmarks;
}

} // namespace

bool isBookmarkablePlace(SoraAya place)
{
    // Asked first, so the ayah limits below are looked up only for surahs of the reader.
    if (!isReaderSora(place.sora))
        return false;
    return place.aya >= firstAyaOf(place.sora) && place.aya <= ayaCount(place.sora);
}

QString BookmarkStore::defaultFile()
{
    return learnerDataFolder() + QStringLiteral("/bookmarks.json");
}

BookmarkStore::BookmarkStore(QString file, InterfaceLanguage language, QObject *parent)
    : QObject(parent),
      m_file(std::move(file), language,
             {LearningText::BookmarksUnreadable, LearningText::BookmarksStuck,
              LearningText::BookmarksDamaged, LearningText::BookmarksNotSaved})
{
    connect(&m_file, &LearnerFile::messageQueued, this, &BookmarkStore::messageQueued);
}

bool BookmarkStore::load()
{
    // Cleared before reading, so a file that can't be read leaves an empty list rather than the
    // old one.
    m_bookmarks.clear();
    m_file.reset();
    bool missing = false;
    const std::optional<QByteArray> bytes = m_file.read(&missing);
    // Both cases end with an empty list, but a missing file answers true and an unreadable one
    // false.
    if (!bytes || missing) {
        emit changed();
        return missing;
    }
    bool damaged = false;
    m_bookmarks = decode(*bytes, &damaged);
    // Set aside, what could be read is kept and written back; when it cannot be set aside,
    // kept in memory for this run.
    if (damaged && m_file.setDamagedAside(m_bookmarks.size()) && !m_bookmarks.isEmpty())
        save(m_bookmarks);
    emit changed();
    return !damaged;
}

bool BookmarkStore::contains(SoraAya place) const
{
    return std::any_of(m_bookmarks.begin(), m_bookmarks.end(),
                       [&](const LearnerBookmark &b) { return b.place == place; });
}

bool BookmarkStore::add(SoraAya place, int page, const QDateTime &added)
{
    if (!isBookmarkablePlace(place))
        return false;
    // Already in this run's list: success, with no lock taken and nothing written.
    if (contains(place))
        return true;
    return change([&](QList<LearnerBookmark> &bookmarks) {
        // Another reader may have added the same place to the file since. Returning false here
        // means "nothing to write"; change still takes over the file's list and answers true.
        if (std::any_of(bookmarks.begin(), bookmarks.end(),
                        [&](const LearnerBookmark &b) { return b.place == place; }))
            return false;
        bookmarks.append({place, page, added.toUTC()});
        std::stable_sort(bookmarks.begin(), bookmarks.end(), inReadingOrder);
        return true;
    });
}

bool BookmarkStore::remove(SoraAya place)
{
    if (!contains(place))
        return true;
    // The count is 0 when another reader has already removed the bookmark from the file; then no
    // write is needed.
    return change([&](QList<LearnerBookmark> &bookmarks) {
        return bookmarks.removeIf([&](const LearnerBookmark &b) { return b.place == place; }) > 0;
    });
}

// One change under the file's lock, made to the list as the file holds it now (another reader
// may have changed it) and written back when `edit` changed it.
bool BookmarkStore::change(const std::function<bool(QList<LearnerBookmark> &)> &edit)
{
    return m_file.underLock([&] {
        std::optional<QList<LearnerBookmark>> next = current();
        if (!next)
            return false;
        // save runs only when `edit` changed something, and a failed save returns before
        // m_bookmarks is touched.
        if (edit(*next) && !save(*next))
            return false;
        // Taken over even without an edit, so bookmarks written by another reader show up here
        // too.
        m_bookmarks = *next;
        // Sent from inside the locked call: directly connected slots run before underLock returns,
        // so a slot that calls add or remove would enter change a second time.
        emit changed();
        return true;
    });
}

// Gives change the list to edit without altering m_bookmarks. An empty optional makes change give
// up and answer false.
std::optional<QList<LearnerBookmark>> BookmarkStore::current()
{
    if (m_file.refuseWhenStuck())
        return std::nullopt;
    bool missing = false;
    const std::optional<QByteArray> bytes = m_file.read(&missing);
    if (!bytes)
        return std::nullopt;
    if (missing)
        return m_bookmarks; // never written yet, or removed by hand: what this run holds
    bool damaged = false;
    QList<LearnerBookmark> onFile = decode(*bytes, &damaged);
    if (!damaged)
        return onFile;

    // Damaged since it was loaded: set aside like a damaged file at loading, and what this
    // run holds is written back together with what could be read from it.
    if (!m_file.setDamagedAside(onFile.size()))
        return std::nullopt;
    // Merges by place. If the file still yields 78:3 and this run holds 78:3 and 112:1, the result
    // has both, with page and time of 78:3 as the file has them.
    for (const LearnerBookmark &b : std::as_const(m_bookmarks)) {
        if (!std::any_of(onFile.begin(), onFile.end(),
                         [&](const LearnerBookmark &k) { return k.place == b.place; }))
            onFile.append(b);
    }
    // The merged entries were appended at the end, out of reading order.
    std::stable_sort(onFile.begin(), onFile.end(), inReadingOrder);
    return onFile;
}

bool BookmarkStore::save(const QList<LearnerBookmark> &bookmarks)
{
    return m_file.write(encode(bookmarks));
}
