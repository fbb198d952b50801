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

// Qt's own dialogs (colour, file, print, the message boxes' buttons) in the interface
// language, from Qt's translations: Arabic or Russian. Once Russian has been chosen in a run,
// Qt's dialogs stay Russian for the rest of it, as the reading window's common controls do.
// Without the translation files the dialogs stay in English.
void useQtTranslations(InterfaceLanguage language);
// The language Qt's dialogs speak now: Unchosen while none has been installed.
InterfaceLanguage qtTranslationsLanguage();
// Removes what useQtTranslations installed (for tests, which share one application).
void resetQtTranslations();
