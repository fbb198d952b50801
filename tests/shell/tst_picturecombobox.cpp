// The lists of pictures (surahs, reciters): the open list stays within the screen wherever
// the list stands, and an item narrower than the list shows no strip of the panel's colour
// beside its picture.
#include "shell/picturecombobox.h"
#include "tests/common/testregistry.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

// A list like the reading window's surah list: 38 items 22 high, pictures 108 wide on white,
// the list itself on a green panel.
std::unique_ptr<PictureComboBox> surahList(QWidget *parent)
{
    auto combo = std::make_unique<PictureComboBox>(parent);
    combo->setGeometry(20, 0, 137, 28);
    QPalette green = combo->palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        green.setColor(role, QColor(0x5E, 0x80, 0x70));
    combo->setPalette(green);
    combo->setItemHeight(22);
    QList<QImage> pictures;
    for (int i = 0; i < 38; ++i) {
        QImage picture(108, 21, QImage::Format_RGB32);
        picture.fill(Qt::white);
        pictures << picture;
        combo->addItem(QString());
    }
    combo->setItemPictures(pictures);
    return combo;
}

} // namespace

class PictureComboBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void openListWithinTheScreen_data()
    {
        QTest::addColumn<double>("where"); // the list's place, as a share of the screen height
        QTest::addColumn<int>("current");
        QTest::newRow("near the top, first item") << 0.1 << 0;
        QTest::newRow("in the middle, last item") << 0.5 << 37;
        QTest::newRow("near the bottom, first item") << 0.9 << 0;
    }
    void openListWithinTheScreen()
    {
        QFETCH(double, where);
        QFETCH(int, current);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget window;
        window.setGeometry(screen.left() + 100, screen.top() + int(screen.height() * where) - 14,
                           200, 40);
        const auto combo = surahList(&window);
        combo->move(20, 6);
        combo->setCurrentIndex(current);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        combo->showPopup();
        QWidget *popup = combo->view()->window();
        QTRY_VERIFY(popup->isVisible());
        QVERIFY2(screen.contains(popup->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 outside the screen")
                                .arg(popup->x())
                                .arg(popup->y())
                                .arg(popup->width())
                                .arg(popup->height())));
        combo->hidePopup();
    }

    void noStripBesideThePictures()
    {
        QWidget window;
        window.resize(200, 60);
        const auto combo = surahList(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        const QImage shown = combo->view()->viewport()->grab().toImage();
        const QRect first = combo->view()->visualRect(combo->model()->index(0, 0));
        QVERIFY(first.width() > 108);
        // Beside the picture, in the middle of the item: the pictures' white, not the panel.
        const QColor beside = shown.pixelColor(first.right() - 3, first.center().y());
        QCOMPARE(beside, QColor(Qt::white));
        combo->hidePopup();
    }
};

QURAN_TEST(PictureComboBoxTest)
#include "tst_picturecombobox.moc"
