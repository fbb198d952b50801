#include "shell/faulttexts.h"

#include <QDir>

namespace faulttext {

namespace {

bool russian(InterfaceLanguage language)
{
    return language == InterfaceLanguage::Russian;
}

// The Russian text, or the Arabic one; %1, %2 as the callers fill them.
QString pick(InterfaceLanguage language, const char *arabic, const char *russianText)
{
    return QString::fromUtf8(russian(language) ? russianText : arabic);
}

// A Latin name (an alias) inside the message: isolated in Arabic text, quoted in Russian.
QString nameRun(InterfaceLanguage language, const QString &name)
{
    if (russian(language))
        return QStringLiteral("«%1»").arg(name);
    return QChar(0x2066) + name + QChar(0x2069);
}

} // namespace

QString pathRun(InterfaceLanguage language, const QString &path)
{
    return nameRun(language, QDir::toNativeSeparators(path));
}

QString number(InterfaceLanguage language, int value)
{
    QString text = QString::number(value);
    if (russian(language))
        return text;
    for (QChar &c : text)
        if (c.isDigit())
            c = QChar(0x0660 + c.digitValue());
    return text;
}

QString halfPagePlace(InterfaceLanguage language, int page, int half)
{
    return pick(language, "الصفحة %1، النصف %2", "страницы %1, половины %2")
        .arg(number(language, page), number(language, half));
}

QString translationPlace(InterfaceLanguage language, int sora, int aya)
{
    return pick(language, "ترجمة الآية %2 من السورة %1", "перевода суры %1, аята %2")
        .arg(number(language, sora), number(language, aya));
}

QString libraryPicturePlace(InterfaceLanguage language, int id)
{
    return pick(language, "الصورة رقم %1", "№ %1").arg(number(language, id));
}

QString damagedPicture(InterfaceLanguage language, const QString &file, const QString &place)
{
    if (russian(language))
        return QStringLiteral("Не удаётся показать изображение%1 из файла %2: данные "
                              "изображения повреждены.")
            .arg(place.isEmpty() ? QString() : QLatin1Char(' ') + place, pathRun(language, file));
    return QStringLiteral("تعذّر عرض %1 من الملف %2: بيانات الصورة تالفة.")
        .arg(place.isEmpty() ? QStringLiteral("الصورة") : place, pathRun(language, file));
}

QString tableMissing(InterfaceLanguage language, const QString &file)
{
    return pick(language, "ملف الجدول %1 غير موجود.", "Файл таблицы %1 не найден.")
        .arg(pathRun(language, file));
}

QString tableUnreadable(InterfaceLanguage language, const QString &file)
{
    return pick(language, "تعذّرت قراءة الجدول %1: الملف تالف.",
                "Не удаётся прочитать таблицу %1: файл повреждён.")
        .arg(pathRun(language, file));
}

QString tableNotWritable(InterfaceLanguage language, const QString &file)
{
    return pick(language, "تعذّرت الكتابة في الجدول %1.", "Не удаётся записать таблицу %1.")
        .arg(pathRun(language, file));
}

QString aliasNotRegistered(InterfaceLanguage language, const QString &alias)
{
    return pick(language,
                "اسم قاعدة البيانات %1 غير مسجّل. شغّل البرنامج %2 في مجلد البرنامج لتسجيله.",
                "Псевдоним базы данных %1 не зарегистрирован. Запустите %2 в папке программы, "
                "чтобы зарегистрировать его.")
        .arg(nameRun(language, alias), nameRun(language, QStringLiteral("linkdb")));
}

QString aliasRegistryUnreadable(InterfaceLanguage language, const QString &file)
{
    return pick(language, "تعذّرت قراءة سجل أسماء قواعد البيانات %1: الملف تالف.",
                "Не удаётся прочитать список псевдонимов баз данных %1: файл повреждён.")
        .arg(pathRun(language, file));
}

QString fileNotWritable(InterfaceLanguage language, const QString &file, const QString &reason)
{
    if (reason.isEmpty())
        return pick(language, "تعذّرت كتابة الملف %1.", "Не удаётся записать файл %1.")
            .arg(pathRun(language, file));
    QString why;
    if (reason == QLatin1String("No space left on device"))
        why = pick(language, "لم تبقَ على القرص مساحة", "на диске не осталось места");
    else if (reason == QLatin1String("Permission denied"))
        why = pick(language, "لا صلاحية للكتابة فيه", "нет прав на запись");
    else
        why = nameRun(language, reason);
    return pick(language, "تعذّرت كتابة الملف %1: %2.", "Не удаётся записать файл %1: %2.")
        .arg(pathRun(language, file), why);
}

QString settingsNotWritable(InterfaceLanguage language, const QString &file)
{
    return pick(language,
                "تعذّرت كتابة إعدادات القارئ (موضع القراءة واختيار القارئ وحجم العرض) في الملف "
                "%1، فستبقى عند التشغيل القادم كما كانت.",
                "Не удаётся записать настройки программы (место чтения, выбор чтеца, масштаб) "
                "в файл %1; при следующем запуске они будут прежними.")
        .arg(pathRun(language, file));
}

QString faultText(const Fault &fault, const QString &technicalText, InterfaceLanguage language)
{
    if (language != InterfaceLanguage::Arabic && language != InterfaceLanguage::Russian)
        return technicalText;
    switch (fault.kind) {
    case Fault::Kind::Other:
        return technicalText;
    case Fault::Kind::AliasNotRegistered:
        return aliasNotRegistered(language, fault.detail);
    case Fault::Kind::AliasRegistryUnreadable:
        return aliasRegistryUnreadable(language, fault.file);
    case Fault::Kind::TableMissing:
        return tableMissing(language, fault.file);
    case Fault::Kind::TableUnreadable:
        return tableUnreadable(language, fault.file);
    case Fault::Kind::TableNotWritable:
        return tableNotWritable(language, fault.file);
    case Fault::Kind::FileNotWritable:
        return fileNotWritable(language, fault.file, fault.detail);
    case Fault::Kind::PictureDamaged:
        switch (fault.site) {
        case Fault::Site::LibraryPicture:
            return damagedPicture(language, fault.file, libraryPicturePlace(language, fault.first));
        case Fault::Site::HalfPage:
            return damagedPicture(language, fault.file,
                                  halfPagePlace(language, fault.first, fault.second));
        case Fault::Site::Translation:
            return damagedPicture(language, fault.file,
                                  translationPlace(language, fault.first, fault.second));
        case Fault::Site::None:
            return damagedPicture(language, fault.file);
        }
        break;
    }
    return technicalText;
}

QString userText(const std::exception &error, InterfaceLanguage language)
{
    return faultText(faultOf(error), QString::fromUtf8(error.what()), language);
}

} // namespace faulttext
