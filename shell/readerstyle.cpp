#include "shell/readerstyle.h"

#include <QWidget>

namespace readerstyle {

QString styleSheet()
{
    // Colours as the artwork and the guide use them; buttons green with cream words and a gold
    // rim, lighter under the mouse and darker when pressed, as the picture buttons change face.
    return QStringLiteral(R"(
QDialog, QMessageBox { background: #fefff1; color: #163024; border: 2px solid #bc923a; }
QLabel { color: #163024; background: transparent; }
QPushButton, QToolButton {
    background: #1c543c; color: #fefff1; border: 1px solid #bc923a; border-radius: 7px;
    padding: 4px 14px; min-height: 20px; font-weight: bold; }
QToolBar QToolButton { padding: 2px 5px; min-height: 0; font-weight: normal; border-radius: 5px; }
QPushButton:hover, QToolButton:hover { background: #2b7353; }
QPushButton:pressed, QToolButton:pressed { background: #12382a; }
QPushButton:focus, QToolButton:focus { border: 2px solid #e8c870; }
QPushButton:disabled, QToolButton:disabled { background: #9fb3a6; color: #eef2ea; }
QLineEdit { background: #ffffff; color: #163024; border: 1px solid #bc923a; border-radius: 4px;
    padding: 2px 4px; selection-background-color: #1c543c; selection-color: #fefff1; }
QLineEdit:focus { border: 2px solid #1c543c; }
QTreeView, QListView, QTableView { background: #fefff1; alternate-background-color: #eef6e8;
    color: #163024; border: 1px solid #bc923a; selection-background-color: #1c543c;
    selection-color: #fefff1; }
QHeaderView::section { background: #d6e8cc; color: #1c543c; border: 0;
    border-bottom: 1px solid #bc923a; padding: 3px 6px; font-weight: bold; }
QToolBar { background: #d6e8cc; border: 0; border-bottom: 2px solid #bc923a; spacing: 4px;
    padding: 3px; }
QToolBar::separator { background: #bc923a; width: 1px; margin: 3px 6px; }
QMenu { background: #fefff1; color: #163024; border: 2px solid #bc923a; padding: 3px; }
QMenu::item { padding: 4px 22px 4px 22px; border-radius: 4px; }
QMenu::item:selected { background: #1c543c; color: #fefff1; }
QMenu::item:disabled { color: #9aa79f; }
QMenu::separator { height: 1px; background: #bc923a; margin: 3px 8px; }
QLabel#ayahMenuTitle { color: #1c543c; border-bottom: 1px solid #bc923a; }
QToolTip { background: #fefff1; color: #163024; border: 1px solid #bc923a; }
QTabWidget::pane { background: #fefff1; border: 1px solid #bc923a; top: -1px; }
QTabWidget > QWidget, QScrollArea > QWidget > QWidget { background: #fefff1; }
QTabBar::tab { background: #d6e8cc; color: #1c543c; border: 1px solid #bc923a;
    padding: 4px 12px; margin: 0 1px; border-top-left-radius: 5px; border-top-right-radius: 5px; }
QTabBar::tab:selected { background: #fefff1; font-weight: bold; border-bottom-color: #fefff1; }
QTabBar::tab:focus { border: 2px solid #e8c870; }
)");
}

void apply(QWidget *window)
{
    if (window)
        window->setStyleSheet(styleSheet());
}

} // namespace readerstyle
