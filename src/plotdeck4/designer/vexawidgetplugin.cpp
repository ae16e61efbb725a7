/*
 * Answers Qt Designer's questions about a widget from the Description stored at construction, and
 * turns that same data into the XML for a new instance. Designer calls initialize() once before
 * using a plugin and checks isInitialized() to avoid doing so again. domXml() passes the
 * description to the static formText(), which assembles the text line by line through a
 * FormWriter.
 */
#include "vexawidgetplugin.h"

#include <QIcon>

VexaWidgetPlugin::VexaWidgetPlugin(const Description &description, QObject *parent)
    : QObject(parent)
    , m_description(description)
{
}

QString VexaWidgetPlugin::name() const
{
    return m_description.className;
}

QString VexaWidgetPlugin::group() const
{
    return QStringLiteral("VexaPlugins");
}

QString VexaWidgetPlugin::toolTip() const
{
    return QString();
}

QString VexaWidgetPlugin::whatsThis() const
{
    return QString();
}

QString VexaWidgetPlugin::includeFile() const
{
    return m_description.includeFile;
}

QIcon VexaWidgetPlugin::icon() const
{
    return QIcon(m_description.iconPath);
}

bool VexaWidgetPlugin::isContainer() const
{
    return false;
}

bool VexaWidgetPlugin::isInitialized() const
{
    return initialized;
}

// Designer hands in its form editor; the widgets need nothing of it.
void VexaWidgetPlugin::initialize(QDesignerFormEditorInterface *)
{
    if (!initialized)
        initialized = true;
}

QString VexaWidgetPlugin::domXml() const
{
    // Built afresh on each call; the description is const, so the result is the same every time.
    return formText(m_description);
}

QString VexaWidgetPlugin::codeTemplate() const
{
    return QString();
}

namespace {

// One element per line, indented by one blank per level.
class FormWriter
{
public:
    // Ends every line with a line feed, the last one included. Depth 0 gives no indent.
    void line(int depth, const QString &text) { m_text += QString(depth, ' ') + text + '\n'; }
    void value(int depth, const char *tag, int number)
    {
        // The first arg() fills both %1 places, so one tag opens and closes the element, and the
        // second fills %2: value(3, "width", 25) gives three blanks and <width>25</width>.
        line(depth, QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag)).arg(number));
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};

} // namespace

QString VexaWidgetPlugin::formText(const Description &d)
{
    FormWriter f;
    // The two-string form of arg() replaces both places in one pass. The names go in without XML
    // escaping, so a description must use plain identifiers.
    f.line(0, QStringLiteral("<widget class=\"%1\" name=\"%2\">").arg(d.className, d.objectName));
    f.line(1, QStringLiteral("<property name=\"geometry\">"));
    f.line(2, QStringLiteral("<rect>"));
    f.value(3, "x", 0);
    f.value(3, "y", 0);
    f.value(3, "width", d.size.width());
    f.value(3, "height", d.size.height());
    f.line(2, QStringLiteral("</rect>"));
    f.line(1, QStringLiteral("</property>"));
    // Runs zero times for a description without colours. The channels are written as integers from
    // 0 to 255; alpha is not written.
    for (const ColorProperty &p : d.colors) {
        f.line(1, QStringLiteral("<property name=\"%1\">").arg(p.name));
        f.line(2, QStringLiteral("<color>"));
        f.value(3, "red", p.color.red());
        f.value(3, "green", p.color.green());
        f.value(3, "blue", p.color.blue());
        f.line(2, QStringLiteral("</color>"));
        f.line(1, QStringLiteral("</property>"));
    }
    f.line(0, QStringLiteral("</widget>"));
    return f.text();
}
