// The report form: lives for the whole run and is never shown itself. It generates the
// translation report over the printing data module's working table and opens its preview.
#pragma once

#include "printing/reportpreview.h"
#include "printing/translationreport.h"
#include "shell/resourcelibrary.h"

#include <QDate>
#include <QObject>
#include <functional>

class Ttrans_dm_fm;

class Ttrans_rep_fm : public QObject
{
    Q_OBJECT
public:
    explicit Ttrans_rep_fm(QObject *parent = nullptr);

    // Generates the report: loads the title and caption pictures from `library` (at every
    // generation) and reads every working record with the translation it is linked to.
    // The translation table must follow the working table (TranslationLink).
    TranslationReport generate(Ttrans_dm_fm &module, const ResLibHandle &library,
                               QDate date = QDate::currentDate(),
                               InterfaceLanguage language = InterfaceLanguage::Unchosen) const;

    // Opens the preview over `owner` and returns when it has closed.
    void preview(QWidget *owner, const TranslationReport &report);

    // How the preview opens; tests put a recorder in its place.
    std::function<void(QWidget *owner, const TranslationReport &report)> openPreview;
    // What the preview asks the system; empty members take the defaults.
    ReportPreviewSeams previewSeams;
};

// The report form while the run lasts.
extern Ttrans_rep_fm *trans_rep_fm;
