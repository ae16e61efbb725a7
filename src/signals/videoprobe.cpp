// GStreamer's headers come first: Qt's keyword macros must not reach them.
#include "videoprobe.h"

#include "busyguard.h"
#include "fileread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <atomic>
#include <cstring>
#include <gst/base/gsttypefindhelper.h>
#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace VideoProbe {

namespace {

// The static's initialiser runs once even when two threads arrive together, which pictureSize's
// own thread relies on. A failure is kept as well: later calls return false without trying again.
bool gstreamerReady()
{
    static const bool ready = [] {
        GError *error = nullptr;
        if (!gst_init_check(nullptr, nullptr, &error)) {
            if (error)
                g_error_free(error);
            return false;
        }
        gst_pb_utils_init();
        return true;
    }();
    return ready;
}

// Deleters for std::unique_ptr, which does not call them on null, so a lookup that found nothing
// needs no check before its holder goes.
struct ObjectUnref
{
    void operator()(gpointer object) const { gst_object_unref(object); }
};
// Of GLib objects that are not GStreamer's (the discoverer and its answers).
struct GObjectUnref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct MessageUnref
{
    void operator()(GstMessage *message) const { gst_message_unref(message); }
};
struct Free
{
    void operator()(gpointer p) const { g_free(p); }
};
using Text = std::unique_ptr<gchar, Free>;

// Copies the text, so the caller still owns what it passed in. Null gives a null QString.
QString fromGst(const gchar *text)
{
    return QString::fromUtf8(text);
}

// The caps' media type names a codec that GStreamer has no words for; an
// AVI's FourCC names it for the user.
QString codecName(const GstCaps *caps)
{
    QString name = fromGst(Text(gst_pb_utils_get_codec_description(caps)).get());
    const GstStructure *structure = gst_caps_get_structure(caps, 0);
    const GValue *value = gst_structure_get_value(structure, "fourcc");
    if (value && (G_VALUE_HOLDS_UINT(value) || G_VALUE_HOLDS_INT(value))) {
        // The first character sits in the lowest byte: 0x34363248 gives 0x48, 0x32, 0x36, 0x34,
        // thus "H264". Bytes outside printable ASCII become "?", so the code keeps four
        // characters.
        const guint32 fourcc
            = G_VALUE_HOLDS_UINT(value) ? g_value_get_uint(value) : guint32(g_value_get_int(value));
        QString code;
        for (int i = 0; i < 4; ++i) {
            const char c = char((fourcc >> (8 * i)) & 0xFF);
            code += QChar::fromLatin1(c >= 0x20 && c < 0x7F ? c : '?');
        }
        name += QStringLiteral(" (FourCC %1)").arg(code);
    }
    return name;
}

// The caps must hold at least one structure, since the first is read unchecked; takeMissingDecoder
// turns away empty and ANY caps before it calls this.
bool isPicture(const GstCaps *caps)
{
    const gchar *type = gst_structure_get_name(gst_caps_get_structure(caps, 0));
    return g_str_has_prefix(type, "video/") || g_str_has_prefix(type, "image/");
}

struct Context
{
    GstElement *pipeline = nullptr;
    // Set on streaming threads while probe waits on its own, hence atomic. It is never set back,
    // so one decoded video stream is enough.
    std::atomic<bool> picture {false};
};

// On a streaming thread: each decoded stream runs into a sink of its own,
// so that the pipeline can preroll.
void onPadAdded(GstElement *, GstPad *pad, gpointer data)
{
    auto *context = static_cast<Context *>(data);
    if (GstCaps *caps = gst_pad_get_current_caps(pad)) {
        if (!gst_caps_is_empty(caps)
            && gst_structure_has_name(gst_caps_get_structure(caps, 0), "video/x-raw"))
            context->picture = true;
        gst_caps_unref(caps);
    }
    GstElement *sink = gst_element_factory_make("fakesink", nullptr);
    if (!sink)
        return;
    // Without this the sink would hold buffers back until their time on the clock; nothing is
    // being shown here.
    g_object_set(sink, "sync", FALSE, nullptr);
    // The bin takes over the new sink's floating reference, so the sink is not unreferenced here,
    // unlike the pad fetched from it.
    gst_bin_add(GST_BIN(context->pipeline), sink);
    GstPad *sinkPad = gst_element_get_static_pad(sink, "sink");
    gst_pad_link(pad, sinkPad);
    gst_object_unref(sinkPad);
    // The sink joins a pipeline already on its way to PAUSED but starts in NULL itself. Left
    // there, it would take no data and the preroll would not complete.
    gst_element_sync_state_with_parent(sink);
}

void takeMissingDecoder(GstMessage *message, Streams &streams)
{
    // The structure, and the caps read from it below, belong to the message and are not freed
    // here.
    const GstStructure *structure = gst_message_get_structure(message);
    if (g_strcmp0(gst_structure_get_string(structure, "type"), "decoder") != 0)
        return;
    const GValue *detail = gst_structure_get_value(structure, "detail");
    const GstCaps *caps
        = detail && GST_VALUE_HOLDS_CAPS(detail) ? gst_value_get_caps(detail) : nullptr;
    if (!caps || gst_caps_is_empty(caps) || gst_caps_is_any(caps))
        return;
    QStringList &list = isPicture(caps) ? streams.undecodedVideo : streams.undecodedOther;
    const QString name = codecName(caps);
    // Two streams of the same codec are named once to the user.
    if (!list.contains(name))
        list.append(name);
}

void takeError(GstMessage *message, Streams &streams)
{
    GError *error = nullptr;
    gchar *debug = nullptr;
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR)
        gst_message_parse_error(message, &error, &debug);
    else
        gst_message_parse_warning(message, &error, &debug);
    // The parse functions hand over copies of both the error and the debug text; the latter is not
    // shown, but must still be freed.
    g_free(debug);
    if (!error)
        return;
    const QString text = fromGst(error->message);
    g_error_free(error);
    if (!streams.gstreamerSays.contains(text))
        streams.gstreamerSays.append(text);
}

} // namespace

// Builds a pipeline around uridecodebin, takes it to PAUSED and gathers what the bus reports until
// an error, the end of the preroll or the timeout. On an early return complete and picture stay
// false, which refuse words as a plain "cannot be played" when no codec is named.
Streams probe(const QString &path, int timeoutMs, QWidget *window)
{
    // Events run while it waits.
    const BusyGuard busy(window);
    Streams streams;
    // GStreamer opens the file on this thread: never a named pipe or a device.
    QString reason;
    const HeldRegularFile file(path, &reason);
    if (!file.isOpen()) {
        streams.gstreamerSays.append(reason);
        return streams;
    }
    if (!gstreamerReady())
        return streams;
    const std::unique_ptr<GstElement, ObjectUnref> pipeline(gst_pipeline_new(nullptr));
    GstElement *decoder = gst_element_factory_make("uridecodebin", nullptr);
    if (!pipeline || !decoder) {
        // Until gst_bin_add takes it, the decoder belongs to no one else and has to be released on
        // each way out.
        if (decoder)
            gst_object_unref(decoder);
        return streams;
    }
    const Text uri(gst_filename_to_uri(QFile::encodeName(file.name()).constData(), nullptr));
    if (!uri) {
        gst_object_unref(decoder);
        return streams;
    }
    g_object_set(decoder, "uri", uri.get(), nullptr);
    gst_bin_add(GST_BIN(pipeline.get()), decoder);
    Context context;
    context.pipeline = pipeline.get();
    // Connected before the state changes, as pads may appear on a streaming thread as soon as it
    // does.
    g_signal_connect(decoder, "pad-added", G_CALLBACK(onPadAdded), &context);
    const std::unique_ptr<GstBus, ObjectUnref> bus(gst_element_get_bus(pipeline.get()));

    // PAUSED makes each sink wait for its first buffer, so the start of the streams is decoded
    // without playing on.
    gst_element_set_state(pipeline.get(), GST_STATE_PAUSED);
    const auto wanted = GstMessageType(GST_MESSAGE_ERROR | GST_MESSAGE_WARNING | GST_MESSAGE_ELEMENT
                                       | GST_MESSAGE_ASYNC_DONE);
    QElapsedTimer clock;
    clock.start();
    for (bool done = false; !done;) {
        // The limit covers the whole loop, not one message. Each wait is cut to 50 ms so that
        // events get their turn: with 15000 allowed and 14980 gone, the last wait is 20 ms.
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            break;
        const std::unique_ptr<GstMessage, MessageUnref> message(gst_bus_timed_pop_filtered(
            bus.get(), GstClockTime(qMin<qint64>(left, 50)) * GST_MSECOND, wanted));
        if (!message) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            continue;
        }
        switch (GST_MESSAGE_TYPE(message.get())) {
        case GST_MESSAGE_ELEMENT:
            // Not the end of the loop: other streams may lack a decoder too, and those that have
            // one can still preroll.
            if (gst_is_missing_plugin_message(message.get()))
                takeMissingDecoder(message.get(), streams);
            break;
        case GST_MESSAGE_WARNING:
            takeError(message.get(), streams);
            break;
        case GST_MESSAGE_ERROR:
            takeError(message.get(), streams);
            done = true;
            break;
        case GST_MESSAGE_ASYNC_DONE:
            // Reached when the sinks have prerolled. A warning or a missing decoder noted earlier
            // stays in the lists, so complete does not mean that all streams were decoded.
            streams.complete = true;
            done = true;
            break;
        default:
            break;
        }
    }
    // Stopping joins the streaming threads, the last users of the context.
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    streams.picture = context.picture;
    return streams;
}

// Judges by content, not by the file's suffix. A file that is empty, unreadable or of unknown type
// counts as no still picture.
bool isStillPicture(const QString &path)
{
    QFile file(path);
    if (!gstreamerReady() || !file.open(QIODevice::ReadOnly))
        return false;
    // As much as GStreamer's own type finding looks at to tell a format.
    QByteArray start = file.read(4096);
    if (start.isEmpty())
        return false;
    GstCaps *caps = gst_type_find_helper_for_data(
        nullptr, reinterpret_cast<const guint8 *>(start.constData()), gsize(start.size()), nullptr);
    if (!caps)
        return false;
    const bool still = !gst_caps_is_empty(caps)
        && g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps, 0)), "image/");
    gst_caps_unref(caps);
    return still;
}

namespace {

// Blocks until the discoverer answers, so pictureSize runs it on a separate thread. It touches no
// widget and returns its result by value.
QSize pictureSizeHere(const QString &path, int timeoutMs)
{
    QString reason;
    const HeldRegularFile file(path, &reason);
    if (!file.isOpen() || !gstreamerReady())
        return QSize();
    const Text uri(gst_filename_to_uri(QFile::encodeName(file.name()).constData(), nullptr));
    GError *error = nullptr;
    // The timeout is in nanoseconds and unsigned: 15000 ms becomes 15,000,000,000, while a
    // negative value would turn into an enormous one, hence the floor of 1 ms.
    const std::unique_ptr<GstDiscoverer, GObjectUnref> discoverer(
        gst_discoverer_new(GstClockTime(qMax(timeoutMs, 1)) * GST_MSECOND, &error));
    if (error)
        g_error_free(error);
    if (!uri || !discoverer)
        return QSize();
    // GLib wants a null error pointer going in, and the one above may just have been freed.
    error = nullptr;
    const std::unique_ptr<GstDiscovererInfo, GObjectUnref> info(
        gst_discoverer_discover_uri(discoverer.get(), uri.get(), &error));
    if (error)
        g_error_free(error);
    // An error alone does not end the search: whatever information came with it is still used.
    if (!info)
        return QSize();
    GList *videos = gst_discoverer_info_get_video_streams(info.get());
    QSize size;
    if (videos) {
        const auto *video = static_cast<GstDiscovererVideoInfo *>(videos->data);
        size = QSize(int(gst_discoverer_video_info_get_width(video)),
                     int(gst_discoverer_video_info_get_height(video)));
    }
    gst_discoverer_stream_info_list_free(videos);
    // A size with one side missing, such as 1920 x 0, becomes the plain empty size that
    // openingBytes counts as no pixels.
    return size.isEmpty() ? QSize() : size;
}

// What the thread that asks found, kept by both sides: the thread may end
// after the wait for it gave up.
struct Asked
{
    // Guards done and size, which are written together, so a reader that sees done also sees the
    // final size.
    std::mutex mutex;
    bool done = false;
    QSize size;
};

} // namespace

QSize pictureSize(const QString &path, int timeoutMs, QWidget *window,
                  const std::function<bool()> &cancelled)
{
    if (!gstreamerReady())
        return QSize();
    const BusyGuard busy(window);
    // The thread holds copies of this pointer, the path and the timeout, and nothing of this stack
    // frame, so it can outlive the call.
    const auto asked = std::make_shared<Asked>();
    try {
        std::thread([asked, path, timeoutMs] {
            const QSize size = pictureSizeHere(path, timeoutMs);
            // Locked after the slow part, so the waiting side is never held up by a stalled read.
            const std::lock_guard<std::mutex> locker(asked->mutex);
            asked->size = size;
            asked->done = true;
        }).detach();
    } catch (const std::system_error &) {
        return QSize(); // no thread to ask on
    }
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        {
            const std::lock_guard<std::mutex> locker(asked->mutex);
            if (asked->done)
                return asked->size;
        }
        // The discoverer's own time, and a little for its start and end.
        if (clock.hasExpired(qint64(timeoutMs) + 1000) || (cancelled && cancelled()))
            return QSize();
        // User input is let through here, unlike in probe, so that a click on Cancel can reach the
        // progress dialog and be seen by cancelled.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents returns at once when nothing is pending; the short sleep keeps the loop
        // from taking a whole processor.
        QThread::msleep(2);
    }
}

namespace {

// A sink that waits for its server: JACK's asks it again and again.
const char *const waitingAudioSinks[] = {"jackaudiosink"};

gboolean isAudioSink(GstPluginFeature *feature, gpointer)
{
    if (!GST_IS_ELEMENT_FACTORY(feature))
        return FALSE;
    const gchar *klass = gst_element_factory_get_metadata(GST_ELEMENT_FACTORY(feature),
                                                          GST_ELEMENT_METADATA_KLASS);
    // Matches both words anywhere in the class text, so "Sink/Audio" passes and "Source/Audio"
    // does not.
    return klass && std::strstr(klass, "Sink") && std::strstr(klass, "Audio") ? TRUE : FALSE;
}

} // namespace

void avoidWaitingAudioSinks()
{
    if (!gstreamerReady())
        return;
    for (const char *name : waitingAudioSinks) {
        if (GstPluginFeature *feature = gst_registry_lookup_feature(gst_registry_get(), name)) {
            // The rank changes in this process's registry, so it has to be set before a player
            // picks its sink.
            gst_plugin_feature_set_rank(feature, GST_RANK_NONE);
            gst_object_unref(feature);
        }
    }
}

QStringList automaticAudioSinks()
{
    QStringList names;
    if (!gstreamerReady())
        return names;
    GList *features = gst_registry_feature_filter(gst_registry_get(), isAudioSink, FALSE, nullptr);
    // Highest rank first, the order in which the names are returned.
    features = g_list_sort(features, gst_plugin_feature_rank_compare_func);
    for (GList *f = features; f; f = f->next) {
        auto *feature = static_cast<GstPluginFeature *>(f->data);
        // The automatic choice takes no sink ranked below marginal.
        if (gst_plugin_feature_get_rank(feature) >= GST_RANK_MARGINAL)
            names << fromGst(gst_plugin_feature_get_name(feature));
    }
    // Frees the list with its references to the features; the names were copied before.
    gst_plugin_feature_list_free(features);
    return names;
}

bool libavInstalled()
{
    if (!gstreamerReady())
        return false;
    const std::unique_ptr<GstPlugin, ObjectUnref> plugin(
        gst_registry_find_plugin(gst_registry_get(), "libav"));
    return bool(plugin);
}

} // namespace VideoProbe
