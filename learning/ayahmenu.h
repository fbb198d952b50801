// The small menu a right click on an ayah's ink (or Ctrl+D on the current ayah) opens: add or
// remove a bookmark, copy the reference, and the "hide what follows" toggle, in the interface
// language. The menu only says what was picked; the caller does it.
#pragma once

#include "content/surahfacts.h"
#include "shell/interfacelanguage.h"

#include <QMenu>
#include <QPoint>

enum class AyahMenuChoice
{
    None,
    AddBookmark,
    RemoveBookmark,
    CopyReference,
    ToggleHideFollowing,
};

struct AyahMenuState
{
    SoraAya place;
    bool bookmarked = false;      // offers removing instead of adding
    bool hidingFollowing = false; // the toggle's check mark: hiding is on after this ayah
    QString title;                // the ayah the menu is of ("112:1" and the surah's name)
};

// The menu, owned by `parent`; each action carries its choice (ayahMenuChoice reads it). A title,
// when given, heads the menu and picks nothing. The bookmark and hiding entries are disabled for
// a place that is no ayah (a surah's title line).
QMenu *makeAyahMenu(const AyahMenuState &state, InterfaceLanguage language, QWidget *parent);

// The choice an action of that menu stands for; None for null or any other action.
AyahMenuChoice ayahMenuChoice(const QAction *action);

// Shows the menu at `globalPos` and returns what was picked (None when the menu was closed).
AyahMenuChoice execAyahMenu(const AyahMenuState &state, InterfaceLanguage language, QWidget *parent,
                            QPoint globalPos);
