#include "interfacelanguage.h"

int interfaceLang = 0;

int interfaceLanguageFor(const QLocale &locale)
{
    return locale.language() == QLocale::Russian ? langRussian : langArabic;
}

int chooseInterfaceLanguage()
{
    return interfaceLanguageFor(QLocale::system());
}
