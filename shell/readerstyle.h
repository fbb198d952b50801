// The reader's own look for the windows drawn with ordinary controls (the learner's windows,
// the ayah menu, the message boxes, the print preview's tool bars): the cream paper, the green
// and gold of the artwork, and buttons in the manner of the picture buttons. One style sheet,
// shared by every such window.
#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace readerstyle {

// The artwork's colours.
inline const QColor paper(254, 255, 241); // the page's cream
inline const QColor green(28, 84, 60);    // frames, titles, buttons
inline const QColor gold(188, 146, 58);   // borders
inline const QColor mist(214, 232, 204);  // headers and hovered rows
// The colours of the small controls drawn on the reading window's artwork.
inline const QColor panel(254, 254, 241);    // its panels' cream
inline const QColor paleGold(236, 214, 150); // its stars
inline const QColor line(110, 174, 109);     // its green rule

// The style sheet of those windows, by day or by night (night reading: dark paper, light
// words, the artwork's green and gold kept).
QString styleSheet(bool night);
// The sheet of the look chosen now.
QString styleSheet();
// Night reading for the windows given the look from now on.
void setNight(bool on);
bool night();

// Gives `window` (and every control in it) the reader's look of now.
void apply(QWidget *window);

} // namespace readerstyle
