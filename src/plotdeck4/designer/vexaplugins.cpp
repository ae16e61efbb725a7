/*
 * Supplies Qt Designer with one plugin for each of fourteen widgets and with the collection object
 * that publishes them. Each plugin constructor hands a Description, built by widget() or
 * ledDescription(), to the VexaWidgetPlugin base, which answers Designer's questions from that
 * data; the plugin itself adds only createWidget(). VexaPlugins makes one plugin of each kind,
 * owns them as child objects and returns them through customWidgets(). A further widget therefore
 * needs its plugin class, its description here and its own add line in the VexaPlugins
 * constructor.
 */
#include "vexaplugins.h"

#include "boxplot.h"
#include "curveplot.h"
#include "glstimuliframe.h"
#include "histplot.h"
#include "led.h"
#include "multiplot.h"
#include "onlinestrip.h"
#include "pixmapframe.h"
#include "polarplot.h"
#include "positionselector.h"
#include "positionwidget.h"
#include "powergauge.h"
#include "textlineframe.h"
#include "visualtarget.h"

namespace {

// Gathers a widget's fixed data into a Description. The arguments are read as Latin-1 and copied
// into QStrings, so the char pointers need not outlive the call. The width and height end up in
// the geometry of the form text, as the starting size of a newly dropped widget.
VexaWidgetPlugin::Description widget(const char *className, const char *includeFile,
                                     const char *icon, const char *objectName, int width,
                                     int height)
{
    // The values are matched to the fields by position, so their order must follow the struct in
    // vexawidgetplugin.h. The icon argument is a bare file name that gets the resource prefix:
    // "led.xpm" becomes ":/Main/resources/led.xpm". The last braces leave the colour list empty,
    // so the form text then sets geometry only.
    return {QLatin1String(className),
            QLatin1String(includeFile),
            QStringLiteral(":/Main/resources/") + QLatin1String(icon),
            QLatin1String(objectName),
            QSize(width, height),
            {}};
}

// The lamp's form text also gives it its lit, dark and outline colours.
VexaWidgetPlugin::Description ledDescription()
{
    VexaWidgetPlugin::Description d = widget("Led", "led.h", "led.xpm", "led", 25, 25);
    // formText() writes these names as property names, so each must match a Qt property of Led
    // exactly. The list order is also the order in the form text.
    d.colors = {{QStringLiteral("m_Color"), QColor(0, 255, 0)},
                {QStringLiteral("m_ColorDark"), QColor(0, 128, 0)},
                {QStringLiteral("m_ColorBorder"), QColor(0, 0, 0)}};
    return d;
}

} // namespace

// The description is built before the base constructor runs and is copied into the base, so
// nothing here has to be kept alive afterwards.
LedPlugin::LedPlugin(QObject *parent)
    : VexaWidgetPlugin(ledDescription(), parent)
{
}

// Each call makes a new instance, and the plugin keeps no pointer to it. Under the usual Qt rule
// the parent owns the widget; with a null parent the caller does. The other createWidget() methods
// work the same way.
QWidget *LedPlugin::createWidget(QWidget *parent)
{
    return new Led(parent);
}

// The first string must be the exact C++ class name, because name() reports it and the form text
// uses it as the widget's class; the second is the header that code generated from a form
// includes.
CurvePlotPlugin::CurvePlotPlugin(QObject *parent)
    : VexaWidgetPlugin(widget("CurvePlot", "curveplot.h", "curveplot.xpm", "curveplot", 200, 200),
                       parent)
{
}

QWidget *CurvePlotPlugin::createWidget(QWidget *parent)
{
    return new CurvePlot(parent);
}

PolarPlotPlugin::PolarPlotPlugin(QObject *parent)
    : VexaWidgetPlugin(widget("PolarPlot", "polarplot.h", "polarplot.png", "polarplot", 200, 200),
                       parent)
{
}

QWidget *PolarPlotPlugin::createWidget(QWidget *parent)
{
    return new PolarPlot(parent);
}

MultiPlotPlugin::MultiPlotPlugin(QObject *parent)
    : VexaWidgetPlugin(widget("MultiPlot", "multiplot.h", "multiplot.xpm", "multiplot", 350, 150),
                       parent)
{
}

QWidget *MultiPlotPlugin::createWidget(QWidget *parent)
{
    return new MultiPlot(parent);
}

// The icon file is called histogram.xpm, unlike the class and its header, so it can't be derived
// from the class name.
HistPlotPlugin::HistPlotPlugin(QObject *parent)
    : VexaWidgetPlugin(widget("HistPlot", "histplot.h", "histogram.xpm", "histplot", 200, 200),
                       parent)
{
}

QWidget *HistPlotPlugin::createWidget(QWidget *parent)
{
    return new HistPlot(parent);
}

BoxPlotPlugin::BoxPlotPlugin(QObject *parent)
    : VexaWidgetPlugin(widget("BoxPlot", "boxplot.h", "boxplot.png", "boxplot", 200, 200), parent)
{
}

QWidget *BoxPlotPlugin::createWidget(QWidget *parent)
{
    return new BoxPlot(parent);
}

OnlineStripPlugin::OnlineStripPlugin(QObject *parent)
    : VexaWidgetPlugin(
        widget("OnlineStrip", "onlinestrip.h", "onlinestrip.xpm", "onlinestrip", 400, 300), parent)
{
}

QWidget *OnlineStripPlugin::createWidget(QWidget *parent)
{
    return new OnlineStrip(parent);
}

PixmapFramePlugin::PixmapFramePlugin(QObject *parent)
    : VexaWidgetPlugin(
        widget("PixmapFrame", "pixmapframe.h", "pixmapframe.xpm", "pixmapframe", 200, 200), parent)
{
}

QWidget *PixmapFramePlugin::createWidget(QWidget *parent)
{
    return new PixmapFrame(parent);
}

// Uses the same icon file as PixmapFramePlugin, so replacing that image changes both entries.
TextLineFramePlugin::TextLineFramePlugin(QObject *parent)
    : VexaWidgetPlugin(
        widget("TextLineFrame", "textlineframe.h", "pixmapframe.xpm", "textlineframe", 200, 200),
        parent)
{
}

QWidget *TextLineFramePlugin::createWidget(QWidget *parent)
{
    return new TextLineFrame(parent);
}

PowerGaugePlugin::PowerGaugePlugin(QObject *parent)
    : VexaWidgetPlugin(
        widget("PowerGauge", "powergauge.h", "powergauge.xpm", "powergauge", 200, 200), parent)
{
}

QWidget *PowerGaugePlugin::createWidget(QWidget *parent)
{
    return new PowerGauge(parent);
}

GlStimuliFramePlugin::GlStimuliFramePlugin(QObject *parent)
    : VexaWidgetPlugin(widget("GlStimuliFrame", "glstimuliframe.h", "stimuliframe.xpm",
                              "glstimuliframe", 250, 100),
                       parent)
{
}

QWidget *GlStimuliFramePlugin::createWidget(QWidget *parent)
{
    return new GlStimuliFrame(parent);
}

// Not named like the class: uic declares the first instance as a member of
// that name, which no compiler takes.
PositionSelectorPlugin::PositionSelectorPlugin(QObject *parent)
    : VexaWidgetPlugin(widget("PositionSelector", "positionselector.h", "positionselector.xpm",
                              "positionSelector", 300, 50),
                       parent)
{
}

QWidget *PositionSelectorPlugin::createWidget(QWidget *parent)
{
    return new PositionSelector(parent);
}

PositionWidgetPlugin::PositionWidgetPlugin(QObject *parent)
    : VexaWidgetPlugin(widget("PositionWidget", "positionwidget.h", "positionwidget.xpm",
                              "positionwidget", 200, 200),
                       parent)
{
}

QWidget *PositionWidgetPlugin::createWidget(QWidget *parent)
{
    return new PositionWidget(parent);
}

VisualTargetPlugin::VisualTargetPlugin(QObject *parent)
    : VexaWidgetPlugin(
        widget("VisualTarget", "visualtarget.h", "Target_icon.png", "visualtarget", 25, 25), parent)
{
}

QWidget *VisualTargetPlugin::createWidget(QWidget *parent)
{
    return new VisualTarget(parent);
}

namespace {

// Plugin must derive from both QObject, to accept the owner, and the Designer interface, to fit
// the list. The append converts the pointer to its interface part, which need not have the same
// address as the object. The owner deletes the plugin; the list merely refers to it.
template<typename Plugin> void add(QList<QDesignerCustomWidgetInterface *> &list, QObject *owner)
{
    list.append(new Plugin(owner));
}

} // namespace

VexaPlugins::VexaPlugins(QObject *parent)
    : QObject(parent)
{
    // The order of these calls is the order in which customWidgets() lists the plugins.
    add<LedPlugin>(widgets, this);
    add<CurvePlotPlugin>(widgets, this);
    add<PolarPlotPlugin>(widgets, this);
    add<MultiPlotPlugin>(widgets, this);
    add<HistPlotPlugin>(widgets, this);
    add<BoxPlotPlugin>(widgets, this);
    add<OnlineStripPlugin>(widgets, this);
    add<PixmapFramePlugin>(widgets, this);
    add<TextLineFramePlugin>(widgets, this);
    add<PowerGaugePlugin>(widgets, this);
    add<GlStimuliFramePlugin>(widgets, this);
    add<PositionSelectorPlugin>(widgets, this);
    add<PositionWidgetPlugin>(widgets, this);
    add<VisualTargetPlugin>(widgets, this);
}

QList<QDesignerCustomWidgetInterface *> VexaPlugins::customWidgets() const
{
    // The caller gets its own copy of the list, but the pointers in it still belong to this
    // object: they must not be deleted, and they become invalid when the collection is destroyed.
    return widgets;
}
