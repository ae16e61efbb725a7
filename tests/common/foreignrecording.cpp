/*
 * Describes recordings made by other programs and produces the files that tests import. A
 * description with a shared path resolves to that file in place; one without is written by EDFlib
 * into the caller's folder when source() is called. The samples are computed from the channel and
 * sample index alone, so each run writes the same signal data. absence() lets a test skip a shared
 * recording whose folder is missing before it asks for the file.
 */
#include "foreignrecording.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <edflib.h>
#include <utility>
#include <vector>

namespace {

// Each channel begins with its digital minimum and maximum, then spreads
// over its whole range, so every byte and the sign of a sample vary.
int digitalSample(const ForeignChannel &c, int channel, qint64 k)
{
    // The index k counts through the whole recording, not one record, so a channel with one sample
    // per record has its minimum in the first record and its maximum in the second.
    if (k == 0)
        return c.digMin;
    if (k == 1)
        return c.digMax;
    // Multiplying by large odd constants and folding the high bits down scatters neighbouring
    // indexes. The channel's term gives channels of equal range different samples.
    quint64 x = quint64(k) * 0x9E3779B97F4A7C15ull + quint64(channel + 1) * 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    // The subtraction is done in 64 bits because a wide digital range could overflow int. For
    // -32768 to 32767 the span is 65536, so the remainder runs from 0 to 65535 and both ends of
    // the range can occur.
    const quint64 span = quint64(qint64(c.digMax) - c.digMin) + 1;
    return int(c.digMin + qint64(x % span));
}

// EDFlib takes these settings only before the first samples are written. Each call returns 0 on
// success, and the chain stops at the first one refused.
bool setUpChannel(int h, int i, const ForeignChannel &c)
{
    return edf_set_samplefrequency(h, i, c.samplesPerRecord) == 0
        && edf_set_physical_minimum(h, i, c.physMin) == 0
        && edf_set_physical_maximum(h, i, c.physMax) == 0
        && edf_set_digital_minimum(h, i, c.digMin) == 0
        && edf_set_digital_maximum(h, i, c.digMax) == 0
        && edf_set_label(h, i, c.label.constData()) == 0
        && edf_set_transducer(h, i, c.transducer.constData()) == 0
        && edf_set_prefilter(h, i, c.prefilter.constData()) == 0
        && edf_set_physical_dimension(h, i, c.dimension.constData()) == 0;
}

// Returns an empty string on success, otherwise a message for the test to show. After a failure
// the remaining steps are skipped through ok, but the file is still closed.
QString writeWithEdflib(const ForeignRecording &r, const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    const int h = edfopen_file_writeonly(file.constData(),
                                         r.bdf ? EDFLIB_FILETYPE_BDFPLUS : EDFLIB_FILETYPE_EDFPLUS,
                                         r.channels.size());
    // A negative handle is EDFlib's error code, and there is nothing to close.
    if (h < 0)
        return QStringLiteral("EDFlib could not create %1 (error %2)").arg(path).arg(h);
    const QDate d = r.start.date();
    const QTime t = r.start.time();
    bool ok = edf_set_datarecord_duration(h, r.durationUnits) == 0
        && edf_set_startdatetime(h, d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second())
            == 0;
    for (int i = 0; ok && i < r.channels.size(); ++i)
        ok = setUpChannel(h, i, r.channels[i]);
    std::vector<int> buffer;
    for (int record = 0; ok && record < r.records; ++record) {
        // EDFlib expects one call per channel, in channel order, for every record, each with
        // exactly that channel's samples per record.
        for (int i = 0; ok && i < r.channels.size(); ++i) {
            const ForeignChannel &c = r.channels[i];
            buffer.resize(size_t(c.samplesPerRecord));
            // The index continues from the previous record: with 50 samples per record, record 2
            // starts at k = 100.
            for (int s = 0; s < c.samplesPerRecord; ++s)
                buffer[size_t(s)] = digitalSample(c, i, qint64(record) * c.samplesPerRecord + s);
            ok = edfwrite_digital_samples(h, buffer.data()) == 0;
        }
    }
    for (const ForeignAnnotation &a : r.annotations)
        ok = ok && edfwrite_annotation_utf8(h, a.onset, a.duration, a.text.constData()) == 0;
    // The header's record count and the annotations are written on closing.
    const bool closed = edfclose_file(h) == 0;
    if (!ok || !closed)
        return QStringLiteral("EDFlib could not write %1").arg(path);
    return QString();
}

} // namespace

QString ForeignRecording::absence() const
{
    // A recording written by EDFlib is never absent, as it depends on no folder. For a shared one
    // only the folder is checked, so a single file missing from an existing folder is not reported
    // here.
    if (!isShared() || QFileInfo(sharedFixturesFolder()).isDir())
        return QString();
    return QStringLiteral("%1 does not exist: the recordings of other programs kept there are "
                          "skipped")
        .arg(QDir::toNativeSeparators(sharedFixturesFolder()));
}

QString ForeignRecording::source(const QString &folder, QString *error) const
{
    // *error is left untouched for a shared recording, so the caller should pass in an empty
    // string.
    if (isShared())
        return sharedPath;
    const QString path = QDir(folder).filePath(name);
    *error = writeWithEdflib(*this, path);
    return error->isEmpty() ? path : QString();
}

QString sharedFixturesFolder()
{
    return QDir::cleanPath(QStringLiteral(VEXA_SHARED_FIXTURES));
}

QVector<ForeignRecording> allForeignRecordings()
{
    QVector<ForeignRecording> all;

    // 16-bit samples, half-second records, four rates per record and ranges
    // of several shapes: full, one-sided, narrower than the format allows.
    ForeignRecording edf;
    edf.tag = QStringLiteral("EDF+ written by EDFlib");
    edf.name = QStringLiteral("edflib.edf");
    edf.start = QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58));
    // 50000 units of 10 us are 0.5 s, so 40 records last 20 s and 100 samples per record mean 200
    // Hz. Starting two seconds before midnight, the recording runs into a new day, month and year.
    edf.durationUnits = 50000;
    edf.records = 40;
    edf.channels
        = {{"Fp1", "AgAgCl electrode", "HP:0.1Hz LP:75Hz", "uV", -1000, 1000, -32768, 32767, 100},
           {"Fp2", "", "", "uV", -1000, 1000, -32768, 32767, 50},
           {"SpO2", "", "", "%", 0, 100, 0, 1000, 1},
           {"Temp", "thermistor", "", "degC", -40, 85, -2048, 2047, 8}};
    // Onsets count from the start of the recording: 15000 units of 100 us are 1.5 s, and a
    // duration of 20000 is 2 s. The last text holds multi-byte UTF-8 characters.
    edf.annotations = {{0, -1, "start"},
                       {15000, 20000, "eyes closed"},
                       {100000, -1, "za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87"}};
    all << edf;

    // 24-bit samples, two-second records, rates that share no divisor.
    ForeignRecording bdf;
    bdf.tag = QStringLiteral("BDF+ written by EDFlib");
    bdf.name = QStringLiteral("edflib.bdf");
    bdf.bdf = true;
    bdf.start = QDateTime(QDate(2024, 2, 29), QTime(6, 7, 8));
    // 200000 units of 10 us are 2 s, so 975 samples per record give 487.5 Hz, a rate that is not a
    // whole number.
    bdf.durationUnits = 200000;
    bdf.records = 15;
    for (const auto &[label, samples] : {std::pair<const char *, int> {"C3", 1000},
                                         {"C4", 800},
                                         {"O1", 500},
                                         {"O2", 975},
                                         {"Pz", 999}})
        bdf.channels.append({label, "", "", "uV", -3000, 3000, -8388608, 8388607, samples});
    // The physical range is not symmetric around zero while the digital one is, so a reader has to
    // apply an offset as well as a gain.
    bdf.channels.append({"Resp", "belt", "", "mV", -0.5, 2.5, -100000, 100000, 25});
    // 32500 units are 3.25 s, which falls inside the second record.
    bdf.annotations = {{32500, -1, "marker"}};
    all << bdf;

    // Written by a signal generator; what they hold is in the folder's README.
    ForeignRecording sharedEdf;
    sharedEdf.tag = QStringLiteral("EDF+C kept beside the project");
    sharedEdf.name = QStringLiteral("test_generator.edf");
    sharedEdf.start = QDateTime(QDate(2011, 4, 4), QTime(12, 57, 2));
    ForeignRecording sharedBdf;
    sharedBdf.tag = QStringLiteral("BDF+C kept beside the project");
    sharedBdf.name = QStringLiteral("test_generator_datarec_generator_2.bdf");
    sharedBdf.bdf = true;
    sharedBdf.start = QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0));
    // The loop takes copies because the elements of an initializer list are const, and the path
    // still has to be filled in.
    for (ForeignRecording r : {sharedEdf, sharedBdf}) {
        r.sharedPath = sharedFixturesFolder() + QStringLiteral("/edf/") + r.name;
        all << r;
    }
    return all;
}
