#include "tools/quran-data/mushaflayout.h"

#include "content/surahfacts.h"
#include "tools/quran-data/translationpicture.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <span>

namespace {

constexpr qreal referencePixelSize = 100;
constexpr int textWidth = textRight - textLeft;
// A surah's last line, or a page's, is centred instead of stretched when it is this short.
constexpr qreal minimumJustifiedFill = 0.8;
// The size and line pitch a page is set at unless its text asks for more or less room, and how
// far its size may depart from them. Below the smallest pitch ratio lines look crowded.
constexpr qreal nominalPixelSize = 17.5;
constexpr qreal nominalPitch = 41;
constexpr qreal sizeLatitude = 0.1;
constexpr qreal minimumPitchRatio = 2.0;
// Rows of paper between the ink of two lines, and the highest and lowest rows ink may take
// inside the frame.
constexpr int inkGap = 3;
constexpr int inkTopLimit = 10;
constexpr int inkBottomLimit = halfPageHeight - 10;
// What a page that ends on a short line costs against departures from size and pitch.
constexpr double shortLineWeight = 0.25;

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

// The gap between two words at this font size, never narrower than 0.15 of it.
qreal spaceWidthAt(const QFont &font, qreal pixelSize)
{
    qreal pair = 0;
    shapeToken(QStringLiteral("\u0628 \u0628"), font, &pair);
    qreal letter = 0;
    shapeToken(QStringLiteral("\u0628"), font, &letter);
    return std::max<qreal>(pair - 2 * letter, pixelSize * 0.15);
}

// A title band keeps its height on wide line pitches and shrinks with narrow ones.
int titleBandHeight(int pitch)
{
    return std::min(pitch - 10, 31);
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

    // Tokens in reading order, each on its printed page; surah 1's basmala (its ayah 1) and
    // every other surah's basmala line are set on lines of their own, so they are tokens of
    // their own.
    for (int sora : readerSoras()) {
        for (int aya : readerAyat(sora)) {
            const QString text = inputs.arabic(sora, aya);
            const int page = inputs.mushafPages.readerPage(sora, aya);
            if (aya == 0) {
                layout.m_tokens.push_back({sora, 0, text, false, 0, spokenLetters(text), page});
                continue;
            }
            for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (isMarksOnly(word) && !layout.m_tokens.empty() &&
                    layout.m_tokens.back().sora == sora && layout.m_tokens.back().aya == aya) {
                    layout.m_tokens.back().text += word;
                    continue;
                }
                layout.m_tokens.push_back({sora, aya, word, false, 0, spokenLetters(word), page});
            }
            layout.m_tokens.push_back(
                {sora, aya, QChar(0x06DD) + arabicIndicNumber(aya), true, 0, 0, page});
        }
    }

    // Each page's tokens follow one another; a table that moves back a page, skips one or
    // leaves one empty cannot be laid out.
    layout.m_pageTokens.assign(lastPage + 1, {0, 0});
    int previous = 1;
    for (std::size_t i = 0; i < layout.m_tokens.size(); ++i) {
        const Token &t = layout.m_tokens[i];
        if (t.page < previous || t.page > previous + 1 || t.page > lastPage)
            throw InputError(QStringLiteral("the Mushaf page table puts %1:%2 on reader page %3 "
                                            "after an ayah on page %4")
                                 .arg(t.sora)
                                 .arg(t.aya)
                                 .arg(t.page)
                                 .arg(previous)
                                 .toStdString());
        if (t.page != previous || i == 0)
            layout.m_pageTokens[std::size_t(t.page)].first = int(i);
        layout.m_pageTokens[std::size_t(t.page)].second = int(i) + 1;
        previous = t.page;
    }
    if (previous != lastPage)
        throw InputError(QStringLiteral("the Mushaf page table ends on reader page %1, not %2")
                             .arg(previous)
                             .arg(lastPage)
                             .toStdString());

    // Widths and ink scale with the size (no hinting), so the search for each page's size runs
    // on one measurement; the chosen size is then shaped for real.
    layout.m_styles.assign(lastPage + 1, PageStyle{});
    const QFont reference = fontAt(layout.m_family, referencePixelSize);
    for (const Token &t : layout.m_tokens) {
        qreal width = 0;
        const ShapedToken shaped = shapeToken(t.text, reference, &width);
        layout.m_referenceWidths.push_back(width);
        layout.m_referenceInk.emplace_back(-shaped.ink.top(), shaped.ink.bottom());
    }
    layout.m_ink = layout.m_referenceInk;
    layout.m_referenceSpace = spaceWidthAt(reference, referencePixelSize);

    for (int page = 1; page <= lastPage; ++page)
        layout.layOutPage(page);
    layout.computeSegments();
    return layout;
}

qreal MushafLayout::smallestPixelSize()
{
    return nominalPixelSize * (1 - sizeLatitude);
}

qreal MushafLayout::largestPixelSize()
{
    return nominalPixelSize * (1 + sizeLatitude);
}

int MushafLayout::lineCount(int page, int half) const
{
    return int(std::count_if(m_lines.begin(), m_lines.end(), [&](const LayoutLine &l) {
        return l.page == page && l.half == half;
    }));
}

void MushafLayout::setPageSize(int page, qreal pixelSize)
{
    PageStyle &style = m_styles[std::size_t(page)];
    style.pixelSize = pixelSize;
    const QFont font = fontAt(m_family, pixelSize);
    style.spaceWidth = spaceWidthAt(font, pixelSize);
    const auto [first, end] = m_pageTokens[std::size_t(page)];
    m_shaped.resize(m_tokens.size());
    for (int i = first; i < end; ++i) {
        Token &t = m_tokens[std::size_t(i)];
        ShapedToken &shaped = m_shaped[std::size_t(i)];
        shaped = shapeToken(t.text, font, &t.width);
        m_ink[std::size_t(i)] = {-shaped.ink.top(), shaped.ink.bottom()};
    }
}

// Greedy breaking of one surah's run of tokens; an end mark never starts a line.
std::vector<std::vector<int>> MushafLayout::breakLines(const std::vector<int> &tokens,
                                                       qreal space) const
{
    std::vector<std::vector<int>> lines;
    std::vector<int> current;
    qreal width = 0;
    for (const int i : tokens) {
        const Token &t = m_tokens[std::size_t(i)];
        if (t.sora == 1 && t.aya == 1) {
            current.push_back(i);
            if (t.endMark) {
                lines.push_back(current);
                current.clear();
                width = 0;
            }
            continue;
        }
        const qreal needed = current.empty() ? t.width : width + space + t.width;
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
                width += (k ? space : 0) + m_tokens[std::size_t(current[k])].width;
        }
        width = current.empty() ? t.width : width + space + t.width;
        current.push_back(i);
    }
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

// The lines of a page at the widths its tokens have now: for each surah on it, the title band
// and basmala when the surah begins here, then its text.
std::vector<MushafLayout::PlannedLine> MushafLayout::planPage(int page) const
{
    std::vector<PlannedLine> out;
    const auto [first, end] = m_pageTokens[std::size_t(page)];
    for (int i = first; i < end;) {
        const int sora = m_tokens[std::size_t(i)].sora;
        std::vector<int> text;
        for (; i < end && m_tokens[std::size_t(i)].sora == sora; ++i) {
            if (m_tokens[std::size_t(i)].aya == 0 && sora != 1) {
                out.push_back({LineKind::Title, sora, {}, false});
                out.push_back({LineKind::Basmala, sora, {i}, false});
            } else {
                text.push_back(i);
            }
        }
        const auto lines = breakLines(text, m_styles[std::size_t(page)].spaceWidth);
        for (std::size_t k = 0; k < lines.size(); ++k)
            out.push_back({LineKind::Text, sora, lines[k], k + 1 == lines.size()});
    }
    for (PlannedLine &line : out) {
        for (const int i : line.tokens) {
            line.above = std::max(line.above, m_ink[std::size_t(i)].first);
            line.below = std::max(line.below, m_ink[std::size_t(i)].second);
        }
    }
    return out;
}

// The baselines of lines set in a half whose text block has `lineSlots` lines: on a regular
// grid that centres the half's middling line in its slot, except where a line's tall marks
// would meet the descenders of the line above; such a line and its neighbours move apart as
// little as keeps every line's ink clear of the next. None when the lines do not fit the half
// or would stand closer than the type size allows.
std::optional<std::vector<int>> MushafLayout::baselines(int page,
                                                        std::span<const PlannedLine> lines,
                                                        int firstSlot, int lineSlots) const
{
    const qreal pitch = qreal(textHeight) / lineSlots;
    if (pitch < m_styles[std::size_t(page)].pixelSize * minimumPitchRatio)
        return std::nullopt;
    std::vector<qreal> aboves, belows;
    for (const PlannedLine &line : lines) {
        if (line.kind != LineKind::Title)
            aboves.push_back(line.above), belows.push_back(line.below);
    }
    std::sort(aboves.begin(), aboves.end());
    std::sort(belows.begin(), belows.end());
    const qreal middleAbove = aboves.empty() ? 0 : aboves[aboves.size() / 2];
    const qreal middleBelow = belows.empty() ? 0 : belows[belows.size() / 2];
    const int band = titleBandHeight(int(pitch));

    const std::size_t n = lines.size();
    std::vector<int> above(n), below(n), base(n);
    for (std::size_t j = 0; j < n; ++j) {
        const qreal middle = textTop + (firstSlot + qreal(j) + 0.5) * pitch;
        if (lines[j].kind == LineKind::Title) {
            above[j] = below[j] = band / 2 + 1;
            base[j] = int(std::lround(middle));
        } else {
            above[j] = int(std::ceil(lines[j].above));
            below[j] = int(std::ceil(lines[j].below));
            base[j] = int(std::lround(middle + (middleAbove - middleBelow) / 2));
        }
    }
    for (std::size_t j = 0; j < n; ++j) {
        const int floor =
            j == 0 ? inkTopLimit + above[0] : base[j - 1] + below[j - 1] + inkGap + above[j];
        base[j] = std::max(base[j], floor);
    }
    if (base[n - 1] + below[n - 1] > inkBottomLimit) {
        base[n - 1] = inkBottomLimit - below[n - 1];
        for (std::size_t j = n - 1; j-- > 0;)
            base[j] = std::min(base[j], base[j + 1] - above[j + 1] - inkGap - below[j]);
        if (base[0] - above[0] < inkTopLimit)
            return std::nullopt;
    }
    return base;
}

// The most even split of a page's lines into its two halves that keeps a title band, its
// basmala and a line of text together, gives each half some text and, on the last page, keeps
// surah 114 whole on half 2.
std::optional<MushafLayout::PagePlan> MushafLayout::splitPage(int page,
                                                              std::vector<PlannedLine> lines) const
{
    const int count = int(lines.size());
    std::vector<int> splits;
    for (int k = 1; k < count; ++k)
        splits.push_back(k);
    std::stable_sort(splits.begin(), splits.end(), [&](int a, int b) {
        return std::abs(count - 2 * a) < std::abs(count - 2 * b) ||
               (std::abs(count - 2 * a) == std::abs(count - 2 * b) && a > b);
    });
    for (const int k : splits) {
        const std::span<const PlannedLine> all(lines);
        bool ok = baselines(page, all.first(std::size_t(k)), 0, k).has_value() &&
                  baselines(page, all.subspan(std::size_t(k)), 0, count - k).has_value();
        bool text[2] = {false, false};
        for (int i = 0; i < count && ok; ++i) {
            const PlannedLine &line = lines[std::size_t(i)];
            text[i >= k] |= line.kind == LineKind::Text;
            if (line.kind == LineKind::Title)
                ok = !(i < k && i + 2 >= k) && !(line.sora == lastSora && i < k);
        }
        if (ok && text[0] && text[1])
            return PagePlan{std::move(lines), k};
    }
    return std::nullopt;
}

// Departures from the nominal size and pitch, and a page that ends inside a surah on a short
// line (a printed page ends on a full one).
double MushafLayout::planCost(int page, const PagePlan &plan) const
{
    const PageStyle &style = m_styles[std::size_t(page)];
    const qreal pitchPerPixel = nominalPitch / nominalPixelSize;
    double cost = std::pow(std::log(style.pixelSize / nominalPixelSize), 2);
    for (const int n : {plan.firstHalfLines, int(plan.lines.size()) - plan.firstHalfLines})
        cost += std::pow(std::log(qreal(textHeight) / n / (style.pixelSize * pitchPerPixel)), 2);
    const PlannedLine &last = plan.lines.back();
    if (m_tokens[std::size_t(last.tokens.back())].aya != ayaCount(last.sora)) {
        qreal natural = 0;
        for (std::size_t k = 0; k < last.tokens.size(); ++k)
            natural += m_tokens[std::size_t(last.tokens[k])].width + (k ? style.spaceWidth : 0);
        const qreal shortfall = std::max<qreal>(0, minimumJustifiedFill - natural / textWidth);
        cost += shortLineWeight * shortfall * shortfall;
    }
    return cost;
}

void MushafLayout::layOutPage(int page)
{
    if (page == 1) {
        // Surah 1 alone, at the nominal size and pitch, centred on its half.
        setPageSize(1, nominalPixelSize);
        const std::vector<PlannedLine> lines = planPage(1);
        std::vector<PlannedLine> withTitle{{LineKind::Title, 1, {}, false}};
        withTitle.insert(withTitle.end(), lines.begin(), lines.end());
        const int lineSlots = int(std::lround(textHeight / nominalPitch));
        placeHalf(1, 1, withTitle, std::max(0, (lineSlots - int(withTitle.size())) / 2), lineSlots);
        return;
    }

    // Every size of the range, a hundredth of a pixel apart, on the reference measurement.
    const auto [first, end] = m_pageTokens[std::size_t(page)];
    std::vector<std::pair<double, qreal>> candidates; // cost, size
    PageStyle &style = m_styles[std::size_t(page)];
    for (int c = int(std::ceil(smallestPixelSize() * 100));
         c <= int(std::floor(largestPixelSize() * 100)); ++c) {
        const qreal px = c / 100.0;
        const qreal scale = px / referencePixelSize;
        for (int i = first; i < end; ++i)
            m_tokens[std::size_t(i)].width = m_referenceWidths[std::size_t(i)] * scale;
        style.pixelSize = px;
        style.spaceWidth = m_referenceSpace * scale;
        for (int i = first; i < end; ++i)
            m_ink[std::size_t(i)] = {m_referenceInk[std::size_t(i)].first * scale,
                                     m_referenceInk[std::size_t(i)].second * scale};
        if (const auto plan = splitPage(page, planPage(page)))
            candidates.emplace_back(planCost(page, *plan), px);
    }
    std::sort(candidates.begin(), candidates.end());
    // Shaping at the chosen size can round a width differently: take the best size whose
    // real shapes still make a page.
    for (const auto &[cost, px] : candidates) {
        setPageSize(page, px);
        if (const auto plan = splitPage(page, planPage(page))) {
            const std::span<const PlannedLine> all(plan->lines);
            placeHalf(page, 1, {all.begin(), all.begin() + plan->firstHalfLines}, 0,
                      plan->firstHalfLines);
            placeHalf(page, 2, {all.begin() + plan->firstHalfLines, all.end()}, 0,
                      int(all.size()) - plan->firstHalfLines);
            return;
        }
    }
    throw InputError(QStringLiteral("page %1: its ayat fill its halves at no type size from "
                                    "%2 to %3 px")
                         .arg(page)
                         .arg(smallestPixelSize())
                         .arg(largestPixelSize())
                         .toStdString());
}

// Sets lines into a half whose text block has `lineSlots` lines, the first at `firstSlot`, and
// justifies them.
void MushafLayout::placeHalf(int page, int half, std::span<const PlannedLine> lines, int firstSlot,
                             int lineSlots)
{
    const PageStyle &style = m_styles[std::size_t(page)];
    const qreal pitch = qreal(textHeight) / lineSlots;
    const auto base = baselines(page, lines, firstSlot, lineSlots);
    if (!base)
        throw InputError(QStringLiteral("page %1 half %2: the lines do not fit")
                             .arg(page)
                             .arg(half)
                             .toStdString());
    const int band = titleBandHeight(int(pitch));
    auto inkTop = [&](std::size_t j) {
        return (*base)[j] -
               (lines[j].kind == LineKind::Title ? band / 2 + 1 : int(std::ceil(lines[j].above)));
    };
    auto inkBottom = [&](std::size_t j) {
        return (*base)[j] +
               (lines[j].kind == LineKind::Title ? band / 2 + 1 : int(std::ceil(lines[j].below)));
    };
    for (std::size_t j = 0; j < lines.size(); ++j) {
        const PlannedLine &planned = lines[j];
        LayoutLine line;
        line.kind = planned.kind;
        line.sora = planned.sora;
        line.page = page;
        line.half = half;
        line.slot = firstSlot + int(j);
        line.pitch = int(pitch);
        line.baseline = (*base)[j];
        // The line's bottom: the grid's, moved into the paper between its ink and the next
        // line's when a tall mark or a deep descender reaches past it.
        const int grid = textTop + int(std::lround((line.slot + 1) * pitch)) - 1;
        const int lowest = inkBottom(j) + 1;
        const int highest = j + 1 < lines.size() ? inkTop(j + 1) - 1 : halfPageHeight - 1;
        line.bottom = std::clamp(grid, lowest, highest);
        line.top = j == 0 ? std::min(textTop + int(std::lround(line.slot * pitch)), inkTop(0))
                          : m_lines.back().bottom + 1;

        qreal natural = 0;
        int stretchable = 0;
        for (std::size_t k = 0; k < planned.tokens.size(); ++k) {
            const Token &t = m_tokens[std::size_t(planned.tokens[k])];
            natural += t.width + (k ? style.spaceWidth : 0);
            if (k && !t.endMark)
                ++stretchable;
        }
        const bool centred =
            planned.kind != LineKind::Text || stretchable == 0 ||
            (planned.lastOfRun && natural < textWidth * minimumJustifiedFill) ||
            (planned.sora == 1 && m_tokens[std::size_t(planned.tokens.back())].aya == 1);
        const qreal extra = centred ? 0 : (textWidth - natural) / stretchable;
        qreal right = centred ? textRight - (textWidth - natural) / 2 : textRight;
        for (std::size_t k = 0; k < planned.tokens.size(); ++k) {
            const Token &t = m_tokens[std::size_t(planned.tokens[k])];
            if (k)
                right -= style.spaceWidth + (t.endMark ? 0 : extra);
            line.tokens.push_back({planned.tokens[k], right - t.width});
            right -= t.width;
        }
        m_lines.push_back(std::move(line));
    }
}

void MushafLayout::computeSegments()
{
    m_segments.clear();
    for (std::size_t li = 0; li < m_lines.size(); ++li) {
        const LayoutLine &line = m_lines[li];
        if (line.kind == LineKind::Title) {
            SegmentRow row;
            row.geometry = {line.page, line.half, line.sora, -1, textLeft, textRight, line.bottom};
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
                row.geometry = {line.page, line.half, line.sora, t.aya, 0, 0, line.bottom};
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
    // The band keeps its height on taller lineSlots and shrinks with shorter ones.
    const int slot = line.bottom - line.top + 1;
    const qreal height = std::min(slot - 10, 31);
    const QRectF band(textLeft + 0.5, line.top + (slot - height) / 2 - 0.5, textWidth - 1, height);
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
    QFont titleFont = fontAt(m_family, std::min<qreal>(pixelSize(line.page), 21));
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
        const qreal baseline = line.baseline;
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
