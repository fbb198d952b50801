#include "shell/interfacefont.h"

#include "shell/resourceids.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

NotAWholeNumber::NotAWholeNumber(const QString &text)
    : std::runtime_error(
          QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString())
{}

int wholeNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    // Base 10 only: no "0x" prefixes, no octal.
    const int value = trimmed.toInt(&ok, 10);
    if (!ok || trimmed.isEmpty())
        throw NotAWholeNumber(text);
    return value;
}

InterfaceFont interfaceFont(const ResLibHandle &library)
{
    return {loadResText(library, resid::fontNameText), loadResText(library, resid::fontCharsetText),
            loadResText(library, resid::fontSizeText)};
}

static bool takesInterfaceFont(const QWidget *control)
{
    return qobject_cast<const QLabel *>(control) || qobject_cast<const QComboBox *>(control) ||
           qobject_cast<const QPushButton *>(control) || qobject_cast<const QToolButton *>(control);
}

void applyInterfaceFont(QWidget *window, const InterfaceFont &font)
{
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        if (!takesInterfaceFont(control))
            continue;
        QFont f = control->font();
        f.setFamily(font.face);
        control->setFont(f);
        wholeNumber(font.charset);
        const int points = wholeNumber(font.size);
        if (points > 0) {
            f.setPointSize(points);
            control->setFont(f);
        }
    }
}
