/*
 * Registers or removes the database alias of the reader, either from the command line without a
 * window or through a small form for each task. The command line is judged before any Qt
 * application object exists, because the outcome decides which kind is created. Both ways end in
 * registerAlias() or removeAliasIfPresent(), which load the registry file, change it in memory and
 * save it. Errors travel as exceptions and are caught at the edge, where a command prints them and
 * a form shows them. The forms share the layout helpers, and setUpForm() has to run before labels
 * are added.
 */
#include "tools/aliastools.h"

#include "content/wincolor.h"
#include "shell/readerapplication.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace aliastools {

// The exact spelling wins; otherwise the first folder whose name differs only in case is taken.
// With db_AMA on disk the result is <workingDir>/db_AMA. If neither exists, the path with DB_ama
// is returned all the same, so a result does not prove that the folder is there. The path is only
// as absolute as workingDir.
QString aliasPathFor(const QString &workingDir)
{
    // A folder copied from Windows may spell the table folder in another case: register it
    // as it is spelled on disk, so that the path works as registered.
    const QString folder = QStringLiteral("DB_ama");
    QString name = folder;
    if (!QFileInfo(workingDir + QLatin1Char('/') + folder).isDir()) {
        const QStringList entries =
            QDir(workingDir).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &entry : entries) {
            if (entry.compare(folder, Qt::CaseInsensitive) == 0) {
                name = entry;
                break;
            }
        }
    }
    return workingDir + QLatin1Char('/') + name;
}

// Returns whether there was an alias to remove. If there was none, the file is not saved, so it is
// left untouched. Exceptions from loading or saving pass on to the caller.
bool removeAliasIfPresent(AliasRegistry &registry)
{
    registry.load();
    if (!registry.remove(aliasName))
        return false;
    registry.save();
    return true;
}

// Replaces an earlier entry of the same name, so running it twice leaves one alias. Loading comes
// first so that the save writes the changed registry and not just this entry; if loading throws,
// the save is never reached and the file stays as it is.
DatabaseAlias registerAlias(AliasRegistry &registry, const QString &workingDir)
{
    registry.load();
    // The result is ignored on purpose: having no earlier entry is as good as having removed it.
    registry.remove(aliasName);
    const DatabaseAlias alias{aliasName, aliasPathFor(workingDir), aliasDriver};
    registry.add(alias);
    registry.save();
    return alias;
}

namespace {

void print(std::FILE *to, const QString &text)
{
    // The converted bytes are a temporary that lives until the end of this statement, long enough
    // for fputs.
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), to);
}

// Runs a window-less action; returns the exit status.
template <typename Action> int runCommand(int argc, char **argv, const char *program, Action action)
{
    // A core application needs no display, so the command also works in a plain terminal or a
    // script.
    QCoreApplication app(argc, argv);
    try {
        // The action runs to its end before anything is printed, so a failed one leaves standard
        // output empty. Its message goes to standard error after the program's name, and the
        // status is 1.
        print(stdout, action());
        return 0;
    } catch (const std::exception &error) {
        print(stderr, QStringLiteral("%1: %2").arg(QLatin1String(program),
                                                   QString::fromUtf8(error.what())));
        return 1;
    }
}

} // namespace

// Returns the arguments that are left once the toolkit's are dropped, without the program name.
// For "linkdb -platform offscreen --register" that is just --register. It is needed because no
// application object has yet taken Qt's options out of argv.
QStringList ownArguments(int argc, char **argv)
{
    // The toolkit's own options, as every Qt program takes them, with one dash or two. Those
    // of the first list take a value, as the next argument or after '='.
    static const QStringList withValue = {
        QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"), QStringLiteral("geometry"),
        QStringLiteral("qwindowtitle"),    QStringLiteral("title"),
        QStringLiteral("qwindowicon"),     QStringLiteral("icon"),
        QStringLiteral("display"),         QStringLiteral("name"),
        QStringLiteral("style"),           QStringLiteral("stylesheet"),
        QStringLiteral("session"),         QStringLiteral("qmljsdebugger")};
    static const QStringList flags = {QStringLiteral("reverse"), QStringLiteral("nograb"),
                                      QStringLiteral("dograb"), QStringLiteral("widgetcount"),
                                      QStringLiteral("testability")};
    QStringList own;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        QString name = arg;
        if (name.startsWith(QLatin1String("--")))
            name.remove(0, 2);
        else if (name.startsWith(QLatin1Char('-')))
            name.remove(0, 1);
        else {
            own << arg;
            continue;
        }
        // Only the part before '=' is looked up: "-style=fusion" gives the key style and takes up
        // one argument, while "-style fusion" takes up two.
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        const QString key = equals < 0 ? name : name.left(equals);
        if (withValue.contains(key)) {
            // If the option stands last and its value is missing, this steps past argc and the
            // loop simply ends.
            if (equals < 0)
                ++i; // its value
        } else if (!flags.contains(key)) {
            // Unknown options are kept with their dashes, so the caller can compare them with its
            // own or complain about them. A lone "-" or "--" leaves an empty key and is kept too.
            own << arg;
        }
    }
    return own;
}

namespace {

// Returns -1 to go on with the window, else the exit status of a handled command line.
int handleArguments(int argc, char **argv, const char *program, const char *option,
                    const char *description, int &commandOut)
{
    // -1 is returned both for the window and for the program's own option; commandOut is 1 only
    // for the latter. Callers must therefore look at the status first and then at commandOut.
    commandOut = 0;
    const QStringList args = ownArguments(argc, argv);
    if (args.isEmpty())
        return -1;
    // All the texts are filled in by one call, so a percent sign in one of them is not taken for
    // another place to fill. Padding to 17 characters lines up the descriptions: "(no arguments)"
    // has 14 and gets 3 spaces.
    const QString usage =
        QStringLiteral("Usage: %1 [%2 | --help]\n"
                       "  %3show the window\n"
                       "  %4%5\n"
                       "  %6show this text")
            .arg(QLatin1String(program), QLatin1String(option),
                 QStringLiteral("(no arguments)").leftJustified(17),
                 QString::fromLatin1(option).leftJustified(17), QLatin1String(description),
                 QStringLiteral("--help").leftJustified(17));
    // The option or --help must stand alone. Both together, or anything else, end below with the
    // usage on standard error and status 2, which differs from the 1 of a failed command.
    if (args.size() == 1 && args[0] == QLatin1String("--help")) {
        print(stdout, usage);
        return 0;
    }
    if (args.size() == 1 && args[0] == QLatin1String(option)) {
        commandOut = 1;
        return -1;
    }
    print(stderr, QStringLiteral("%1: unknown arguments\n%2").arg(QLatin1String(program), usage));
    return 2;
}

// The windows' design is in Windows pixels: outer sizes include a sizeable frame of 4 pixels
// on each side and a 26-pixel caption.
QSize clientSizeOf(int outerWidth, int outerHeight)
{
    // The width loses two frame sides, 4 + 4 = 8, and the height these and the caption, 8 + 26 =
    // 34. An outer size of 656 x 264 becomes 648 x 230.
    return {outerWidth - 8, outerHeight - 34};
}

QFont designFont(const QString &family, int pixelHeight)
{
    QFont font(family);
    // The size is set in pixels and not in points, so the text keeps its proportion to the pixel
    // positions of the design whatever the screen's resolution.
    font.setPixelSize(pixelHeight);
    return font;
}

struct LabelDesign
{
    const char *name;
    int left, top, width, height; // width 0: sized to its text
    QString text;
    QColor color; // invalid: the window's text colour
    QString family;
    int pixelHeight;
    std::optional<Qt::LayoutDirection> direction; // nullopt: the window's
};

// Creates the label as a child of the form, which owns and deletes it. The form must already have
// its size and reading direction, since both are used to place a label that is sized to its text.
QLabel *addLabel(QWidget *form, const LabelDesign &d)
{
    auto *label = new QLabel(d.text, form);
    label->setObjectName(QLatin1String(d.name));
    label->setFont(designFont(d.family, d.pixelHeight));
    if (d.direction)
        label->setLayoutDirection(*d.direction);
    if (d.color.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, d.color);
        label->setPalette(palette);
    }
    // Leading means the left edge in a left-to-right label and the right edge in a right-to-left
    // one, so one setting serves both languages.
    label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    if (d.width > 0) {
        label->setWordWrap(true);
        label->setGeometry(d.left, d.top, d.width, d.height);
    } else {
        label->adjustSize();
        int left = d.left;
        // An auto-sized right-to-left label grows to the left; the substitute fonts run wider
        // than the designed ones, so keep such a label inside the window (8 px from its edge,
        // as the left-hand labels keep from theirs).
        if (label->layoutDirection() == Qt::RightToLeft)
            left = std::min(left, form->width() - 8 - label->width());
        label->move(left, d.top);
    }
    return label;
}

// A push button whose caption follows the button's reading order: the painter's default
// takes the direction from the first letter, which would show "OK, موافق" left to right in a
// right-to-left window.
class ReadingOrderButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        painter.setLayoutDirection(layoutDirection());
        QStyleOptionButton option;
        // Takes over the button's text and its pressed, focused and disabled state, so that apart
        // from the direction it is drawn as a normal push button.
        initStyleOption(&option);
        painter.drawControl(QStyle::CE_PushButton, option);
    }
};

QPushButton *addButton(QWidget *form, const char *name, int left, int top, int width, int height,
                       const QString &text)
{
    auto *button = new ReadingOrderButton(text, form);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, top, width, height);
    button->setAutoDefault(false);
    return button;
}

// Gives the form its fixed client size, direction and font before any children exist. Children
// without settings of their own inherit the direction and font.
void setUpForm(QWidget *form, const QString &caption, QSize outer)
{
    form->setObjectName(QStringLiteral("Form1"));
    form->setWindowTitle(caption);
    form->setFixedSize(clientSizeOf(outer.width(), outer.height()));
    form->setLayoutDirection(Qt::RightToLeft);
    form->setFont(designFont(QStringLiteral("MS Sans Serif"), 11));
}

// The numbers are in Windows order with red in the lowest byte, the reverse of the usual RGB
// notation: 0x0000FF is red here and 0xFF0000 blue.
const QColor clRed = winColor(0x0000FF);
const QColor clBlue = winColor(0xFF0000);

} // namespace

// Returns the status of the command line if that settled the matter, else that of the command or
// of the window's event loop. Just one application object is made on each path, as Qt allows only
// one at a time.
int runLinkdb(int argc, char **argv)
{
    int command = 0;
    if (const int status = handleArguments(argc, argv, "linkdb", "--register",
                                           "register the alias and end", command);
        status >= 0)
        return status;
    if (command) {
        return runCommand(argc, argv, "linkdb", [] {
            AliasRegistry registry;
            // The command registers the table folder below the current folder, so it has to be
            // started from the installation folder.
            const DatabaseAlias alias = registerAlias(registry, QDir::currentPath());
            return QStringLiteral("Registered the database alias %1: PATH=%2, DEFAULT DRIVER=%3 "
                                  "(in %4)")
                .arg(alias.name, alias.path, alias.driver, registry.file());
        });
    }
    ReaderApplication app(argc, argv);
    alias::TForm1 form;
    form.show();
    return app.exec();
}

int runUnlinkdb(int argc, char **argv)
{
    int command = 0;
    if (const int status = handleArguments(argc, argv, "unlinkdb", "--remove",
                                           "remove the alias and end", command);
        status >= 0)
        return status;
    if (command) {
        return runCommand(argc, argv, "unlinkdb", [] {
            AliasRegistry registry;
            // A missing alias is no error: the message says so and the status is still 0, so the
            // command can be repeated.
            return removeAliasIfPresent(registry)
                       ? QStringLiteral("Removed the database alias %1 (from %2)")
                             .arg(aliasName, registry.file())
                       : QStringLiteral("The database alias %1 is not registered; nothing changed")
                             .arg(aliasName);
        });
    }
    ReaderApplication app(argc, argv);
    deleteAlias::TForm1 form;
    // The constructor has already tried the removal, so the form is asked before it is shown. When
    // it has ended at the start, no event loop is needed and the status is 0.
    if (form.endedAtStart())
        return 0;
    form.show();
    return app.exec();
}

} // namespace aliastools

namespace alias {

using namespace aliastools;

// The file and the folder are only stored here; the registry is not opened until the button is
// pressed. The class shares its name with the one in deleteAlias, and the namespaces keep the two
// apart.
TForm1::TForm1(QString registryFile, QString workingDir, QWidget *parent)
    : QWidget(parent), m_registryFile(std::move(registryFile)), m_workingDir(std::move(workingDir))
{
    // Form design.
    setUpForm(this, QStringLiteral("Creating the database Alias"), {656, 264});
    const QString sans = QStringLiteral("MS Sans Serif");
    const QString tahoma = QStringLiteral("Tahoma");
    // A width of 0 lets a heading take the size of its text, while the long paragraphs wrap inside
    // a fixed box. Each label states its direction, as the English ones would otherwise inherit
    // right to left from the form.
    const LabelDesign labels[] = {
        {"Label4", 543, 32, 0, 0, QStringLiteral("من فضلك اقرأ بعناية:"), clRed, sans, 13,
         Qt::RightToLeft},
        {"Label3", 117, 60, 465, 47,
         QStringLiteral("تشغيل هذا البرنامج سوف يؤدي إلى إعادة إنشاء معلم البيانات ولاينصح بتشغيل "
                        "هذا البرنامج إلا فقط في حال ظهور رسائل خطأ متعلقة بتعذر التعامل مع "
                        "قواعد البيانات اضغط موافق لتشغيل البرنامج أو خروج للخروج من البرنامج"),
         QColor(), tahoma, 12, Qt::RightToLeft},
        {"Label2", 8, 120, 0, 0, QStringLiteral("Please read curfly:"), clRed, sans, 13,
         Qt::LeftToRight},
        {"Label1", 117, 141, 465, 51,
         QStringLiteral("This program allow you to create the database alias, don't run this "
                        "program unless there was an errors regarding the database tables, press "
                        "ok to run or exit to exit"),
         QColor(), sans, 13, Qt::LeftToRight},
    };
    for (const LabelDesign &design : labels)
        addLabel(this, design);
    Button1 = addButton(this, "Button1", 80, 203, 97, 25, QStringLiteral("OK, موافق"));
    Button2 = addButton(this, "Button2", 463, 204, 97, 25, QStringLiteral("خروج ، Exit"));
    setTabOrder(Button1, Button2);
    Button1->setFocus();

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
}

// The registry is opened anew at each press, so a retry sees the file as it is then. The window
// closes only after a successful save; after an error it stays open for another try.
void TForm1::Button1Click()
{
    try {
        AliasRegistry registry(m_registryFile);
        registerAlias(registry, m_workingDir);
        close();
    } catch (const std::exception &error) {
        showException(error);
    }
}

void TForm1::Button2Click()
{
    close();
}

} // namespace alias

namespace deleteAlias {

using namespace aliastools;

// Builds the whole form first and tries the removal last, so that an error is reported on a
// finished window. The result is kept in m_endedAtStart.
TForm1::TForm1(QString registryFile, QWidget *parent)
    : QWidget(parent), m_registryFile(std::move(registryFile))
{
    // Form design.
    const QSize outer(589, 259);
    setUpForm(this, QStringLiteral("deleting database Alias"), outer);
    const QString sans = QStringLiteral("MS Sans Serif");
    const QString tahoma = QStringLiteral("Tahoma");
    // Labels with nullopt take the right-to-left direction of the form. That includes the
    // auto-sized first heading, so addLabel() keeps it off the right edge.
    const LabelDesign labels[] = {
        {"Label1", 480, 16, 0, 0, QStringLiteral("تحذير:"), clRed, sans, 19, std::nullopt},
        {"Label2", 88, 32, 385, 59,
         QStringLiteral("ضغط موافق سيؤدي إلى حذف معلم قواعد البيانات الخاصة بالبرنامج، ولذلك لن "
                        "تستطيع تشغيل البرنامج بعد ذلك، وإذا كانت هذا الشاشة ناتجة من طلب إزالة "
                        "البرنامج فاضغط موافق لكي يتم الغاء معلم قاعدة البيانات، حتى يمكن نك "
                        "تنزيل البرنامج بعد ذلك بدون حصول مشاكل"),
         clBlue, tahoma, 12, std::nullopt},
        {"Label4", 6, 114, 0, 0, QStringLiteral("Warning:"), clRed, sans, 19, Qt::LeftToRight},
        {"Label3", 96, 120, 385, 59,
         QStringLiteral("Pressing OK will permenantly delete the database Alias, this will make "
                        "the program not to working, so press Ok only if you UnInstall the "
                        "program, else press Exit."),
         clBlue, tahoma, 12, Qt::LeftToRight},
    };
    for (const LabelDesign &design : labels)
        addLabel(this, design);
    Button1 = addButton(this, "Button1", 368, 195, 75, 25, QStringLiteral("موافق Ok"));
    Button2 = addButton(this, "Button2", 128, 195, 75, 25, QStringLiteral("خروج Exit"));
    setTabOrder(Button1, Button2);
    Button1->setFocus();

    // Centred on the screen by its outer size.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - outer.width()) / 2,
             area.y() + (area.height() - outer.height()) / 2);
    }

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

    m_endedAtStart = FormCreate();
}

// Returns true when the removal went through without an error, also if there was no alias to
// remove, because the result of removeAliasIfPresent() is not looked at. After an error it shows
// the message and returns false.
bool TForm1::FormCreate()
{
    try {
        AliasRegistry registry(m_registryFile);
        removeAliasIfPresent(registry);
        return true;
    } catch (const std::exception &error) {
        showException(error);
        return false;
    }
}

// Repeats the removal with a newly loaded registry, for instance after the try in FormCreate()
// failed. An alias that is gone by now is no error, and the window closes just the same.
void TForm1::Button1Click()
{
    try {
        AliasRegistry registry(m_registryFile);
        removeAliasIfPresent(registry);
        close();
    } catch (const std::exception &error) {
        showException(error);
    }
}

void TForm1::Button2Click()
{
    close();
}

} // namespace deleteAlias
