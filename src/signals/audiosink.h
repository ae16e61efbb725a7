#ifndef AUDIOSINK_H
#define AUDIOSINK_H

// Where the Signals browser sends its audio: the default output device
// through QAudioOutput in pull mode. The browser sees only this interface, so
// a machine without a sound device, and the tests, can put another sink in.

#include <QAudio>
#include <QAudioFormat>
#include <QObject>
#include <functional>

class QIODevice;

class AudioSink : public QObject
{
    Q_OBJECT
public:
    // Makes the sink for a format; null when nothing can play it.
    using Factory = std::function<AudioSink *(const QAudioFormat &format, QObject *parent)>;

    // A sink for the format on the default output device, or what the
    // installed factory makes; null when there is no device or the device
    // cannot play the format.
    static AudioSink *create(const QAudioFormat &format, QObject *parent);
    // Whether create() would give a sink for the format: the device is
    // asked, or the installed factory for a sink without a parent, which is
    // deleted at once.
    static bool canPlay(const QAudioFormat &format);
    // Installs a factory (an empty one restores the device's) and returns the previous one.
    static Factory setFactory(Factory factory);

    // As QAudioOutput: start pulls the bytes from the device until stop.
    virtual void start(QIODevice *device) = 0;
    virtual void suspend() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
    virtual QAudio::State state() const = 0;
    virtual QAudio::Error error() const = 0;
    virtual void setNotifyInterval(int ms) = 0;

signals:
    // Another interval of audio has been processed.
    void notify();
    void stateChanged(QAudio::State state);

protected:
    explicit AudioSink(QObject *parent)
        : QObject(parent)
    {
    }
};

#endif // AUDIOSINK_H
