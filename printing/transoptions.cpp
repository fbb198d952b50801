/*
 * Runs the dialog in which the user picks a start and an end surah and ayah, then previews their
 * translation report. The constructor builds the controls, loads the pictures and may preselect
 * one surah. The selection, arrow and typing handlers then keep each surah list, ayah field and
 * up-down in step with startSora and endSora. Printing reads the two fields, fills the work table,
 * links the translation table to it, generates the report and shows the preview, in that order.
 * The handlers are connected through guarded(), and keyboard presses reach the buttons' handlers
 * through the same picture buttons as the mouse.
 */
#include "printing/transoptions.h"

#include "content/surahfacts.h"
#include "content/wincolor.h"
#include "printing/printingforms.h"
#include "printing/printjob.h"
#include "printing/printrange.h"
#include "printing/transdatamodule.h"
#include "printing/transoptionstexts.h"
#include "printing/transreport.h"
#include "shell/guarded.h"
#include "shell/picturecombobox.h"
#include "shell/readerapplication.h"
#include "shell/resourceids.h"
#include "shell/updown.h"

#include <QEvent>
#include <QFrame>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <stdexcept>

Ttrans_options_frm *trans_options_frm = nullptr;

namespace {

// The client area of the dialog (its outer size with a caption and borders is 713 x 271).
constexpr QSize clientSize{705, 244};
constexpr int listWidth = 142;
constexpr int listItemHeight = 22;
constexpr QSize ayaPanelSize{49, 26};

// The object name is more than a label: clickButton finds the PictureButton of an image by it, so
// a renamed image must still match its entry in the button group.
ImageControl *addImage(QWidget *parent, const char *name, int left, int top)
{
    auto *image = new ImageControl(parent);
    image->setObjectName(QLatin1String(name));
    image->move(left, top);
    return image;
}

// The colour goes into the palette, which a plain child widget does not paint by itself;
// autoFillBackground makes it visible.
void fillColour(QWidget *widget, std::uint32_t bgr)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, winColor(bgr));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The list is 6 pixels taller than an item, 22 + 6 = 28, which leaves room for the frame around
// the picture.
PictureComboBox *addSurahList(QWidget *parent, const char *name, int left, int top)
{
    auto *combo = new PictureComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setItemHeight(listItemHeight);
    combo->setGeometry(left, top, listWidth, listItemHeight + 6);
    return combo;
}

// An ayah panel: a borderless edit of at most three digits and its up-down.
QFrame *addAyaPanel(QWidget *parent, const char *name, int left, int top, QLineEdit *&edit,
                    UpDown *&upDown, const char *editName, const char *upDownName)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(QRect(QPoint(left, top), ayaPanelSize));
    fillColour(panel, 3439456);
    edit = new QLineEdit(panel);
    edit->setObjectName(QLatin1String(editName));
    edit->setFrame(false);
    edit->setMaxLength(3);
    edit->setText(QStringLiteral("1"));
    edit->setGeometry(3, 5, 22, 16);
    upDown = new UpDown(panel);
    upDown->setObjectName(QLatin1String(upDownName));
    upDown->setGeometry(26, 4, 17, 18);
    // The minimum is set before the position, so that 1 is already the lowest value when it is
    // chosen. The maximum depends on the surah and comes later, from soraChanged.
    upDown->setMinimum(1);
    upDown->setPosition(1);
    return panel;
}

} // namespace

// The four values are left edges, in the order start ayah panel, end ayah panel, end surah list,
// start surah list. In Arabic the start list covers 453 to 595 and its ayah panel 362 to 411.
// FormShow applies them, so these override the positions given in the constructor.
PrintDialogPlacement printDialogPlacement(InterfaceLanguage language)
{
    if (language == InterfaceLanguage::Arabic)
        return {362, 23, 113, 453};
    if (language == InterfaceLanguage::Russian)
        return {290, 626, 98, 432};
    return {290, 626, 98, 432}; // the design positions
}

// Every language other than Russian gets the Arabic text, including the state in which none is
// chosen.
QString notWholeAyaNumberMessage(InterfaceLanguage language)
{
    if (language == InterfaceLanguage::Russian)
        return QStringLiteral("Номер аята должен быть целым числом.");
    return QStringLiteral("يجب أن يكون رقم الآية عددًا صحيحًا.");
}

Ttrans_options_frm::Ttrans_options_frm(QWidget *owner, ResLibHandle library,
                                       InterfaceLanguage language, Ttrans_dm_fm &dataModule,
                                       Ttrans_rep_fm &report, int sora)
    : ModalWindow(owner), m_library(std::move(library)), m_language(language), m_module(dataModule),
      m_report(report)
{
    // Form design.
    setObjectName(QStringLiteral("trans_options_frm"));
    setWindowTitle(QStringLiteral("Quran"));
    setFixedSize(clientSize);
    // Right-to-left direction affects text and the insides of the controls, but does not mirror
    // positions set with move or setGeometry. That is why the placement per language is given in
    // plain pixels.
    setLayoutDirection(Qt::RightToLeft);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(13);
    setFont(font);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    // rect() has the full client size only because setFixedSize ran before.
    Panel1->setGeometry(rect());
    fillColour(Panel1, 7580528);
    printOptions_im = addImage(Panel1, "printOptions_im", 17, 54);
    printOptionsTitle_im = addImage(Panel1, "printOptionsTitle_im", 266, 14);
    okButton_im = addImage(Panel1, "okButton_im", 538, 165);
    cancelButton_im = addImage(Panel1, "cancelButton_im", 65, 169);
    startSora_cb = addSurahList(Panel1, "startSora_cb", 432, 87);
    endSora_cb = addSurahList(Panel1, "endSora_cb", 98, 87);
    startAya_pn = addAyaPanel(Panel1, "startAya_pn", 290, 87, startAya_ed, startAya_ud,
                              "startAya_ed", "startAya_ud");
    endAya_pn =
        addAyaPanel(Panel1, "endAya_pn", 626, 87, endAya_ed, endAya_ud, "endAya_ed", "endAya_ud");

    // The picture buttons' hover handling.
    buttons = new PictureButtonGroup(
        this, [this] { return m_library; }, [this] { return m_language; });
    connect(buttons->add(okButton_im, resid::okFaces), &PictureButton::clicked, this,
            guarded([this] { okButton_imClick(); }, m_language));
    connect(buttons->add(cancelButton_im, resid::cancelFaces), &PictureButton::clicked, this,
            guarded([this] { cancelButton_imClick(); }, m_language));

    // A selection by the user runs the change handlers; one by the program does not.
    connect(startSora_cb, &QComboBox::activated, this,
            guarded([this] { startSora_cbChange(); }, m_language));
    connect(endSora_cb, &QComboBox::activated, this,
            guarded([this] { endSora_cbChange(); }, m_language));
    connect(startAya_ud, &UpDown::clicked, this,
            guarded([this] { startAya_udClick(); }, m_language));
    connect(endAya_ud, &UpDown::clicked, this, guarded([this] { endAya_udClick(); }, m_language));
    // textEdited fires for typing only, not for setText, so the handlers can rewrite the field
    // without calling themselves again. The lambda reads startSora when it runs and so checks
    // against the surah chosen at that moment.
    connect(startAya_ed, &QLineEdit::textEdited, this,
            guarded([this] { ayaEdited(startAya_ud, startAya_ed, startSora); }, m_language));
    connect(endAya_ed, &QLineEdit::textEdited, this,
            guarded([this] { ayaEdited(endAya_ud, endAya_ed, endSora); }, m_language));
    connect(startAya_ed, &QLineEdit::editingFinished, this,
            guarded([this] { ayaEditFinished(startAya_ud, startAya_ed, startSora); }, m_language));
    connect(endAya_ed, &QLineEdit::editingFinished, this,
            guarded([this] { ayaEditFinished(endAya_ud, endAya_ed, endSora); }, m_language));

    // Needs the lists, the images and the button group built above. It must precede nameControls,
    // which gives texts to the list items added here, and chooseSurah, whose selection it would
    // otherwise reset to the first surah.
    FormCreate();
    nameControls();

    // Tab in reading order: the range from its start to its end, then print and cancel.
    for (ImageControl *button : {okButton_im, cancelButton_im})
        button->setFocusPolicy(Qt::TabFocus);
    setTabOrder(startSora_cb, startAya_ed);
    setTabOrder(startAya_ed, endSora_cb);
    setTabOrder(endSora_cb, endAya_ed);
    setTabOrder(endAya_ed, okButton_im);
    setTabOrder(okButton_im, cancelButton_im);
    // The picture button with the keyboard wears a frame, as the index's chosen row does.
    m_focusMarker = new QFrame(Panel1);
    // The style sheet below selects the frame by this name; the two must change together.
    m_focusMarker->setObjectName(QStringLiteral("focusMarker"));
    m_focusMarker->setStyleSheet(QStringLiteral(
        "QFrame#focusMarker { border: 2px solid rgb(250, 240, 200); border-radius: 3px; "
        "background: transparent; }"));
    // The marker is raised above the button it surrounds and would take its mouse clicks without
    // this attribute.
    m_focusMarker->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_focusMarker->hide();
    // The signal covers the whole application, so markFocus also runs for focus changes in other
    // windows. Passing this as the context ends the connection with the dialog.
    connect(qApp, &QApplication::focusChanged, this, [this] { markFocus(); });
    if (isReaderSora(sora))
        chooseSurah(sora);

    // Centred on the screen.
    if (const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        // The available area leaves out task bars and docks. With its centre at (960, 520), the
        // 705 x 244 dialog moves to (608, 398).
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

Ttrans_options_frm::~Ttrans_options_frm() = default;

void Ttrans_options_frm::FormCreate()
{
    // Each picture on its own: a damaged one is reported and leaves its place empty, and the
    // dialog opens all the same.
    for (int item = 0; item < soraItemCount; ++item) {
        QImage picture;
        runGuarded([&] { picture = libraryJpeg(m_library, resid::surahItem(soraOfItem(item))); },
                   m_language);
        // Appended even when loading failed and the picture is null: the position in this list is
        // the item's index, and a skipped entry would shift every later surah's picture.
        soraNamePics.append(picture);
        // Added without text; nameControls sets the words once all items exist.
        startSora_cb->addItem(QString());
        endSora_cb->addItem(QString());
    }
    startSora_cb->setItemPictures(soraNamePics);
    endSora_cb->setItemPictures(soraNamePics);
    runGuarded([this] { loadResJpeg(m_library, printOptions_im, resid::printOptionsPicture); },
               m_language);
    runGuarded([this] { loadResJpeg(m_library, printOptionsTitle_im, resid::printOptionsTitle); },
               m_language);
    buttons->loadNormalFaces();
    startSora_cb->setCurrentIndex(0);
    endSora_cb->setCurrentIndex(0);
    // Setting the index in code does not run the change handlers, so the surah numbers belonging
    // to item 0 are set by hand.
    endSora = 1;
    startSora = 1;
}

// Every control's name and description for screen readers and the tooltips, in the interface
// language; the picture items of the surah lists get texts that are spoken and never drawn.
void Ttrans_options_frm::nameControls()
{
    applyControlTexts(this, TransOptionsTexts::controls(), m_language);
    for (PictureComboBox *list : {startSora_cb, endSora_cb})
        for (int item = 0; item < list->count(); ++item)
            list->setItemText(item, surahWords(soraOfItem(item), m_language));
    nameUpDownArrows(this, m_language);
}

// Moves the controls before the base class handles the event. Repeating it on a later show does no
// harm, since FormShow sets fixed left edges and keeps each control's own top.
void Ttrans_options_frm::showEvent(QShowEvent *event)
{
    FormShow();
    ModalWindow::showEvent(event);
}

bool Ttrans_options_frm::event(QEvent *event)
{
    // Comes each time the window becomes active, not just the first time. A font name that cannot
    // be loaded leaves the current font, and the event still goes on to the base class.
    if (event->type() == QEvent::WindowActivate)
        runGuarded([this] { FormActivate(); }, m_language);
    return ModalWindow::event(event);
}

void Ttrans_options_frm::FormShow()
{
    const PrintDialogPlacement place = printDialogPlacement(m_language);
    startAya_pn->move(place.startAyaLeft, startAya_pn->y());
    endAya_pn->move(place.endAyaLeft, endAya_pn->y());
    endSora_cb->move(place.endSoraLeft, endSora_cb->y());
    startSora_cb->move(place.startSoraLeft, startSora_cb->y());
}

void Ttrans_options_frm::FormActivate()
{
    // The interface font's face name; its character set (text 133) has no meaning to the
    // toolkit, which picks glyphs by the text's script.
    QFont dialogFont = font();
    // Only the family changes; the pixel size set in the constructor stays.
    dialogFont.setFamily(loadResText(m_library, resid::fontNameText));
    setFont(dialogFont);
}

// Makes the range one whole surah, from ayah 1 to its last. A surah the reader does not have
// leaves the selection as it is.
void Ttrans_options_frm::chooseSurah(int sora)
{
    if (!isReaderSora(sora))
        return;
    // The lists hold surah 1 followed by surah 78 onwards: 78 is item 1 and 82 is item 5.
    // soraChanged does the reverse, and both must agree with soraOfItem.
    const int item = sora == 1 ? 0 : sora - 77;
    startSora_cb->setCurrentIndex(item);
    endSora_cb->setCurrentIndex(item);
    // Called directly because setCurrentIndex does not emit activated. Both handlers put the ayah
    // back to 1, so the end ayah can be set only after them.
    startSora_cbChange();
    endSora_cbChange();
    endAya_ud->setPosition(ayaCount(sora));
    endAya_ed->setText(QString::number(ayaCount(sora)));
}

// Goes through the group's PictureButton instead of calling the handler, so a key press takes the
// path of a mouse click. An image the group does not know is ignored.
void Ttrans_options_frm::clickButton(ImageControl *control)
{
    if (PictureButton *button = buttons->button(control->objectName()))
        button->click();
}

void Ttrans_options_frm::markFocus()
{
    QWidget *focus = focusWidget();
    if (focus == okButton_im || focus == cancelButton_im) {
        // Marker and buttons are both children of Panel1, so the geometry needs no conversion.
        // Growing it by 3 pixels on each side puts the 2 pixel border outside the picture with a
        // gap of 1.
        m_focusMarker->setGeometry(focus->geometry().adjusted(-3, -3, 3, 3));
        m_focusMarker->raise();
        m_focusMarker->show();
    } else {
        m_focusMarker->hide();
    }
}

void Ttrans_options_frm::keyPressEvent(QKeyEvent *event)
{
    // The Enter key of the numeric keypad carries the keypad modifier, which is therefore masked
    // out; with Ctrl, Alt or Shift held the key is left to the base class.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool onCancel = focusWidget() == cancelButton_im;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Enter prints from anywhere in the dialog except the cancel button, where it cancels.
        clickButton(onCancel ? cancelButton_im : okButton_im);
        return;
    }
    if (plain && event->key() == Qt::Key_Escape) {
        clickButton(cancelButton_im);
        return;
    }
    if (plain && event->key() == Qt::Key_Space &&
        (focusWidget() == okButton_im || onCancel)) {
        // The condition has established that the focus is on one of the two ImageControls, which
        // the cast relies on.
        clickButton(static_cast<ImageControl *>(focusWidget()));
        return;
    }
    ModalWindow::keyPressEvent(event);
}

// Restarts one end of the range at ayah 1 of the surah now selected and stores its number in sora,
// a reference to startSora or endSora that the other handlers use as their limit.
void Ttrans_options_frm::soraChanged(PictureComboBox *combo, UpDown *upDown, QLineEdit *edit,
                                     int &sora)
{
    upDown->setMinimum(1);
    // Back to 1 before the maximum changes, so that a position from a longer surah does not lie
    // beyond the end of a shorter one.
    upDown->setPosition(1);
    // Item 0 is surah 1; from item 1 on the number is the index plus 77, so item 5 gives 82.
    sora = combo->currentIndex() == 0 ? 1 : combo->currentIndex() + 77;
    edit->clear();
    upDown->setMaximum(ayaCount(sora));
    edit->setText(QString::number(upDown->position()));
}

void Ttrans_options_frm::startSora_cbChange()
{
    soraChanged(startSora_cb, startAya_ud, startAya_ed, startSora);
}

void Ttrans_options_frm::endSora_cbChange()
{
    soraChanged(endSora_cb, endAya_ud, endAya_ed, endSora);
}

void Ttrans_options_frm::upDownClicked(UpDown *upDown, QLineEdit *edit, int sora)
{
    if (upDown->position() == 0)
        return;
    // The up-down has its surah's maximum only after soraChanged has run, so the limit is applied
    // here as well, and before the number is shown.
    if (upDown->position() > ayaCount(sora))
        upDown->setPosition(ayaCount(sora));
    edit->setText(QString::number(upDown->position()));
}

void Ttrans_options_frm::startAya_udClick()
{
    upDownClicked(startAya_ud, startAya_ed, startSora);
}

void Ttrans_options_frm::endAya_udClick()
{
    upDownClicked(endAya_ud, endAya_ed, endSora);
}

// A typed number above the surah's last ayah becomes that ayah at once; the arrows then step
// on from the number shown.
void Ttrans_options_frm::ayaEdited(UpDown *upDown, QLineEdit *edit, int sora)
{
    // Text that is not a number is left alone while typing; printing reports it if it is still
    // there.
    const std::optional<int> typed = parseAyaNumber(edit->text());
    if (!typed)
        return;
    if (*typed > ayaCount(sora))
        edit->setText(QString::number(ayaCount(sora)));
    // The typed value is clamped again because it still holds the original number: 405 in a surah
    // of 40 ayahs shows 40 and puts the arrows on 40. A typed 0 leaves the arrows where they were
    // until the field is left.
    if (*typed >= 1)
        upDown->setPosition(clampAya(sora, *typed));
}

// A number below 1 becomes ayah 1 when the field is left.
void Ttrans_options_frm::ayaEditFinished(UpDown *upDown, QLineEdit *edit, int sora)
{
    // Runs on leaving the field and not while typing, so the user is not interrupted. Unreadable
    // text stays for the print button to report.
    const std::optional<int> typed = parseAyaNumber(edit->text());
    if (!typed || *typed >= 1)
        return;
    edit->setText(QString::number(clampAya(sora, *typed)));
    upDown->setPosition(clampAya(sora, *typed));
}

// Nothing here closes the dialog, so another range can be printed after the preview.
void Ttrans_options_frm::okButton_imClick()
{
    const std::optional<int> startAya = parseAyaNumber(startAya_ed->text());
    const std::optional<int> endAya = parseAyaNumber(endAya_ed->text());
    if (!startAya || !endAya) {
        // Leaves before anything is changed: the fields keep what was typed and the work table is
        // not filled.
        showMessage(notWholeAyaNumberMessage(m_language));
        return;
    }
    // The numbers as they are printed, each within its surah.
    startAya_ed->setText(QString::number(clampAya(startSora, *startAya)));
    endAya_ed->setText(QString::number(clampAya(endSora, *endAya)));

    // Comes before the link and the report, because the report takes its records from this table
    // in the table's order.
    fillPrintWorkTable(m_module, {{startSora, *startAya}, {endSora, *endAya}},
                       WorkTableWrite::FileWhenWritable);
    // A named local, so the link lasts until the handler returns. Collecting the records depends
    // on it: the translation table has to stand on the record that matches each working record.
    const TranslationLink link(m_module);
    const TranslationReport report =
        m_report.generate(m_module, m_library, QDate::currentDate(), m_language);
    m_report.preview(this, report);
}

void Ttrans_options_frm::cancelButton_imClick()
{
    close();
}

void openPrintRangeDialog(QWidget *owner, const ResLibHandle &library, InterfaceLanguage lang,
                          int sora)
{
    // Tables that were missing when the run started are looked for again: their error says
    // which one is missing.
    if (!trans_dm_fm && trans_rep_fm)
        createPrintingDataModule(trans_rep_fm->parent());
    // Checked after the attempt to create the data module. It also catches a null report form, for
    // which no attempt is made, so both pointers can be dereferenced below.
    if (!trans_dm_fm || !trans_rep_fm)
        throw std::runtime_error("The printing data module has not been created");
    openModal(trans_options_frm, owner, library, lang, *trans_dm_fm, *trans_rep_fm, sora);
}
