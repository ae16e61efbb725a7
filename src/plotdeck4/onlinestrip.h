#ifndef ONLINESTRIP_H
#define ONLINESTRIP_H

#include "plotdeck4_global.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QMutex>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QVector>
#include <atomic>

class QFontMetrics;
class QPainter;

// A live strip chart: every visible signal has a column of its own in which
// the value moves left and right while time runs downwards, one pixel row
// per `timeCompression` samples. The newest samples are drawn at the current
// row; once the rows reach the bottom the data area scrolls up.
//
// The client owns the sample arrays: it writes the newest samples of every
// signal to the start of its array and calls updateData(n). Only the new
// samples are drawn, into an off-screen image. updateData may be called from
// another thread: every image and all drawing state are guarded by one mutex
// (painting takes it too), and a repaint asked for from another thread is
// queued to the widget's thread.
class PLOTDECK4_EXPORT OnlineStrip : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(TimeUnit m_eTimeUnit READ timeUnit WRITE setTimeUnit)
    Q_PROPERTY(int m_nSigCount READ signalCount WRITE setSignalCount)
    Q_PROPERTY(QFont m_Font READ font WRITE setFont)
    Q_PROPERTY(QColor m_crBkg READ bkgColor WRITE setBkgColor)
    Q_PROPERTY(QColor m_crFrg READ frgColor WRITE setFrgColor)
    Q_PROPERTY(QColor m_crData READ dataColor WRITE setDataColor)
    Q_PROPERTY(bool m_bDrawLines READ drawLines WRITE setDrawLines)
    Q_PROPERTY(bool m_bOptimizeDrawing READ optimizeDrawing WRITE setOptimizeDrawing)

public:
    enum TimeUnit : qint32 { Milisecond = 0, Second = 1, Minute = 2, Hour = 3 };
    Q_ENUM(TimeUnit)

    explicit OnlineStrip(QWidget *parent = nullptr);
    ~OnlineStrip() override;

    // Signals. A setter given an index outside 0 .. count - 1 does nothing.
    void setSignalCount(int count);
    void setSignalBuffer(int sig, int *buffer);
    // Amplitudes below 1 are ignored.
    void setSignalAmp(int sig, int amp);
    void setSignalLarge(int sig, bool large);
    // The offset restart() makes current.
    void setSignalOffset(int sig, int offset);
    void setSignalName(int sig, QString name);
    void setSignalShow(int sig, bool show);
    void setSignalShowAll();
    void setSignalShowOnly(int sig);

    int signalCount() const;
    int signalShowCount() const;
    // For an index out of range: false, false, 0, 0 and 0.
    bool signalShow(int sig) const;
    bool signalLarge(int sig) const;
    int signalInitOffset(int sig) const;
    // While paused, the values frozen at pausing.
    int signalOffset(int sig) const;
    int signalAmplitude(int sig) const;
    // Empty for a hidden signal or an index out of range.
    QRect signalHeaderRect(int sig) const;
    QRect timeHeaderRect() const;

    // Time and drawing. A rate or compression below 1 is ignored.
    void setBaseFreq(int hz);
    int baseFreq() const;
    void setTimeCompression(int samplesPerRow);
    void setTimeUnit(TimeUnit unit);
    TimeUnit timeUnit() const;
    void setFont(QFont font);
    QFont font() const;
    void setBkgColor(QColor color);
    QColor bkgColor() const;
    void setFrgColor(QColor color);
    QColor frgColor() const;
    void setDataColor(QColor color);
    QColor dataColor() const;
    void setDrawLines(bool lines);
    bool drawLines() const;
    void setOptimizeDrawing(bool optimize);
    bool optimizeDrawing() const;

    // Running. updateData draws `count` new samples of every visible signal
    // from the start of its buffer.
    void updateData(int count);
    // Clears the strip; keeps the sample count and the offsets.
    void reset();
    // Elapsed time from zero, initial offsets restored, strip cleared.
    void restart();
    // Freezes the display and the values pointer positions are reported
    // against; drawing goes on behind it.
    void pause(bool on);

    QSize sizeHint() const override;

    // The setters uic calls for the form properties.
    PLOTDECK4_FORM_SETTER(setM_eTimeUnit, setTimeUnit, TimeUnit)
    PLOTDECK4_FORM_SETTER(setM_nSigCount, setSignalCount, int)
    PLOTDECK4_FORM_SETTER(setM_Font, setFont, const QFont &)
    PLOTDECK4_FORM_SETTER(setM_crBkg, setBkgColor, const QColor &)
    PLOTDECK4_FORM_SETTER(setM_crFrg, setFrgColor, const QColor &)
    PLOTDECK4_FORM_SETTER(setM_crData, setDataColor, const QColor &)
    PLOTDECK4_FORM_SETTER(setM_bDrawLines, setDrawLines, bool)
    PLOTDECK4_FORM_SETTER(setM_bOptimizeDrawing, setOptimizeDrawing, bool)

signals:
    // The sample number counts since restart() in 64 bits: an int runs out
    // after 25 days at 1 kHz.
    void sigMouseMove(QPoint pos);
    void sigMouseMove(int sig, int value, qint64 sample);
    void sigMousePress(Qt::MouseButton button, QPoint pos);
    void sigMousePress(Qt::MouseButton button, int sig, int value, qint64 sample);
    void sigMouseRelease(Qt::MouseButton button, QPoint pos);
    void sigMouseRelease(Qt::MouseButton button, int sig, int value, qint64 sample);
    void sigMouseDoubleClick(Qt::MouseButton button, QPoint pos);
    void sigMouseDoubleClick(Qt::MouseButton button, int sig, int value, qint64 sample);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // All private operations expect m_mutex to be held by the caller.
    bool validSignal(int sig) const { return sig >= 0 && sig < m_nSigCount; }
    // Lays the strip out anew and clears it. The time column holds the
    // elapsed time of `timeSamples`, by default of the samples so far.
    void prepareStrip();
    void prepareStrip(qint64 timeSamples);
    void calculateSignalWidth();
    bool updateBackground();
    bool updateBlank();
    // Draws the batch; true when it widened the time column first.
    bool updatePixmap();
    // What the paused display shows becomes the live image as it is now.
    void freezeStrip();
    int makeDrawSpace();
    int drawSignalNormal(QPainter &painter, int sig);
    int drawSignalLarge(QPainter &painter, int sig);
    void drawTimeLine(QPainter &painter);
    bool getSignalPosition(const QPoint &pos, int &sig, int &value, qint64 &sample) const;
    void resetLocked();
    void fillFromBlank(const QRect &rect);
    bool hasDrawingRoom() const;
    // The data rows of the visible columns, separators between them included.
    QRect dataBand() const;
    // The image row that shows data row `row` (counted from the band's top).
    int imageRow(int row) const;
    // Fills data rows from .. to of the band's columns x .. x + width - 1.
    void fillRowsFromBlank(int x, int width, int from, int to);
    void drawStrip(QPainter &painter, const QImage &image, int ringTop, const QRect &band) const;
    // The time column's width and the header's height for the font and unit,
    // with every digit of the hours of `samples`, before the columns add the
    // pixels that do not divide evenly.
    QSize measureTimeHeader(const QFontMetrics &fm, qint64 samples) const;
    // Whether the laid-out time column shows the elapsed time of `samples`
    // with every digit.
    bool timeColumnHolds(qint64 samples);
    QSize minimumSizeLocked() const;
    void applyMinimumSize();
    void requestRepaint();
    void setPainterHints(QPainter &painter) const;
    // Emits both forms of one mouse signal.
    template<typename PointSignal, typename PositionSignal>
    void reportMouse(QMouseEvent *event, PointSignal pointSignal, PositionSignal positionSignal);

    QImage m_pixStrip;
    QImage m_pixBlank;
    QImage m_pixBackground;
    QImage m_pixPaused;
    mutable QMutex m_mutex;
    int m_nHeaderHeight = 0;
    int m_nDataHeight = 0;
    int m_nTimeWidth = 0;
    TimeUnit m_eTimeUnit = Second;
    QRect m_rcTimeHeader;
    QRect m_rcTimeColumn;
    qint64 m_nSampleCount = 0;
    int m_nBaseFreq = 1000;
    int m_nTimeCompression = 1;
    int m_nRowRest = 0;
    int m_nDrawRow = 0;
    int m_nNewSamples = 0;
    int m_nShowCount = 0;
    int m_nFirstShown = 0;
    int m_nLastShown = 0;
    int m_nSigCount = 0;
    QVector<QRect> m_vHeaderRects;
    QVector<QRect> m_vDataRects;
    QVector<QString> m_vNames;
    QVector<int *> m_vBuffers;
    QVector<int> m_vInitOffsets;
    QVector<bool> m_vLarge;
    QVector<int> m_vOffsets;
    QVector<int> m_vAmps;
    QVector<int> m_vLastX;
    QVector<int> m_vLastY;
    QVector<bool> m_vShow;
    bool m_bPaused = false;
    QVector<int> m_vPausedOffsets;
    QVector<int> m_vPausedAmps;
    qint64 m_nPausedSampleCount = 0;
    bool m_bOptimizeDrawing = true;
    bool m_bDrawLines = true;
    QFont m_Font;
    QColor m_crBkg = Qt::black;
    QColor m_crFrg = Qt::yellow;
    QColor m_crData = Qt::white;

    // The first new sample that fits on the strip: a batch needing more rows
    // than the data area has draws only its last rows.
    int m_nFirstNew = 0;
    // The data band scrolls as a ring: data row 0 lies at image row
    // band top + m_nRingTop, and painting puts it back on top. A scroll then
    // costs no copy of the band.
    int m_nRingTop = 0;
    int m_nPausedRingTop = 0;
    QRect m_rcPausedBand;
    // The elapsed time drawn last; the strip's clearing forgets it.
    QString m_sTimeText;
    // Elapsed times of up to this many characters fit in the time column.
    int m_nTimeChars = 0;
    // The points of one signal's batch, kept to spare an allocation per batch.
    QPolygon m_batchPoints;
    std::atomic<bool> m_bRepaintQueued{false};
};

#endif // ONLINESTRIP_H
