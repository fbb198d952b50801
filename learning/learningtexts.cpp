/*
 * Looks up the texts of the learner's tools in a constant table and formats the dates that go with
 * them. learningText() scans the table for an id and hands back its pattern with any placeholders
 * still in place, so the caller fills them in with arg(). Dates and layout direction make the same
 * two-way choice: Russian, or else the Arabic form. Nothing is cached or changed at run time, so
 * the functions can be called in any order.
 */
#include "learning/learningtexts.h"

namespace {

// One row of the table: an id and its two UTF-8 literals. Both texts must give the same
// placeholder numbers the same meaning, since the caller passes one list of arguments for either
// language. Their order in the sentence may differ, because arg() goes by number: JumpNoAyah has
// %2 before %1 in Arabic and %1 before %2 in Russian.
struct Pair
{
    LearningText id;
    const char *arabic;
    const char *russian;
};

// clang-format off
constexpr Pair texts[] = {
    {LearningText::AddBookmark, "إضافة علامة", "Добавить закладку"},
    {LearningText::RemoveBookmark, "حذف العلامة", "Удалить закладку"},
    {LearningText::CopyReference, "نسخ المرجع", "Копировать ссылку"},
    {LearningText::HideFollowing, "إخفاء ما بعد الآية", "Скрыть следующие аяты"},

    {LearningText::BookmarksTitle, "العلامات", "Закладки"},
    {LearningText::SurahColumn, "السورة", "Сура"},
    {LearningText::AyahColumn, "الآية", "Аят"},
    {LearningText::PageColumn, "الصفحة", "Страница"},
    {LearningText::AddedColumn, "تاريخ الإضافة", "Добавлена"},
    {LearningText::DeleteBookmark, "حذف", "Удалить"},
    {LearningText::CloseWindow, "إغلاق", "Закрыть"},
    {LearningText::NoBookmarks, "لا توجد علامات بعد. انقر على الآية بالزر الأيمن لإضافة علامة.",
     "Закладок пока нет. Щёлкните по аяту правой кнопкой, чтобы добавить закладку."},

    {LearningText::BookmarksDamaged,
     "ملف العلامات تالف، فنُقل جانبًا باسم \u2066%1\u2069. العلامات المقروءة منه: %2.",
     "Файл закладок повреждён и отложен под именем %1. Прочитано закладок: %2."},
    {LearningText::BookmarksNotSaved, "تعذّر حفظ العلامات: \u2066%1\u2069",
     "Не удалось сохранить закладки: %1"},
    {LearningText::BookmarksStuck,
     "ملف العلامات \u2066%1\u2069 تالف ولا يمكن نقله جانبًا؛ لن تُحفظ العلامات ما دام في مكانه.",
     "Файл закладок %1 повреждён и не может быть отложен; закладки не сохраняются, пока он на месте."},
    {LearningText::LogDamaged,
     "سجل المراجعة تالف، فنُقل جانبًا باسم \u2066%1\u2069. الأسطر السليمة المحفوظة: %2.",
     "Журнал повторений повреждён и отложен под именем %1. Сохранено целых строк: %2."},
    {LearningText::LogNotSaved, "تعذّر حفظ سجل المراجعة: \u2066%1\u2069",
     "Не удалось записать журнал повторений: %1"},
    {LearningText::LogStuck,
     "سجل المراجعة \u2066%1\u2069 تالف ولا يمكن نقله جانبًا؛ لن يُكتب فيه ما دام في مكانه.",
     "Журнал повторений %1 повреждён и не может быть отложен; записи не добавляются, пока он на месте."},
    {LearningText::BookmarksUnreadable,
     "تعذّرت قراءة ملف العلامات \u2066%1\u2069؛ لن تُحفظ العلامات ما دام لا يُقرأ.",
     "Не удаётся прочитать файл закладок %1; закладки не сохраняются, пока он не читается."},
    {LearningText::LogUnreadable,
     "تعذّرت قراءة سجل المراجعة \u2066%1\u2069؛ لن يُكتب فيه ما دام لا يُقرأ.",
     "Не удаётся прочитать журнал повторений %1; записи не добавляются, пока он не читается."},
    {LearningText::FileBusy, "الملف \u2066%1\u2069 مشغول بنسخة أخرى من القارئ",
     "Файл %1 занят другой запущенной копией программы"},

    {LearningText::ProgressTitle, "التقدم", "Прогресс"},
    {LearningText::ProgressCaption, "مراجعة السور في آخر 30 يومًا", "Повторение сур за последние 30 дней"},
    {LearningText::ProgressCountAxis, "عدد المراجعات", "Повторений"},
    {LearningText::ProgressNever, "لم تُراجع", "не повторялась"},
    {LearningText::ProgressToday, "اليوم أو أمس", "сегодня или вчера"},
    {LearningText::ProgressWeek, "خلال أسبوع", "за неделю"},
    {LearningText::ProgressMonth, "خلال 30 يومًا", "за 30 дней"},
    {LearningText::ProgressLonger, "قبل أكثر من 30 يومًا", "более 30 дней назад"},
    {LearningText::ProgressBarTip, "سورة %1\nآخر مراجعة: %2 (منذ %3 يوم)\nالمراجعات في آخر 30 يومًا: %4",
     "Сура %1\nПоследнее повторение: %2 (дней назад: %3)\nПовторений за 30 дней: %4"},
    {LearningText::ProgressNeverTip, "سورة %1\nلم تُراجع بعد", "Сура %1\nЕщё не повторялась"},
    {LearningText::ProgressBarMeaning,
     "يعدّ العمود مرات تلاوة السورة كاملةً في يوم واحد، بكل آياتها، دفعة واحدة أو على أجزاء.",
     "Столбец считает, сколько раз сура была прочитана целиком за один день — все её аяты, "
     "подряд или по частям."},
    {LearningText::ProgressAyatTip, "الآيات المتلوة في آخر 30 يومًا: %1 من %2",
     "Аятов прочитано за 30 дней: %1 из %2"},

    {LearningText::JumpTitle, "انتقال إلى آية", "Переход к аяту"},
    {LearningText::JumpPrompt, "السورة:الآية، أو رقم السورة، أو اسمها",
     "сура:аят, номер суры или её название"},
    {LearningText::JumpAccepts,
     "اكتب «98:5» للسورة والآية، أو «98» للسورة، أو اسم السورة بالعربية أو بالروسية. "
     "في البرنامج سورة الفاتحة (1) والسور من 78 إلى 114.",
     "Введите «98:5» — сура и аят, «98» — сура, или название суры по-арабски или по-русски. "
     "В программе суры 1 и 78–114."},
    {LearningText::JumpEmpty, "لم يُكتب شيء.", "Ничего не введено."},
    {LearningText::JumpNoSurah, "السورة %1 ليست في البرنامج.", "Суры %1 нет в программе."},
    {LearningText::JumpNoAyah, "لا توجد الآية %2 في السورة %1: آياتها من %3 إلى %4.",
     "В суре %1 нет аята %2: её аяты — от %3 до %4."},
    {LearningText::JumpNoName, "لا توجد سورة باسم «%1».", "Нет суры с названием «%1»."},

    {LearningText::FindTitle, "البحث في الآيات", "Поиск по аятам"},
    {LearningText::FindPrompt, "كلمات من الآية بالعربية أو بالروسية",
     "слова аята по-арабски или по-русски"},
    {LearningText::FindNothing, "لا توجد آية فيها «%1».", "Аятов со словами «%1» не найдено."},
    {LearningText::FindCount, "عدد الآيات: %1", "Найдено аятов: %1"},
    {LearningText::FindPlace, "%1، الآية %2، الصفحة %3", "%1, аят %2, страница %3"},
    {LearningText::FindNoIndex, "فهرس النص غير موجود أو تالف، فلا يمكن البحث. (%1)",
     "Указатель текста отсутствует или повреждён, поиск невозможен. (%1)"},
};
// clang-format on

} // namespace

// Walks the table from the top and takes the first row with the id, so the order of the rows
// doesn't matter as long as an id stands there once. CloseWindow gives "Закрыть" for Russian and
// "إغلاق" otherwise. A text with a placeholder comes back unfilled, for example FindCount as
// "Найдено аятов: %1".
QString learningText(LearningText text, InterfaceLanguage language)
{
    for (const Pair &pair : texts) {
        if (pair.id == text)
            return QString::fromUtf8(language == InterfaceLanguage::Russian ? pair.russian
                                                                            : pair.arabic);
    }
    // Reached only when an id has no row. The caller then gets an empty text and no other sign, so
    // a new LearningText value needs a row in the table too.
    return {};
}

// The chart sets this as its layout direction and reads it back to mirror its drawing, so the
// choice must agree with the language learningText() picks.
Qt::LayoutDirection learningDirection(InterfaceLanguage language)
{
    return language == InterfaceLanguage::Russian ? Qt::LeftToRight : Qt::RightToLeft;
}

// Both patterns use numeric fields only, so no month name has to be translated. An invalid date
// gives an empty string, as QDate::toString() does.
QString learningDate(const QDate &date, InterfaceLanguage language)
{
    return date.toString(language == InterfaceLanguage::Russian ? QStringLiteral("dd.MM.yyyy")
                                                                : QStringLiteral("yyyy/MM/dd"));
}

QString learningDateTime(const QDateTime &time, InterfaceLanguage language)
{
    // Converted before the date is taken, since the UTC and local days can differ: 22:30 UTC on 10
    // March 2024, in a zone three hours ahead, shows as "11.03.2024 01:30" in Russian. Date and
    // clock must both come from `local`, or the two parts could belong to different days.
    const QDateTime local = time.toLocalTime();
    return learningDate(local.date(), language) + QLatin1Char(' ') +
           local.time().toString(QStringLiteral("HH:mm"));
}
