// Writes the Designer form of every widget in the plotdeck4 plugin collection,
// each as Designer drops it (its plugin's form text, so its default object
// name) with every designable, writable property Designer offers for it, its
// Qt base's included, set to a value other than its default. The property
// lists come from the widgets themselves, so a property added later is in the
// form without anyone remembering it.
//
//   vexa_formwriter <plotdeck4 library> <form.ui>

#include "core/filewrite.h"
#include "designerproperties.h"

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QRect>
#include <QScopedPointer>
#include <QSize>
#include <QXmlStreamReader>
#include <QWidget>
#include <QXmlStreamWriter>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <cstdio>

namespace {

// A value that differs from the default is not always one the setter takes
// or one that leaves room to draw: these hold the ranges, grids and positions.
// The gauge's range lies wholly above its default one, the way such a form
// used to load wrong.
const QHash<QString, QVariant> &chosenValues()
{
    static const QHash<QString, QVariant> values = {
        {"CurvePlot::m_fHorzMin", 10.0},
        {"CurvePlot::m_fHorzMax", 60.0},
        {"CurvePlot::m_fHorzGrid", 10.0},
        {"CurvePlot::m_fGridXStartAt", 20.0},
        {"CurvePlot::m_fVertMin", -5.0},
        {"CurvePlot::m_fVertMax", 5.0},
        {"CurvePlot::m_fVertGrid", 2.0},
        {"CurvePlot::m_fGridYStartAt", -4.0},
        {"PolarPlot::m_fMin", -20.0},
        {"PolarPlot::m_fMax", 20.0},
        {"PolarPlot::m_fGrid", 5.0},
        {"HistPlot::m_fVertMin", -10.0},
        {"HistPlot::m_fVertMax", 50.0},
        {"HistPlot::m_fVertGrid", 20.0},
        {"HistPlot::m_fGridYStartAt", 10.0},
        {"BoxPlot::m_fVertMin", -10.0},
        {"BoxPlot::m_fVertMax", 50.0},
        {"BoxPlot::m_fVertGrid", 20.0},
        {"BoxPlot::m_fGridYStartAt", 10.0},
        {"PowerGauge::m_fMin", 20.0},
        {"PowerGauge::m_fMax", 30.0},
        {"PowerGauge::value", 26.0},
        {"PowerGauge::m_fGrid", 2.0},
        {"PowerGauge::m_fGridStart", 22.0},
        {"PositionSelector::m_fMinValue", 10.0},
        {"PositionSelector::m_fMaxValue", 60.0},
        {"PositionSelector::m_fSelectorPosition", 30.0},
        {"PositionSelector::m_fSelectorRange", 20.0},
        {"PositionSelector::m_fZoomFactor", 1.5},
        {"PositionSelector::m_fMinimalSelection", 2.0},
    };
    return values;
}

QString scoped(const QMetaEnum &e, const char *key)
{
    return QLatin1String(e.scope()) + QStringLiteral("::") + QLatin1String(key);
}

// A value other than `current` of the property's type, written as Designer
// writes it; false for a type this writer does not know.
bool writeValue(QXmlStreamWriter &xml, const QMetaProperty &p, const QVariant &current,
                const QVariant &chosen)
{
    if (p.isFlagType()) {
        const QMetaEnum e = p.enumerator();
        // The first flag the property does not hold alone.
        int value = e.value(0);
        for (int i = 0; i < e.keyCount() && value == current.toInt(); ++i)
            value = e.value(i);
        xml.writeTextElement("set", scoped(e, e.valueToKey(value)));
        return true;
    }
    if (p.isEnumType()) {
        const QMetaEnum e = p.enumerator();
        int next = 0;
        for (int i = 0; i < e.keyCount(); ++i)
            if (e.value(i) == current.toInt())
                next = (i + 1) % e.keyCount();
        xml.writeTextElement("enum", scoped(e, e.key(next)));
        return true;
    }
    switch (p.userType()) {
    case QMetaType::Bool:
        xml.writeTextElement("bool", current.toBool() ? "false" : "true");
        return true;
    case QMetaType::Int:
        xml.writeTextElement("number", QString::number(chosen.isValid() ? chosen.toInt()
                                                                         : current.toInt() + 3));
        return true;
    case QMetaType::Double:
        xml.writeTextElement("double",
                             QString::number(chosen.isValid() ? chosen.toDouble()
                                                              : current.toDouble() + 2.5,
                                             'g', 17));
        return true;
    case QMetaType::QString:
        xml.writeTextElement("string", QStringLiteral("Form %1").arg(p.name()));
        return true;
    case QMetaType::QColor: {
        const QColor c = current.value<QColor>().isValid() ? current.value<QColor>()
                                                           : QColor(Qt::black);
        xml.writeStartElement("color");
        xml.writeTextElement("red", QString::number(255 - c.red()));
        xml.writeTextElement("green", QString::number(255 - c.green()));
        xml.writeTextElement("blue", QString::number(255 - c.blue()));
        xml.writeEndElement();
        return true;
    }
    case QMetaType::QFont: {
        const QFont f = current.value<QFont>();
        xml.writeStartElement("font");
        xml.writeTextElement("pointsize", QString::number(qMax(f.pointSize(), 6) + 3));
        xml.writeTextElement("italic", f.italic() ? "false" : "true");
        xml.writeEndElement();
        return true;
    }
    case QMetaType::QSize: {
        const QSize s = current.toSize();
        xml.writeStartElement("size");
        xml.writeTextElement("width", QString::number(qMax(s.width(), 0) + 7));
        xml.writeTextElement("height", QString::number(qMax(s.height(), 0) + 5));
        xml.writeEndElement();
        return true;
    }
    case QMetaType::QPixmap:
        xml.writeTextElement("pixmap", ":/Main/resources/emblem-unreadable.png");
        return true;
    default:
        return false;
    }
}

// The properties a form holds of the widget.
bool writeProperties(QXmlStreamWriter &xml, const QWidget *widget)
{
    const QMetaObject *mo = widget->metaObject();
    for (const QMetaProperty &p : formProperties(mo)) {
        const QString key = QLatin1String(mo->className()) + QStringLiteral("::") + p.name();
        xml.writeStartElement("property");
        xml.writeAttribute("name", p.name());
        if (!writeValue(xml, p, p.read(widget), chosenValues().value(key))) {
            std::fprintf(stderr, "formwriter: %s has a type no form can hold (%s)\n",
                         qPrintable(key), p.typeName());
            return false;
        }
        xml.writeEndElement();
    }
    return true;
}

void writeGeometry(QXmlStreamWriter &xml, const QRect &r)
{
    xml.writeStartElement("property");
    xml.writeAttribute("name", "geometry");
    xml.writeStartElement("rect");
    xml.writeTextElement("x", QString::number(r.x()));
    xml.writeTextElement("y", QString::number(r.y()));
    xml.writeTextElement("width", QString::number(r.width()));
    xml.writeTextElement("height", QString::number(r.height()));
    xml.writeEndElement();
    xml.writeEndElement();
}

// The plugin's form text, placed in its cell of the form and with the chosen
// property values in place of its own.
bool writeWidget(QXmlStreamWriter &xml, QDesignerCustomWidgetInterface *plugin,
                 const QWidget *widget, const QRect &cell)
{
    QXmlStreamReader dom(plugin->domXml());
    int depth = 0;
    while (!dom.atEnd()) {
        dom.readNext();
        if (dom.isStartElement() && depth == 1 && dom.name() == QLatin1String("property")) {
            dom.skipCurrentElement();
            continue;
        }
        if (dom.isEndElement() && --depth == 0 && !writeProperties(xml, widget))
            return false;
        if (!dom.isWhitespace() && !dom.isStartDocument() && !dom.isEndDocument())
            xml.writeCurrentToken(dom);
        if (dom.isStartElement() && ++depth == 1)
            writeGeometry(xml, cell);
    }
    if (dom.hasError())
        std::fprintf(stderr, "formwriter: the form text of %s: %s\n", qPrintable(plugin->name()),
                     qPrintable(dom.errorString()));
    return !dom.hasError();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vexa_formwriter <plotdeck4 library> <form.ui>\n");
        return 2;
    }
    QPluginLoader loader(QString::fromLocal8Bit(argv[1]));
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
    if (!collection) {
        std::fprintf(stderr, "formwriter: %s\n", qPrintable(loader.errorString()));
        return 1;
    }

    SaveFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "formwriter: %s\n", qPrintable(file.errorString()));
        return 1;
    }
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement("ui");
    xml.writeAttribute("version", "4.0");
    xml.writeTextElement("class", "AllProperties");
    xml.writeStartElement("widget");
    xml.writeAttribute("class", "QWidget");
    xml.writeAttribute("name", "AllProperties");
    // Four widgets a row, each in a cell large enough to draw in.
    const QSize cell(280, 200);
    const int gap = 10;
    writeGeometry(xml, QRect(0, 0, 4 * (cell.width() + gap), 4 * (cell.height() + gap)));

    const QList<QDesignerCustomWidgetInterface *> plugins = collection->customWidgets();
    QStringList customWidgets;
    for (int i = 0; i < plugins.size(); ++i) {
        QDesignerCustomWidgetInterface *plugin = plugins.at(i);
        QScopedPointer<QWidget> widget(plugin->createWidget(nullptr));
        const QPoint at((i % 4) * (cell.width() + gap) + gap / 2,
                        (i / 4) * (cell.height() + gap) + gap / 2);
        if (!writeWidget(xml, plugin, widget.data(), QRect(at, cell)))
            return 1;
        customWidgets << plugin->name() << QLatin1String(qtBase(widget->metaObject())->className())
                      << plugin->includeFile();
    }
    xml.writeEndElement(); // widget

    xml.writeStartElement("customwidgets");
    for (int i = 0; i < customWidgets.size(); i += 3) {
        xml.writeStartElement("customwidget");
        xml.writeTextElement("class", customWidgets.at(i));
        xml.writeTextElement("extends", customWidgets.at(i + 1));
        xml.writeTextElement("header", customWidgets.at(i + 2));
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    QString reason;
    if (!commitSaveFile(file, !xml.hasError(), &reason)) {
        std::fprintf(stderr, "formwriter: could not write %s: %s\n", argv[2], qPrintable(reason));
        return 1;
    }
    return 0;
}
