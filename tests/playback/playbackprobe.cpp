// Plays one file through Qt Multimedia with a recorder in place of the message boxes, lets
// it play, then prints what the user would have seen and the player's mode. The tests run it in an
// environment without a sound server, which the test program itself cannot leave.
#include "playback/audioplayer.h"
#include "playback/qtaudiodevice.h"
#include "tests/common/recordingdialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

int main(int argc, char **argv)
{
    selectMediaBackend();
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    RecordingDialogs dialogs;
    QtAudioDevice device;
    TaudioPlayer player(device);
    player.playAya(NoticeReceiver::AyaEnd, QString::fromLocal8Bit(argv[1]));
    // Gives a sound that did start the time to play, or to bring the backend down.
    QEventLoop loop;
    QObject::connect(&player, &TaudioPlayer::notice, &loop, &QEventLoop::quit);
    QTimer::singleShot(player.opened() ? int(player.length()) + 3000 : 0, &loop, &QEventLoop::quit);
    loop.exec();
    QTextStream out(stdout);
    for (const RecordingDialogs::Shown &s : dialogs.shown)
        out << s.caption << '|' << s.text << '\n';
    out << "beeps " << dialogs.beeps << '\n';
    out << "mode " << int(player.getMode()) << '\n';
    return 0;
}
