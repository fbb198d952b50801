#include "printing/printingforms.h"

#include "printing/transdatamodule.h"
#include "printing/transreport.h"

#include <QObject>

void createPrintingForms(QObject *owner)
{
    auto *module = new Ttrans_dm_fm(owner);
    trans_dm_fm = module;
    QObject::connect(module, &QObject::destroyed, [module] {
        if (trans_dm_fm == module)
            trans_dm_fm = nullptr;
    });
    auto *report = new Ttrans_rep_fm(owner);
    trans_rep_fm = report;
    QObject::connect(report, &QObject::destroyed, [report] {
        if (trans_rep_fm == report)
            trans_rep_fm = nullptr;
    });
}
