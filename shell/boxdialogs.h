// The reader's real boxes: a modal message box over the active window, QApplication::beep and
// QCoreApplication::exit.
#pragma once

#include "shell/userdialogs.h"

class BoxDialogs : public UserDialogs
{
public:
    void message(const QString &text) override;
    void exception(const QString &text) override;
    void errorBox(const QString &caption, const QString &text) override;
    void beep() override;
    void terminate(int exitCode) override;
};
