// The one design of the interface artwork: palette, fonts loaded from their files, the
// geometric star ornament, framed panels and text set in Amiri (Arabic) or DejaVu Sans (Russian).
// Everything here draws deterministically: the same inputs give the same pixels.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "shell/interfacelanguage.h"

class QPainter;
class QPainterPath;

namespace Art {

// The interface language, as the windows know it.
using Lang = InterfaceLanguage;

// Palette, built from the window colours the designs name.
QColor green();      // 7188334: option panels
QColor trackGreen(); // 7581550: the highlight track bar
QColor cream();      // 15859710: report bands, panels, the key colour of the faces
QColor panelGreen(); // 7580528: the print dialog's panel, the key colour of dialog buttons
QColor teal();       // 8421440: the option radio buttons
QColor deepGreen();
QColor ink();
QColor gold();
QColor paleGold();

// Loads Amiri and DejaVu Sans from their files once (fontconfig's choice must not matter).
// False when a font file is missing; the text then falls back to whatever Qt finds.
bool loadFonts();
QString missingFonts();

QFont arabicFont(double pixelSize, bool bold = false);
QFont russianFont(double pixelSize, bool bold = false);
QFont condensedFont(double pixelSize, bool bold = false); // DejaVu Sans Condensed
QFont font(Lang lang, double pixelSize, bool bold = false);

// A new picture of the given size filled with a colour (ARGB32 premultiplied).
QImage canvas(int width, int height, const QColor &fill = Qt::transparent);

// Tiled eight-pointed star lattice (the khatam) over rect, lines in lineColor, the stars'
// centres filled with starFill.
void drawStarLattice(QPainter &p, const QRectF &rect, double cell, const QColor &lineColor,
                     const QColor &starFill);

// One eight-pointed star (two squares) centred at c with outer radius r.
QPainterPath starPath(QPointF c, double r);
void drawStar(QPainter &p, QPointF c, double r, const QColor &fill, const QColor &line,
              double lineWidth = 1.0);

// A framed panel: rounded cream field, gold rule and a band of small stars along the edge when
// the panel is large enough for it.
void drawPanel(QPainter &p, const QRectF &rect, double radius = 8.0, bool band = true);

// Dark green backdrop filled with the star lattice.
void drawBackdrop(QPainter &p, const QRectF &rect);

// Text centred in rect, shrunk (down to minPixel) until it fits; '\n' separates lines.
void drawFittedText(QPainter &p, const QRectF &rect, const QString &text, Lang lang,
                    double pixelSize, const QColor &color, bool bold = false,
                    Qt::Alignment align = Qt::AlignCenter, double minPixel = 7.0);

// How a name is set in a small field: one line at the largest size from maxPixel down to
// minPixel (a Russian text tries the condensed face before the next smaller size), else two
// lines broken at a space, set tight (a line step of one em), else one line cut with an
// ellipsis at minPixel.
struct TextFit
{
    QFont font;
    QStringList lines;
    double lineStep = 0; // between the baselines of two lines
    bool elided = false;
};
TextFit fitName(const QString &text, Lang lang, const QSizeF &box, double maxPixel, double minPixel,
                bool bold = false);

// A name set by fitName in rect: lines centred vertically, aligned as `align` says.
void drawName(QPainter &p, const QRectF &rect, const QString &text, Lang lang, double maxPixel,
              double minPixel, const QColor &color, Qt::Alignment align, bool bold = false);

// Text whose ink is centred on `centre`, whatever room the font keeps above and below its
// glyphs (Amiri's digits sit high in their line).
void drawInkCentred(QPainter &p, QPointF centre, const QString &text, const QFont &font,
                    const QColor &color);

// A rounded caption tag (the built-in hover captions).
QImage captionTag(const QSize &size, const QString &text, Lang lang);

// A title cartouche: pointed-end frame with the text inside (surah and part titles).
QImage titleCartouche(const QSize &size, const QString &text, const QString &subtitle, Lang lang);

} // namespace Art
