// The reader's real boxes: a modal message box over the active window, QApplication::beep and
// QCoreApplication::exit.
#pragma once

#include "shell/userdialogs.h"

#include <QMessageBox>
#include <memory>

class QWindow;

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
