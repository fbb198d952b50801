// The reading window's controls, named as the window's design names them and declared once,
// here: the layout table (reading/readinglayout) says where each stands and of what kind, the
// window makes them from it, and bind() takes each one by its name.
#pragma once

#include "shell/interfacelanguage.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>

class ImageControl;
class PageView;
class PictureComboBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QSlider;
class QWidget;
class UpDown;

// X(type, name) for every control of the layout table the window keeps a pointer to.
#define QURAN_READING_CONTROLS(X) \
    X(ImageControl, main_services_im) \
    X(PageView, PaintBox1) \
    X(ImageControl, soraPich_im) \
    X(ImageControl, partPich_im) \
    X(PictureComboBox, sora_cb) \
    X(QFrame, Panel2) \
    X(QLineEdit, aya_ed) \
    X(UpDown, aya_ud) \
    X(QLineEdit, pageNum_ed) \
    X(QLabel, pageNum_lb) \
    X(QSlider, TrackBar1) \
    X(QLabel, highlightFactor_lb) \
    X(PictureComboBox, telawaBy_cb) \
    X(QComboBox, langNames_cb) \
    X(QScrollArea, ScrollBox1) \
    X(ImageControl, Image2) \
    X(QLabel, currTime_lb) \
    X(QCheckBox, ayaAndTargamaSound_rb) \
    X(QRadioButton, continuePlay_rb) \
    X(QRadioButton, ayaAya_rb) \
    X(QRadioButton, continueAya_rb) \
    X(QFrame, fromAya_pn) \
    X(QFrame, toAya_pn) \
    X(QFrame, NoOfAyaRepeat_pn) \
    X(QFrame, times_pn) \
    X(QFrame, delay_pn) \
    X(QLineEdit, fromAya_ed) \
    X(QLineEdit, toAya_ed) \
    X(QLineEdit, NoOfAyaRepeat_ed) \
    X(QLineEdit, times_ed) \
    X(QLineEdit, delay_ed) \
    X(UpDown, fromAya_ud) \
    X(UpDown, toAya_ud) \
    X(UpDown, NoOfAyaRepeat_ud) \
    X(UpDown, times_ud) \
    X(UpDown, delay_ud) \
    X(QLineEdit, ayaRepeatFinished_ed) \
    X(QLineEdit, targamaRepeatFinished_ed) \
    X(ImageControl, color_control_im) \
    X(ImageControl, dumy_im) \
    X(ImageControl, telawa_control_im) \
    X(ImageControl, targama_control_im) \
    X(ImageControl, printTargama_im) \
    X(ImageControl, quranIndex_im) \
    X(ImageControl, playTargamaSoun_bt) \
    X(ImageControl, help_im) \
    X(ImageControl, color_bt_im) \
    X(ImageControl, nextHalf_im) \
    X(ImageControl, prevHalf_im) \
    X(ImageControl, close_bt) \
    X(ImageControl, group_bt_im) \
    X(ImageControl, repeatAya_bt_im) \
    X(ImageControl, currentPage_bt_im) \
    X(ImageControl, firstSora_bt_im) \
    X(ImageControl, prevSora_bt_im) \
    X(ImageControl, stop_bt_im) \
    X(ImageControl, playAya_bt_im) \
    X(ImageControl, pause_bt_im) \
    X(ImageControl, nextSora_bt_im) \
    X(ImageControl, lastSora_bt_im)

// The colour of the option panels and the reciter list (a Windows colour value).
inline constexpr std::uint32_t optionPanelColour = 7188334;

// Makes every control of the layout table in `window` for `language`: of its kind, named, placed
// and shown as the table says, inside its parent control where it names one. Returned by name.
QHash<QString, QWidget *> makeReadingControls(QWidget *window, InterfaceLanguage language);

// The pictures built into the program that the window shows, by name (builtinImage): the
// background, the hover captions and the current-page picture.
QStringList readingWindowBuiltinPictures(InterfaceLanguage language);

// Tab goes from the page to what acts on it, then round the panels, in the reading direction
// of `language` within each row: the transport row, the half-page row, the tempo, the left
// panel, the right panel, the translation, and last the top bar.
void orderTabStops(QWidget *window, InterfaceLanguage language);

// Fills the background of `widget` with the Windows colour value `colour`.
void fillWith(QWidget *widget, std::uint32_t colour);

struct ReadingControls
{
#define QURAN_READING_CONTROL(Type, name) Type *name = nullptr;
    QURAN_READING_CONTROLS(QURAN_READING_CONTROL)
#undef QURAN_READING_CONTROL

    // Takes every control from `made` (the controls by their object names). False, naming the
    // first control that is missing or of another kind in `missing`, when one is.
    bool bind(const QHash<QString, QWidget *> &made, QString *missing = nullptr);
};
