/*
 * Builds a frameless window cut to the outline of its pictures and scrolls a tall picture inside a
 * clipping child widget. The constructor lays out the controls, paints the two still pictures over
 * the window's colour and turns whatever differs from that colour into the mask. Timer1 then
 * drives the scroll: each timeout reads the picture's top edge, passes it through
 * creditsscroll::tick and moves the picture there. The scroll position is held only by the
 * widget's own place, which groupTop and setGroupTop convert between window and field coordinates.
 */
#include "shell/creditswindow.h"

#include "shell/artwork/builtinartwork.h"
#include "shell/guarded.h"
#include "shell/resourceids.h"

#include <QPainter>

Tgroup_frm *group_frm = nullptr;

namespace {

constexpr QSize windowSize(410, 367);
constexpr QPoint closeAt(387, 6);

ImageControl *addImage(QWidget *parent, const char *name, QPoint at)
{
    auto *image = new ImageControl(parent);
    image->setObjectName(QLatin1String(name));
    image->move(at);
    return image;
}

void showBuiltin(ImageControl *image, const QString &name)
{
    image->setPicture(autoTransparent(builtinImage(name)));
    image->resize(image->picture().size());
}

} // namespace

QImage autoTransparent(const QImage &picture)
{
    if (picture.isNull())
        return picture;
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb corner = keyed.pixel(0, keyed.height() - 1);
    if (qAlpha(corner) == 0)
        return keyed;
    // Alpha is forced to opaque on both sides, so the comparison sees colour alone: a
    // half-transparent pixel of the key colour is cleared too.
    const QRgb key = corner | 0xFF000000u;
    for (int y = 0; y < keyed.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if (qAlpha(line[x]) != 0 && (line[x] | 0xFF000000u) == key)
                line[x] = 0;
        }
    }
    return keyed;
}

QRegion colourKeyShape(const QImage &composed, QColor windowColour)
{
    const QImage opaque = composed.convertToFormat(QImage::Format_RGB32);
    const QRgb key = windowColour.rgb() | 0xFF000000u;
    // One rectangle per run of shape pixels in a row.
    QList<QRect> runs;
    for (int y = 0; y < opaque.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(opaque.constScanLine(y));
        int x = 0;
        // Skips key pixels, then measures the run after them. A row of two key pixels, three
        // others and one key pixel gives QRect(2, y, 3, 1); key pixels at the end of a row leave x
        // equal to start and add nothing.
        while (x < opaque.width()) {
            while (x < opaque.width() && (line[x] | 0xFF000000u) == key)
                ++x;
            const int start = x;
            while (x < opaque.width() && (line[x] | 0xFF000000u) != key)
                ++x;
            if (x > start)
                runs.append(QRect(start, y, x - start, 1));
        }
    }
    QRegion shape;
    // setRects expects rectangles sorted by row and then from left to right, without overlap or
    // touching sides. The scan order gives this, since at least one key pixel lies between two
    // runs of a row.
    shape.setRects(runs.constData(), int(runs.size()));
    return shape;
}

Tgroup_frm::Tgroup_frm(QWidget *owner, ResLibHandle library, InterfaceLanguage language, QPoint at)
    : ModalWindow(owner, Qt::Dialog | Qt::FramelessWindowHint), m_library(std::move(library)),
      m_language(language)
{
    // Form design.
    setObjectName(QStringLiteral("group_frm"));
    setFixedSize(windowSize);
    setLayoutDirection(Qt::RightToLeft);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, creditsKeyColour());
    setPalette(palette);
    setAutoFillBackground(true);
    Image1 = addImage(this, "Image1", QPoint(0, 0));
    showBuiltin(Image1, QStringLiteral("Image1"));
    groupField = new QWidget(this);
    groupField->setObjectName(QStringLiteral("groupField"));
    groupField->setGeometry(creditsscroll::field);
    group_im = addImage(groupField, "group_im", QPoint());
    setGroupTop(creditsscroll::startTop);
    Image2 = addImage(this, "Image2", closeAt);
    showBuiltin(Image2, QStringLiteral("Image2"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(creditsscroll::interval);

    // The window takes the shape of its frame and close pictures; the credits scroll inside
    // the frame and do not change it.
    QImage composed(windowSize, QImage::Format_RGB32);
    composed.fill(creditsKeyColour());
    {
        QPainter p(&composed);
        p.drawImage(Image1->pos(), Image1->picture());
        p.drawImage(Image2->pos(), Image2->picture());
    }
    setMask(colourKeyShape(composed, creditsKeyColour()));

    buttons = new PictureButtonGroup(
        this, [this] { return m_library; }, [this] { return m_language; });
    connect(buttons->add(Image2, std::nullopt), &PictureButton::clicked, this,
            guarded([this] { Image2Click(); }));
    connect(Timer1, &QTimer::timeout, this, guarded([this] { Timer1Timer(); }));

    move(at);
    runGuarded([this] { FormCreate(); });
    Timer1->start();
}

void Tgroup_frm::FormCreate()
{
    loadResBitmap(m_library, group_im, resid::creditsPicture);
}

int Tgroup_frm::groupTop() const
{
    return group_im->y() + creditsscroll::field.top();
}

void Tgroup_frm::setGroupTop(int top)
{
    // From window to field coordinates: x is 55 - 45 = 10, and the starting top of 100 becomes y =
    // 72. groupTop adds the 28 back.
    group_im->move(creditsscroll::left - creditsscroll::field.left(),
                   top - creditsscroll::field.top());
}

void Tgroup_frm::Timer1Timer()
{
    // From -779 the next step reaches -780 and yields 350 instead, 8 pixels below the first row
    // under the field (28 + 314 = 342). The wrap is a test for equality, so the top must move by
    // exactly one pixel a tick and never start at or above the field's far side of -780.
    setGroupTop(creditsscroll::tick(groupTop()));
}

void Tgroup_frm::Image2Click()
{
    close();
}

void openCredits(QWidget *owner, const ResLibHandle &library, InterfaceLanguage language, QPoint at)
{
    openModal(group_frm, owner, library, language, at);
}
