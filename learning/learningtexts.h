// The texts of the learner's tools (bookmarks, hiding what follows, the review log and its
// chart, the jump box) in both interface languages, in one table. The interface libraries carry
// the texts of the reader's original windows; these tools came later and bring their own.
#pragma once

#include "shell/interfacelanguage.h"

#include <QDateTime>
#include <QString>

enum class LearningText
{
    // The menu of an ayah.
    AddBookmark,
    RemoveBookmark,
    CopyReference,
    HideFollowing,
    // The bookmarks window.
    BookmarksTitle,
    SurahColumn,
    AyahColumn,
    PageColumn,
    AddedColumn,
    DeleteBookmark,
    CloseWindow,
    NoBookmarks,
    // The kept files. %1: the name the damaged file was set aside under, %2: entries kept.
    // In Arabic every path stands isolated, so its slashes and dots keep their order.
    BookmarksDamaged,
    BookmarksNotSaved, // %1: why
    BookmarksStuck,    // %1: the damaged file, which could not be set aside
    LogDamaged,
    LogNotSaved,
    LogStuck,
    BookmarksUnreadable, // %1: a file that is there but cannot be read (never written over)
    LogUnreadable,
    FileBusy, // %1: a kept file another running reader held too long
    // The progress window.
    ProgressTitle,
    ProgressCaption,
    ProgressCountAxis,
    ProgressNever,
    ProgressToday,
    ProgressWeek,
    ProgressMonth,
    ProgressLonger,
    ProgressBarTip,   // %1 surah, %2 last reviewed, %3 days ago, %4 runs in 30 days
    ProgressNeverTip, // %1 surah
    ProgressBarMeaning,
    ProgressAyatTip, // %1 ayat recited in 30 days, %2 the surah's ayat
                      // The jump box.
    JumpTitle,
    JumpPrompt,
    JumpAccepts,
    JumpEmpty,
    JumpNoSurah, // %1 surah number
    JumpNoAyah,  // %1 surah, %2 ayah, %3 first ayah, %4 last ayah
    JumpNoName,  // %1 the text typed
    // The find window.
    FindTitle,
    FindPrompt,
    FindNothing,  // %1 the text typed
    FindCount,    // %1 how many ayat
    FindPlace,    // %1 surah name, %2 ayah, %3 page
    FindNoIndex,  // %1 why, technically
};

// The text in `language`; Arabic for any language but Russian, as the reader's windows do.
QString learningText(LearningText text, InterfaceLanguage language);

// Dates as the learner's windows show them, digits as the reader's labels write them (ASCII in
// both languages): "10.03.2024" in Russian, "2024/03/10" in Arabic; with the time when asked.
QString learningDate(const QDate &date, InterfaceLanguage language);
QString learningDateTime(const QDateTime &time, InterfaceLanguage language);

// Right to left for Arabic.
Qt::LayoutDirection learningDirection(InterfaceLanguage language);
