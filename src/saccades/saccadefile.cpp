#include "saccadefile.h"

#include "detectionrun.h"
#include "eyesignalloader.h"
#include "pathhelpers.h"
#include "vexaheader.h"
#include "vexasaccheader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace SaccadeFile {

namespace {

QString text(const char *source)
{
    return QCoreApplication::translate("SaccadeCenter", source);
}

} // namespace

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
    return EyeSignalLoader::problem(tracks, dataHeader, true);
}

QString contentProblem(const VexaSaccHeader &header, int tracksInUse, int sampleCount)
{
    if (int(header.mode) != DetectionRun::modeForTracks(tracksInUse))
        return text(QT_TRANSLATE_NOOP(
            "SaccadeCenter", "The detection mode of the saccade file does not match its eye signals."));
    const bool binocular = header.mode == VexaSaccHeader::Binocular;
    for (const VexaSaccade &s : header.saccades) {
        for (int b = 0; b < (binocular ? 3 : 1); ++b) {
            const SaccadeEye &eye = s.eyes[size_t(b)];
            if (eye.start < 0 || eye.end < eye.start || eye.end >= sampleCount)
                return text(QT_TRANSLATE_NOOP(
                    "SaccadeCenter",
                    "The saccade file holds saccades beyond the samples of the data file."));
        }
    }
    return QString();
}

QString saveName(const QString &chosen)
{
    return withDefaultSuffix(chosen, QStringLiteral("sacc"));
}

} // namespace SaccadeFile
