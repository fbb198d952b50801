// The interface language: Arabic or Russian, chosen from the user's locale at every start.
// The shell, the reading window's layout table and the artwork all speak of it in this one type.
#pragma once

#include <QLocale>

enum class InterfaceLanguage : int
{
    Unchosen = 0, // until the start window chooses
    Arabic = 1101,
    Russian = 1102,
};

constexpr int languageCode(InterfaceLanguage language)
{
    return static_cast<int>(language);
}

// Russian as the locale's language gives the Russian interface; every other language, Arabic.
inline InterfaceLanguage interfaceLanguageFor(const QLocale &locale)
{
    return locale.language() == QLocale::Russian ? InterfaceLanguage::Russian
                                                 : InterfaceLanguage::Arabic;
}

inline InterfaceLanguage chooseInterfaceLanguage()
{
    return interfaceLanguageFor(QLocale::system());
}

// The language the start window has chosen; the shell's entry and start window set it and
// hand it to the windows they open.
extern InterfaceLanguage interfaceLang;
