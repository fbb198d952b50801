#include "translationpicture.h"

#include "inputs.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace {
constexpr int margin = 12;
constexpr int pixelSize = 17;
} // namespace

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
    const QString shown = aya > 0 ? QString::number(aya) + QStringLiteral(". ") + text : text;

    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    const qreal leading = std::round(pixelSize * 0.45);
    qreal y = margin;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(translationPictureWidth - 2 * margin);
        line.setPosition(QPointF(margin, y));
        y += line.height() + leading;
    }
    layout.endLayout();
    const int height = int(std::ceil(y - leading)) + margin;

    QImage image(translationPictureWidth, height, QImage::Format_RGB32);
    image.fill(QColor(255, 252, 242));
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(28, 28, 36));
    layout.draw(&p, QPointF(0, 0));
    p.setPen(QColor(214, 200, 160));
    p.drawLine(margin, height - 1, translationPictureWidth - margin, height - 1);
    return image;
}
