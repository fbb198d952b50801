// Stands in for the reader's message boxes and its end of the run while a test lives: every
// box is recorded instead of shown, so nothing waits for a click and nothing closes boxes on
// timers.
#pragma once

#include "shell/userdialogs.h"

#include <QList>
#include <QStringList>

class RecordingDialogs : public UserDialogs
{
public:
    enum class Kind
    {
        Message,
        Exception,
        ErrorBox
    };
    struct Shown
    {
        Kind kind;
        QString caption; // error boxes only
        QString text;
    };

    RecordingDialogs() : m_scope(*this) {}

    void message(const QString &text) override { shown.append({Kind::Message, {}, text}); }
    void exception(const QString &text) override { shown.append({Kind::Exception, {}, text}); }
    void errorBox(const QString &caption, const QString &text) override
    {
        shown.append({Kind::ErrorBox, caption, text});
    }
    void beep() override { ++beeps; }
    void terminate(int exitCode) override { terminations.append(exitCode); }

    QStringList texts() const
    {
        QStringList result;
        for (const Shown &s : shown)
            result << s.text;
        return result;
    }
    QStringList texts(Kind kind) const
    {
        QStringList result;
        for (const Shown &s : shown)
            if (s.kind == kind)
                result << s.text;
        return result;
    }
    void clear()
    {
        shown.clear();
        terminations.clear();
        beeps = 0;
    }

    QList<Shown> shown;
    QList<int> terminations;
    int beeps = 0;

private:
    ScopedUserDialogs m_scope;
};
