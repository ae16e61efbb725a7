/*
 * Declares a thin plugin class per widget and the collection through which Designer reaches them.
 * The base class VexaWidgetPlugin holds the descriptive data and implements the rest of the
 * Designer interface but leaves createWidget() open, so each subclass consists of a constructor
 * that supplies the data and an override that builds the widget. Loading the library creates a
 * VexaPlugins, whose constructor creates the plugins; Designer then fetches them with
 * customWidgets() and calls createWidget() on each as needed.
 */
#ifndef VEXAPLUGINS_H
#define VEXAPLUGINS_H

#include "vexawidgetplugin.h"

#include <QList>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

// Qt Designer's view of plotdeck4: the library is also a plugin collection
// that offers its fourteen widgets in the group "VexaPlugins". Only Designer
// (or a form loader) loads it as a plugin; the application never does.

class LedPlugin : public VexaWidgetPlugin
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    // With the default null parent nobody owns the plugin; VexaPlugins passes itself, so its
    // plugins are deleted along with it.
    explicit LedPlugin(QObject *parent = nullptr);
    // The base class doesn't implement this method and is therefore abstract; without the override
    // the plugin could not be instantiated. The parent here is the new widget's parent and has
    // nothing to do with the plugin's own parent.
    QWidget *createWidget(QWidget *parent) override;
};

class CurvePlotPlugin : public VexaWidgetPlugin
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit CurvePlotPlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

class PolarPlotPlugin : public VexaWidgetPlugin
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit PolarPlotPlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

class MultiPlotPlugin : public VexaWidgetPlugin
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit MultiPlotPlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

class HistPlotPlugin : public VexaWidgetPlugin
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit HistPlotPlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

class BoxPlotPlugin : public VexaWidgetPlugin
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit BoxPlotPlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

class OnlineStripPlugin : public VexaWidgetPlugin
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit OnlineStripPlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

class PixmapFramePlugin : public VexaWidgetPlugin
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit PixmapFramePlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

class TextLineFramePlugin : public VexaWidgetPlugin
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit TextLineFramePlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

class PowerGaugePlugin : public VexaWidgetPlugin
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit PowerGaugePlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

class GlStimuliFramePlugin : public VexaWidgetPlugin
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit GlStimuliFramePlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

// The one plugin whose default object name has a capital letter inside, "positionSelector"; the
// reason stands at its constructor.
class PositionSelectorPlugin : public VexaWidgetPlugin
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit PositionSelectorPlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

class PositionWidgetPlugin : public VexaWidgetPlugin
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit PositionWidgetPlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

class VisualTargetPlugin : public VexaWidgetPlugin
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit VisualTargetPlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

// The root object of the plugin library. Qt allows one class with Q_PLUGIN_METADATA per plugin and
// creates it without arguments, so the constructor must stay callable with no parent given. The
// IID must remain the one Qt declares for the collection interface, or Designer will not recognise
// the library.
class VexaPlugins : public QObject, public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    // Creates the fourteen plugins as children; no widget is made before
    // Designer asks for one.
    explicit VexaPlugins(QObject *parent = nullptr);

    // The same fourteen plugins in the same order on every call.
    QList<QDesignerCustomWidgetInterface *> customWidgets() const override;

private:
    // Filled once in the constructor and not changed afterwards. The entries point to child
    // objects of this collection, which QObject deletes, so the list must not delete them too.
    QList<QDesignerCustomWidgetInterface *> widgets;
};

#endif // VEXAPLUGINS_H
