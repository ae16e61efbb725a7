#ifndef VIDEOPROBE_H
#define VIDEOPROBE_H

// What GStreamer makes of a video file's streams, asked apart from the
// player: the player tells only that a picture is missing, not which codec
// no installed plugin decodes.

#include <QSize>
#include <QStringList>
#include <functional>

class QWidget;

namespace VideoProbe {

struct Streams
{
    bool complete = false; // every stream was found and its start decoded in time
    bool picture = false; // a video stream decodes into pictures
    QStringList undecodedVideo; // codecs of the video streams no installed plugin decodes
    QStringList undecodedOther; // the same of its other streams (sound, subtitles)
    QStringList gstreamerSays; // GStreamer's own errors and warnings, or why it was not asked
};

// Decodes the start of each stream of `path`, showing and playing nothing;
// waits at most `timeoutMs` and lets events other than user input through,
// the window that asks holding its busy guard. A name that is no regular file
// is not handed to GStreamer.
Streams probe(const QString &path, int timeoutMs, QWidget *window);

// Whether GStreamer takes the start of the regular file `path` for a still
// picture (a PNG, a JPEG): the player shows it as a frame, but nothing plays.
bool isStillPicture(const QString &path);

// The size of the pictures of the first video stream of the regular file
// `path`, as its container and stream headers tell it, found without
// decoding; empty where GStreamer finds none within `timeoutMs`. It is asked
// on a thread of its own, which a stalled read may hold beyond the wait:
// meanwhile events run, the window that asks holding its busy guard, and
// the wait ends as soon as `cancelled` says so.
QSize pictureSize(const QString &path, int timeoutMs, QWidget *window,
                  const std::function<bool()> &cancelled = {});

// Keeps the automatic choice of a sound output from sinks that wait for a
// sound server that is not there: JACK's sink retries its server for up to
// 100 s, on the thread that hands the player its video. Such a sink is then
// used only where asked for by name.
void avoidWaitingAudioSinks();
// The sinks the automatic choice of a sound output tries, best first.
QStringList automaticAudioSinks();

// Whether GStreamer's libav plugins (Debian's gstreamer1.0-libav) are installed.
bool libavInstalled();

} // namespace VideoProbe

#endif // VIDEOPROBE_H
