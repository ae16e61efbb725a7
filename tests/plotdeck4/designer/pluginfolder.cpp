/*
 * Sets up a temporary designer/ folder with a link to the built library, and answers lookups about
 * the widgets in it. The paths of the library and the form are fixed at compile time by macros.
 * Tests pass names from plotdeck4Widgets() on to widgetPlugin() or defaultObjectName().
 */
#include "pluginfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

PluginFolder::PluginFolder()
{
    // Each step needs the one before it, so the chain stops at the first failure and isValid()
    // then reports false.
    m_valid = m_dir.isValid() && QDir(m_dir.path()).mkdir(QStringLiteral("designer"))
        && QFile::link(builtLibrary(), libraryPath());
}

QString PluginFolder::libraryPath() const
{
    return m_dir.filePath(QStringLiteral("designer/") + QFileInfo(builtLibrary()).fileName());
}

QString builtLibrary()
{
    return QStringLiteral(PLOTDECK4_FILE);
}

QString formWithEveryWidget()
{
    return QStringLiteral(DESIGNER_FORM);
}

QStringList plotdeck4Widgets()
{
    return {"Led",
            "CurvePlot",
            "PolarPlot",
            "MultiPlot",
            "HistPlot",
            "BoxPlot",
            "OnlineStrip",
            "PixmapFrame",
            "TextLineFrame",
            "PowerGauge",
            "GlStimuliFrame",
            "PositionSelector",
            "PositionWidget",
            "VisualTarget"};
}

QDesignerCustomWidgetInterface *widgetPlugin(QPluginLoader &loader, const QString &className)
{
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
    // A library that fails to load gives a null instance, which the cast passes on as null.
    if (!collection)
        return nullptr;
    for (QDesignerCustomWidgetInterface *p : collection->customWidgets())
        if (p->name() == className)
            return p;
    return nullptr;
}

QString defaultObjectName(const QString &className)
{
    // "CurvePlot" becomes "curveplot".
    return className == QLatin1String("PositionSelector") ? QStringLiteral("positionSelector")
                                                          : className.toLower();
}
