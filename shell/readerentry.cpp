#include "readerentry.h"

#include "imagecontrol.h"
#include "interfacelanguage.h"
#include "readerapplication.h"
#include "resourcelibrary.h"

#include <QWidget>

int runReader(ReaderApplication &app)
{
    try {
        interfaceLang = chooseInterfaceLanguage();
        startResLib = loadLanguageLibrary(interfaceLang);
        if (!startResLib)
            return app.exec(); // the failure has asked the loop to end at once

        // Until the start window exists: its client area with the start picture only.
        QWidget window;
        window.setObjectName(QStringLiteral("main_frm2"));
        window.setWindowTitle(QStringLiteral("Quran"));
        window.resize(795, 582);
        auto *background = new ImageControl(&window);
        background->setObjectName(QStringLiteral("main_im"));
        background->setAlignedToParent(true);
        background->setStretch(true);
        loadResJpeg(startResLib, background, 174);
        window.show();
        return app.exec();
    } catch (const std::exception &error) {
        showException(error);
    } catch (...) {
        showException(QString());
    }
    return 0;
}
