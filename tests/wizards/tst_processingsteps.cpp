#include "processingsteps.h"
#include "pulsegenerator.h"
#include "pulserhythms.h"
#include "seedednoise.h"
#include "testrecording.h"
#include "vexareader.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(SignalDescriptor)
Q_DECLARE_METATYPE(PulseRecording)
Q_DECLARE_METATYPE(PulseRhythm)
Q_DECLARE_METATYPE(FingerPulse)

// The processing run's steps without the wizard: what each derives from its
// source, its descriptor, and what it reports when it cannot.
class TestProcessingSteps : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void eyeVelocityDescriptor_data();
    void eyeVelocityDescriptor();
    void eyeVelocityFits_data();
    void eyeVelocityFits();
    void eyeVelocity();
    void eyeVelocityFailures_data();
    void eyeVelocityFailures();

    void heartRateOfPulse_data();
    void heartRateOfPulse();
    void heartRateFailures_data();
    void heartRateFailures();
    void heartRateStandsOut_data();
    void heartRateStandsOut();
    void heartRateWeakPulse_data();
    void heartRateWeakPulse();
    void heartRateBeatShapes_data();
    void heartRateBeatShapes();
    void heartRateAcrossGaps_data();
    void heartRateAcrossGaps();
    void heartRateRhythms_data();
    void heartRateRhythms();
    void heartRateFingerPulse_data();
    void heartRateFingerPulse();
    void heartRateSampling_data();
    void heartRateSampling();
    void heartRateReportAddsUp_data();
    void heartRateReportAddsUp();
    void heartRateLostSignal_data();
    void heartRateLostSignal();

    void headPositionFailures_data();
    void headPositionFailures();
    void headPositionFits_data();
    void headPositionFits();

    void tilt_data();
    void tilt();
    void tiltStep();
    void tiltStepClamping_data();
    void tiltStepClamping();
    void calibration();
    void zeroFactor();

private:
    // One signal of the given values, int16 (float32 if asked) at `hz`, one sample per packet.
    QString file(const QVector<double> &values, quint32 hz = 100, bool calibrated = false,
                 bool asFloat = false);
    VexaHeader header(const QString &path);
    // The run's reader on the file, held as the wizard holds it.
    VexaReader &source(const QString &path);

    QScopedPointer<QTemporaryDir> m_dir;
    VexaReader m_source;
    QStringList m_report;
    ReportLine m_line = [this](const QString &line) { m_report << line; };
};

void TestProcessingSteps::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_report.clear();
}

QString TestProcessingSteps::file(const QVector<double> &values, quint32 hz, bool calibrated,
                                  bool asFloat)
{
    TestRecording::Recording r;
    TestRecording::Channel c = asFloat ? TestRecording::channel("signal", "sig", hz, 1000, 3, 1, 4)
                                       : TestRecording::channel("signal", "sig", hz, 1000, 1, 1, 2);
    c.values.assign(values.begin(), values.end());
    c.calibrated = calibrated;
    c.factor = 100.0;
    c.unit = "deg";
    r.channels = {c};
    r.packetCount = quint32(values.size());
    return TestRecording::writeInto(m_dir->path(), r);
}

VexaReader &TestProcessingSteps::source(const QString &path)
{
    m_source.close();
    m_source.setFile(VexaString(path), VexaReader::Access::Held);
    return m_source;
}

VexaHeader TestProcessingSteps::header(const QString &path)
{
    VexaHeader h;
    if (!h.load(VexaString(path)))
        qWarning("header not loaded");
    return h;
}

static SignalDescriptor descriptor(bool calibrated, double factor, const char *unit,
                                   quint32 samples, quint32 periodMs)
{
    SignalDescriptor d;
    d.name = VexaString("eye movement - horizontal");
    d.shortName = VexaString("EyeH");
    d.index = 3;
    d.freqSamples = samples;
    d.freqPeriodMs = periodMs;
    d.samplesPerPacket = 7;
    d.valueType = 1;
    d.sampleSize = 2;
    d.calibrated = calibrated;
    d.calibFactor = factor;
    d.calibOffset = 12.0;
    d.calibUnit = VexaString(unit);
    return d;
}

void TestProcessingSteps::eyeVelocityDescriptor_data()
{
    QTest::addColumn<SignalDescriptor>("source");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("perSecond"); // what the analysis multiplies its reading by

    QTest::newRow("uncalibrated at 1 kHz")
        << descriptor(false, 1.0, "", 1000, 1000) << 1.0 << "pt/ms" << 1000.0;
    QTest::newRow("uncalibrated at 500 Hz")
        << descriptor(false, 1.0, "", 500, 1000) << 2.0 << "pt/ms" << 1000.0;
    QTest::newRow("100 per degree at 500 Hz")
        << descriptor(true, 100.0, "deg", 1, 2) << 0.2 << "deg/s" << 1.0;
    QTest::newRow("a factor of 0 is no calibration")
        << descriptor(true, 0.0, "deg", 1000, 1000) << 1.0 << "pt/ms" << 1000.0;
    QTest::newRow("points calibrated as such")
        << descriptor(true, 1.0, "pt", 1000, 1000) << 0.001 << "pt/s" << 1.0;
}

void TestProcessingSteps::eyeVelocityDescriptor()
{
    QFETCH(SignalDescriptor, source);
    QFETCH(double, factor);
    QFETCH(QString, unit);
    QFETCH(double, perSecond);
    const double rate = source.freqSamples * 1000.0 / source.freqPeriodMs;
    const SignalDescriptor d = ::eyeVelocityDescriptor(source, rate);
    QCOMPARE(eyeVelocityPerSecond(d), perSecond);
    QCOMPARE(d.name.toQString(), QStringLiteral("eye movement - horizontal velocity"));
    QCOMPARE(d.shortName.toQString(), QStringLiteral("Vel_EyeH"));
    QCOMPARE(d.calibFactor, factor);
    QCOMPARE(d.calibUnit.toQString(), unit);
    QVERIFY(d.calibrated);
    QCOMPARE(d.calibOffset, 0.0);
    QCOMPARE(d.valueType, 3u);
    QCOMPARE(d.sampleSize, 8u);
    QCOMPARE(d.freqSamples, source.freqSamples);
    QCOMPARE(d.freqPeriodMs, source.freqPeriodMs);
    QCOMPARE(d.samplesPerPacket, 7u);
    QCOMPARE(d.index, 3u);
}

// A stored velocity fits its source only as long as the source keeps the
// calibration and rate it was derived with.
void TestProcessingSteps::eyeVelocityFits_data()
{
    QTest::addColumn<SignalDescriptor>("storedFrom"); // the source when processed
    QTest::addColumn<SignalDescriptor>("source"); // the source now
    QTest::addColumn<bool>("fits");

    const SignalDescriptor raw = descriptor(false, 1.0, "", 1000, 1000);
    const SignalDescriptor deg100 = descriptor(true, 100.0, "deg", 1000, 1000);
    QTest::newRow("uncalibrated, unchanged") << raw << raw << true;
    QTest::newRow("calibrated, unchanged") << deg100 << deg100 << true;
    SignalDescriptor shifted = deg100;
    shifted.calibOffset = 40.0; // moves the positions, not their speed
    QTest::newRow("offset changed") << deg100 << shifted << true;
    QTest::newRow("calibrated after processing") << raw << deg100 << false;
    QTest::newRow("recalibrated") << deg100 << descriptor(true, 50.0, "deg", 1000, 1000) << false;
    QTest::newRow("unit changed") << deg100 << descriptor(true, 100.0, "rad", 1000, 1000) << false;
    QTest::newRow("calibration removed")
        << deg100 << descriptor(false, 100.0, "deg", 1000, 1000) << false;
    QTest::newRow("another rate") << deg100 << descriptor(true, 100.0, "deg", 500, 1000) << false;
}

void TestProcessingSteps::eyeVelocityFits()
{
    QFETCH(SignalDescriptor, storedFrom);
    QFETCH(SignalDescriptor, source);
    const auto rate
        = [](const SignalDescriptor &d) { return d.freqSamples * 1000.0 / d.freqPeriodMs; };
    const SignalDescriptor stored = ::eyeVelocityDescriptor(storedFrom, rate(storedFrom));
    QTEST(::eyeVelocityFits(stored, source, rate(source)), "fits");
}

void TestProcessingSteps::eyeVelocity()
{
    // A ramp of 3 raw units per sample, then rest.
    QVector<double> position;
    for (int i = 0; i < 40; ++i)
        position << 3.0 * qMin(i, 25);
    const QString path = file(position, 500, true);
    DerivedSignal v;
    QVERIFY(eyeVelocityStep(source(path), header(path), 0, m_line, v));
    QCOMPARE(
        m_report,
        (QStringList {QStringLiteral("Selected eye position signal: signal"),
                      QStringLiteral("Loading eye position data from the source "
                                     "data file..."),
                      QStringLiteral("Signal data loaded - 40 data samples"),
                      QStringLiteral("Calculating velocity data..."),
                      QStringLiteral("Velocity data calculated"), QStringLiteral("Success!")}));
    QCOMPARE(v.data.size(), 40);
    for (int i = 5; i <= 19; ++i)
        QVERIFY(std::fabs(v.data[i] - 3.0) < 1e-9);
    for (int i = 31; i < 40; ++i)
        QVERIFY(std::fabs(v.data[i]) < 1e-9);
    QCOMPARE(v.descriptor.index, 0u);
    // Calibrated: 100 per degree at 500 Hz gives 0.2, so 3 per sample is 15 deg/s.
    QCOMPARE(v.data[10] / v.descriptor.calibFactor, 15.0);
}

void TestProcessingSteps::eyeVelocityFailures_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("last");

    QTest::newRow("none chosen") << 20 << -1 << "No signal selected for processing - skipping";
    QTest::newRow("10 samples") << 10 << 0 << "Error! Failed to calculated velocity!";
    QTest::newRow("no samples") << 0 << 0
                                << "Error! Failed to load signal data from the source file!";
}

void TestProcessingSteps::eyeVelocityFailures()
{
    QFETCH(int, samples);
    QFETCH(int, signal);
    QFETCH(QString, last);
    const QString path = file(QVector<double>(samples, 1.0));
    DerivedSignal v;
    QVERIFY(!eyeVelocityStep(source(path), header(path), signal, m_line, v));
    QCOMPARE(m_report.last(), last);
    QVERIFY(v.data.isEmpty());
}

namespace {

// A pulse of `interval` samples of 10 ms, `height` raw units above 2000, for `samples`, with
// noise of the given share of its height (seeded).
QVector<double> pulseOf(int interval, double height, int samples, double noise = 0.0,
                        quint32 seed = 3, double fallWithinMs = 0.0)
{
    PulseGenerator pulse(10.0);
    pulse.setNoise(noise, seed);
    pulse.setFallWithin(fallWithinMs);
    pulse.addBeats(interval, samples / interval);
    QVector<double> raw;
    for (double w : pulse.render(samples))
        raw << std::round(2000.0 + height * w);
    return raw;
}

// `raw` with the samples from `from` on replaced by those of `other`.
QVector<double> thenFrom(QVector<double> raw, int from, const QVector<double> &other)
{
    std::copy(other.cbegin() + from, other.cend(), raw.begin() + from);
    return raw;
}

const QString noPulse = QStringLiteral("Error! No pulse found: the signal never stands out from "
                                       "its own noise (is the sensor off?) - no heart rate "
                                       "signal!");

} // namespace

void TestProcessingSteps::heartRateOfPulse_data()
{
    QTest::addColumn<int>("interval"); // samples of 10 ms
    QTest::addColumn<double>("expected");

    QTest::newRow("72 per minute") << 83 << 60000.0 / 830.0;
    QTest::newRow("50 per minute") << 120 << 50.0;
}

void TestProcessingSteps::heartRateOfPulse()
{
    QFETCH(int, interval);
    QFETCH(double, expected);
    PulseGenerator pulse(10.0);
    pulse.addBeats(interval, 30);
    const int n = interval * 31;
    QVector<double> raw;
    for (double w : pulse.render(n))
        raw << std::round(2000.0 + 800.0 * w);
    const QString path = file(raw);
    DerivedSignal rate;
    QVERIFY(heartRateStep(source(path), header(path), 0, m_line, rate));
    QCOMPARE(m_report.first(), QStringLiteral("Selected signal: signal"));
    QCOMPARE(
        m_report.mid(3),
        (QStringList {QStringLiteral("Low-pass filtering signal data..."),
                      QStringLiteral("Signal filtered"),
                      QStringLiteral("Calculating heart rate signal..."),
                      QStringLiteral("Heart rate signal calculated"), QStringLiteral("Success!")}));
    QCOMPARE(rate.descriptor.name.toQString(), QStringLiteral("heart rate"));
    QCOMPARE(rate.descriptor.shortName.toQString(), QStringLiteral("HR"));
    QCOMPARE(rate.descriptor.calibUnit.toQString(), QStringLiteral("/min"));
    QCOMPARE(rate.descriptor.calibFactor, 1.0);
    QCOMPARE(rate.descriptor.freqSamples, 100u);
    QCOMPARE(rate.data.size(), n);
    // The detector's half window (400 ms: 40 samples, half 20) is 0 at both ends.
    for (int i : {0, 19, n - 20, n - 1})
        QCOMPARE(rate.data[i], 0.0);
    // 70 until the second beat gives the first interval, then the pulse's
    // rate, also within the first and last 1.5 s, where the 3-second median
    // has no whole window.
    const int second = pulse.beats().at(1);
    for (int i = 20; i < second - 5; ++i)
        QCOMPARE(rate.data[i], 70.0);
    for (int i = second + 5; i < n - 20; ++i)
        QVERIFY2(std::fabs(rate.data[i] - expected) <= 1.0,
                 qPrintable(QStringLiteral("%1: %2").arg(i).arg(rate.data[i])));
}

void TestProcessingSteps::heartRateFailures_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("last");

    QTest::newRow("none chosen") << 500 << -1 << "No signal selected for processing - skipping";
    QTest::newRow("10 samples") << 10 << 0 << "Error! Failed to low-pass filter signal data!";
    // Smoothed, but shorter than the 3-second median window of 301 samples.
    QTest::newRow("300 samples") << 300 << 0
                                 << "Error! The signal is shorter than the 3-second median "
                                    "window: its slow component cannot be removed!";
    QTest::newRow("no samples") << 0 << 0 << "Error! Failed to load signal data!";
}

void TestProcessingSteps::heartRateFailures()
{
    QFETCH(int, samples);
    QFETCH(int, signal);
    QFETCH(QString, last);
    const QVector<double> raw = pulseOf(80, 1000.0, samples);
    const QString path = file(raw);
    DerivedSignal rate;
    QVERIFY(!heartRateStep(source(path), header(path), signal, m_line, rate));
    QCOMPARE(m_report.last(), last);
    QVERIFY(rate.data.isEmpty());
    QVector<double> direct;
    QCOMPARE(heartRate(raw, 10.0, direct) == HeartRateOutcome::Calculated, samples >= 301);
}

void TestProcessingSteps::heartRateStandsOut_data()
{
    QTest::addColumn<QVector<double>>("raw"); // 10 ms a sample; lost samples stored as floats
    QTest::addColumn<int>("from"); // the pulse's samples; none where from == to
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("expected"); // its rate
    QTest::addColumn<double>("within"); // the share of its rates within `tolerance` of that
    QTest::addColumn<double>("tolerance"); // beats a minute
    QTest::addColumn<bool>("holes"); // intervals the noise moved may be left out

    const int n = 6000;
    const int tenMinutes = 60000;
    const double bpm72 = 60000.0 / 830.0;
    // No pulse: nothing but noise, however long, and a lone beat (no interval) are none.
    QTest::newRow("flat") << QVector<double>(n, 2000.0) << 0 << 0 << 0.0 << 0.0 << 0.0 << false;
    QVector<double> one(n, 2000.0);
    one[3000] = 3000.0;
    QTest::newRow("flat with one beat") << one << 0 << 0 << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("flickering by a bit")
        << sensorOff(tenMinutes, 2000.0, 0.7, 1) << 0 << 0 << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("flickering by 3")
        << sensorOff(tenMinutes, 2000.0, 3.0, 2) << 0 << 0 << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("saturated, flickering")
        << sensorOff(tenMinutes, 4095.0, 0.7, 3, 4095.0) << 0 << 0 << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("white noise") << sensorOff(tenMinutes, 2000.0, 200.0, 4) << 0 << 0 << 0.0 << 0.0
                                 << 0.0 << false;

    // A pulse, as the detector finds it: every rate within 3 a minute but those of an
    // interval beside the step or the median's edge; under noise of a fifth of the pulse's
    // height the beats jitter: an interval more than a tenth off those beside it is left out,
    // most of the pulse within 8 a minute.
    const QVector<double> pulse = pulseOf(83, 800.0, n);
    QTest::newRow("72 a minute") << pulse << 0 << n << bpm72 << 0.97 << 3.0 << false;
    QTest::newRow("72 a minute, 20 % noise")
        << pulseOf(83, 800.0, n, 0.2) << 0 << n << bpm72 << 0.7 << 8.0 << true;
    QVector<double> step = pulse;
    for (int i = n / 2; i < n; ++i)
        step[i] += 3000.0;
    QTest::newRow("72 a minute, a step of 3000") << step << 0 << n << bpm72 << 0.97 << 3.0 << false;
    QVector<double> clipped = pulse;
    for (double &v : clipped)
        v = std::min(v, 2560.0);
    QTest::newRow("72 a minute, clipped") << clipped << 0 << n << bpm72 << 0.97 << 3.0 << false;
    // A sensor without noise: a pulse of a single unit stands out.
    QTest::newRow("72 a minute, one unit high")
        << pulseOf(83, 1.0, n) << 0 << n << bpm72 << 0.97 << 3.0 << false;
    // Its top a plateau of 0.7 s: one beat, not a beat the noise hid at each window's end.
    QTest::newRow("40 a minute, one unit high")
        << pulseOf(150, 1.0, n) << 0 << n << 40.0 << 0.97 << 3.0 << false;
    // A baseline drifting 100 units a second, back every 5 s: the median takes the drift
    // away, and a reset moves the beats beside it by a few samples only.
    QVector<double> drift = pulseOf(100, 800.0, n);
    for (int i = 0; i < n; ++i)
        drift[i] += i % 500;
    QTest::newRow("drift with resets") << drift << 0 << n << 60.0 << 1.0 << 5.0 << false;

    // A pulse for half the recording: its rate there, and no rate farther than 2 s from it.
    QTest::newRow("pulse, then flat") << thenFrom(pulse, n / 2, QVector<double>(n, 2000.0)) << 0
                                      << n / 2 << bpm72 << 0.97 << 3.0 << false;
    QTest::newRow("pulse, then flickering by a bit")
        << thenFrom(pulse, n / 2, sensorOff(n, 2000.0, 1.0, 5)) << 0 << n / 2 << bpm72 << 0.97
        << 3.0 << false;
    QTest::newRow("flickering by a bit, then pulse")
        << thenFrom(sensorOff(n, 2000.0, 1.0, 6), n / 2, pulse) << n / 2 << n << bpm72 << 0.97
        << 3.0 << false;
    QTest::newRow("pulse, then lost")
        << thenFrom(pulse, n / 2, QVector<double>(n, std::numeric_limits<double>::quiet_NaN())) << 0
        << n / 2 << bpm72 << 0.97 << 3.0 << false;
}

void TestProcessingSteps::heartRateStandsOut()
{
    QFETCH(QVector<double>, raw);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, expected);
    QFETCH(double, within);
    QFETCH(double, tolerance);
    QFETCH(bool, holes);
    const bool lostInput
        = std::any_of(raw.cbegin(), raw.cend(), [](double v) { return !std::isfinite(v); });
    const QString path = file(raw, 100, false, lostInput);
    DerivedSignal rate;
    QCOMPARE(heartRateStep(source(path), header(path), 0, m_line, rate), from < to);
    if (from == to) {
        QCOMPARE(m_report.last(), noPulse);
        QVERIFY(rate.data.isEmpty());
        return;
    }
    QCOMPARE(m_report.last(), QStringLiteral("Success!"));
    const int n = raw.size();
    QCOMPARE(rate.data.size(), n);
    // The detector's half window (20 samples) at each end stays 0.
    for (int i : {0, 19, n - 20, n - 1})
        QCOMPARE(rate.data[i], 0.0);
    // The pulse's rates from its first interval and the median's edge on; no sample of it lost
    // but where the noise moved a beat.
    int close = 0;
    const int first = from + 300;
    const int last = to - 300;
    for (int i = first; i < last; ++i) {
        QVERIFY2(holes || std::isfinite(rate.data[i]),
                 qPrintable(QStringLiteral("%1: %2").arg(i).arg(rate.data[i])));
        if (std::fabs(rate.data[i] - expected) <= tolerance)
            ++close;
    }
    QVERIFY2(close >= within * (last - first), qPrintable(QString::number(close)));
    // No rate farther than 2 s (200 samples) from the pulse, and nowhere one beat each
    // minimum interval (150 a minute).
    for (int i = 20; i < n - 20; ++i) {
        const QString where = QStringLiteral("%1: %2").arg(i).arg(rate.data[i]);
        if (i < from - 200 || i >= to + 200)
            QVERIFY2(std::isnan(rate.data[i]), qPrintable(where));
        else if (std::isfinite(rate.data[i]))
            QVERIFY2(rate.data[i] < 100.0, qPrintable(where));
    }
    // The report says how much of the recording had no pulse.
    const auto lost = std::count_if(rate.data.cbegin(), rate.data.cend(),
                                    [](double v) { return std::isnan(v); });
    const QStringList warnings = m_report.filter(QStringLiteral("No pulse"));
    if (lost == 0) {
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
        return;
    }
    QCOMPARE(warnings,
             QStringList {QStringLiteral("Warning! No pulse found in %1 s of %2 s (%3 %): the "
                                         "heart rate is left out there (lost samples)")
                              .arg(lost / 100.0, 0, 'f', 1)
                              .arg(n / 100.0, 0, 'f', 1)
                              .arg(100.0 * lost / n, 0, 'f', 1)});
}

// A weak pulse: beats of a few units over a converter's flicker of one or two. The window's
// maximum wanders on the smoothed beat's flat top, so an interval may be up to 300 ms off; a
// beat left out would put it a whole interval (500 ms or more) off, half the rate.
void TestProcessingSteps::heartRateWeakPulse_data()
{
    QTest::addColumn<QVector<double>>("raw"); // 10 ms a sample
    QTest::addColumn<int>("interval"); // the pulse's, in samples
    QTest::addColumn<int>("from"); // the pulse's samples; none where from == to
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("rated"); // the share of its samples with a rate, at least

    const int n = 18000;
    quint32 seed = 10;
    for (int interval : {120, 83, 60, 50}) {
        for (double flicker : {1.0, 2.0}) {
            for (int height = 3; height <= 8; ++height) {
                // From 2.5 times the flicker on, every beat, smoothed, rises from its trough
                // by 7.6 times the smoothed flicker or more, past the margin of 6.5. The
                // beats' flat tops let the flicker move them by a tenth of an interval and
                // more: such intervals are left out.
                const double rated = height >= 2.5 * flicker ? 0.3 : 0.0;
                QTest::addRow("%d a minute, %d over %g", int(std::lround(6000.0 / interval)),
                              height, flicker)
                    << pulseOf(interval, height, n, flicker / height, ++seed) << interval << 0 << n
                    << rated;
            }
        }
    }
    // A slow pulse of sharp beats rests above its median between them: its flicker there is
    // no beat left out, and a clear pulse keeps its rate.
    for (int interval : {150, 120}) {
        for (double flicker : {1.0, 2.0}) {
            for (int height : {8, 12, 20}) {
                const double rated = height >= 6.0 * flicker ? 0.8 : 0.0;
                QTest::addRow("sharp beats, %d a minute, %d over %g",
                              int(std::lround(6000.0 / interval)), height, flicker)
                    << pulseOf(interval, height, n, flicker / height, ++seed, 300.0) << interval
                    << 0 << n << rated;
            }
        }
    }
    // No pulse: the flicker alone; a saturated converter dipping by a unit now and then, which
    // rises as the flicker's clusters of dips end.
    QTest::newRow("off, flicker of 1") << sensorOff(n, 2000.0, 1.0, 7) << 0 << 0 << 0 << 0.0;
    QTest::newRow("off, flicker of 2") << sensorOff(n, 2000.0, 2.0, 8) << 0 << 0 << 0 << 0.0;
    QTest::newRow("saturated, dipping now and then")
        << sensorOff(60000, 4095.0, 0.4, 25, 4095.0) << 0 << 0 << 0 << 0.0;
    const QVector<double> weak = pulseOf(83, 6.0, n, 2.0 / 6.0, 9);
    const QVector<double> off = sensorOff(n, 2000.0, 2.0, 10);
    QTest::newRow("weak pulse, then flicker")
        << thenFrom(weak, n / 2, off) << 83 << 0 << n / 2 << 0.3;
    QTest::newRow("flicker, then weak pulse")
        << thenFrom(off, n / 2, weak) << 83 << n / 2 << n << 0.3;
}

void TestProcessingSteps::heartRateWeakPulse()
{
    QFETCH(QVector<double>, raw);
    QFETCH(int, interval);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, rated);
    QVector<double> rate;
    QVector<int> measured;
    const HeartRateOutcome outcome = heartRate(raw, 10.0, rate, &measured);
    if (from == to) {
        QCOMPARE(outcome, HeartRateOutcome::NoBeat);
        return;
    }
    if (outcome != HeartRateOutcome::Calculated) {
        QCOMPARE(outcome, HeartRateOutcome::NoBeat);
        QVERIFY2(rated == 0.0, "no rate where the beats stand out");
        return;
    }
    const int n = raw.size();
    QCOMPARE(rate.size(), n);
    const double expected = 6000.0 / interval;
    // Every rate from an interval near the pulse's, but the start value before its third
    // beat (the first, rising from the recording's flat start, may not stand out); none
    // farther than 2 s from the pulse.
    QVector<double> written;
    int firstMeasured = n;
    for (int i = 20; i < n - 20; ++i) {
        const QString where = QStringLiteral("%1: %2").arg(i).arg(rate[i]);
        if (i < from - 200 || i >= to + 200) {
            QVERIFY2(std::isnan(rate[i]), qPrintable(where));
            continue;
        }
        if (std::isnan(rate[i]))
            continue;
        if (rate[i] == 70.0 && i < firstMeasured) {
            QVERIFY2(i < from + 3 * interval + 30, qPrintable(where));
            continue;
        }
        firstMeasured = std::min(firstMeasured, i);
        QVERIFY2(std::fabs(6000.0 / rate[i] - interval) <= 30.0, qPrintable(where));
        written << rate[i];
    }
    if (rated == 0.0)
        return;
    // Where every beat stands out, the rates centred on the pulse's, much of it rated, and
    // hardly any rate more than a tenth off: an interval that far off those beside it is
    // left out, as the flicker may have hidden or moved a beat.
    QVERIFY(!written.isEmpty());
    std::sort(written.begin(), written.end());
    QVERIFY2(std::fabs(written[written.size() / 2] - expected) <= 3.0,
             qPrintable(QString::number(written[written.size() / 2])));
    const int first = from + 300;
    const int last = to - 300;
    const auto withRate = std::count_if(rate.cbegin() + first, rate.cbegin() + last,
                                        [](double v) { return std::isfinite(v); });
    QVERIFY2(withRate >= rated * (last - first), qPrintable(QString::number(withRate)));
    const auto off
        = std::count_if(rate.cbegin() + first, rate.cbegin() + last,
                        [expected](double v) { return std::fabs(v - expected) > 0.1 * expected; });
    QVERIFY2(off <= 0.1 * (last - first), qPrintable(QString::number(off)));
    // And many of its beats found: each gives a rate. (Where the flicker may have hidden or
    // moved one, the interval is left out.)
    int beats = 0;
    int found = 0;
    for (int beat = interval; beat < to; beat += interval) {
        if (beat < first || beat >= last)
            continue;
        ++beats;
        if (std::any_of(measured.cbegin(), measured.cend(),
                        [beat](int b) { return std::abs(b - beat) <= 30; }))
            ++found;
    }
    QVERIFY2(found >= 0.4 * beats, qPrintable(QStringLiteral("%1 of %2").arg(found).arg(beats)));
}

namespace {

// The rhythms a pulse is tried in.
enum Rhythm { Plain, Premature, Irregular, Missed, Motion };
const char *const rhythmNames[]
    = {"plain", "premature beats", "irregular", "a missed beat", "a motion burst"};

// Beats `60000 / bpm` ms apart over `samples` of `ms` in the given rhythm: every sixth beat
// early by 30 % (at least 450 ms after the one before) with the next in its usual place;
// intervals varying by 30 % (up to 15 % longer or shorter at random, at least 450 ms); one
// beat in the middle left out.
QVector<int> rhythmBeats(Rhythm rhythm, double bpm, double ms, int samples, quint32 seed)
{
    const double interval = 60000.0 / bpm / ms;
    const double shortest = 450.0 / ms;
    SeededNoise random(seed);
    QVector<int> beats;
    double at = 0.6 * interval;
    for (int k = 0; at < samples - 0.3 * interval; ++k) {
        double beat = at;
        if (rhythm == Premature && k % 6 == 3)
            beat = beats.last() + std::max(0.7 * interval, shortest);
        if (!(rhythm == Missed && k == int(samples / interval / 2)))
            beats << int(std::lround(beat));
        at += rhythm == Irregular
            ? std::max(shortest, interval * (1.0 + 0.15 * (2.0 * random.uniform() - 1.0)))
            : interval;
    }
    return beats;
}

// The true rate at each sample: that of the interval ending at the last beat at or before it,
// held over an interval longer than 2 s (none before the second beat: 0).
QVector<double> trueRate(const QVector<int> &beats, double ms, int samples)
{
    QVector<double> rate(samples, 0.0);
    double now = 0.0;
    for (int k = 1; k < beats.size(); ++k) {
        const double interval = (beats[k] - beats[k - 1]) * ms;
        if (interval <= 2000.0)
            now = 60000.0 / interval;
        std::fill(rate.begin() + beats[k], rate.end(), now);
    }
    return rate;
}

// Of the samples within [from, to) outside [skipFrom, skipTo), those whose rate lies within 3 a
// minute (or the given share) of the truth beside them (the beats the smoothed signal gives may lie
// a few samples from the true ones), and whether any outside [wildFrom, wildTo) is near half of the
// slowest true rate of the 2 s before (below three quarters of it): measured across a beat.
struct RateCheck
{
    int samples = 0;
    int close = 0;
    QVector<double> ratios; // of each rate written to the truth
    QString nearHalf; // the first such sample, empty without one
};

RateCheck checkRate(const QVector<double> &rate, const QVector<double> &truth, double ms,
                    double share, int from, int to, int skipFrom = 0, int skipTo = 0,
                    int wildFrom = 0, int wildTo = 0)
{
    RateCheck check;
    const int slack = int(80.0 / ms);
    const int hold = int(2000.0 / ms);
    for (int i = from; i < to; ++i) {
        const double expected[] = {truth[std::max(0, i - slack)], truth[i],
                                   truth[std::min(truth.size() - 1, i + slack)]};
        const double v = rate[i];
        const double slowest
            = *std::min_element(truth.cbegin() + std::max(0, i - hold),
                                truth.cbegin() + std::min(truth.size(), i + slack));
        if (std::isfinite(v) && check.nearHalf.isEmpty() && v < 0.75 * slowest
            && (i < wildFrom || i >= wildTo))
            check.nearHalf = QStringLiteral("%1: %2 for %3").arg(i).arg(v).arg(truth[i]);
        if (i >= skipFrom && i < skipTo)
            continue;
        ++check.samples;
        if (std::isfinite(v) && truth[i] > 0.0)
            check.ratios << v / truth[i];
        if (std::any_of(std::begin(expected), std::end(expected), [v, share](double t) {
                return std::fabs(v - t) <= std::max(3.0, share * t);
            }))
            ++check.close;
    }
    return check;
}

} // namespace

// The beats real sensors give: a photoplethysmogram's with a reflected wave (a second crest
// after a notch, 250-350 ms after the top) and an electrocardiogram's with its T wave, in a
// steady and an unsteady rhythm. The second crest is the beat's own, not a beat left out; a
// weak pulse is still never written at half its rate.
void TestProcessingSteps::heartRateBeatShapes_data()
{
    QTest::addColumn<double>("ms"); // a sample
    QTest::addColumn<double>("bpm");
    QTest::addColumn<double>("crest"); // of the beat's height; below 0: an ECG's T wave
    QTest::addColumn<double>("delay"); // ms from the beat's top
    QTest::addColumn<double>("width"); // ms at half its height
    QTest::addColumn<int>("rhythm");
    QTest::addColumn<double>("height"); // raw units over a flicker of 2
    QTest::addColumn<double>("within"); // the share of samples within 3 a minute, at least

    struct Shape
    {
        double crest, delay, width;
    };
    QVector<Shape> shapes {{0.0, 0.0, 0.0}};
    for (double crest : {0.2, 0.35, 0.5})
        for (double delay : {250.0, 300.0, 350.0})
            for (double width : {60.0, 120.0})
                shapes.append({crest, delay, width});
    for (double t : {0.15, 0.25, 0.35})
        shapes.append({-t, 280.0, 0.0});
    for (double height : {800.0, 6.0}) {
        const double within = height > 100.0 ? 0.95 : 1.0 / 3.0;
        for (double bpm : {50.0, 72.0, 90.0, 120.0}) {
            for (const Shape &s : shapes) {
                // An electrocardiogram's narrow R wave stands out only where it is clear.
                if (s.crest < 0.0 && height < 100.0)
                    continue;
                for (int rhythm = Plain; rhythm <= Motion; ++rhythm) {
                    const QString shape = s.crest == 0.0 ? QStringLiteral("no crest")
                        : s.crest < 0.0 ? QStringLiteral("ECG, T %1 %").arg(-100.0 * s.crest)
                                        : QStringLiteral("crest %1 % at %2 ms, %3 ms wide")
                                              .arg(100.0 * s.crest)
                                              .arg(s.delay)
                                              .arg(s.width);
                    QTest::addRow("%g over 2, %g a minute, %s, %s", height, bpm, qPrintable(shape),
                                  rhythmNames[rhythm])
                        << (s.crest < 0.0 ? 4.0 : 10.0) << bpm << s.crest << s.delay << s.width
                        << rhythm << height << within;
                }
            }
        }
    }
}

void TestProcessingSteps::heartRateBeatShapes()
{
    QFETCH(double, ms);
    QFETCH(double, bpm);
    QFETCH(double, crest);
    QFETCH(double, delay);
    QFETCH(double, width);
    QFETCH(int, rhythm);
    QFETCH(double, height);
    QFETCH(double, within);
    const int n = int(60000.0 / ms);
    PulseGenerator pulse(ms);
    if (crest < 0.0)
        pulse.setEcgBeats(-crest);
    else
        pulse.setReflectedWave(crest, delay, width);
    pulse.setNoise(2.0 / height, quint32(bpm + 100.0 * crest + delay + width + rhythm));
    for (int beat : rhythmBeats(Rhythm(rhythm), bpm, ms, n, quint32(7 * rhythm + bpm)))
        pulse.addBeat(beat);
    const QVector<double> wave = pulse.render(n);
    QVector<double> raw(n);
    for (int i = 0; i < n; ++i)
        raw[i] = std::round(2000.0 + height * wave[i]);
    // A sensor moved about for 3 s: swings of several times the pulse's height.
    const int burstFrom = rhythm == Motion ? n / 2 : 0;
    const int burstTo = rhythm == Motion ? burstFrom + int(3000.0 / ms) : 0;
    for (int i = burstFrom; i < burstTo; ++i) {
        const double t = (i - burstFrom) * ms / 1000.0;
        raw[i] += std::round(
            height
            * (3.0 * std::sin(2.0 * M_PI * 1.3 * t) + 2.0 * std::sin(2.0 * M_PI * 3.7 * t + 1.0)));
    }
    QVector<double> rate;
    QCOMPARE(heartRate(raw, ms, rate), HeartRateOutcome::Calculated);
    const QVector<int> &beats = pulse.beats();
    const QVector<double> truth = trueRate(beats, ms, n);
    // From the second beat and the median's edge on; not within 4.5 s of the burst, where
    // its swings hide the beats from the margin and stand for beats themselves.
    const int edge = int(3000.0 / ms);
    const int around = int(4500.0 / ms);
    // An early beat's top, smoothed, lies a little later than a steady one's: its interval's
    // rate within a tenth.
    const double share = rhythm == Premature || rhythm == Irregular ? 0.1 : 0.0;
    const RateCheck check = checkRate(rate, truth, ms, share, std::max(beats[1], edge),
                                      std::min(beats.last(), n - edge), burstFrom - around,
                                      burstTo + around, burstFrom - around, burstTo + around);
    QVERIFY2(check.nearHalf.isEmpty(), qPrintable(check.nearHalf));
    if (height > 100.0) {
        QVERIFY2(check.close >= within * check.samples,
                 qPrintable(QStringLiteral("%1 of %2").arg(check.close).arg(check.samples)));
        return;
    }
    // A weak pulse's smoothed top wanders with the flicker, and its rate with it: hardly a
    // rate more than a tenth off, centred on the truth. A crest that the flicker raises to
    // half the beat may be a beat it lowered: there the rate is left out, often on a slow
    // pulse, and only where a third of the beat or less is a good part of it rated.
    QVector<double> ratios = check.ratios;
    const auto off = std::count_if(ratios.cbegin(), ratios.cend(),
                                   [](double r) { return std::fabs(r - 1.0) > 0.1; });
    QVERIFY2(off <= 0.1 * check.samples,
             qPrintable(QStringLiteral("%1 of %2").arg(off).arg(check.samples)));
    if (crest == 0.0)
        QVERIFY2(ratios.size() >= within * check.samples,
                 qPrintable(QStringLiteral("%1 of %2").arg(ratios.size()).arg(check.samples)));
    if (crest >= 0.5 || ratios.isEmpty())
        return;
    std::sort(ratios.begin(), ratios.end());
    QVERIFY2(std::fabs(ratios[ratios.size() / 2] - 1.0) <= 3.0 / bpm,
             qPrintable(QString::number(ratios[ratios.size() / 2])));
}

// A pulse after a stretch without one takes no rate from the pulse before it, however long
// ago; within the hold of 2 s, it keeps it. A baseline that breathes as far as the beats rise
// pushes some below their median: never is an interval measured across them.
void TestProcessingSteps::heartRateAcrossGaps_data()
{
    QTest::addColumn<QVector<double>>("raw"); // 10 ms a sample
    QTest::addColumn<QVector<int>>("beats");
    QTest::addColumn<int>("gapFrom"); // samples without a pulse; none where equal
    QTest::addColumn<int>("gapTo");
    QTest::addColumn<double>("within"); // the share of the pulse within 3 a minute, at least

    const auto pulseWith = [](const QVector<int> &beats, double height, int n, quint32 seed) {
        PulseGenerator pulse(10.0);
        pulse.setReflectedWave(0.3, 300.0, 80.0);
        pulse.setNoise(2.0 / height, seed);
        for (int beat : beats)
            pulse.addBeat(beat);
        QVector<double> raw;
        for (double w : pulse.render(n))
            raw << std::round(2000.0 + height * w);
        return raw;
    };
    const auto beatsOf = [](int interval, int from, int to) {
        QVector<int> beats;
        for (int b = from + interval / 2; b < to; b += interval)
            beats << b;
        return beats;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 30 s at 60 a minute, a gap, 30 s at 120 a minute.
    for (double height : {800.0, 6.0}) {
        for (int gap : {1000, 5}) { // tenths of a second
            const int gapFrom = 3000;
            const int gapTo = gapFrom + 10 * gap;
            const int n = gapTo + 3000;
            const QVector<int> beats = beatsOf(100, 0, gapFrom) + beatsOf(50, gapTo, n);
            QVector<double> raw = pulseWith(beats, height, n, quint32(gap + height));
            const QVector<double> off = sensorOff(n, 2000.0, 2.0, 17);
            std::copy(off.cbegin() + gapFrom, off.cbegin() + gapTo, raw.begin() + gapFrom);
            QTest::addRow("%g over 2, pulse after %g s off", height, gap / 10.0)
                << raw << beats << gapFrom << gapTo << (height > 100.0 ? 0.95 : 0.0);
            std::fill(raw.begin() + gapFrom, raw.begin() + gapTo, nan);
            QTest::addRow("%g over 2, pulse after %g s lost", height, gap / 10.0)
                << raw << beats << gapFrom << gapTo << (height > 100.0 ? 0.95 : 0.0);
        }
        // A breathing baseline, 4 s a breath, as far as the beats rise and twice as far.
        for (int interval : {120, 83, 50}) {
            for (double breath : {1.0, 2.0}) {
                const int n = 12000;
                const QVector<int> beats = beatsOf(interval, 0, n);
                QVector<double> raw = pulseWith(beats, height, n, quint32(interval + breath));
                for (int i = 0; i < n; ++i)
                    raw[i] += std::round(0.5 * breath * height * std::sin(2.0 * M_PI * i / 400.0));
                QTest::addRow("%g over 2, %d a minute, breathing %gx", height,
                              int(std::lround(6000.0 / interval)), breath)
                    << raw << beats << 0 << 0 << 0.0;
            }
        }
    }
}

void TestProcessingSteps::heartRateAcrossGaps()
{
    QFETCH(QVector<double>, raw);
    QFETCH(QVector<int>, beats);
    QFETCH(int, gapFrom);
    QFETCH(int, gapTo);
    QFETCH(double, within);
    QVector<double> rate;
    QCOMPARE(heartRate(raw, 10.0, rate), HeartRateOutcome::Calculated);
    const int n = raw.size();
    QVector<double> truth = trueRate(beats, 10.0, n);
    if (gapFrom < gapTo) {
        // Across a gap longer than the hold of 2 s no rate is true: none from the hold's end
        // before it to the next pulse's second beat. Within the hold the rate before stays
        // until then, where it was measured: a weak pulse's may have been left out.
        const auto next = std::lower_bound(beats.cbegin(), beats.cend(), gapTo);
        const int before = *(next - 1);
        const bool beyondHold = *next - before > 200;
        const int from = beyondHold ? before + 201 : before;
        std::fill(truth.begin() + from, truth.begin() + *(next + 1),
                  beyondHold ? 0.0 : truth[before]);
        for (int i = from; i < *(next + 1); ++i)
            QVERIFY2(beyondHold ? !std::isfinite(rate[i])
                                : std::isfinite(rate[i]) || (within == 0.0 && std::isnan(rate[i])),
                     qPrintable(QStringLiteral("%1: %2").arg(i).arg(rate[i])));
    }
    const RateCheck check = checkRate(rate, truth, 10.0, 0.0, std::max(beats[1], 300), n - 300,
                                      gapFrom - 300, gapTo + 300);
    QVERIFY2(check.nearHalf.isEmpty(), qPrintable(check.nearHalf));
    QVERIFY2(check.close >= within * check.samples,
             qPrintable(QStringLiteral("%1 of %2").arg(check.close).arg(check.samples)));
}

// Every rhythm and beat shape at once, clear (800 over a flicker of 2) and weak (6 over 2),
// each cut at three random phases of a beat: no interval is measured across a beat, and a
// rate more than a tenth off the last true interval's is rare; a clear pulse is rated
// wherever its rhythm holds, and one faster than the detector's window gets no rate and says
// so; without a pulse, no rate.
void TestProcessingSteps::heartRateRhythms_data()
{
    QTest::addColumn<PulseRecording>("recording");
    QTest::addColumn<PulseRhythm>("rhythm");
    QTest::addColumn<bool>("clear");

    for (double height : {800.0, 6.0}) {
        for (const PulseRhythm &rhythm : tableRhythms()) {
            for (const BeatShape &shape : tableShapes()) {
                // Without a pulse the beat's shape does not matter.
                if (!rhythm.hasPulse()
                    && (shape.crest > 0.0 || shape.tWave > 0.0 || height < 100.0))
                    continue;
                for (quint32 seed = 1; seed <= 3; ++seed) {
                    QTest::addRow("%g over 2, %s, %s, phase %u", height, qPrintable(rhythm.name()),
                                  qPrintable(shape.name()), seed)
                        << pulseRecording(shape, rhythm, height, 60.0, seed) << rhythm
                        << (height > 100.0);
                }
            }
        }
    }
}

void TestProcessingSteps::heartRateRhythms()
{
    QFETCH(PulseRecording, recording);
    QFETCH(PulseRhythm, rhythm);
    QFETCH(bool, clear);
    QVector<double> rate;
    int tooFast = 0;
    const HeartRateOutcome outcome
        = heartRate(recording.raw, recording.msPerSample, rate, nullptr, &tooFast);
    const auto written = [&rate, outcome]() {
        return outcome != HeartRateOutcome::Calculated
            ? 0
            : int(std::count_if(rate.cbegin(), rate.cend(),
                                [](double v) { return std::isfinite(v) && v != 0.0; }));
    };
    if (!rhythm.hasPulse()) {
        QCOMPARE(outcome, HeartRateOutcome::NoBeat);
        return;
    }
    if (rhythm.tooFast()) {
        // A weak pulse's flicker may let an interval of its own through now and then.
        QVERIFY2(written() <= (clear ? 0 : 0.01 * recording.raw.size()),
                 qPrintable(QString::number(written())));
        if (clear)
            QVERIFY(outcome == HeartRateOutcome::TooFast || tooFast > 0);
        return;
    }
    // Where every interval of a weak pulse is in doubt, it gets no rate at all.
    if (!clear && outcome == HeartRateOutcome::NoBeat)
        return;
    QCOMPARE(outcome, HeartRateOutcome::Calculated);
    const RateShares shares = rateShares(rate, recording);
    // A weak alternans at 120 a minute has its small beats at the flicker's level: it now and
    // then looks like a pulse at 60 a minute with a late crest. At 150 a minute a weak pulse's
    // beats come as soon as the detector's window allows, and the flicker moves some sooner.
    const auto [slowest, fastest] = rhythm.rates();
    const bool atTheLimit = !clear
        && ((rhythm.kind == PulseRhythm::Alternans && rhythm.bpm > 100.0) || fastest >= 150.0);
    QVERIFY2(shares.nearHalf <= (atTheLimit ? 0.02 * shares.samples : 0),
             qPrintable(shares.firstNearHalf));
    QVERIFY2(
        shares.wrongShare() <= (clear ? 0.01 : 0.06),
        qPrintable(
            QStringLiteral("%1 %: %2").arg(100.0 * shares.wrongShare()).arg(shares.firstWrong)));
    if (clear && slowest >= 30.0 && fastest <= 150.0)
        QVERIFY2(shares.rightShare() >= 0.95, qPrintable(QString::number(shares.rightShare())));
}

// A clear finger pulse over the range people have, its corners and seeded points inside: a
// reflected wave, however high and late, is its beat's own, never a beat nor a sign of a rate
// above 150 a minute; a premature beat too soon for the detector's window loses its interval,
// never has it written at half.
void TestProcessingSteps::heartRateFingerPulse_data()
{
    QTest::addColumn<FingerPulse>("pulse");
    QTest::addColumn<quint32>("seed");

    quint32 seed = 0;
    for (const FingerPulse &pulse : fingerPulses(80, 138)) {
        ++seed;
        QTest::addRow("%u: %s", seed, qPrintable(pulse.name())) << pulse << seed;
    }
}

void TestProcessingSteps::heartRateFingerPulse()
{
    QFETCH(FingerPulse, pulse);
    QFETCH(quint32, seed);
    const PulseRecording recording = fingerRecording(pulse, 800.0, 60.0, seed);
    QVector<double> rate;
    int tooFast = -1;
    QCOMPARE(heartRate(recording.raw, recording.msPerSample, rate, nullptr, &tooFast),
             HeartRateOutcome::Calculated);
    const RateShares shares = rateShares(rate, recording);
    QVERIFY2(shares.nearHalf == 0, qPrintable(shares.firstNearHalf));
    QVERIFY2(shares.wrong == 0, qPrintable(QStringLiteral("%1 %: %2")
                                               .arg(100.0 * shares.wrongShare())
                                               .arg(shares.firstWrong)));
    // No pulse of 150 a minute or slower is said to be faster.
    QCOMPARE(tooFast, 0);
    // Within a sample of the window's 400 ms the flicker moves some tops closer than it:
    // there the rate may be left out.
    if (60000.0 / pulse.bpm - 1000.0 / pulse.hz < 400.0)
        return;
    // Beside a premature beat the smoothed tops move by a sample or two; on a fast pulse
    // sampled slowly a sample moves the rate by more than 2 a minute.
    const double perSample = pulse.bpm * pulse.bpm / (60.0 * pulse.hz);
    QVERIFY2(shares.rightShare() >= (pulse.premature > 0.0 || perSample > 2.0 ? 0.75 : 0.95),
             qPrintable(QString::number(shares.rightShare())));
}

// Beats whose interval is no whole number of samples, and an electrocardiogram's narrow beat
// with its T wave, cut at seeded random phases: no rate above 150 a minute is ever written, and
// a pulse slower than that is rated, never said to be faster.
void TestProcessingSteps::heartRateSampling_data()
{
    QTest::addColumn<double>("ms"); // a sample
    QTest::addColumn<int>("interval"); // samples between beats
    QTest::addColumn<double>("tWave"); // an electrocardiogram's, of its beat; 0: a finger pulse
    QTest::addColumn<double>("phase"); // of an interval, where the first beat lies
    QTest::addColumn<bool>("noneOff"); // nothing written a tenth off the rate

    // 399 ms (150.4 a minute) at 1000/3 Hz, and a pulse a little slower.
    QTest::newRow("1000/3 Hz, 133 samples") << 3.0 << 133 << 0.0 << 1.0 << false;
    QTest::newRow("1000/3 Hz, 140 samples") << 3.0 << 140 << 0.0 << 1.0 << false;
    // Electrocardiograms at 40-120 a minute with T waves of a tenth to 40 %: at 100 Hz the
    // running mean turns the narrow R wave into a box whose corners carry its second
    // differences, and leaves it no taller than a T wave of a quarter (shorter than a taller
    // one); at 250 Hz the T wave rises nearly as far as the smoothed R wave, sooner than the
    // detector's window after it. The first beat a whole interval in, within the detector's
    // half window of the start (which it cannot take: it may take the T wave first), and at a
    // random phase.
    SeededNoise random(138);
    for (double ms : {10.0, 4.0})
        for (double t : {0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4})
            for (int bpm : {40, 60, 72, 90, 95, 100, 105, 120}) {
                const int interval = int(std::lround(60000.0 / bpm / ms));
                for (double phase : {1.0, 0.1, random.uniform()})
                    QTest::addRow("%g Hz, ECG, T %g %%, %d a minute, first beat at %.3f",
                                  1000.0 / ms, 100.0 * t, bpm, phase)
                        << ms << interval << t << phase << false;
            }
    // At 110 a minute the T wave's fall stands above the narrow R wave after it within the
    // detector's window, so the detector passes over that beat and takes the T wave after it:
    // that interval is lost, never written at half.
    for (double phase : {1.0, 0.75, 0.5, 0.25, random.uniform()})
        QTest::addRow("100 Hz, ECG, T 30 %%, 110 a minute, first beat at %.3f", phase)
            << 10.0 << 55 << 0.3 << phase << true;
}

void TestProcessingSteps::heartRateSampling()
{
    QFETCH(double, ms);
    QFETCH(int, interval);
    QFETCH(double, tWave);
    QFETCH(double, phase);
    QFETCH(bool, noneOff);
    const int n = int(60000.0 / ms);
    PulseGenerator pulse(ms);
    if (tWave > 0.0)
        pulse.setEcgBeats(tWave);
    else
        pulse.setFingerBeats(120.0, 0.3, 250.0);
    pulse.setNoise(2.0 / 800.0, quint32(interval + 1000.0 * phase));
    const int first = int(std::lround(phase * interval));
    pulse.addBeat(first);
    pulse.addBeats(interval, (n - first) / interval);
    QVector<double> raw;
    for (double w : pulse.render(n))
        raw << std::round(2000.0 + 800.0 * w);
    QVector<double> rate;
    int tooFast = 0;
    const HeartRateOutcome outcome = heartRate(raw, ms, rate, nullptr, &tooFast);
    const double bpm = pulse.rate(interval);
    if (bpm > 150.0) {
        QVERIFY(outcome == HeartRateOutcome::TooFast || outcome == HeartRateOutcome::NoBeat
                || std::none_of(rate.cbegin(), rate.cend(), [](double v) { return v > 150.0; }));
        return;
    }
    QCOMPARE(outcome, HeartRateOutcome::Calculated);
    QCOMPARE(tooFast, 0);
    const int from = pulse.beats()[2];
    const int to = n - int(400.0 / ms);
    const auto close = std::count_if(rate.cbegin() + from, rate.cbegin() + to,
                                     [bpm](double v) { return std::fabs(v - bpm) <= 3.0; });
    QVERIFY2(close >= 0.95 * (to - from), qPrintable(QStringLiteral("%1 of %2").arg(close).arg(to - from)));
    const auto off = std::count_if(rate.cbegin() + from, rate.cbegin() + to, [bpm](double v) {
        return std::isfinite(v) && std::fabs(v - bpm) > 0.1 * bpm;
    });
    QVERIFY2(!noneOff || off == 0, qPrintable(QString::number(off)));
}

// Five minutes of a clear pulse at 60 a minute with 30 s at 180 a minute and 40 s of a sensor
// that is off: the report's figures are samples, each counted once: the too-fast time lies
// within the fast stretch, and with the time without a pulse it makes up the lost samples.
void TestProcessingSteps::heartRateReportAddsUp_data()
{
    QTest::addColumn<double>("fastFrom"); // s; the fast stretch, none where equal
    QTest::addColumn<double>("fastTo");
    QTest::addColumn<double>("offFrom"); // s; the sensor off, none where equal
    QTest::addColumn<double>("offTo");

    QTest::newRow("fast stretch and sensor off") << 60.0 << 90.0 << 150.0 << 190.0;
    QTest::newRow("sensor off, then fast stretch") << 200.0 << 230.0 << 20.0 << 60.0;
    QTest::newRow("fast stretch alone") << 100.0 << 130.0 << 0.0 << 0.0;
    QTest::newRow("fast throughout") << 0.0 << 300.0 << 0.0 << 0.0;
}

void TestProcessingSteps::heartRateReportAddsUp()
{
    QFETCH(double, fastFrom);
    QFETCH(double, fastTo);
    QFETCH(double, offFrom);
    QFETCH(double, offTo);
    const int n = 30000;
    PulseGenerator pulse(10.0);
    pulse.setFingerBeats(120.0, 0.5, 300.0);
    pulse.setNoise(2.0 / 800.0, 5);
    pulse.addRate(60.0, int(100.0 * fastFrom));
    pulse.addRate(180.0, int(100.0 * fastTo));
    pulse.addRate(60.0, n + 100);
    QVector<double> raw;
    for (double w : pulse.render(n))
        raw << std::round(2000.0 + 800.0 * w);
    const QVector<double> off = sensorOff(n, 2000.0, 2.0, 6);
    std::copy(off.cbegin() + int(100.0 * offFrom), off.cbegin() + int(100.0 * offTo),
              raw.begin() + int(100.0 * offFrom));
    const QString path = file(raw);
    DerivedSignal rate;
    const bool calculated = heartRateStep(source(path), header(path), 0, m_line, rate);
    if (fastTo - fastFrom >= 300.0) {
        QVERIFY(!calculated);
        QCOMPARE(m_report.last(),
                 QStringLiteral("Error! No heart rate found: wherever the pulse stands out it is "
                                "above 150/min, too fast to be measured - no heart rate signal!"));
        return;
    }
    QVERIFY(calculated);
    QCOMPARE(m_report.last(), QStringLiteral("Success!"));
    // Seconds and share of each warning, 0 without it.
    const auto figures = [this](const QString &start) {
        const QRegularExpression pattern(QRegularExpression::escape(start)
                                         + QStringLiteral(" in ([0-9.]+) s of 300.0 s \\(([0-9.]+) %\\)"));
        for (const QString &line : qAsConst(m_report)) {
            const QRegularExpressionMatch match = pattern.match(line);
            if (match.hasMatch())
                return std::make_pair(match.captured(1).toDouble(), match.captured(2).toDouble());
        }
        return std::make_pair(0.0, 0.0);
    };
    const auto [fast, fastShare] = figures(QStringLiteral("Warning! Heart rate above 150/min"));
    const auto [none, noneShare] = figures(QStringLiteral("Warning! No pulse found"));
    const auto lostIn = [&rate](double from, double to) {
        return 0.01 * double(std::count_if(rate.data.cbegin() + int(100.0 * from),
                                           rate.data.cbegin() + int(100.0 * to), isLostSample));
    };
    QVERIFY2(std::fabs(fast + none - lostIn(0.0, 300.0)) <= 0.15,
             qPrintable(QStringLiteral("%1 + %2 of %3").arg(fast).arg(none).arg(lostIn(0.0, 300.0))));
    QVERIFY(fastShare + noneShare <= 100.0);
    // Above 150 a minute only where the pulse was, the beats around it with it.
    QVERIFY2(fast <= lostIn(std::max(0.0, fastFrom - 2.0), fastTo + 2.0) + 0.05,
             qPrintable(QString::number(fast)));
    QVERIFY2(fast >= 0.9 * (fastTo - fastFrom), qPrintable(QString::number(fast)));
    // No pulse about where the sensor was off: its stretch and the hold of 2 s at each end.
    QVERIFY2(none >= offTo - offFrom - 4.0 && none <= offTo - offFrom + 4.0,
             qPrintable(QString::number(none)));
}

// A signal without a single value is reported as lost, not as one without a pulse.
void TestProcessingSteps::heartRateLostSignal_data()
{
    QTest::addColumn<double>("value");

    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
}

void TestProcessingSteps::heartRateLostSignal()
{
    QFETCH(double, value);
    const QVector<double> raw(12000, value);
    QVector<double> direct;
    QCOMPARE(heartRate(raw, 10.0, direct), HeartRateOutcome::Lost);
    QVERIFY(direct.isEmpty());
    const QString path = file(raw, 100, false, true);
    DerivedSignal rate;
    QVERIFY(!heartRateStep(source(path), header(path), 0, m_line, rate));
    QVERIFY(m_report.contains(QStringLiteral("Lost samples (no value): 12000")));
    QCOMPARE(m_report.last(),
             QStringLiteral("Error! No pulse found: every sample of the signal is lost (no "
                            "value) - no heart rate signal!"));
    QVERIFY(rate.data.isEmpty());
}

void TestProcessingSteps::headPositionFailures_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("signal");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("last");

    QTest::newRow("none chosen") << 100 << -1 << 5.456
                                 << "No signal selected for processing - skipping";
    QTest::newRow("10 samples") << 10 << 0 << 5.456
                                << "Error! Failed to low-pass filter head velocity signal!";
    QTest::newRow("no samples") << 0 << 0 << 5.456 << "Error! Failed to load signal data!";
    QTest::newRow("factor 0") << 100 << 0 << 0.0
                              << "Error! The calibration factor must not be zero!";
}

void TestProcessingSteps::headPositionFailures()
{
    QFETCH(int, samples);
    QFETCH(int, signal);
    QFETCH(double, factor);
    QFETCH(QString, last);
    const QString path = file(QVector<double>(samples, 2048.0));
    const VexaHeader h = header(path);
    SensorSettings gyro;
    gyro.factor = factor;
    gyro.offset = 2048.0;
    DerivedSignal v;
    DerivedSignal p;
    QVERIFY(!headPositionStep(
        source(path), h, QVector<SignalDescriptor>(h.signalList().begin(), h.signalList().end()),
        signal, gyro, m_line, v, p));
    QCOMPARE(m_report.last(), last);
    QVERIFY(v.data.isEmpty());
    QVERIFY(p.data.isEmpty());
}

// A stored head position fits its velocity only as long as the velocity keeps
// the calibration and rate the position was integrated with.
void TestProcessingSteps::headPositionFits_data()
{
    QTest::addColumn<double>("factor"); // the velocity's now; processed with 5.456
    QTest::addColumn<double>("offset");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<quint32>("rate"); // processed at 200 Hz
    QTest::addColumn<QString>("positionUnit");
    QTest::addColumn<bool>("fits");

    QTest::newRow("unchanged") << 5.456 << 0.0 << true << 200u << "deg" << true;
    QTest::newRow("equal to the factor's last bits")
        << 5.456 * (1.0 + 1e-12) << 0.0 << true << 200u << "deg" << true;
    QTest::newRow("velocity recalibrated") << 2.728 << 0.0 << true << 200u << "deg" << false;
    QTest::newRow("an offset set on the velocity")
        << 5.456 << 3.0 << true << 200u << "deg" << false;
    QTest::newRow("velocity calibration removed")
        << 5.456 << 0.0 << false << 200u << "deg" << false;
    QTest::newRow("velocity of another rate") << 5.456 << 0.0 << true << 100u << "deg" << false;
    QTest::newRow("position unit changed") << 5.456 << 0.0 << true << 200u << "rad" << false;
}

void TestProcessingSteps::headPositionFits()
{
    QFETCH(double, factor);
    QFETCH(double, offset);
    QFETCH(bool, calibrated);
    QFETCH(quint32, rate);
    QFETCH(QString, positionUnit);
    const QString path = file(QVector<double>(100, 2048.0), 200);
    const VexaHeader h = header(path);
    SensorSettings gyro;
    gyro.factor = 5.456;
    gyro.offset = 2048.0;
    DerivedSignal v;
    DerivedSignal p;
    QVERIFY(headPositionStep(
        source(path), h, QVector<SignalDescriptor>(h.signalList().begin(), h.signalList().end()), 0,
        gyro, m_line, v, p));
    QVERIFY(::headPositionFits(p.descriptor, v.descriptor));
    SignalDescriptor velocity = v.descriptor;
    velocity.calibFactor = factor;
    velocity.calibOffset = offset;
    velocity.calibrated = calibrated;
    velocity.freqSamples = rate;
    SignalDescriptor stored = p.descriptor;
    stored.calibUnit = VexaString(positionUnit);
    QTEST(::headPositionFits(stored, velocity), "fits");
}

void TestProcessingSteps::tilt_data()
{
    QTest::addColumn<double>("raw");
    QTest::addColumn<double>("degrees");

    const double F = 993.0;
    const double O = 2048.0;
    QTest::newRow("offset") << O << 0.0;
    QTest::newRow("1 g") << O + F << 90.0;
    QTest::newRow("-1 g") << O - F << -90.0;
    QTest::newRow("half g") << O + F / 2 << 30.0;
    QTest::newRow("2 g held") << O + 2 * F << 90.0;
    QTest::newRow("-2 g held") << O - 2 * F << -90.0;
    // A lost sample stays lost (NaN), however far beyond 1 g it would lie.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("+inf lost") << inf << nan;
    QTest::newRow("-inf lost") << -inf << nan;
    QTest::newRow("NaN lost") << nan << nan;
}

void TestProcessingSteps::tilt()
{
    QFETCH(double, raw);
    QFETCH(double, degrees);
    int held = 0;
    const QVector<double> t = headTilt({raw}, 993.0, 2048.0, &held);
    QCOMPARE(held, int(std::isfinite(raw) && std::fabs(raw - 2048.0) > 993.0));
    if (std::isnan(degrees)) {
        QVERIFY(std::isnan(t[0]));
        return;
    }
    QVERIFY2(std::fabs(t[0] - degrees) < 1e-12, qPrintable(QString::number(t[0], 'g', 17)));
    if (std::fabs(raw - 2048.0) > 993.0)
        QCOMPARE(t[0], degrees);
}

void TestProcessingSteps::tiltStep()
{
    const QString path = file({2048.0, 3042.0, 1054.0, 2545.0, 4000.0});
    const VexaHeader h = header(path);
    QVector<SignalDescriptor> list(h.signalList().begin(), h.signalList().end());
    list[0].index = 0;
    list[0].calibrated = true; // the accelerometer's own calibration is not used
    list[0].calibFactor = 7.0;
    SensorSettings acc;
    acc.factor = 994.0;
    acc.offset = 2048.0;
    DerivedSignal t;
    QVERIFY(headTiltStep(source(path), list, 0, acc, m_line, t));
    QCOMPARE(m_report,
             (QStringList {QStringLiteral("Entered factor value: 994.000 a.u./1g"),
                           QStringLiteral("Entered offset value: 2048.000 a.u."),
                           QStringLiteral("Loading accelerometer data from the source data "
                                          "file..."),
                           QStringLiteral("Signal data loaded - 5 data samples"),
                           QStringLiteral("Calculating head tilt in arc degrees..."),
                           QStringLiteral("Warning! 1 of 5 samples lie beyond 1 g and were held "
                                          "at +-90 degrees."),
                           QStringLiteral("Success!")}));
    QCOMPARE(t.data.size(), 5);
    QCOMPARE(t.data[0], 0.0);
    QCOMPARE(t.data[1], 90.0);
    QCOMPARE(t.data[2], -90.0);
    QCOMPARE(t.data[3], 30.0);
    QCOMPARE(t.data[4], 90.0);
    QCOMPARE(t.descriptor.calibFactor, 1.0);
    QCOMPARE(t.descriptor.calibOffset, 0.0);
    QCOMPARE(t.descriptor.calibUnit.toQString(), QStringLiteral("deg"));
    QCOMPARE(t.descriptor.valueType, 3u);
    QCOMPARE(t.descriptor.sampleSize, 8u);
    QCOMPARE(t.descriptor.freqSamples, 100u);

    m_report.clear();
    QVERIFY(!headTiltStep(source(path), list, -1, acc, m_line, t));
    QCOMPARE(m_report, QStringList {QStringLiteral("No signal selected for processing - skipped")});
    m_report.clear();
    QVERIFY(!headTiltStep(source(m_dir->filePath("missing.vexa")), list, 0, acc, m_line, t));
    QCOMPARE(m_report.last(), QStringLiteral("Error! Failed to load signal data!"));
}

// Samples beyond 1 g are held at 90 degrees, and the report says how many:
// a calibration that does not fit the sensor is not passed off as success.
void TestProcessingSteps::tiltStepClamping_data()
{
    QTest::addColumn<QVector<double>>("raw");
    QTest::addColumn<QString>("warning"); // empty: none

    QTest::newRow("within 1 g, 1 g itself included")
        << QVector<double> {2048.0, 3041.0, 1055.0, 3000.0} << QString();
    QTest::newRow("one beyond") << QVector<double> {
        2048.0, 3041.0, 1000.0,
        2500.0} << "Warning! 1 of 4 samples lie beyond 1 g and were held at +-90 degrees.";
    QTest::newRow("half beyond") << QVector<double> {
        4000.0, 0.0, 2048.0,
        2500.0} << "Warning! 2 of 4 samples lie beyond 1 g and were held at +-90 degrees.";
    QTest::newRow("most beyond")
        << QVector<double> {4000.0, 0.0, 3500.0, 2500.0}
        << "Warning! Most samples (3 of 4) lie beyond 1 g and were held at +-90 degrees: the "
           "factor and offset do not seem to fit this accelerometer.";
    QTest::newRow("all beyond, centred on 0")
        << QVector<double> {-10.0, 0.0, 20.0, -300.0}
        << "Warning! Most samples (4 of 4) lie beyond 1 g and were held at +-90 degrees: the "
           "factor and offset do not seem to fit this accelerometer.";
}

void TestProcessingSteps::tiltStepClamping()
{
    QFETCH(QVector<double>, raw);
    QFETCH(QString, warning);
    const QString path = file(raw);
    const VexaHeader h = header(path);
    const QVector<SignalDescriptor> list(h.signalList().begin(), h.signalList().end());
    SensorSettings acc;
    acc.factor = 993.0;
    acc.offset = 2048.0;
    DerivedSignal t;
    QVERIFY(headTiltStep(source(path), list, 0, acc, m_line, t));
    QCOMPARE(m_report.last(), QStringLiteral("Success!"));
    const QStringList warnings = m_report.filter(QStringLiteral("Warning"));
    QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList {warning});
    QCOMPARE(m_report.indexOf(QStringLiteral("Calculating head tilt in arc degrees...")),
             m_report.size() - 2 - warnings.size());
    int held = 0;
    for (double v : t.data)
        held += std::fabs(v) == 90.0;
    QVERIFY(held >= warnings.size());
}

void TestProcessingSteps::calibration()
{
    QVector<SignalDescriptor> list(3);
    list[1].name = VexaString("head acceleration - Y");
    list[1].calibUnit = VexaString("raw");
    list[1].sampleSize = 2;
    const QVector<SignalDescriptor> before = list;
    SensorSettings acc;
    acc.factor = 1000.5;
    acc.offset = 2047.25;
    QVERIFY(calibrateAccelerometerStep(list, 1, acc, m_line));
    QCOMPARE(m_report,
             (QStringList {QStringLiteral("Entered factor value: 1000.500 a.u./1g"),
                           QStringLiteral("Entered offset value: 2047.250 a.u."),
                           QStringLiteral("Success!")}));
    QVERIFY(list[1].calibrated);
    QCOMPARE(list[1].calibFactor, 1000.5);
    QCOMPARE(list[1].calibOffset, 2047.25);
    QCOMPARE(list[1].calibUnit.toQString(), QStringLiteral("g"));
    QCOMPARE(list[1].name.toQString(), QStringLiteral("head acceleration - Y"));
    QCOMPARE(list[1].sampleSize, 2u);
    QCOMPARE(list[0].calibrated, before[0].calibrated);

    m_report.clear();
    QVERIFY(!calibrateAccelerometerStep(list, -1, acc, m_line));
    QCOMPARE(m_report, QStringList {QStringLiteral("No signal selected for processing - skipped")});
}

void TestProcessingSteps::zeroFactor()
{
    const QString path = file({2048.0, 2100.0});
    const VexaHeader h = header(path);
    QVector<SignalDescriptor> list(h.signalList().begin(), h.signalList().end());
    SensorSettings acc;
    acc.factor = 0.0;
    acc.offset = 2048.0;
    QVERIFY(!calibrateAccelerometerStep(list, 0, acc, m_line));
    QVERIFY(!list[0].calibrated);
    DerivedSignal t;
    QVERIFY(!headTiltStep(source(path), list, 0, acc, m_line, t));
    QVERIFY(t.data.isEmpty());
    QCOMPARE(m_report.filter(QStringLiteral("must not be zero")).size(), 2);
}

QTEST_GUILESS_MAIN(TestProcessingSteps)
#include "tst_processingsteps.moc"
