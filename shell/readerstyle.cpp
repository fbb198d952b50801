/*
 * Builds the Qt style sheet for the reader's dialogs and controls, in day or night colours, and
 * puts it on windows. The sheet is a template whose colours are @ names, which styleSheet(bool)
 * swaps for values from the swatch table. One flag for the whole program holds the current choice:
 * setNight() sets it, and styleSheet() and apply() read it. Changing the flag restyles nothing by
 * itself, so a window already styled needs apply() again.
 */
#include "shell/readerstyle.h"

#include <QWidget>

namespace readerstyle {

namespace {

// Starts as day. The saved night setting is not read here, so the caller has to pass it to
// setNight() before the first apply().
bool nightOn = false;

// The sheet's colours by name, by day and by night. By night the paper is the night page's,
// the words light, the buttons keep the artwork's green and gold.
struct Swatch
{
    // Includes the @ and must not begin with the name of an earlier entry, because the names are
    // replaced in table order: after @gold, a name @goldrim would be left as #bc923arim.
    const char *name;
    const char *day;
    const char *night;
};
// @heading and @green are the same colour by day but separate names, because by night headings
// turn light to stand out on the dark paper while the buttons stay green.
constexpr Swatch swatches[] = {
    {"@paper", "#fefff1", "#181e1b"},      {"@text", "#163024", "#e8e2cc"},
    {"@gold", "#bc923a", "#bc923a"},       {"@green", "#1c543c", "#1c543c"},
    {"@buttontext", "#fefff1", "#fefff1"}, {"@hover", "#2b7353", "#2b7353"},
    {"@pressed", "#12382a", "#0d281e"},    {"@focus", "#e8c870", "#e8c870"},
    {"@offface", "#9fb3a6", "#34433b"},    {"@offtext", "#eef2ea", "#7f8b84"},
    {"@field", "#ffffff", "#0f1411"},      {"@alternate", "#eef6e8", "#1f2823"},
    {"@mist", "#d6e8cc", "#26362d"},       {"@heading", "#1c543c", "#a9d6b8"},
    {"@grey", "#9aa79f", "#66726b"},
};

// Colours as the artwork and the guide use them; buttons green with cream words and a gold
// rim, lighter under the mouse and darker when pressed, as the picture buttons change face.
const char sheet[] = R"(
QDialog, QMessageBox { background: @paper; color: @text; border: 2px solid @gold; }
QLabel { color: @text; background: transparent; }
QPushButton, QToolButton {
    background: @green; color: @buttontext; border: 1px solid @gold; border-radius: 7px;
    padding: 4px 14px; min-height: 20px; font-weight: bold; }
QToolBar QToolButton { padding: 2px 5px; min-height: 0; font-weight: normal; border-radius: 5px; }
QPushButton:hover, QToolButton:hover { background: @hover; }
QPushButton:pressed, QToolButton:pressed { background: @pressed; }
QPushButton:focus, QToolButton:focus { border: 2px solid @focus; }
QPushButton:disabled, QToolButton:disabled { background: @offface; color: @offtext; }
QLineEdit { background: @field; color: @text; border: 1px solid @gold; border-radius: 4px;
    padding: 2px 4px; selection-background-color: @green; selection-color: @buttontext; }
QLineEdit:focus { border: 2px solid @heading; }
QTreeView, QListView, QTableView { background: @paper; alternate-background-color: @alternate;
    color: @text; border: 1px solid @gold; selection-background-color: @green;
    selection-color: @paper; }
QHeaderView::section { background: @mist; color: @heading; border: 0;
    border-bottom: 1px solid @gold; padding: 3px 6px; font-weight: bold; }
QToolBar { background: @mist; border: 0; border-bottom: 2px solid @gold; spacing: 4px;
    padding: 3px; }
QToolBar::separator { background: @gold; width: 1px; margin: 3px 6px; }
QMenu { background: @paper; color: @text; border: 2px solid @gold; padding: 3px; }
QMenu::item { padding: 4px 22px 4px 22px; border-radius: 4px; }
QMenu::item:selected { background: @green; color: @buttontext; }
QMenu::item:disabled { color: @grey; }
QMenu::separator { height: 1px; background: @gold; margin: 3px 8px; }
QLabel#ayahMenuTitle { color: @heading; border-bottom: 1px solid @gold; }
QToolTip { background: @paper; color: @text; border: 1px solid @gold; }
QTabWidget::pane { background: @paper; border: 1px solid @gold; top: -1px; }
QTabWidget > QWidget, QScrollArea > QWidget > QWidget { background: @paper; }
QTabBar::tab { background: @mist; color: @heading; border: 1px solid @gold;
    padding: 4px 12px; margin: 0 1px; border-top-left-radius: 5px; border-top-right-radius: 5px; }
QTabBar::tab:selected { background: @paper; font-weight: bold; border-bottom-color: @paper; }
QTabBar::tab:focus { border: 2px solid @focus; }
)";

} // namespace

QString styleSheet(bool night)
{
    QString text = QString::fromLatin1(sheet);
    // Each occurrence of a name is replaced: by night, background: @paper becomes background:
    // #181e1b. A name in the sheet without an entry here would stay in the text, where Qt cannot
    // read it as a colour.
    for (const Swatch &swatch : swatches)
        text.replace(QLatin1String(swatch.name), QLatin1String(night ? swatch.night : swatch.day));
    return text;
}

QString styleSheet()
{
    return styleSheet(nightOn);
}

void setNight(bool on)
{
    nightOn = on;
}

bool night()
{
    return nightOn;
}

// Replaces the sheet the window itself had; its child widgets follow it too, as Qt passes style
// sheets down. A null window is ignored.
void apply(QWidget *window)
{
    if (window)
        window->setStyleSheet(styleSheet());
}

} // namespace readerstyle
