/*
 * Reads and writes one file, and blocks writing once its contents cannot be read or a damaged file
 * cannot be moved away. stick() sets that block and write() checks it through refuseWhenStuck(),
 * until reset() lifts it. Problems are gathered by queue() into one text, which takeMessage()
 * hands over and clears. write() takes no lock itself, so a change that builds on the file's
 * contents belongs inside underLock().
 */
#include "learning/learnerfile.h"

#include "learning/logging.h"
#include "learning/userdatafile.h"

#include <QDir>
#include <QFile>

LearnerFile::LearnerFile(QString path, InterfaceLanguage language, LearnerFileTexts texts,
                         QObject *parent)
    : QObject(parent), m_path(std::move(path)), m_language(language), m_texts(texts),
      m_stuckText(texts.stuck)
{}

std::optional<QByteArray> LearnerFile::read(bool *missing)
{
    QFile in(m_path);
    *missing = !in.exists();
    if (*missing)
        return QByteArray();
    if (!in.open(QIODevice::ReadOnly)) {
        // There, but not to be read (no permission, a folder in its place): what it holds is
        // unknown, so it is neither set aside nor written over.
        qCDebug(lcLearning) << "cannot read" << m_path << in.errorString();
        stick(m_texts.unreadable);
        return std::nullopt;
    }
    return in.readAll();
}

bool LearnerFile::setDamagedAside(qsizetype kept)
{
    qCDebug(lcLearning) << "damaged file" << m_path;
    const QString aside = setAside(m_path);
    if (aside.isEmpty()) {
        // Kept in memory for this run; the file stays as it is for someone to look at.
        stick(m_texts.stuck);
        return false;
    }
    queue(learningText(m_texts.damaged, m_language)
              .arg(QDir::toNativeSeparators(aside))
              .arg(kept));
    return true;
}

bool LearnerFile::refuseWhenStuck()
{
    if (m_stuck)
        queue(learningText(m_stuckText, m_language).arg(QDir::toNativeSeparators(m_path)));
    return m_stuck;
}

bool LearnerFile::write(const QByteArray &bytes)
{
    if (refuseWhenStuck())
        return false;
    QString error;
    if (!writeAtomically(m_path, bytes, &error)) {
        qCDebug(lcLearning) << "cannot write" << m_path << error;
        queue(learningText(m_texts.notSaved, m_language).arg(error));
        return false;
    }
    return true;
}

bool LearnerFile::underLock(const std::function<bool()> &change)
{
    // The lock is held until this function returns, so it covers the whole of change(). A false
    // result means either that the lock was not obtained or that change() itself returned false.
    const UserDataLock lock(m_path);
    if (!lock.held()) {
        queue(learningText(m_texts.notSaved, m_language)
                  .arg(learningText(LearningText::FileBusy, m_language)
                           .arg(QDir::toNativeSeparators(m_path))));
        return false;
    }
    return change();
}

QString LearnerFile::takeMessage()
{
    return std::exchange(m_message, QString());
}

void LearnerFile::queue(const QString &message)
{
    // Problems that arise before the message is taken are joined line by line, so a later one does
    // not replace an earlier one.
    m_message = m_message.isEmpty() ? message : m_message + QLatin1Char('\n') + message;
    emit messageQueued();
}

void LearnerFile::stick(LearningText why)
{
    m_stuck = true;
    m_stuckText = why;
    // Called for the message it queues; the flag and the reason must be set before it.
    refuseWhenStuck();
}
