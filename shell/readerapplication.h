// The application object of the three programs, and the plain message boxes they share.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>

class ReaderApplication : public QApplication
{
    Q_OBJECT
public:
    ReaderApplication(int &argc, char **argv);

    // An exception escaping an event handler is shown in the standard report and the event
    // loop goes on, so one failed action does not take the program down.
    bool notify(QObject *receiver, QEvent *event) override;
};

// Maps the Windows font names the windows are designed with to fonts present here.
void installFontSubstitutes();

// A plain modal message box with an OK button.
void showMessage(const QString &text);

// The standard report of an exception: the program's title, the text with a closing full
// stop, a stop icon.
void showException(const QString &text);
void showException(const std::exception &error);

// Ends the run: the loops running now end at their next turn, and so does the main loop if
// it has not started yet.
void requestTermination(int exitCode = 0);
