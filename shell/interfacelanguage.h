// The interface language: Arabic or Russian, chosen from the user's locale at every start.
#pragma once

#include <QLocale>

constexpr int langArabic = 1101;
constexpr int langRussian = 1102;

// The language every window lays itself out for; 0 until the start window chooses.
extern int interfaceLang;

// Russian as the locale's language gives the Russian interface; every other language, Arabic.
int interfaceLanguageFor(const QLocale &locale);
int chooseInterfaceLanguage();
