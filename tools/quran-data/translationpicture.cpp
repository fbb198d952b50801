/*
 * Turns a translation text into a picture by laying it out with QTextLayout and filling the glyph
 * outlines as one path. loadTranslationFont has to run first, because renderTranslation takes the
 * family name it returns. The image height follows from the wrapped lines, so the layout is
 * completed before the image is created.
 */
#include "tools/quran-data/translationpicture.h"

#include "tools/quran-data/inputs.h"

#include <QFontDatabase>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>

namespace {
constexpr int margin = 12;        // left and right
constexpr int verticalMargin = 9; // above the first line, below the last
constexpr int pixelSize = 17;
constexpr int leading = 4;
} // namespace

QPainterPath glyphOutline(const QList<QGlyphRun> &runs)
{
    QPainterPath outline;
    // With the default odd-even rule, areas where neighbouring glyphs overlap would turn into
    // holes.
    outline.setFillRule(Qt::WindingFill);
    for (const QGlyphRun &run : runs) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        // Each outline is relative to its glyph's own origin, so it is moved to the position the
        // layout gave it.
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
            outline.addPath(raw.pathForGlyph(indexes[i]).translated(positions[i]));
    }
    return outline;
}

QString loadTranslationFont(const QString &fontFile)
{
    const int id = QFontDatabase::addApplicationFont(fontFile);
    const QStringList families =
        id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        throw InputError(("cannot load the font " + fontFile).toStdString());
    return families.first();
}

QImage renderTranslation(const QString &family, int aya, const QString &text)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    // The number is put in front only for a positive aya; with zero the text stands alone.
    const QString shown = aya > 0 ? QString::number(aya) + QStringLiteral(". ") + text : text;

    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    qreal y = verticalMargin;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the height is read and the next line created, as it decides
        // where this line breaks. The text gets 640 - 2 * 12 = 616 pixels.
        line.setLineWidth(translationPictureWidth - 2 * margin);
        line.setPosition(QPointF(margin, y));
        y += line.height() + leading;
    }
    layout.endLayout();
    const int height = int(std::ceil(y - leading)) + verticalMargin;

    QImage image(translationPictureWidth, height, QImage::Format_RGB32);
    image.fill(QColor(255, 252, 242));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(glyphOutline(layout.glyphRuns()), QColor(28, 28, 36));
    p.setPen(QColor(214, 200, 160));
    p.drawLine(margin, height - 1, translationPictureWidth - margin, height - 1);
    return image;
}
