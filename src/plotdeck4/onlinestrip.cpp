/*
 * Keeps the settings, running state and pointer handling of a scrolling strip chart and shows its
 * off-screen image. Setters store their values under one mutex; those that change the layout
 * rebuild the strip first and adjust the widget's minimum size once the mutex is free.
 * updateData() draws into the live image and a repaint shows it, while pausing puts a frozen copy
 * in its place together with the offsets, amplitudes and sample count it was drawn with. Mouse
 * events run the other way, from a pixel back to signal, value and sample number. The mutex is not
 * recursive, so code that may repaint, resize or enter client slots has to run after it is
 * released. The signal count comes first, since setting it resets every per-signal setting.
 */
#include "onlinestrip.h"

#include "onlinestripmath.h"
#include "plotmath.h"

#include <QApplication>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QThread>

OnlineStrip::OnlineStrip(QWidget *parent)
    : QFrame(parent)
{
    // Qt does not erase the widget before paintEvent(), which covers the contents with the
    // buffered image; erasing first would flicker with every batch.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt delivers move events only while a button is held, and sigMouseMove
    // would stay silent when hovering.
    setAttribute(Qt::WA_MouseTracking);
    // The strip draws with this copy, not with QWidget's font. setFont() and font() hide the
    // non-virtual QWidget functions, so a call through a QWidget pointer does not reach it.
    m_Font = QApplication::font();
}

// The sample arrays stay the client's.
OnlineStrip::~OnlineStrip() = default;

// ------------------------------------------------------------------ signals

void OnlineStrip::setSignalCount(int count)
{
    if (count < 0)
        return;
    count = boundedCount(count, WidgetCount::StripSignals);
    {
        QMutexLocker lock(&m_mutex);
        m_nSigCount = count;
        m_vHeaderRects.fill(QRect(), count);
        m_vDataRects.fill(QRect(), count);
        m_vNames.resize(count);
        for (int i = 0; i < count; ++i)
            m_vNames[i] = QStringLiteral("sig %1").arg(i + 1);
        // Buffers, amplitudes and offsets set earlier are dropped, even for the same count, so the
        // client has to hand them over again.
        m_vBuffers.fill(nullptr, count);
        m_vInitOffsets.fill(0, count);
        m_vOffsets.fill(0, count);
        m_vAmps.fill(1, count);
        m_vLarge.fill(false, count);
        // -1 marks a signal without a previous point; its next batch starts a new curve instead of
        // joining an old one.
        m_vLastX.fill(-1, count);
        m_vLastY.fill(-1, count);
        m_vShow.fill(true, count);
        m_nShowCount = count;
        m_nFirstShown = 0;
        // With no signals this is -1, which leaves the loops from first to last shown signal
        // empty.
        m_nLastShown = count - 1;
        // The frozen values must cover every signal the pointer can reach.
        if (m_bPaused) {
            m_vPausedOffsets = m_vOffsets;
            m_vPausedAmps = m_vAmps;
        }
        prepareStrip();
    }
    applyMinimumSize();
}

void OnlineStrip::setSignalBuffer(int sig, int *buffer)
{
    QMutexLocker lock(&m_mutex);
    // Only the pointer is kept: the array has to stay alive and hold at least as many samples as
    // each updateData() call announces. With null, updatePixmap() skips the signal.
    if (validSignal(sig))
        m_vBuffers[sig] = buffer;
}

void OnlineStrip::setSignalAmp(int sig, int amp)
{
    QMutexLocker lock(&m_mutex);
    // The amplitude is the divisor when drawSignalLarge() moves the window, so zero must not get
    // in.
    if (validSignal(sig) && amp >= 1)
        m_vAmps[sig] = amp;
}

void OnlineStrip::setSignalLarge(int sig, bool large)
{
    QMutexLocker lock(&m_mutex);
    // From the next batch on, a large signal's window follows its newest value, which changes the
    // current offset; other signals keep theirs.
    if (validSignal(sig))
        m_vLarge[sig] = large;
}

void OnlineStrip::setSignalOffset(int sig, int offset)
{
    QMutexLocker lock(&m_mutex);
    // Curves go on with the current offset in m_vOffsets until restart() copies this one over it.
    if (validSignal(sig))
        m_vInitOffsets[sig] = offset;
}

void OnlineStrip::setSignalName(int sig, QString name)
{
    QMutexLocker lock(&m_mutex);
    if (!validSignal(sig))
        return;
    m_vNames[sig] = name;
    // A new name needs a new layout, which also clears the curves drawn so far.
    prepareStrip();
}

void OnlineStrip::setSignalShow(int sig, bool show)
{
    {
        QMutexLocker lock(&m_mutex);
        // An unchanged state returns early because a new layout would clear the strip for nothing.
        if (!validSignal(sig) || m_vShow.at(sig) == show)
            return;
        m_vShow[sig] = show;
        if (show) {
            m_nFirstShown = qMin(m_nFirstShown, sig);
            m_nLastShown = qMax(m_nLastShown, sig);
            ++m_nShowCount;
        } else {
            // The ends of the shown range must lie on visible signals, as the first one's
            // rectangle gives the data band its place. With signals 1 and 3 of four shown, hiding
            // 1 moves the first past 2 to 3. Hiding 3 as well leaves first 4 and last -1, and
            // showing 2 later brings both to 2 through qMin and qMax.
            if (sig == m_nFirstShown) {
                do
                    ++m_nFirstShown;
                while (m_nFirstShown < m_nSigCount && !m_vShow.at(m_nFirstShown));
            }
            if (sig == m_nLastShown) {
                do
                    --m_nLastShown;
                while (m_nLastShown >= 0 && !m_vShow.at(m_nLastShown));
            }
            --m_nShowCount;
        }
        prepareStrip();
    }
    applyMinimumSize();
}

void OnlineStrip::setSignalShowAll()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_nShowCount == m_nSigCount)
            return;
        m_vShow.fill(true);
        m_nShowCount = m_nSigCount;
        m_nFirstShown = 0;
        m_nLastShown = m_nSigCount - 1;
        prepareStrip();
    }
    applyMinimumSize();
}

void OnlineStrip::setSignalShowOnly(int sig)
{
    {
        QMutexLocker lock(&m_mutex);
        if (!validSignal(sig) || (m_nShowCount == 1 && m_vShow.at(sig)))
            return;
        m_vShow.fill(false);
        m_vShow[sig] = true;
        m_nShowCount = 1;
        m_nFirstShown = m_nLastShown = sig;
        prepareStrip();
    }
    applyMinimumSize();
}

int OnlineStrip::signalCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_nSigCount;
}

int OnlineStrip::signalShowCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_nShowCount;
}

bool OnlineStrip::signalShow(int sig) const
{
    QMutexLocker lock(&m_mutex);
    return validSignal(sig) && m_vShow.at(sig);
}

bool OnlineStrip::signalLarge(int sig) const
{
    QMutexLocker lock(&m_mutex);
    return validSignal(sig) && m_vLarge.at(sig);
}

int OnlineStrip::signalInitOffset(int sig) const
{
    QMutexLocker lock(&m_mutex);
    return validSignal(sig) ? m_vInitOffsets.at(sig) : 0;
}

int OnlineStrip::signalOffset(int sig) const
{
    QMutexLocker lock(&m_mutex);
    if (!validSignal(sig))
        return 0;
    // drawSignalLarge() goes on moving the live offset during a pause, so the frozen one is what
    // matches the picture.
    return m_bPaused ? m_vPausedOffsets.at(sig) : m_vOffsets.at(sig);
}

int OnlineStrip::signalAmplitude(int sig) const
{
    QMutexLocker lock(&m_mutex);
    if (!validSignal(sig))
        return 0;
    return m_bPaused ? m_vPausedAmps.at(sig) : m_vAmps.at(sig);
}

QRect OnlineStrip::signalHeaderRect(int sig) const
{
    QMutexLocker lock(&m_mutex);
    // The rectangle is relative to the contents area, where the image is drawn, not to the
    // widget's outer frame.
    return validSignal(sig) && m_vShow.at(sig) ? m_vHeaderRects.at(sig) : QRect();
}

QRect OnlineStrip::timeHeaderRect() const
{
    QMutexLocker lock(&m_mutex);
    return m_rcTimeHeader;
}

// 25 pixels per visible column, separator included, and 100 rows below the
// header. Before the first layout the time column is measured as that layout
// will measure it (the images get the widget's resolution), so that a layout
// the strip sits in makes room for it from the start.
QSize OnlineStrip::minimumSizeLocked() const
{
    QRect time = m_rcTimeHeader;
    if (time.isNull()) {
        const QSize header = measureTimeHeader(QFontMetrics(m_Font, this), m_nSampleCount);
        // Its right edge as the columns leave it.
        time = QRect(QPoint(0, 0), QPoint(header.width() - 1, header.height() - 2));
    }
    // QRect::right() and bottom() are the last pixel inside. A time header ending at column 59 and
    // row 19 with four visible signals gives 59 + 100 + 1 = 160 by 19 + 101 = 120 pixels.
    return QSize(time.right() + 25 * m_nShowCount + 1, time.bottom() + 101);
}

// Outside the lock: a larger minimum resizes a visible widget at once.
void OnlineStrip::applyMinimumSize()
{
    QSize size;
    {
        QMutexLocker lock(&m_mutex);
        size = minimumSizeLocked();
    }
    // The resize can run resizeEvent() before this call returns, and that takes m_mutex itself;
    // holding it here would deadlock.
    setMinimumSize(size);
}

QSize OnlineStrip::sizeHint() const
{
    return minimumSizeHint();
}

// ------------------------------------------------------- time and drawing

void OnlineStrip::setBaseFreq(int hz)
{
    QMutexLocker lock(&m_mutex);
    if (hz < 1)
        return;
    // The elapsed time and the scale follow from the rate when drawn.
    m_nBaseFreq = hz;
}

int OnlineStrip::baseFreq() const
{
    QMutexLocker lock(&m_mutex);
    return m_nBaseFreq;
}

void OnlineStrip::setTimeCompression(int samplesPerRow)
{
    QMutexLocker lock(&m_mutex);
    if (samplesPerRow < 1)
        return;
    // Stored before the reset, which loads the remaining samples of the first row from it.
    m_nTimeCompression = samplesPerRow;
    // reset() redraws the background with the new scale and clears the strip.
    resetLocked();
}

// The unit decides the time column's width, and so the minimum.
void OnlineStrip::setTimeUnit(TimeUnit unit)
{
    {
        QMutexLocker lock(&m_mutex);
        m_eTimeUnit = unit;
        prepareStrip();
    }
    applyMinimumSize();
}

OnlineStrip::TimeUnit OnlineStrip::timeUnit() const
{
    QMutexLocker lock(&m_mutex);
    return m_eTimeUnit;
}

// Drawn with at the next layout; before the first one the minimum measures
// the time column with it at once (a form sets the font after the signals).
void OnlineStrip::setFont(QFont font)
{
    bool laidOut;
    {
        QMutexLocker lock(&m_mutex);
        m_Font = font;
        laidOut = !m_rcTimeHeader.isNull();
    }
    if (!laidOut)
        applyMinimumSize();
}

QFont OnlineStrip::font() const
{
    QMutexLocker lock(&m_mutex);
    return m_Font;
}

void OnlineStrip::setBkgColor(QColor color)
{
    QMutexLocker lock(&m_mutex);
    // Only stored. The time text picks it up when it next changes; what is already in the image
    // stays as drawn.
    m_crBkg = color;
}

QColor OnlineStrip::bkgColor() const
{
    QMutexLocker lock(&m_mutex);
    return m_crBkg;
}

void OnlineStrip::setFrgColor(QColor color)
{
    QMutexLocker lock(&m_mutex);
    m_crFrg = color;
}

QColor OnlineStrip::frgColor() const
{
    QMutexLocker lock(&m_mutex);
    return m_crFrg;
}

void OnlineStrip::setDataColor(QColor color)
{
    QMutexLocker lock(&m_mutex);
    // Each batch sets its pen from this colour, so the curve already on the strip keeps the old
    // one.
    m_crData = color;
}

QColor OnlineStrip::dataColor() const
{
    QMutexLocker lock(&m_mutex);
    return m_crData;
}

void OnlineStrip::setDrawLines(bool lines)
{
    QMutexLocker lock(&m_mutex);
    m_bDrawLines = lines;
}

bool OnlineStrip::drawLines() const
{
    QMutexLocker lock(&m_mutex);
    return m_bDrawLines;
}

void OnlineStrip::setOptimizeDrawing(bool optimize)
{
    QMutexLocker lock(&m_mutex);
    m_bOptimizeDrawing = optimize;
}

bool OnlineStrip::optimizeDrawing() const
{
    QMutexLocker lock(&m_mutex);
    return m_bOptimizeDrawing;
}

void OnlineStrip::setPainterHints(QPainter &painter) const
{
    // The hint also decides placement: drawSignalNormal() shifts lines by half a pixel when
    // antialiasing is on, to run through pixel centres.
    if (m_bOptimizeDrawing)
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                               | QPainter::SmoothPixmapTransform);
}

// ------------------------------------------------------------------ running

void OnlineStrip::reset()
{
    QMutexLocker lock(&m_mutex);
    resetLocked();
}

// The caller holds m_mutex. The sample count and the offsets survive, so elapsed time runs on over
// the cleared strip.
void OnlineStrip::resetLocked()
{
    m_nDrawRow = 0;
    m_nNewSamples = 0;
    // A full row is still to be filled. With 0 here the first sample would move on to row 1 and
    // leave row 0 empty.
    m_nRowRest = m_nTimeCompression;
    m_vLastX.fill(-1);
    m_vLastY.fill(-1);
    m_nRingTop = 0;
    // drawTimeLine() skips a text equal to the last one, so it has to forget it or the cleared
    // time column could stay empty.
    m_sTimeText.clear();
    // The live image shares the background's pixels until the next batch writes to it, and keeps
    // its old content if either step fails.
    if (updateBlank() && updateBackground())
        m_pixStrip = m_pixBackground;
}

void OnlineStrip::restart()
{
    QMutexLocker lock(&m_mutex);
    m_nSampleCount = 0;
    // Undoes the window moves of large signals and brings offsets from setSignalOffset() into
    // effect.
    m_vOffsets = m_vInitOffsets;
    resetLocked();
}

void OnlineStrip::pause(bool on)
{
    {
        QMutexLocker lock(&m_mutex);
        // A second pause(true) must not replace the frozen picture and values with newer ones.
        if (on == m_bPaused)
            return;
        m_bPaused = on;
        if (on) {
            freezeStrip();
            m_vPausedOffsets = m_vOffsets;
            m_vPausedAmps = m_vAmps;
            m_nPausedSampleCount = m_nSampleCount;
            return;
        }
    }
    // Reached only on resuming, and outside the lock, because repaint() enters paintEvent() at
    // once and that locks m_mutex.
    requestRepaint();
}

// Painting belongs to the widget's thread: from elsewhere the repaint is
// queued there, at most one at a time.
void OnlineStrip::requestRepaint()
{
    if (QThread::currentThread() == thread()) {
        repaint();
        return;
    }
    // exchange() returns the former value: the first caller finds false and queues, later ones
    // find true and leave, as the queued repaint will show their samples too.
    if (m_bRepaintQueued.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before update(), so a batch arriving from here on can queue a repaint of its
            // own.
            m_bRepaintQueued = false;
            update();
        },
        Qt::QueuedConnection);
}

void OnlineStrip::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Held for the whole drawing, so a batch from another thread cannot change the image or its
    // ring position halfway.
    QMutexLocker lock(&m_mutex);
    if (m_bPaused)
        drawStrip(painter, m_pixPaused, m_nPausedRingTop, m_rcPausedBand);
    else
        drawStrip(painter, m_pixStrip, m_nRingTop, dataBand());
}

void OnlineStrip::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const QSize size = contentsRect().size();
    // Text in the images has the size it has on the widget.
    const int dpmX = qRound(logicalDpiX() / 0.0254), dpmY = qRound(logicalDpiY() / 0.0254);
    QMutexLocker lock(&m_mutex);
    // All four images share one size, since they are copied into each other at equal coordinates.
    // A size that is not buffered leaves them null, which the drawing code checks for.
    for (QImage *image : {&m_pixStrip, &m_pixBlank, &m_pixBackground, &m_pixPaused}) {
        *image = isBufferedSize(size) ? QImage(size, QImage::Format_RGB32) : QImage();
        // The resolution is in dots per metre: 96 dpi gives 96 / 0.0254 = 3779.5, rounded to 3780.
        image->setDotsPerMeterX(dpmX);
        image->setDotsPerMeterY(dpmY);
    }
    prepareStrip();
    // Comes after the layout, so that the paused image has the new size too; it then shows the
    // cleared strip.
    if (m_bPaused)
        freezeStrip();
}

void OnlineStrip::freezeStrip()
{
    // Shared until the next batch draws into the live image.
    m_pixPaused = m_pixStrip;
    // The image's rows are in ring order, so it is readable only with the ring position and band
    // of the same moment; the live ones move on with the next scroll.
    m_nPausedRingTop = m_nRingTop;
    m_rcPausedBand = dataBand();
}

// -------------------------------------------------------------------- mouse

bool OnlineStrip::getSignalPosition(const QPoint &pos, int &sig, int &value, qint64 &sample) const
{
    if (m_nShowCount < 1)
        return false;
    // Column rectangles count from the contents area's corner. They need no ring correction,
    // because drawStrip() puts the rows back in order on the screen.
    int x = pos.x() - contentsRect().left();
    const int y = pos.y() - contentsRect().top();
    if (x < m_nTimeWidth || y < m_nHeaderHeight)
        return false;
    sig = -1;
    // A pointer on a separator between two columns matches none of them and ends as no position.
    for (int i = m_nFirstShown; i <= m_nLastShown; ++i) {
        if (m_vShow.at(i) && m_vDataRects.at(i).contains(x, y)) {
            sig = i;
            break;
        }
    }
    if (sig < 0)
        return false;
    const QRect &column = m_vDataRects.at(sig);
    x -= column.left();
    const int offset = m_bPaused ? m_vPausedOffsets.at(sig) : m_vOffsets.at(sig);
    const int amp = m_bPaused ? m_vPausedAmps.at(sig) : m_vAmps.at(sig);
    const qint64 count = m_bPaused ? m_nPausedSampleCount : m_nSampleCount;
    // right() - left() is the width less one, the same span drawSignalNormal() passes to
    // valueToX().
    value = StripMath::xToValue(x, offset, amp, column.right() - column.left());
    // Each row up from the column's bottom takes off one compression step: with 1000 samples, 4
    // per row and the pointer 10 rows up, the result is 1000 - 40 = 960. The product is taken in
    // 64 bits.
    sample = count - qint64(column.bottom() - y) * m_nTimeCompression;
    return true;
}

// Emits the point form first, then the position form. Over the header, the time column or a
// separator the latter carries signal -1 with zeros; outside the contents, or with no visible
// signal, neither is emitted. The lock ends before both, so a slot may call getters such as
// signalOffset().
template<typename PointSignal, typename PositionSignal>
void OnlineStrip::reportMouse(QMouseEvent *event, PointSignal pointSignal,
                              PositionSignal positionSignal)
{
    event->accept();
    int sig = -1, value = 0;
    qint64 sample = 0;
    {
        QMutexLocker lock(&m_mutex);
        if (m_nShowCount < 1 || !contentsRect().contains(event->pos()))
            return;
        if (!getSignalPosition(event->pos(), sig, value, sample)) {
            sig = -1;
            value = sample = 0;
        }
    }
    // Never holding the lock while the client's slots run.
    pointSignal(event->pos());
    positionSignal(sig, value, sample);
}

void OnlineStrip::mousePressEvent(QMouseEvent *event)
{
    const Qt::MouseButton b = event->button();
    // The lambdas pick between the two overloads of the signal by their arguments. They run before
    // reportMouse() returns, so capturing the local button by reference is enough.
    reportMouse(
        event, [&](QPoint p) { emit sigMousePress(b, p); },
        [&](int s, int v, qint64 n) { emit sigMousePress(b, s, v, n); });
}

void OnlineStrip::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::MouseButton b = event->button();
    reportMouse(
        event, [&](QPoint p) { emit sigMouseRelease(b, p); },
        [&](int s, int v, qint64 n) { emit sigMouseRelease(b, s, v, n); });
}

void OnlineStrip::mouseDoubleClickEvent(QMouseEvent *event)
{
    const Qt::MouseButton b = event->button();
    reportMouse(
        event, [&](QPoint p) { emit sigMouseDoubleClick(b, p); },
        [&](int s, int v, qint64 n) { emit sigMouseDoubleClick(b, s, v, n); });
}

void OnlineStrip::mouseMoveEvent(QMouseEvent *event)
{
    // Qt reports no button for a move event, so these signals carry none.
    reportMouse(
        event, [&](QPoint p) { emit sigMouseMove(p); },
        [&](int s, int v, qint64 n) { emit sigMouseMove(s, v, n); });
}
