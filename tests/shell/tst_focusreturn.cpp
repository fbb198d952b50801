// The keyboard back to the window a child window came from: the owner of a closed child is
// activated again once the child has gone, unless a modal window still stands above it; a
// window without an owner, and a tooltip, give nothing back.
#include "shell/focusreturn.h"
#include "tests/common/testregistry.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

class FocusReturnTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Installed once; the reader's application object does the same at its start.
        FocusReturn::install();
        FocusReturn::install();
    }

    void owners()
    {
        QWidget owner;
        QDialog child(&owner);
        QWidget inner(&child);
        QWidget alone;
        QCOMPARE(FocusReturn::ownerOf(&child), &owner);
        QCOMPARE(FocusReturn::ownerOf(&inner), nullptr); // not a window
        QCOMPARE(FocusReturn::ownerOf(&alone), nullptr);
        QCOMPARE(FocusReturn::ownerOf(nullptr), nullptr);
    }

    // The child closes while another window holds the keyboard (as when the window system
    // gives it to nobody): the owner is active again afterwards.
    void ownerActiveAgainAfterTheChildCloses()
    {
        QWidget owner;
        owner.setWindowTitle(QStringLiteral("owner"));
        owner.resize(200, 100);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QWidget stranger;
        stranger.resize(50, 50);
        stranger.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stranger));

        QDialog child(&owner);
        child.resize(100, 50);
        child.show();
        child.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&child));
        stranger.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&stranger));
        child.close();
        QTRY_COMPARE(QApplication::activeWindow(), &owner);
    }

    // A modal window still above the owner keeps the keyboard.
    void modalAboveKeepsIt()
    {
        QWidget owner;
        owner.resize(200, 100);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QDialog modal(&owner);
        modal.setModal(true);
        modal.show();
        modal.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&modal));
        QVERIFY(!FocusReturn::giveBack(&owner));
        QDialog box(&modal);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.close();
        // The box's owner, the modal window, gets it back, and the owner below stays behind.
        QTRY_COMPARE(QApplication::activeWindow(), &modal);
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), &modal);
        modal.close();
        QTRY_COMPARE(QApplication::activeWindow(), &owner);
        QVERIFY(FocusReturn::giveBack(&owner));
        owner.hide();
        QVERIFY(!FocusReturn::giveBack(&owner));
        QVERIFY(!FocusReturn::giveBack(nullptr));
    }
};

QURAN_TEST(FocusReturnTest)

#include "tst_focusreturn.moc"
