#ifndef MULTIPLOT_H
#define MULTIPLOT_H

#include "multiplotscheme.h"
#include "plot.h"
#include "plotdeck4_global.h"
#include "vexalabel.h"

#include <QFrame>
#include <QMap>
#include <QPixmap>
#include <QPointF>
#include <QVector>

class QLocale;
class QPainter;

// A vertical stack of time plots over one shared horizontal axis. Everything but
// the pointer overlay is rendered into a back buffer by redraw(); painting only
// blits that buffer, so pointer movement never re-renders the signals.
class PLOTDECK4_EXPORT MultiPlot : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int m_nPlotCount READ plotCount WRITE setPlotCount)
    Q_PROPERTY(QFont font READ font WRITE setFont)
    Q_PROPERTY(QColor bkgColor READ bkgColor WRITE setBkgColor)
    Q_PROPERTY(QPen frgPen READ frgPen WRITE setFrgPen)
    Q_PROPERTY(QString m_sTitle READ horzTitle WRITE setHorzTitle)
    Q_PROPERTY(QString m_sHorzUnits READ horzUnits WRITE setHorzUnits)
    Q_PROPERTY(double m_fHorzGrid READ horzGrid WRITE setHorzGrid)
    Q_PROPERTY(int m_nPrecision READ precision WRITE setPrecision)
    Q_PROPERTY(UserMode m_eUserMode READ userMode WRITE setUserMode)
    Q_PROPERTY(
        int m_nSelectionTransparency READ selectionTransparency WRITE setSelectionTransparency)

public:
    // What the mouse does; the modes themselves live with the pointer code.
    // Of a fixed type, as a form or a cast can give any number.
    enum UserMode : qint32 {
        ModeArrow = 0,
        ModeTimeLine = 1,
        ModeCrosshair = 2,
        ModeMeasure = 3,
        ModeSignalSelection = 4,
        ModeTimeSelection = 5
    };
    Q_ENUM(UserMode)

    // The point buffer holds this many points per pixel of the data width
    // (at least MinPointBuffer); longer views pass through it in batches.
    static const int PointsPerPixel = 8;
    static const int MinPointBuffer = 1024;
    // Samples per pixel column from which fast-drawn lines go by column.
    static const int ColumnDensity = 128;

    explicit MultiPlot(QWidget *parent = nullptr);
    ~MultiPlot() override;

    // Plots.
    // At most boundedCount's bound of plots.
    bool setPlotCount(int count);
    int plotCount() const { return m_nPlotCount; }
    Plot *plot(int index);
    int visiblePlotCount() const;

    // Horizontal axis.
    void setHorzScale(double min, double max);
    double horzScaleMin() const { return m_fHorzScaleMin; }
    double horzScaleMax() const { return m_fHorzScaleMax; }
    void adjustHorzGrid();
    // A step that is not finite and positive is refused.
    void setHorzGrid(double grid);
    double horzGrid() const { return m_fHorzGrid; }
    void setPrecision(int precision);
    int precision() const { return m_nPrecision; }
    void setHorzTitle(const QString &title) { m_sTitle = title; }
    QString horzTitle() const { return m_sTitle; }
    void setHorzUnits(const QString &units) { m_sHorzUnits = units; }
    QString horzUnits() const { return m_sHorzUnits; }

    // Look: every accessor works on the scheme in place; none redraws.
    MultiPlotScheme scheme() const { return m_scheme; }
    void setScheme(const MultiPlotScheme &scheme);
    QFont font() const { return m_scheme.font(); }
    void setFont(const QFont &font);
    QColor bkgColor() const { return m_scheme.bkg(); }
    void setBkgColor(const QColor &color) { m_scheme.setBkg(color); }
    QPen frgPen() const { return m_scheme.frg(); }
    // A pen whose width is not a number is refused.
    void setFrgPen(const QPen &pen);
    QPen dataPen() const { return m_scheme.data(); }
    void setDataPen(const QPen &pen) { m_scheme.setData(pen); }
    QPen gridPen() const { return m_scheme.grid(); }
    void setGridPen(const QPen &pen) { m_scheme.setGrid(pen); }
    QPen markerPen() const { return m_scheme.marker(); }
    void setMarkerPen(const QPen &pen);
    QPen pointerPen() const { return m_scheme.pointer(); }
    void setPointerPen(const QPen &pen) { m_scheme.setPointer(pen); }
    void updateDistancePen();
    bool showPlotTitle() const { return m_bShowPlotTitle; }
    void setShowPlotTitle(bool show) { m_bShowPlotTitle = show; }
    bool showPlotScale() const { return m_bShowPlotScale; }
    void setShowPlotScale(bool show) { m_bShowPlotScale = show; }
    bool showMarkers() const { return m_bShowMarkers; }
    void setShowMarkers(bool show) { m_bShowMarkers = show; }

    // Sample drawing.
    void setFastDrawing(bool on) { m_bFastDrawing = on; }
    bool fastDrawing() const { return m_bFastDrawing; }
    void setFastDrawingTolerance(double pixels) { m_fFastDrawingTolerance = pixels; }
    double fastDrawingTolerance() const { return m_fFastDrawingTolerance; }

    // Layout of the last redraw (or print).
    QRect plotsRect() const { return m_rPlots; }
    QRect horizontalScaleRect() const { return m_rHorizontalScale; }
    QRect horizontalTitleRect() const { return m_rHorizontalTitle; }

    // Room for every shown row at the least height the layout draws (one
    // and a half font lines), the horizontal scale and title, and the
    // columns beside the widest time labels: a window that gives the widget
    // its hint shows the plots, not the layout's "too small".
    QSize sizeHint() const override;
    // The same room on `device`, at its resolution, without the widget's
    // frame: the least rectangle print() draws the plots in there.
    QSize leastSize(const QPaintDevice &device) const;
    // How many rows print() draws in `size` on `device` (0 where not one).
    int rowsFitting(const QPaintDevice &device, const QSize &size) const;

    // Rendering: redraw() lays out at once and renders with the next paint,
    // one render for any number of redraws before it.
    void redraw(bool repaintNow);
    void print(QPainter &painter, const QRect &rect);

    // Labels by id (multiplot_labels.cpp). None of these redraws.
    uint addLabel(const VexaLabel &label);
    bool changeLabel(uint id, const VexaLabel &label);
    VexaLabel label(uint id) const;
    QList<VexaLabel> labelsList() const;
    bool removeLabel(uint id);
    void clearAllLabels();
    VexaLabel findLabelByName(const QString &name) const;
    VexaLabel findLabelByDesc(const QString &description) const;
    uint findLabelByTime(uint plot, double time, double tolerance) const;

    // User modes, pointer and coordinates (multiplot_mouse.cpp). False, and
    // the mode kept, for a number that is no mode.
    bool setUserMode(UserMode mode);
    UserMode userMode() const { return m_eUserMode; }
    void forceModeTimeSelection(const QPoint &point);
    bool getRealPoint(const QPoint &point, int &plot, QPointF &real) const;
    QPoint getScreenPoint(uint plot, const QPointF &real) const;
    int getScreenPosX(double time) const;
    void usePlayPosition(bool use);
    void setPlayPosition(double time);
    int selectionTransparency() const { return m_nSelectionTransparency; }

    // The setters uic calls for the form properties.
    PLOTDECK4_FORM_SETTER(setM_nPlotCount, setPlotCount, int)
    PLOTDECK4_FORM_SETTER(setM_sTitle, setHorzTitle, const QString &)
    PLOTDECK4_FORM_SETTER(setM_sHorzUnits, setHorzUnits, const QString &)
    PLOTDECK4_FORM_SETTER(setM_fHorzGrid, setHorzGrid, double)
    PLOTDECK4_FORM_SETTER(setM_nPrecision, setPrecision, int)
    PLOTDECK4_FORM_SETTER(setM_eUserMode, setUserMode, UserMode)
    PLOTDECK4_FORM_SETTER(setM_nSelectionTransparency, setSelectionTransparency, int)

public slots:
    void setSelectionTransparency(int transparency);

signals:
    void sigMouseLeftPress(const QPoint &pos, int plot, const QPointF &real, Qt::MouseButton button,
                           Qt::KeyboardModifiers modifiers);
    void sigMouseLeftRelease(const QPoint &pos, int plot, const QPointF &real,
                             Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void sigMouseLeftDoubleClick(const QPoint &pos, int plot, const QPointF &real,
                                 Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void sigMouseRightPress(const QPoint &pos, int plot, const QPointF &real,
                            Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void sigMouseRightRelease(const QPoint &pos, int plot, const QPointF &real,
                              Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void sigMouseRightDoubleClick(const QPoint &pos, int plot, const QPointF &real,
                                  Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void sigMouseMove(const QPoint &pos, int plot, const QPointF &real);
    void sigMouseWheelEvent(int delta);
    void sigPeriodSelected(int plot, double start, double end);

protected:
    // Text of a horizontal axis value in the scheme's unit and time style; a
    // negative precision means the widget's.
    QString horzScaleLabel(double value, const QLocale &locale, int precision) const;
    // Width of the wider of the two end labels of the horizontal scale.
    int widestHorzScaleLabel(const QFontMetrics &fm, const QLocale &locale) const;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The pointer graphic shown over the back buffer.
    enum PointerType {
        PointerNone = 0,
        PointerTimeLine = 1,
        PointerCross = 2,
        PointerMeasure = 3,
        PointerSelection = 4
    };

    // What the layout needs, in the device's pixels: the least row height,
    // the horizontal scale's and title's heights, the title and value scale
    // columns' widths and the least data width (three widest time labels).
    struct Room
    {
        int fontHeight = 0;
        int rowHeight = 0;
        int titleHeight = 0;
        int scaleHeight = 0;
        int titleWidth = 0;
        int scaleWidth = 0;
        int dataWidth = 0;
    };
    Room room(const QFontMetrics &fm, int dpiX, int dpiY) const;
    // Tells the layout when the hint changed.
    void updateSizeHint();

    void render(QPainter &painter, const QRect &rect);
    void renderPending();
    bool calculatePlotSize(QPainter &painter, const QRect &rect);
    void drawHorzScale(QPainter &painter, const QRect &rect);
    void drawHorzTitle(QPainter &painter, const QRect &rect);
    void drawPlot(QPainter &painter, Plot &plot);
    void drawPlotTitle(QPainter &painter, Plot &plot, const QRect &rect);
    void drawPlotScale(QPainter &painter, Plot &plot, const QRect &rect);
    void drawPlotData(QPainter &painter, Plot &plot, const QRect &rect);
    bool reservePointBuffer(int width);

    // Labels: period bands under the signals, markers over them, and the pointer
    // overlay painted over the back buffer. Implemented beside the label store and
    // the mouse handling.
    void drawLabels(QPainter &painter);
    void drawMarkers(QPainter &painter);
    void drawPointerOverlay(QPainter &painter);
    bool isShownPlot(uint index) const;
    bool isActive() const;
    void applyUserMode();
    PointerType pointerType() const;
    void setPointerType(PointerType type);
    void processMousePressEvent(QMouseEvent *event);
    void drawLineLabel(QPainter &painter, int plot, const QPoint &pos, const QPointF &real);
    void drawCrossLabel(QPainter &painter, int plot, const QPoint &pos, const QPointF &real);
    void drawInfoBox(QPainter &painter, const QPoint &pos, const QString &text);
    QString pointerTimeText(double time, bool difference) const;

    // Labels as a flat array in id order with their times in seconds, rebuilt
    // when the label map has changed; searches and drawing run over it.
    struct LabelEntry
    {
        uint id;
        qint32 type;
        uint signal;
        double start;
        double end;
        const VexaLabel *label;
    };
    const QVector<LabelEntry> &labelIndex() const;
    void drawLabelBands(QPainter &painter, bool transposed);
    void drawLabelMarkers(QPainter &painter, bool transposed);

    bool m_bFastDrawing;
    // While print() draws: lines at the device's resolution (see drawPlotData).
    bool m_bPrinting = false;
    double m_fFastDrawingTolerance;
    QPixmap m_backBuffer;
    QString m_sTitle;
    QString m_sHorzUnits;
    QMap<uint, VexaLabel> m_labels;
    uint m_nNextLabelId;
    int m_nPlotCount;
    Plot *m_pPlots;
    QRect m_rPlots;
    QRect m_rHorizontalTitle;
    QRect m_rHorizontalScale;
    int m_nRenderRight = 0; // right edge of the area the last render filled
    bool m_bRenderPending = false; // the back buffer is behind the last redraw()
    double m_fHorzRange;
    double m_fHorzScaleMin;
    double m_fHorzScaleMax;
    double m_fHorzGrid;
    MultiPlotScheme m_scheme;
    QPen m_penDistance;
    QFont m_fontDistance;
    int m_nSelectionTransparency;
    bool m_bShowPlotTitle;
    bool m_bShowPlotScale;
    bool m_bShowMarkers;
    int m_nBigMarginX;
    int m_nBigMarginY;
    int m_nMidMarginX;
    int m_nMidMarginY;
    int m_nSmallMarginX;
    int m_nSmallMarginY;
    int m_nPrecision;
    PlotPoint *m_pPointBuffer;
    int m_nPointBufferSize;
    QString m_sMessage;
    QSize m_lastSizeHint;
    UserMode m_eUserMode;
    PointerType m_ePointerType;
    QPoint m_pointerPos;
    QPointF m_pointerReal;
    int m_nPointerPlot;
    QPoint m_anchorPos;
    QPointF m_anchorReal;
    int m_nAnchorPlot;
    // True from a press (or forced selection) that set the anchor until the
    // next left release: only such a selection is reported.
    bool m_bAnchorSet;
    bool m_bUsePlayPosition;
    double m_fPlayPosition;
    mutable QVector<LabelEntry> m_labelIndex;
    // Shares the label map's data while m_labelIndex is current.
    mutable QMap<uint, VexaLabel> m_labelIndexSource;
};

#endif // MULTIPLOT_H
