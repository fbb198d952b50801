// Reads back, through QAccessible as a screen reader does, what the controls of a window say:
// every control a table of control texts names exists in the window, speaks the table's name
// and description in the interface language's script, and shows its name as a tooltip exactly
// when its row asks for one.
#pragma once

#include "shell/controltexts.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QWidget>

inline QString accessibleText(QWidget *widget, QAccessible::Text which)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(which) : QString();
}

inline QRegularExpression scriptOf(InterfaceLanguage language)
{
    return QRegularExpression(language == InterfaceLanguage::Russian
                                  ? QStringLiteral("[А-Яа-яЁё]")
                                  : QStringLiteral("[\u0621-\u064A]"));
}

// What is wrong with the words of `window`'s controls; empty when nothing is.
inline QString controlTextsFault(QWidget *window, std::span<const ControlText> table,
                                 InterfaceLanguage language)
{
    const QRegularExpression script = scriptOf(language);
    for (const ControlText &row : table) {
        const QString name = QLatin1String(row.control);
        QWidget *widget =
            window->objectName() == name ? window : window->findChild<QWidget *>(name);
        if (!widget)
            return name + QStringLiteral(": no such control");
        const ControlWords words = controlWords(table, name, language);
        const QString spoken = accessibleText(widget, QAccessible::Name);
        const QString description = accessibleText(widget, QAccessible::Description);
        // A list speaks its current item; the name it is given is kept for the platforms
        // that read it from the widget.
        const bool list = widget->inherits("QComboBox");
        if ((list ? widget->accessibleName() : spoken) != words.name)
            return name + QStringLiteral(" says \"%1\", not \"%2\"").arg(spoken, words.name);
        if (description != words.description)
            return name + QStringLiteral(" describes itself as \"%1\"").arg(description);
        if (!words.name.contains(script) || !words.description.contains(script))
            return name + QStringLiteral(": not in the interface language");
        if (widget->toolTip() != (row.tooltip ? words.name : QString()))
            return name + QStringLiteral(": tooltip \"%1\"").arg(widget->toolTip());
    }
    return {};
}
