/*
 * Builds the translation report from the data module and paints it on a preview, a printer or a
 * PDF file. collectReportRecords copies the linked records out of the tables; the
 * TranslationReport constructor measures their pictures and has layoutPages fix the page plan,
 * after which the tables are no longer needed. The print overloads meet in the one that takes a
 * device and a list of 0-based pages, and it calls paintPage for each entry. Positions stay in
 * millimetres from the paper's corner until Canvas turns them into device units.
 */
#include "printing/translationreport.h"

#include "content/dataset.h"
#include "content/jpegdecoder.h"
#include "content/wincolor.h"
#include "printing/logging.h"
#include "printing/transdatamodule.h"
#include "shell/artwork/builtinartwork.h"
#include "shell/resourceids.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

using namespace reportlayout;

namespace {

// The band colour of the detail, child and footer bands: RGB 254, 255, 241.
QColor bandColour()
{
    // The number holds blue in its high byte: 15859710 is 0xF1FFFE, so blue is 241, green 255 and
    // red 254.
    return winColor(15859710);
}

// Millimetres on the device the painter paints on, from the paper's top left corner.
class Canvas
{
public:
    // At 96 dots per inch a millimetre is about 3.78 units. The two axes have their own factors
    // because a device's resolutions may differ.
    explicit Canvas(QPainter &painter)
        : p(painter), m_kx(painter.device()->logicalDpiX() / 25.4),
          m_ky(painter.device()->logicalDpiY() / 25.4)
    {}

    QRectF rect(const QRectF &mm) const
    {
        return {mm.x() * m_kx, mm.y() * m_ky, mm.width() * m_kx, mm.height() * m_ky};
    }
    QPointF point(double x, double y) const { return {x * m_kx, y * m_ky}; }
    double toMmX(double units) const { return units / m_kx; }
    double toMmY(double units) const { return units / m_ky; }
    // A pen `pixels` picture pixels wide.
    QPen pen(const QColor &colour, double pixels, Qt::PenStyle style = Qt::SolidLine) const
    {
        // The width goes through millimetres, so a line is equally thick on paper at any
        // resolution: one picture pixel is 1 unit at 96 dots per inch and 6.25 units at 600.
        QPen pen(colour, pixels * mmPerPixel * m_kx, style);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }

    QPainter &p;

private:
    double m_kx;
    double m_ky;
};

QFont numberFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    // A size in points follows the device's resolution, as the millimetres do; a size in pixels
    // would shrink on a printer.
    font.setPointSizeF(10);
    return font;
}

QFont footerFont(double points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Traditional Arabic"), QStringLiteral("Amiri"),
                      QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A picture element that takes the picture's size at 100 %, its top left corner at `at`
// (millimetres on the paper).
void drawPicture(const Canvas &c, const QImage &picture, QPointF at, bool framed)
{
    // An absent picture leaves its place empty, and the rest of the page is painted as usual.
    if (picture.isNull())
        return;
    const QRectF box(at, pictureSizeMm(picture.width(), picture.height()));
    c.p.drawImage(c.rect(box), picture);
    if (framed) {
        c.p.setPen(c.pen(Qt::black, 1));
        c.p.setBrush(Qt::NoBrush);
        c.p.drawRect(c.rect(box));
    }
}

// A text element sized to its text: `anchorX` is its centre (Qt::AlignHCenter) or its left
// edge (Qt::AlignLeft); `top` its top edge.
void drawText(const Canvas &c, const QString &text, double anchorX, double top, const QFont &font,
              const QColor &colour, Qt::Alignment alignment, bool whiteBackground)
{
    if (text.isEmpty())
        return;
    c.p.setFont(font);
    // The metrics are taken for the painted device: those of the screen would give a box far too
    // small on a printer of high resolution.
    const QFontMetricsF metrics(font, c.p.device());
    const double width = c.toMmX(metrics.horizontalAdvance(text));
    const double height = c.toMmY(metrics.height());
    // A centred text 10 mm wide with its anchor at 100 starts at 95.
    const double left = alignment & Qt::AlignHCenter ? anchorX - width / 2 : anchorX;
    const QRectF box(left, top, width, height);
    if (whiteBackground)
        c.p.fillRect(c.rect(box), Qt::white);
    c.p.setPen(colour);
    c.p.drawText(c.rect(box), Qt::AlignCenter | Qt::TextSingleLine, text);
}

} // namespace

QImage libraryJpeg(const ResLibHandle &library, int id)
{
    // A missing library or resource gives a null image, which drawPicture skips. Data that is
    // there but cannot be decoded raises an error instead.
    if (!library)
        return {};
    const std::optional<QByteArrayView> data = library->rcData(id);
    if (!data)
        return {};
    try {
        return decodeJpeg(*data);
    } catch (const PictureError &error) {
        // The decoder sees only bytes, so the library's file and the low 16 bits of the id are
        // added here to tell which picture failed.
        throw locatedPictureError(error, library->file(), Fault::Site::LibraryPicture, id & 0xFFFF);
    }
}

ReportPictures loadReportPictures(const ResLibHandle &library)
{
    ReportPictures pictures;
    pictures.emblem = builtinImage(QStringLiteral("QRImage1"));
    pictures.logoText = libraryJpeg(library, resid::reportLogoText);
    pictures.complexText = libraryJpeg(library, resid::reportComplexText);
    pictures.soraCaption = libraryJpeg(library, resid::reportSurahLabel);
    pictures.ayaCaption = libraryJpeg(library, resid::reportAyaLabel);
    pictures.transCaption = libraryJpeg(library, resid::reportTranslationLabel);
    return pictures;
}

QString ayaNumberText(const QString &ayaText)
{
    // Only the exact text "0" is replaced. The empty text of a record without a translation stays
    // empty, and drawText then paints nothing.
    return ayaText == QLatin1String("0") ? QStringLiteral("--") : ayaText;
}

// Needs a live TranslationLink on the module: each step through the working table then brings the
// translation table to the matching record. Without the link, translations would stand still and
// the records would repeat one picture.
std::vector<ReportRecord> collectReportRecords(Ttrans_dm_fm &module)
{
    Dataset &workTable = *module.transTemp_tb;
    const Dataset &translations = *module.Translations_tb;
    std::vector<ReportRecord> records;
    records.reserve(std::size_t(workTable.recordCount()));
    // The path is not used for reading. It travels with each record so that an error in a picture
    // can name the table's file.
    const QString pictureFile = translations.isActive()
                                    ? module.database().tablePath(QStringLiteral("Translations"))
                                    : QString();
    for (workTable.first(); !workTable.eof(); workTable.next()) {
        ReportRecord record;
        if (translations.isActive() && translations.recordCount() > 0) {
            record.hasTranslation = true;
            record.pictureFile = pictureFile;
            record.picture = translations.blobStream(QStringLiteral("AyaTransPick"));
            record.soraText = translations.fieldText(QStringLiteral("SoraNum"));
            record.ayaText = translations.fieldText(QStringLiteral("AyaNum"));
        } else {
            // The record is kept all the same: the report shows an empty box for it, and the
            // number of records still equals the number of working rows.
            qCWarning(lcPrinting) << "no translation for working record"
                                  << workTable.fieldInt(QStringLiteral("soranum"))
                                  << workTable.fieldInt(QStringLiteral("ayanum"));
        }
        records.push_back(std::move(record));
    }
    return records;
}

QString reportDateText(QDate date, InterfaceLanguage language)
{
    switch (language) {
    case InterfaceLanguage::Arabic:
        return QLocale(QLocale::Arabic, QLocale::Egypt).toString(date, QLocale::ShortFormat);
    case InterfaceLanguage::Russian:
        return QLocale(QLocale::Russian, QLocale::Russia).toString(date, QLocale::ShortFormat);
    // Other interface languages take the date format of the system.
    default:
        return QLocale::system().toString(date, QLocale::ShortFormat);
    }
}

TranslationReport::TranslationReport(std::vector<ReportRecord> records, ReportPictures pictures,
                                     QDate date, InterfaceLanguage language)
    : m_records(std::move(records)), m_pictures(std::move(pictures)),
      m_dateText(reportDateText(date, language))
{
    // The two height lists and m_records share one index, which the page plan carries as the
    // record number. Each path through the loop must therefore add exactly one entry to both
    // lists.
    std::vector<double> detailHeights;
    detailHeights.reserve(m_records.size());
    m_pictureHeights.reserve(m_records.size());
    for (const ReportRecord &record : m_records) {
        if (!record.hasTranslation) {
            // A height of -1 marks a record without a picture. It differs from a real height of 0
            // or more, and paintPage then leaves the box at its design height.
            m_pictureHeights.push_back(-1);
            detailHeights.push_back(detailBandDesignHeight);
            continue;
        }
        QImage picture;
        try {
            // Decoded here for its height alone and dropped at the end of the step, so the report
            // does not hold all decoded pictures at once. An unreadable picture also shows up now,
            // before any page has gone to a printer.
            picture = decodeJpeg(record.picture);
        } catch (const PictureError &error) {
            Fault fault = locatedPictureError(error, record.pictureFile, Fault::Site::Translation,
                                              record.soraText.toInt(), record.ayaText.toInt())
                              .fault();
            throw ReportError(
                QStringLiteral("The translation picture of surah %1, ayah %2 cannot "
                               "be read: %3")
                    .arg(record.soraText, record.ayaText, QString::fromUtf8(error.what())),
                std::move(fault));
        }
        m_pictureHeights.push_back(picture.height());
        // A picture 96 pixels high gives a detail band of 116 pixels, about 30.7 mm.
        detailHeights.push_back(detailBandHeight(picture.height()));
    }
    m_pages = layoutPages(detailHeights);
}

void TranslationReport::paintPage(QPainter &painter, int page) const
{
    // A page number outside the plan paints nothing and is not an error.
    if (page < 0 || page >= pageCount())
        return;
    const PagePlan &plan = m_pages[std::size_t(page)];
    const Canvas c(painter);
    // The matching restore gives the next page a painter without the pens, brushes and hints set
    // here.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);

    if (plan.title) {
        const double top = bandsTop;
        painter.fillRect(c.rect({marginLeft, top, bandWidth, titleBandHeight}), Qt::white);
        // The emblem keeps its design box; the library's title pictures take their own size.
        if (!m_pictures.emblem.isNull())
            painter.drawImage(c.rect({marginLeft + 77.8, top + 3.7, 28.6, 28.8}),
                              m_pictures.emblem);
        drawPicture(c, m_pictures.logoText, {marginLeft + 113.8, top + 2.9}, false);
        drawPicture(c, m_pictures.complexText, {marginLeft + 2.9, top + 3.2}, false);
    }

    for (const RecordPlacement &placement : plan.records) {
        const ReportRecord &record = m_records[std::size_t(placement.record)];
        const int pictureHeight = m_pictureHeights[std::size_t(placement.record)];
        // A pair taller than the page is cut at the footer.
        const bool overflows = placement.childTop() + childBandHeight > footerTop + 1e-6;
        // The footer starts at 297 - 10 - 10.1 = 276.9 mm, which leaves 266.9 mm for bands.
        // layoutPages allows the same tolerance, so only a pair too tall for a whole page comes
        // here: a picture of 929 pixels or more.
        if (overflows)
            painter.setClipRect(c.rect({0, bandsTop, pageWidth, footerTop - bandsTop}));

        // Detail band: the translation picture centred in its framed box.
        const QRectF band(marginLeft, placement.top, bandWidth, placement.detailHeight);
        painter.fillRect(c.rect(band), bandColour());
        painter.setPen(c.pen(Qt::black, 1, Qt::DashDotDotLine));
        painter.drawLine(c.point(band.left(), band.top()), c.point(band.right(), band.top()));
        QRectF box = pictureBoxDesign.translated(band.topLeft());
        if (pictureHeight >= 0) {
            // The box is 10 pixels higher than the picture, which is centred in it, so 5 pixels
            // stay free above and below.
            box.setHeight(pictureBoxHeight(pictureHeight));
            // The constructor has already decoded these same bytes, so a picture that cannot be
            // read has raised its error there.
            const QImage picture = decodeJpeg(record.picture);
            const QSizeF size = pictureSizeMm(picture.width(), picture.height());
            const QRectF target(box.center().x() - size.width() / 2,
                                box.center().y() - size.height() / 2, size.width(), size.height());
            // The box cuts a picture wider than 175.9 mm, about 664 pixels. This clip is joined to
            // the one for a pair that is too tall, and restore brings that one back for the child
            // band.
            painter.save();
            painter.setClipRect(c.rect(box), Qt::IntersectClip);
            painter.drawImage(c.rect(target), picture);
            painter.restore();
        }
        // The frame comes after the picture and outside its clip, so the line is drawn whole and
        // on top.
        painter.setPen(c.pen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(c.rect(box));

        // Child band: the captions and the surah and ayah numbers.
        const double childTop = placement.childTop();
        painter.fillRect(c.rect({marginLeft, childTop, bandWidth, childBandHeight}), bandColour());
        drawPicture(c, m_pictures.transCaption, {marginLeft + 145.8, childTop + 0.8}, true);
        drawPicture(c, m_pictures.soraCaption, {marginLeft + 114.3, childTop + 1.6}, true);
        // The number is centred in a field 15.3 mm wide that begins 96.8 mm from the margin: its
        // centre lies 10 + 96.8 + 7.65 = 114.45 mm from the paper's edge.
        drawText(c, record.soraText, marginLeft + 96.8 + 15.3 / 2, childTop + 2.6, numberFont(),
                 Qt::red, Qt::AlignHCenter, false);
        drawPicture(c, m_pictures.ayaCaption, {marginLeft + 68.0, childTop + 1.3}, true);
        drawText(c, ayaNumberText(record.ayaText), marginLeft + 52.4 + 14.0 / 2, childTop + 2.4,
                 numberFont(), Qt::red, Qt::AlignHCenter, false);

        // The footer lies below the clipped area, so it would not appear if the clip stayed on.
        if (overflows)
            painter.setClipping(false);
    }

    // Page footer: the page number centred, the date at the left edge.
    painter.fillRect(c.rect({marginLeft, footerTop, bandWidth, footerBandHeight}), bandColour());
    painter.setPen(c.pen(Qt::black, 1));
    painter.drawLine(c.point(marginLeft, footerTop), c.point(marginLeft + bandWidth, footerTop));
    drawText(c, QString::number(page + 1), marginLeft + bandWidth / 2, footerTop + 1.3,
             footerFont(14, true), QColor(0, 128, 128), Qt::AlignHCenter, true);
    drawText(c, m_dateText, marginLeft, footerTop + 2.9, footerFont(12, false), Qt::black,
             Qt::AlignLeft, true);

    // The page frame around the band area.
    painter.setPen(c.pen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    // Painted last: the band fills reach the same edges and would cover the inner half of the
    // line.
    painter.drawRect(
        c.rect({marginLeft, marginTop, bandWidth, pageHeight - marginTop - marginBottom}));
    painter.restore();
}

namespace {

// `range` (0-based pages in print order) as the run prints it: copies, collation, order.
std::vector<int> printRun(std::vector<int> range, int copies, bool collate, bool lastFirst)
{
    // The order is turned before the copies are made, so each collated copy runs from the last
    // page to the first.
    if (lastFirst)
        std::reverse(range.begin(), range.end());
    std::vector<int> pages;
    // A count of 0 or less prints one copy; a negative one would become a huge size in the insert
    // below.
    copies = std::max(copies, 1);
    // Pages 0, 1, 2 in two copies give 0 1 2 0 1 2 when collated and 0 0 1 1 2 2 when not.
    if (collate) {
        for (int copy = 0; copy < copies; ++copy)
            pages.insert(pages.end(), range.begin(), range.end());
    } else {
        for (int page : range)
            pages.insert(pages.end(), std::size_t(copies), page);
    }
    return pages;
}

} // namespace

std::vector<int> printedPages(int pageCount, int from, int to, int copies, bool collate,
                              bool lastFirst)
{
    int first = 1;
    int last = pageCount;
    // A `from` of 0 means the whole report, and a `to` of 0 means up to the last page. Of 10
    // pages, 3 to 20 gives the entries 2 to 9; a range that ends before it begins gives none.
    if (from > 0) {
        first = std::max(from, 1);
        last = std::min(to > 0 ? to : pageCount, pageCount);
    }
    std::vector<int> range;
    for (int page = first; page <= last; ++page)
        range.push_back(page - 1);
    return printRun(std::move(range), copies, collate, lastFirst);
}

std::vector<int> printedPages(int pageCount, const QPageRanges &ranges, int copies, bool collate,
                              bool lastFirst)
{
    if (ranges.isEmpty())
        return printedPages(pageCount, 0, 0, copies, collate, lastFirst);
    std::vector<int> range;
    // The list comes sorted, with overlapping ranges joined: each page once.
    for (const QPageRanges::Range &r : ranges.toRangeList()) {
        // Both ends are cut to the report: of 10 pages, the ranges 2-3 and 9-20 give the entries
        // 1, 2, 8 and 9. A range beyond the last page adds nothing.
        for (int page = std::max(r.from, 1); page <= std::min(r.to, pageCount); ++page)
            range.push_back(page - 1);
    }
    return printRun(std::move(range), copies, collate, lastFirst);
}

void TranslationReport::print(QPagedPaintDevice &device) const
{
    std::vector<int> pages(static_cast<std::size_t>(pageCount()));
    for (int page = 0; page < pageCount(); ++page)
        pages[std::size_t(page)] = page;
    // Each page goes out once and in order, whatever the device. The PDF writer takes this way.
    print(device, pages);
}

void TranslationReport::print(QPrinter &printer) const
{
    // Page ranges are read only when the printer is set to print a range; otherwise the empty list
    // stands for the whole report.
    const bool range = printer.printRange() == QPrinter::PageRange;
    // A printer that makes its copies itself is sent each page once.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    print(printer, printedPages(pageCount(), range ? printer.pageRanges() : QPageRanges(),
                                copies, printer.collateCopies(),
                                printer.pageOrder() == QPrinter::LastPageFirst));
}

void TranslationReport::print(QPagedPaintDevice &device, const std::vector<int> &pages) const
{
    // Without full page, QPrinter puts the origin at the corner of the printable area, and the
    // bands would be shifted by the printer's margins.
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(true);
    // Set before the painter begins, because begin already opens the first page.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("The report cannot be printed: the printer or file "
                                         "does not accept it"));
    try {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // The first page is open after begin, so n pages need n - 1 calls to newPage.
            if (i > 0 && !device.newPage())
                throw ReportError(QStringLiteral("The report cannot be printed: page %1 was "
                                                 "refused")
                                      .arg(pages[i] + 1));
            paintPage(painter, pages[i]);
        }
    } catch (...) {
        painter.end();
        // The error keeps its own type on the way out; writePdf turns it into an error about its
        // file.
        throw;
    }
    // Finishing the output can fail even when each page was accepted, so this result is tested
    // too.
    if (!painter.end())
        throw ReportError(QStringLiteral("The report could not be completed"));
}

void TranslationReport::writePdf(const QString &file) const
{
    // The writer is given a file of ours, so that every write and the final close can be
    // checked: QPdfWriter itself ignores a full disk.
    QFile out(file);
    // Every call ends in a throw, so the statements after it are not reached.
    const auto fail = [&](const QString &reason) {
        // Must be read before close, which resets it. A file that could not be opened is not
        // removed, so an earlier document of that name stays.
        const bool written = out.isOpen();
        out.close();
        // Only a regular file is ours to remove: /dev/full must stay.
        if (written && QFileInfo(file).isFile())
            QFile::remove(file);
        throw ReportError(QStringLiteral("Cannot write the file %1: %2").arg(file, reason),
                          Fault::of(Fault::Kind::FileNotWritable,
                                    QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()),
                                    reason));
    };
    if (!out.open(QIODevice::WriteOnly))
        fail(out.errorString());
    // The writer lives only inside this block: it is destroyed before the file is checked, flushed
    // and closed, and also before the handler calls fail.
    try {
        QPdfWriter writer(&out);
        writer.setCreator(QStringLiteral("Quran"));
        writer.setTitle(QStringLiteral("Translation"));
        print(writer);
    } catch (const std::exception &error) {
        fail(QString::fromUtf8(error.what()));
    }
    if (out.error() != QFileDevice::NoError)
        fail(out.errorString());
    if (!out.flush())
        fail(out.errorString());
    out.close();
    // close returns nothing, so a failure in it shows only in the file's error state.
    if (out.error() != QFileDevice::NoError)
        fail(out.errorString());
}
