// The report's preview window: the pages as they will print, zoom and page steps, and the
// commands to print them and to save them as a PDF file. With no printer installed, printing
// says so and offers the PDF file instead.
#pragma once

#include "printing/translationreport.h"
#include "shell/interfacelanguage.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QBoxLayout;
class QFileDialog;
class QToolBar;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;

// What the preview asks the system; tests replace it.
struct ReportPreviewSeams
{
    // The PDF file to write, or the empty text when the user cancels. Default: a save dialog.
    std::function<QString(QWidget *parent)> askPdfFile;
    // Whether any printer is installed. Default: the print system's list of printers.
    std::function<bool()> printerAvailable;
    // Lets the user choose the printer and its settings; false when cancelled. Default: the
    // print dialog.
    std::function<bool(QPrinter &printer, QWidget *parent)> askPrinter;
};

// The default seams, filled in where a test left one empty.
ReportPreviewSeams completedSeams(ReportPreviewSeams seams);

// The save dialog the default askPdfFile shows: a name typed without ".pdf" gets it before
// the dialog asks whether to replace an existing file, so the question is about the file that
// is written.
std::unique_ptr<QFileDialog> pdfFileDialog(QWidget *parent);

// What the preview says, in the interface language (Russian, or Arabic for any other value).
struct PreviewTexts
{
    QString title, print, savePdf, previousPage, nextPage, zoomIn, zoomOut, fitWidth, close;
    QString pages;   // %1: the page count
    QString sentTo;  // %1: the printer
    QString savedAs; // %1: the file
    QString saveDialogTitle, pdfFilter;
    QString noPrinter; // printing with no printer installed
};
PreviewTexts previewTexts(InterfaceLanguage language);

// The message printing shows when there is no printer, in the interface language.
inline QString noPrinterMessage(InterfaceLanguage language = interfaceLang)
{
    return previewTexts(language).noPrinter;
}

class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    // The report must outlive the window.
    ReportPreview(const TranslationReport &report, ReportPreviewSeams seams,
                  QWidget *owner = nullptr);
    ~ReportPreview() override;

    QPrintPreviewWidget *previewWidget() const { return m_preview; }
    QAction *printAction = nullptr;
    QAction *savePdfAction = nullptr;
    QAction *closeAction = nullptr;
    // The last thing the window reports below the pages ("Saved as ...").
    QString statusText() const;

public slots:
    void printReport();
    void savePdf();

    // The two tool bars: the commands (print, PDF, close) and the page and zoom steps.
    QToolBar *commandBar() const { return m_commandBar; }
    QToolBar *stepBar() const { return m_stepBar; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void paintPreview(QPrinter *printer);
    // One row when both bars fit in `windowWidth`, else one bar above the other.
    void arrangeBars(int windowWidth);

    const TranslationReport &m_report;
    ReportPreviewSeams m_seams;
    QPrintPreviewWidget *m_preview = nullptr;
    std::unique_ptr<QPrinter> m_previewPrinter;
    QLabel *m_status = nullptr;
    QToolBar *m_commandBar = nullptr;
    QToolBar *m_stepBar = nullptr;
    QBoxLayout *m_barRow = nullptr;
};
