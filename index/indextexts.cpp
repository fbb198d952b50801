#include "index/indextexts.h"

namespace IndexTexts {
namespace {

bool russian(InterfaceLanguage language)
{
    return language == InterfaceLanguage::Russian;
}

// Columns: control, tooltip, Arabic name and description, Russian name and description.
const ControlText table[] = {
    {"SoraIndex_frm", false, "فهرس السور",
     "سور الجزء مع عدد آياتها ومكان نزولها؛ انقر سورة لفتحها في نافذة القراءة", "Список сур",
     "Суры части с числом аятов и местом ниспослания; щелчок открывает суру в окне чтения"},
    {"Index_back_im", false, "خلفية الفهرس", "خلفية نافذة فهرس السور", "Фон списка",
     "Фон окна списка сур"},
    {"soraType_im", false, "نوع السورة", "اختيار السور المكية أو المدنية", "Тип суры",
     "Выбор мекканских или мединских сур"},
    {"makkaSora_rb", true, "السور المكية", "يعرض السور المكية وحدها", "Мекканские суры",
     "Показывает только мекканские суры"},
    {"madenahSora_rb", true, "السور المدنية", "يعرض السور المدنية وحدها", "Мединские суры",
     "Показывает только мединские суры"},
    {"cancelButton_im", true, "إلغاء", "يغلق الفهرس دون انتقال (Escape)", "Отмена",
     "Закрывает список без перехода (Escape)"},
    {"prevSora_bt_im", true, "الصفحة السابقة", "يعرض السور السابقة من الفهرس",
     "Предыдущая страница", "Показывает предыдущие суры списка"},
    {"nextSora_bt_im", true, "الصفحة التالية", "يعرض السور التالية من الفهرس",
     "Следующая страница", "Показывает следующие суры списка"},
};

} // namespace

std::span<const ControlText> controls()
{
    return table;
}

QString rowName(int sora, InterfaceLanguage language)
{
    return surahWords(sora, language);
}

QString rowNumber(int sora, InterfaceLanguage language)
{
    return (russian(language) ? QStringLiteral("Номер суры %1") : QStringLiteral("رقم السورة %1"))
        .arg(sora);
}

QString rowAyaCount(const QString &ayaCount, InterfaceLanguage language)
{
    return (russian(language) ? QStringLiteral("Аятов: %1") : QStringLiteral("عدد الآيات %1"))
        .arg(ayaCount);
}

QString rowPlace(int descendOrder, InterfaceLanguage language)
{
    if (descendOrder == 1)
        return russian(language) ? QStringLiteral("Мекканская") : QStringLiteral("مكية");
    if (descendOrder == 2)
        return russian(language) ? QStringLiteral("Мединская") : QStringLiteral("مدنية");
    return russian(language) ? QStringLiteral("Место ниспослания") : QStringLiteral("مكان النزول");
}

QString rowDescription(InterfaceLanguage language)
{
    return russian(language) ? QStringLiteral("Щелчок открывает суру в окне чтения")
                             : QStringLiteral("انقر لفتح السورة في نافذة القراءة");
}

} // namespace IndexTexts
