#include "plotdeck4/plot.h"
#include "plotdeck4/plotsummary.h"
#include "sampletypes.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <limits>

namespace {

// The summary as a plot made it in one pass over its stored samples before
// summaries were built while reading: kept here as the reference. Extremes
// of the finite samples only: +inf..-inf for a block without one, NaN..NaN
// for a block of finite samples and others.
struct Reference
{
    QVector<double> min[2], max[2];
    bool exact = true;
};

template<typename T> Reference referenceSummary(const QVector<T> &data)
{
    Reference r;
    const int n = data.size();
    const T *s = data.constData();
    const int blocks = (n + 63) / 64;
    const int bigBlocks = (n + 4095) / 4096;
    r.min[0].resize(blocks);
    r.max[0].resize(blocks);
    bool lost = false;
    for (int b = 0; b < blocks; ++b) {
        const int start = b * 64;
        const int end = std::min(n, start + 64);
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        bool partly = false;
        for (int i = start; i < end; ++i) {
            if (!std::isfinite(double(s[i]))) {
                partly = true;
                continue;
            }
            lo = std::min(lo, double(s[i]));
            hi = std::max(hi, double(s[i]));
        }
        if (partly && lo <= hi)
            lo = hi = std::nan("");
        lost |= partly;
        r.min[0][b] = lo;
        r.max[0][b] = hi;
    }
    for (int b = 0; b < bigBlocks; ++b) {
        const int start = b * 64;
        const int end = std::min(blocks, start + 64);
        double lo = r.min[0][start], hi = r.max[0][start];
        int empty = 0, partly = 0;
        for (int i = start; i < end; ++i) {
            lo = std::min(lo, r.min[0][i]);
            hi = std::max(hi, r.max[0][i]);
            empty += r.min[0][i] > r.max[0][i];
            partly += std::isnan(r.min[0][i]);
        }
        if (partly > 0 || (empty > 0 && empty < end - start))
            lo = hi = std::nan("");
        r.min[1].append(lo);
        r.max[1].append(hi);
    }
    r.exact = !lost;
    return r;
}

// Bit for bit, so -0 and +0 or NaN differ where they would.
bool sameDoubles(const QVector<double> &a, const QVector<double> &b)
{
    return a.size() == b.size()
        && std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(double)) == 0;
}

template<typename T> bool sameAs(const PlotSummary &s, const Reference &r, QString *why)
{
    for (int level = 0; level < 2; ++level) {
        if (!sameDoubles(s.minimum(level), r.min[level])
            || !sameDoubles(s.maximum(level), r.max[level])) {
            *why = QStringLiteral("level %1 differs (%2 blocks, expected %3)")
                       .arg(level)
                       .arg(s.minimum(level).size())
                       .arg(r.min[level].size());
            return false;
        }
    }
    if (s.exact() != r.exact) {
        *why = QStringLiteral("exact %1, expected %2").arg(s.exact()).arg(r.exact);
        return false;
    }
    return true;
}

// Samples spread over the type's whole range, its extremes and, for floats,
// signed zeros and infinities among them.
template<typename T> QVector<T> samples(int n, quint32 seed)
{
    QRandomGenerator random(seed);
    QVector<T> v(n);
    using L = std::numeric_limits<T>;
    for (int i = 0; i < n; ++i) {
        if constexpr (std::is_floating_point<T>::value)
            v[i] = T((random.generateDouble() - 0.5) * 2e6);
        else
            v[i] = T(random.generate64());
    }
    const T special[]
        = {L::lowest(), L::max(), T(0), T(-0.0), L::has_infinity ? L::infinity() : T(1)};
    for (int k = 0; k < 5 && n > 0; ++k)
        v[int(random.bounded(n))] = special[k];
    // 64-bit neighbours that round to the same double: the order of folding
    // must not matter for the extremes.
    if constexpr (sizeof(T) == 8 && std::is_integral<T>::value) {
        for (int i = 0; i + 1 < n && i < 200; i += 2) {
            v[i] = L::max() - T(i);
            v[i + 1] = L::max() - T(i + 1);
        }
    }
    return v;
}

// Folds v in runs of the given lengths (cycled), as a reader appending a
// packet's samples at a time would, the vector growing as it goes.
template<typename T> PlotSummary inRuns(const QVector<T> &v, const QVector<int> &runs)
{
    PlotSummary summary;
    summary.reserve(v.size());
    QVector<T> growing;
    int r = 0;
    while (growing.size() < v.size()) {
        const int n = std::min(runs.at(r++ % runs.size()), v.size() - growing.size());
        growing.append(v.mid(growing.size(), n));
        summary.add(growing.constData(), growing.size());
    }
    summary.finish(growing.constData(), growing.size());
    return summary;
}

// Summarises v in pieces of the given lengths (the last one takes the rest),
// each on its own as another thread would, and joins them in order; the last
// piece is finished on its own or the whole once joined.
template<typename T>
PlotSummary inPieces(const QVector<T> &v, const QVector<int> &pieces, bool finishLast)
{
    PlotSummary summary;
    summary.reserve(v.size());
    int start = 0;
    for (int i = 0; i <= pieces.size(); ++i) {
        const int n = i < pieces.size() ? pieces.at(i) : v.size() - start;
        PlotSummary part;
        if (i == pieces.size() && finishLast)
            part.finish(v.constData() + start, n);
        else
            part.add(v.constData() + start, n);
        summary.append(part);
        start += n;
    }
    if (!finishLast)
        summary.finish(v.constData(), v.size());
    return summary;
}

} // namespace

// The block summary built as samples arrive, against the one-pass summary,
// and how a plot takes it.
class TestPlotSummary : public QObject
{
    Q_OBJECT
private slots:
    void sameAsOnePass_data();
    void sameAsOnePass();
    void notANumber_data();
    void notANumber();
    void fits();
    void plotTakesFittingSummary_data();
    void plotTakesFittingSummary();
};

void TestPlotSummary::sameAsOnePass_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("runs");
    // Pieces summarised apart and joined, instead of runs; the last piece
    // finished apart or the whole once joined.
    QTest::addColumn<QVector<int>>("pieces");
    QTest::addColumn<bool>("finishLast");
    const QVector<int> counts = {1, 63, 64, 65, 4096, 4097, 3 * 4096 + 65 * 64 + 5};
    for (int type = Plot::Int8; type <= Plot::Double; ++type) {
        for (int count : counts)
            QTest::addRow("%s, %d samples in one run", sampleTypeName(type), count)
                << type << count << QVector<int>({count}) << QVector<int>() << false;
        QTest::addRow("%s, runs of 1", sampleTypeName(type))
            << type << 4200 << QVector<int>({1}) << QVector<int>() << false;
        // A packet's run rarely meets a block's end: 25, 100, 800 and 7 samples.
        QTest::addRow("%s, uneven runs", sampleTypeName(type))
            << type << 9000 << QVector<int>({25, 100, 800, 7, 63, 1, 64, 65}) << QVector<int>()
            << false;
        QTest::addRow("%s, runs longer than a big block", sampleTypeName(type))
            << type << 20000 << QVector<int>({5000, 3, 8191}) << QVector<int>() << false;
        // Pieces start anywhere in a big block; the last one ends in a partial block.
        const QVector<int> pieces = {64, 4096, 8192 - 64, 192, 0, 64 * 64};
        QTest::addRow("%s, pieces joined", sampleTypeName(type))
            << type << 20005 << QVector<int>() << pieces << false;
        QTest::addRow("%s, pieces joined, the last finished apart", sampleTypeName(type))
            << type << 20005 << QVector<int>() << pieces << true;
        QTest::addRow("%s, pieces of whole big blocks", sampleTypeName(type))
            << type << 3 * 4096 << QVector<int>() << QVector<int>({4096, 4096}) << false;
    }
}

void TestPlotSummary::sameAsOnePass()
{
    QFETCH(int, type);
    QFETCH(int, count);
    QFETCH(QVector<int>, runs);
    QFETCH(QVector<int>, pieces);
    QFETCH(bool, finishLast);
    withSampleType(type, [&](auto tag) {
        using T = decltype(tag);
        const QVector<T> v = samples<T>(count, quint32(type * 1000 + count));
        const PlotSummary summary
            = runs.isEmpty() ? inPieces(v, pieces, finishLast) : inRuns(v, runs);
        QString why;
        QVERIFY2(sameAs<T>(summary, referenceSummary(v), &why), qPrintable(why));
        QVERIFY(summary.fits(type, count));
        // A plot given the samples alone makes the same summary.
        Plot plot;
        QVERIFY(plot.setData(v));
        QVERIFY2(sameAs<T>(plot.summary(), referenceSummary(v), &why), qPrintable(why));
    });
}

void TestPlotSummary::notANumber_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("at"); // -1: every sample finite
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("exact");
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    for (int type : {int(Plot::Float), int(Plot::Double)}) {
        QTest::addRow("%s without NaN", sampleTypeName(type)) << type << -1 << 0.0 << true;
        QTest::addRow("%s NaN first", sampleTypeName(type)) << type << 0 << nan << false;
        QTest::addRow("%s NaN ending a block", sampleTypeName(type))
            << type << 4095 << nan << false;
        QTest::addRow("%s NaN in the last partial block", sampleTypeName(type))
            << type << 5000 << nan << false;
        QTest::addRow("%s +inf in a block", sampleTypeName(type)) << type << 70 << inf << false;
        QTest::addRow("%s -inf first", sampleTypeName(type)) << type << 0 << -inf << false;
        QTest::addRow("%s a block of NaN", sampleTypeName(type)) << type << -64 << nan << false;
    }
}

void TestPlotSummary::notANumber()
{
    QFETCH(int, type);
    QFETCH(int, at);
    QFETCH(double, value);
    QFETCH(bool, exact);
    withSampleType(type, [&](auto tag) {
        using T = decltype(tag);
        QVector<T> v = samples<T>(5001, 7);
        for (T &x : v)
            x = std::isfinite(double(x)) ? x : T(0);
        if (at >= 0)
            v[at] = T(value);
        for (int i = 128; at < -1 && i < 128 - at; ++i)
            v[i] = T(value); // a whole block, its extremes +inf..-inf
        const PlotSummary summary = inRuns(v, {25, 100, 7});
        QCOMPARE(summary.exact(), exact);
        // The extremes are those of the finite samples.
        QString why;
        QVERIFY2(sameAs<T>(summary, referenceSummary(v), &why), qPrintable(why));
        Plot plot;
        QVERIFY(plot.setData(v, PlotSummary(summary)));
        QCOMPARE(plot.summary().exact(), exact);
    });
}

void TestPlotSummary::fits()
{
    const QVector<qint16> v = samples<qint16>(300, 3);
    PlotSummary summary;
    summary.add(v.constData(), 200);
    QVERIFY(!summary.fits(Plot::Int16, 200)); // not finished
    summary.finish(v.constData(), 300);
    QVERIFY(summary.fits(Plot::Int16, 300));
    QVERIFY(!summary.fits(Plot::UInt16, 300));
    QVERIFY(!summary.fits(Plot::Int16, 299));
    QCOMPARE(summary.minimum(0).size(), 5);
    QCOMPARE(summary.minimum(1).size(), 1);

    // Fed with two types, it fits neither.
    const QVector<quint16> other(128, 1);
    PlotSummary mixed;
    mixed.add(v.constData(), 64);
    mixed.add(other.constData(), 128);
    mixed.finish(other.constData(), 128);
    QVERIFY(!mixed.fits(Plot::Int16, 128));
    QVERIFY(!mixed.fits(Plot::UInt16, 128));

    // Samples added after the end are not summarised.
    PlotSummary late;
    late.finish(v.constData(), 100);
    late.add(v.constData(), 300);
    QVERIFY(!late.fits(Plot::Int16, 100));
    QVERIFY(!late.fits(Plot::Int16, 300));

    // A piece joined to a finished summary does not continue it.
    PlotSummary ended, next;
    ended.finish(v.constData(), 128);
    next.add(v.constData() + 128, 64);
    ended.append(next);
    QVERIFY(!ended.fits(Plot::Int16, 128));
    QVERIFY(!ended.fits(Plot::Int16, 192));

    PlotSummary none;
    none.finish(v.constData(), 0);
    QVERIFY(none.fits(Plot::Int16, 0));
    QVERIFY(none.minimum(0).isEmpty() && none.minimum(1).isEmpty());
}

void TestPlotSummary::plotTakesFittingSummary_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("taken");
    QTest::newRow("made for the samples") << "fitting" << true;
    QTest::newRow("made for fewer samples") << "fewer" << false;
    QTest::newRow("made for another type") << "type" << false;
    QTest::newRow("not finished") << "unfinished" << false;
    QTest::newRow("empty") << "empty" << false;
}

void TestPlotSummary::plotTakesFittingSummary()
{
    QFETCH(QString, given);
    QFETCH(bool, taken);
    const QVector<qint32> v = samples<qint32>(10000, 11);
    PlotSummary summary;
    if (given == QLatin1String("fitting") || given == QLatin1String("fewer")) {
        const int n = given == QLatin1String("fitting") ? v.size() : v.size() - 64;
        summary = inRuns(v.mid(0, n), {100});
    } else if (given == QLatin1String("type")) {
        const QVector<quint32> u(v.size(), 5u);
        summary = inRuns(u, {100});
    } else if (given == QLatin1String("unfinished")) {
        summary.add(v.constData(), v.size());
    }
    const double *givenBlocks = summary.minimum(0).constData();

    Plot plot;
    plot.setScaleType(Plot::ScaleAutomatic);
    plot.setShowPlot(true);
    QVERIFY(plot.setData(v, std::move(summary)));
    // A fitting summary is kept as it is, not copied or made again.
    QCOMPARE(plot.summary().minimum(0).constData() == givenBlocks, taken);
    QString why;
    QVERIFY2(sameAs<qint32>(plot.summary(), referenceSummary(v), &why), qPrintable(why));
    QVERIFY(plot.summary().fits(Plot::Int32, v.size()));

    // The automatic scale is the one of the samples themselves.
    Plot plain;
    plain.setScaleType(Plot::ScaleAutomatic);
    plain.setShowPlot(true);
    QVERIFY(plain.setData(v));
    QCOMPARE(plot.scaleMin(), plain.scaleMin());
    QCOMPARE(plot.scaleMax(), plain.scaleMax());
    const auto [lo, hi] = std::minmax_element(v.constBegin(), v.constEnd());
    QCOMPARE(plot.scaleMin(), *lo - (double(*hi) - *lo) / 20);
}

QTEST_GUILESS_MAIN(TestPlotSummary)
#include "tst_plotsummary.moc"
