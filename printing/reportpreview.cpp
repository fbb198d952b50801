#include "printing/reportpreview.h"

#include "printing/logging.h"
#include "shell/guarded.h"
#include "shell/readerapplication.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

ReportPreviewSeams completedSeams(ReportPreviewSeams seams)
{
    if (!seams.askPdfFile)
        seams.askPdfFile = [](QWidget *parent) {
            return QFileDialog::getSaveFileName(
                parent, QStringLiteral("Save as PDF"),
                QDir::home().filePath(QStringLiteral("translation.pdf")),
                QStringLiteral("PDF files (*.pdf)"));
        };
    if (!seams.printerAvailable)
        seams.printerAvailable = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };
    if (!seams.askPrinter)
        seams.askPrinter = [](QPrinter &printer, QWidget *parent) {
            QPrintDialog dialog(&printer, parent);
            return dialog.exec() == QDialog::Accepted;
        };
    return seams;
}

ReportPreview::ReportPreview(const TranslationReport &report, ReportPreviewSeams seams,
                             QWidget *owner)
    : QDialog(owner), m_report(report), m_seams(completedSeams(std::move(seams)))
{
    setObjectName(QStringLiteral("reportPreview"));
    setWindowTitle(QStringLiteral("Print preview"));

    m_previewPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_previewPrinter->setFullPage(true);
    m_previewPrinter->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    m_preview = new QPrintPreviewWidget(m_previewPrinter.get(), this);
    m_preview->setObjectName(QStringLiteral("previewWidget"));
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            guarded([this](QPrinter *printer) { paintPreview(printer); }));

    auto *tools = new QToolBar(this);
    printAction = tools->addAction(QStringLiteral("Print..."));
    printAction->setObjectName(QStringLiteral("printAction"));
    printAction->setShortcut(QKeySequence::Print);
    savePdfAction = tools->addAction(QStringLiteral("Save as PDF..."));
    savePdfAction->setObjectName(QStringLiteral("savePdfAction"));
    savePdfAction->setShortcut(QKeySequence::Save);
    tools->addSeparator();
    QAction *previousPage = tools->addAction(QStringLiteral("Previous page"));
    QAction *nextPage = tools->addAction(QStringLiteral("Next page"));
    tools->addSeparator();
    QAction *zoomIn = tools->addAction(QStringLiteral("Zoom in"));
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    QAction *zoomOut = tools->addAction(QStringLiteral("Zoom out"));
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    QAction *actualSize = tools->addAction(QStringLiteral("100 %"));
    QAction *fitWidth = tools->addAction(QStringLiteral("Fit width"));
    tools->addSeparator();
    closeAction = tools->addAction(QStringLiteral("Close"));
    closeAction->setObjectName(QStringLiteral("closeAction"));

    connect(printAction, &QAction::triggered, this, guarded([this] { printReport(); }));
    connect(savePdfAction, &QAction::triggered, this, guarded([this] { savePdf(); }));
    connect(previousPage, &QAction::triggered, this,
            [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    connect(nextPage, &QAction::triggered, this,
            [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    connect(zoomIn, &QAction::triggered, m_preview, [this] { m_preview->zoomIn(); });
    connect(zoomOut, &QAction::triggered, m_preview, [this] { m_preview->zoomOut(); });
    connect(actualSize, &QAction::triggered, m_preview, [this] {
        m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_preview->setZoomFactor(1.0);
    });
    connect(fitWidth, &QAction::triggered, m_preview, &QPrintPreviewWidget::fitToWidth);
    connect(closeAction, &QAction::triggered, this, &QDialog::accept);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setText(QStringLiteral("Pages: %1").arg(report.pageCount()));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_status);

    // The pages at 100 %, as tall as the screen allows.
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_preview->setZoomFactor(1.0);
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(qMin(900, available.width() - 40), qMax(400, available.height() - 80));
}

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
    m_report.print(*printer);
}

void ReportPreview::printReport()
{
    if (!m_seams.printerAvailable()) {
        showMessage(noPrinterMessage);
        savePdf();
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    if (!m_seams.askPrinter(printer, this))
        return;
    m_report.print(printer);
    m_status->setText(QStringLiteral("Sent to %1").arg(printer.printerName()));
}

void ReportPreview::savePdf()
{
    QString file = m_seams.askPdfFile(this);
    if (file.isEmpty())
        return;
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QLatin1String(".pdf");
    m_report.writePdf(file);
    qCInfo(lcPrinting) << "report saved as" << file;
    m_status->setText(QStringLiteral("Saved as %1").arg(QDir::toNativeSeparators(file)));
}
