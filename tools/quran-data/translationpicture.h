// The picture of one ayah's Russian translation, as the translation panel shows it.
#pragma once

#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QString>

// The outlines of shaped glyphs, filled instead of drawn through the glyph cache: the cache
// packs glyphs in an order that changes from run to run and can let neighbours bleed, and the
// pictures must come out the same every time.
QPainterPath glyphOutline(const QList<QGlyphRun> &runs);

constexpr int translationPictureWidth = 640;
// The height the reading window's translation strip shows without scrolling (its 65 pixels
// less the picture's place 2 pixels down): a translation of one or two lines fits it with
// room below its last line.
constexpr int translationStripHeight = 63;

// Loads the Cyrillic font from its file; the family name to pass to renderTranslation.
QString loadTranslationFont(const QString &fontFile);

// The text wrapped to the picture's width on a light background, as tall as it needs.
QImage renderTranslation(const QString &family, int aya, const QString &text);
