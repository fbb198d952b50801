// The pictures of the page view. Given the place on view and a look (the highlight's ratio and
// colour, what the hiding shows, day or night) it gives the picture, composed once and kept:
// the half pages around the one on view are decoded while the window is idle, with the hidden
// and night forms the next turns will need; the translations of the last few rows are kept;
// each damaged picture is told once; a repaint of what is already drawn is skipped. Nothing
// here touches a widget.
#pragma once

#include "content/pagehalf.h"
#include "content/readingplace.h"
#include "content/surahfacts.h"
#include "reading/pagecanvas.h"
#include "shell/interfacelanguage.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <memory>
#include <optional>
#include <vector>

class ContentDatabase;
class HidingRows;
class ReadingContent;
struct TranslationRecord;

// How the half on view is drawn.
struct PageLook
{
    int ratio = 60;
    QColor colour;
    // Hide what follows: the ayat after `shown` (the current one, or a later one revealed)
    // faded to the paper.
    bool hiding = false;
    SoraAya current;
    SoraAya shown;
};

// A hidden picture to make ahead: the half, the current ayah and the last one shown.
struct HiddenView
{
    PageHalf at;
    SoraAya current;
    SoraAya shown;
    qint64 picture = 0; // the cache key of the picture it was made from
    friend bool operator==(const HiddenView &, const HiddenView &) = default;
};

class PagePictures : public QObject
{
    Q_OBJECT
public:
    explicit PagePictures(InterfaceLanguage language, QObject *parent = nullptr);
    ~PagePictures() override;

    // The tables the pictures come from (null: none); what was kept from others is dropped.
    void setContent(ContentDatabase *db, ReadingContent *content);

    // --- The half page on view ---
    // Reads the picture of `at`: kept ahead, or decoded now. A damaged one gives way to a
    // plain page with its number and is told once (fault) until it reads again.
    void showHalf(PageHalf at);
    // The half page's picture (null when nothing has been read).
    const QImage &halfOnView() const { return m_halfOnView; }

    // Draws the half on view of `place` with `look`; `tables` says whether the tables are
    // open (without them the picture is drawn without a highlight). False, drawing nothing,
    // when the kept image shows exactly that already.
    bool paint(const ReadingPlace &place, const PageLook &look, bool tables);
    // Tints the ink of the ayah of `place` in the kept image again at `ratio`: a higher ratio
    // adds ink at once; the next paint draws afresh.
    void tint(const ReadingPlace &place, int ratio, const QColor &colour);
    const QImage &image() const { return m_canvas.image(); }

    // Night reading, from the next paint on.
    void setNight(bool on);
    bool night() const { return m_canvas.night(); }

    // --- Made ahead while idle ---
    // Keeps the pictures of `halves` (no others), then makes the hidden pictures of `hidden`
    // from them, and by night the night forms of all at `ratio`.
    void keepAhead(const std::vector<PageHalf> &halves, std::vector<HiddenView> hidden,
                   int ratio);
    int halvesKept() const { return int(m_halves.size()); }
    int hiddenViewsAhead() const { return int(m_hiddenAhead.size()); }
    int nightViewsAhead() const { return int(m_nightAhead.size()); }

    // --- The translation ---
    // The picture of the translation row `record`, read by `read` unless it is one of the last
    // few kept; nothing when it is damaged (told once while it stays so).
    std::optional<QImage> translation(const TranslationRecord &record,
                                      const std::function<QImage()> &read);
    // A translation's picture as the look shows it: by night, its night form.
    QImage shownTranslation(const QImage &picture) const;

signals:
    // A fault the user is to be told about, once.
    void fault(const QString &text);

private:
    QImage halfPicture(PageHalf at);
    QImage hiddenPicture(PageHalf at, const PageLook &look);
    QImage makeHiddenPicture(const HiddenView &view, const QImage &picture);
    QImage nightFormOf(const QImage &picture, int ratio);

    InterfaceLanguage m_language;
    ContentDatabase *m_db = nullptr;
    ReadingContent *m_content = nullptr;
    PageCanvas m_canvas;
    QImage m_halfOnView;
    QHash<int, QImage> m_halves;
    QHash<int, bool> m_reportedHalves;
    QHash<qint64, QImage> m_translations;
    QList<qint64> m_translationOrder;
    QString m_reportedTranslationFault;
    std::unique_ptr<HidingRows> m_hidingRows;
    std::vector<std::pair<HiddenView, QImage>> m_hiddenAhead;
    // By night: the night forms of the pictures kept and hidden ahead, by their cache keys, at
    // the ratio they were made for.
    QHash<qint64, QImage> m_nightAhead;
    int m_nightAheadRatio = 0;
    // What the kept image shows, so that a repaint of the same thing is skipped.
    struct Painted
    {
        int sora = 0, aya = 0, page = 0, half = 0;
        qint64 picture = 0;
        int ratio = 0;
        QRgb colour = 0;
        bool hiding = false;
        int shownSora = 0, shownAya = 0;
        bool night = false;
        bool valid = false;
        friend bool operator==(const Painted &, const Painted &) = default;
    } m_painted;
};
