// The jump box: one line where the learner types where to go, "98:5", "98" or a surah's name
// in Arabic or Russian; anything else is answered, in the interface language, with what the
// box accepts.
#pragma once

#include "content/surahfacts.h"
#include "learning/surahnames.h"
#include "shell/interfacelanguage.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

struct JumpResult
{
    bool ok = false;
    SoraAya target; // when ok: a surah of the reader and one of its ayat
    QString error;  // when not: what was wrong and what the box accepts
};

// Reads "surah:ayah" or "surah" (ASCII or Arabic-Indic digits, blanks allowed around the colon)
// or a surah's name, optionally followed by ":ayah". A surah alone means its start: its
// opening formula (ayah 0), or ayah 1 of surah 1.
JumpResult parseJump(const QString &typed, const SurahNames &names, InterfaceLanguage language);

// The one-line dialog. Enter jumps when the text is understood (the dialog then closes);
// otherwise the error shows under the field and the dialog stays.
class JumpDialog : public QDialog
{
    Q_OBJECT
public:
    JumpDialog(const SurahNames &names, InterfaceLanguage language, QWidget *parent = nullptr);

    QLineEdit *jump_ed = nullptr;
    QLabel *error_lb = nullptr;

    // What Enter does.
    void tryJump();

signals:
    void jumpRequested(int sora, int aya);

private:
    const SurahNames &m_names;
    InterfaceLanguage m_language;
};
