#ifndef BOXPLOT_H
#define BOXPLOT_H

#include "histplotbase.h"
#include "plotdeck4_global.h"

#include <QBrush>
#include <QFrame>
#include <QList>
#include <QPen>
#include <QString>
#include <QVector>
#include <vector>

// One series of a box chart: per category a median, a first and a third
// quartile and, optionally, a list of outlier values.
class PLOTDECK4_EXPORT BoxItem
{
public:
    // The outlier marker; any other value draws none.
    enum OutliersStyle : qint32 {
        OutliersFilledCircle = 0,
        OutliersCircle = 1,
        OutliersFilledSquare = 2,
        OutliersSquare = 3,
        OutliersXCross = 4,
        OutliersCross = 5,
        OutliersStar = 6
    };

    BoxItem();

    // The three lists have one length n; outliers is empty or has n entries.
    bool setData(const QList<double> &data, const QList<double> &q1, const QList<double> &q3,
                 const QList<QList<double>> &outliers);
    bool setData(const QVector<double> &data, const QVector<double> &q1, const QVector<double> &q3,
                 const QVector<QVector<double>> &outliers);
    bool setData(const std::vector<double> &data, const std::vector<double> &q1,
                 const std::vector<double> &q3, const std::vector<std::vector<double>> &outliers);
    void clearData();

    QList<double> data() const { return m_listData; }
    QList<double> dataQ1() const { return m_listDataQ1; }
    QList<double> dataQ3() const { return m_listDataQ3; }
    QList<QList<double>> dataOutliers() const { return m_listDataOutliers; }
    QVector<double> data_vector() const;
    QVector<double> dataQ1_vector() const;
    QVector<double> dataQ3_vector() const;
    std::vector<double> data_std_vector() const;
    std::vector<double> dataQ1_std_vector() const;
    std::vector<double> dataQ3_std_vector() const;

    // The lowest and highest whisker end (fence) over all categories, widened
    // by the outliers when withOutliers; false without medians. Values that
    // are not numbers are missing ones: they are left out here and not drawn.
    bool vertRange(double &min, double &max, bool withOutliers) const;

    QString name() const { return m_sName; }
    void setName(QString name) { m_sName = name; }
    QPen pen() const { return m_pen; }
    void setPen(QPen pen) { m_pen = pen; }
    QBrush brush() const { return m_brush; }
    void setBrush(QBrush brush) { m_brush = brush; }
    OutliersStyle outliersStyle() const { return m_eOutliersStyle; }
    void setOutliersStyle(OutliersStyle style) { m_eOutliersStyle = style; }
    int outliersSize() const { return m_nOutliersSize; }
    void setOutliersSize(int size) { m_nOutliersSize = size; }
    bool visible() const { return m_bVisible; }
    void setVisible(bool visible) { m_bVisible = visible; }
    int id() const { return m_nID; }
    void setID(int id) { m_nID = id; }

private:
    qint32 m_nID;
    QList<double> m_listData;
    QList<double> m_listDataQ1;
    QList<double> m_listDataQ3;
    QList<QList<double>> m_listDataOutliers;
    QString m_sName;
    QPen m_pen;
    QBrush m_brush;
    OutliersStyle m_eOutliersStyle;
    qint32 m_nOutliersSize;
    bool m_bVisible;
};

class PLOTDECK4_EXPORT BoxPlotLegendItem : public ChartLegendItem
{
public:
    using ChartLegendItem::ChartLegendItem;
    // Shows the series' outline and fill.
    BoxPlotLegendItem(const QString &text, const BoxItem &item);
};

extern template class PLOTDECK4_EXPORT HistPlotSeries<BoxItem, BoxPlotLegendItem>;

// Box-and-whisker charts over a row of categories: the boxes of the visible
// series stand side by side in each category, with medians, whiskers 1.5
// interquartile ranges beyond the box and, optionally, outlier markers.
class PLOTDECK4_EXPORT BoxPlot : public QFrame, public HistPlotSeries<BoxItem, BoxPlotLegendItem>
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
    Q_PROPERTY(double m_fVertMin READ vertMin WRITE setVertMin)
    Q_PROPERTY(double m_fVertMax READ vertMax WRITE setVertMax)
    Q_PROPERTY(double m_fVertGrid READ vertGrid WRITE setVertGrid)
    Q_PROPERTY(double m_fGridYStartAt READ vertGridStart WRITE setVertGridStart)
    Q_PROPERTY(double m_fMaxBoxWidthPercent READ maxBoxWidthPercent WRITE setMaxBoxWidthPercent)
    Q_PROPERTY(double m_fBoxSpacePercent READ histSpacePercent WRITE setBoxSpacePercent)
    Q_PROPERTY(bool m_bDrawWithOutliers READ drawWithOutliers WRITE setDrawWithOutliers)

public:
    explicit BoxPlot(QWidget *parent = nullptr);
    ~BoxPlot() override;

    // Room for its titles and scales as its fonts need them, and for data
    // it can draw between them.
    QSize minimumSizeHint() const override { return chartMinimumSize(); }

    // Series; hist, histAt, histListEnd and indexFromID find them.
    int addBox(QString name);
    bool setBoxCount(int count);
    bool removeBox(int id);

    // Boxes.
    void setMaxBoxWidthPercent(double percent) { setWidthPercents(percent, m_fSpacePercent); }
    double maxBoxWidthPercent() const { return m_fMaxWidthPercent; }
    void setBoxSpacePercent(double percent) { setWidthPercents(m_fMaxWidthPercent, percent); }
    void setDrawWithOutliers(bool on) { m_bDrawWithOutliers = on; }
    bool drawWithOutliers() const { return m_bDrawWithOutliers; }

    // The setters uic calls for the form properties beyond HistPlotBase's.
    PLOTDECK4_FORM_SETTER(setM_fMaxBoxWidthPercent, setMaxBoxWidthPercent, double)
    PLOTDECK4_FORM_SETTER(setM_fBoxSpacePercent, setBoxSpacePercent, double)
    PLOTDECK4_FORM_SETTER(setM_bDrawWithOutliers, setDrawWithOutliers, bool)

signals:
    void mousePress(int x, int y);
    void mouseRelease(int x, int y);
    void mouseMove(int x, int y);
    void mouseWheel(int x, int y, int delta);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool seriesRange(double &min, double &max) const override;
    void drawSeries(QPainter &painter, double printFactor) override;
    void setLegendSymbolLook(QPainter &painter, const ChartLegendItem &item) override;
    void beginPrint(double f) override;
    void endPrint() override;

    void drawBox(QPainter &painter, QRect rect, BoxItem &box, int slot);

    bool m_bDrawWithOutliers;
    // The client's legend entries while a printout scales their pens.
    QList<BoxPlotLegendItem> m_listSavedLegendItems;
};

#endif // BOXPLOT_H
