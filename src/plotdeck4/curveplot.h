/*
 * Declares the x-y chart widget together with the state its layout and drawing share. Setters fill
 * members, calculateSize() turns ranges, fonts and a paint device into rectangles and pixel
 * factors, and drawAll() draws from those. paintEvent() and print() both run calculateRange(),
 * then calculateSize(), then the drawing, and skip the drawing when the layout is refused. They
 * write the same rectangles and factors, so the layout accessors describe whichever ran last.
 * Setters that change the room needed also notify the parent layout, but a repaint has to be asked
 * for separately.
 */
#ifndef CURVEPLOT_H
#define CURVEPLOT_H

#include "curve.h"
#include "plotdeck4_global.h"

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
#include <string>
#include <utility>
#include <vector>

// Used below only through pointers and references, so a declaration is enough here and the full
// headers are left to the files that draw.
class QPainter;
class QPaintDevice;
namespace CurveShared {
// An incomplete type may be the return type of a method that is only declared. Code that defines
// or calls drawMapping() needs the full struct.
struct DrawMapping;
struct ScaleMapping;
} // namespace CurveShared

// x-y chart: curves over a horizontal and a vertical value scale, with grids,
// titles, a legend and framed labels. It draws only when asked (update()) and
// reports mouse actions through signals without acting on them.
//
// Clients read the range ends and assign fonts, text colour, pens, scale type
// and show flags directly, so those members are public.
class PLOTDECK4_EXPORT CurvePlot : public QFrame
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
    Q_PROPERTY(double m_fHorzMin READ horzMin WRITE setHorzMin)
    Q_PROPERTY(double m_fHorzMax READ horzMax WRITE setHorzMax)
    Q_PROPERTY(double m_fHorzGrid READ horzGrid WRITE setHorzGrid)
    Q_PROPERTY(double m_fGridXStartAt READ horzGridStart WRITE setHorzGridStart)
    Q_PROPERTY(double m_fVertMin READ vertMin WRITE setVertMin)
    Q_PROPERTY(double m_fVertMax READ vertMax WRITE setVertMax)
    Q_PROPERTY(double m_fVertGrid READ vertGrid WRITE setVertGrid)
    Q_PROPERTY(double m_fGridYStartAt READ vertGridStart WRITE setVertGridStart)
    Q_PROPERTY(bool m_bShowTitle READ showTitle WRITE setShowTitle)
    Q_PROPERTY(bool m_bShowHorzTitle READ showHorzTitle WRITE setShowHorzTitle)
    Q_PROPERTY(bool m_bShowVertTitle READ showVertTitle WRITE setShowVertTitle)
    Q_PROPERTY(bool m_bShowHorzScale READ showHorzScale WRITE setShowHorzScale)
    Q_PROPERTY(bool m_bShowVertScale READ showVertScale WRITE setShowVertScale)
    Q_PROPERTY(bool m_bShowHorzGrid READ showHorzGrid WRITE setShowHorzGrid)
    Q_PROPERTY(bool m_bShowVertGrid READ showVertGrid WRITE setShowVertGrid)
    Q_PROPERTY(bool m_bHorzScaleInverted READ horzScaleInverted WRITE setHorzScaleInverted)
    Q_PROPERTY(bool m_bVertScaleInverted READ vertScaleInverted WRITE setVertScaleInverted)
    Q_PROPERTY(bool m_bHasWidth2HeightRatio READ hasWidth2HeightRatio WRITE setHasWidth2HeightRatio)
    Q_PROPERTY(double m_fWidth2HeightRatio READ width2HeightRatio WRITE setWidth2HeightRatio)

public:
    // Automatic ranges follow the drawn curves; any other value is fixed.
    enum ScaleType : qint32 { ScaleAutomatic = 0, ScaleFixed = 1 };

    explicit CurvePlot(QWidget *parent = nullptr);
    ~CurvePlot() override;

    // Ranges, grids and precision. None of these repaints.
    void setHorzMin(double v);
    void setHorzMax(double v);
    void setHorzMinMax(double min, double max);
    void setVertMin(double v);
    void setVertMax(double v);
    void setVertMinMax(double min, double max);
    // The step is in scale units. A layout is refused when a step comes to less than one pixel:
    // 0.1 over a range of 100 on 500 pixels gives 0.5.
    void setHorzGrid(double g);
    void setVertGrid(double g);
    // Numbers that are not finite are refused, here and by the ends above.
    void setHorzGridStart(double v);
    // A value the grid passes through. It may lie outside the range, and drawing then moves it by
    // whole steps: start 0 and step 5 on a range of 12 to 40 give lines at 15, 20, 25 and so on.
    void setVertGridStart(double v);
    void setPrecision(int horz, int vert);
    void setHorzPrecision(int precision);
    void setVertPrecision(int precision);
    // Stores the choice and nothing else: the ranges stay as they are and no repaint is asked for.
    void setScaleType(ScaleType type) { m_eScaleType = type; }
    // Puts the minimum at the right end: on a range of 0 to 100 the value 25 then stands three
    // quarters of the way across. The bands around the data do not depend on it, so the layout is
    // not told.
    void setHorzScaleInverted(bool inverted) { m_bHorzScaleInverted = inverted; }
    // Puts the minimum at the top instead of the bottom, again without changing the room needed.
    void setVertScaleInverted(bool inverted) { m_bVertScaleInverted = inverted; }

    double horzMin() const { return m_fHorzMin; }
    double horzMax() const { return m_fHorzMax; }
    double horzGrid() const { return m_fHorzGrid; }
    double horzGridStart() const { return m_fGridXStartAt; }
    int horzPrecision() const { return m_nHorzPrecision; }
    bool horzScaleInverted() const { return m_bHorzScaleInverted; }
    double vertMin() const { return m_fVertMin; }
    double vertMax() const { return m_fVertMax; }
    double vertGrid() const { return m_fVertGrid; }
    double vertGridStart() const { return m_fGridYStartAt; }
    int vertPrecision() const { return m_nVertPrecision; }
    bool vertScaleInverted() const { return m_bVertScaleInverted; }
    ScaleType scaleType() const { return m_eScaleType; }
    // Computed from the two ends at each call, not read from m_fHorzRange, which is the value that
    // layout and drawing divide by.
    double horzRange() const { return m_fHorzMax - m_fHorzMin; }
    double vertRange() const { return m_fVertMax - m_fVertMin; }

    // paintEvent() and print() call this with false before each layout, because calculateSize()
    // reads the ranges and the ends but does not work them out.
    void calculateRange(bool force);
    void adjustGrid();
    void adjustScale();
    void updateFactors();

    // Conversions between scale values and widget pixels of the last layout.
    int horzScalePoints(double v) const;
    int vertScalePoints(double v) const;
    double horzScaleValue(int x) const;
    double vertScaleValue(int y) const;
    int horzScale2Points(double d) const;
    int vertScale2Points(double d) const;
    double horzPoints2Scale(int n) const;
    double vertPoints2Scale(int n) const;

    // Look. What changes the room titles and scales take tells the layout.
    void setTitle(QString title) { setLaidOut(m_sTitle, title); }
    QString title() const { return m_sTitle; }
    void setHorzTitle(QString title) { setLaidOut(m_sHorzTitle, title); }
    QString horzTitle() const { return m_sHorzTitle; }
    void setVertTitle(QString title) { setLaidOut(m_sVertTitle, title); }
    QString vertTitle() const { return m_sVertTitle; }
    void setTitleFont(QFont font) { setLaidOut(m_fontTitle, font); }
    QFont titleFont() const { return m_fontTitle; }
    void setAxisTitleFont(QFont font) { setLaidOut(m_fontAxisTitle, font); }
    QFont axisTitleFont() const { return m_fontAxisTitle; }
    void setAxisFont(QFont font) { setLaidOut(m_fontAxis, font); }
    QFont axisFont() const { return m_fontAxis; }
    void setLegendFont(QFont font) { setLaidOut(m_fontLegend, font); }
    QFont legendFont() const { return m_fontLegend; }
    void setBkgColor(QColor color);
    QColor bkgColor() const;
    // Takes effect at the next repaint. A colour needs no room, so the parent layout is not told.
    void setTextColor(QColor color) { m_crText = color; }
    QColor textColor() const { return m_crText; }
    // This pen draws the axis lines, their ticks and the legend frames, and its colour is also
    // that of the legend texts.
    void setBorderPen(QPen pen) { m_penBorder = pen; }
    QPen borderPen() const { return m_penBorder; }
    void setGridPen(QPen pen) { m_penGrid = pen; }
    QPen gridPen() const { return m_penGrid; }
    // Keeps the width and style of the pen. The form property m_penBorder goes through here, so it
    // is a colour although the member of that name is a pen.
    void setBorderColor(QColor color) { m_penBorder.setColor(color); }
    QColor borderColor() const { return m_penBorder.color(); }
    void setGridColor(QColor color) { m_penGrid.setColor(color); }
    QColor gridColor() const { return m_penGrid.color(); }
    void setShowTitle(bool show) { setLaidOut(m_bShowTitle, show); }
    bool showTitle() const { return m_bShowTitle; }
    void setShowHorzTitle(bool show) { setLaidOut(m_bShowHorzTitle, show); }
    bool showHorzTitle() const { return m_bShowHorzTitle; }
    void setShowVertTitle(bool show) { setLaidOut(m_bShowVertTitle, show); }
    bool showVertTitle() const { return m_bShowVertTitle; }
    // Hides numbers and ticks only: the axis line is still drawn, and half a text line of margin
    // stays below the data.
    void setShowHorzScale(bool show) { setLaidOut(m_bShowHorzScale, show); }
    bool showHorzScale() const { return m_bShowHorzScale; }
    // Without the scale its line is still drawn, and the band left of the data shrinks to the side
    // gap.
    void setShowVertScale(bool show) { setLaidOut(m_bShowVertScale, show); }
    bool showVertScale() const { return m_bShowVertScale; }
    // Grid lines lie inside the data rectangle and take no room, so this flag, unlike those for
    // titles and scales, does not tell the layout.
    void setShowHorzGrid(bool show) { m_bShowHorzGrid = show; }
    bool showHorzGrid() const { return m_bShowHorzGrid; }
    void setShowVertGrid(bool show) { m_bShowVertGrid = show; }
    bool showVertGrid() const { return m_bShowVertGrid; }
    void setShowLegend(bool show) { setLaidOut(m_bShowLegend, show); }
    bool showLegend() const { return m_bShowLegend; }
    // Left and right give one column beside the data, which costs width. Top and bottom give rows
    // of items, which cost height depending on how many fit side by side.
    void setLegendAlignment(Qt::AlignmentFlag alignment);
    Qt::AlignmentFlag legendAlignment() const { return m_eLegendAlignment; }
    // A sample text whose width in the axis font is used instead of that of the real numbers. This
    // keeps the left edge of the data still while the range changes. An empty text returns to
    // measuring.
    void setVertScaleWidthTemplate(const QString &text)
    {
        setLaidOut(m_sVertScaleWidthTemplate, text);
    }
    QString vertScaleWidthTemplate() const { return m_sVertScaleWidthTemplate; }
    // Makes paintEvent() leave out the antialiasing and smooth pixmap hints. print() itself sets
    // no hints and does not look at this flag.
    void setFastDrawing(bool fast) { m_bFastDrawing = fast; }
    bool fastDrawing() const { return m_bFastDrawing; }
    // The layout applies the ratio only while hasWidth2HeightRatio() holds. The data rectangle is
    // then fitted to it and the block of data and scales is centred.
    void setWidth2HeightRatio(double ratio);
    double width2HeightRatio() const { return m_fWidth2HeightRatio; }
    void setHasWidth2HeightRatio(bool has);
    bool hasWidth2HeightRatio() const { return m_bHasWidth2HeightRatio; }
    void clearWidth2HeightRatio();
    // Texts are UTF-8 and are paired with values by index. Drawing stops at the shorter list, so
    // three texts with two values show two entries. While there are texts, grid lines and ticks
    // stand at these values instead of at grid steps.
    void setHorzReplaceScale(std::vector<std::string> texts, std::vector<double> values);
    // Without a width template, the first and the last text decide how wide the vertical scale is,
    // so a longer text between them is not measured.
    void setVertReplaceScale(std::vector<std::string> texts, std::vector<double> values);
    void clearHorzReplaceScale();
    void clearVertReplaceScale();

    // Layout of the last paint, print, adjustScale or updateFactors.
    QRect dataRect() const { return m_rcData; }
    // Its top row is the bottom row of dataRect(), so the axis line is drawn on the edge of the
    // data.
    QRect horizontalScaleRect() const { return m_rcHorzScale; }
    QRect horizontalTitleRect() const { return m_rcHorzTitle; }
    // Its last column is the first column of dataRect(), for the same reason.
    QRect verticalScaleRect() const { return m_rcVertScale; }
    QRect verticalTitleRect() const { return m_rcVertTitle; }

    // Room for its titles and scales as its fonts need them, and for data
    // it can draw between them.
    QSize minimumSizeHint() const override;
    // The same room where print() lays the plot out on a device, at its
    // resolution, with a legend above or below laid out for that width.
    QSize leastSize(const QPaintDevice &device, int width) const;

    // Drawing.
    void print(QPainter &painter, const QRect &rect, double scale);
    void updateCurves();

    // Curves; list order is drawing order, the last on top.
    int addCurve(QString name);
    bool setCurveCount(int n);
    bool removeCurve(int id);
    // Adding or removing curves can invalidate the iterator, as with any QList. Keep the id and
    // look the curve up again rather than holding the iterator.
    QList<Curve>::iterator curve(int id);
    QList<Curve>::iterator curveAt(unsigned int index);
    QList<Curve>::iterator curveAtFront();
    QList<Curve>::iterator curveListEnd();
    int curveCount() const { return m_listCurves.size(); }
    int indexFromID(int id);
    void curveToFront(int id);
    QList<Curve>::iterator curveFromPoint(double x, double y, double tolerance,
                                          const QString &nameFilter, bool onlyWithToolTips);
    void clear();

    // Labels.
    int addLabel();
    bool removeLabel(int id);
    // The same caution as for curves applies: an iterator should not be kept across changes of the
    // label list.
    QList<CurvePlotLabel>::iterator label(int id);
    QList<CurvePlotLabel>::iterator labelAt(unsigned int index);
    QList<CurvePlotLabel>::iterator labelAtFront();
    QList<CurvePlotLabel>::iterator labelListEnd();
    int labelCount() const { return m_listLabels.size(); }
    int labelIndexFromID(int id);
    void labelToFront(int id);
    QRect labelBoundingRectangle(int id);

    // Legend.
    void addLegendItem(const CurvePlotLegendItem &item)
    {
        m_listLegendItems.append(item);
        updateGeometry();
    }
    void addLegendItemItems(const QList<CurvePlotLegendItem> &items)
    {
        // Sends one layout notice for the whole batch, where a loop over addLegendItem() would
        // send one per item.
        m_listLegendItems += items;
        updateGeometry();
    }
    void setLegendItemItems(const QList<CurvePlotLegendItem> &items)
    {
        setLaidOut(m_listLegendItems, items);
    }
    void clearLegendItems()
    {
        m_listLegendItems.clear();
        updateGeometry();
    }
    // Returns a copy. Changes to it show in the legend only after it is handed back through
    // setLegendItemItems().
    QList<CurvePlotLegendItem> legendItems() const { return m_listLegendItems; }

    // Curve tool tips, only for curves whose names match the filter (a
    // regular expression) when it is not empty.
    void setShowToolTips(bool show, const QString &nameFilter);
    bool showToolTips() const { return m_bShowToolTips; }
    QString toolTipsNameFilter() const { return m_sToolTipsNameFilter; }

    // The setters uic calls for the form properties.
    PLOTDECK4_CHART_FORM_SETTERS
    PLOTDECK4_FORM_SETTER(setM_penBorder, setBorderColor, const QColor &)
    PLOTDECK4_FORM_SETTER(setM_penGrid, setGridColor, const QColor &)
    PLOTDECK4_FORM_SETTER(setM_fHorzMin, setHorzMin, double)
    PLOTDECK4_FORM_SETTER(setM_fHorzMax, setHorzMax, double)
    PLOTDECK4_FORM_SETTER(setM_fHorzGrid, setHorzGrid, double)
    PLOTDECK4_FORM_SETTER(setM_fGridXStartAt, setHorzGridStart, double)
    PLOTDECK4_FORM_SETTER(setM_fVertMin, setVertMin, double)
    PLOTDECK4_FORM_SETTER(setM_fVertMax, setVertMax, double)
    PLOTDECK4_FORM_SETTER(setM_fVertGrid, setVertGrid, double)
    PLOTDECK4_FORM_SETTER(setM_fGridYStartAt, setVertGridStart, double)
    PLOTDECK4_FORM_SETTER(setM_bShowTitle, setShowTitle, bool)
    PLOTDECK4_FORM_SETTER(setM_bShowHorzTitle, setShowHorzTitle, bool)
    PLOTDECK4_FORM_SETTER(setM_bShowVertTitle, setShowVertTitle, bool)
    PLOTDECK4_FORM_SETTER(setM_bShowHorzScale, setShowHorzScale, bool)
    PLOTDECK4_FORM_SETTER(setM_bShowVertScale, setShowVertScale, bool)
    PLOTDECK4_FORM_SETTER(setM_bShowHorzGrid, setShowHorzGrid, bool)
    PLOTDECK4_FORM_SETTER(setM_bShowVertGrid, setShowVertGrid, bool)
    PLOTDECK4_FORM_SETTER(setM_bHorzScaleInverted, setHorzScaleInverted, bool)
    PLOTDECK4_FORM_SETTER(setM_bVertScaleInverted, setVertScaleInverted, bool)
    PLOTDECK4_FORM_SETTER(setM_bHasWidth2HeightRatio, setHasWidth2HeightRatio, bool)
    PLOTDECK4_FORM_SETTER(setM_fWidth2HeightRatio, setWidth2HeightRatio, double)

signals:
    void mousePress(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouseRelease(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouseDoubleClick(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouseMove(int x, int y);
    void mouseWheel(int x, int y, int delta);
    // Sent by paintEvent() after drawing, when the contents rectangle differs from the one at the
    // previous signal. print() does not send it, and neither does a paint whose layout was
    // refused.
    void sizeRecalculated();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Sets what decides the room titles, scales or legend take, and tells
    // the layout (the minimum size follows it).
    template<class Member, class Value> void setLaidOut(Member &member, Value &&value)
    {
        // The old value is not compared, so setting the same value again still sends a layout
        // notice.
        member = std::forward<Value>(value);
        // Makes the parent layout ask for the size hints again. It does not repaint the plot.
        updateGeometry();
    }

    bool event(QEvent *event) override;

    double calculateGrid(double range);
    CurveShared::ScaleMapping scaleMapping() const;
    CurveShared::DrawMapping drawMapping() const;
    // What a layout puts around the data on a device, for a plot that wide.
    struct Bands;
    // Only measures and stores nothing in the plot, so size hints can ask for any device and width
    // without disturbing the layout in use.
    Bands bands(QPaintDevice *device, int width) const;
    // Room for the bands and data on a device, and `around` them.
    QSize leastRoom(QPaintDevice *device, int width, const QMargins &around) const;
    // Stores the rectangles, gaps and factors for this device, and returns whether the plot can be
    // drawn with them. On false a range or a grid step is unusable, and paintEvent() and print()
    // skip the drawing.
    bool calculateSize(QPaintDevice *device, QRect rect);
    int legendItemHeight(QPaintDevice *device, const CurvePlotLegendItem &item) const;

    // With withData false the curves and labels are left out. A disabled plot needs that, and so
    // does print(), which draws them itself in scaled form.
    void drawAll(QPainter &painter, bool withData);
    void drawTitle(QPainter &painter, QRect rect);
    void drawHorzTitle(QPainter &painter, QRect rect);
    void drawVertTitle(QPainter &painter, QRect rect);
    void drawHorzGrid(QPainter &painter, QRect rect);
    void drawVertGrid(QPainter &painter, QRect rect);
    void drawHorzScale(QPainter &painter, QRect rect);
    void drawVertScale(QPainter &painter, QRect rect);
    void drawLegend(QPainter &painter, QRect rect);
    void drawCurve(QPainter &painter, QRect rect, Curve &curve);
    void drawLabel(QPainter &painter, QRect rect, CurvePlotLabel &label);
    void drawLegendItem(QPainter &painter, const CurvePlotLegendItem &item, int x, int y,
                        int sampleWidth, int sampleHeight, int itemWidth);
    QColor lookColor(const QColor &color) const;
    // A number of a scale, with at least the decimals its grid step needs.
    QString scaleNumber(double value, bool horizontal) const;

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
    // Written by calculateSize(), like the rectangles of titles, scales and legend. Drawing
    // methods receive it and do not change it.
    QRect m_rcData;
    QList<Curve> m_listCurves;
    qint32 m_nNextCurveID;
    QList<CurvePlotLabel> m_listLabels;
    qint32 m_nNextLabelID;
    QString m_sTitle;
    QRect m_rcTitle;

public:
    QFont m_fontTitle;

private:
    QRect m_rcLegend;
    QString m_sHorzTitle;

public:
    QFont m_fontAxisTitle;
    QFont m_fontAxis;

private:
    QFont m_fontLegend;
    QRect m_rcHorzTitle;
    QRect m_rcHorzScale;
    QString m_sVertTitle;
    QRect m_rcVertTitle;
    QRect m_rcVertScale;
    QString m_sVertScaleWidthTemplate;
    bool m_bHorzScaleInverted;
    // The divisor in all value-to-pixel formulas. The ends are public and can be assigned without
    // touching it. A value that is zero, negative or not a number makes calculateSize() refuse the
    // layout.
    double m_fHorzRange;

public:
    double m_fHorzMin;
    double m_fHorzMax;

private:
    double m_fHorzGrid;
    // Pixels per scale unit in the last layout: 500 pixels over a range of 100 give 5. It is 1
    // after a layout refused for its ranges.
    double m_fHorzFactor;
    bool m_bVertScaleInverted;
    double m_fVertRange;

public:
    double m_fVertMin;
    double m_fVertMax;

private:
    double m_fVertGrid;
    double m_fVertFactor;
    double m_fGridYStartAt;
    double m_fGridXStartAt;
    // Tick lengths and gaps in pixels of the device last laid out for, so they are replaced
    // whenever the layout changes between screen and printer.
    qint32 m_nTickX;
    qint32 m_nTickY;
    qint32 m_nSpaceX;
    qint32 m_nSpaceY;

public:
    QColor m_crText;
    QPen m_penBorder;
    QPen m_penGrid;
    bool m_bShowTitle;
    bool m_bShowHorzTitle;
    bool m_bShowHorzScale;
    bool m_bShowHorzGrid;
    bool m_bShowVertTitle;
    bool m_bShowVertScale;
    bool m_bShowVertGrid;

private:
    qint32 m_nHorzPrecision;
    qint32 m_nVertPrecision;

public:
    ScaleType m_eScaleType;

private:
    // A text list that is not empty switches the scale and its grid from regular steps to the
    // listed values.
    std::vector<std::string> m_vecHorzReplaceTexts;
    std::vector<double> m_vecHorzReplaceValues;
    std::vector<std::string> m_vecVertReplaceTexts;
    std::vector<double> m_vecVertReplaceValues;
    bool m_bShowToolTips;
    QString m_sToolTipsNameFilter;
    QRegExp m_regToolTipsNameFilter;
    bool m_bShowLegend;
    Qt::AlignmentFlag m_eLegendAlignment;
    QList<CurvePlotLegendItem> m_listLegendItems;
    // Cell size found by the last layout. drawLegend() relies on it, so the legend cannot be drawn
    // before a layout has run.
    qint32 m_nLegendItemWidth;
    qint32 m_nLegendItemHeight;
    // How many cells fit side by side in a legend above or below the data. It is 1 for a legend at
    // the side.
    qint32 m_nLegendColumns;
    // Lent to CurveShared::drawCurve() for each curve in turn, so one vector serves the whole
    // list.
    QVector<QPointF> m_vecPoints;
    QLocale m_locale;
    // Contents rectangle of the last successful paint, kept to decide whether sizeRecalculated()
    // is due.
    QRect m_rcLastContents;
};

#endif // CURVEPLOT_H
