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
    bool damaged = !in.open(QIODevice::ReadOnly);
    const QByteArray bytes = damaged ? QByteArray() : in.readAll();
    in.close();
    QList<LearnerBookmark> sound;
    if (!damaged)
        sound = decode(bytes, &damaged);
    if (!damaged) {
        m_bookmarks = sound;
        emit changed();
        return true;
    }

    qCWarning(lcLearning) << "damaged bookmarks file" << m_file;
    const QString aside = setAside(m_file);
    if (aside.isEmpty()) {
        // Kept in memory for this run; the file stays as it is for someone to look at.
        m_stuck = true;
        m_bookmarks = sound;
        queue(learningText(LearningText::BookmarksStuck, m_language)
                  .arg(QDir::toNativeSeparators(m_file)));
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
    QList<LearnerBookmark> next = m_bookmarks;
    next.append({place, page, added.toUTC()});
    std::stable_sort(next.begin(), next.end(), inReadingOrder);
    if (!save(next))
        return false;
    m_bookmarks = next;
    emit changed();
    return true;
}

bool BookmarkStore::remove(SoraAya place)
{
    if (!contains(place))
        return true;
    QList<LearnerBookmark> next = m_bookmarks;
    next.removeIf([&](const LearnerBookmark &b) { return b.place == place; });
    if (!save(next))
        return false;
    m_bookmarks = next;
    emit changed();
    return true;
}

QString BookmarkStore::takeMessage()
{
    return std::exchange(m_message, QString());
}

bool BookmarkStore::save(const QList<LearnerBookmark> &bookmarks)
{
    if (m_stuck) {
        queue(learningText(LearningText::BookmarksStuck, m_language)
                  .arg(QDir::toNativeSeparators(m_file)));
        return false;
    }
    QString error;
    if (!writeAtomically(m_file, encode(bookmarks), &error)) {
        qCWarning(lcLearning) << "cannot save bookmarks:" << error;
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
