/*
 * Builds a translation report from the working records and the library's pictures, and shows a
 * report in a modal window unless another opener has been set.
 */
#include "printing/transreport.h"

Ttrans_rep_fm *trans_rep_fm = nullptr;

Ttrans_rep_fm::Ttrans_rep_fm(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("trans_rep_fm"));
}

TranslationReport Ttrans_rep_fm::generate(Ttrans_dm_fm &module, const ResLibHandle &library,
                                          QDate date, InterfaceLanguage language) const
{
    ReportPictures pictures = loadReportPictures(library);
    return TranslationReport(collectReportRecords(module), std::move(pictures), date, language);
}

void Ttrans_rep_fm::preview(QWidget *owner, const TranslationReport &report)
{
    // An opener that is set replaces the window entirely, so previewSeams plays no part then.
    if (openPreview) {
        openPreview(owner, report);
        return;
    }
    ReportPreview window(report, previewSeams, owner);
    window.exec();
}
