/*
 * Picks the dialogs in use: the innermost scoped ones first, then the program's, then a fallback
 * that prints to stderr.
 */
#include "shell/userdialogs.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <cstdio>

namespace {

// Neither pointer owns its object, which must outlive its time here.
UserDialogs *installed = nullptr;
UserDialogs *program = nullptr;

// Where a program without boxes says what it would have shown.
class StreamDialogs : public UserDialogs
{
public:
    void message(const QString &text) override { print(QString(), text); }
    void exception(const QString &text) override { print(QString(), text); }
    void errorBox(const QString &caption, const QString &text) override { print(caption, text); }
    void beep() override {}
    void terminate(int exitCode) override
    {
        QCoreApplication::exit(exitCode);
        // exit() does nothing to a loop that has not started, so the queued second call waits for
        // the main loop's first turn. Without an application object there is nothing to queue on.
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
    }

private:
    static void print(const QString &caption, const QString &text)
    {
        const QString line = caption.isEmpty() ? text : caption + QStringLiteral(": ") + text;
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    }
};

} // namespace

UserDialogs &userDialogs()
{
    static StreamDialogs stream;
    if (installed)
        return *installed;
    return program ? *program : stream;
}

void setProgramDialogs(UserDialogs *dialogs)
{
    program = dialogs;
}

// Scopes must end in the reverse order of their making, since each puts back the pointer it found.
ScopedUserDialogs::ScopedUserDialogs(UserDialogs &dialogs) : m_previous(installed)
{
    installed = &dialogs;
}

ScopedUserDialogs::~ScopedUserDialogs()
{
    installed = m_previous;
}
