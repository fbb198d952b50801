// The reading window's tables and named queries, and what the window reads from them: the
// half-page pictures, the boxes of an ayah on the half on view, the ayah under a click, the half
// and page where an ayah begins, and the translation record the highlight moves to. Nothing
// here touches a widget, so tests drive it on fixture tables.
#pragma once

#include "content/linegeometry.h"
#include "content/pagehalf.h"
#include "playback/halfpagefollower.h"
#include "reading/navigation.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <optional>
#include <exception>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class ContentDatabase;
class Dataset;
class Query;

// An item of the translation language list: the language and the reciter that goes with it.
struct TLang_telawa
{
    int langNum = 0;
    int TelawaBy = 0;
};

struct LanguageItem
{
    QString langname;
    TLang_telawa telawa;
};

// The translation record the table stands on.
struct TranslationRecord
{
    int soranum = 0;
    int langNum = 0;
    QString soundTransFile;
    int ayanum = 0;
};

// The first row's page and half of a query over (soranum, ayanum) that selects pagenum and
// halfnum (page_half_qr and its two orders); nothing for an empty result.
std::optional<PageHalf> firstPageHalfRow(Query &query, int sora, int aya);

// The follower's turn data over the line table's named queries.
class QueryTurnData : public TurnData
{
public:
    QueryTurnData(Query &lastAya_qr, Query &page_half_qr, Query &page_half_ex2_qr)
        : m_lastAya(lastAya_qr), m_pageHalf(page_half_qr), m_pageHalfEx2(page_half_ex2_qr)
    {}
    std::optional<AyaTurnRow> lastAyaRow(int sora, int aya) override;
    std::optional<PageHalf> pageHalfRow(int sora, int aya) override;
    // The first row of page_half_ex2_qr (pages ascending, halves descending).
    std::optional<PageHalf> pageHalfEx2Row(int sora, int aya);

private:
    Query &m_lastAya;
    Query &m_pageHalf;
    Query &m_pageHalfEx2;
};

class ReadingContent : public QObject, public PlaceLookup
{
    Q_OBJECT
public:
    // The database is not owned and must outlive this object.
    explicit ReadingContent(ContentDatabase &db, QObject *parent = nullptr);
    ~ReadingContent() override;

    // Opens pagesPich_tb, langs_ara_tb, Translations_tb and lines_ama_tb in this order; the
    // translation table follows ayaLines_qr's rows from then on. Each table opens on its own:
    // a table that does not open leaves the others open, and the first such error is returned
    // (null when all opened). The pages are read when the page and line tables are open; the
    // languages and the translations, when their own tables are.
    std::exception_ptr openTables();
    void closeTables();
    bool tablesOpen() const { return m_open; }
    bool translationsOpen() const;

    // The half page of the first row of the page table in its design filter and order.
    // ContentError naming the file and the row when its picture is damaged.
    QImage firstHalfPicture();
    // The half page (page, half); an empty picture when the table has no such row.
    // ContentError naming the file and the row when its picture is damaged.
    QImage halfPicture(int page, int half);

    // The boxes of ayah (sora, aya) on (page, half), top line first. Runs ayaLines_qr, which
    // moves the translation table to the ayah, unless there is nothing to mark (surah 0, or
    // the opening of surah 1); a title line (ayah -1) runs it but marks nothing.
    std::vector<SegmentBox> ayaBoxes(int sora, int aya, int page, int half);

    // The ayah under a click at (x, y) of the half on view.
    ClickHit hitTest(int x, int y, int page, int half);
    // The same as a place: a title line gives its surah with ayah -1; nothing beside every
    // segment.
    std::optional<SoraAya> ayaAt(int x, int y, PageHalf at);
    // The area of an ayah's segments on a half; empty when none is there.
    QRect ayaArea(SoraAya aya, PageHalf at);

    // The half number of the first line row of the ayah; 0 when it has none.
    int firstHalfOfAya(int sora, int aya);
    // The first page and half that hold the ayah (pages ascending, halves ascending); zeros
    // when it has no line.
    PageHalf firstPageHalf(int sora, int aya) override;
    // The first page of the ayah; 0 when it has no line.
    int firstPageOfAya(int sora, int aya);

    // The record the translation table stands on; nothing when it stands on no row.
    std::optional<TranslationRecord> translationRecord() const;
    // The first translation record of an ayah, found by its surah and ayah wherever the table
    // stands; nothing when the ayah has none.
    std::optional<TranslationRecord> translationOf(int sora, int aya);
    // Whether half page `at` holds a line of the ayah.
    bool holdsAya(int sora, int aya, PageHalf at) override;
    // The picture of that record; a null image when it stands on no row. ContentError naming
    // the file and the ayah when the picture is damaged.
    QImage translationPicture() const;

    // Every language of the language table, in its order.
    QList<LanguageItem> languages();

    // The turn data of the half-page follower.
    TurnData *turnData() const { return m_turnData.get(); }
    std::optional<AyaTurnRow> lastAyaRow(int sora, int aya);
    std::optional<PageHalf> pageHalfRow(int sora, int aya);

    // The lowest surah and ayah on a half (sora_aya_qr); zeros for an empty half.
    SoraAya firstAyaOfHalf(PageHalf at) override;

    Dataset *pagesPich_tb = nullptr;
    Dataset *langs_ara_tb = nullptr;
    Dataset *Translations_tb = nullptr;
    Dataset *lines_ama_tb = nullptr;
    Query *ayaLines_qr = nullptr;
    Query *lineHeight_qr = nullptr;
    Query *keraat_qr = nullptr;
    Query *halfNum_qr = nullptr;
    Query *page_half_qr = nullptr;
    Query *page_half_ex_qr = nullptr;
    Query *page_half_ex2_qr = nullptr;
    Query *sora_aya_qr = nullptr;
    Query *pageNum2_qr = nullptr;
    Query *LastAya_qr = nullptr;
    Query *ayaTranslation_qr = nullptr;
    Query *ayaOnHalf_qr = nullptr;

signals:
    // After every move of the translation table, the moves its link makes included.
    void translationMoved();

private:
    QImage decodePage(int page, int half);
    Query *makeQuery(const char *name);

    ContentDatabase &m_db;
    std::unique_ptr<QueryTurnData> m_turnData; // over LastAya_qr, page_half_qr, page_half_ex2_qr
    // The lines of the half last hit-tested.
    std::optional<std::pair<PageHalf, std::vector<LineRow>>> m_hitRows;
    bool m_open = false;
};
