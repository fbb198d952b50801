// The application object of the three programs, and the plain message boxes they share.
#pragma once

#include "shell/interfacelanguage.h"

#include <QApplication>
#include <QString>
#include <exception>

class ReaderApplication : public QApplication
{
    Q_OBJECT
public:
    ReaderApplication(int &argc, char **argv);

    // The backstop: an exception that escapes a handler not wrapped in guarded() is shown in
    // the standard report and the event loop goes on.
    bool notify(QObject *receiver, QEvent *event) override;
};

// Maps the Windows font names the windows are designed with to fonts present here.
void installFontSubstitutes();

// These go through userDialogs(), so tests see what the user would have seen.

// A plain modal message box with an OK button.
void showMessage(const QString &text);

// The standard report of an exception: the text with a closing full stop, a stop icon.
void showException(const QString &text);
// The same for a thrown error: a fault it carries is worded in `language` (by default the
// interface language chosen for the run), naming its file; any other error shows its text.
void showException(const std::exception &error, InterfaceLanguage language);
void showException(const std::exception &error);

// Ends the run: the loops running now end at their next turn, and so does the main loop if
// it has not started yet.
void requestTermination(int exitCode = 0);
