// A small installation of tables for the reading window's tests: surah 1 on page 1, half 1,
// surah 78 from page 2, half 1 with ayah 3 running over into half 2. Every segment's ink is
// black, except a stroke of mid grey in 1:1 that counts as ink only at high ratios. Each
// translation is a plain picture of its own colour.
#pragma once

#include "content/jpegdecoder.h"
#include "tests/common/contentfixtures.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <map>

namespace readingfixture {

using fixtures::LineRow;

// page, half, surah, ayah, x1, x2, y (the line's bottom)
inline const std::vector<LineRow> lines = {
    {1, 1, 1, -1, 10, 400, 40},  {1, 1, 1, 1, 100, 300, 80},  {1, 1, 1, 2, 200, 400, 120},
    {1, 1, 1, 3, 10, 190, 120},  {1, 1, 1, 4, 10, 400, 160},  {1, 1, 1, 5, 10, 400, 200},
    {1, 1, 1, 6, 10, 400, 240},  {1, 1, 1, 7, 10, 400, 280},  {2, 1, 78, -1, 10, 400, 40},
    {2, 1, 78, 0, 50, 350, 80},  {2, 1, 78, 1, 250, 400, 120}, {2, 1, 78, 2, 10, 240, 120},
    {2, 1, 78, 3, 10, 400, 330}, {2, 2, 78, 3, 200, 400, 30},  {2, 2, 78, 4, 10, 190, 30},
    {2, 2, 78, 5, 10, 400, 70},  {24, 2, 114, 0, 50, 350, 40}, {24, 2, 114, 1, 10, 400, 80},
};

// The grey stroke of 1:1: red and green 150, ink from ratio 75 up.
inline const QRect greyStroke(110, 70, 20, 5);
inline const QColor paper(250, 250, 240);

inline QImage halfPage(int page, int half)
{
    QImage image(412, 354, QImage::Format_RGB32);
    image.fill(paper);
    QPainter painter(&image);
    for (const LineRow &r : lines)
        if (r.page == page && r.half == half)
            painter.fillRect(QRect(QPoint(r.x1 + 3, r.y - 12), QPoint(r.x2 - 3, r.y - 3)), Qt::black);
    if (page == 1 && half == 1)
        painter.fillRect(greyStroke, QColor(150, 150, 150));
    return image;
}

inline QColor translationColour(int sora, int aya)
{
    return QColor::fromHsv((sora * 37 + aya * 29) % 360, 200, 220);
}

inline QImage translationPicture(int sora, int aya)
{
    QImage image(600, 40, QImage::Format_RGB32);
    image.fill(translationColour(sora, aya));
    return image;
}

struct Options
{
    // Blobs to put in place of a picture: (page, half) or (surah, ayah).
    std::map<std::pair<int, int>, QByteArray> pageBlobs;
    std::map<std::pair<int, int>, QByteArray> translationBlobs;
    // Table files left out, as if deleted from the installation ("Translations.db").
    QStringList missing;
};

// Writes the tables into `folder`.
inline void writeTables(const QString &folder, const Options &options = {})
{
    using namespace fixtures;
    const auto write = [&](const QString &name, const paradox::Table &table) {
        if (!options.missing.contains(name))
            writeTable(folder, name, table);
    };
    write(QStringLiteral("LINES_ama.DB"), linesTable(lines));
    std::vector<PageRow> pages;
    for (const auto &[page, half] : {std::pair{1, 1}, {1, 2}, {2, 1}, {2, 2}}) {
        const auto blob = options.pageBlobs.find({page, half});
        pages.push_back({page, half,
                         blob != options.pageBlobs.end() ? blob->second
                                                         : encodeJpeg(halfPage(page, half), 95)});
    }
    write(QStringLiteral("pagesPich.db"), pagesTable(pages));
    std::vector<TranslationRow> translations;
    for (const LineRow &r : lines) {
        if (r.aya < 0 || (r.sora == 1 && r.aya == 0))
            continue;
        if (!translations.empty() && translations.back().sora == r.sora &&
            translations.back().aya == r.aya)
            continue;
        const auto blob = options.translationBlobs.find({r.sora, r.aya});
        translations.push_back(
            {r.sora, r.aya, 23, 1,
             blob != options.translationBlobs.end()
                 ? blob->second
                 : encodeJpeg(translationPicture(r.sora, r.aya), 95),
             QStringLiteral("%1_%2.mp3").arg(r.sora).arg(r.aya)});
    }
    write(QStringLiteral("Translations.db"), translationsTable(translations));
    write(QStringLiteral("langs_ara.db"),
               langsTable({{1, 1, QStringLiteral("Arabic")}, {23, 3, QStringLiteral("Russian")}}));
}

// Pixels of `colour` inside `box` (bounds included) of `image`.
inline int countColour(const QImage &image, const QRect &box, const QColor &colour)
{
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                ++n;
    return n;
}

// Whether most of `image` is near `colour` (JPEG shifts colours a little).
inline bool mostlyColour(const QImage &image, const QColor &colour)
{
    if (image.isNull())
        return false;
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    return std::abs(c.red() - colour.red()) < 12 && std::abs(c.green() - colour.green()) < 12 &&
           std::abs(c.blue() - colour.blue()) < 12;
}

} // namespace readingfixture
