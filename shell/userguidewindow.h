// The user guide: the local HTML page of the interface language, found in the "doc" folder
// beside the program file (not in the working directory), shown in a maximized window. The
// page is loaded anew whenever the window is exposed, so uncovering the window brings the
// guide back to its top.
#pragma once

#include "shell/interfacelanguage.h"
#include "shell/modalwindow.h"

#include <QCoreApplication>
#include <QString>
#include <QUrl>

class QTextBrowser;

// The guide page below `programDir`: "doc/ara/userguide.htm" for Arabic,
// "doc/rus/userguide_RU.htm" for Russian, each folder and file found without regard to letter
// case. For any other language, the folder itself.
QString userGuidePath(const QString &programDir, InterfaceLanguage language);
// The page's file address ("file:///opt/reader/doc/ara/userguide.htm").
QUrl userGuideUrl(const QString &programDir, InterfaceLanguage language);
// What the window shows in place of a page that is not there.
QString userGuideNotFoundHtml(InterfaceLanguage language, const QString &path);

class Tnobza_frm : public ModalWindow
{
    Q_OBJECT
public:
    Tnobza_frm(QWidget *owner, InterfaceLanguage language,
               QString programDir = QCoreApplication::applicationDirPath());

    QUrl address() const { return userGuideUrl(m_programDir, m_language); }
    // How many times the guide has been loaded.
    int navigations() const { return m_navigations; }

    QTextBrowser *browser = nullptr;

public slots:
    // Loads the guide page from the top, or the not-found text.
    void navigate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape closes the guide.
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void watchExposure();

    InterfaceLanguage m_language;
    QString m_programDir;
    int m_navigations = 0;
    bool m_navigationQueued = false;
    bool m_watching = false;
};

// The user guide window while it is open.
extern Tnobza_frm *nobza_frm;

// Shows the guide of `language` modally over `owner`; returns when the user has closed it.
void openUserGuide(QWidget *owner, InterfaceLanguage language,
                   const QString &programDir = QCoreApplication::applicationDirPath());
