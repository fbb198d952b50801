/*
 * Reads half-page pictures, line boxes and translation records through datasets and named queries.
 * The constructor builds these and openTables opens the tables, linking the translation table to
 * ayaLines_qr. Running that query in ayaBoxes therefore also moves the translation, and
 * translationRecord and translationPicture read wherever it then stands. By contrast,
 * translationOf and holdsAya run queries of their own and leave that position alone. Click tests
 * work on the lines of one half kept in memory, which are dropped when the tables are opened or
 * closed.
 */
#include "reading/readingcontent.h"

#include "content/contentdatabase.h"
#include "content/dataset.h"
#include "content/datasetdesign.h"
#include "content/jpegdecoder.h"
#include "content/namedqueries.h"
#include "content/query.h"

#include <QDir>
#include <QFileInfo>
#include <limits>

namespace {

// The error of a picture that could not be read from `file` at `site` (a page and half, or a
// surah and ayah): a table that cannot be read keeps its own fault; bytes that are no picture
// are the picture's.
ContentError pictureError(const std::exception &error, const QString &file, Fault::Site site,
                          int first, int second)
{
    Fault fault = faultOf(error);
    if (fault.kind == Fault::Kind::Other) {
        fault = Fault::of(Fault::Kind::PictureDamaged, file);
        fault.site = site;
        fault.first = first;
        fault.second = second;
    }
    const QString place = site == Fault::Site::HalfPage ? QStringLiteral("page %1, half %2")
                                                        : QStringLiteral("surah %1, ayah %2");
    // All three texts go into one arg call, so a "%1" inside a file name is not taken for a
    // placeholder, as it would be in chained calls. Page 12, half 2 reads as the file, then "page
    // 12, half 2", then the message of the original error.
    return ContentError(
        QStringLiteral("%1, %2: %3")
            .arg(file, place.arg(first).arg(second), QString::fromUtf8(error.what())),
        fault);
}

const QString pagePicField = QStringLiteral("PagePich");
const QString translationPicField = QStringLiteral("AyaTransPick");

// Copies the current row into plain integers, so the result outlives the query's next move or run.
// Both ayaLines_qr and keraat_qr are read through it, so both have to select these seven fields.
LineRow lineRowOf(const Query &q)
{
    LineRow row;
    row.pagenum = int(q.fieldInt(QStringLiteral("pagenum")));
    row.halfnum = int(q.fieldInt(QStringLiteral("halfnum")));
    row.soranum = int(q.fieldInt(QStringLiteral("soranum")));
    row.ayanum = int(q.fieldInt(QStringLiteral("ayanum")));
    row.x1aya = int(q.fieldInt(QStringLiteral("x1aya")));
    row.x2aya = int(q.fieldInt(QStringLiteral("x2aya")));
    row.ylinefromtop = int(q.fieldInt(QStringLiteral("ylinefromtop")));
    return row;
}

} // namespace

ReadingContent::ReadingContent(ContentDatabase &db, QObject *parent) : QObject(parent), m_db(db)
{
    pagesPich_tb = makeDataset(db, DatasetOwner::ReadingWindow, QStringLiteral("pagesPich_tb"), this);
    langs_ara_tb = makeDataset(db, DatasetOwner::ReadingWindow, QStringLiteral("langs_ara_tb"), this);
    Translations_tb =
        makeDataset(db, DatasetOwner::ReadingWindow, QStringLiteral("Translations_tb"), this);
    lines_ama_tb = makeDataset(db, DatasetOwner::ReadingWindow, QStringLiteral("lines_ama_tb"), this);
    ayaLines_qr = makeQuery("ayaLines_qr");
    lineHeight_qr = makeQuery("lineHeight_qr");
    keraat_qr = makeQuery("keraat_qr");
    halfNum_qr = makeQuery("halfNum_qr");
    page_half_qr = makeQuery("page_half_qr");
    page_half_ex_qr = makeQuery("page_half_ex_qr");
    page_half_ex2_qr = makeQuery("page_half_ex2_qr");
    sora_aya_qr = makeQuery("sora_aya_qr");
    pageNum2_qr = makeQuery("pageNum2_qr");
    LastAya_qr = makeQuery("LastAya_qr");
    // Two reads of the reading session's own: the spoken translation of an ayah by its surah
    // and ayah, and whether a half page holds a line of an ayah.
    ayaTranslation_qr = new Query(
        db, QStringLiteral("ayaTranslation_qr"),
        QStringLiteral("select soranum, ayanum, langNum, SoundTransFile from Translations\n"
                       "where soranum=:soranum and ayanum=:ayanum\norder by rowid"),
        {QStringLiteral("Translations")}, this);
    ayaOnHalf_qr = new Query(
        db, QStringLiteral("ayaOnHalf_qr"),
        QStringLiteral("select count(*) as lines from lines_ama\n"
                       "where soranum=:soranum and ayanum=:ayanum\n"
                       "and pagenum=:pagenum and halfnum=:halfnum"),
        {QStringLiteral("lines_ama")}, this);
    // Has to come after the three queries are made: it takes references to them, and the member
    // pointers are null until then.
    m_turnData = std::make_unique<QueryTurnData>(*LastAya_qr, *page_half_qr, *page_half_ex2_qr);
    connect(Translations_tb, &RecordSource::afterScroll, this, &ReadingContent::translationMoved);
}

ReadingContent::~ReadingContent() = default;

Query *ReadingContent::makeQuery(const char *name)
{
    // The smart pointer lets go of the query because the parent passed here takes over its
    // lifetime.
    return makeNamedQuery(m_db, QLatin1String(name), this).release();
}

std::exception_ptr ReadingContent::openTables()
{
    // Lines kept from an earlier opening may not match the tables any more; the next hitTest reads
    // them again.
    m_hitRows.reset();
    std::exception_ptr first;
    const auto open = [&first](Dataset *table) {
        try {
            table->open();
        } catch (const std::exception &) {
            if (!first)
                first = std::current_exception();
        }
    };
    open(pagesPich_tb);
    open(langs_ara_tb);
    // The link is set before the table opens. ayaBoxes counts on it: it never moves the
    // translation table itself, only runs the query the table follows.
    Translations_tb->setMasterSource(ayaLines_qr, QStringLiteral("soranum;ayanum"));
    open(Translations_tb);
    open(lines_ama_tb);
    // Worked out once here rather than asked of the tables each time, so closeTables has to clear
    // it. The language and translation tables do not count: if only they fail, tablesOpen still
    // answers true.
    m_open = pagesPich_tb->isActive() && lines_ama_tb->isActive();
    return first;
}

bool ReadingContent::translationsOpen() const
{
    return Translations_tb->isActive();
}

void ReadingContent::closeTables()
{
    // Cleared before the first close, so whatever is called back while the tables close already
    // sees tablesOpen as false.
    m_open = false;
    m_hitRows.reset();
    pagesPich_tb->close();
    langs_ara_tb->close();
    Translations_tb->close();
    lines_ama_tb->close();
}

// Decodes the picture of the row the page table stands on. The page and half given do not choose
// that row; they only name the place in an error, so callers position the table first.
QImage ReadingContent::decodePage(int page, int half)
{
    // No row gives empty bytes, and those an empty picture.
    try {
        return decodeJpeg(pagesPich_tb->blobStream(pagePicField));
    } catch (const std::exception &error) {
        throw pictureError(error,
                           QDir::toNativeSeparators(m_db.tablePath(QStringLiteral("pagesPich"))),
                           Fault::Site::HalfPage, page, half);
    }
}

QImage ReadingContent::firstHalfPicture()
{
    pagesPich_tb->first();
    return decodePage(int(pagesPich_tb->fieldInt(QStringLiteral("pagenum"))),
                      int(pagesPich_tb->fieldInt(QStringLiteral("halfnum"))));
}

QImage ReadingContent::halfPicture(int page, int half)
{
    // The page and half are integers, so the filter text holds nothing from outside.
    pagesPich_tb->setFilter(QStringLiteral("pagenum=%1 and halfnum=%2").arg(page).arg(half));
    // Nothing here moves the table after filtering, so setFilter is relied on to leave it at the
    // matching row. The filter stays set after the call.
    return decodePage(page, half);
}

// Builds one box for each line segment of the ayah. The row itself gives the left, right and
// bottom edges; the top needs a second query per segment, because the table stores only where a
// line ends.
std::vector<SegmentBox> ReadingContent::ayaBoxes(int sora, int aya, int page, int half)
{
    std::vector<SegmentBox> boxes;
    if (sora == 0 || (sora == 1 && aya == 0))
        return boxes;
    ayaLines_qr->run({{"soranum", sora}, {"ayanum", aya}, {"halfNum", half}, {"pageNum", page}});
    // Tested after the run and not together with the case above: returning earlier would leave the
    // translation table on the previous ayah when a title line is chosen.
    if (aya == -1)
        return boxes;
    for (; !ayaLines_qr->eof(); ayaLines_qr->next()) {
        const LineRow segment = lineRowOf(*ayaLines_qr);
        // The top of a segment is the bottom of the nearest line of its surah above it on the
        // same half, or the top of the picture.
        lineHeight_qr->run({{"soranum", sora},
                            {"pagenum", segment.pagenum},
                            {"halfnum", segment.halfnum},
                            {"linefromtop", segment.ylinefromtop}});
        int top = 0;
        if (!lineHeight_qr->eof()) {
            // The nearest line above is taken from the last row, so this depends on lineHeight_qr
            // listing lines from the top down.
            lineHeight_qr->last();
            top = int(lineHeight_qr->fieldInt(QStringLiteral("ylinefromtop")));
        }
        // A segment from x 50 to 300 with its bottom at 180, under a line whose bottom is 140,
        // gives the box 50, 140, 300, 180. Without a line above, the top stays 0.
        boxes.push_back({segment.x1aya, top, segment.x2aya, segment.ylinefromtop});
    }
    return boxes;
}

ClickHit ReadingContent::hitTest(int x, int y, int page, int half)
{
    // The lines of the half on view are read once: every click and every menu on it scans them
    // in memory, the lines above the click left out as the query's own condition would.
    if (!m_hitRows || m_hitRows->first != PageHalf{page, half}) {
        // The lowest integer as yLine lets lines at every height through, so one reading serves a
        // click anywhere on the half; scanClick gets the real y later.
        keraat_qr->run({{"yLine", std::numeric_limits<int>::min()}, {"pagenum", page},
                        {"halfnum", half}});
        std::vector<LineRow> rows;
        for (; !keraat_qr->eof(); keraat_qr->next())
            rows.push_back(lineRowOf(*keraat_qr));
        // Stored only once all rows are read, so a query that throws leaves the earlier half and
        // its lines paired correctly. One half is kept at a time: going from half 1 to half 2 and
        // back reads three times.
        m_hitRows.emplace(PageHalf{page, half}, std::move(rows));
    }
    return scanClick(m_hitRows->second, page, half, x, y);
}

std::optional<SoraAya> ReadingContent::ayaAt(int x, int y, PageHalf at)
{
    const ClickHit hit = hitTest(x, y, at.page, at.half);
    switch (hit.kind) {
    case ClickHit::Nothing:
        return std::nullopt;
    case ClickHit::TitleLine:
        // The hit's own ayah number is dropped for -1, the value by which ayaBoxes recognises a
        // title line.
        return SoraAya{hit.soranum, -1};
    case ClickHit::Aya:
        break;
    }
    return SoraAya{hit.soranum, hit.ayanum};
}

QRect ReadingContent::ayaArea(SoraAya aya, PageHalf at)
{
    QRect area;
    // Going through ayaBoxes means that asking for an area also moves the translation table to
    // this ayah. Boxes with reversed edges are left out of the union. Both corners belong to a
    // QRect, so a segment from 50 to 300 is 251 wide.
    for (const SegmentBox &b : ayaBoxes(aya.sora, aya.aya, at.page, at.half))
        if (b.right >= b.left && b.bottom >= b.top)
            area |= QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom));
    return area;
}

int ReadingContent::firstHalfOfAya(int sora, int aya)
{
    halfNum_qr->run({{"soranum", sora}, {"ayaNum", aya}});
    // There is no test for an empty result: the 0 promised for an ayah without lines is what
    // fieldInt gives when no row is there. firstPageOfAya and firstAyaOfHalf rely on the same.
    return int(halfNum_qr->fieldInt(QStringLiteral("halfNum")));
}

PageHalf ReadingContent::firstPageHalf(int sora, int aya)
{
    return pageHalfRow(sora, aya).value_or(PageHalf{});
}

int ReadingContent::firstPageOfAya(int sora, int aya)
{
    pageNum2_qr->run({{"soranum", sora}, {"ayanum", aya}});
    return int(pageNum2_qr->fieldInt(QStringLiteral("pagenum")));
}

std::optional<TranslationRecord> ReadingContent::translationRecord() const
{
    if (!Translations_tb->isActive() || Translations_tb->eof())
        return std::nullopt;
    return TranslationRecord{int(Translations_tb->fieldInt(QStringLiteral("soranum"))),
                             int(Translations_tb->fieldInt(QStringLiteral("langNum"))),
                             Translations_tb->fieldText(QStringLiteral("SoundTransFile")),
                             int(Translations_tb->fieldInt(QStringLiteral("ayanum")))};
}

std::optional<TranslationRecord> ReadingContent::translationOf(int sora, int aya)
{
    // While the translation table is closed the answer is nothing, and the query is not run at
    // all.
    if (!translationsOpen())
        return std::nullopt;
    ayaTranslation_qr->run({{"soranum", sora}, {"ayanum", aya}});
    if (ayaTranslation_qr->eof())
        return std::nullopt;
    return TranslationRecord{int(ayaTranslation_qr->fieldInt(QStringLiteral("soranum"))),
                             int(ayaTranslation_qr->fieldInt(QStringLiteral("langNum"))),
                             ayaTranslation_qr->fieldText(QStringLiteral("SoundTransFile")),
                             int(ayaTranslation_qr->fieldInt(QStringLiteral("ayanum")))};
}

bool ReadingContent::holdsAya(int sora, int aya, PageHalf at)
{
    ayaOnHalf_qr->run(
        {{"soranum", sora}, {"ayanum", aya}, {"pagenum", at.page}, {"halfnum", at.half}});
    // A count without grouping returns one row even when no line matches, so the field can be read
    // without testing eof.
    return ayaOnHalf_qr->fieldInt(QStringLiteral("lines")) > 0;
}

QImage ReadingContent::translationPicture() const
{
    if (!Translations_tb->isActive() || Translations_tb->eof())
        return {};
    try {
        return decodeJpeg(Translations_tb->blobStream(translationPicField));
    } catch (const std::exception &error) {
        throw pictureError(
            error, QDir::toNativeSeparators(m_db.tablePath(QStringLiteral("Translations"))),
            Fault::Site::Translation, int(Translations_tb->fieldInt(QStringLiteral("soranum"))),
            int(Translations_tb->fieldInt(QStringLiteral("ayanum"))));
    }
}

QList<LanguageItem> ReadingContent::languages()
{
    QList<LanguageItem> items;
    if (!langs_ara_tb->isActive())
        return items;
    for (langs_ara_tb->first(); !langs_ara_tb->eof(); langs_ara_tb->next())
        items.append({langs_ara_tb->fieldText(QStringLiteral("langname")),
                      {int(langs_ara_tb->fieldInt(QStringLiteral("langNum"))),
                       int(langs_ara_tb->fieldInt(QStringLiteral("TelawaBy")))}});
    // The loop ends past the last row; going back leaves the table on a row again for whoever
    // reads it next.
    langs_ara_tb->first();
    return items;
}

std::optional<AyaTurnRow> ReadingContent::lastAyaRow(int sora, int aya)
{
    return m_turnData->lastAyaRow(sora, aya);
}

std::optional<PageHalf> ReadingContent::pageHalfRow(int sora, int aya)
{
    return m_turnData->pageHalfRow(sora, aya);
}

SoraAya ReadingContent::firstAyaOfHalf(PageHalf at)
{
    sora_aya_qr->run({{"pagenum", at.page}, {"halfnum", at.half}});
    return {int(sora_aya_qr->fieldInt(QStringLiteral("soranum"))),
            int(sora_aya_qr->fieldInt(QStringLiteral("ayanum")))};
}

// The order built into the query decides which row comes first, so the same ayah can give
// different answers. For an ayah on both halves of page 7, page_half_qr gives half 1, while
// page_half_ex2_qr, with halves descending, gives half 2.
std::optional<PageHalf> firstPageHalfRow(Query &query, int sora, int aya)
{
    query.run({{"soranum", sora}, {"ayanum", aya}});
    if (query.eof())
        return std::nullopt;
    return PageHalf{int(query.fieldInt(QStringLiteral("pagenum"))),
                    int(query.fieldInt(QStringLiteral("halfnum")))};
}

std::optional<AyaTurnRow> QueryTurnData::lastAyaRow(int sora, int aya)
{
    // This is the same query object as the LastAya_qr of ReadingContent, so each run replaces the
    // rows of the one before. The values are copied out before returning for that reason.
    m_lastAya.run({{"soranum", sora}, {"ayanum", aya}});
    if (m_lastAya.eof())
        return std::nullopt;
    return AyaTurnRow{int(m_lastAya.fieldInt(QStringLiteral("lastaya"))),
                      m_lastAya.fieldDouble(QStringLiteral("timedelay")),
                      m_lastAya.fieldDouble(QStringLiteral("totalAyaTime"))};
}

std::optional<PageHalf> QueryTurnData::pageHalfRow(int sora, int aya)
{
    return firstPageHalfRow(m_pageHalf, sora, aya);
}

std::optional<PageHalf> QueryTurnData::pageHalfEx2Row(int sora, int aya)
{
    return firstPageHalfRow(m_pageHalfEx2, sora, aya);
}
