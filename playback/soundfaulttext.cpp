#include "playback/soundfaulttext.h"

#include "playback/audioresult.h"

namespace faulttext {

namespace {

// The Russian text, or the Arabic one; %1, %2 as the callers fill them.
QString pick(InterfaceLanguage language, const char *arabic, const char *russianText)
{
    return QString::fromUtf8(language == InterfaceLanguage::Russian ? russianText : arabic);
}

} // namespace

QString soundFault(InterfaceLanguage language, quint32 code, const QString &file)
{
    // The file's name after the word for it, or nothing when no name was given (an empty
    // translation file name reaches the device as it is).
    const QString path = file.isEmpty() ? QString() : QLatin1Char(' ') + pathRun(language, file);
    switch (code) {
    case audioresult::NotOpen:
        return pick(language, "جهاز الصوت غير مفتوح.", "Звуковое устройство не открыто.");
    case audioresult::FileNotFound:
        return pick(language, "لم يُعثر على الملف الصوتي%1.", "Звуковой файл%1 не найден.")
            .arg(path);
    case audioresult::NameTooLong:
        return pick(language, "اسم الملف الصوتي%1 أطول من %2 حرفًا.",
                    "Имя звукового файла%1 длиннее %2 символов.")
            .arg(path, number(language, 256));
    case audioresult::NoOutput:
        return pick(language, "لا يوجد مخرج للصوت: لا بطاقة صوت ولا خادم صوت.",
                    "Нет вывода звука: нет ни звуковой карты, ни звукового сервера.");
    case audioresult::CannotLoad:
        return pick(language, "تعذّر تشغيل الملف الصوتي%1.",
                    "Не удаётся воспроизвести звуковой файл%1.")
            .arg(path);
    case audioresult::LoadTimeout:
        return pick(language, "استغرق تحميل الملف الصوتي%1 وقتًا أطول من اللازم.",
                    "Звуковой файл%1 загружается слишком долго.")
            .arg(path);
    case audioresult::PlaybackFailed:
        return pick(language, "انقطع تشغيل الملف الصوتي%1 بسبب خطأ.",
                    "Воспроизведение звукового файла%1 прервалось из-за ошибки.")
            .arg(path);
    }
    return {};
}

} // namespace faulttext
