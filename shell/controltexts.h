// What a window's controls are called for the user, in both interface languages: the caption a
// picture button, a field or a slider shows as its tooltip, and the name and description a
// screen reader speaks for every control. Each window keeps one table with one row per control
// name; the interface library has no such texts, so they are the program's own.
#pragma once

#include "shell/interfacelanguage.h"

#include <QString>
#include <span>

class QWidget;

struct ControlText
{
    const char *control; // the control's object name
    bool tooltip;        // whether it shows its name as a tooltip
    const char *arabicName;
    const char *arabicDescription;
    const char *russianName;
    const char *russianDescription;
    // The caption pictures that say the name while the button is hovered, if any: they are
    // spoken with the same words.
    const char *arabicCaption = nullptr;
    const char *russianCaption = nullptr;
};

struct ControlWords
{
    QString name;
    QString description;
    bool tooltip = false;
};

// The words of `control` (a row's control or one of its caption pictures) in `language`, Arabic
// unless Russian; empty words when the table has no row for it.
inline ControlWords controlWords(std::span<const ControlText> table, const QString &control,
                                 InterfaceLanguage language)
{
    const bool russian = language == InterfaceLanguage::Russian;
    for (const ControlText &row : table) {
        const bool caption = (row.arabicCaption && control == QLatin1String(row.arabicCaption)) ||
                             (row.russianCaption && control == QLatin1String(row.russianCaption));
        if (control != QLatin1String(row.control) && !caption)
            continue;
        return {QString::fromUtf8(russian ? row.russianName : row.arabicName),
                QString::fromUtf8(russian ? row.russianDescription : row.arabicDescription),
                row.tooltip && !caption};
    }
    return {};
}

// Gives `window` and each of its descendants that the table names (by object name) their
// accessible name and description in `language`, and a tooltip with the name where the row asks
// for one. Controls the table does not name are left as they are.
void applyControlTexts(QWidget *window, std::span<const ControlText> table,
                       InterfaceLanguage language);

// What a screen reader says for a surah item of a picture list ("Surah 98"), the items being
// pictures that draw no text.
inline QString surahWords(int sora, InterfaceLanguage language)
{
    return (language == InterfaceLanguage::Russian ? QStringLiteral("Сура %1")
                                                   : QStringLiteral("سورة %1"))
        .arg(sora);
}

// Gives the two arrows of every up-down in `window` the up-down's name with "more" or "less",
// and its description.
void nameUpDownArrows(QWidget *window, InterfaceLanguage language);
