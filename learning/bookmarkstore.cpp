#include "learning/bookmarkstore.h"

#include "learning/learningtexts.h"
#include "learning/logging.h"
#include "learning/userdatafile.h"

#include <QDir>
#include <QFile>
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
    if (!value.isDouble())
        return -1000;
    const double d = value.toDouble();
    return d == double(int(d)) ? int(d) : -1000;
}

// The sound entries of a file's bytes; `damaged` tells whether anything was not sound.
QList<LearnerBookmark> decode(const QByteArray &bytes, bool *damaged)
{
    *damaged = false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    const QJsonValue list = document.object().value(QStringLiteral("bookmarks"));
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
        if (!item.isObject() || !isBookmarkablePlace(b.place) || b.page < 1 || b.page > lastPage ||
            !b.added.isValid()) {
            *damaged = true;
            continue;
        }
        b.added = b.added.toUTC();
        const bool known =
            std::any_of(bookmarks.begin(), bookmarks.end(),
                        [&](const LearnerBookmark &k) { return k.place == b.place; });
        if (!known)
            bookmarks.append(b);
    }
    std::stable_sort(bookmarks.begin(), bookmarks.end(), inReadingOrder);
    return bookmarks;
}

} // namespace

bool isBookmarkablePlace(SoraAya place)
{
    if (!isReaderSora(place.sora))
        return false;
    return place.aya >= firstAyaOf(place.sora) && place.aya <= ayaCount(place.sora);
}

QString BookmarkStore::defaultFile()
{
    return learnerDataFolder() + QStringLiteral("/bookmarks.json");
}

BookmarkStore::BookmarkStore(QString file, InterfaceLanguage language, QObject *parent)
    : QObject(parent), m_file(std::move(file)), m_language(language)
{}

bool BookmarkStore::load()
{
    m_bookmarks.clear();
    m_stuck = false;
    QFile in(m_file);
    if (!in.exists()) {
        emit changed();
        return true;
    }
    if (!in.open(QIODevice::ReadOnly)) {
        // There, but not to be read (no permission, a folder in its place): what it holds is
        // unknown, so it is neither set aside nor written over.
        qCDebug(lcLearning) << "cannot read the bookmarks file" << m_file << in.errorString();
        m_stuck = true;
        m_stuckText = LearningText::BookmarksUnreadable;
        queue(stuckMessage());
        emit changed();
        return false;
    }
    const QByteArray bytes = in.readAll();
    in.close();
    bool damaged = false;
    const QList<LearnerBookmark> sound = decode(bytes, &damaged);
    if (!damaged) {
        m_bookmarks = sound;
        emit changed();
        return true;
    }

    qCDebug(lcLearning) << "damaged bookmarks file" << m_file;
    const QString aside = setAside(m_file);
    if (aside.isEmpty()) {
        // Kept in memory for this run; the file stays as it is for someone to look at.
        m_stuck = true;
        m_stuckText = LearningText::BookmarksStuck;
        m_bookmarks = sound;
        queue(stuckMessage());
    } else {
        m_bookmarks = sound;
        queue(learningText(LearningText::BookmarksDamaged, m_language)
                  .arg(QDir::toNativeSeparators(aside))
                  .arg(sound.size()));
        if (!sound.isEmpty())
            save(sound);
    }
    emit changed();
    return false;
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
    if (contains(place))
        return true;
    return change([&](QList<LearnerBookmark> &bookmarks) {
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
    return change([&](QList<LearnerBookmark> &bookmarks) {
        return bookmarks.removeIf([&](const LearnerBookmark &b) { return b.place == place; }) > 0;
    });
}

// One change under the file's lock, made to the list as the file holds it now (another reader
// may have changed it) and written back when `edit` changed it.
bool BookmarkStore::change(const std::function<bool(QList<LearnerBookmark> &)> &edit)
{
    const UserDataLock lock(m_file);
    if (!lock.held()) {
        queue(learningText(LearningText::BookmarksNotSaved, m_language)
                  .arg(learningText(LearningText::FileBusy, m_language)
                           .arg(QDir::toNativeSeparators(m_file))));
        return false;
    }
    std::optional<QList<LearnerBookmark>> next = current();
    if (!next)
        return false;
    if (edit(*next) && !save(*next))
        return false;
    m_bookmarks = *next;
    emit changed();
    return true;
}

std::optional<QList<LearnerBookmark>> BookmarkStore::current()
{
    if (m_stuck) {
        queue(stuckMessage());
        return std::nullopt;
    }
    QFile in(m_file);
    if (!in.exists())
        return m_bookmarks; // never written yet, or removed by hand: what this run holds
    if (!in.open(QIODevice::ReadOnly)) {
        m_stuck = true;
        m_stuckText = LearningText::BookmarksUnreadable;
        queue(stuckMessage());
        return std::nullopt;
    }
    const QByteArray bytes = in.readAll();
    in.close();
    bool damaged = false;
    QList<LearnerBookmark> onFile = decode(bytes, &damaged);
    if (!damaged)
        return onFile;

    // Damaged since it was loaded: set aside like a damaged file at loading, and what this
    // run holds is written back together with what could be read from it.
    qCDebug(lcLearning) << "damaged bookmarks file" << m_file;
    const QString aside = setAside(m_file);
    if (aside.isEmpty()) {
        m_stuck = true;
        m_stuckText = LearningText::BookmarksStuck;
        queue(stuckMessage());
        return std::nullopt;
    }
    queue(learningText(LearningText::BookmarksDamaged, m_language)
              .arg(QDir::toNativeSeparators(aside))
              .arg(onFile.size()));
    for (const LearnerBookmark &b : std::as_const(m_bookmarks)) {
        if (!std::any_of(onFile.begin(), onFile.end(),
                         [&](const LearnerBookmark &k) { return k.place == b.place; }))
            onFile.append(b);
    }
    std::stable_sort(onFile.begin(), onFile.end(), inReadingOrder);
    return onFile;
}

QString BookmarkStore::stuckMessage() const
{
    return learningText(m_stuckText, m_language).arg(QDir::toNativeSeparators(m_file));
}

QString BookmarkStore::takeMessage()
{
    return std::exchange(m_message, QString());
}

bool BookmarkStore::save(const QList<LearnerBookmark> &bookmarks)
{
    if (m_stuck) {
        queue(stuckMessage());
        return false;
    }
    QString error;
    if (!writeAtomically(m_file, encode(bookmarks), &error)) {
        qCDebug(lcLearning) << "cannot save bookmarks:" << error;
        queue(learningText(LearningText::BookmarksNotSaved, m_language).arg(error));
        return false;
    }
    return true;
}

void BookmarkStore::queue(const QString &message)
{
    m_message = m_message.isEmpty() ? message : m_message + QLatin1Char('\n') + message;
    emit messageQueued();
}
