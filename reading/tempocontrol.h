// The recitation's tempo in the reading window: two small picture steps, slower and faster,
// with the tempo between them ("0.75×"), drawn in the colours of the window's artwork. Keys [
// and ] take the same steps. It tells screen readers and its tooltips what it does in the
// interface language; the window hands the tempo to the sound device and keeps it.
#pragma once

#include "shell/interfacelanguage.h"

#include <QAbstractButton>
#include <QWidget>

class TempoStep : public QAbstractButton
{
    Q_OBJECT
public:
    TempoStep(bool faster, QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(22, 22); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_faster;
};

class TempoControl : public QWidget
{
    Q_OBJECT
public:
    explicit TempoControl(InterfaceLanguage language, QWidget *parent = nullptr);

    double tempo() const { return m_tempo; }
    // Shows `tempo` (put on a step) without signalling.
    void setTempo(double tempo);
    // One step slower or faster, signalled when it changes.
    void slower();
    void faster();

    TempoStep *slowerButton() const { return m_slower; }
    TempoStep *fasterButton() const { return m_faster; }
    // "0.75×", as shown.
    QString valueText() const;

signals:
    void tempoChosen(double tempo);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void choose(double tempo);
    void describe();

    InterfaceLanguage m_language;
    double m_tempo = 1.0;
    TempoStep *m_slower = nullptr;
    TempoStep *m_faster = nullptr;
};
