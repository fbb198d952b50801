#include "content/tableschemas.h"

using paradox::Field;
using paradox::FieldType;

namespace tableschemas {

Field shortField(const char *name)
{
    return {name, FieldType::Short, 2};
}

Field numberField(const char *name)
{
    return {name, FieldType::Number, 8};
}

Field alphaField(const char *name, std::uint16_t size)
{
    return {name, FieldType::Alpha, size};
}

Field graphicField(const char *name)
{
    return {name, FieldType::Graphic, 10};
}

std::vector<Field> pagesPich()
{
    return {shortField("PageNum"), shortField("HalfNum"), graphicField("PagePich")};
}

std::vector<Field> lines()
{
    return {shortField("pagenum"),      shortField("halfnum"), shortField("soranum"),
            shortField("ayanum"),       shortField("x1aya"),   shortField("x2aya"),
            shortField("ylinefromtop"), shortField("lastaya"), numberField("timedelay"),
            numberField("totalAyaTime")};
}

std::vector<Field> translations()
{
    return {shortField("SoraNum"),
            shortField("AyaNum"),
            shortField("LangNum"),
            shortField("BookNum"),
            graphicField("AyaTransPick"),
            graphicField("AyaTransFooter"),
            alphaField("SoundTransFile", 20),
            alphaField("SoundFooterFile", 20)};
}

std::vector<Field> langs()
{
    return {shortField("langNum"), shortField("TelawaBy"), alphaField("langname", 30)};
}

std::vector<Field> quranIndex()
{
    return {shortField("SoraNum"),
            alphaField("SoraName", 17),
            alphaField("WhereDescend", 17),
            shortField("DecendOrder"),
            shortField("NumOfayat"),
            alphaField("SoraName_RUS", 17),
            alphaField("WhereDescend_RUS", 17)};
}

std::vector<Field> transTemp()
{
    return {shortField("soranum"), shortField("ayanum")};
}

QString latinRussian(const QString &russian)
{
    static const char *const table[] = {
        "a", "b", "v", "g", "d", "e",  "zh", "z",  "i",  "y",    "k", "l", "m", "n", "o",  "p",
        "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "",  "y", "",  "e", "yu", "ya"};
    QString out;
    for (const QChar c : russian) {
        const char16_t u = c.toLower().unicode();
        QString piece;
        if (u >= 0x0430 && u <= 0x044F)
            piece = QString::fromLatin1(table[u - 0x0430]);
        else if (u == 0x0451)
            piece = QStringLiteral("yo");
        else if (u < 0x80)
            piece = QString(c);
        if (!piece.isEmpty() && c.isUpper())
            piece[0] = piece[0].toUpper();
        out += piece;
    }
    return out;
}

} // namespace tableschemas
