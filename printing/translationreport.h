// The translation report: for each working record the ayah's translation picture in a detail
// band and a line with its surah and ayah numbers in a child band, under a title band on the
// first page, with the page number and the date in the footer of every page. One paint
// routine draws a page for the preview, the printer and the PDF file alike.
#pragma once

#include "content/fault.h"
#include "printing/reportlayout.h"
#include "shell/interfacelanguage.h"
#include "shell/resourcelibrary.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QPageRanges>
#include <QString>
#include <stdexcept>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QPrinter;
class Ttrans_dm_fm;

// A report that cannot be made: a translation picture that is not a JPEG picture, a device or
// file that cannot be painted on.
class ReportError : public FaultError
{
public:
    using FaultError::FaultError;
};

// What one working record prints, read from the translation record that follows it.
struct ReportRecord
{
    bool hasTranslation = false; // false: the working key has no translation record
    QByteArray picture;          // AyaTransPick, JPEG bytes
    QString soraText;            // SoraNum as text
    QString ayaText;             // AyaNum as text
    QString pictureFile;         // the table the picture was read from, for the user's message
};

// The pictures a generation loads: the title pictures, the captions of the number line and
// the built-in emblem.
struct ReportPictures
{
    QImage emblem;       // QRImage1
    QImage logoText;     // logoText_im
    QImage complexText;  // complexText_im
    QImage soraCaption;  // soraNum_im
    QImage ayaCaption;   // ayaNum_im
    QImage transCaption; // russianTrans_im
};

// Picture `id` of the library decoded as JPEG: a null image for a null library or an id it
// lacks; PictureError for bytes that are not a JPEG picture.
QImage libraryJpeg(const ResLibHandle &library, int id);

// The report's pictures from `library` (a null library leaves every caption empty).
ReportPictures loadReportPictures(const ResLibHandle &library);

// The pages (0-based) a print run paints, in order, for a report of `pageCount` pages: pages
// `from` to `to` (1-based, clamped to the report; from = 0 means every page), each printed
// `copies` times, collated (1 2 1 2) or not (1 1 2 2), and the run reversed when `lastFirst`.
std::vector<int> printedPages(int pageCount, int from, int to, int copies, bool collate,
                              bool lastFirst);
// The same for the page ranges typed in the print dialog ("1,5", "2-3,7"): exactly their
// pages, in increasing order, those beyond the report left out; no ranges means every page.
std::vector<int> printedPages(int pageCount, const QPageRanges &ranges, int copies, bool collate,
                              bool lastFirst);

// The footer's date in the interface language: Arabic with Arabic-Indic digits, Russian as
// Russian writes it, the system's locale for any other value.
QString reportDateText(QDate date, InterfaceLanguage language);

// The ayah number as the number line prints it: "--" for the opening formula, ayah 0.
QString ayaNumberText(const QString &ayaText);

// The records of the working table in its order, each with the translation record the
// translation table, linked to the working table, stands on for it.
std::vector<ReportRecord> collectReportRecords(Ttrans_dm_fm &module);

class TranslationReport
{
public:
    // Decodes every translation picture once to lay the bands out; ReportError naming the
    // record when one is not a JPEG picture. The footers' date is written as `language`
    // writes it (the system's locale while no language is chosen).
    TranslationReport(std::vector<ReportRecord> records, ReportPictures pictures, QDate date,
                      InterfaceLanguage language = InterfaceLanguage::Unchosen);

    int pageCount() const { return int(m_pages.size()); }
    const std::vector<reportlayout::PagePlan> &pages() const { return m_pages; }
    const std::vector<ReportRecord> &records() const { return m_records; }
    // The date the footers print.
    QString dateText() const { return m_dateText; }

    // Paints page `page` (0-based) with `painter`, whose device shows the paper from its top
    // left corner; millimetres are converted with the device's resolution.
    void paintPage(QPainter &painter, int page) const;

    // Every page on `device`, set to A4 portrait without margins. ReportError when the device
    // cannot be painted on.
    void print(QPagedPaintDevice &device) const;
    // The pages listed (0-based, in the order given, repeats allowed) on `device`.
    void print(QPagedPaintDevice &device, const std::vector<int> &pages) const;
    // The pages the printer's settings ask for: its page range and its copies (those the
    // printer does not make itself), collated or not, first page first or last.
    void print(QPrinter &printer) const;

    // Writes the report as a PDF file; ReportError naming the file when it cannot be opened,
    // written or closed (a device full, a folder missing). A partly written regular file is
    // removed; a device or other special file is never removed.
    void writePdf(const QString &file) const;

private:
    std::vector<ReportRecord> m_records;
    std::vector<int> m_pictureHeights; // -1: no translation record
    ReportPictures m_pictures;
    QString m_dateText;
    std::vector<reportlayout::PagePlan> m_pages;
};
