// The print range dialog: a start surah and ayah and an end surah and ayah, chosen from two
// lists of surah name pictures and two ayah fields with up-down arrows. Its print button copies
// the range into the working table, links the translation table to it and opens the report's
// preview; the dialog stays open for another range until its close button.
#pragma once

#include "shell/imagecontrol.h"
#include "shell/interfacelanguage.h"
#include "shell/modalwindow.h"
#include "shell/picturebutton.h"
#include "shell/resourcelibrary.h"

#include <QImage>
#include <QList>
#include <QPoint>

class QFrame;
class QLineEdit;
class PictureComboBox;
class Ttrans_dm_fm;
class Ttrans_rep_fm;
class UpDown;

// Where the controls of the dialog sit: the four that move with the interface language.
struct PrintDialogPlacement
{
    int startAyaLeft;
    int endAyaLeft;
    int endSoraLeft;
    int startSoraLeft;
};
PrintDialogPlacement printDialogPlacement(InterfaceLanguage language);

// What the dialog says when an ayah field does not hold a whole number.
QString notWholeAyaNumberMessage(InterfaceLanguage language);

class Ttrans_options_frm : public ModalWindow
{
    Q_OBJECT
public:
    // The dialog reads its pictures and texts from `library`, prints through `dataModule` and
    // `report`, all of which outlive it.
    // A reader's surah `sora` gives the range of that whole surah; any other value leaves
    // 1:1 to 1:1.
    Ttrans_options_frm(QWidget *owner, ResLibHandle library, InterfaceLanguage language,
                       Ttrans_dm_fm &dataModule, Ttrans_rep_fm &report, int sora = 0);
    ~Ttrans_options_frm() override;

    // The range from the first to the last ayah of `sora`.
    void chooseSurah(int sora);

    int startSora = 1;
    int endSora = 1;
    QList<QImage> soraNamePics;

    QFrame *Panel1 = nullptr;
    ImageControl *printOptions_im = nullptr;
    ImageControl *printOptionsTitle_im = nullptr;
    ImageControl *okButton_im = nullptr;
    ImageControl *cancelButton_im = nullptr;
    PictureComboBox *startSora_cb = nullptr;
    PictureComboBox *endSora_cb = nullptr;
    QFrame *startAya_pn = nullptr;
    QLineEdit *startAya_ed = nullptr;
    UpDown *startAya_ud = nullptr;
    QFrame *endAya_pn = nullptr;
    QLineEdit *endAya_ed = nullptr;
    UpDown *endAya_ud = nullptr;
    PictureButtonGroup *buttons = nullptr;

public slots:
    void startSora_cbChange();
    void endSora_cbChange();
    void startAya_udClick();
    void endAya_udClick();
    void okButton_imClick();
    void cancelButton_imClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    // Return prints (or cancels, from the cancel button), Escape cancels, Space clicks the
    // picture button with the keyboard.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void nameControls();
    void FormShow();
    void FormActivate();
    void soraChanged(PictureComboBox *combo, UpDown *upDown, QLineEdit *edit, int &sora);
    void upDownClicked(UpDown *upDown, QLineEdit *edit, int sora);
    void ayaEdited(UpDown *upDown, QLineEdit *edit, int sora);
    void ayaEditFinished(UpDown *upDown, QLineEdit *edit, int sora);

    void markFocus();
    void clickButton(ImageControl *control);

    ResLibHandle m_library;
    InterfaceLanguage m_language;
    QFrame *m_focusMarker = nullptr;
    Ttrans_dm_fm &m_module;
    Ttrans_rep_fm &m_report;
};

// The dialog while it is open.
extern Ttrans_options_frm *trans_options_frm;

// Opens the print range dialog modally over `owner` (the reading window) with the reading
// window's library and language, and returns when it has closed. Uses the data module and the
// report form made at the start of the run; a data module that could not be made then is made
// now (ContentError when its tables are still missing); std::runtime_error when there is no
// report form.
// The range opens on the whole surah `sora` when it is one of the reader's.
void openPrintRangeDialog(QWidget *owner, const ResLibHandle &library, InterfaceLanguage lang,
                          int sora = 0);
