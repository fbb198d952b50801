#include "tools/quran-data/mushaflayout.h"

#include "content/surahfacts.h"
#include "tools/quran-data/translationpicture.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>
#include <map>

namespace {

constexpr qreal referencePixelSize = 100;
constexpr int textWidth = textRight - textLeft;
// A surah's last line is centred instead of stretched when it is this short.
constexpr qreal minimumJustifiedFill = 0.8;

// Layouts are made for a 96 dpi image, so point sizes map to pixels as 72 : 96.
const QPaintDevice *layoutDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return &device;
}

QFont fontAt(const QString &family, qreal pixelSize)
{
    QFont font(family);
    font.setPointSizeF(pixelSize * 72.0 / 96.0);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setKerning(true);
    return font;
}

// Shapes one token right to left; glyph positions relative to the start of its baseline.
ShapedToken shapeToken(const QString &text, const QFont &font, qreal *width)
{
    QTextLayout layout(text, font, layoutDevice());
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    line.setPosition(QPointF(0, -line.ascent()));
    layout.endLayout();

    ShapedToken shaped;
    shaped.outline = glyphOutline(layout.glyphRuns());
    shaped.ink = shaped.outline.boundingRect();
    *width = line.naturalTextWidth();
    return shaped;
}

int spokenLetters(const QString &text)
{
    int n = 0;
    for (const QChar c : withoutQuranicMarks(text))
        n += c.isLetter() ? 1 : 0;
    return n;
}

bool isMarksOnly(const QString &word)
{
    for (const QChar c : word) {
        if (!c.isMark() && !(c.unicode() >= 0x06D6 && c.unicode() <= 0x06ED))
            return false;
    }
    return true;
}

QColor frameColor()
{
    return QColor(206, 158, 62);
}
QColor bandColor()
{
    return QColor(246, 234, 196);
}

} // namespace

QString arabicIndicNumber(int n)
{
    QString digits = QString::number(n);
    for (QChar &c : digits)
        c = QChar(0x0660 + (c.unicode() - '0'));
    return digits;
}

QColor paperColor()
{
    return QColor(253, 250, 238);
}
QColor inkColor()
{
    return QColor(22, 20, 18);
}

MushafLayout MushafLayout::build(const QuranInputs &inputs)
{
    const int id = QFontDatabase::addApplicationFont(inputs.amiriQuranFont);
    const QStringList families =
        id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        throw InputError(("cannot load the font " + inputs.amiriQuranFont).toStdString());

    MushafLayout layout;
    layout.m_inputs = &inputs;
    layout.m_family = families.first();

    // Tokens in reading order; surah 1's basmala (its ayah 1) and every other surah's basmala
    // line are set on lines of their own, so they are tokens of their own.
    for (int sora : readerSoras()) {
        const int first = int(layout.m_tokens.size());
        for (int aya : readerAyat(sora)) {
            const QString text = inputs.arabic(sora, aya);
            if (aya == 0) {
                layout.m_tokens.push_back({sora, 0, text, false, 0, spokenLetters(text)});
                continue;
            }
            for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (isMarksOnly(word) && !layout.m_tokens.empty() &&
                    layout.m_tokens.back().sora == sora && layout.m_tokens.back().aya == aya) {
                    layout.m_tokens.back().text += word;
                    continue;
                }
                layout.m_tokens.push_back({sora, aya, word, false, 0, spokenLetters(word)});
            }
            layout.m_tokens.push_back(
                {sora, aya, QChar(0x06DD) + arabicIndicNumber(aya), true, 0, 0});
        }
        layout.m_soraTokens.emplace_back(first, int(layout.m_tokens.size()));
        layout.m_soraOrder.push_back(sora);
    }

    // Widths scale with the size (no hinting), so the search runs on one measurement.
    layout.setSize(referencePixelSize);
    std::vector<qreal> referenceWidths;
    for (const Token &t : layout.m_tokens)
        referenceWidths.push_back(t.width);
    const qreal referenceSpace = layout.m_spaceWidth;

    auto halvesAt = [&](qreal px) {
        const qreal scale = px / referencePixelSize;
        for (std::size_t i = 0; i < layout.m_tokens.size(); ++i)
            layout.m_tokens[i].width = referenceWidths[i] * scale;
        layout.m_spaceWidth = referenceSpace * scale;
        layout.breakAndFlow();
        return layout.m_halvesUsed;
    };
    // The largest size (to a hundredth of a pixel) whose text fits the 46 halves.
    qreal lo = 8, hi = 60;
    if (halvesAt(lo) > halvesOfLastPart)
        throw InputError("the text does not fit the half pages even at the smallest type size");
    while (hi - lo > 0.01) {
        const qreal mid = (lo + hi) / 2;
        (halvesAt(mid) <= halvesOfLastPart ? lo : hi) = mid;
    }
    // Shaping at the final size can round a width differently: step down until it fits.
    for (qreal px = std::floor(lo * 100) / 100;; px -= 0.01) {
        layout.setSize(px);
        layout.breakAndFlow();
        if (layout.m_halvesUsed == halvesOfLastPart)
            break;
        if (px < lo - 1)
            throw InputError("no type size fills exactly the 46 half pages of surahs 78-114");
    }
    layout.computeSegments();
    return layout;
}

void MushafLayout::setSize(qreal pixelSize)
{
    m_pixelSize = pixelSize;
    m_font = fontAt(m_family, pixelSize);
    m_shaped.clear();
    m_shaped.reserve(m_tokens.size());
    for (Token &t : m_tokens)
        m_shaped.push_back(shapeToken(t.text, m_font, &t.width));
    qreal pair = 0;
    shapeToken(QStringLiteral("\u0628 \u0628"), m_font, &pair);
    qreal letter = 0;
    shapeToken(QStringLiteral("\u0628"), m_font, &letter);
    m_spaceWidth = std::max<qreal>(pair - 2 * letter, pixelSize * 0.15);

    // The baseline sits where the tallest marks and the deepest descenders both fit the slot.
    qreal above = 0, below = 0;
    for (const ShapedToken &s : m_shaped) {
        above = std::max(above, -s.ink.top());
        below = std::max(below, s.ink.bottom());
    }
    const qreal room = lineSlotHeight - 2 - (above + below);
    m_baseline = int(std::lround(1 + std::max<qreal>(room, 0) / 2 + above));
}

void MushafLayout::breakAndFlow()
{
    m_lines.clear();

    // Greedy breaking of one surah's tokens; an end mark never starts a line.
    auto breakLines = [&](int first, int end) {
        std::vector<std::vector<int>> lines;
        std::vector<int> current;
        qreal width = 0;
        for (int i = first; i < end; ++i) {
            const Token &t = m_tokens[std::size_t(i)];
            if (t.aya == 0 && t.sora != 1)
                continue; // the basmala line is placed on its own
            if (t.sora == 1 && t.aya == 1) {
                if (t.endMark) {
                    current.push_back(i);
                    lines.push_back(current);
                    current.clear();
                    width = 0;
                } else {
                    current.push_back(i);
                }
                continue;
            }
            const qreal needed = current.empty() ? t.width : width + m_spaceWidth + t.width;
            if (!current.empty() && needed > textWidth) {
                std::vector<int> carried;
                if (t.endMark && current.size() > 1) {
                    carried.push_back(current.back());
                    current.pop_back();
                }
                lines.push_back(current);
                current = carried;
                width = 0;
                for (std::size_t k = 0; k < current.size(); ++k)
                    width += (k ? m_spaceWidth : 0) + m_tokens[std::size_t(current[k])].width;
            }
            width = current.empty() ? t.width : width + m_spaceWidth + t.width;
            current.push_back(i);
        }
        if (!current.empty())
            lines.push_back(current);
        return lines;
    };

    auto addLine = [&](LineKind kind, int sora, int page, int half, int slot,
                       const std::vector<int> &tokens, bool lastOfSora) {
        LayoutLine line;
        line.kind = kind;
        line.sora = sora;
        line.page = page;
        line.half = half;
        line.slot = slot;
        qreal natural = 0;
        int stretchable = 0;
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            const Token &t = m_tokens[std::size_t(tokens[k])];
            natural += t.width + (k ? m_spaceWidth : 0);
            if (k && !t.endMark)
                ++stretchable;
        }
        const bool centred =
            kind != LineKind::Text || stretchable == 0 ||
            (lastOfSora && natural < textWidth * minimumJustifiedFill) ||
            (sora == 1 && tokens.size() && m_tokens[std::size_t(tokens.back())].aya == 1);
        const qreal extra = centred ? 0 : (textWidth - natural) / stretchable;
        qreal right = centred ? textRight - (textWidth - natural) / 2 : textRight;
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            const Token &t = m_tokens[std::size_t(tokens[k])];
            if (k)
                right -= m_spaceWidth + (t.endMark ? 0 : extra);
            line.tokens.push_back({tokens[k], right - t.width});
            right -= t.width;
        }
        m_lines.push_back(std::move(line));
    };

    // Page 1: surah 1 alone, centred on its half.
    {
        const auto [first, end] = m_soraTokens.front();
        const auto lines = breakLines(first, end);
        int slot = std::max(0, (linesPerHalf - 1 - int(lines.size())) / 2);
        addLine(LineKind::Title, 1, 1, 1, slot++, {}, false);
        for (std::size_t k = 0; k < lines.size() && slot < linesPerHalf; ++k)
            addLine(LineKind::Text, 1, 1, 1, slot++, lines[k], k + 1 == lines.size());
    }

    // Pages 2..24: a surah's title band, basmala and at least one line of text share a half.
    int halfIndex = 0, slot = 0;
    for (std::size_t s = 1; s < m_soraOrder.size(); ++s) {
        const int sora = m_soraOrder[s];
        const auto [first, end] = m_soraTokens[s];
        if (slot > linesPerHalf - 3) {
            ++halfIndex;
            slot = 0;
        }
        auto page = [&] { return 2 + halfIndex / 2; };
        auto half = [&] { return 1 + halfIndex % 2; };
        addLine(LineKind::Title, sora, page(), half(), slot++, {}, false);
        addLine(LineKind::Basmala, sora, page(), half(), slot++, {first}, false);
        const auto lines = breakLines(first, end);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (slot == linesPerHalf) {
                ++halfIndex;
                slot = 0;
            }
            addLine(LineKind::Text, sora, page(), half(), slot++, lines[k], k + 1 == lines.size());
        }
    }
    m_halvesUsed = halfIndex + 1;
}

void MushafLayout::computeSegments()
{
    m_segments.clear();
    for (std::size_t li = 0; li < m_lines.size(); ++li) {
        const LayoutLine &line = m_lines[li];
        if (line.kind == LineKind::Title) {
            SegmentRow row;
            row.geometry = {line.page, line.half, line.sora,    -1,
                            textLeft,  textRight, line.bottom()};
            row.line = int(li);
            m_segments.push_back(row);
            continue;
        }
        // Segments in reading order along the line (right to left).
        std::vector<SegmentRow> rows;
        std::vector<QRectF> inks;
        for (const PlacedToken &pt : line.tokens) {
            const Token &t = m_tokens[std::size_t(pt.token)];
            const QRectF ink = m_shaped[std::size_t(pt.token)].ink.translated(pt.x, 0);
            if (rows.empty() || rows.back().geometry.ayanum != t.aya) {
                SegmentRow row;
                row.geometry = {line.page, line.half, line.sora, t.aya, 0, 0, line.bottom()};
                row.line = int(li);
                rows.push_back(row);
                inks.push_back(ink);
            } else {
                inks.back() |= ink;
            }
            rows.back().letters += t.letters;
        }
        for (std::size_t k = 0; k < rows.size(); ++k) {
            rows[k].geometry.x1aya = std::max(0, int(std::floor(inks[k].left())) - 1);
            rows[k].geometry.x2aya =
                std::min(halfPageWidth - 1, int(std::ceil(inks[k].right())) + 1);
        }
        // Neighbours on one line must not overlap: split any shared columns between them.
        for (std::size_t k = 1; k < rows.size(); ++k) {
            LineRow &right = rows[k - 1].geometry;
            LineRow &left = rows[k].geometry;
            if (left.x2aya >= right.x1aya) {
                const int mid = (left.x2aya + right.x1aya) / 2;
                left.x2aya = mid - 1;
                right.x1aya = mid + 1;
            }
        }
        m_segments.insert(m_segments.end(), rows.begin(), rows.end());
    }
}

std::vector<std::pair<int, int>> MushafLayout::halves() const
{
    std::vector<std::pair<int, int>> out{{1, 1}};
    for (int p = 2; p <= 24; ++p) {
        out.emplace_back(p, 1);
        out.emplace_back(p, 2);
    }
    return out;
}

QRect MushafLayout::segmentClip(const SegmentRow &segment) const
{
    std::vector<LineRow> sameHalf;
    for (const SegmentRow &s : m_segments) {
        if (s.geometry.pagenum == segment.geometry.pagenum &&
            s.geometry.halfnum == segment.geometry.halfnum)
            sameHalf.push_back(s.geometry);
    }
    const SegmentBox box = ayaSegmentRect(sameHalf, segment.geometry);
    // The ink stays strictly inside the box, so no box shares a pixel of another ayah's ink.
    return QRect(QPoint(box.left + 1, box.top + 1), QPoint(box.right - 1, box.bottom - 1));
}

void MushafLayout::drawTitle(QPainter &p, const LayoutLine &line, bool decoration) const
{
    const QRectF band(textLeft + 0.5, line.slotTop() + 4.5, textWidth - 1, lineSlotHeight - 10);
    if (decoration) {
        p.setPen(QPen(frameColor(), 1.6));
        p.setBrush(bandColor());
        p.drawRoundedRect(band, 5, 5);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(frameColor(), 0.8));
        p.drawRoundedRect(band.adjusted(3, 3, -3, -3), 3, 3);
        // Rosettes at both ends of the band.
        p.setBrush(frameColor());
        for (const qreal cx : {band.left() + 16, band.right() - 16}) {
            const QPointF c(cx, band.center().y());
            p.drawEllipse(c, 5.5, 5.5);
            p.setBrush(bandColor());
            p.drawEllipse(c, 2.5, 2.5);
            p.setBrush(frameColor());
        }
        p.setBrush(Qt::NoBrush);
    }
    QFont titleFont = fontAt(m_family, std::min<qreal>(m_pixelSize, 21));
    const QString name = QStringLiteral("سُورَةُ ") + m_inputs->sora(line.sora).arabicName;
    qreal width = 0;
    const ShapedToken shaped = shapeToken(name, titleFont, &width);
    const qreal x = textLeft + (textWidth - width) / 2;
    const qreal baseline = band.center().y() + (-shaped.ink.top() - shaped.ink.bottom()) / 2;
    p.fillPath(shaped.outline.translated(x, baseline), inkColor());
}

QImage MushafLayout::renderHalf(int page, int half, const RenderOptions &options) const
{
    QImage image(halfPageWidth, halfPageHeight, QImage::Format_RGB32);
    image.fill(options.decoration ? paperColor() : QColor(Qt::white));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    if (options.decoration) {
        // A double rule around the text block with a tinted border between, as printed pages have.
        const QRectF outer(3.5, 3.5, halfPageWidth - 7, halfPageHeight - 7);
        const QRectF inner = outer.adjusted(5, 5, -5, -5);
        QPainterPath border;
        border.addRect(outer);
        border.addRect(inner);
        p.fillPath(border, bandColor());
        p.setPen(QPen(frameColor(), 1.4));
        p.drawRect(outer);
        p.setPen(QPen(frameColor(), 1.0));
        p.drawRect(inner);
    }

    for (std::size_t li = 0; li < m_lines.size(); ++li) {
        const LayoutLine &line = m_lines[li];
        if (line.page != page || line.half != half)
            continue;
        if (line.kind == LineKind::Title) {
            if (options.onlySora == 0)
                drawTitle(p, line, options.decoration);
            continue;
        }
        const qreal baseline = line.slotTop() + m_baseline;
        for (const SegmentRow &segment : m_segments) {
            if (segment.line != int(li))
                continue;
            if (options.onlySora && (segment.geometry.soranum != options.onlySora ||
                                     segment.geometry.ayanum != options.onlyAya))
                continue;
            p.setClipRect(segmentClip(segment));
            for (const PlacedToken &pt : line.tokens) {
                if (m_tokens[std::size_t(pt.token)].aya != segment.geometry.ayanum)
                    continue;
                p.fillPath(m_shaped[std::size_t(pt.token)].outline.translated(pt.x, baseline),
                           inkColor());
            }
            p.setClipping(false);
        }
    }
    return image;
}
