// What the surah index's controls are called for the user, in both interface languages: the
// tooltips of its buttons and choices, and what a screen reader says for every control and for
// each row as it shows a surah.
#pragma once

#include "shell/controltexts.h"
#include "shell/interfacelanguage.h"

#include <QString>
#include <span>

namespace IndexTexts {

// One row per fixed control of the index (and one for the window itself).
std::span<const ControlText> controls();

// What a row's controls say for surah `sora`: its name picture, its number, its count of
// ayat (`ayaCount` as the row shows it) and its place of revelation (1 Mecca, 2 Medina).
QString rowName(int sora, InterfaceLanguage language);
QString rowNumber(int sora, InterfaceLanguage language);
QString rowAyaCount(const QString &ayaCount, InterfaceLanguage language);
QString rowPlace(int descendOrder, InterfaceLanguage language);
// The description every control of a row shares: a click opens the surah.
QString rowDescription(InterfaceLanguage language);

} // namespace IndexTexts
