/*
 * Defines the plain value classes a plot is made of: data series, pinned texts, legend entries and
 * sets of fonts and colours. Their copy operations are defaulted and their members are values, so
 * a copy stands alone and holds no link to a widget. Curves and labels carry an id, assigned by
 * CurvePlot when it adds them, and a validity flag. The range form of setData lowers that flag and
 * validate() raises it. Legend items reuse the curve's style type, and the curve plot scheme
 * extends the general scheme.
 */
#ifndef CURVE_H
#define CURVE_H

#include "plotdeck4_global.h"

#include <QBrush>
#include <QChar>
#include <QFont>
#include <QPen>
#include <QPointF>
#include <QString>
#include <QVector>
#include <iterator>
#include <limits>

// One data series of a CurvePlot: points in scale units and the look they are
// drawn with. `valid` tells whether the picture on screen matches the curve.
class PLOTDECK4_EXPORT Curve
{
public:
    // The numbers are explicit, so they stay the same when the entries are reordered; give a new
    // style a new number.
    enum Style : qint32 { StylePoints = 0, StyleSteps = 1, StyleLines = 2, StyleChar = 3 };

    Curve();
    Curve(const Curve &other) = default;
    Curve &operator=(const Curve &other) = default;
    ~Curve() = default;

    // Refers to the curve's own vector, so the reference must not outlive the curve, and it shows
    // the new points after a later setData. Copy the vector to keep the old ones.
    const QVector<QPointF> &data() const { return m_data; }
    int id() const { return m_id; }
    QString name() const { return m_name; }
    QPen pen() const { return m_pen; }
    bool draw() const { return m_draw; }
    Style style() const { return m_style; }
    QChar styleChar() const { return m_styleChar; }
    QFont styleFont() const { return m_styleFont; }
    bool isValid() const { return m_valid; }
    QString toolTip() const { return m_toolTip; }
    bool dataPointMarks() const { return m_dataPointMarks; }
    int dataPointMarkSize() const { return m_dataPointMarkSize; }
    QChar dataPointMarkChar() const { return m_dataPointMarkChar; }
    QFont dataPointMarkFont() const { return m_dataPointMarkFont; }

    bool setData(const QVector<QPointF> &points);
    bool setData(const double *x, const double *y, int count);
    // Pairs x and y values from two ranges of the same length; ranges of
    // different lengths are refused with a warning and the points kept.
    template<typename T> bool setData(T xFirst, T xLast, T yFirst, T yLast)
    {
        // The ranges are walked twice, once to count and once to copy, so the iterators must be
        // multi-pass. An input stream iterator would be used up here.
        const auto nx = std::distance(xFirst, xLast);
        const auto ny = std::distance(yFirst, yLast);
        // The checks come before m_data is touched, which is what keeps the old points on a
        // refusal. Three x values with two y values give nx 3 and ny 2 and are refused. The
        // negative test catches random access iterators given in the wrong order, and the upper
        // limit protects the conversion to int below.
        if (nx != ny || nx < 0 || nx > std::numeric_limits<int>::max()) {
            qWarning("Curve::setData(...) - invalid table sizes (%lld , %lld)",
                     static_cast<long long>(nx), static_cast<long long>(ny));
            return false;
        }
        m_data.resize(int(nx));
        // Take the pointer only after the resize, which may move the storage. The non-const data()
        // also detaches it, so copies that shared the old points are not altered. Two empty ranges
        // give an empty curve, and the loop then never uses the pointer.
        QPointF *point = m_data.data();
        for (; xFirst != xLast; ++xFirst, ++yFirst, ++point)
            *point = QPointF(double(*xFirst), double(*yFirst));
        // Lowered even if the new points equal the old ones, as nothing is compared.
        m_valid = false;
        return true;
    }
    void clearData();
    // CurvePlot::calculateRange ignores the returned flag and reads min and max at once, so both
    // must be written for an empty curve too.
    bool horzRange(double &min, double &max) const;
    bool vertRange(double &min, double &max) const;

    // The name, tool tip and id setters leave m_valid as it is.
    void setName(QString name) { m_name = name; }
    void setToolTip(const QString &toolTip) { m_toolTip = toolTip; }
    void setID(int id) { m_id = id; }
    // These two only set the flag; neither asks a widget to repaint.
    void validate() { m_valid = true; }
    void invalidate() { m_valid = false; }

    void setDraw(bool draw);
    void setPen(const QPen &pen);
    void setPen(const QColor &color, int width, Qt::PenStyle style);
    void setPenColor(const QColor &color);
    void setPenWidth(int width);
    void setPenStyle(Qt::PenStyle style);
    // Leaving out ch and font passes a null character and a default font, not the ones the curve
    // has now.
    void setStyle(Style style, QChar ch = QChar(), QFont font = QFont());
    void setStyleFont(const QFont &font);
    // As with setStyle, omitted arguments are passed as defaults: a bare setDataPointMarks(true)
    // hands over size 1, not the current size.
    void setDataPointMarks(bool on, int size = 1, QChar ch = QChar(), QFont font = QFont());
    void setDataPointMarkSize(int size);
    void setDataPointMarkFont(const QFont &font);

protected:
    // Points from tables of x and y values; the warning names the caller.
    bool setTables(const double *x, const double *y, int count, const char *caller);

private:
    QVector<QPointF> m_data;
    // -1 until an id is assigned; CurvePlot::addCurve counts up from 1500.
    qint32 m_id = -1;
    QString m_name;
    QPen m_pen;
    bool m_draw = true;
    Style m_style = StyleLines;
    QChar m_styleChar;
    QFont m_styleFont;
    // A new curve has no points to draw and starts as valid, whereas a new label does not.
    bool m_valid = true;
    QString m_toolTip;
    bool m_dataPointMarks = false;
    qint32 m_dataPointMarkSize = 1;
    QChar m_dataPointMarkChar;
    QFont m_dataPointMarkFont;
};

// A framed text pinned with its top-left corner to a point in scale units.
class PLOTDECK4_EXPORT CurvePlotLabel
{
public:
    CurvePlotLabel() = default;
    CurvePlotLabel(const CurvePlotLabel &other) = default;
    CurvePlotLabel &operator=(const CurvePlotLabel &other) = default;
    ~CurvePlotLabel() = default;

    int id() const { return m_id; }
    QString text() const { return m_text; }
    QPointF position() const { return m_position; }
    QFont textFont() const { return m_textFont; }
    QPen textPen() const { return m_textPen; }
    QPen framePen() const { return m_framePen; }
    QBrush backgroundBrush() const { return m_backgroundBrush; }
    int horzMargin() const { return m_horzMargin; }
    int vertMargin() const { return m_vertMargin; }
    bool shadow() const { return m_shadow; }
    bool draw() const { return m_draw; }
    bool isValid() const { return m_valid; }

    void setText(const QString &text);
    void setPosition(const QPointF &position);
    void setTextFont(const QFont &font);
    void setTextPen(const QPen &pen);
    void setFramePen(const QPen &pen);
    void setBackgroundBrush(const QBrush &brush);
    void setHorzMargin(int margin);
    void setVertMargin(int margin);
    void setMargins(int horz, int vert);
    void setShadow(bool shadow);
    void setDraw(bool draw);
    void setID(int id) { m_id = id; }
    void validate() { m_valid = true; }
    void invalidate() { m_valid = false; }

private:
    // -1 until CurvePlot::addLabel assigns an id, counting up from 3000.
    qint32 m_id = -1;
    QString m_text;
    QPointF m_position;
    QFont m_textFont;
    QPen m_textPen;
    QPen m_framePen;
    QBrush m_backgroundBrush;
    qint32 m_horzMargin = 0;
    qint32 m_vertMargin = 0;
    bool m_shadow = false;
    bool m_draw = true;
    // Not drawn yet.
    bool m_valid = false;
};

// One entry of the plot legend: a sample drawn like a curve and a text.
class PLOTDECK4_EXPORT CurvePlotLegendItem
{
public:
    CurvePlotLegendItem();
    // Explicit, so a bare string does not turn into a legend item unnoticed.
    explicit CurvePlotLegendItem(const QString &text);
    CurvePlotLegendItem(const QString &text, const QPen &pen);
    CurvePlotLegendItem(const QString &text, const QPen &pen, Curve::Style style);
    CurvePlotLegendItem(const QString &text, const QPen &pen, Curve::Style style,
                        const QChar &styleChar, const QFont &styleFont);
    // The item has no member that refers to a curve, so later changes to the curve do not reach
    // it.
    CurvePlotLegendItem(const QString &text, const Curve &curve);
    CurvePlotLegendItem(const CurvePlotLegendItem &other) = default;
    CurvePlotLegendItem &operator=(const CurvePlotLegendItem &other) = default;
    ~CurvePlotLegendItem() = default;

    // The setters return a reference, which allows chains such as item.setPen(p).setStyle(s).
    CurvePlotLegendItem &setText(const QString &text);
    CurvePlotLegendItem &setPen(const QPen &pen);
    CurvePlotLegendItem &setStyle(Curve::Style style);
    CurvePlotLegendItem &setStyleChar(const QChar &ch);
    CurvePlotLegendItem &setStyleFont(const QFont &font);
    CurvePlotLegendItem &setDataPointsMarks(bool on);
    CurvePlotLegendItem &setDataPointMarkSize(int size);
    CurvePlotLegendItem &setDataPointMarkChar(const QChar &ch);
    CurvePlotLegendItem &setDataPointMarkFont(const QFont &font);

    QString text() const { return m_text; }
    QPen pen() const { return m_pen; }
    Curve::Style style() const { return m_style; }
    QChar styleChar() const { return m_styleChar; }
    QFont styleFont() const { return m_styleFont; }
    bool dataPointsMarks() const { return m_dataPointsMarks; }
    int dataPointMarkSize() const { return m_dataPointMarkSize; }
    QChar dataPointMarkChar() const { return m_dataPointMarkChar; }
    QFont dataPointMarkFont() const { return m_dataPointMarkFont; }

private:
    QString m_text;
    QPen m_pen;
    Curve::Style m_style = Curve::StyleLines;
    QChar m_styleChar;
    QFont m_styleFont;
    bool m_dataPointsMarks = false;
    qint32 m_dataPointMarkSize = 1;
    QChar m_dataPointMarkChar;
    QFont m_dataPointMarkFont;
};

// Fonts, colours and pens a client keeps and applies to its charts.
class PLOTDECK4_EXPORT ChartScheme
{
public:
    ChartScheme();
    ChartScheme(const ChartScheme &other) = default;
    ChartScheme &operator=(const ChartScheme &other) = default;
    ~ChartScheme() = default;

    QFont title() const { return m_title; }
    // Changes this object only; the client has to apply the scheme to its charts again.
    void setTitle(const QFont &font) { m_title = font; }
    QFont axisTitle() const { return m_axisTitle; }
    void setAxisTitle(const QFont &font) { m_axisTitle = font; }
    QFont axis() const { return m_axis; }
    void setAxis(const QFont &font) { m_axis = font; }
    QColor bkg() const { return m_bkg; }
    void setBkg(const QColor &color) { m_bkg = color; }
    QColor frg() const { return m_frg; }
    void setFrg(const QColor &color) { m_frg = color; }
    QPen grid() const { return m_grid; }
    void setGrid(const QPen &pen) { m_grid = pen; }
    QPen data() const { return m_data; }
    void setData(const QPen &pen) { m_data = pen; }

private:
    QFont m_title;
    QFont m_axisTitle;
    QFont m_axis;
    QColor m_bkg;
    QColor m_frg;
    QPen m_grid;
    QPen m_data;
};

// The scheme of curve plots adds the legend's font.
class PLOTDECK4_EXPORT CurvePlotScheme : public ChartScheme
{
public:
    CurvePlotScheme();
    CurvePlotScheme(const CurvePlotScheme &other) = default;
    CurvePlotScheme &operator=(const CurvePlotScheme &other) = default;
    ~CurvePlotScheme() = default;

    QFont legend() const { return m_legend; }
    void setLegend(const QFont &font) { m_legend = font; }

private:
    // Lost when the object is copied into a plain ChartScheme. The destructors are not virtual, so
    // do not delete this class through a ChartScheme pointer.
    QFont m_legend;
};

#endif // CURVE_H
