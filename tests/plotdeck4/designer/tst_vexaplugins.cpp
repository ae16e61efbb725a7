/*
 * Drives the built plugin library the way a form editor would: one loader opens it, and the tests
 * go from its metadata to the collection object, the plugins in it, the form text and widgets each
 * plugin yields, and the icons compiled into it. All tests share that loader, and QtTest runs them
 * in declaration order, so the library stays loaded throughout and the later tests work with the
 * collection that the deletion test leaves behind. Form texts are checked both as exact strings
 * and through a small XML reader that turns them into a FormText. The data functions spell out the
 * expected values by hand.
 */
#include "pluginfolder.h"

#include <QImageReader>
#include <QJsonObject>
#include <QPluginLoader>
#include <QPointer>
#include <QXmlStreamReader>
#include <QtTest>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

namespace {

// What a form text says of its widget.
struct FormText
{
    QString className;
    QString objectName;
    // Starts as a null rectangle of size 0 x 0, so a form text without a geometry can't pass for
    // one of the expected sizes.
    QRect geometry;
    QStringList properties; // beyond the geometry, in order
    // Keyed by property name and therefore sorted by it; the order of the form text is kept only
    // in properties.
    QMap<QString, QColor> colors;
    // Empty when the text was well formed and held a single widget.
    QString error;
};

// Reads the text token by token. Values arrive as character data, so the function remembers the
// last opened property and field and files each number under them.
FormText parseFormText(const QString &text)
{
    FormText f;
    QXmlStreamReader xml(text);
    QString property, field;
    QColor color;
    // Counts open elements and is raised before it is tested, so the outermost element sees 1.
    int depth = 0;
    // atEnd() also turns true after a parse error, so malformed text ends the loop too.
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == QLatin1String("widget")) {
                if (depth != 1)
                    f.error = "nested widget";
                f.className = xml.attributes().value("class").toString();
                f.objectName = xml.attributes().value("name").toString();
            } else if (xml.name() == QLatin1String("property")) {
                property = xml.attributes().value("name").toString();
                // The geometry goes into its own member; listing it here as well would put it in
                // every row's expected properties.
                if (property != QLatin1String("geometry"))
                    f.properties << property;
            } else {
                // Also takes rect and color, which does no harm: only whitespace follows their
                // start tags, and that is skipped below.
                field = xml.name().toString();
            }
            break;
        case QXmlStreamReader::Characters: {
            // The line break and indentation after an end tag are character data too, and field
            // still names the element just closed. Without this check the whitespace after
            // </width> would convert to 0 and overwrite a width of 200.
            if (xml.isWhitespace())
                break;
            const int v = xml.text().toInt();
            // moveLeft() and moveTop() keep the size, and setWidth() and setHeight() keep the
            // corner, so the four values may come in any order. setLeft() would change the width
            // instead.
            if (field == "x")
                f.geometry.moveLeft(v);
            else if (field == "y")
                f.geometry.moveTop(v);
            else if (field == "width")
                f.geometry.setWidth(v);
            else if (field == "height")
                f.geometry.setHeight(v);
            else if (field == "red")
                color.setRed(v);
            else if (field == "green")
                color.setGreen(v);
            else if (field == "blue")
                color.setBlue(v);
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            // By now the channels have been read, and property still names the enclosing property,
            // since only a start tag changes it.
            if (xml.name() == QLatin1String("color"))
                f.colors.insert(property, color);
            break;
        default:
            break;
        }
    }
    // A parser error replaces an earlier "nested widget" message.
    if (xml.hasError())
        f.error = xml.errorString();
    return f;
}

} // namespace

class TestVexaPlugins : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void metaData();
    void oneCollectionUntilItIsDeleted();
    void collectionListsTheFourteenInOrder();
    void plugins_data();
    void plugins();
    void formTextLayout();
    void iconResources_data();
    void iconResources();

private:
    // Loaded once in initTestCase() and not unloaded by any test; iconResources() relies on that
    // as much as the plugin tests do.
    QPluginLoader m_loader;
};

// If this fails, QtTest runs none of the other tests, so they may assume a loaded library.
void TestVexaPlugins::initTestCase()
{
    m_loader.setFileName(builtLibrary());
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
}

void TestVexaPlugins::metaData()
{
    const QJsonObject md = m_loader.metaData();
    QCOMPARE(md.value("IID").toString(),
             QStringLiteral("org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface"));
    QCOMPARE(md.value("className").toString(), QStringLiteral("VexaPlugins"));
    // Qt 5.15 records the major and minor version it was built with.
    QCOMPARE(md.value("version").toInt(), QT_VERSION_CHECK(QT_VERSION_MAJOR, QT_VERSION_MINOR, 0));
    // No metadata file: nothing of our own (Qt 5.15 leaves the key out).
    QVERIFY(md.value("MetaData").toObject().isEmpty());
#ifdef QT_NO_DEBUG
    // The default of true makes a missing key fail the test instead of passing as a release build.
    QCOMPARE(md.value("debug").toBool(true), false);
#endif
}

void TestVexaPlugins::oneCollectionUntilItIsDeleted()
{
    // A QPointer turns null when its object is destroyed, which is how the deletion below is
    // observed.
    QPointer<QObject> first = m_loader.instance();
    QVERIFY(first);
    QCOMPARE(m_loader.instance(), first.data());
    QVERIFY(qobject_cast<QDesignerCustomWidgetCollectionInterface *>(first));
    // qt_metacast() goes by string: the class's own name, the interface's C++ name and the
    // interface's identifier must each be answered.
    for (const char *name : {"VexaPlugins", "QDesignerCustomWidgetCollectionInterface",
                             "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface"})
        QVERIFY2(first->qt_metacast(name), name);
    // With no parent, nothing else deletes the collection when this test does.
    QVERIFY(!first->parent());

    // The entry point itself, as Designer calls it.
    using Instance = QObject *(*)();
    // The temporary QLibrary refers to the file already loaded, and its destructor doesn't unload
    // it, so the function pointer stays valid.
    const auto instance = Instance(QLibrary(builtLibrary()).resolve("qt_plugin_instance"));
    QVERIFY(instance);
    QCOMPARE(instance(), first.data());

    // Deleting the collection deletes its plugins; the next call makes a new one.
    QPointer<QObject> firstPlugin = first->children().value(0);
    QVERIFY(firstPlugin);
    delete first.data();
    QVERIFY(!first);
    QVERIFY(!firstPlugin);
    QPointer<QObject> second = instance();
    QVERIFY(second);
    // The loader must hand out the new object too, not the address of the deleted one.
    QCOMPARE(m_loader.instance(), second.data());
    QCOMPARE(
        qobject_cast<QDesignerCustomWidgetCollectionInterface *>(second)->customWidgets().size(),
        14);
}

void TestVexaPlugins::collectionListsTheFourteenInOrder()
{
    QObject *object = m_loader.instance();
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(object);
    QVERIFY(collection);
    const QList<QDesignerCustomWidgetInterface *> widgets = collection->customWidgets();
    // A second call must return the same pointers, not freshly made plugins.
    QCOMPARE(collection->customWidgets(), widgets);
    QStringList names;
    for (QDesignerCustomWidgetInterface *w : widgets)
        names << w->name();
    QCOMPARE(names, plotdeck4Widgets());
    // The plugins are the collection's children, created in the list's order.
    const QObjectList children = object->children();
    QCOMPARE(children.size(), 14);
    // A child is a QObject pointer and a list entry an interface pointer, and the two may differ
    // in address within one object. qt_metacast() gives the interface part of the child, so the
    // addresses can be compared.
    for (int i = 0; i < 14; ++i)
        QCOMPARE(children.at(i)->qt_metacast("QDesignerCustomWidgetInterface"),
                 static_cast<void *>(widgets.at(i)));
}

void TestVexaPlugins::plugins_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("includeFile");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("properties");
    const QSize chart(200, 200);
    // Led is the only row with properties beyond the geometry, so it is the only one for which
    // plugins() has colours to set.
    QTest::newRow("Led") << "Led"
                         << "led.h"
                         << "led" << QSize(25, 25)
                         << QStringList({"m_Color", "m_ColorDark", "m_ColorBorder"});
    QTest::newRow("CurvePlot") << "CurvePlot"
                               << "curveplot.h"
                               << "curveplot" << chart << QStringList();
    QTest::newRow("PolarPlot") << "PolarPlot"
                               << "polarplot.h"
                               << "polarplot" << chart << QStringList();
    QTest::newRow("MultiPlot") << "MultiPlot"
                               << "multiplot.h"
                               << "multiplot" << QSize(350, 150) << QStringList();
    QTest::newRow("HistPlot") << "HistPlot"
                              << "histplot.h"
                              << "histplot" << chart << QStringList();
    QTest::newRow("BoxPlot") << "BoxPlot"
                             << "boxplot.h"
                             << "boxplot" << chart << QStringList();
    QTest::newRow("OnlineStrip") << "OnlineStrip"
                                 << "onlinestrip.h"
                                 << "onlinestrip" << QSize(400, 300) << QStringList();
    QTest::newRow("PixmapFrame") << "PixmapFrame"
                                 << "pixmapframe.h"
                                 << "pixmapframe" << chart << QStringList();
    QTest::newRow("TextLineFrame") << "TextLineFrame"
                                   << "textlineframe.h"
                                   << "textlineframe" << chart << QStringList();
    QTest::newRow("PowerGauge") << "PowerGauge"
                                << "powergauge.h"
                                << "powergauge" << chart << QStringList();
    QTest::newRow("GlStimuliFrame") << "GlStimuliFrame"
                                    << "glstimuliframe.h"
                                    << "glstimuliframe" << QSize(250, 100) << QStringList();
    // Not spelled like the class: uic makes the name a member of the form class.
    QTest::newRow("PositionSelector") << "PositionSelector"
                                      << "positionselector.h"
                                      << "positionSelector" << QSize(300, 50) << QStringList();
    QTest::newRow("PositionWidget") << "PositionWidget"
                                    << "positionwidget.h"
                                    << "positionwidget" << chart << QStringList();
    QTest::newRow("VisualTarget") << "VisualTarget"
                                  << "visualtarget.h"
                                  << "visualtarget" << QSize(25, 25) << QStringList();
}

void TestVexaPlugins::plugins()
{
    QFETCH(QString, name);
    QFETCH(QString, includeFile);
    QFETCH(QString, objectName);
    QFETCH(QSize, size);
    QFETCH(QStringList, properties);
    QDesignerCustomWidgetInterface *p = widgetPlugin(m_loader, name);
    QVERIFY(p);
    QCOMPARE(p->group(), QStringLiteral("VexaPlugins"));
    QCOMPARE(p->includeFile(), includeFile);
    QVERIFY(p->toolTip().isEmpty());
    QVERIFY(p->whatsThis().isEmpty());
    QVERIFY(p->codeTemplate().isEmpty());
    QVERIFY(!p->isContainer());
    QVERIFY(!p->icon().isNull());
    // An icon made from a file name isn't null even if the file is missing; asking for a pixmap
    // shows that an image was really found.
    QVERIFY(!p->icon().pixmap(32, 32).isNull());

    // Looks for the QObject behind the interface pointer, again by comparing the interface parts,
    // because qt_metacast() is a QObject method.
    QObject *object = nullptr;
    for (QObject *child : m_loader.instance()->children())
        if (child->qt_metacast("QDesignerCustomWidgetInterface") == static_cast<void *>(p))
            object = child;
    QVERIFY(object);
    for (const QString &cast : {name + "Plugin", QString("QDesignerCustomWidgetInterface"),
                                QString("org.qt-project.QDesignerCustomWidgetInterface")})
        QVERIFY2(object->qt_metacast(cast.toLatin1().constData()), qPrintable(cast));

    // Initialised once, whatever the form editor (Designer's or none).
    QVERIFY(!p->isInitialized());
    p->initialize(nullptr);
    QVERIFY(p->isInitialized());
    p->initialize(nullptr);
    QVERIFY(p->isInitialized());

    const FormText form = parseFormText(p->domXml());
    QVERIFY2(form.error.isEmpty(), qPrintable(form.error));
    QCOMPARE(form.className, name);
    QCOMPARE(form.objectName, objectName);
    // For 25 x 25 both sides have right and bottom at 24, as QRect counts its last pixel inside.
    QCOMPARE(form.geometry, QRect(QPoint(0, 0), size));
    QCOMPARE(form.properties, properties);

    QWidget parent;
    QWidget *child = p->createWidget(&parent);
    QVERIFY(child);
    QCOMPARE(child->metaObject()->className(), qPrintable(name));
    QCOMPARE(child->parentWidget(), &parent);
    // Without a parent the caller owns the widget, hence the delete at the end, while child goes
    // with parent. This one also takes the colours: setProperty() returns true only for a declared
    // property, and for an unknown name adds a dynamic one and returns false.
    QWidget *alone = p->createWidget(nullptr);
    QVERIFY(alone);
    QCOMPARE(alone->metaObject()->className(), qPrintable(name));
    QVERIFY(!alone->parentWidget());
    // The form text's properties are the widget's own.
    for (auto it = form.colors.cbegin(); it != form.colors.cend(); ++it)
        QVERIFY(alone->setProperty(qPrintable(it.key()), it.value()));
    delete alone;
}

// One element per line, indented by its depth, every line ended.
void TestVexaPlugins::formTextLayout()
{
    const QString curvePlot = widgetPlugin(m_loader, "CurvePlot")->domXml();
    QCOMPARE(curvePlot,
             QStringLiteral("<widget class=\"CurvePlot\" name=\"curveplot\">\n"
                            " <property name=\"geometry\">\n"
                            "  <rect>\n"
                            "   <x>0</x>\n"
                            "   <y>0</y>\n"
                            "   <width>200</width>\n"
                            "   <height>200</height>\n"
                            "  </rect>\n"
                            " </property>\n"
                            "</widget>\n"));
    QCOMPARE(curvePlot.size(), 184);

    const QString led = widgetPlugin(m_loader, "Led")->domXml();
    // The sum is 32 for the opening line, 128 for the geometry, 117, 121 and 121 for the three
    // colours and 10 for the closing line. It covers the parts of the text that aren't compared
    // literally below.
    QCOMPARE(led.size(), 529);
    QVERIFY(led.contains(" <property name=\"m_Color\">\n"
                         "  <color>\n"
                         "   <red>0</red>\n"
                         "   <green>255</green>\n"
                         "   <blue>0</blue>\n"
                         "  </color>\n"
                         " </property>\n"
                         " <property name=\"m_ColorDark\">\n"));
    const FormText form = parseFormText(led);
    QCOMPARE(form.colors.value("m_Color"), QColor(0, 255, 0));
    QCOMPARE(form.colors.value("m_ColorDark"), QColor(0, 128, 0));
    QCOMPARE(form.colors.value("m_ColorBorder"), QColor(0, 0, 0));
    QVERIFY(led.endsWith(" </property>\n</widget>\n"));
}

void TestVexaPlugins::iconResources_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    const QSize icon(32, 32);
    // These are the resource files' own names, which don't always match the object names:
    // histogram and stimuliframe here, histplot and glstimuliframe in the form texts.
    for (const char *xpm :
         {"led", "curveplot", "multiplot", "histogram", "onlinestrip", "pixmapframe", "powergauge",
          "stimuliframe", "positionselector", "positionwidget"})
        QTest::newRow(xpm) << QString(xpm) + ".xpm" << QByteArray("xpm") << icon;
    QTest::newRow("polarplot") << "polarplot.png" << QByteArray("png") << QSize(328, 314);
    QTest::newRow("boxplot") << "boxplot.png" << QByteArray("png") << QSize(64, 64);
    QTest::newRow("Target_icon") << "Target_icon.png" << QByteArray("png") << QSize(128, 128);
    QTest::newRow("emblem-unreadable") << "emblem-unreadable.png" << QByteArray("png") << icon;
}

// The library's resources are there once it is loaded.
void TestVexaPlugins::iconResources()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QImageReader reader(":/Main/resources/" + file);
    // Format and size are asked while the reader is still at the start of the image; the read()
    // after them shows that the pixels decode as well. A missing file already fails here, with an
    // empty format.
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.size(), size);
    QVERIFY(!reader.read().isNull());
}

// Provides the application object that the widgets and pixmaps made in plugins() need.
QTEST_MAIN(TestVexaPlugins)
#include "tst_vexaplugins.moc"
