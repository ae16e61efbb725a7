#include "saccadefile.h"

#include "detectionrun.h"
#include "eyesignalloader.h"
#include "pathhelpers.h"
#include "saccadeview.h"
#include "vexaheader.h"
#include "vexasaccheader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace SaccadeFile {

namespace {

QString text(const char *source)
{
    return QCoreApplication::translate("SaccadeCenter", source);
}

// Sorts a list stably; returns how many records were out of order: the
// fewest that had to move, all but the longest run that kept its order.
// One record far from its place counts once, though every index between
// changes.
template<typename Record, typename Less> int stableSort(std::vector<Record> &records, Less less)
{
    if (std::is_sorted(records.cbegin(), records.cend(), less))
        return 0;
    std::vector<size_t> order(records.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return less(records[a], records[b]); });
    std::vector<Record> sorted;
    sorted.reserve(records.size());
    // The smallest last index of a run in order of each length so far.
    std::vector<size_t> runEnds;
    for (size_t i : order) {
        sorted.push_back(records[i]);
        const auto at = std::lower_bound(runEnds.begin(), runEnds.end(), i);
        if (at == runEnds.end())
            runEnds.push_back(i);
        else
            *at = i;
    }
    records.swap(sorted);
    return int(order.size() - runEnds.size());
}

} // namespace

quint64 recordBytes(quint64 saccades, quint64 blinks)
{
    return saccades * sizeof(VexaSaccade) + blinks * sizeof(BlinkRecord);
}

quint64 shownBytes(quint64 saccades, quint64 blinks)
{
    // A list of records larger than a pointer holds each in an allocation
    // of its own (its header and rounding: 16 bytes) behind the pointer;
    // the overlay indexes each by a 64-bit reach.
    const quint64 beside = 16 + sizeof(void *) + sizeof(qint64);
    return saccades * (sizeof(VexaSaccade) + beside) + blinks * (sizeof(BlinkRecord) + beside);
}

QString locateDataFile(const QString &saccFile, const VexaSaccHeader &header, QString *missing)
{
    const QString absolute = header.dataFile(true).toQString();
    if (!absolute.isEmpty() && QFile::exists(absolute))
        return absolute;
    const QString relative = absoluteFilePath(saccFile, header.dataFile(false).toQString());
    // An empty relative path names the saccade file's folder, never a data file.
    if (!header.dataFile(false).isEmpty() && QFileInfo(relative).isFile())
        return relative;
    if (missing)
        *missing = relative;
    return QString();
}

void assignChannels(QList<EyeSignalTrack> &tracks, const VexaSaccHeader &header)
{
    for (EyeSignalTrack &track : tracks) {
        track.sourceIndex = -1;
        track.samples = QVector<double>();
    }
    for (int r = 0; r < 4 && 2 * r < tracks.size(); ++r) {
        EyeSignalTrack &track = tracks[2 * r];
        track.sourceIndex = header.signalIndex(channelIds[r]);
        track.calibFactor = header.calibrationFactor(channelIds[r]);
        track.calibOffset = header.calibrationOffset(channelIds[r]);
    }
}

QString headerProblem(const QList<EyeSignalTrack> &tracks, const VexaSaccHeader &header,
                      const VexaHeader &dataHeader)
{
    if (header.samplingSamples == 0 || header.samplingPeriodMs == 0)
        return text(QT_TRANSLATE_NOOP(
            "SaccadeCenter", "The saccade file holds no sampling rate."));
    const QString signalProblem = EyeSignalLoader::problem(tracks, dataHeader, true);
    if (!signalProblem.isEmpty())
        return signalProblem;
    // Sample numbers of the saccades count at their own rate: on signals of
    // another rate every time and every added saccade would be wrong. Old
    // saccade files hold their rate in whole hertz or to a thousandth.
    const double saccadeRate = header.samplingRate();
    const double signalRate = dataHeader.signalFrequency(unsigned(tracks.at(0).sourceIndex));
    if (!header.rateFits(signalRate))
        return text(QT_TRANSLATE_NOOP("SaccadeCenter",
                                      "The saccades were detected at %1 Hz, but the eye signals "
                                      "of the data file are sampled at %2 Hz."))
            .arg(saccadeRate)
            .arg(signalRate);
    return QString();
}

void takeSignalRate(VexaSaccHeader &header, const QList<EyeSignalTrack> &tracks,
                    const VexaHeader &dataHeader)
{
    if (header.ratePrecision == 0.0 || tracks.isEmpty() || tracks.at(0).sourceIndex < 0)
        return;
    const SignalDescriptor signal = dataHeader.signal(unsigned(tracks.at(0).sourceIndex));
    header.samplingPeriodMs = signal.freqPeriodMs;
    header.samplingSamples = signal.freqSamples;
    header.ratePrecision = 0.0;
}

QString contentProblem(const VexaSaccHeader &header, int tracksInUse, int sampleCount)
{
    if (int(header.mode) != DetectionRun::modeForTracks(tracksInUse))
        return text(QT_TRANSLATE_NOOP(
            "SaccadeCenter", "The detection mode of the saccade file does not match its eye signals."));
    const std::vector<VexaSaccade> &saccades = header.saccades;
    for (size_t i = 0; i < saccades.size(); ++i) {
        switch (VexaSaccHeader::saccadeFault(saccades[i], header.mode, sampleCount)) {
        case VexaSaccHeader::NoFault:
            break;
        case VexaSaccHeader::OutsideSamples:
            return text(QT_TRANSLATE_NOOP(
                "SaccadeCenter",
                "The saccade file holds saccades beyond the samples of the data file."));
        case VexaSaccHeader::NotFinite:
            return text(QT_TRANSLATE_NOOP("SaccadeCenter",
                                          "Saccade %1 of the saccade file holds a value that "
                                          "is not a finite number."))
                .arg(i + 1);
        }
    }
    return QString();
}

Reordered putInOrder(VexaSaccHeader &header)
{
    const bool binocular = header.mode == VexaSaccHeader::Binocular;
    Reordered moved;
    moved.saccades
        = stableSort(header.saccades, [binocular](const VexaSaccade &a, const VexaSaccade &b) {
              return SaccadeView::precedes(a, b, binocular);
          });
    moved.blinks = stableSort(header.blinks, [](const BlinkRecord &a, const BlinkRecord &b) {
        return SaccadeView::precedes(a, b);
    });
    return moved;
}

QString saveName(const QString &chosen)
{
    return withDefaultSuffix(chosen, QStringLiteral("sacc"));
}

} // namespace SaccadeFile
