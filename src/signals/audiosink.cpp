/*
 * Chooses what audio is played through: an installed factory if there is one, otherwise the
 * default output device, provided it supports the format. Making a sink and asking whether one can
 * be made take the same two branches, so their answers agree while factory and device stay the
 * same. The factory is one static variable shared by the public functions.
 */
#include "audiosink.h"

#include "appconfig.h"

#include <QAudioDeviceInfo>
#include <QAudioOutput>
#include <QDebug>
#include <memory>

namespace {

// The default output device through QAudioOutput.
class DeviceAudioSink : public AudioSink
{
public:
    DeviceAudioSink(const QAudioDeviceInfo &device, const QAudioFormat &format, QObject *parent)
        : AudioSink(parent)
        , m_output(new QAudioOutput(device, format, this))
    {
        // Signal to signal: the output's own signals are passed on, so users connect to the
        // AudioSink alone.
        connect(m_output, &QAudioOutput::notify, this, &AudioSink::notify);
        connect(m_output, &QAudioOutput::stateChanged, this, &AudioSink::stateChanged);
    }

    void start(QIODevice *device) override { m_output->start(device); }
    void suspend() override { m_output->suspend(); }
    void resume() override { m_output->resume(); }
    void stop() override { m_output->stop(); }
    QAudio::State state() const override { return m_output->state(); }
    QAudio::Error error() const override { return m_output->error(); }
    void setNotifyInterval(int ms) override { m_output->setNotifyInterval(ms); }

private:
    // A child of this sink, so Qt deletes it along with the sink.
    QAudioOutput *m_output;
};

// The default output device where it plays the format; a null one otherwise.
QAudioDeviceInfo deviceFor(const QAudioFormat &format)
{
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultOutputDevice();
    if (device.isNull() || !device.isFormatSupported(format))
        return QAudioDeviceInfo();
    return device;
}

AudioSink *deviceSink(const QAudioFormat &format, QObject *parent)
{
    if (appConfig.isDeveloper())
        qDebug() << "List of supported codecs:"
                 << QAudioDeviceInfo::defaultOutputDevice().supportedCodecs();
    const QAudioDeviceInfo device = deviceFor(format);
    if (device.isNull())
        return nullptr;
    return new DeviceAudioSink(device, format, parent);
}

AudioSink::Factory &installedFactory()
{
    // Built on first use, so it exists whenever a factory is installed. It starts empty, which
    // selects the device.
    static AudioSink::Factory factory;
    return factory;
}

} // namespace

AudioSink *AudioSink::create(const QAudioFormat &format, QObject *parent)
{
    const Factory &factory = installedFactory();
    return factory ? factory(format, parent) : deviceSink(format, parent);
}

bool AudioSink::canPlay(const QAudioFormat &format)
{
    const Factory &factory = installedFactory();
    if (!factory)
        return !deviceFor(format).isNull();
    const std::unique_ptr<AudioSink> sink(factory(format, nullptr));
    return sink != nullptr;
}

AudioSink::Factory AudioSink::setFactory(Factory factory)
{
    // Copied before the assignment overwrites it. Handing the result back to setFactory restores
    // the earlier state, an empty factory included.
    Factory previous = installedFactory();
    installedFactory() = std::move(factory);
    return previous;
}
