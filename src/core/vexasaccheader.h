#ifndef VEXASACCHEADER_H
#define VEXASACCHEADER_H

// The content of a saccade file (*.sacc): the saccades and blinks of one
// detection run with the signals, calibration and parameters it used. The file
// is big-endian; version 19 is written, versions 1 to 19 are read.

#include "saccaderecords.h"
#include "vexastring.h"

#include <QtGlobal>
#include <array>
#include <vector>

class BinaryFile;

class VexaSaccHeader
{
public:
    // Source signal of one eye-position channel and its calibration:
    // calibrated = (raw - offset) / factor.
    struct Channel
    {
        qint32 signalIndex = -1; // -1: none
        double factor = 1.0;
        double offset = 0.0;
    };

    enum Mode { OneSignal = 1, Monocular = 2, Binocular = 3 };

    static constexpr quint32 magicNumber = 0xA0C27D9F;
    static constexpr quint32 currentVersion = 19;

    VexaSaccHeader();
    ~VexaSaccHeader();
    VexaSaccHeader(const VexaSaccHeader &other);
    VexaSaccHeader &operator=(const VexaSaccHeader &other);
    // A move takes no memory: a window puts a header it made in place whole.
    VexaSaccHeader(VexaSaccHeader &&other) noexcept;
    VexaSaccHeader &operator=(VexaSaccHeader &&other) noexcept;

    void reset();
    bool load(const VexaString &path);
    // The numbers of saccades and blinks the file holds, as load() reads them
    // from its header and checks them against its size before it reads the
    // records, which this does not: a caller learns what they will take
    // first. False, with lastError, where load() would refuse the file
    // before its records; this object is left as it was but for lastError.
    bool recordCounts(const VexaString &path, quint32 *saccadeCount, quint32 *blinkCount);
    bool save();
    bool saveAs(const VexaString &path);

    // The check value that the third word of a file holds; 0 asks for this
    // object's own version. Unknown versions give 0.
    quint32 headerSize(quint32 version = 0) const;
    static VexaString modeName(quint32 mode);

    // Channel identifiers: 0, 1, 5 and unknown ones address block 0; 2 and 6
    // block 1; 3 block 2; 4 block 3.
    qint32 signalIndex(int channel) const;
    // Samples per second of the stored pair (infinite or not a number when
    // the pair holds a 0, as the division gives).
    double samplingRate() const;
    // Milliseconds per sample; not a number unless the rate is a positive
    // finite number, so that no time is shown from a damaged pair.
    double msPerSample() const;
    // Whether the stored rate is that of a signal sampled at `rateHz`, to the
    // precision the file kept it (a thousandth at least).
    bool rateFits(double rateHz) const;
    double calibrationFactor(int channel) const;
    double calibrationOffset(int channel) const;
    void setSignalIndex(int channel, qint32 index);
    void setCalibrationFactor(int channel, double factor);
    void setCalibrationOffset(int channel, double offset);
    void setChannel(int channel, qint32 index, double factor, double offset);

    VexaString dataFile(bool absolute) const
    {
        return absolute ? dataFileAbsolute : dataFileRelative;
    }
    void setDataFile(const VexaString &absolute, const VexaString &relative);

    // What keeps a saccade of a list of the mode from being shown on samples 0 to
    // sampleCount - 1: a block the mode uses that ends before it starts or lies outside
    // them, or a value that is not a finite number. The Saccades browser refuses a file
    // holding one, and saveAs() writes none (checking the spans against every sample a
    // record can name): what the browser writes, it opens.
    enum SaccadeFault { NoFault, OutsideSamples, NotFinite };
    static SaccadeFault saccadeFault(const VexaSaccade &saccade, quint32 mode, qint64 sampleCount);

    static void readSaccadeEye(BinaryFile &file, SaccadeEye &eye);
    static void writeSaccadeEye(BinaryFile &file, const SaccadeEye &eye);
    static void readBlink(BinaryFile &file, BlinkRecord &blink);
    static void writeBlink(BinaryFile &file, const BlinkRecord &blink);

    // Byte sizes of the stored records.
    static constexpr int saccadeEyeSize = 108;
    static constexpr int blinkSize = 40;

    quint32 version;
    VexaString fileName; // not stored in the file
    VexaString dataFileRelative;
    VexaString dataFileAbsolute;
    VexaString notes;
    bool blinksFromHorizontal;
    std::vector<VexaSaccade> saccades;
    std::vector<BlinkRecord> blinks;
    quint32 mode;
    std::array<Channel, 4> channels;
    SaccadeDetectionParams detectionParams; // min_amp and max_amp are not stored
    quint32 samplingPeriodMs; // rate in Hz = samplingSamples * 1000 / samplingPeriodMs
    quint32 samplingSamples;
    // Hz to which the rate read from an older file is known (it may lie
    // that much below the rate of detection): whole hertz in versions 1 to
    // 6, the thousandth the pair keeps of versions 7 to 9; 0 for the exact
    // pair of later versions, construction and reset. Not stored in the file.
    double ratePrecision;
    quint32 durationMs;
    VexaString lastError; // last failure of load, save or saveAs
    VexaString lastReason; // what the system gave as its reason, when it gave one

private:
    struct Counts
    {
        quint32 saccades = 0;
        quint32 blinks = 0;
    };
    static int block(int channel);
    // load(), or with countsOnly the counts alone.
    bool read(const VexaString &path, Counts *countsOnly);
    bool readContent(BinaryFile &file, quint64 fileSize, const VexaString &path,
                     Counts *countsOnly);
    bool fail(const VexaString &text, const VexaString &reason = VexaString());
    // A read that failed, with the system's reason where it gave one.
    bool readFailed(const BinaryFile &file, const VexaString &path);
};

#endif // VEXASACCHEADER_H
