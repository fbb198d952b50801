#include "readerapplication.h"

#include "logging.h"

#include <QFont>
#include <QMessageBox>
#include <QMetaObject>
#include <QWidget>

ReaderApplication::ReaderApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    installFontSubstitutes();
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

static QWidget *messageParent()
{
    QWidget *parent = QApplication::activeModalWidget();
    return parent ? parent : QApplication::activeWindow();
}

void showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, messageParent());
    box.exec();
}

void showException(const QString &text)
{
    QString message = text;
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        message += QLatin1Char('.');
    qCWarning(lcShell) << "exception reported:" << message;
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), message,
                    QMessageBox::Ok, messageParent());
    box.exec();
}

void showException(const std::exception &error)
{
    showException(QString::fromUtf8(error.what()));
}

void requestTermination(int exitCode)
{
    QCoreApplication::exit(exitCode);
    // exit() does nothing while no loop runs; this ends the main loop as soon as it starts.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}
