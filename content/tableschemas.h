// The columns of the reader's content tables as this project writes them: the installation
// builder, the working table and the test fixtures all take their layouts from here.
#pragma once

#include "content/paradox/paradoxtable.h"

#include <QString>
#include <vector>

namespace tableschemas {

paradox::Field shortField(const char *name);
paradox::Field numberField(const char *name);
paradox::Field alphaField(const char *name, std::uint16_t size);
// A picture column without an in-record leader: every picture lives in the blob file.
paradox::Field graphicField(const char *name);

std::vector<paradox::Field> pagesPich();    // PageNum, HalfNum, PagePich
std::vector<paradox::Field> lines();        // pagenum .. totalAyaTime
std::vector<paradox::Field> translations(); // SoraNum .. SoundFooterFile
std::vector<paradox::Field> langs();        // langNum, TelawaBy, langname
std::vector<paradox::Field> quranIndex();   // SoraNum .. WhereDescend_RUS
std::vector<paradox::Field> transTemp();    // soranum, ayanum

// A Russian text in Latin letters, as the text columns (code page 1256, which has no Cyrillic)
// hold the Russian surah names: "Весть" is written "Vest". Other characters below 0x80 stay,
// anything else is dropped.
QString latinRussian(const QString &russian);

} // namespace tableschemas
