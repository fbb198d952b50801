/*
 * Builds the reading window's widgets from the layout's list of controls, ties them to typed
 * members and sets their tab order. makeReadingControls makes one widget per entry and returns
 * them by name; bind looks members up in that hash, and orderTabStops finds widgets under the
 * window by object name. The control's name is thus the key shared by all the steps, and a name
 * changed in one place has to be changed in the others.
 */
#include "reading/readingcontrols.h"

#include "content/wincolor.h"
#include "reading/pageview.h"
#include "reading/readinglayout.h"
#include "shell/artwork/builtinartwork.h"
#include "shell/imagecontrol.h"
#include "shell/picturecombobox.h"
#include "shell/updown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <algorithm>

namespace {

// The background, the hover captions and the current-page picture are built into the program.
bool showsBuiltinPicture(const ReadingLayout::Control &c)
{
    using ReadingLayout::Kind;
    return c.kind == Kind::Background || c.kind == Kind::Caption ||
           c.name == QLatin1String("currentPage_bt_im");
}

} // namespace

QStringList readingWindowBuiltinPictures(InterfaceLanguage language)
{
    QStringList names;
    // The same test decides in makeReadingControls which controls get a built-in picture, so this
    // list and the pictures set there stay in step.
    for (const ReadingLayout::Control &c : ReadingLayout::controls(language))
        if (showsBuiltinPicture(c))
            names << c.name;
    return names;
}

QHash<QString, QWidget *> makeReadingControls(QWidget *window, InterfaceLanguage language)
{
    QHash<QString, QWidget *> made;
    using ReadingLayout::Kind;
    for (const ReadingLayout::Control &c : ReadingLayout::controls(language)) {
        QWidget *parent = window;
        if (!c.parent.isEmpty()) {
            // A parent has to stand before its children in the layout: a name not made yet is not
            // found, and the child then lands on the window itself. Children of a scroll area go
            // on its inner widget, as they would not scroll otherwise.
            QWidget *owner = made.value(c.parent);
            if (auto *scroll = qobject_cast<QScrollArea *>(owner))
                parent = scroll->widget();
            else if (owner)
                parent = owner;
        }
        // Each kind needs a case that sets this, because the lines after the switch use it without
        // a test.
        QWidget *widget = nullptr;
        switch (c.kind) {
        case Kind::Background:
        case Kind::Picture:
        case Kind::PictureButton:
        case Kind::Caption: {
            auto *image = new ImageControl(parent);
            if (showsBuiltinPicture(c))
                image->setPicture(builtinImage(c.name));
            widget = image;
            break;
        }
        case Kind::PaintBox:
            widget = new PageView(parent);
            break;
        case Kind::Edit: {
            auto *edit = new QLineEdit(parent);
            edit->setFrame(false);
            // AlignAbsolute keeps the text on the left in a right-to-left layout too, where
            // AlignLeft alone would be mirrored.
            edit->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
            widget = edit;
            break;
        }
        case Kind::UpDown:
            widget = new UpDown(parent);
            break;
        case Kind::Label:
            widget = new QLabel(parent);
            break;
        case Kind::Combo:
            // The class made here has to suit the type bind expects under this name, or its cast
            // gives null.
            if (c.name == QLatin1String("langNames_cb"))
                widget = new QComboBox(parent);
            else
                widget = new PictureComboBox(parent);
            break;
        case Kind::Panel: {
            auto *panel = new QFrame(parent);
            panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            panel->setLineWidth(2);
            fillWith(panel, optionPanelColour);
            widget = panel;
            break;
        }
        case Kind::TrackBar:
            widget = new QSlider(Qt::Horizontal, parent);
            break;
        case Kind::RadioButton:
            widget = new QRadioButton(parent);
            break;
        case Kind::CheckBox:
            widget = new QCheckBox(parent);
            break;
        case Kind::ScrollBox: {
            auto *scroll = new QScrollArea(parent);
            // The inner widget needs no parent, since setWidget takes ownership. It has to exist
            // by now because later controls ask for it as their parent.
            scroll->setWidget(new QWidget);
            widget = scroll;
            break;
        }
        }
        widget->setObjectName(c.name);
        widget->setGeometry(c.rect);
        // Captions start hidden whatever their layout entry says.
        widget->setVisible(!c.hidden && c.kind != Kind::Caption);
        made.insert(c.name, widget);
    }

    return made;
}

void fillWith(QWidget *widget, std::uint32_t colour)
{
    // Widgets differ in the role they paint their background with, so all three get the colour.
    // Without auto-fill a plain child widget would let its parent show through.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, winColor(colour));
    palette.setColor(QPalette::Base, winColor(colour));
    palette.setColor(QPalette::Button, winColor(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

bool ReadingControls::bind(const QHash<QString, QWidget *> &made, QString *missing)
{
    bool whole = true;
    const auto take = [&]<typename T>(T *&member, const char *name) {
        // The member becomes null both when the name is absent and when the widget is of another
        // class. Binding goes on after a failure, but only the first name is reported: if the
        // second and fifth fail, missing holds the second.
        member = qobject_cast<T *>(made.value(QLatin1String(name)));
        if (!member && whole) {
            whole = false;
            if (missing)
                *missing = QLatin1String(name);
        }
    };
// The member's own name is turned into the lookup text, so it has to be spelt exactly as in the
// layout.
#define QURAN_BIND_CONTROL(Type, name) take(name, #name);
    QURAN_READING_CONTROLS(QURAN_BIND_CONTROL)
#undef QURAN_BIND_CONTROL
    return whole;
}

void orderTabStops(QWidget *window, InterfaceLanguage language)
{
    // The order of the groups is fixed here; within a group the position on screen decides, not
    // the order of the names.
    static const std::initializer_list<const char *> groups[] = {
        {"PaintBox1"},
        {"firstSora_bt_im", "prevSora_bt_im", "stop_bt_im", "playAya_bt_im", "pause_bt_im",
         "nextSora_bt_im", "lastSora_bt_im"},
        {"prevHalf_im", "currentPage_bt_im", "pageNum_ed", "nextHalf_im"},
        {"tempoSlower_bt", "tempoFaster_bt"},
        {"color_bt_im", "sora_cb", "aya_ed", "telawaBy_cb", "dueCount_bt"},
        {"TrackBar1", "ayaAndTargamaSound_rb", "continuePlay_rb", "ayaAya_rb", "continueAya_rb",
         "repeatAya_bt_im", "fromAya_ed", "toAya_ed", "NoOfAyaRepeat_ed", "times_ed", "delay_ed"},
        {"ScrollBox1", "playTargamaSoun_bt"},
        {"quranIndex_im", "printTargama_im", "help_im", "group_bt_im", "close_bt"},
    };
    const bool rightToLeft = language == InterfaceLanguage::Arabic;
    const auto *ayaArrows = window->findChild<UpDown *>(QStringLiteral("aya_ud"));
    QWidget *previous = nullptr;
    // Carries the last stop over from group to group, so that the whole window forms one chain.
    auto follow = [&previous](QWidget *w) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    };
    for (const auto &group : groups) {
        std::vector<QWidget *> stops;
        for (const char *name : group) {
            if (auto *w = window->findChild<QWidget *>(QLatin1String(name)))
                stops.push_back(w);
        }
        // Top to bottom, and along a row (controls less than a line apart) in the reading
        // direction.
        std::stable_sort(stops.begin(), stops.end(), [window, rightToLeft](QWidget *a, QWidget *b) {
            // Controls may have different parents, so positions are compared in the window's
            // coordinates.
            const QPoint p = a->mapTo(window, QPoint()), q = b->mapTo(window, QPoint());
            // Tops at 100 and 112 count as one row and are ordered by x; tops at 100 and 125 are
            // ordered by height. In Arabic a control at x 300 comes before one at x 40 in its row.
            if (qAbs(p.y() - q.y()) >= 20)
                return p.y() < q.y();
            return rightToLeft ? p.x() > q.x() : p.x() < q.x();
        });
        for (QWidget *w : stops) {
            follow(w);
            // The arrow buttons are not in the groups; they are put in right after their edit
            // field, wherever sorting placed it.
            if (w->objectName() == QLatin1String("aya_ed") && ayaArrows) {
                follow(ayaArrows->upButton());
                follow(ayaArrows->downButton());
            }
        }
    }
}
