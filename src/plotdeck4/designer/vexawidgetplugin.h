#ifndef VEXAWIDGETPLUGIN_H
#define VEXAWIDGETPLUGIN_H

#include <QColor>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVector>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// What Qt Designer shows of one plotdeck4 widget. Each widget's plugin
// states its own data and how it creates its widget; the rest is here.
class VexaWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    // A colour property that a new instance's form text sets.
    struct ColorProperty
    {
        QString name;
        QColor color;
    };
    struct Description
    {
        QString className;
        QString includeFile;
        QString iconPath;
        QString objectName;
        QSize size;
        QVector<ColorProperty> colors;
    };

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface *core) override;
    QString domXml() const override;
    QString codeTemplate() const override;

    // The default form text of a new instance: its geometry at (0, 0) and
    // the given colour properties, one element per line, indented by depth.
    static QString formText(const Description &description);

protected:
    VexaWidgetPlugin(const Description &description, QObject *parent);

private:
    const Description m_description;
    bool initialized = false;
};

#endif // VEXAWIDGETPLUGIN_H
