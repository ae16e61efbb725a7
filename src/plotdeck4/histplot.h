#ifndef HISTPLOT_H
#define HISTPLOT_H

#include "histplotbase.h"
#include "plotdeck4_global.h"

#include <QBrush>
#include <QFrame>
#include <QList>
#include <QPen>
#include <QString>
#include <QVector>
#include <vector>

// One series of a bar chart: a value per category, optionally a standard
// deviation per value (whiskers) or a low end per value (floating bars).
// Every data setter empties the lists it does not set.
class PLOTDECK4_EXPORT Hist
{
public:
    Hist();

    bool setData(const QList<double> &data, const QList<double> &sd);
    bool setData(const QList<double> &data);
    bool setBoxData(const QList<double> &low, const QList<double> &high);
    bool setData(const QVector<double> &data, const QVector<double> &sd);
    bool setData(const QVector<double> &data);
    bool setBoxData(const QVector<double> &low, const QVector<double> &high);
    bool setData(const std::vector<double> &data, const std::vector<double> &sd);
    bool setData(const std::vector<double> &data);
    bool setBoxData(const std::vector<double> &low, std::vector<double> &high);
    void clearData();

    QList<double> data() const { return m_listData; }
    QList<double> dataSD() const { return m_listDataSD; }
    QList<double> boxDataLow() const { return m_listBoxDataLow; }
    QList<double> boxDataHigh() const { return m_listData; }
    QVector<double> data_vector() const;
    QVector<double> dataSD_vector() const;
    std::vector<double> data_std_vector() const;
    std::vector<double> dataSD_std_vector() const;

    // The smallest value and the largest value (plus its deviation when
    // withSD and the series has deviations); false without data. Values that
    // are not numbers are missing ones: they are left out here and not drawn.
    bool vertRange(double &min, double &max, bool withSD) const;

    QString name() const { return m_sName; }
    void setName(QString name) { m_sName = name; }
    QPen pen() const { return m_pen; }
    void setPen(QPen pen) { m_pen = pen; }
    QPen penSD() const { return m_penSD; }
    void setPenSD(QPen pen) { m_penSD = pen; }
    QBrush brush() const { return m_brush; }
    void setBrush(QBrush brush) { m_brush = brush; }
    bool visible() const { return m_bVisible; }
    void setVisible(bool visible) { m_bVisible = visible; }
    int id() const { return m_nID; }
    void setID(int id) { m_nID = id; }

private:
    qint32 m_nID;
    QList<double> m_listBoxDataLow;
    QList<double> m_listData;
    QList<double> m_listDataSD;
    QString m_sName;
    QPen m_pen;
    QPen m_penSD;
    QBrush m_brush;
    bool m_bVisible;
};

class PLOTDECK4_EXPORT HistPlotLegendItem : public ChartLegendItem
{
public:
    using ChartLegendItem::ChartLegendItem;
    // Shows the series' outline and fill.
    HistPlotLegendItem(const QString &text, const Hist &hist);
};

extern template class PLOTDECK4_EXPORT HistPlotSeries<Hist, HistPlotLegendItem>;

// A grouped bar chart: the bars of the visible series stand side by side in
// each category, optionally with standard-deviation whiskers, or float
// between a low and a high value.
class PLOTDECK4_EXPORT HistPlot : public QFrame, public HistPlotSeries<Hist, HistPlotLegendItem>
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
    Q_PROPERTY(double m_fMaxHistWidthPercent READ maxHistWidthPercent WRITE setMaxHistWidthPercent)
    Q_PROPERTY(double m_fHistSpacePercent READ histSpacePercent WRITE setHistSpacePercent)
    Q_PROPERTY(bool m_bDrawWithSD READ drawWithSD WRITE setDrawWithSD)

public:
    explicit HistPlot(QWidget *parent = nullptr);
    ~HistPlot() override;

    // Room for its titles and scales as its fonts need them, and for data
    // it can draw between them.
    QSize minimumSizeHint() const override { return chartMinimumSize(); }

    // Series; hist, histAt, histListEnd and indexFromID find them.
    int addHist(QString name);
    bool setHistCount(int count);
    bool removeHist(int id);

    // Bars.
    void setMaxHistWidthPercent(double percent) { setWidthPercents(percent, m_fSpacePercent); }
    double maxHistWidthPercent() const { return m_fMaxWidthPercent; }
    void setHistSpacePercent(double percent) { setWidthPercents(m_fMaxWidthPercent, percent); }
    void setDrawWithSD(bool on) { m_bDrawWithSD = on; }
    bool drawWithSD() const { return m_bDrawWithSD; }

    // The setters uic calls for the form properties beyond HistPlotBase's.
    PLOTDECK4_FORM_SETTER(setM_fMaxHistWidthPercent, setMaxHistWidthPercent, double)
    PLOTDECK4_FORM_SETTER(setM_fHistSpacePercent, setHistSpacePercent, double)
    PLOTDECK4_FORM_SETTER(setM_bDrawWithSD, setDrawWithSD, bool)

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

    void drawHist(QPainter &painter, QRect rect, Hist &hist, int slot);

    bool m_bDrawWithSD;
};

#endif // HISTPLOT_H
