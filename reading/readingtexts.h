// The words of the reading window that are the program's own rather than the interface
// library's: what each control is called (tooltip, accessible name and description), the texts
// a screen reader speaks for the picture items of the surah and reciter lists, and the note
// that a new zoom waits for the next start. The hover caption pictures say the same words as
// their buttons' names, so the artwork draws them from this table too.
#pragma once

#include "shell/controltexts.h"
#include "shell/interfacelanguage.h"

#include <QSize>
#include <QString>
#include <span>

namespace ReadingTexts {

// One row per control of the reading window (and one for the window itself).
std::span<const ControlText> controls();

// The learner's tools the window's keys open or turn on, by the object name of what they open
// ("ayahMenu", "bookmarks_frm", "progress", "jump_frm") or do ("hideFollowing"): a name and a
// description that tells the key, applied to the window or menu when it opens.
std::span<const ControlText> learnerTools();

// What a screen reader says for an item of the surah list and of the reciter list.
// With the surah's `name` (from the index table) when there is one: "سورة 98، البينة".
QString soraItem(int sora, InterfaceLanguage language, const QString &name = {});
QString reciterItem(int reciter, InterfaceLanguage language);

// What the page view says of the place on view, as a screen reader speaks it when the place
// changes: "Surah 98, al-Bayyina, ayah 5, page 18" in the interface language. The surah's
// `name` is left out when empty; an opening formula is named as such, and a surah's title line
// (ayah -1) names no ayah.
QString placeText(int sora, int aya, int page, InterfaceLanguage language,
                  const QString &name = {});

// Tells the user that the zoom `zoom` (1, 1.25, 1.5 or 2) is kept and takes effect when the
// reader next starts.
QString zoomKept(double zoom, InterfaceLanguage language);
// Tells the user that the zoom `zoom` does not fit the screen of `screen` device pixels and
// that the zoom `kept` stays.
QString zoomTooLarge(double zoom, QSize screen, double kept, InterfaceLanguage language);
// Said over the page for a moment when a bookmark has been added.
QString bookmarkAdded(InterfaceLanguage language);

} // namespace ReadingTexts
