#include "reading/readingcontrols.h"

#include "reading/pageview.h"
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

bool ReadingControls::bind(const QHash<QString, QWidget *> &made, QString *missing)
{
    bool whole = true;
    const auto take = [&]<typename T>(T *&member, const char *name) {
        member = qobject_cast<T *>(made.value(QLatin1String(name)));
        if (!member && whole) {
            whole = false;
            if (missing)
                *missing = QLatin1String(name);
        }
    };
#define QURAN_BIND_CONTROL(Type, name) take(name, #name);
    QURAN_READING_CONTROLS(QURAN_BIND_CONTROL)
#undef QURAN_BIND_CONTROL
    return whole;
}
