// The picture of one ayah's Russian translation, as the translation panel shows it.
#pragma once

#include <QImage>
#include <QString>

constexpr int translationPictureWidth = 640;

// Loads the Cyrillic font from its file; the family name to pass to renderTranslation.
QString loadTranslationFont(const QString &fontFile);

// The text wrapped to the picture's width on a light background, as tall as it needs.
QImage renderTranslation(const QString &family, int aya, const QString &text);
