// What the reader says to the user outside its own windows, and the end of the run, behind one
// small interface: the plain message box, the standard exception report, an error box with its
// own caption, the beep, and the request to end the run. The application shows real boxes;
// tests put a recorder in its place and read back what the user would have seen.
#pragma once

#include <QString>

class UserDialogs
{
public:
    virtual ~UserDialogs() = default;

    // A plain modal box with the text and an OK button.
    virtual void message(const QString &text) = 0;
    // The standard report of an exception: the text as given (the caller adds the full stop).
    virtual void exception(const QString &text) = 0;
    // A modal box with a stop icon under its own caption.
    virtual void errorBox(const QString &caption, const QString &text) = 0;
    virtual void beep() = 0;
    // Ends the run: the loops running now end at their next turn, and so does the main loop
    // if it has not started yet.
    virtual void terminate(int exitCode) = 0;
};

// The dialogs in use: those installed last, else the program's own (setProgramDialogs), else
// lines on the standard error stream.
UserDialogs &userDialogs();

// The dialogs a program shows when nothing else is installed (the reader's real boxes). This
// header needs no widgets, so the widget-free libraries report through it as well.
void setProgramDialogs(UserDialogs *dialogs);

// Installs `dialogs` for as long as this object lives, then restores the previous ones.
class ScopedUserDialogs
{
public:
    explicit ScopedUserDialogs(UserDialogs &dialogs);
    ~ScopedUserDialogs();
    ScopedUserDialogs(const ScopedUserDialogs &) = delete;
    ScopedUserDialogs &operator=(const ScopedUserDialogs &) = delete;

private:
    UserDialogs *m_previous;
};
