// The processing wizard's run: all twelve steps on a generated 2-hour
// recording against a plain copy of the same file, and the quiet-period
// search of the head offset on 24 hours of 200 Hz gyroscope data without a
// quiet window against one pass of a running mean over it, with a check that
// the search finds what testing every window in full finds.
// Run with QT_QPA_PLATFORM=offscreen. The recording (about 190 MB) is
// written anew on every run into a temporary folder.
// Usage: bench_processing [hours of gyroscope data, 24] [checked hours, 1]

#include "benchtiming.h"
#include "comboinput.h"
#include "dataprocessingdlg.h"
#include "demorecording.h"
#include "headposition.h"
#include "processedfile.h"
#include "quietperiodsinfull.h"
#include "seedednoise.h"
#include "signalfilters.h"
#include "vexaheader.h"
#include "vexareader.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtMath>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int Seconds = 7200;

int signalNamed(const VexaHeader &h, const char *name)
{
    for (unsigned i = 0; i < h.signalCount(); ++i)
        if (h.signal(i).name.toQString() == QLatin1String(name))
            return int(i);
    return -1;
}

// One run of the wizard with every step, its combo boxes set to the
// recording's signals as a user would; false when the file was not written.
bool processAll(const QString &source, const VexaHeader &h, QString *output)
{
    DataProcessingDlg dlg;
    dlg.setOptions({true, true, true, true, true, true, true, true, true, true, true, true});
    if (!dlg.setFile(source))
        return false;
    const struct
    {
        const char *combo;
        const char *signal;
    } choices[] = {{"comboGyroSigX", "head velocity - X"},
                   {"comboGyroSigY", "head velocity - Y"},
                   {"comboGyroSigZ", "head velocity - Z"},
                   {"comboPulsSig", "pulsoxymeter infrared"}};
    for (const auto &c : choices)
        ComboInput::pick(dlg.findChild<QComboBox *>(QLatin1String(c.combo)),
                         signalNamed(h, c.signal) + 1);
    for (const char *check : {"checkHeadPosX", "checkHeadPosY", "checkHeadPosZ", "checkHeartRate"})
        dlg.findChild<QAbstractButton *>(QLatin1String(check))->setChecked(true);
    dlg.findChild<QStackedWidget *>(QStringLiteral("stackMain"))
        ->setCurrentIndex(DataProcessingDlg::PageFile);
    QPushButton *next = dlg.findChild<QPushButton *>(QStringLiteral("buttonNext"));
    next->click(); // the report page
    next->click(); // "Process"
    *output = QFileInfo(source).absolutePath() + QStringLiteral("/") + QFileInfo(source).baseName()
        + QStringLiteral(" processed.vexa");
    return next->text() == QStringLiteral("Close");
}

// Head velocity in raw units that never rests: 24 hours of it at 200 Hz.
QVector<double> restless(double hours)
{
    const int n = int(hours * 3600.0 * 200.0);
    QVector<double> v(n);
    SeededNoise noise(3);
    for (int i = 0; i < n; ++i) {
        const double t = i / 200.0;
        v[i] = 2048.0 + 300.0 * std::sin(2.0 * M_PI * t / 2.3) + 40.0 * std::sin(t * 7.1)
            + 2.0 * noise.next();
    }
    return v;
}

bool sameSearch(const QVector<double> &v, int window, double range, double sd, int *periods)
{
    QVector<QPair<int, int>> fast;
    for (const QuietPeriod &p : findQuietPeriods(v, window, range, sd))
        fast.append({p.start, p.end});
    *periods = fast.size();
    return fast == quietPeriodsInFull(v, window, range, sd);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const double hours = argc > 1 ? std::atof(argv[1]) : 24.0;
    const double checkedHours = argc > 2 ? std::atof(argv[2]) : 1.0;

    // The recording is written anew on every run, so it is always the demo
    // recording of this build, and removed with the folder.
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("rec.vexa"));
    if (!DemoRecording::write(source, Seconds)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(source));
        return 1;
    }
    VexaHeader header;
    header.load(VexaString(source));
    plainRead(source);

    const QString copy = dir.filePath(QStringLiteral("copy.vexa"));
    bool copied = true;
    const double copyMs = bestMilliseconds(3, [&] {
        copied = plainCopy(source, copy) && copied;
        QFile::remove(copy);
    });
    bool processed = true;
    qint64 outputSize = 0;
    const double processMs = bestMilliseconds(3, [&] {
        QString output;
        processed = processAll(source, header, &output) && processed;
        outputSize = QFileInfo(output).size();
        QFile::remove(output);
    });
    // Where the run's time goes besides its arithmetic: the writing stage
    // alone (the sources without derived signals), and the first touch of as
    // much new memory as the derived signals hold, which the copy never needs.
    VexaHeader sourceHeader;
    sourceHeader.load(VexaString(source));
    const QVector<OutputSignal> sources = sourceSignals(QVector<SignalDescriptor>(
        sourceHeader.signalList().begin(), sourceHeader.signalList().end()));
    const QString written = dir.filePath(QStringLiteral("written.vexa"));
    const double writerMs = bestMilliseconds(3, [&] {
        VexaReader reader;
        reader.setFile(VexaString(source), VexaReader::Access::Held);
        writeProcessedFile(reader, written,
                           processedHeader(sources, sourceHeader.packetCount(), written), sources);
        QFile::remove(written);
    });
    const qint64 derivedBytes = outputSize - QFileInfo(source).size();
    const double touchMs = bestMilliseconds(3, [&] {
        std::vector<double> fresh(size_t(derivedBytes) / sizeof(double));
        fresh.back() = 1.0;
    });

    const double processRatio = processMs / copyMs;
    std::printf("2-hour recording, %.1f MB, all twelve steps into a file of %.1f MB\n",
                QFileInfo(source).size() / 1e6, outputSize / 1e6);
    std::printf("  plain copy            %8.1f ms\n", copyMs);
    std::printf("  writer, sources only  %8.1f ms  %5.2f x the copy\n", writerMs,
                writerMs / copyMs);
    std::printf("  new memory, %.0f MB   %8.1f ms  %5.2f x the copy\n", derivedBytes / 1e6, touchMs,
                touchMs / copyMs);
    std::printf("  processing run        %8.1f ms  %5.2f x the copy (goal: at most 10)%s\n",
                processMs, processRatio, processed && copied ? "" : "  FAILED");

    const QVector<double> v = restless(hours);
    QVector<double> mean;
    const double meanMs = bestMilliseconds(3, [&] { movingAverageFilter(v, mean, 600); });
    int count = -1;
    const double searchMs
        = bestMilliseconds(3, [&] { quietPeriodBaseline(v, 600, 20.0, 5.0, count); });
    std::printf("%.0f hours of 200 Hz head velocity without a quiet window, window 600\n", hours);
    std::printf("  running mean          %8.1f ms\n", meanMs);
    std::printf("  quiet-period search   %8.1f ms  %5.2f x the running mean (goal: at most 20), "
                "%d periods\n",
                searchMs, searchMs / meanMs, count);

    // The same periods as testing every window in full: on an hour of the
    // restless data and on an hour of the recording's gyroscopes, which rest
    // now and then, with each try's window and limits.
    const int checked = int(checkedHours * 3600.0 * 200.0);
    bool same = true;
    int periods = 0;
    same = sameSearch(v.mid(0, checked), 600, 20.0, 5.0, &periods) && same;
    std::printf("  restless hour: %d periods, %s\n", periods, same ? "same" : "DIFFERENT");
    for (const char *name : {"head velocity - X", "head velocity - Z"}) {
        QVector<double> raw, smooth;
        VexaReader::readSignal(source, unsigned(signalNamed(header, name)), raw, false, 0,
                               unsigned(checked));
        smoothingFilter(raw, smooth);
        const struct
        {
            int window;
            double range;
            double sd;
        } tries[] = {{600, 20.0, 5.0}, {400, 40.0, 10.0}, {200, 60.0, 15.0}};
        for (const auto &t : tries) {
            const bool ok = sameSearch(smooth, t.window, t.range, t.sd, &periods);
            same = ok && same;
            std::printf("  %s, window %d: %d periods, %s\n", name, t.window, periods,
                        ok ? "same" : "DIFFERENT");
        }
    }
    return processed && copied && same ? 0 : 1;
}
