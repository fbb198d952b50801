// The surah index window: the reader's surahs in pages of 15 rows (name picture, number,
// number of ayat, place-of-revelation picture), narrowed to the Meccan or the Medinan ones by
// two radio buttons and paged by two picture buttons. A click on a row moves the reading
// window to the start of that surah and closes the index; a surah the reader does not hold
// gets the localized message instead. The pictures come from the opener's interface library,
// the rows from the index table of the window's own content tables.
#pragma once

#include "index/indexactivation.h"
#include "index/indexcursor.h"
#include "index/surahindextarget.h"
#include "index/surahpaging.h"
#include "shell/imagecontrol.h"
#include "shell/interfacelanguage.h"
#include "shell/modalwindow.h"
#include "shell/picturebutton.h"
#include "shell/resourcelibrary.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

class ContentDatabase;
class Dataset;
class QFrame;
class QLabel;
class QRadioButton;

// Opens the window's content tables; the opener hands in the same kind of factory the reading
// window uses. Empty: no tables.
using ContentOpener = std::function<std::unique_ptr<ContentDatabase>()>;

class TSoraIndex_frm : public ModalWindow, private IndexRowsView
{
    Q_OBJECT
public:
    static constexpr int rowCount = PagingInfo::rowsPerPage;
    // The name prefixes of a row's four controls; row i's are these followed by i.
    static const QStringList rowPrefixes;

    TSoraIndex_frm(QWidget *owner, ResLibHandle library, InterfaceLanguage language,
                   ContentOpener openContent, SurahIndexTarget &target);
    ~TSoraIndex_frm() override;

    // The paging of the open window; null when the tables could not be set up and once the
    // window has closed.
    PagingInfo *pagingInfo() const { return m_pagingInfo.get(); }
    // The index table; null when the tables could not be set up.
    Dataset *QuranIndex_tb() const { return m_table.get(); }
    ResLibHandle library() const { return m_library; }
    InterfaceLanguage language() const { return m_language; }
    PictureButtonGroup *buttons() const { return m_buttons; }

    // A control by its name; nullptr when the window has none of that name.
    QWidget *control(const QString &name) const { return m_controls.value(name); }
    // The control of `row` (1..15) with `prefix` ("soraNum_lb" and row 7: soraNum_lb7).
    QWidget *rowControl(const QString &prefix, int row) const;
    // The surah a row control carries; 0 for a control no row has filled yet.
    static int tagOf(const QObject *control);
    // The keyboard's place in the list, and the frame that marks its row.
    const IndexCursor &cursor() const { return m_cursor; }
    QFrame *rowMarker() const { return m_rowMarker; }

    ImageControl *Index_back_im = nullptr;
    ImageControl *soraType_im = nullptr;
    QRadioButton *makkaSora_rb = nullptr;
    QRadioButton *madenahSora_rb = nullptr;
    ImageControl *cancelButton_im = nullptr;
    ImageControl *prevSora_bt_im = nullptr;
    ImageControl *nextSora_bt_im = nullptr;

    // Handlers.
    void FormActivate();
    void quranOrder_rbClick();
    void makkaSora_rbClick();
    void madenahSora_rbClick();
    void prevSora_bt_imClick();
    void nextSora_bt_imClick();
    // Every row control's click: jumps to the surah the control carries.
    void soraName_lb1Click(QObject *sender);
    void cancelButton_imClick();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // IndexRowsView
    void hideRowControls(int row) override;
    void showRow(int row, const IndexRowContent &content) override;

    void buildControls();
    void installPictureButtons();
    void setUpTables();
    void FormCreate();
    void openTable();
    void loadWindowPictures();
    // Picture `id` of the library into `control`; a damaged one leaves the control empty and
    // is reported once.
    void loadPicture(ImageControl *control, int id);
    void arrangeColumns();
    void showList(SurahList list);
    // The page of the keyboard's row on view, and the marker on that row.
    void showChosenRow();
    void tellChosenRow();
    void FormClose();
    template <typename Control> Control *add(Control *control, const QString &name);

    ResLibHandle m_library;
    InterfaceLanguage m_language;
    ContentOpener m_openContent;
    SurahIndexTarget &m_target;
    // Declared in this order so that the paging goes before the table, the table before its
    // database.
    std::unique_ptr<ContentDatabase> m_db;
    std::unique_ptr<Dataset> m_table;
    std::unique_ptr<PagingInfo> m_pagingInfo;
    IndexActivation m_activation;
    QMetaObject::Connection m_focusWatch;
    bool m_shownBefore = false;
    PictureButtonGroup *m_buttons = nullptr;
    QHash<QString, QWidget *> m_controls;
    QWidget *m_pressedRowControl = nullptr;
    IndexCursor m_cursor;
    QFrame *m_rowMarker = nullptr;
    QSet<int> m_reportedPictures;
};

// The surah index while it is open.
extern TSoraIndex_frm *SoraIndex_frm;

// Opens the surah index modally over `owner` (the reading window) with the opener's library,
// language and content tables, and returns when it has closed; a row click has moved `target`
// by then.
void openSurahIndex(QWidget *owner, const ResLibHandle &library, InterfaceLanguage language,
                    ContentOpener openContent, SurahIndexTarget &target);
