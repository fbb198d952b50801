// What the reader tells the user when something goes wrong, in the interface language: the
// texts the platform would give in the user's language (the sound device's, a picture's, a
// table's, a file's), each naming the file involved. Plain functions, so that every window
// words a fault alike. Any value but Russian reads as Arabic.
#pragma once

#include "content/fault.h"
#include "shell/interfacelanguage.h"

#include <QString>
#include <exception>

namespace faulttext {

// A path as it stands inside a message: native separators; inside Arabic text an isolated
// left-to-right run (U+2066 ... U+2069), so that its slashes and dots keep their order, and
// inside Russian text in quotation marks.
QString pathRun(InterfaceLanguage language, const QString &path);

// A number as the language writes it in running text: Arabic-Indic digits in Arabic.
QString number(InterfaceLanguage language, int value);

// Where a picture lies: a half page, a translation, a picture of an interface library.
QString halfPagePlace(InterfaceLanguage language, int page, int half);
QString translationPlace(InterfaceLanguage language, int sora, int aya);
QString libraryPicturePlace(InterfaceLanguage language, int id);

// A picture that cannot be shown because its bytes are damaged; `place` from the functions
// above, or empty for "a picture".
QString damagedPicture(InterfaceLanguage language, const QString &file, const QString &place = {});
QString tableMissing(InterfaceLanguage language, const QString &file);
QString tableUnreadable(InterfaceLanguage language, const QString &file);
QString tableNotWritable(InterfaceLanguage language, const QString &file);
QString aliasNotRegistered(InterfaceLanguage language, const QString &alias);
QString aliasRegistryUnreadable(InterfaceLanguage language, const QString &file);
// `reason`: the system's reason, as the file's error text gives it (English); a full disk and a
// refused permission are worded in the language, any other reason is given as it stands.
QString fileNotWritable(InterfaceLanguage language, const QString &file,
                        const QString &reason = {});
// The reader's settings (the reading place, the choices, the zoom) could not be written.
QString settingsNotWritable(InterfaceLanguage language, const QString &file);

// The text of a fault in `language`; the fault's technical text when it says no more than
// that, or when no interface language has been chosen yet.
QString faultText(const Fault &fault, const QString &technicalText, InterfaceLanguage language);

// The text the user sees for `error`: its fault worded in `language`, or its own text.
QString userText(const std::exception &error, InterfaceLanguage language);

} // namespace faulttext
