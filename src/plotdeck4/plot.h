#ifndef PLOT_H
#define PLOT_H

#include "plotdeck4_global.h"
#include "plotmath.h"
#include "plotsummary.h"

#include <QRect>
#include <QString>
#include <QTransform>
#include <QVector>
#include <functional>

// One screen point of a reduced signal, in widget coordinates.
struct PLOTDECK4_EXPORT PlotPoint
{
    int x;
    int y;
};

class MultiPlot;

// One signal strip of a stacked time plot: the samples in their stored type, the
// shown part of them, the time base, the value scale with grid and precision and
// an optional linear calibration. MultiPlot lays it out and draws it.
class PLOTDECK4_EXPORT Plot
{
    friend class MultiPlot;

public:
    enum DataType {
        Int8 = 0,
        UInt8 = 1,
        Int16 = 2,
        UInt16 = 3,
        Int32 = 4,
        UInt32 = 5,
        Int64 = 6,
        UInt64 = 7,
        Float = 8,
        Double = 9
    };
    enum ScaleType { ScaleAutomatic = 0, ScaleFixed = 1, ScaleTracing = 2 };

    Plot();
    Plot(const Plot &other);
    Plot &operator=(const Plot &other);
    virtual ~Plot();

    // Scale.
    void setScaleType(ScaleType type);
    ScaleType scaleType() const { return m_eScaleType; }
    // The fixed ends, put in order; the tracing scale's width is their distance.
    // Ends that are not finite are refused: the scale keeps its ends.
    void setScale(double min, double max);
    double fixedMin() const { return m_fFixedMin; }
    double fixedMax() const { return m_fFixedMax; }
    double scaleMin() const { return m_fScaleMin; }
    double scaleMax() const { return m_fScaleMax; }
    double range() const { return m_fScaleMax - m_fScaleMin; }
    // A step that is not finite and positive is refused.
    void setGrid(double grid);
    double grid() const { return m_fGrid; }
    void setAutoGrid(bool on);
    bool autoGrid() const { return m_bAutoGrid; }
    int precision() const { return m_nPrecision; }

    // Time base.
    void setTimePerSample(double seconds) { m_fTimePerSample = seconds; }
    double timePerSample() const { return m_fTimePerSample; }
    void setTimeOffset(double seconds) { m_fTimeOffset = seconds; }
    double timeOffset() const { return m_fTimeOffset; }

    // Presentation.
    void setTitle(const QString &title) { m_sTitle = title; }
    QString title() const { return m_sTitle; }
    void setShowPlot(bool show);
    bool showPlot() const { return m_bShowPlot; }

    // Calibration: displayed = (raw - offset) / factor.
    double calib(double raw) const { return (raw - m_fCalibOffset) / m_fCalibFactor; }
    double invCalib(double value) const { return m_fCalibFactor * value + m_fCalibOffset; }
    void setCalib(bool calib) { m_bCalib = calib; }
    bool calib() const { return m_bCalib; }
    void setCalibUse(bool use) { m_bCalibUse = use; }
    bool calibUse() const { return m_bCalibUse; }
    void setCalibFactor(double factor) { m_fCalibFactor = factor; }
    double calibFactor() const { return m_fCalibFactor; }
    void setCalibOffset(double offset) { m_fCalibOffset = offset; }
    double calibOffset() const { return m_fCalibOffset; }
    void setCalibUnit(const QString &unit) { m_sCalibUnit = unit; }
    QString calibUnit() const { return m_sCalibUnit; }
    // Puts the ends of a scale converted between raw and calibrated units
    // back in order: a negative factor turns them round.
    static void orderScaleEnds(double &min, double &max);

    // Samples and the shown range.
    DataType dataType() const { return m_eDataType; }
    int firstSample() const { return m_nFirstSample; }
    int lastSample() const { return m_nLastSample; }
    int sampleCount() const { return m_nSampleCount; }

    bool setData(const QVector<qint8> &data, int first = 0, int count = -1);
    bool setData(const QVector<quint8> &data, int first = 0, int count = -1);
    bool setData(const QVector<qint16> &data, int first = 0, int count = -1);
    bool setData(const QVector<quint16> &data, int first = 0, int count = -1);
    bool setData(const QVector<qint32> &data, int first = 0, int count = -1);
    bool setData(const QVector<quint32> &data, int first = 0, int count = -1);
    bool setData(const QVector<qint64> &data, int first = 0, int count = -1);
    bool setData(const QVector<quint64> &data, int first = 0, int count = -1);
    bool setData(const QVector<float> &data, int first = 0, int count = -1);
    bool setData(const QVector<double> &data, int first = 0, int count = -1);
    bool setData(const double *data, int count);
    // All samples with the summary made for them while they were read (see
    // PlotSummary); one that does not fit them is replaced by one made here.
    bool setData(const QVector<qint8> &data, PlotSummary &&summary);
    bool setData(const QVector<quint8> &data, PlotSummary &&summary);
    bool setData(const QVector<qint16> &data, PlotSummary &&summary);
    bool setData(const QVector<quint16> &data, PlotSummary &&summary);
    bool setData(const QVector<qint32> &data, PlotSummary &&summary);
    bool setData(const QVector<quint32> &data, PlotSummary &&summary);
    bool setData(const QVector<qint64> &data, PlotSummary &&summary);
    bool setData(const QVector<quint64> &data, PlotSummary &&summary);
    bool setData(const QVector<float> &data, PlotSummary &&summary);
    bool setData(const QVector<double> &data, PlotSummary &&summary);
    bool setDataRange(int first, int count);
    bool resetDataRange();
    void clearData();
    int dataSize() const;
    bool isData() const { return dataSize() > 0; }

    QVector<qint8> getDataInt8() const { return m_dataInt8; }
    QVector<quint8> getDataUInt8() const { return m_dataUInt8; }
    QVector<qint16> getDataInt16() const { return m_dataInt16; }
    QVector<quint16> getDataUInt16() const { return m_dataUInt16; }
    QVector<qint32> getDataInt32() const { return m_dataInt32; }
    QVector<quint32> getDataUInt32() const { return m_dataUInt32; }
    QVector<qint64> getDataInt64() const { return m_dataInt64; }
    QVector<quint64> getDataUInt64() const { return m_dataUInt64; }
    QVector<float> getDataFloat() const { return m_dataFloat; }
    QVector<double> getDataDouble() const { return m_dataDouble; }
    QVector<double> getData(int first = 0, int count = -1) const;

    // Reduces the shown samples to the screen points that move at least a pixel:
    // rect is the data area, matrix maps (time, raw value) to the widget, timeSpan
    // is the time shown across the rect. Returns the number of points written, or
    // -1 when capacity points are not enough. Samples that are not finite (lost
    // samples) give no point.
    int getPlotData(const QRect &rect, const QTransform &matrix, PlotPoint *&points, int capacity,
                    double timeSpan);

    // The same points as getPlotData, handed to consume in batches of at most
    // capacity (at least 64) points, so that a view of any length needs only
    // a buffer of that size. Returns the number of points in all batches.
    // Samples that are not finite break the line where the finite samples on
    // either side lie more than a pixel apart (as in getColumnData): there
    // lineBreak is called after the points before them are handed over, and
    // the next point starts a new line.
    using PointBatch = std::function<void(const PlotPoint *points, int count)>;
    using LineBreak = std::function<void()>;
    qint64 streamPlotData(const QRect &rect, const QTransform &matrix, PlotPoint *buffer,
                          int capacity, double timeSpan, const PointBatch &consume,
                          const LineBreak &lineBreak = LineBreak()) const;
    static const int MinBatchCapacity = 64;

    // The shown samples as pixel columns: per column its first sample, the
    // extremes and its last sample (at most four points), drawn as lines the
    // same pixels as every sample drawn in turn with a thin opaque pen. Sample
    // i lies at time timeOffset + i * timePerSample. The column extremes come
    // from the block summaries, so the cost follows the columns, not the
    // samples. Samples that are not finite break the line where the finite
    // samples on either side lie more than a pixel apart (a column's finite
    // samples are one span, like dots that close): breaks gets the indexes
    // of the points that start a new line. Returns the number of points, or
    // -1 where the view does not suit (a rotated or sheared mapping, columns
    // far outside rect, samples that are not finite and no breaks to take
    // them).
    int getColumnData(const QRect &rect, const QTransform &matrix, QVector<PlotPoint> &points,
                      QVector<int> *breaks = nullptr) const;

    // Samples per block of the two summary levels.
    static const int SummaryBlock = PlotSummary::Block;
    static const int SummaryBigBlock = PlotSummary::BigBlock;
    // The block summary of the samples (shares its memory with the plot).
    PlotSummary summary() const;

private:
    void setPlotRect(const QRect &r) { m_rPlot = r; }
    void setTitleRect(const QRect &r) { m_rTitle = r; }
    void setScaleRect(const QRect &r) { m_rScale = r; }
    void setDataRect(const QRect &r) { m_rData = r; }
    QRect plotRect() const { return m_rPlot; }
    QRect titleRect() const { return m_rTitle; }
    QRect scaleRect() const { return m_rScale; }
    QRect dataRect() const { return m_rData; }

    void adjustGrid();
    void adjustPrecision();
    virtual void calculateRange();

    template<typename T>
    bool storeData(QVector<T> &target, const QVector<T> &data, int first, int count, DataType type,
                   const char *typeText, PlotSummary *summary = nullptr);
    template<typename T> void scanRange(const QVector<T> &data);
    // The scale of raw ends, calibrated and in order.
    void setCalibratedScale(double rawMin, double rawMax);
    template<typename T> void buildSummary(const QVector<T> &data);
    void takeSummary(PlotSummary &&summary);
    // Whether the summary holds the extremes of size samples (their finite ones).
    bool summaryCovers(int size) const;
    // Calls f with the vector of the stored sample type.
    template<typename F> int withSamples(F &&f) const;
    template<typename T>
    int reduceColumns(const QVector<T> &data, const QRect &rect, const QTransform &matrix,
                      QVector<PlotPoint> &points, QVector<int> *breaks) const;
    template<typename T> double windowMean(const QVector<T> &data, int start, int n) const;

    int getPlotDataInt8(const QRect &, const QTransform &, PlotPoint *&, int, double);
    int getPlotDataUInt8(const QRect &, const QTransform &, PlotPoint *&, int, double);
    int getPlotDataInt16(const QRect &, const QTransform &, PlotPoint *&, int, double);
    int getPlotDataUInt16(const QRect &, const QTransform &, PlotPoint *&, int, double);
    int getPlotDataInt32(const QRect &, const QTransform &, PlotPoint *&, int, double);
    int getPlotDataUInt32(const QRect &, const QTransform &, PlotPoint *&, int, double);
    int getPlotDataInt64(const QRect &, const QTransform &, PlotPoint *&, int, double);
    int getPlotDataUInt64(const QRect &, const QTransform &, PlotPoint *&, int, double);
    int getPlotDataFloat(const QRect &, const QTransform &, PlotPoint *&, int, double);
    int getPlotDataDouble(const QRect &, const QTransform &, PlotPoint *&, int, double);
    template<typename T>
    int reduce(const QVector<T> &data, const QRect &rect, const QTransform &matrix,
               PlotPoint *points, int capacity, double timeSpan,
               const PointBatch *consume = nullptr, qint64 *total = nullptr,
               const LineBreak *lineBreak = nullptr) const;

    DataType m_eDataType;
    QVector<float> m_dataFloat;
    QVector<double> m_dataDouble;
    QVector<qint64> m_dataInt64;
    QVector<quint64> m_dataUInt64;
    QVector<qint32> m_dataInt32;
    QVector<quint32> m_dataUInt32;
    QVector<qint16> m_dataInt16;
    QVector<quint16> m_dataUInt16;
    QVector<qint8> m_dataInt8;
    QVector<quint8> m_dataUInt8;
    double m_fTimePerSample;
    double m_fTimeOffset;
    int m_nFirstSample;
    int m_nLastSample;
    int m_nSampleCount;
    bool m_bShowPlot;
    bool m_bAutoGrid;
    QString m_sTitle;
    ScaleType m_eScaleType;
    double m_fScaleMin;
    double m_fScaleMax;
    double m_fFixedMin;
    double m_fFixedMax;
    double m_fGrid;
    bool m_bCalib;
    double m_fCalibFactor;
    double m_fCalibOffset;
    QString m_sCalibUnit;
    bool m_bCalibUse;
    QRect m_rPlot;
    QRect m_rTitle;
    QRect m_rScale;
    QRect m_rData;
    int m_nPrecision;
    // Minimum and maximum of every block of the samples, made when they are set.
    PlotSummary m_summary;
};

#endif // PLOT_H
