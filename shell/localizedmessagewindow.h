// The localized message window: one line of text and an OK button, both worded by the
// interface library, in the library's interface font. The surah index shows it when the user
// picks a surah that the reader does not contain.
#pragma once

#include "shell/modalwindow.h"
#include "shell/resourcelibrary.h"

class QLabel;
class QPushButton;

class Tmessage_loc_frm : public ModalWindow
{
    Q_OBJECT
public:
    Tmessage_loc_frm(QWidget *owner, ResLibHandle library);

    QLabel *information_lb = nullptr;
    QPushButton *ok_bt = nullptr;

public slots:
    void ok_btClick();

protected:
    // Escape closes the message as OK does; Enter presses OK.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();

    ResLibHandle m_library;
};

// The localized message window while it is open.
extern Tmessage_loc_frm *message_loc_frm;

// Shows the localized message modally over `owner` with the texts of `library` and returns
// when the user has closed it. A font text of the library that is not a number goes to the
// standard exception report; the window is shown all the same, with the texts it was designed
// with.
void showMessageLoc(QWidget *owner, const ResLibHandle &library);
