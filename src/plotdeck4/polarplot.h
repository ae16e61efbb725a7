/*
 * Setters only store state; drawing happens later, in one fixed order. A paint or print first
 * brings the value range up to date, then lays the plot out for the target device, which fills the
 * rectangles and the two pixels-per-unit factors, and only then draws titles, rings, scales,
 * curves and labels from them. If the layout reports failure, that content is skipped. The pixel
 * conversions read the same rectangles and factors, so their answers belong to whichever layout
 * ran last. Printing shares these members with the screen: it swaps in scaled fonts and pens and
 * puts them back afterwards.
 */
#ifndef POLARPLOT_H
#define POLARPLOT_H

#include "plotdeck4_global.h"
#include "polarplotcurve.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QList>
#include <QLocale>
#include <QPen>
#include <QRect>
#include <QRegExp>
#include <QString>
#include <QVector>
#include <utility>

class QPainter;
class QPaintDevice;
namespace CurveShared {
// Declared only: private functions return these by value, and a declaration needs no complete
// type.
struct DrawMapping;
struct ScaleMapping;
} // namespace CurveShared

// Chart for data whose two coordinates share one unit (positions in a
// plane): one scale for both axes, drawn as concentric rings around its
// centre, with curves, framed labels, titles and two scales. It draws only
// when asked (update()) and reports mouse actions through signals.
class PLOTDECK4_EXPORT PolarPlot : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString m_sTitle READ title WRITE setTitle)
    Q_PROPERTY(QString m_sHorzTitle READ horzTitle WRITE setHorzTitle)
    Q_PROPERTY(QString m_sVertTitle READ vertTitle WRITE setVertTitle)
    Q_PROPERTY(QFont m_fontTitle READ titleFont WRITE setTitleFont)
    Q_PROPERTY(QFont m_fontAxisTitle READ axisTitleFont WRITE setAxisTitleFont)
    Q_PROPERTY(QFont m_fontAxis READ axisFont WRITE setAxisFont)
    Q_PROPERTY(QColor m_crBkg READ bkgColor WRITE setBkgColor)
    Q_PROPERTY(QColor m_crText READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor m_penBorder READ borderColor WRITE setBorderColor)
    Q_PROPERTY(QColor m_penGrid READ gridColor WRITE setGridColor)
    Q_PROPERTY(double m_fMin READ scaleMin WRITE setMin)
    Q_PROPERTY(double m_fMax READ scaleMax WRITE setMax)
    Q_PROPERTY(double m_fGrid READ scaleGrid WRITE setGrid)
    Q_PROPERTY(bool m_bHorzScaleInverted READ horzScaleInverted WRITE setHorzScaleInverted)
    Q_PROPERTY(bool m_bVertScaleInverted READ vertScaleInverted WRITE setVertScaleInverted)
    Q_PROPERTY(int m_nPrec READ precision WRITE setPrecision)
    Q_PROPERTY(bool m_bShowTitle READ showTitle WRITE setShowTitle)
    Q_PROPERTY(bool m_bShowHorzTitle READ showHorzTitle WRITE setShowHorzTitle)
    Q_PROPERTY(bool m_bShowHorzScale READ showHorzScale WRITE setShowHorzScale)
    Q_PROPERTY(bool m_bShowVertTitle READ showVertTitle WRITE setShowVertTitle)
    Q_PROPERTY(bool m_bShowVertScale READ showVertScale WRITE setShowVertScale)
    Q_PROPERTY(bool m_bShowGrid READ showGrid WRITE setShowGrid)
    Q_PROPERTY(bool m_bShowGridScale READ showGridScale WRITE setShowGridScale)
    Q_PROPERTY(bool m_bHasWidth2HeightRatio READ hasWidth2HeightRatio WRITE setHasWidth2HeightRatio)
    Q_PROPERTY(double m_fWidth2HeightRatio READ width2HeightRatio WRITE setWidth2HeightRatio)

public:
    // Automatic: the range is the union of all curves, recomputed at every
    // paint; any other value keeps the range as set.
    enum ScaleType : qint32 { ScaleAutomatic = 0, ScaleFixed = 1 };

    explicit PolarPlot(QWidget *parent = nullptr);
    ~PolarPlot() override;

    // Room for its titles and scales as its fonts need them, and for data
    // it can draw between them.
    QSize minimumSizeHint() const override;

    // Curves; list order is drawing order, the last on top.
    int addPolar(QString name);
    bool setPolarCount(int count);
    bool removePolar(int id);
    int polarCount() const { return m_listPolars.size(); }
    // The iterators refer to elements of a QList, so adding or removing curves can leave a held
    // one dangling. Look the curve up again by its id after such a change.
    QList<PolarPlotCurve>::iterator polar(int id);
    QList<PolarPlotCurve>::iterator polarAt(unsigned int index);
    QList<PolarPlotCurve>::iterator polarAtFront();
    QList<PolarPlotCurve>::iterator polarListEnd();
    int indexFromID(int id);
    void polarToFront(int id);
    QList<PolarPlotCurve>::iterator polarFromPoint(double x, double y, double tolerance,
                                                   const QString &nameFilter,
                                                   bool onlyWithToolTips);
    // Schedules a repaint of the data rectangle, one pixel wider on each side, as soon as one
    // curve reports itself not valid. It does nothing while the widget is disabled, since curves
    // are not painted then.
    void updatePolars();
    void clear();

    // Labels.
    int addLabel();
    bool removeLabel(int id);
    int labelCount() const { return m_listLabels.size(); }
    QList<PolarPlotLabel>::iterator label(int id);
    QList<PolarPlotLabel>::iterator labelAt(unsigned int index);
    QList<PolarPlotLabel>::iterator labelAtFront();
    QList<PolarPlotLabel>::iterator labelListEnd();
    int labelIndexFromID(int id);
    void labelToFront(int id);
    QRect labelBoundingRectangle(int id);

    // Scale, grid and precision. None of these repaints.
    void setMin(double v);
    void setMax(double v);
    // A range set by hand holds only under ScaleFixed; under ScaleAutomatic the next paint
    // overwrites both ends from the curves.
    void setMinMax(double min, double max);
    // Painting does not derive the step from the range, so after a large change of range it may no
    // longer fit. A step below one pixel on either axis makes calculateSize() fail, and the paint
    // then shows no plot content.
    void setGrid(double step);
    double scaleMin() const { return m_fMin; }
    double scaleMax() const { return m_fMax; }
    double scaleGrid() const { return m_fGrid; }
    // Computed from the ends as they are now, whereas the layout divides by m_fRange, which
    // follows them only at the next calculateRange() or adjustScale().
    double scaleRange() const { return m_fMax - m_fMin; }
    void setPrecision(int precision);
    int precision() const { return m_nPrec; }
    // Takes effect at the next calculateRange(); until then the current ends stay.
    void setScaleType(ScaleType type) { m_eScaleType = type; }
    ScaleType scaleType() const { return m_eScaleType; }
    // With force the curves decide the range even under ScaleFixed. Without it a fixed range keeps
    // its ends and only m_fRange is refreshed.
    void calculateRange(bool force);
    // Derives the grid step from the current range and the number of decimals from that step,
    // replacing what setGrid() and setPrecision() stored. The range itself stays.
    void adjustGrid();
    // Fits the range to the curves whatever the scale type, rounds it outwards to grid steps and
    // lays the plot out. The rounded ends last only under ScaleFixed, because an automatic paint
    // goes back to the plain union of the data.
    void adjustScale();
    // Refreshes range and layout without painting, so that the conversions below match changed
    // data or size before the next paint.
    void updateFactors();
    // Mirrors positions inside the data rectangle but changes no band around it, so the layout
    // need not be told.
    void setHorzScaleInverted(bool inverted) { m_bHorzScaleInverted = inverted; }
    bool horzScaleInverted() const { return m_bHorzScaleInverted; }
    void setVertScaleInverted(bool inverted) { m_bVertScaleInverted = inverted; }
    bool vertScaleInverted() const { return m_bVertScaleInverted; }
    // The width of this text in the axis font replaces that of the end numbers when room is made
    // for the vertical scale, which keeps the data's left edge steady while the range changes. An
    // empty text returns to measuring the numbers.
    void setVertScaleWidthTemplate(const QString &text)
    {
        setLaidOut(m_sVertScaleWidthTemplate, text);
    }

    // Conversions between scale values and widget pixels of the last layout.
    double horzScaleSize(int pixels) const;
    // A length, not a position: neither the scale's minimum nor the data rectangle enters. At 3
    // pixels per unit, 30 pixels give 10.
    double horzPoints2Scale(int pixels) const;
    double vertScaleSize(int pixels) const;
    double vertPoints2Scale(double pixels) const;
    // The inverse for lengths, rounded to a whole pixel. Use horzScalePoints() for the place of a
    // value in the widget.
    int horzScale2Points(double value) const;
    int vertScale2Points(double value) const;
    // A position: it takes the data rectangle, the minimum and the inversion into account.
    double horzScaleValue(int x) const;
    double vertScaleValue(int y) const;
    // The pixel of a scale value, as the hit test maps curve points.
    int horzScalePoints(double value) const;
    int vertScalePoints(double value) const;

    // Layout of the last paint, print, adjustScale or updateFactors.
    QRect dataRect() const { return m_rcData; }
    QRect horizontalScaleRect() const { return m_rcHorzScale; }
    QRect horizontalTitleRect() const { return m_rcHorzTitle; }
    QRect verticalScaleRect() const { return m_rcVertScale; }
    QRect verticalTitleRect() const { return m_rcVertTitle; }

    // Texts, fonts, colours and pens.
    QString title() const { return m_sTitle; }
    void setTitle(QString title) { setLaidOut(m_sTitle, title); }
    QString horzTitle() const { return m_sHorzTitle; }
    void setHorzTitle(QString title) { setLaidOut(m_sHorzTitle, title); }
    QString vertTitle() const { return m_sVertTitle; }
    void setVertTitle(QString title) { setLaidOut(m_sVertTitle, title); }
    QFont titleFont() const { return m_fontTitle; }
    void setTitleFont(QFont font) { setLaidOut(m_fontTitle, font); }
    QFont axisTitleFont() const { return m_fontAxisTitle; }
    void setAxisTitleFont(QFont font) { setLaidOut(m_fontAxisTitle, font); }
    QFont axisFont() const { return m_fontAxis; }
    void setAxisFont(QFont font) { setLaidOut(m_fontAxis, font); }
    QColor bkgColor() const;
    void setBkgColor(QColor color);
    QColor textColor() const { return m_crText; }
    // Colours and pens take no room in the layout, so these setters only store them and the caller
    // has to ask for the repaint.
    void setTextColor(QColor color) { m_crText = color; }
    QColor borderColor() const { return m_penBorder.color(); }
    // Changes the colour alone; width and style of the pen stay, while setBorderPen() replaces all
    // of it.
    void setBorderColor(QColor color) { m_penBorder.setColor(color); }
    QPen borderPen() const { return m_penBorder; }
    void setBorderPen(QPen pen) { m_penBorder = pen; }
    QColor gridColor() const { return m_penGrid.color(); }
    void setGridColor(QColor color) { m_penGrid.setColor(color); }
    QPen gridPen() const { return m_penGrid; }
    void setGridPen(QPen pen) { m_penGrid = pen; }

    bool showTitle() const { return m_bShowTitle; }
    void setShowTitle(bool show) { setLaidOut(m_bShowTitle, show); }
    bool showHorzTitle() const { return m_bShowHorzTitle; }
    void setShowHorzTitle(bool show) { setLaidOut(m_bShowHorzTitle, show); }
    bool showHorzScale() const { return m_bShowHorzScale; }
    void setShowHorzScale(bool show) { setLaidOut(m_bShowHorzScale, show); }
    bool showVertTitle() const { return m_bShowVertTitle; }
    void setShowVertTitle(bool show) { setLaidOut(m_bShowVertTitle, show); }
    bool showVertScale() const { return m_bShowVertScale; }
    void setShowVertScale(bool show) { setLaidOut(m_bShowVertScale, show); }
    bool showGrid() const { return m_bShowGrid; }
    void setShowGrid(bool show) { m_bShowGrid = show; }
    bool showGridScale() const { return m_bShowGridScale; }
    // The ring numbers are drawn as part of the grid, so they appear only while showGrid() is on
    // as well.
    void setShowGridScale(bool show) { m_bShowGridScale = show; }

    // Width-to-height ratio of the data rectangle; these three repaint.
    void setWidth2HeightRatio(double ratio);
    void setHasWidth2HeightRatio(bool on);
    void clearWidth2HeightRatio();
    // Kept while the ratio is switched off; the layout applies it only when hasWidth2HeightRatio()
    // is true.
    double width2HeightRatio() const { return m_fWidth2HeightRatio; }
    bool hasWidth2HeightRatio() const { return m_bHasWidth2HeightRatio; }

    // Leaves out the antialiasing and smoothing hints in paintEvent(). print() does not read the
    // flag and sets no hints of its own.
    void setFastDrawing(bool fast) { m_bFastDrawing = fast; }
    bool fastDrawing() const { return m_bFastDrawing; }

    // Curve tool tips, only for curves whose names match the filter (a
    // regular expression) when it is not empty.
    void setShowToolTips(bool show, const QString &nameFilter);
    bool showToolTips() const { return m_bShowToolTips; }
    QString toolTipsNameFilter() const { return m_sToolTipsNameFilter; }

    // Erases rect with the background colour, then lays out and draws for the painter's device.
    // The painter's background brush and font stay changed, and the conversions refer to the
    // printed rectangle until the next screen layout.
    void print(QPainter &painter, const QRect &rect, double scale);

    // The setters uic calls for the form properties.
    PLOTDECK4_CHART_FORM_SETTERS
    PLOTDECK4_FORM_SETTER(setM_penBorder, setBorderColor, const QColor &)
    PLOTDECK4_FORM_SETTER(setM_penGrid, setGridColor, const QColor &)
    PLOTDECK4_FORM_SETTER(setM_fMin, setMin, double)
    PLOTDECK4_FORM_SETTER(setM_fMax, setMax, double)
    PLOTDECK4_FORM_SETTER(setM_fGrid, setGrid, double)
    PLOTDECK4_FORM_SETTER(setM_bHorzScaleInverted, setHorzScaleInverted, bool)
    PLOTDECK4_FORM_SETTER(setM_bVertScaleInverted, setVertScaleInverted, bool)
    PLOTDECK4_FORM_SETTER(setM_nPrec, setPrecision, int)
    PLOTDECK4_FORM_SETTER(setM_bShowTitle, setShowTitle, bool)
    PLOTDECK4_FORM_SETTER(setM_bShowHorzTitle, setShowHorzTitle, bool)
    PLOTDECK4_FORM_SETTER(setM_bShowHorzScale, setShowHorzScale, bool)
    PLOTDECK4_FORM_SETTER(setM_bShowVertTitle, setShowVertTitle, bool)
    PLOTDECK4_FORM_SETTER(setM_bShowVertScale, setShowVertScale, bool)
    PLOTDECK4_FORM_SETTER(setM_bShowGrid, setShowGrid, bool)
    PLOTDECK4_FORM_SETTER(setM_bShowGridScale, setShowGridScale, bool)
    PLOTDECK4_FORM_SETTER(setM_bHasWidth2HeightRatio, setHasWidth2HeightRatio, bool)
    PLOTDECK4_FORM_SETTER(setM_fWidth2HeightRatio, setWidth2HeightRatio, double)

signals:
    void mousePress(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouseRelease(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouseDoubleClick(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouseMove(int x, int y);
    void mouseWheel(int x, int y, int delta);
    // Sent at the end of a paint whose contents rectangle differs from that of the last completed
    // one, after the painter has been closed. A paint whose layout fails sends nothing, so the
    // signal then comes with the first one that succeeds.
    void sizeRecalculated();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // Range before layout, layout before drawing: each step reads what the one before stored. A
    // disabled widget still shows titles, grid and scales, in the disabled colour where
    // lookColor() is applied, but no curves or labels.
    void paintEvent(QPaintEvent *event) override;

private:
    // Sets what decides the room titles, scales or legend take, and tells
    // the layout (the minimum size follows it).
    template<class Member, class Value> void setLaidOut(Member &member, Value &&value)
    {
        member = std::forward<Value>(value);
        // Comes after the assignment because a layout asks minimumSizeHint() again, and that reads
        // the members. It requests no repaint.
        updateGeometry();
    }

    double calculateGrid(double range);
    // What a layout puts around the data on a device; painterFont stands for
    // the font a painter on the device starts with.
    struct Bands;
    // Shared by minimumSizeHint() and calculateSize(), so the minimum size and the real layout
    // count the same bands.
    Bands bands(const QPaintDevice *device, const QFont &painterFont) const;
    // Lays the plot out in rect for a device.
    bool calculateSize(const QPaintDevice *device, const QFont &painterFont, QRect rect);
    // Carries the pixel factors and the data rectangle for conversions in widget pixels, while
    // drawMapping() carries the range, as the drawing functions receive their rectangle
    // separately.
    CurveShared::ScaleMapping scaleMapping() const;
    CurveShared::DrawMapping drawMapping() const;
    QColor lookColor(const QColor &color) const;
    QPen lookPen(QPen pen) const;
    // Depends on m_nPrec, so a change of precision also changes the measured widths of the scale
    // numbers.
    QString numberText(double v) const;

    void drawTitle(QPainter &painter, QRect rect);
    void drawHorzTitle(QPainter &painter, QRect rect);
    void drawVertTitle(QPainter &painter, QRect rect);
    // Ring numbers are scale values, not radii: on a scale of 0 to 100 the ring of radius 20 is
    // numbered 70, or 30 when the horizontal scale is inverted.
    void drawGrid(QPainter &painter, QRect rect);
    // Both scales walk outwards from the middle of the range, so their grid lines meet the rings,
    // and number an end only when no grid line came near it.
    void drawHorzScale(QPainter &painter, QRect rect);
    void drawVertScale(QPainter &painter, QRect rect);
    void drawPolar(QPainter &painter, QRect data, PolarPlotCurve &curve);
    void drawLabel(QPainter &painter, QRect data, PolarPlotLabel &label);

    static double dot(double ax, double ay, double bx, double by);
    static double norm(double x, double y);
    static double fast_norm(double x, double y);
    static double distance(double x1, double y1, double x2, double y2);
    static double fast_distance(double x1, double y1, double x2, double y2);
    static double point2segment(double px, double py, double ax, double ay, double bx, double by);
    static double fast_point2segment(double px, double py, double ax, double ay, double bx,
                                     double by);

    bool m_bFastDrawing;
    bool m_bHasWidth2HeightRatio;
    double m_fWidth2HeightRatio;
    QRect m_rcData;
    QList<PolarPlotCurve> m_listPolars;
    qint32 m_nNextPolarID;
    QList<PolarPlotLabel> m_listLabels;
    qint32 m_nNextLabelID;
    QString m_sTitle;
    // Spans the full width at the top and is not moved when the rest is centred for a ratio.
    QRect m_rcTitle;
    QFont m_fontTitle;
    QString m_sHorzTitle;
    QFont m_fontAxisTitle;
    QFont m_fontAxis;
    QRect m_rcHorzTitle;
    QRect m_rcHorzScale;
    QString m_sVertTitle;
    QRect m_rcVertTitle;
    QRect m_rcVertScale;
    QString m_sVertScaleWidthTemplate;
    bool m_bHorzScaleInverted;
    // Pixels per scale unit. It differs from m_fVertFactor unless the data rectangle is square,
    // and the rings are then ellipses.
    double m_fHorzFactor;
    bool m_bVertScaleInverted;
    double m_fVertFactor;
    // Copy of m_fMax - m_fMin that layout and drawing divide by; it must be above zero for a plot
    // to be drawn.
    double m_fRange;
    double m_fMin;
    double m_fMax;
    // In scale units. Zero stands for no usable step, and the layout then fails.
    double m_fGrid;
    // Tick and gap sizes in pixels of the device laid out last; each calculateSize() replaces
    // them.
    qint32 m_nTickLenX;
    qint32 m_nTickLenY;
    qint32 m_nGapX;
    qint32 m_nGapY;
    QColor m_crText;
    QPen m_penBorder;
    QPen m_penGrid;
    bool m_bShowTitle;
    bool m_bShowGrid;
    bool m_bShowHorzTitle;
    bool m_bShowHorzScale;
    bool m_bShowVertTitle;
    bool m_bShowVertScale;
    bool m_bShowGridScale;
    qint32 m_nPrec;
    ScaleType m_eScaleType;
    bool m_bShowToolTips;
    QString m_sToolTipsNameFilter;
    QRegExp m_rxToolTipsNameFilter;
    // Lent to the shared curve drawing for each curve in turn; it holds no state of the plot.
    QVector<QPointF> m_vecPoints;
    QLocale m_locale;
    // Contents rectangle of the last completed paint, compared to decide on sizeRecalculated().
    QRect m_rcLastContents;
};

#endif // POLARPLOT_H
