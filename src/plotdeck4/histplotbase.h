#ifndef HISTPLOTBASE_H
#define HISTPLOTBASE_H

#include "plotdeck4_global.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPen>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <utility>

class QPaintDevice;
class QPainter;
class QWidget;

// One legend entry of the category charts: a filled symbol and a text. The
// entries are independent of the series; clients build them.
class PLOTDECK4_EXPORT ChartLegendItem
{
public:
    ChartLegendItem();
    explicit ChartLegendItem(const QString &text);
    ChartLegendItem(const QString &text, const QBrush &brush);
    ChartLegendItem(const QString &text, const QBrush &brush, const QPen &pen);

    QString text() const { return m_sText; }
    void setText(const QString &text) { m_sText = text; }
    QBrush brush() const { return m_brush; }
    void setBrush(const QBrush &brush) { m_brush = brush; }
    QPen pen() const { return m_pen; }
    void setPen(const QPen &pen) { m_pen = pen; }

private:
    QString m_sText;
    QBrush m_brush;
    QPen m_pen;
};

// What the bar chart and the box chart share: a fixed row of named categories
// under a vertical value scale with grid, titles and a legend, laid out anew
// for every paint and printout from the device's resolution and the fonts.
// The widget classes add their series and call paintChart() from paintEvent.
// No setter repaints; the client calls update().
class PLOTDECK4_EXPORT HistPlotBase
{
public:
    // Automatic takes the range from the data at every paint; any other value
    // keeps the range the client set.
    enum ScaleType : qint32 { ScaleAutomatic = 0, ScaleFixed = 1 };

    HistPlotBase(const HistPlotBase &) = delete;
    HistPlotBase &operator=(const HistPlotBase &) = delete;

    // Categories.
    void setHorzLabels(QStringList labels);
    QStringList horzLabels() const { return m_listHorzLabels; }
    void setHorzLabelsOrientation(Qt::Orientation o) { setLaidOut(m_eHorzLabelsOrientation, o); }
    Qt::Orientation horzLabelsOrientation() const { return m_eHorzLabelsOrientation; }

    // Value range and grid.
    void setScaleType(ScaleType type) { m_eScaleType = type; }
    ScaleType scaleType() const { return m_eScaleType; }
    void setVertMin(double v);
    void setVertMax(double v);
    void setVertMinMax(double min, double max);
    double vertMin() const { return m_fVertMin; }
    double vertMax() const { return m_fVertMax; }
    double vertRange() const { return m_fVertRange; }
    // An end that is not finite fails the layout (nothing is drawn); a grid
    // step that is not finite and positive becomes 0, a grid start that is
    // not finite is refused.
    void setVertGrid(double v);
    double vertGrid() const { return m_fVertGrid; }
    void setVertGridStart(double v);
    double vertGridStart() const { return m_fGridYStartAt; }
    void setPrecision(int p);
    int precision() const { return m_nPrecision; }
    void adjustGrid();

    // The value at widget row y by the last paint or printout.
    double vertScaleValue(int y) const;
    // The data area of the last paint or printout.
    QRect dataRect() const { return m_rcData; }

    // Titles and look.
    void setTitle(const QString &title) { setLaidOut(m_sTitle, title); }
    QString title() const { return m_sTitle; }
    void setHorzTitle(const QString &title) { setLaidOut(m_sHorzTitle, title); }
    QString horzTitle() const { return m_sHorzTitle; }
    void setVertTitle(const QString &title) { setLaidOut(m_sVertTitle, title); }
    QString vertTitle() const { return m_sVertTitle; }
    void setTitleFont(const QFont &font) { setLaidOut(m_fontTitle, font); }
    QFont titleFont() const { return m_fontTitle; }
    void setAxisTitleFont(const QFont &font) { setLaidOut(m_fontAxisTitle, font); }
    QFont axisTitleFont() const { return m_fontAxisTitle; }
    void setAxisFont(const QFont &font) { setLaidOut(m_fontAxis, font); }
    QFont axisFont() const { return m_fontAxis; }
    void setLegendFont(QFont font) { setLaidOut(m_fontLegend, font); }
    QFont legendFont() const { return m_fontLegend; }
    void setBkgColor(QColor color);
    QColor bkgColor() const;
    void setTextColor(QColor color) { m_crText = color; }
    QColor textColor() const { return m_crText; }
    void setBorderPen(QPen pen) { m_penBorder = pen; }
    QPen borderPen() const { return m_penBorder; }
    void setGridPen(QPen pen) { m_penGrid = pen; }
    QPen gridPen() const { return m_penGrid; }

    // Visibility.
    void setShowTitle(bool show) { setLaidOut(m_bShowTitle, show); }
    bool showTitle() const { return m_bShowTitle; }
    void setShowHorzTitle(bool show) { setLaidOut(m_bShowHorzTitle, show); }
    bool showHorzTitle() const { return m_bShowHorzTitle; }
    void setShowHorzScale(bool show) { setLaidOut(m_bShowHorzScale, show); }
    bool showHorzScale() const { return m_bShowHorzScale; }
    void setShowVertTitle(bool show) { setLaidOut(m_bShowVertTitle, show); }
    bool showVertTitle() const { return m_bShowVertTitle; }
    void setShowVertScale(bool show) { setLaidOut(m_bShowVertScale, show); }
    bool showVertScale() const { return m_bShowVertScale; }
    bool showVertGrid() const { return m_bShowVertGrid; }
    void setShowLegend(bool show) { setLaidOut(m_bShowLegend, show); }
    bool showLegend() const { return m_bShowLegend; }
    void setLegendAlignment(Qt::AlignmentFlag alignment);
    Qt::AlignmentFlag legendAlignment() const { return m_eLegendAlignment; }

    // Without fast drawing, painting smooths lines, text and pixmaps.
    void setFastDrawing(bool fast) { m_bFastDrawing = fast; }
    bool fastDrawing() const { return m_bFastDrawing; }

    // The setters uic calls for the form properties both charts declare.
    PLOTDECK4_CHART_FORM_SETTERS
    PLOTDECK4_FORM_SETTER(setM_fVertMin, setVertMin, double)
    PLOTDECK4_FORM_SETTER(setM_fVertMax, setVertMax, double)
    PLOTDECK4_FORM_SETTER(setM_fVertGrid, setVertGrid, double)
    PLOTDECK4_FORM_SETTER(setM_fGridYStartAt, setVertGridStart, double)

    double histSpacePercent() const { return m_fSpacePercent; }

    // Draws the chart into rect of any paint device; scale above 1 enlarges
    // fonts and pen widths.
    void print(QPainter &painter, QRect rect, double scale);

protected:
    explicit HistPlotBase(QWidget *widget);
    virtual ~HistPlotBase();

    // What the series of the concrete chart contribute.
    virtual bool hasSeries() const = 0;
    virtual int visibleSeriesCount() const = 0;
    // The joint range of the visible series; false when none has data.
    virtual bool seriesRange(double &min, double &max) const = 0;
    // Draws every visible series into the data area; printFactor is the
    // print scale, 0 on the screen.
    virtual void drawSeries(QPainter &painter, double printFactor) = 0;
    virtual int legendItemCount() const = 0;
    virtual const ChartLegendItem &legendItemAt(int index) const = 0;
    // The pen and brush of an entry's symbol: by default the entry's own.
    virtual void setLegendSymbolLook(QPainter &painter, const ChartLegendItem &item);
    // Around a printout, whether or not its layout succeeds.
    virtual void beginPrint(double f);
    virtual void endPrint();

    // The whole sequence of a paint event on the widget's contents.
    void paintChart(QPainter &painter);
    // Room for the titles and scales as the fonts need them, and for data
    // the chart can draw between them.
    QSize chartMinimumSize() const;
    // What changes the room titles, scales and legend take tells the layout.
    void layoutChanged();
    // Sets what decides the room titles, scales or legend take, and tells
    // the layout.
    template<class Member, class Value> void setLaidOut(Member &member, Value &&value)
    {
        member = std::forward<Value>(value);
        layoutChanged();
    }

    // The widths of the bars or boxes; percentages that are not finite are refused.
    void setWidthPercents(double maxWidth, double space);

    QWidget *m_pWidget;
    bool m_bFastDrawing;
    QRect m_rcData;
    double m_fMaxWidthPercent;
    double m_fSpacePercent;
    qint32 m_nCategoryWidth;
    qint32 m_nBarWidth;
    qint32 m_nBarOffset;
    qint32 m_nBarGap;
    double m_fVertMin;
    double m_fVertMax;
    double m_fVertRange;
    double m_fVertGrid;
    double m_fGridYStartAt;
    double m_fVertFactor;
    QStringList m_listHorzLabels;
    qint32 m_nMX;
    qint32 m_nMY;
    qint32 m_nSX;
    qint32 m_nSY;

private:
    void calculateRange();
    // What a layout puts around the data on a device, for a chart that wide.
    struct Bands;
    Bands bands(const QPaintDevice *device, int W) const;
    bool calculateSize(QPainter &painter, QRect r);
    void drawAll(QPainter &painter, double printFactor);
    void drawTitle(QPainter &painter, QRect rect);
    void drawHorzTitle(QPainter &painter, QRect rect);
    void drawVertTitle(QPainter &painter, QRect rect);
    void drawVertGrid(QPainter &painter, QRect rect);
    void drawVertScale(QPainter &painter, QRect rect);
    void drawHorzScale(QPainter &painter, QRect rect);
    void drawLegend(QPainter &painter, QRect rect);
    void drawLegendItem(QPainter &painter, const ChartLegendItem &item, int x, int y,
                        int symbolWidth, int itemHeight, int itemWidth);

    QString m_sTitle;
    QString m_sHorzTitle;
    QString m_sVertTitle;
    QRect m_rcTitle;
    QRect m_rcHorzTitle;
    QRect m_rcHorzScale;
    QRect m_rcVertTitle;
    QRect m_rcVertScale;
    QRect m_rcLegend;
    QFont m_fontTitle;
    QFont m_fontAxisTitle;
    QFont m_fontAxis;
    QFont m_fontLegend;
    QColor m_crText;
    QPen m_penBorder;
    QPen m_penGrid;
    bool m_bShowTitle;
    bool m_bShowHorzTitle;
    bool m_bShowHorzScale;
    bool m_bShowVertTitle;
    bool m_bShowVertScale;
    bool m_bShowVertGrid;
    qint8 m_nPrecision;
    ScaleType m_eScaleType;
    Qt::Orientation m_eHorzLabelsOrientation;
    bool m_bShowLegend;
    Qt::AlignmentFlag m_eLegendAlignment;
    qint32 m_nLegendItemWidth;
    qint32 m_nLegendItemHeight;
    qint32 m_nLegendColumns;
};

// The series and legend entries of a chart: series by value, addressed by ids
// from 1500 that only the series count setter starts again; the iterators are
// the list's and stay valid until it changes. Instantiated in the library for
// the bar and the box chart.
template<typename Series, typename LegendItem> class HistPlotSeries : public HistPlotBase
{
public:
    // The first series with the id, or the end.
    typename QList<Series>::iterator hist(int id);
    // A warning and the end for an index not below the series count.
    typename QList<Series>::iterator histAt(unsigned int index);
    typename QList<Series>::iterator histListEnd() { return m_listSeries.end(); }
    int indexFromID(int id) const;

    void addLegendItem(const LegendItem &item)
    {
        m_listLegendItems.append(item);
        layoutChanged();
    }
    void addLegendItemItems(const QList<LegendItem> &items)
    {
        m_listLegendItems += items;
        layoutChanged();
    }
    void setLegendItemItems(const QList<LegendItem> &items)
    {
        setLaidOut(m_listLegendItems, items);
    }
    void clearLegendItems()
    {
        m_listLegendItems.clear();
        layoutChanged();
    }
    QList<LegendItem> legendItems() const { return m_listLegendItems; }

protected:
    // The chart's class name prefixes its warnings.
    HistPlotSeries(QWidget *widget, const char *className);

    // A new default series named name, or by defaultName with %1 for its id.
    int appendSeries(const QString &name, const char *defaultName);
    void resetSeries(int count, const char *defaultName);
    // The warning format carries the id as %1.
    bool removeSeries(int id, const char *warning);
    // The joint range of the visible series, each asked with the flag.
    bool visibleRange(bool flag, double &min, double &max) const;

    bool hasSeries() const override { return !m_listSeries.isEmpty(); }
    int visibleSeriesCount() const override;
    int legendItemCount() const override { return m_listLegendItems.size(); }
    const ChartLegendItem &legendItemAt(int index) const override
    {
        return m_listLegendItems.at(index);
    }

    QList<Series> m_listSeries;
    qint32 m_nNextSeriesID;
    QList<LegendItem> m_listLegendItems;

private:
    const char *m_sClassName;
};

#endif // HISTPLOTBASE_H
