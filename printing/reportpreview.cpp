/*
 * Shows a finished report in a window and sends it to a printer or a PDF file. The preview widget,
 * the printer and the PDF file are painted by the same TranslationReport, so they share one page
 * plan. Whatever needs the system goes through the seams, which the constructor completes, so the
 * commands call them without testing for an empty one. Printing with no printer turns into saving
 * a PDF, and either command reports its success in the status line.
 */
#include "printing/reportpreview.h"

#include "printing/logging.h"
#include "shell/guarded.h"
#include "shell/readerapplication.h"
#include "shell/readerstyle.h"

#include <QAction>
#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QResizeEvent>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

PreviewTexts previewTexts(InterfaceLanguage language)
{
    // The texts are matched to the members of PreviewTexts by position alone. They are all
    // strings, so the compiler does not notice two in the wrong order: a new member needs its text
    // at the same place in both lists.
    if (language == InterfaceLanguage::Russian)
        return {QStringLiteral("Предварительный просмотр"),
                QStringLiteral("Печать..."),
                QStringLiteral("Сохранить в PDF..."),
                QStringLiteral("Предыдущая страница"),
                QStringLiteral("Следующая страница"),
                QStringLiteral("Увеличить"),
                QStringLiteral("Уменьшить"),
                QStringLiteral("По ширине"),
                QStringLiteral("Закрыть"),
                QStringLiteral("Страниц: %1"),
                QStringLiteral("Отправлено на принтер %1"),
                QStringLiteral("Сохранено в файл %1"),
                QStringLiteral("Сохранить в PDF"),
                QStringLiteral("Файлы PDF (*.pdf)"),
                QStringLiteral("Принтер не установлен. Перевод можно сохранить в файл PDF.")};
    return {QStringLiteral("معاينة الطباعة"),
            QStringLiteral("طباعة..."),
            QStringLiteral("حفظ بصيغة PDF..."),
            QStringLiteral("الصفحة السابقة"),
            QStringLiteral("الصفحة التالية"),
            QStringLiteral("تكبير"),
            QStringLiteral("تصغير"),
            QStringLiteral("ملء العرض"),
            QStringLiteral("إغلاق"),
            QStringLiteral("عدد الصفحات: %1"),
            QStringLiteral("أُرسلت إلى الطابعة %1"),
            QStringLiteral("حُفظت في الملف %1"),
            QStringLiteral("حفظ بصيغة PDF"),
            QStringLiteral("ملفات PDF (*.pdf)"),
            QStringLiteral("لا توجد طابعة مثبتة. يمكن حفظ الترجمة في ملف PDF.")};
}

std::unique_ptr<QFileDialog> pdfFileDialog(QWidget *parent)
{
    const PreviewTexts texts = previewTexts(interfaceLang);
    auto dialog = std::make_unique<QFileDialog>(parent, texts.saveDialogTitle, QDir::homePath(),
                                                texts.pdfFilter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->selectFile(QStringLiteral("translation.pdf"));
    return dialog;
}

ReportPreviewSeams completedSeams(ReportPreviewSeams seams)
{
    if (!seams.askPdfFile)
        seams.askPdfFile = [](QWidget *parent) {
            const std::unique_ptr<QFileDialog> dialog = pdfFileDialog(parent);
            // Cancelling gives the empty text, which savePdf takes as nothing to do.
            if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
                return QString();
            return dialog->selectedFiles().first();
        };
    if (!seams.printerAvailable)
        seams.printerAvailable = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };
    if (!seams.askPrinter)
        seams.askPrinter = [](QPrinter &printer, QWidget *parent) {
            QPrintDialog dialog(&printer, parent);
            // printReport has already set the range to 1 up to the page count, so toPage() is the
            // last page of the report. A printer with no range set answers 0, and the maximum
            // keeps the limits valid.
            dialog.setMinMax(1, std::max(printer.toPage(), 1));
            return dialog.exec() == QDialog::Accepted;
        };
    return seams;
}

ReportPreview::ReportPreview(const TranslationReport &report, ReportPreviewSeams seams,
                             QWidget *owner)
    : QDialog(owner), m_report(report), m_seams(completedSeams(std::move(seams)))
{
    setObjectName(QStringLiteral("reportPreview"));
    const PreviewTexts texts = previewTexts(interfaceLang);
    setWindowTitle(texts.title);
    // The same test as in previewTexts: a language other than Russian gets the Arabic texts, so
    // the window is mirrored with them.
    if (interfaceLang != InterfaceLanguage::Russian)
        setLayoutDirection(Qt::RightToLeft);

    m_previewPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Full page and zero margins put the origin at the paper's corner, from which the report
    // measures its millimetres.
    m_previewPrinter->setFullPage(true);
    m_previewPrinter->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    m_preview = new QPrintPreviewWidget(m_previewPrinter.get(), this);
    m_preview->setObjectName(QStringLiteral("previewWidget"));
    // The widget asks for its pages through this signal and has no other source for them, so the
    // connection must stand before the window is shown.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            guarded([this](QPrinter *printer) { paintPreview(printer); }));

    // Two bars: the commands, and the page and zoom steps. They stand in one row when the
    // window is wide enough and one above the other when it is not, so that no action ever
    // hides behind a toolbar's overflow button (which opens nothing outside a main window).
    m_commandBar = new QToolBar(this);
    m_commandBar->setObjectName(QStringLiteral("commandBar"));
    m_stepBar = new QToolBar(this);
    m_stepBar->setObjectName(QStringLiteral("stepBar"));
    printAction = m_commandBar->addAction(texts.print);
    printAction->setObjectName(QStringLiteral("printAction"));
    printAction->setShortcut(QKeySequence::Print);
    savePdfAction = m_commandBar->addAction(texts.savePdf);
    savePdfAction->setObjectName(QStringLiteral("savePdfAction"));
    savePdfAction->setShortcut(QKeySequence::Save);
    m_commandBar->addSeparator();
    closeAction = m_commandBar->addAction(texts.close);
    closeAction->setObjectName(QStringLiteral("closeAction"));
    QAction *previousPage = m_stepBar->addAction(texts.previousPage);
    QAction *nextPage = m_stepBar->addAction(texts.nextPage);
    m_stepBar->addSeparator();
    QAction *zoomIn = m_stepBar->addAction(texts.zoomIn);
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    QAction *zoomOut = m_stepBar->addAction(texts.zoomOut);
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    QAction *actualSize = m_stepBar->addAction(QStringLiteral("100 %"));
    QAction *fitWidth = m_stepBar->addAction(texts.fitWidth);
    for (QToolBar *bar : {m_commandBar, m_stepBar}) {
        bar->setMovable(false);
        bar->setFloatable(false);
        readerstyle::apply(bar);
    }

    connect(printAction, &QAction::triggered, this, guarded([this] { printReport(); }));
    connect(savePdfAction, &QAction::triggered, this, guarded([this] { savePdf(); }));
    // Neither step tests for the first or last page: the widget ignores a page number it does not
    // have.
    connect(previousPage, &QAction::triggered, this,
            [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    connect(nextPage, &QAction::triggered, this,
            [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    connect(zoomIn, &QAction::triggered, m_preview, [this] { m_preview->zoomIn(); });
    connect(zoomOut, &QAction::triggered, m_preview, [this] { m_preview->zoomOut(); });
    connect(actualSize, &QAction::triggered, m_preview, [this] {
        // The mode must change along with the factor: while fitting to the width, the widget works
        // out the factor itself and would replace this one.
        m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_preview->setZoomFactor(1.0);
    });
    connect(fitWidth, &QAction::triggered, m_preview, &QPrintPreviewWidget::fitToWidth);
    connect(closeAction, &QAction::triggered, this, &QDialog::accept);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setText(texts.pages.arg(report.pageCount()));

    m_barRow = new QBoxLayout(QBoxLayout::LeftToRight);
    m_barRow->setContentsMargins(0, 0, 0, 0);
    m_barRow->setSpacing(0);
    m_barRow->addWidget(m_commandBar);
    m_barRow->addWidget(m_stepBar, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(m_barRow);
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_status);

    // The pages at 100 %, as tall as the screen allows.
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_preview->setZoomFactor(1.0);
    // Without an owner the primary screen counts, and with no screen at all a size of 1024 by 768
    // is assumed.
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // A free area of 1024 by 768 gives a window of 900 by 688. The least height of 400 takes over
    // when the area is less than 480 high.
    resize(qMin(900, available.width() - 40), qMax(400, available.height() - 80));
    // The first arrangement, for the width just set; later ones come from resizeEvent.
    arrangeBars(width());
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    // The width is taken from the event and the bars are arranged before the base class handles
    // the resize.
    arrangeBars(event->size().width());
    QDialog::resizeEvent(event);
}

void ReportPreview::arrangeBars(int windowWidth)
{
    // The size hints are compared, not the current widths, which depend on the arrangement being
    // chosen. Hints of 420 and 380 share a row in a window 900 wide and stand one above the other
    // at 700.
    const bool oneRow =
        m_commandBar->sizeHint().width() + m_stepBar->sizeHint().width() <= windowWidth;
    m_barRow->setDirection(oneRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

// Members are destroyed before QDialog deletes its child widgets, so without this body
// m_previewPrinter would be gone while the widget still pointed to it. Deleting a child also takes
// it off its parent's list, so it is not deleted twice.
ReportPreview::~ReportPreview()
{
    // The preview widget paints on the printer: it goes first.
    delete m_preview;
}

QString ReportPreview::statusText() const
{
    return m_status->text();
}

void ReportPreview::paintPreview(QPrinter *printer)
{
    // The QPrinter overload is chosen here. No page range is set on the preview's own printer, so
    // the whole report is shown.
    m_report.print(*printer);
}

void ReportPreview::printReport()
{
    // Asked at each print, so a printer installed while the window is open is found. Without one
    // the run ends with the PDF command, whose file dialog can still be cancelled.
    if (!m_seams.printerAvailable()) {
        showMessage(noPrinterMessage());
        savePdf();
        return;
    }
    // A new printer object for each run: what the user chooses in the dialog reaches neither the
    // preview's printer nor the next run.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    // The page range the dialog offers starts as the whole report.
    printer.setFromTo(1, m_report.pageCount());
    if (!m_seams.askPrinter(printer, this))
        return;
    // A refused page or device raises an error here, so the status line names the printer only
    // after the report went through.
    m_report.print(printer);
    m_status->setText(previewTexts(interfaceLang).sentTo.arg(printer.printerName()));
}

void ReportPreview::savePdf()
{
    QString file = m_seams.askPdfFile(this);
    if (file.isEmpty())
        return;
    // The test ignores case: "a" becomes "a.pdf", while "A.PDF" stays as it is.
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QLatin1String(".pdf");
    // writePdf throws when the file cannot be completed, so the log and the status line name only
    // a file that was written to its end.
    m_report.writePdf(file);
    qCInfo(lcPrinting) << "report saved as" << file;
    m_status->setText(previewTexts(interfaceLang).savedAs.arg(QDir::toNativeSeparators(file)));
}
