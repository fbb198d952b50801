#include "shell/readerapplication.h"

#include "shell/boxdialogs.h"
#include "shell/faulttexts.h"
#include "shell/focusreturn.h"
#include "shell/logging.h"
#include "shell/quietconsole.h"
#include "shell/userdialogs.h"

#include <QFont>

namespace {

// Every program that reports through this library (the reader and the alias tools) shows real
// boxes unless something else is installed.
BoxDialogs boxes;
const bool boxesInstalled = (setProgramDialogs(&boxes), true);

} // namespace

ReaderApplication::ReaderApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    quietConsole();
    installFontSubstitutes();
    FocusReturn::install();
}

bool ReaderApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        showException(error);
    } catch (...) {
        // A thrown object that is not an exception is reported with an empty text.
        showException(QString());
    }
    return false;
}

void installFontSubstitutes()
{
    // Liberation Sans has the metrics of the Windows sans serif faces, so wrapped texts break
    // where the designs expect; DejaVu Sans covers Arabic and Cyrillic as well.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Microsoft Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // Tahoma is narrower than DejaVu Sans; the condensed cut keeps wrapped Arabic in its box.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans Condensed"),
                                                          QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
}

void showMessage(const QString &text)
{
    userDialogs().message(text);
}

void showException(const QString &text)
{
    QString message = text;
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        message += QLatin1Char('.');
    qCInfo(lcShell) << "exception reported:" << message;
    userDialogs().exception(message);
}

void showException(const std::exception &error, InterfaceLanguage language)
{
    const QString technical = QString::fromUtf8(error.what());
    const QString text = faulttext::userText(error, language);
    if (text != technical)
        qCInfo(lcShell) << "fault:" << technical;
    showException(text);
}

void showException(const std::exception &error)
{
    showException(error, interfaceLang);
}

void requestTermination(int exitCode)
{
    userDialogs().terminate(exitCode);
}
