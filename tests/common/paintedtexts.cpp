/*
 * Rendering goes onto a paint device that holds its own paint engine; the engine ignores shapes
 * and pixmaps and appends each text item, with its box in device coordinates, to a list. The
 * functions at the end paint a widget or a callback onto such a device and then read the list from
 * its engine, so the device has to outlive the painting.
 */
#include "paintedtexts.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <QWidget>

namespace {

class TextEngine : public QPaintEngine
{
public:
    TextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QVector<PaintedText> texts;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // With every feature the engine places the items itself.
    void updateState(const QPaintEngineState &state) override
    {
        // The transform is kept here because text items arrive with a point in the painter's own
        // coordinates.
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QPointF at = m_transform.map(p);
        // The point lies on the baseline, so the box starts one ascent above it: a baseline at y
        // 50 with ascent 12 and descent 3 gives a box from 38 to 53. Only the point is mapped;
        // width and height are the item's own.
        texts.append({item.text(), QRectF(at.x(), at.y() - item.ascent(), item.width(),
                                          item.ascent() + item.descent())});
    }
    // Shapes are not kept; the base class would turn them into paths.
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

private:
    QTransform m_transform;
};

class TextDevice : public QPaintDevice
{
public:
    explicit TextDevice(const QSize &size) : m_size(size) {}

    TextEngine engine;

    // The base class makes this method const yet wants a modifiable engine, hence the cast.
    QPaintEngine *paintEngine() const override { return const_cast<TextEngine *>(&engine); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // 25.4 mm per inch at 96 dots per inch, in whole numbers: 960 pixels are 254 mm. It
            // has to agree with the 96 dpi reported below.
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
};

} // namespace

QVector<PaintedText> paintedTextBoxes(QWidget *widget)
{
    TextDevice device(widget->size());
    widget->render(&device);
    return device.engine.texts;
}

QVector<PaintedText> paintedTextBoxes(const QSize &size,
                                      const std::function<void(QPainter &)> &paint)
{
    TextDevice device(size);
    QPainter painter(&device);
    paint(painter);
    // Painting is ended before the list is read, while the device still exists.
    painter.end();
    return device.engine.texts;
}

QStringList paintedTexts(QWidget *widget)
{
    QStringList texts;
    for (const PaintedText &t : paintedTextBoxes(widget))
        texts << t.text;
    return texts;
}
