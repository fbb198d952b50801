// The contents of the two interface resource libraries: every picture by id in the format its
// reader expects (JPEG or a key-coloured 24-bit bitmap) and the string table texts.
#pragma once

#include "tools/quran-data/artwork/artstyle.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace Art {

enum class PictureFormat
{
    Jpeg,
    Bitmap
};

struct PictureSpec
{
    int id;
    PictureFormat format;
};

struct LibraryPicture
{
    int id;
    PictureFormat format;
    QImage image; // RGB888 for bitmaps (bottom-left pixel = key colour), RGB32 for JPEG
};

struct LibraryText
{
    int id;
    QString text;
};

struct SurahName
{
    int number;
    QString arabic;  // as the Quran text spells it
    QString russian; // its meaning in Russian
};

// Every picture id the programs read, with the format of the operation that reads it.
QList<PictureSpec> pictureSpecs();

// Ids of the string table texts.
QList<int> textIds();

// The library's pictures for one language, in pictureSpecs() order. Surahs missing from names
// are shown by number.
QList<LibraryPicture> libraryPictures(Lang lang, const QList<SurahName> &names);

// The normal face id of a reading-window picture button; 0 for any other control.
int readingButtonNormalFace(const QString &control);

// The smallest type of a list item (surah names, reciters, their numbers): a name that does
// not fit in one line at it takes two.
constexpr double listMinPixel = 10;
// Where a list item of `size` sets its name.
QRectF listNameRect(Lang lang, QSize size = QSize(108, 21));

// The start picture's star, whose centre the part number "30" stands on.
constexpr QPointF startStarCentre(795 / 2.0, 150);

// The error message picture (600 x 200): its framed panel, and the green bay inside the frame
// where the window's cancel button (face 468, 100 x 40, at 486, 135) stands.
constexpr QRectF errorMessagePanel(4, 4, 592, 192);
constexpr QRectF errorMessageButtonBay(480, 129, 110, 51);

// The library's texts for one language.
QList<LibraryText> libraryTexts(Lang lang);

// The folder and file name of a language's library, relative to the installation folder.
QString libraryPath(Lang lang);

} // namespace Art
