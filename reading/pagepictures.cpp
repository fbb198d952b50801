#include "reading/pagepictures.h"

#include "content/contentdatabase.h"
#include "content/inktint.h"
#include "learning/hidingrows.h"
#include "reading/logging.h"
#include "reading/readingcontent.h"
#include "shell/faulttexts.h"
#include "shell/readersettings.h"

#include <algorithm>

namespace {

int halfKey(PageHalf at)
{
    return at.page * 2 + at.half;
}

} // namespace

PagePictures::PagePictures(InterfaceLanguage language, QObject *parent)
    : QObject(parent), m_language(language)
{}

PagePictures::~PagePictures() = default;

void PagePictures::setContent(ContentDatabase *db, ReadingContent *content)
{
    m_db = db;
    m_content = content;
    m_hidingRows.reset();
    m_halves.clear();
    m_hiddenAhead.clear();
    m_nightAhead.clear();
    m_translations.clear();
    m_translationOrder.clear();
    m_painted.valid = false;
}

// --- The half page on view ----------------------------------------------------------------

QImage PagePictures::halfPicture(PageHalf at)
{
    const auto kept = m_halves.constFind(halfKey(at));
    if (kept != m_halves.constEnd())
        return *kept;
    // Only the idle work keeps pictures: a direct read holds nothing more in memory.
    return m_content->halfPicture(at.page, at.half);
}

void PagePictures::showHalf(PageHalf at)
{
    if (!m_content)
        return;
    try {
        m_halfOnView = halfPicture(at);
        m_reportedHalves.remove(halfKey(at));
    } catch (const std::exception &error) {
        // A damaged picture fails its own half page, reported once: the view shows a plain
        // page with its number, the page numbers stay true, and every other half page keeps
        // working.
        m_halfOnView = placeholderHalfPage(faulttext::number(m_language, at.page));
        if (!m_reportedHalves.value(halfKey(at))) {
            m_reportedHalves.insert(halfKey(at), true);
            emit fault(faulttext::userText(error, m_language));
        }
    }
}

bool PagePictures::paint(const ReadingPlace &place, const PageLook &look, bool tables)
{
    const bool hiding = look.hiding && tables && !m_halfOnView.isNull();
    const SoraAya shown = hiding ? look.shown : SoraAya{};
    const Painted now{place.sora,
                      place.aya,
                      place.page,
                      place.half,
                      m_halfOnView.cacheKey(),
                      look.ratio,
                      look.colour.rgb(),
                      hiding,
                      shown.sora,
                      shown.aya,
                      m_canvas.night(),
                      tables};
    if (now == m_painted)
        return false; // the same picture with the same highlight: nothing to draw again
    m_painted = now;
    std::vector<SegmentBox> boxes;
    if (tables && !(place.sora == 0 || (place.sora == 1 && place.aya == 0)))
        boxes = m_content->ayaBoxes(place.sora, place.aya, place.page, place.half);
    // Without the hiding the picture is drawn as it is, exactly as before.
    const QImage picture = hiding ? hiddenPicture(place.view(), look) : m_halfOnView;
    m_canvas.render(picture, boxes, look.ratio, look.colour,
                    m_canvas.night() && !picture.isNull() ? nightFormOf(picture, look.ratio)
                                                          : QImage());
    return true;
}

void PagePictures::tint(const ReadingPlace &place, int ratio, const QColor &colour)
{
    if (!m_content)
        return;
    const std::vector<SegmentBox> boxes =
        m_content->ayaBoxes(place.sora, place.aya, place.page, place.half);
    m_canvas.tint(boxes, ratio, colour);
    // The kept image now holds ink of this ratio as well: the next full paint draws afresh.
    m_painted.valid = false;
}

void PagePictures::setNight(bool on)
{
    m_canvas.setNight(on);
    if (!on)
        m_nightAhead.clear();
}

// --- Hidden and night forms ---------------------------------------------------------------

// The half page on view with the ink of the ayat after the ones shown faded to the paper.
QImage PagePictures::hiddenPicture(PageHalf at, const PageLook &look)
{
    const HiddenView view{at, look.current, look.shown, m_halfOnView.cacheKey()};
    for (const auto &[made, picture] : m_hiddenAhead)
        if (made == view)
            return picture;
    return makeHiddenPicture(view, m_halfOnView);
}

QImage PagePictures::makeHiddenPicture(const HiddenView &view, const QImage &picture)
{
    try {
        if (!m_hidingRows)
            m_hidingRows = std::make_unique<HidingRows>(*m_db);
        const std::vector<LineRow> &rows = m_hidingRows->rows(view.at.page, view.at.half);
        return hideFollowing(picture, rows, view.at.page, view.at.half, view.current,
                             view.shown);
    } catch (const std::exception &error) {
        // The line table is what the whole view reads: its fault is reported where it is read
        // for the highlight and the steps. The picture shows unhidden.
        qCWarning(lcReading) << "hiding what follows:" << error.what();
        return picture;
    }
}

// The night form of a picture of the page: made ahead, or made now.
QImage PagePictures::nightFormOf(const QImage &picture, int ratio)
{
    if (m_nightAheadRatio != ratio) {
        m_nightAhead.clear();
        m_nightAheadRatio = ratio;
    }
    const auto ready = m_nightAhead.constFind(picture.cacheKey());
    if (ready != m_nightAhead.constEnd())
        return *ready;
    return nightPicture(picture, ratio);
}

void PagePictures::keepAhead(const std::vector<PageHalf> &halves, std::vector<HiddenView> hidden,
                             int ratio)
{
    if (!m_content)
        return;
    QHash<int, QImage> kept;
    for (const PageHalf &h : halves) {
        if (!isReaderHalf(h) || kept.contains(halfKey(h)))
            continue;
        try {
            kept.insert(halfKey(h), halfPicture(h));
        } catch (const std::exception &) {
            // Reported when it is shown.
        }
    }
    m_halves.swap(kept);

    // The hidden pictures of the turns to come, made from the halves just kept, so that a turn
    // with hiding draws no more than one without.
    m_hiddenAhead.clear();
    for (HiddenView &v : hidden) {
        const auto picture = m_halves.constFind(halfKey(v.at));
        if (picture == m_halves.constEnd() || picture->isNull())
            continue;
        v.picture = picture->cacheKey();
        if (std::none_of(m_hiddenAhead.begin(), m_hiddenAhead.end(),
                         [&v](const auto &made) { return made.first == v; }))
            m_hiddenAhead.emplace_back(v, makeHiddenPicture(v, *picture));
    }

    // By night, their night forms, so that a turn by night draws no more than one by day.
    if (!m_canvas.night()) {
        m_nightAhead.clear();
        return;
    }
    QHash<qint64, QImage> made;
    auto make = [&](const QImage &picture) {
        if (!picture.isNull() && !made.contains(picture.cacheKey()))
            made.insert(picture.cacheKey(), nightFormOf(picture, ratio));
    };
    for (const QImage &picture : std::as_const(m_halves))
        make(picture);
    for (const auto &[view, picture] : m_hiddenAhead)
        make(picture);
    m_nightAhead.swap(made);
    m_nightAheadRatio = ratio;
}

// --- The translation ------------------------------------------------------------------------

std::optional<QImage> PagePictures::translation(const TranslationRecord &record,
                                                const std::function<QImage()> &read)
{
    // The pictures of the last few rows are kept: a repaint of the same ayah, or a step back to
    // one just read, decodes nothing.
    const qint64 key = (qint64(record.soranum) * 1000 + record.ayanum) * 100 + record.langNum;
    QImage picture = m_translations.value(key);
    try {
        if (picture.isNull())
            picture = read();
    } catch (const std::exception &error) {
        // Reported once while the view keeps coming back to the same damaged row.
        const QString text = faulttext::userText(error, m_language);
        if (text != m_reportedTranslationFault) {
            m_reportedTranslationFault = text;
            emit fault(text);
        }
        return std::nullopt;
    }
    m_reportedTranslationFault.clear();
    if (!m_translations.contains(key)) {
        constexpr int keptTranslations = 4;
        if (m_translationOrder.size() >= keptTranslations)
            m_translations.remove(m_translationOrder.takeFirst());
        m_translations.insert(key, picture);
        m_translationOrder.append(key);
    }
    return picture;
}

QImage PagePictures::shownTranslation(const QImage &picture) const
{
    // The translation's words are soft-edged print: the narrowest ink test keeps them so.
    return m_canvas.night() ? nightPicture(picture, lowestHighlightRatio) : picture;
}
