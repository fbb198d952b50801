// The built-in pictures (see builtinpictures.h).
#include "tools/quran-data/artwork/builtinpictures.h"

#include "reading/readinglayout.h"
#include "reading/readingtexts.h"
#include "tools/quran-data/artwork/artstyle.h"
#include "tools/quran-data/artwork/emblem.h"
#include "tools/quran-data/artwork/faces.h"

#include <QPainter>
#include <QPainterPath>

namespace Art {
namespace {

constexpr auto arabicLang = InterfaceLanguage::Arabic;
constexpr auto russianLang = InterfaceLanguage::Russian;

struct CaptionText
{
    QString name;
    QString text;
    Lang lang;
};

// The hover captions say their buttons' names, as the reading window's texts give them: the
// Arabic column first, then the Russian one.
QList<CaptionText> captionTexts()
{
    QList<CaptionText> arabic, russian;
    for (const ControlText &row : ReadingTexts::controls()) {
        if (row.arabicCaption)
            arabic.append({QString::fromLatin1(row.arabicCaption),
                           QString::fromUtf8(row.arabicName), Lang::Arabic});
        if (row.russianCaption)
            russian.append({QString::fromLatin1(row.russianCaption),
                            QString::fromUtf8(row.russianName), Lang::Russian});
    }
    return arabic + russian;
}

QRectF place(const char *name, InterfaceLanguage lang)
{
    return QRectF(ReadingLayout::windowRect(QString::fromLatin1(name), lang));
}

// A cream plate under controls, so keyed faces and plain controls sit on a quiet ground.
void plate(QPainter &p, const QRectF &r, double radius = 10)
{
    drawPanel(p, r, radius, false);
}

// Union of a control's places in both languages.
QRectF both(const char *name)
{
    return place(name, arabicLang).united(place(name, russianLang));
}

QImage readingBackground()
{
    const QSize size = ReadingLayout::windowSize;
    QImage image = canvas(size.width(), size.height(), deepGreen());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawBackdrop(p, QRectF(0, 0, size.width(), size.height()));

    // A gold rule round the whole window (the window has no border of its own).
    p.setPen(QPen(gold(), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));

    // Top bar: the clock on the left, the buttons on the right.
    plate(p, place("currTime_lb", arabicLang).adjusted(-10, -6, 10, 6), 12);
    QRectF bar = both("group_bt_im").united(both("close_bt")).united(both("quranIndex_im"));
    plate(p, bar.adjusted(-10, -7, 8, 7), 14);

    // Titles: gold frames round the two cartouches.
    for (const char *title : {"soraPich_im", "partPich_im"}) {
        const QRectF r = place(title, arabicLang).adjusted(-5, -5, 5, 5);
        p.setPen(QPen(gold(), 1.5));
        p.setBrush(QColor(20, 64, 46));
        p.drawRoundedRect(r, 6, 6);
        drawStar(p, QPointF(r.center().x(), r.top()), 6, paleGold(), gold(), 0.8);
        drawStar(p, QPointF(r.center().x(), r.bottom()), 6, paleGold(), gold(), 0.8);
    }

    // The page view in an illuminated frame.
    const QRectF page = place("PaintBox1", arabicLang);
    const QRectF frame = page.adjusted(-14, -12, 14, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(cream());
    p.drawRoundedRect(frame, 10, 10);
    drawStarLattice(p, frame, 14, QColor(188, 146, 58, 120), paleGold());
    p.setPen(QPen(gold(), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 10, 10);
    p.setPen(QPen(deepGreen(), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(page.adjusted(-3, -3, 3, 3));
    for (const QPointF &c :
         {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()})
        drawStar(p, c, 11, paleGold(), gold(), 1.2);

    // Under the page: the half-page arrows, the page number and the transport row.
    for (const char *arrow : {"nextHalf_im", "prevHalf_im"})
        plate(p, place(arrow, arabicLang).adjusted(-6, -6, 6, 6), 12);
    plate(p, place("currentPage_bt_im", arabicLang).adjusted(-6, -4, 6, 4), 10);
    QRectF row = place("lastSora_bt_im", arabicLang).united(place("firstSora_bt_im", arabicLang));
    plate(p, row.adjusted(-12, -8, 12, 8), 16);

    // Left column: highlight colour and the selectors (their panels come from the library).
    const QRectF left =
        both("color_control_im").united(both("telawaBy_cb")).united(both("dumy_im"));
    p.setPen(QPen(gold(), 1.5));
    p.setBrush(QColor(20, 64, 46, 200));
    p.drawRoundedRect(left.adjusted(-7, -7, 7, 7), 10, 10);
    // A star between the colour panel and the selectors.
    const double gapTop = both("color_control_im").bottom(), gapBottom = both("dumy_im").top();
    if (gapBottom - gapTop > 16)
        drawStar(p, QPointF(left.center().x(), (gapTop + gapBottom) / 2),
                 (gapBottom - gapTop) * 0.36, paleGold(), gold(), 1.0);

    // Right column: the highlight ratio and the recitation options.
    plate(p, both("highlightFactor_lb").united(both("TrackBar1")).adjusted(-9, -6, 9, 2), 10);
    const QRectF options = both("telawa_control_im");
    p.setPen(QPen(gold(), 1.5));
    p.setBrush(QColor(20, 64, 46, 200));
    p.drawRoundedRect(options.adjusted(-3, -3, 3, 3), 10, 10);

    // Bottom: the translation strip and its sound button.
    const QRectF strip = place("ScrollBox1", arabicLang);
    p.setPen(QPen(gold(), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(strip.adjusted(-6, -6, 6, 6), 8, 8);
    p.setPen(QPen(paleGold(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(strip.adjusted(-3, -3, 3, 3), 6, 6);
    const QRectF sound = both("targama_control_im");
    p.setPen(QPen(gold(), 1.5));
    p.setBrush(QColor(20, 64, 46, 200));
    p.drawRoundedRect(sound.adjusted(-3, -3, 3, 3), 10, 10);
    return image;
}

QImage roundClose(int size, double ring)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(ring / 2 + 0.5, ring / 2 + 0.5, size - ring - 1, size - ring - 1);
    QRadialGradient g(r.center(), r.width() / 2);
    g.setColorAt(0, QColor(58, 128, 92));
    g.setColorAt(1, deepGreen());
    p.setPen(QPen(gold(), ring));
    p.setBrush(g);
    p.drawEllipse(r);
    drawIcon(p, r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2, -r.height() * 0.2),
             Icon::Close, cream());
    return image;
}

QImage creditsFrame()
{
    const int w = 410, h = 367;
    QImage image = canvas(w, h, creditsWindowColour());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(1, 1, w - 2, h - 2), 16, 16);
    p.save();
    p.setClipPath(outline);
    drawBackdrop(p, QRectF(0, 0, w, h));
    p.restore();
    p.setPen(QPen(gold(), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    // The reading field where the credits scroll (x 55..355).
    const QRectF field(45, 28, 320, 314);
    p.setPen(QPen(gold(), 2));
    p.setBrush(cream());
    p.drawRoundedRect(field, 10, 10);
    p.setPen(QPen(paleGold(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(field.adjusted(4, 4, -4, -4), 7, 7);
    for (const QPointF &c :
         {field.topLeft(), field.topRight(), field.bottomLeft(), field.bottomRight()})
        drawStar(p, c, 10, paleGold(), gold(), 1.0);
    drawStar(p, QPointF(22, h / 2.0), 12, paleGold(), gold(), 1.0);
    drawStar(p, QPointF(w - 22, h / 2.0), 12, paleGold(), gold(), 1.0);
    return image;
}

QImage pageBadge()
{
    const QRectF r = place("currentPage_bt_im", arabicLang);
    const QRectF edit = place("pageNum_ed", arabicLang).translated(-r.topLeft());
    QImage image = canvas(int(r.width()), int(r.height()));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(gold(), 1.5));
    p.setBrush(deepGreen());
    p.drawRoundedRect(QRectF(0.75, 0.75, r.width() - 1.5, r.height() - 1.5), 8, 8);
    p.setPen(QPen(paleGold(), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(edit.adjusted(-3, -3, 3, 3), 3, 3);
    // Small page marks either side of the number.
    for (double x : {edit.left() - 11, edit.right() + 11})
        drawStar(p, QPointF(x, r.height() / 2), 5.5, paleGold(), gold(), 0.8);
    return image;
}

QImage reportEmblem()
{
    QImage image = canvas(108, 109, Qt::white);
    QPainter p(&image);
    p.translate(0, 0.5);
    paintEmblem(p, emblemShapes());
    return image;
}

} // namespace

QColor creditsWindowColour()
{
    return QColor(240, 240, 240);
}

QStringList builtinPictureNames()
{
    QStringList names{QStringLiteral("main_services_im"),
                      QStringLiteral("close_im"),
                      QStringLiteral("Image1"),
                      QStringLiteral("Image2"),
                      QStringLiteral("currentPage_bt_im"),
                      QStringLiteral("QRImage1")};
    for (const CaptionText &c : captionTexts())
        names << c.name;
    return names;
}

QImage builtinPicture(const QString &name)
{
    loadFonts();
    if (name == QLatin1String("main_services_im"))
        return readingBackground();
    if (name == QLatin1String("close_im"))
        return roundClose(46, 3);
    if (name == QLatin1String("Image1"))
        return creditsFrame();
    if (name == QLatin1String("Image2"))
        return roundClose(16, 1.2);
    if (name == QLatin1String("currentPage_bt_im"))
        return pageBadge();
    if (name == QLatin1String("QRImage1"))
        return reportEmblem();
    for (const CaptionText &c : captionTexts()) {
        if (name == c.name) {
            const QRect r = ReadingLayout::control(name, c.lang).rect;
            return captionTag(r.size(), c.text, c.lang);
        }
    }
    return {};
}

} // namespace Art
