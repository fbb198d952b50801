// The interface artwork's design (see artstyle.h).
#include "tools/quran-data/artwork/artstyle.h"

#include "content/wincolor.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <cmath>

namespace Art {

QColor green()
{
    return winColor(7188334);
}
QColor trackGreen()
{
    return winColor(7581550);
}
QColor cream()
{
    return winColor(15859710);
}
QColor panelGreen()
{
    return winColor(7580528);
}
QColor teal()
{
    return winColor(8421440);
}
QColor deepGreen()
{
    return QColor(28, 84, 60);
}
QColor ink()
{
    return QColor(22, 48, 36);
}
QColor gold()
{
    return QColor(188, 146, 58);
}
QColor paleGold()
{
    return QColor(236, 214, 150);
}

namespace {

struct FontFiles
{
    QString arabic, arabicBold, russian, russianBold, condensed, condensedBold;
    QStringList missing;
    bool loaded = false;
};

FontFiles &fontFiles()
{
    static FontFiles files;
    return files;
}

QString addFont(const QString &path, FontFiles &files)
{
    if (!QFile::exists(path)) {
        files.missing << path;
        return QString();
    }
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        files.missing << path;
        return QString();
    }
    return families.first();
}

QFont makeFont(const QString &family, const QString &fallback, double pixelSize, bool bold)
{
    QFont f(family.isEmpty() ? fallback : family);
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

} // namespace

bool loadFonts()
{
    FontFiles &files = fontFiles();
    if (!files.loaded) {
        files.loaded = true;
        const QString amiri = QStringLiteral("/usr/share/fonts/opentype/fonts-hosny-amiri/");
        const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
        files.arabic = addFont(amiri + "Amiri-Regular.ttf", files);
        files.arabicBold = addFont(amiri + "Amiri-Bold.ttf", files);
        files.russian = addFont(dejavu + "DejaVuSans.ttf", files);
        files.russianBold = addFont(dejavu + "DejaVuSans-Bold.ttf", files);
        files.condensed = addFont(dejavu + "DejaVuSansCondensed.ttf", files);
        files.condensedBold = addFont(dejavu + "DejaVuSansCondensed-Bold.ttf", files);
    }
    return files.missing.isEmpty();
}

QString missingFonts()
{
    return fontFiles().missing.join(QStringLiteral(", "));
}

QFont arabicFont(double pixelSize, bool bold)
{
    loadFonts();
    return makeFont(bold ? fontFiles().arabicBold : fontFiles().arabic, QStringLiteral("Amiri"),
                    pixelSize, bold);
}

QFont russianFont(double pixelSize, bool bold)
{
    loadFonts();
    return makeFont(bold ? fontFiles().russianBold : fontFiles().russian,
                    QStringLiteral("DejaVu Sans"), pixelSize, bold);
}

QFont condensedFont(double pixelSize, bool bold)
{
    loadFonts();
    QFont f = makeFont(bold ? fontFiles().condensedBold : fontFiles().condensed,
                       QStringLiteral("DejaVu Sans Condensed"), pixelSize, bold);
    f.setStretch(80); // the condensed face, narrowed a little further
    return f;
}

QFont font(Lang lang, double pixelSize, bool bold)
{
    return lang == Lang::Arabic ? arabicFont(pixelSize, bold) : russianFont(pixelSize, bold);
}

QImage canvas(int width, int height, const QColor &fill)
{
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

QPainterPath starPath(QPointF c, double r)
{
    QPainterPath star;
    for (int i = 0; i < 16; ++i) {
        const double angle = M_PI / 8 * i - M_PI / 2;
        const double radius = (i % 2 == 0) ? r : r * 0.62;
        const QPointF pt(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    return star;
}

void drawStar(QPainter &p, QPointF c, double r, const QColor &fill, const QColor &line,
              double lineWidth)
{
    const QPainterPath star = starPath(c, r);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(lineWidth > 0 ? QPen(line, lineWidth) : Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(star);
    p.restore();
}

void drawStarLattice(QPainter &p, const QRectF &rect, double cell, const QColor &lineColor,
                     const QColor &starFill)
{
    p.save();
    // Within whatever clip the caller set (a shaped frame clips the lattice to its outline).
    p.setClipRect(rect, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = cell * 0.36;
    const double d = cell * 0.15;
    const int cols = int(std::ceil(rect.width() / cell)) + 1;
    const int rows = int(std::ceil(rect.height() / cell)) + 1;
    QPen pen(lineColor, std::max(0.8, cell / 28.0));
    for (int j = -1; j < rows; ++j) {
        for (int i = -1; i < cols; ++i) {
            const QPointF c(rect.left() + (i + 0.5) * cell, rect.top() + (j + 0.5) * cell);
            // Bands from the star's tips to its neighbours and to the corner lozenges.
            p.setPen(pen);
            p.drawLine(QPointF(c.x() + r, c.y()), QPointF(c.x() + cell - r, c.y()));
            p.drawLine(QPointF(c.x(), c.y() + r), QPointF(c.x(), c.y() + cell - r));
            const double k = r / std::sqrt(2.0);
            const QPointF corner(c.x() + cell / 2, c.y() + cell / 2);
            p.drawLine(QPointF(c.x() + k, c.y() + k), corner - QPointF(d * 0.7, d * 0.7));
            p.drawLine(QPointF(c.x() + cell - k, c.y() + k), corner + QPointF(d * 0.7, -d * 0.7));
            p.drawLine(QPointF(c.x() + k, c.y() + cell - k), corner + QPointF(-d * 0.7, d * 0.7));
            p.drawLine(QPointF(c.x() + cell - k, c.y() + cell - k),
                       corner + QPointF(d * 0.7, d * 0.7));
            drawStar(p, c, r, starFill, lineColor, pen.widthF());
            QPolygonF lozenge;
            lozenge << corner + QPointF(0, -d) << corner + QPointF(d, 0) << corner + QPointF(0, d)
                    << corner + QPointF(-d, 0);
            p.setBrush(starFill);
            p.drawPolygon(lozenge);
        }
    }
    p.restore();
}

void drawBackdrop(QPainter &p, const QRectF &rect)
{
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, QColor(34, 98, 70));
    g.setColorAt(1, QColor(22, 70, 50));
    p.fillRect(rect, g);
    const double cell = std::clamp(std::min(rect.width(), rect.height()) / 6.0, 18.0, 56.0);
    drawStarLattice(p, rect, cell, QColor(86, 150, 110, 150), QColor(48, 118, 84));
}

void drawPanel(QPainter &p, const QRectF &rect, double radius, bool band)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(gold(), 1.5));
    p.setBrush(cream());
    p.drawRoundedRect(outer, radius, radius);
    p.setPen(QPen(green(), 1.0));
    p.setBrush(Qt::NoBrush);
    const QRectF inner = outer.adjusted(3, 3, -3, -3);
    p.drawRoundedRect(inner, std::max(1.0, radius - 3), std::max(1.0, radius - 3));
    if (band && rect.width() >= 60 && rect.height() >= 40) {
        const double s = 5.0;
        for (const QPointF &c :
             {inner.topLeft() + QPointF(s + 2, s + 2), inner.topRight() + QPointF(-s - 2, s + 2),
              inner.bottomLeft() + QPointF(s + 2, -s - 2),
              inner.bottomRight() + QPointF(-s - 2, -s - 2)})
            drawStar(p, c, s, paleGold(), gold(), 0.8);
    }
    p.restore();
}

void drawFittedText(QPainter &p, const QRectF &rect, const QString &text, Lang lang,
                    double pixelSize, const QColor &color, bool bold, Qt::Alignment align,
                    double minPixel)
{
    // Lines are set as one block; a Russian text that is too wide at a size tries the condensed
    // face before the next smaller size.
    const QStringList lines = text.split(QLatin1Char('\n'));
    auto fits = [&](const QFont &f) {
        const QFontMetricsF m(f);
        double widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, m.horizontalAdvance(line));
        const double height = lines.size() == 1 ? 0 : m.lineSpacing() * lines.size() * 0.92;
        return widest <= rect.width() && height <= rect.height();
    };
    double size = pixelSize;
    QFont f = font(lang, size, bold);
    while (!fits(f)) {
        if (lang == Lang::Russian) {
            const QFont narrow = condensedFont(size, bold);
            if (fits(narrow)) {
                f = narrow;
                break;
            }
        }
        if (size <= minPixel)
            break;
        size -= 0.5;
        f = font(lang, size, bold);
    }
    p.save();
    p.setFont(f);
    p.setPen(color);
    p.setLayoutDirection(lang == Lang::Arabic ? Qt::RightToLeft : Qt::LeftToRight);
    if (lines.size() == 1) {
        // Still too wide at the smallest size: cut it with an ellipsis rather than clip it.
        const QString shown = QFontMetricsF(f).elidedText(text, Qt::ElideRight, rect.width());
        // Arabic tails reach below the line's box; the box places the text, it must not cut it.
        p.drawText(rect, int(align) | Qt::TextSingleLine | Qt::TextDontClip, shown);
    } else {
        const double step = QFontMetricsF(f).lineSpacing() * 0.92;
        const double top = rect.center().y() - step * lines.size() / 2;
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QRectF(rect.left(), top + i * step, rect.width(), step),
                       int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter |
                           Qt::TextSingleLine | Qt::TextDontClip,
                       lines.at(i));
    }
    p.restore();
}

TextFit fitName(const QString &text, Lang lang, const QSizeF &box, double maxPixel, double minPixel,
                bool bold)
{
    const auto faces = [&](double size) {
        QList<QFont> list{font(lang, size, bold)};
        if (lang == Lang::Russian)
            list << condensedFont(size, bold);
        return list;
    };
    for (double size = maxPixel; size >= minPixel - 1e-9; size -= 0.5) {
        for (const QFont &f : faces(size)) {
            if (QFontMetricsF(f).horizontalAdvance(text) <= box.width())
                return {f, {text}, 0, false};
        }
    }
    // Two lines, tight: the break at the space that leaves the longer line shortest.
    QList<int> spaces;
    for (int i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char(' '))
            spaces << i;
    for (double size = maxPixel; size >= minPixel - 1e-9; size -= 0.5) {
        if (2 * size > box.height() + 1)
            continue;
        for (const QFont &f : faces(size)) {
            const QFontMetricsF m(f);
            double best = -1;
            QStringList bestLines;
            for (int at : spaces) {
                const QString first = text.left(at), second = text.mid(at + 1);
                const double widest =
                    std::max(m.horizontalAdvance(first), m.horizontalAdvance(second));
                if (widest <= box.width() && (best < 0 || widest < best)) {
                    best = widest;
                    bestLines = {first, second};
                }
            }
            if (best >= 0)
                return {f, bestLines, size, false};
        }
    }
    const QFont smallest = faces(minPixel).back();
    return {
        smallest, {QFontMetricsF(smallest).elidedText(text, Qt::ElideRight, box.width())}, 0, true};
}

void drawName(QPainter &p, const QRectF &rect, const QString &text, Lang lang, double maxPixel,
              double minPixel, const QColor &color, Qt::Alignment align, bool bold)
{
    const TextFit fit = fitName(text, lang, rect.size(), maxPixel, minPixel, bold);
    p.save();
    p.setFont(fit.font);
    p.setPen(color);
    p.setLayoutDirection(lang == Lang::Arabic ? Qt::RightToLeft : Qt::LeftToRight);
    const int flags = int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter |
                      Qt::TextSingleLine | Qt::TextDontClip;
    if (fit.lines.size() == 1) {
        p.drawText(rect, flags, fit.lines.front());
    } else {
        // Baselines one em apart, the pair centred on the field by its capitals and descents.
        const QFontMetricsF m(fit.font);
        const double block = fit.lineStep * (fit.lines.size() - 1) + m.capHeight() + m.descent();
        double baseline = rect.center().y() - block / 2 + m.capHeight();
        for (const QString &line : fit.lines) {
            const double width = m.horizontalAdvance(line);
            double x = rect.left();
            if (align & Qt::AlignRight)
                x = rect.right() - width;
            else if (align & Qt::AlignHCenter)
                x = rect.center().x() - width / 2;
            p.drawText(QPointF(x, baseline), line);
            baseline += fit.lineStep;
        }
    }
    p.restore();
}

void drawInkCentred(QPainter &p, QPointF centre, const QString &text, const QFont &font,
                    const QColor &color)
{
    // The glyphs' own box, not the line's: Amiri keeps much more room above its digits than
    // below them.
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(text);
    p.save();
    p.setFont(font);
    p.setPen(color);
    p.drawText(QPointF(std::round(centre.x() - ink.center().x()),
                       std::round(centre.y() - ink.center().y())),
               text);
    p.restore();
}

QImage captionTag(const QSize &size, const QString &text, Lang lang)
{
    QImage image = canvas(size.width(), size.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font(lang, size.height() * (lang == Lang::Arabic ? 0.72 : 0.58));
    double textWidth = QFontMetricsF(f).horizontalAdvance(text);
    const double width = std::min<double>(size.width(), textWidth + 16);
    const QRectF tag((size.width() - width) / 2 + 0.5, 0.5, width - 1, size.height() - 1);
    p.setPen(QPen(gold(), 1.0));
    p.setBrush(QColor(20, 64, 46, 235));
    p.drawRoundedRect(tag, size.height() / 2.0 - 1, size.height() / 2.0 - 1);
    drawFittedText(p, tag.adjusted(6, lang == Lang::Arabic ? -1 : 0, -6, 0), text, lang,
                   f.pixelSize(), cream());
    return image;
}

QImage titleCartouche(const QSize &size, const QString &text, const QString &subtitle, Lang lang)
{
    const double w = size.width(), h = size.height();
    QImage image = canvas(size.width(), size.height(), deepGreen());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Pointed ends, like a cartouche of a Mushaf's surah heading.
    QPainterPath shape;
    const double tip = h * 0.32;
    shape.moveTo(1, h / 2);
    shape.lineTo(tip, 1.5);
    shape.lineTo(w - tip, 1.5);
    shape.lineTo(w - 1, h / 2);
    shape.lineTo(w - tip, h - 1.5);
    shape.lineTo(tip, h - 1.5);
    shape.closeSubpath();
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, cream());
    g.setColorAt(1, QColor(240, 236, 208));
    p.setPen(QPen(gold(), 1.6));
    p.setBrush(g);
    p.drawPath(shape);
    drawStar(p, QPointF(tip * 0.62, h / 2), h * 0.13, gold(), gold(), 0);
    drawStar(p, QPointF(w - tip * 0.62, h / 2), h * 0.13, gold(), gold(), 0);
    const QRectF inside(tip + 1, 2, w - 2 * tip - 2, h - 4);
    const bool tooLong =
        lang == Lang::Russian && !subtitle.isEmpty() &&
        QFontMetricsF(condensedFont(h * 0.26, true)).horizontalAdvance(text) > inside.width();
    if (subtitle.isEmpty()) {
        drawFittedText(p, inside, text, lang, lang == Lang::Arabic ? h * 0.52 : h * 0.34, ink(),
                       true);
    } else if (tooLong && text.contains(QLatin1Char(' '))) {
        // A long name takes both lines; the number stays readable in the subtitle's place.
        const int cut = text.indexOf(QLatin1Char(' '), text.size() / 2 - 3);
        const QString wrapped = cut > 0 ? text.left(cut) + QLatin1Char('\n') + text.mid(cut + 1)
                                        : text.section(QLatin1Char(' '), 0, 0) + QLatin1Char('\n') +
                                              text.section(QLatin1Char(' '), 1);
        drawFittedText(p, inside.adjusted(0, 1, 0, 0), wrapped, lang, h * 0.29, ink(), true);
    } else {
        const bool ar = lang == Lang::Arabic;
        drawFittedText(p, QRectF(inside.left(), ar ? 0 : 2, inside.width(), h * 0.45), subtitle,
                       lang, ar ? h * 0.3 : h * 0.25, deepGreen(), false);
        drawFittedText(p, QRectF(inside.left(), h * 0.38, inside.width(), h * 0.58), text, lang,
                       ar ? h * 0.45 : h * 0.3, ink(), true);
    }
    return image;
}

} // namespace Art
