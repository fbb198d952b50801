// The interface font that a library names in its texts: face name (132), character set
// number (133) and size in points (134), put on the labels, lists and buttons of a window.
#pragma once

#include "shell/resourcelibrary.h"

#include <QString>
#include <stdexcept>

class QWidget;

// A text that should have been a decimal whole number.
class NotAWholeNumber : public std::runtime_error
{
public:
    explicit NotAWholeNumber(const QString &text);
};

// The decimal whole number `text` spells (an optional sign, digits, surrounding blanks
// allowed); anything else raises NotAWholeNumber.
int wholeNumber(const QString &text);

struct InterfaceFont
{
    QString face;    // text 132
    QString charset; // text 133, decimal
    QString size;    // text 134, decimal, points
};

InterfaceFont interfaceFont(const ResLibHandle &library);

// Sets the font of every label, combo box and push or tool button of `window`, in the order
// they were created: first the face, then the character set and the size, both converted
// from their decimal texts. A text that is not a whole number raises NotAWholeNumber at the
// first control, which then has the new face only; the controls after it keep their fonts.
// The character set selects nothing here (the font system picks glyphs by script), but its
// text must still be a number. A size of zero or less leaves the size as it was.
void applyInterfaceFont(QWidget *window, const InterfaceFont &font);
