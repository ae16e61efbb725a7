#ifndef POWERGAUGE_H
#define POWERGAUGE_H

#include "plotdeck4_global.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QList>
#include <QRect>
#include <QString>
#include <QVector>

// A value shown as a vertical bar between a minimum and a maximum, with an
// optional scale left of the bar and a framed box above it with the value as
// text. The bar may be split into stacked sections of their own values and
// colours; a single section is drawn in one colour or as a ramp from red at
// the bottom through yellow to green. Every setter is a slot; invalid
// arguments are ignored without a message.
class PLOTDECK4_EXPORT PowerGauge : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(double m_fMin READ minValue WRITE setMin)
    Q_PROPERTY(double m_fMax READ maxValue WRITE setMax)
    // The reading the gauge shows (its user property): a lost one, not a
    // finite number, shows no bar.
    Q_PROPERTY(double value READ value WRITE setValue USER true)
    Q_PROPERTY(int sectionCount READ sectionCount WRITE setSectionCount)
    Q_PROPERTY(QFont m_fontScale READ fontScale WRITE setFontScale)
    Q_PROPERTY(QFont m_fontValue READ fontValue WRITE setFontValue)
    Q_PROPERTY(QColor m_crBkg READ colorBkg WRITE setColorBkg)
    Q_PROPERTY(QColor scaleColor READ colorScale WRITE setColorScale)
    Q_PROPERTY(QColor valueColor READ colorValue WRITE setColorValue)
    Q_PROPERTY(bool m_bMonochrome READ monochrome WRITE setMonochrome)
    Q_PROPERTY(int m_nPrecision READ precision WRITE setPrecision)
    Q_PROPERTY(QString m_sUnit READ unit WRITE setUnit)
    Q_PROPERTY(double m_fGrid READ grid WRITE setGrid)
    Q_PROPERTY(double m_fGridStart READ gridStart WRITE setGridStart)
    Q_PROPERTY(bool m_bDrawScale READ drawScale WRITE setDrawScale)
    Q_PROPERTY(bool m_bDrawValueOnBar READ drawValueOnBar WRITE setDrawValueOnBar)

public:
    explicit PowerGauge(QWidget *parent = nullptr);
    ~PowerGauge() override;

    double minValue() const { return m_fMin; }
    double maxValue() const { return m_fMax; }
    double range() const { return m_fMax - m_fMin; }
    // The first section's value.
    double value() const { return m_lSectionValues.first(); }
    int sectionCount() const { return m_lSectionValues.size(); }
    // The index is clamped into the sections.
    double sectionValue(int section) const;
    QColor sectionColor(int section) const;
    QList<double> sectionValues() const { return m_lSectionValues; }
    QFont fontScale() const { return m_fontScale; }
    QFont fontValue() const { return m_fontValue; }
    QColor colorBkg() const { return m_crBkg; }
    QColor colorScale() const { return m_crScale; }
    // The first section's colour.
    QColor colorValue() const { return m_lSectionColors.first(); }
    bool monochrome() const { return m_bMonochrome; }
    int precision() const { return m_nPrecision; }
    QString unit() const { return m_sUnit; }
    double grid() const { return m_fGrid; }
    double gridStart() const { return m_fGridStart; }
    bool drawScale() const { return m_bDrawScale; }
    bool drawValueOnBar() const { return m_bDrawValueOnBar; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The setters uic calls for the form properties.
    PLOTDECK4_FORM_SETTER(setM_fMin, setMin, double)
    PLOTDECK4_FORM_SETTER(setM_fMax, setMax, double)
    PLOTDECK4_FORM_SETTER(setM_fontScale, setFontScale, const QFont &)
    PLOTDECK4_FORM_SETTER(setM_fontValue, setFontValue, const QFont &)
    PLOTDECK4_FORM_SETTER(setM_crBkg, setColorBkg, const QColor &)
    PLOTDECK4_FORM_SETTER(setScaleColor, setColorScale, const QColor &)
    PLOTDECK4_FORM_SETTER(setValueColor, setColorValue, const QColor &)
    PLOTDECK4_FORM_SETTER(setM_bMonochrome, setMonochrome, bool)
    PLOTDECK4_FORM_SETTER(setM_nPrecision, setPrecision, int)
    PLOTDECK4_FORM_SETTER(setM_sUnit, setUnit, const QString &)
    PLOTDECK4_FORM_SETTER(setM_fGrid, setGrid, double)
    PLOTDECK4_FORM_SETTER(setM_fGridStart, setGridStart, double)
    PLOTDECK4_FORM_SETTER(setM_bDrawScale, setDrawScale, bool)
    PLOTDECK4_FORM_SETTER(setM_bDrawValueOnBar, setDrawValueOnBar, bool)

public slots:
    // One section: its value becomes the minimum; several: all become 0.
    void reset();
    // A new end beyond the other one moves that one too, keeping the width.
    virtual void setMin(int value);
    virtual void setMax(int value);
    virtual void setMin(double value);
    virtual void setMax(double value);
    // Ignored unless lo < hi; a grid wider than the range becomes a fifth
    // of it, a grid start outside it moves to lo.
    virtual void setRange(double lo, double hi);
    virtual void setRange(int lo, int hi);
    // Stored unclamped; the bar clamps it.
    virtual void setValue(double value);
    virtual void setValue(int value);
    virtual void setGrid(double grid);
    virtual void setGridStart(double start);
    // Below -1 becomes -1.
    virtual void setPrecision(int precision);
    virtual void setDrawScale(bool draw);
    virtual void setFontScale(const QFont &font);
    virtual void setFontValue(const QFont &font);
    virtual void setColorBkg(const QColor &color);
    virtual void setColorScale(const QColor &color);
    virtual void setColorValue(const QColor &color);
    virtual void setMonochrome(bool monochrome);
    virtual void setDrawValueOnBar(bool draw);
    virtual void setUnit(QString unit);
    // Rebuilds the sections: values 0 (a single section: the minimum),
    // colours from the palette.
    virtual void setSectionCount(int count);
    virtual void setSectionValue(int section, int value);
    virtual void setSectionValue(int section, double value);
    virtual void setSectionValues(const QList<int> &values);
    virtual void setSectionValues(const QList<double> &values);
    virtual void setSectionColor(int section, const QColor &color);
    virtual void setSectionColors(const QList<QColor> &colors);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateSize();
    QSize calculateMinSize() const;
    void repaintIfVisible();
    void invalidateParentLayout();
    QString numberText(double value) const;
    QString valueText(double value) const;
    void drawScaleColumn(QPainter &painter);
    void drawBar(QPainter &painter);
    void drawValuesOnBar(QPainter &painter);

    QRect m_rcValue;
    QRect m_rcScaleText;
    QRect m_rcScale;
    QRect m_rcBar;
    double m_fMin = 0.0;
    double m_fMax = 10.0;
    QList<double> m_lSectionValues;
    double m_fGrid = 1.0;
    double m_fGridStart = 0.0;
    int m_nPrecision = 1;
    bool m_bDrawScale = true;
    QFont m_fontScale;
    QFont m_fontValue;
    QColor m_crBkg = Qt::white;
    QColor m_crScale = Qt::black;
    QList<QColor> m_lSectionColors;
    bool m_bMonochrome = true;
    bool m_bDrawValueOnBar = false;
    QString m_sUnit;
    QVector<QColor> m_vColorRamp;
};

#endif // POWERGAUGE_H
