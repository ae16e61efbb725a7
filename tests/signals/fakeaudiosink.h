#ifndef FAKEAUDIOSINK_H
#define FAKEAUDIOSINK_H

// An audio sink the test plays by hand: it pulls bytes from the device it
// was started on only when told to, and notifies after each pull, the way
// QAudioOutput does in pull mode. Installing FakeAudioSinks makes every
// window's new sinks fake ones (or none: a machine without a sound device).

#include "audiosink.h"

#include <QIODevice>
#include <QList>
#include <QPointer>

class FakeAudioSink : public AudioSink
{
public:
    explicit FakeAudioSink(QObject *parent)
        : AudioSink(parent)
    {
    }

    void start(QIODevice *device) override
    {
        m_device = device;
        ++starts;
        setState(QAudio::ActiveState);
    }
    void suspend() override
    {
        if (m_state == QAudio::ActiveState)
            setState(QAudio::SuspendedState);
    }
    void resume() override
    {
        if (m_state == QAudio::SuspendedState)
            setState(QAudio::ActiveState);
    }
    void stop() override
    {
        m_device = nullptr;
        setState(QAudio::StoppedState);
    }
    QAudio::State state() const override { return m_state; }
    QAudio::Error error() const override { return QAudio::NoError; }
    void setNotifyInterval(int ms) override { notifyInterval = ms; }

    // Pulls up to `bytes` more while active, then notifies.
    void play(qint64 bytes)
    {
        if (m_state == QAudio::ActiveState && m_device)
            m_device->read(bytes);
        emit notify();
    }
    // Pulls until the device's read position is `byte`, then notifies.
    void playTo(qint64 byte)
    {
        play(m_device ? byte - m_device->pos() : 0);
    }
    QIODevice *device() const { return m_device; }

    int starts = 0;
    int notifyInterval = 0;
    QList<QAudio::State> states;

private:
    void setState(QAudio::State state)
    {
        if (state == m_state)
            return;
        m_state = state;
        states.append(state);
        emit stateChanged(state);
    }

    QIODevice *m_device = nullptr;
    QAudio::State m_state = QAudio::StoppedState;
};

// While it lives, sinks are fake ones (or, with `device` false, none at all),
// and AudioSink::canPlay answers accordingly.
class FakeAudioSinks
{
public:
    explicit FakeAudioSinks(bool device = true)
    {
        m_previous = AudioSink::setFactory(
            [this, device](const QAudioFormat &format, QObject *parent) -> AudioSink * {
                // A sink without a parent is AudioSink::canPlay's probe.
                (parent ? formats : probes).append(format);
                if (!device)
                    return nullptr;
                auto *sink = new FakeAudioSink(parent);
                if (parent)
                    m_last = sink;
                return sink;
            });
    }
    ~FakeAudioSinks() { AudioSink::setFactory(m_previous); }
    FakeAudioSinks(const FakeAudioSinks &) = delete;
    FakeAudioSinks &operator=(const FakeAudioSinks &) = delete;

    // The sink made last, while it exists.
    FakeAudioSink *last() const { return m_last; }
    QList<QAudioFormat> formats; // of the sinks made
    QList<QAudioFormat> probes; // asked by AudioSink::canPlay

private:
    AudioSink::Factory m_previous;
    QPointer<FakeAudioSink> m_last;
};

#endif // FAKEAUDIOSINK_H
