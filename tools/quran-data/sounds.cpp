#include "tools/quran-data/sounds.h"

#include "tools/quran-data/inputs.h"
#include "tools/quran-data/stamps.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>

namespace {

// Same speed for all four voices, so one timing fraction serves every reciter.
constexpr int recitationSpeed = 125;
constexpr int translationSpeed = 160;

const char *const langFolders[44] = {
    "",     "arab",  "eng",   "fren",   "germ",     "amha",     "nko",   "zulu",  "chich",
    "soma", "hausa", "yoru",  "span",   "sind",     "kash",     "alba",  "serbo", "roma",
    "mac",  "greek", "urdu",  "brau",   "tami",     "russ",     "persi", "mala",  "turk",
    "kaza", "indo",  "uigh",  "iran",   "burm",     "thai",     "taga",  "chin",  "kore",
    "mand", "amazi", "azeri", "portog", "foul_Ara", "foul_Lat", "sawd",  "vitna",
};

QString runTool(const QString &program, const QStringList &args, const QByteArray &input)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, args);
    if (!process.waitForStarted(30000))
        return program + QStringLiteral(" did not start");
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return program + QStringLiteral(" did not finish");
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + QStringLiteral(" failed: ") +
               QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return {};
}

QByteArray jobKey(const SpeechJob &job, const QByteArray &tools)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(tools);
    hash.addData(job.espeakArgs.join(QLatin1Char(' ')).toUtf8());
    hash.addData(job.text.toUtf8());
    return hash.result().toHex();
}

} // namespace

const std::array<ReciterVoice, 4> &reciterVoices()
{
    static const std::array<ReciterVoice, 4> voices = {{
        {1, "Morlan", "ar+m3", 32},
        {2, "Pesket", "ar", 50},
        {3, "dunvel", "ar+m7", 62},
        {4, "orrisk", "ar+f2", 78},
    }};
    return voices;
}

QString langFolderName(int langNum)
{
    return langNum >= 0 && langNum < 44 ? QString::fromLatin1(langFolders[langNum]) : QString();
}

QString recitationPath(int sora, int aya, int telawaBy)
{
    return QStringLiteral("Translations/Sound_aya/sora%1/Vardo/%2/a%3.mp3")
        .arg(sora)
        .arg(QString::fromLatin1(reciterVoices()[std::size_t(telawaBy - 1)].folder))
        .arg(aya);
}

QString translationSoundName(int sora, int aya)
{
    return QStringLiteral("t%1_%2.mp3").arg(sora).arg(aya);
}

QString translationSoundPath(int langNum, int sora, const QString &soundTransFile)
{
    return QStringLiteral("Translations/Sound_trans/Lang/%1/sora%2/%3")
        .arg(langFolderName(langNum))
        .arg(sora)
        .arg(soundTransFile);
}

QStringList recitationArgs(const ReciterVoice &voice)
{
    return {QStringLiteral("-v"), QString::fromLatin1(voice.voice),
            QStringLiteral("-p"), QString::number(voice.pitch),
            QStringLiteral("-s"), QString::number(recitationSpeed)};
}

QStringList translationArgs()
{
    return {QStringLiteral("-v"), QStringLiteral("ru"), QStringLiteral("-s"),
            QString::number(translationSpeed)};
}

QByteArray speechToolsVersion()
{
    const QString espeak = requireProgram(QStringLiteral("espeak-ng"), QStringLiteral("espeak-ng"));
    const QString lame = requireProgram(QStringLiteral("lame"), QStringLiteral("lame"));
    QByteArray versions;
    for (const auto &[program, arg] : {std::pair{espeak, QStringLiteral("--version")},
                                       std::pair{lame, QStringLiteral("--version")}}) {
        QProcess p;
        p.start(program, {arg});
        p.waitForFinished(30000);
        versions += p.readAllStandardOutput().left(200);
    }
    return QCryptographicHash::hash(versions, QCryptographicHash::Sha1).toHex();
}

void runSpeechJobs(const QString &folder, const std::vector<SpeechJob> &jobs, Stamps &stamps,
                   int threads, const std::function<void(int, int)> &progress)
{
    const QString espeak = requireProgram(QStringLiteral("espeak-ng"), QStringLiteral("espeak-ng"));
    const QString lame = requireProgram(QStringLiteral("lame"), QStringLiteral("lame"));
    const QByteArray tools = speechToolsVersion();

    std::vector<std::size_t> pending;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (!stamps.upToDate(jobs[i].relativePath, jobKey(jobs[i], tools)))
            pending.push_back(i);
    }
    const int total = int(pending.size());
    progress(0, total);
    if (pending.empty())
        return;

    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw InputError("cannot make a temporary folder for the speech synthesiser");
    QThreadPool pool;
    pool.setMaxThreadCount(std::max(1, threads));
    QAtomicInt done = 0;
    QMutex errorMutex;
    QString firstError;
    const int step = std::max(1, total / 20);

    for (std::size_t n = 0; n < pending.size(); ++n) {
        const SpeechJob &job = jobs[pending[n]];
        pool.start([&, n, &job = job] {
            {
                QMutexLocker lock(&errorMutex);
                if (!firstError.isEmpty())
                    return;
            }
            const QString target = folder + QLatin1Char('/') + job.relativePath;
            const QString wav = scratch.filePath(QStringLiteral("s%1.wav").arg(n));
            const QString partial = target + QStringLiteral(".part");
            QDir().mkpath(QFileInfo(target).path());
            QStringList espeakArgs = job.espeakArgs;
            espeakArgs << QStringLiteral("-w") << wav;
            QString error =
                runTool(espeak, espeakArgs, withoutQuranicMarks(job.text).toUtf8() + '\n');
            if (error.isEmpty()) {
                error =
                    runTool(lame,
                            {QStringLiteral("--quiet"), QStringLiteral("-m"), QStringLiteral("m"),
                             QStringLiteral("--resample"), QStringLiteral("16"),
                             QStringLiteral("-b"), QStringLiteral("32"), wav, partial},
                            {});
            }
            QFile::remove(wav);
            if (error.isEmpty()) {
                QFile::remove(target);
                if (!QFile::rename(partial, target))
                    error = QStringLiteral("cannot write ") + target;
            }
            if (!error.isEmpty()) {
                QFile::remove(partial);
                QMutexLocker lock(&errorMutex);
                if (firstError.isEmpty())
                    firstError = job.relativePath + QStringLiteral(": ") + error;
                return;
            }
            stamps.record(job.relativePath, jobKey(job, tools));
            const int finished = done.fetchAndAddRelaxed(1) + 1;
            if (finished % step == 0 || finished == total)
                progress(finished, total);
        });
    }
    pool.waitForDone();
    stamps.save();
    if (!firstError.isEmpty())
        throw InputError(firstError.toStdString());
}
