// The tempo control of the reading window: its two steps (clicked and held at the ends), the
// value it shows in each language, and what it tells screen readers.
#include "reading/tempocontrol.h"
#include "tests/common/testregistry.h"

#include <QSignalSpy>
#include <QTest>

class TempoControlTest : public QObject
{
    Q_OBJECT

private slots:
    void steps()
    {
        for (const InterfaceLanguage language :
             {InterfaceLanguage::Arabic, InterfaceLanguage::Russian}) {
            TempoControl control(language);
            control.resize(121, 30);
            control.show();
            QVERIFY(QTest::qWaitForWindowExposed(&control));
            control.setTempo(0.75);
            QSignalSpy chosen(&control, &TempoControl::tempoChosen);
            QTest::mouseClick(control.fasterButton(), Qt::LeftButton);
            QCOMPARE(control.tempo(), 0.8);
            QCOMPARE(chosen.count(), 1);
            QCOMPARE(chosen.first().first().toDouble(), 0.8);
            QTest::mouseClick(control.slowerButton(), Qt::LeftButton);
            QTest::mouseClick(control.slowerButton(), Qt::LeftButton);
            QCOMPARE(control.tempo(), 0.7);
            const bool russian = language == InterfaceLanguage::Russian;
            QCOMPARE(control.valueText(), russian ? QStringLiteral("0,70×") : QStringLiteral("0.70×"));
            QVERIFY(control.accessibleName().contains(control.valueText()));
            QVERIFY(!control.slowerButton()->accessibleName().isEmpty());
            // In Arabic the slower step stands at the right, where reading begins.
            QCOMPARE(control.slowerButton()->x() > control.fasterButton()->x(), !russian);
            // At the slowest the slower step is off, and nothing more is chosen.
            control.setTempo(0.5);
            QVERIFY(!control.slowerButton()->isEnabled());
            chosen.clear();
            control.slower();
            QCOMPARE(chosen.count(), 0);
            QCOMPARE(control.tempo(), 0.5);
        }
    }
};

QURAN_TEST(TempoControlTest)
#include "tst_tempocontrol.moc"
