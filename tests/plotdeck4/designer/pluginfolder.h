#ifndef PLUGINFOLDER_H
#define PLUGINFOLDER_H

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QDesignerCustomWidgetInterface;
class QPluginLoader;

// A folder laid out like Qt's plugin folder: designer/ holding the built
// plotdeck4 library. The library is linked, not copied, so a process maps it
// once whichever path names it.
class PluginFolder
{
public:
    PluginFolder();

    bool isValid() const { return m_valid; }
    // The folder that holds designer/.
    QString path() const { return m_dir.path(); }
    // The library as found in designer/.
    QString libraryPath() const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

// The built library, and the form that uses every plotdeck4 widget.
QString builtLibrary();
QString formWithEveryWidget();
// The class names of the fourteen widgets, in the collection's order.
QStringList plotdeck4Widgets();
// The plugin of the widget class in the collection the loader holds; null
// when there is none.
QDesignerCustomWidgetInterface *widgetPlugin(QPluginLoader &loader, const QString &className);
// The object name Designer gives a widget's first instance: the class name in
// lower case, but "positionSelector".
QString defaultObjectName(const QString &className);

#endif // PLUGINFOLDER_H
