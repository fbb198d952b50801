#include "learning/reviewlog.h"

#include "learning/userdatafile.h"

namespace {

const QByteArray header = QByteArrayLiteral("# date\tsurah\tfirst ayah\tlast ayah\tplays\n");

} // namespace

QString ReviewLog::defaultFile()
{
    return learnerDataFolder() + QStringLiteral("/review-log.tsv");
}

ReviewLog::ReviewLog(QString file, InterfaceLanguage language, QObject *parent)
    : QObject(parent),
      m_file(std::move(file), language,
             {LearningText::LogUnreadable, LearningText::LogStuck, LearningText::LogDamaged,
              LearningText::LogNotSaved})
{
    connect(&m_file, &LearnerFile::messageQueued, this, &ReviewLog::messageQueued);
}

bool ReviewLog::load()
{
    m_runs.clear();
    m_file.reset();
    bool missing = false;
    const std::optional<QByteArray> bytes = m_file.read(&missing);
    if (!bytes || missing) {
        emit changed();
        return missing;
    }
    ReviewLogContents contents = parseReviewLog(*bytes);
    m_runs = std::move(contents.runs);
    if (contents.damagedLines == 0) {
        emit changed();
        return true;
    }
    // Set aside, the sound lines are written back; when it cannot be set aside, they are kept
    // in memory for this run.
    if (m_file.setDamagedAside(qsizetype(m_runs.size()))) {
        QByteArray sound = header;
        for (const ReviewRun &run : m_runs)
            sound += reviewLine(run);
        m_file.write(sound);
    }
    emit changed();
    return false;
}

bool ReviewLog::append(const ReviewRun &run)
{
    if (!isValidRun(run))
        return false;
    if (m_file.refuseWhenStuck())
        return false;
    // The file as it is now, so lines another reader wrote meanwhile stay; the lock keeps two
    // readers from appending at once, each over the file without the other's line.
    return m_file.underLock([&] {
        bool missing = false;
        const std::optional<QByteArray> read = m_file.read(&missing);
        if (!read)
            return false;
        QByteArray bytes = *read;
        if (bytes.isEmpty())
            bytes = header;
        else if (!bytes.endsWith('\n'))
            bytes += '\n';
        bytes += reviewLine(run);
        if (!m_file.write(bytes))
            return false;
        // What the file holds now, the other readers' runs with this one.
        m_runs = parseReviewLog(bytes).runs;
        emit changed();
        return true;
    });
}
