/*
 * Puts a table's words onto a window's widgets, matched by object name, and words the arrows of
 * its up-downs. nameUpDownArrows builds on the accessible name and description that
 * applyControlTexts sets, so it has to run second. Run first, it would give the arrows whatever
 * the up-down carried before.
 */
#include "shell/controltexts.h"

#include "shell/updown.h"

#include <QToolButton>
#include <QWidget>

void applyControlTexts(QWidget *window, std::span<const ControlText> table,
                       InterfaceLanguage language)
{
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // findChildren returns descendants only, so the window itself is added here.
    widgets.prepend(window);
    for (QWidget *widget : widgets) {
        if (widget->objectName().isEmpty())
            continue;
        const ControlWords words = controlWords(table, widget->objectName(), language);
        if (words.name.isEmpty())
            continue;
        widget->setAccessibleName(words.name);
        widget->setAccessibleDescription(words.description);
        // The empty string clears a tooltip the widget already had.
        widget->setToolTip(words.tooltip ? words.name : QString());
    }
}

void nameUpDownArrows(QWidget *window, InterfaceLanguage language)
{
    const bool russian = language == InterfaceLanguage::Russian;
    const QString more = russian ? QStringLiteral("Больше") : QStringLiteral("زيادة");
    const QString less = russian ? QStringLiteral("Меньше") : QStringLiteral("إنقاص");
    for (UpDown *upDown : window->findChildren<UpDown *>()) {
        const QString name = upDown->accessibleName();
        upDown->upButton()->setAccessibleName(name + QStringLiteral(": ") + more);
        upDown->downButton()->setAccessibleName(name + QStringLiteral(": ") + less);
        upDown->upButton()->setAccessibleDescription(upDown->accessibleDescription());
        upDown->downButton()->setAccessibleDescription(upDown->accessibleDescription());
    }
}
