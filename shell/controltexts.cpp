#include "shell/controltexts.h"

#include <QWidget>

void applyControlTexts(QWidget *window, std::span<const ControlText> table,
                       InterfaceLanguage language)
{
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : widgets) {
        if (widget->objectName().isEmpty())
            continue;
        const ControlWords words = controlWords(table, widget->objectName(), language);
        if (words.name.isEmpty())
            continue;
        widget->setAccessibleName(words.name);
        widget->setAccessibleDescription(words.description);
        widget->setToolTip(words.tooltip ? words.name : QString());
    }
}
