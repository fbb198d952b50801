#include "printing/printingforms.h"

#include "printing/transdatamodule.h"
#include "printing/transreport.h"

#include <QObject>
#include <exception>

void createPrintingDataModule(QObject *owner)
{
    auto *module = new Ttrans_dm_fm(owner);
    trans_dm_fm = module;
    QObject::connect(module, &QObject::destroyed, [module] {
        if (trans_dm_fm == module)
            trans_dm_fm = nullptr;
    });
}

void createPrintingForms(QObject *owner)
{
    // The report form is made even when the tables are missing: the data module can be made
    // again when the user prints.
    std::exception_ptr moduleError;
    try {
        createPrintingDataModule(owner);
    } catch (...) {
        moduleError = std::current_exception();
    }
    auto *report = new Ttrans_rep_fm(owner);
    trans_rep_fm = report;
    QObject::connect(report, &QObject::destroyed, [report] {
        if (trans_rep_fm == report)
            trans_rep_fm = nullptr;
    });
    if (moduleError)
        std::rethrow_exception(moduleError);
}
