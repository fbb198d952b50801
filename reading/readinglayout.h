// Where every control of the reading window sits, in each interface language. The reading window
// places its controls from this one table and the artwork draws the window's background and the
// faces of its picture buttons from it, so controls and frames always agree.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include "shell/interfacelanguage.h"

namespace ReadingLayout {

// Client area of the reading window.
constexpr QSize windowSize{885, 665};

enum class Kind
{
    Background, // main_services_im
    PaintBox,   // the page view
    Picture,    // titles and decorative panels from the resource library
    PictureButton,
    Caption, // built-in caption picture shown while its button is hovered
    Edit,
    UpDown,
    Label,
    Combo,
    Panel,
    TrackBar,
    RadioButton,
    CheckBox,
    ScrollBox,
};

struct Control
{
    QString name;
    Kind kind;
    QRect rect;     // in the window's client area, or in the parent's when parent is set
    QString parent; // empty for controls placed on the window itself
    bool hidden;    // never shown (kept for the handlers that read them)
};

// Every control of the reading window for interfaceLang (any value but Russian reads as
// Arabic, as the window does when it meets an unknown language).
QList<Control> controls(InterfaceLanguage interfaceLang);

// The control named name for interfaceLang; a control with an empty name when there is none.
Control control(const QString &name, InterfaceLanguage interfaceLang);

// The control's rectangle in the window's client area (its parent's offset added).
QRect windowRect(const QString &name, InterfaceLanguage interfaceLang);

} // namespace ReadingLayout
