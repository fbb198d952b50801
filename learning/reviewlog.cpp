#include "learning/reviewlog.h"

#include "learning/learningtexts.h"
#include "learning/logging.h"
#include "learning/userdatafile.h"

#include <QDir>
#include <QFile>

namespace {

const QByteArray header = QByteArrayLiteral("# date\tsurah\tfirst ayah\tlast ayah\tplays\n");

} // namespace

QString ReviewLog::defaultFile()
{
    return learnerDataFolder() + QStringLiteral("/review-log.tsv");
}

ReviewLog::ReviewLog(QString file, InterfaceLanguage language, QObject *parent)
    : QObject(parent), m_file(std::move(file)), m_language(language)
{}

bool ReviewLog::load()
{
    m_runs.clear();
    m_stuck = false;
    QFile in(m_file);
    if (!in.exists()) {
        emit changed();
        return true;
    }
    if (!in.open(QIODevice::ReadOnly)) {
        // There, but not to be read: neither set aside nor written over.
        qCDebug(lcLearning) << "cannot read the review log" << m_file << in.errorString();
        m_stuck = true;
        m_stuckText = LearningText::LogUnreadable;
        queue(stuckMessage());
        emit changed();
        return false;
    }
    const QByteArray bytes = in.readAll();
    in.close();
    ReviewLogContents contents = parseReviewLog(bytes);
    m_runs = std::move(contents.runs);
    if (contents.damagedLines == 0) {
        emit changed();
        return true;
    }

    qCDebug(lcLearning) << "review log" << m_file << "has" << contents.damagedLines
                          << "damaged lines";
    const QString aside = setAside(m_file);
    if (aside.isEmpty()) {
        m_stuck = true;
        m_stuckText = LearningText::LogStuck;
        queue(stuckMessage());
    } else {
        queue(learningText(LearningText::LogDamaged, m_language)
                  .arg(QDir::toNativeSeparators(aside))
                  .arg(m_runs.size()));
        QByteArray sound = header;
        for (const ReviewRun &run : m_runs)
            sound += reviewLine(run);
        write(sound);
    }
    emit changed();
    return false;
}

bool ReviewLog::append(const ReviewRun &run)
{
    if (!isValidRun(run))
        return false;
    if (m_stuck) {
        queue(stuckMessage());
        return false;
    }
    // The file as it is now, so lines another reader wrote meanwhile stay; the lock keeps two
    // readers from appending at once, each over the file without the other's line.
    const UserDataLock lock(m_file);
    if (!lock.held()) {
        queue(learningText(LearningText::LogNotSaved, m_language)
                  .arg(learningText(LearningText::FileBusy, m_language)
                           .arg(QDir::toNativeSeparators(m_file))));
        return false;
    }
    QByteArray bytes;
    QFile in(m_file);
    if (in.exists()) {
        if (!in.open(QIODevice::ReadOnly)) {
            m_stuck = true;
            m_stuckText = LearningText::LogUnreadable;
            queue(stuckMessage());
            return false;
        }
        bytes = in.readAll();
        in.close();
    }
    if (bytes.isEmpty())
        bytes = header;
    else if (!bytes.endsWith('\n'))
        bytes += '\n';
    bytes += reviewLine(run);
    if (!write(bytes))
        return false;
    // What the file holds now, the other readers' runs with this one.
    m_runs = parseReviewLog(bytes).runs;
    emit changed();
    return true;
}

QString ReviewLog::stuckMessage() const
{
    return learningText(m_stuckText, m_language).arg(QDir::toNativeSeparators(m_file));
}

QString ReviewLog::takeMessage()
{
    return std::exchange(m_message, QString());
}

bool ReviewLog::write(const QByteArray &bytes)
{
    QString error;
    if (!writeAtomically(m_file, bytes, &error)) {
        qCDebug(lcLearning) << "cannot write the review log:" << error;
        queue(learningText(LearningText::LogNotSaved, m_language).arg(error));
        return false;
    }
    return true;
}

void ReviewLog::queue(const QString &message)
{
    m_message = m_message.isEmpty() ? message : m_message + QLatin1Char('\n') + message;
    emit messageQueued();
}
