// The sound device of the running reader: Qt Multimedia's player on the default audio output.
#pragma once

#include "playback/audiodevice.h"

class QAudioOutput;
class QMediaPlayer;

// Makes Qt Multimedia use its FFmpeg backend (the GStreamer one cannot play the reader's MP3
// files here). Call it before the first media object of the run exists; a backend chosen in
// the environment is kept.
void selectMediaBackend();

class QtAudioDevice : public AudioDevice
{
    Q_OBJECT
public:
    explicit QtAudioDevice(QObject *parent = nullptr);
    ~QtAudioDevice() override;

    // Loads the file and waits until it is loaded or refused, in a local event loop that
    // lets no user input through (timers and posted events, notices among them, do run);
    // refuses at once when there is no audio output at all, since the backend of Qt 6.4
    // crashes when it plays without one.
    quint32 open(const QString &fileName) override;
    quint32 close() override;
    quint32 play() override;
    quint32 pause() override;
    quint32 resume() override;
    quint32 stop() override;
    quint32 mode(AudioMode &mode) const override;
    quint32 position(quint32 &ms) const override;
    quint32 length(quint32 &ms) const override;
    // The texts of loading and playback failures carry the backend's own words.
    QString errorText(quint32 code) const override;

    // How long open() waits for a file to load.
    static constexpr int loadTimeoutMs = 10000;

private:
    using State = DeviceState;
    void createPlayer();
    void unload();
    void onStatusChanged();
    void onError();

    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    State m_state = State::Closed;
    quint32 m_length = 0;
    quint32 m_stoppedAt = 0; // the position of a stopped sound
    QString m_backendText;
};
