// The sound tree of an installation: recitations in four voices and the spoken translation,
// synthesised with espeak-ng and encoded with lame, named as the reader looks them up.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class Stamps;

struct ReciterVoice
{
    int telawaBy;
    const char *folder; // the reciter folder the reader's paths name
    const char *voice;  // espeak-ng voice and variant
    int pitch;
};

// Reciters 1..4 in order; 2 is the reader's default reciter, whose lengths set the timing.
const std::array<ReciterVoice, 4> &reciterVoices();
constexpr int defaultReciter = 2;
constexpr int russianLangNum = 23;

// Folder names of the translation languages by language number (0..43); empty for others.
QString langFolderName(int langNum);

// Paths below the installation folder, with '/' separators.
QString recitationPath(int sora, int aya, int telawaBy);
QString translationSoundName(int sora, int aya);
QString translationSoundPath(int langNum, int sora, const QString &soundTransFile);

struct SpeechJob
{
    QString relativePath;
    QString text;
    QStringList espeakArgs; // voice, pitch and speed
};

QStringList recitationArgs(const ReciterVoice &voice);
QStringList translationArgs();

// Makes every job whose file is missing or stamped with other inputs, on `threads` threads;
// `progress` gets (done, total) now and then. Throws InputError when a tool fails.
void runSpeechJobs(const QString &folder, const std::vector<SpeechJob> &jobs, Stamps &stamps,
                   int threads, const std::function<void(int, int)> &progress);

// A digest of the speech tools' versions, part of every sound's stamp.
QByteArray speechToolsVersion();
