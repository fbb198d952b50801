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

PreviewTexts previewTexts(InterfaceLanguage language)
{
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

ReportPreviewSeams completedSeams(ReportPreviewSeams seams)
{
    if (!seams.askPdfFile)
        seams.askPdfFile = [](QWidget *parent) {
            const PreviewTexts texts = previewTexts(interfaceLang);
            return QFileDialog::getSaveFileName(
                parent, texts.saveDialogTitle,
                QDir::home().filePath(QStringLiteral("translation.pdf")), texts.pdfFilter);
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
    const PreviewTexts texts = previewTexts(interfaceLang);
    setWindowTitle(texts.title);
    if (interfaceLang != InterfaceLanguage::Russian)
        setLayoutDirection(Qt::RightToLeft);

    m_previewPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_previewPrinter->setFullPage(true);
    m_previewPrinter->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    m_preview = new QPrintPreviewWidget(m_previewPrinter.get(), this);
    m_preview->setObjectName(QStringLiteral("previewWidget"));
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            guarded([this](QPrinter *printer) { paintPreview(printer); }));

    auto *tools = new QToolBar(this);
    printAction = tools->addAction(texts.print);
    printAction->setObjectName(QStringLiteral("printAction"));
    printAction->setShortcut(QKeySequence::Print);
    savePdfAction = tools->addAction(texts.savePdf);
    savePdfAction->setObjectName(QStringLiteral("savePdfAction"));
    savePdfAction->setShortcut(QKeySequence::Save);
    tools->addSeparator();
    QAction *previousPage = tools->addAction(texts.previousPage);
    QAction *nextPage = tools->addAction(texts.nextPage);
    tools->addSeparator();
    QAction *zoomIn = tools->addAction(texts.zoomIn);
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    QAction *zoomOut = tools->addAction(texts.zoomOut);
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    QAction *actualSize = tools->addAction(QStringLiteral("100 %"));
    QAction *fitWidth = tools->addAction(texts.fitWidth);
    tools->addSeparator();
    closeAction = tools->addAction(texts.close);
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
    m_status->setText(texts.pages.arg(report.pageCount()));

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
        showMessage(noPrinterMessage());
        savePdf();
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    if (!m_seams.askPrinter(printer, this))
        return;
    m_report.print(printer);
    m_status->setText(previewTexts(interfaceLang).sentTo.arg(printer.printerName()));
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
    m_status->setText(
        previewTexts(interfaceLang).savedAs.arg(QDir::toNativeSeparators(file)));
}
