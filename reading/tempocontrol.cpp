/*
 * Keeps one tempo value and draws it between two round step buttons. A button click and a direct
 * call to slower or faster both end in choose, which stores the new value, refreshes the texts and
 * then emits tempoChosen. A value set from outside goes through setTempo, which stores and
 * refreshes but does not signal. Both ways run describe, so names, tooltips and the enabled steps
 * follow m_tempo.
 */
#include "reading/tempocontrol.h"

#include "shell/readersettings.h"
#include "shell/readerstyle.h"

#include <QPainter>

namespace {

struct Words
{
    const char *arabic;
    const char *russian;
};
constexpr Words tempoName{"سرعة التلاوة: %1", "Темп чтения: %1"};
constexpr Words tempoTip{"أبطأ أو أسرع بالصوت نفسه، من 0.5 إلى 1.5 ([ و ])",
                         "Медленнее или быстрее тем же голосом, от 0,5 до 1,5 ([ и ])"};
constexpr Words slowerName{"أبطأ ([)", "Медленнее ([)"};
constexpr Words fasterName{"أسرع (])", "Быстрее (])"};

// The literals are UTF-8 bytes, hence fromUtf8; any language but Russian gets the Arabic text.
QString words(const Words &w, InterfaceLanguage language)
{
    return QString::fromUtf8(language == InterfaceLanguage::Russian ? w.russian : w.arabic);
}

} // namespace

TempoStep::TempoStep(bool faster, QWidget *parent) : QAbstractButton(parent), m_faster(faster)
{
    setObjectName(faster ? QStringLiteral("tempoFaster_bt") : QStringLiteral("tempoSlower_bt"));
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the step, but a mouse click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    // A step held down keeps clicking until describe disables it at the end of the range.
    setAutoRepeat(true);
}

void TempoStep::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 leaves room for half of the widest pen, 2.0, which would otherwise be cut at
    // the edge.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(readerstyle::gold, underMouse() || hasFocus() ? 2.0 : 1.3));
    p.setBrush(!isEnabled() ? readerstyle::panel
               : isDown()   ? readerstyle::gold
                            : readerstyle::paleGold);
    p.drawEllipse(r);
    // A minus or a plus in the window's deep green.
    p.setPen(QPen(isEnabled() ? readerstyle::green : readerstyle::paleGold, 2.2, Qt::SolidLine,
                  Qt::RoundCap));
    const QPointF c = r.center();
    const double arm = r.width() * 0.24;
    p.drawLine(c - QPointF(arm, 0), c + QPointF(arm, 0));
    if (m_faster)
        p.drawLine(c - QPointF(0, arm), c + QPointF(0, arm));
}

TempoControl::TempoControl(InterfaceLanguage language, QWidget *parent)
    : QWidget(parent), m_language(language)
{
    setObjectName(QStringLiteral("tempo_pn"));
    // The slower step stands where reading begins: at the right in Arabic, the left in Russian.
    setLayoutDirection(language == InterfaceLanguage::Russian ? Qt::LeftToRight : Qt::RightToLeft);
    m_slower = new TempoStep(false, this);
    m_faster = new TempoStep(true, this);
    m_slower->setAccessibleName(words(slowerName, language));
    m_slower->setToolTip(words(slowerName, language));
    m_faster->setAccessibleName(words(fasterName, language));
    m_faster->setToolTip(words(fasterName, language));
    connect(m_slower, &QAbstractButton::clicked, this, &TempoControl::slower);
    connect(m_faster, &QAbstractButton::clicked, this, &TempoControl::faster);
    // Must come after both steps exist, because describe enables or disables them.
    describe();
}

QString TempoControl::valueText() const
{
    // QString::number writes a point whatever the locale, so the Russian replacement finds it:
    // 0.75 becomes "0,75×".
    QString number = QString::number(m_tempo, 'f', 2);
    if (m_language == InterfaceLanguage::Russian)
        number.replace(QLatin1Char('.'), QLatin1Char(','));
    return number + QChar(0x00D7);
}

void TempoControl::setTempo(double value)
{
    m_tempo = tempo::clamp(value);
    describe();
}

void TempoControl::slower()
{
    choose(tempo::slower(m_tempo));
}

void TempoControl::faster()
{
    choose(tempo::faster(m_tempo));
}

void TempoControl::choose(double value)
{
    const double chosen = tempo::clamp(value);
    // A step that clamps back to the current tempo stops here, so tempoChosen reports only real
    // changes.
    if (chosen == m_tempo)
        return;
    // Stored and described before the signal, so a receiver that asks for tempo() gets the new
    // value.
    m_tempo = chosen;
    describe();
    emit tempoChosen(m_tempo);
}

void TempoControl::describe()
{
    const QString name = words(tempoName, m_language).arg(valueText());
    setAccessibleName(name);
    setAccessibleDescription(words(tempoTip, m_language));
    setToolTip(name + QLatin1Char('\n') + words(tempoTip, m_language));
    m_slower->setEnabled(m_tempo > tempo::slowest);
    m_faster->setEnabled(m_tempo < tempo::fastest);
    update();
}

void TempoControl::resizeEvent(QResizeEvent *)
{
    // At most 22 pixels, with 4 left above and below: a height of 30 gives 22, a height of 24
    // gives 16.
    const int side = std::min(height() - 8, 22);
    const int top = (height() - side) / 2;
    const QRect left(5, top, side, side);
    const QRect right(width() - 5 - side, top, side, side);
    // Geometry set by hand is not mirrored by Qt, so the sides are swapped here from the direction
    // set in the constructor.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_slower->setGeometry(rtl ? right : left);
    m_faster->setGeometry(rtl ? left : right);
}

void TempoControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    p.setPen(QPen(readerstyle::gold, 1.5));
    p.setBrush(readerstyle::panel);
    p.drawRoundedRect(outer, 8, 8);
    p.setPen(QPen(readerstyle::line, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(outer.adjusted(3, 3, -3, -3), 5, 5);
    QFont font = this->font();
    font.setBold(true);
    // Follows the height but stays at 10 pixels or more: a height of 30 gives 14.
    font.setPixelSize(std::max(10, height() / 2 - 1));
    p.setFont(font);
    // The colour alone sets a changed tempo apart from the natural one.
    p.setPen(tempo::isNatural(m_tempo) ? readerstyle::green : QColor(150, 100, 20));
    p.drawText(outer, Qt::AlignCenter, valueText());
}
