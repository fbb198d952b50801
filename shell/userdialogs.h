// What the reader says to the user outside its own windows, and the end of the run, behind one
// small interface: the plain message box, the standard exception report, an error box with its
// own caption, the beep, and the request to end the run. The application shows real boxes;
// tests put a recorder in its place and read back what the user would have seen.
#pragma once

#include <QMessageBox>
#include <QString>
#include <memory>

class QWindow;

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

// Real boxes over the active window, QApplication::beep and QCoreApplication::exit.
class BoxDialogs : public UserDialogs
{
public:
    void message(const QString &text) override;
    void exception(const QString &text) override;
    void errorBox(const QString &caption, const QString &text) override;
    void beep() override;
    void terminate(int exitCode) override;
};

// A box of the kind BoxDialogs shows, marked as the reader's own report: a window that opens it
// while it waits for the user (the surah index) knows that the focus it lost went to a report
// about itself, not to another window of the program.
std::unique_ptr<QMessageBox> makeReportBox(QMessageBox::Icon icon, const QString &caption,
                                           const QString &text, QWidget *parent);
// Whether `window` is such a box.
bool isReportBox(const QWindow *window);

// The dialogs in use: the real boxes unless something else has been installed.
UserDialogs &userDialogs();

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
