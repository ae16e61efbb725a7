#include "designerproperties.h"
#include "plotdeck4/boxplot.h"
#include "plotdeck4/curveplot.h"
#include "plotdeck4/histplot.h"
#include "plotdeck4/multiplot.h"
#include "plotdeck4/polarplot.h"
#include "pluginfolder.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QUiLoader>
#include <QtTest>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <cmath>
#include <limits>

// Every property a form or a caller can set on the fourteen widgets, as the
// plugin collection offers them, and QWidget's font and minimum size, set to
// the extremes of its type: the widget must take it or refuse it, hidden and
// shown, drawn at its size and tiny, and printed, and what it reads back must
// be a value it can draw. Each widget starts as the form with every property
// written by vexa_formwriter sets it up, so that it draws its content (a
// MultiPlot its plots and scales). The rows come from the widgets'
// meta-objects, so a property added later is swept without a row of its own.
class TestExtremeProperties : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyPropertyAtItsExtremes_data();
    void everyPropertyAtItsExtremes();

private:
    PluginFolder m_folder;
    QPluginLoader m_loader;
    // What the form sets on each widget class, in declaration order.
    QHash<QString, QVector<QPair<QByteArray, QVariant>>> m_formValues;
    QWidget m_host;
};

namespace {

using Extremes = QVector<QPair<QString, QVariant>>;

const int IntMin = std::numeric_limits<int>::min();
const int IntMax = std::numeric_limits<int>::max();

QFont fontOfPixels(int pixels)
{
    QFont f;
    f.setPixelSize(pixels);
    return f;
}

QFont fontOfPoints(int points)
{
    QFont f;
    f.setPointSize(points);
    return f;
}

QPen penOfWidth(double width)
{
    QPen pen(Qt::red);
    pen.setWidthF(width);
    return pen;
}

// The extremes of the property's type, each with its name.
Extremes extremes(const QMetaProperty &p)
{
    if (p.isFlagType())
        return {{"no flag", 0}, {"every bit", -1}};
    if (p.isEnumType()) {
        const QMetaEnum e = p.enumerator();
        const Extremes keys = {{"first key", e.value(0)}, {"last key", e.value(e.keyCount() - 1)}};
        // A number outside Qt's own enums (Qt::Orientation) is undefined
        // before any setter of ours runs: ours take any number.
        const bool qts = e.scope()[0] == 'Q';
        return qts ? keys : keys + Extremes {{"-1", -1}, {"INT_MIN", IntMin}, {"INT_MAX", IntMax}};
    }
    const double inf = std::numeric_limits<double>::infinity();
    switch (p.userType()) {
    case QMetaType::Bool:
        return {{"false", false}, {"true", true}};
    case QMetaType::Int:
        return {{"0", 0}, {"-1", -1}, {"INT_MIN", IntMin}, {"INT_MAX", IntMax}};
    case QMetaType::Double:
        return {{"0", 0.0},
                {"-1", -1.0},
                {"lowest", std::numeric_limits<double>::lowest()},
                {"max", std::numeric_limits<double>::max()},
                {"denorm_min", std::numeric_limits<double>::denorm_min()},
                {"NaN", std::numeric_limits<double>::quiet_NaN()},
                {"+inf", inf},
                {"-inf", -inf}};
    case QMetaType::QString:
        return {{"empty", QString()}, {"long", QString(10000, QLatin1Char('W'))}};
    case QMetaType::QColor:
        return {{"invalid", QColor()}, {"transparent", QColor(Qt::transparent)}};
    case QMetaType::QFont:
        return {{"1 pixel", fontOfPixels(1)},
                {"INT_MAX pixels", fontOfPixels(IntMax)},
                {"INT_MAX points", fontOfPoints(IntMax)}};
    case QMetaType::QSize:
        return {{"0 x 0", QSize(0, 0)},
                {"-1 x -1", QSize(-1, -1)},
                {"INT_MIN", QSize(IntMin, IntMin)},
                {"INT_MAX", QSize(IntMax, IntMax)}};
    case QMetaType::QPen:
        // Qt takes no wider pen, but one of a width that is not a number.
        return {{"cosmetic", penOfWidth(0)},
                {"widest", penOfWidth(32767)},
                {"NaN wide", penOfWidth(std::numeric_limits<double>::quiet_NaN())}};
    case QMetaType::QPixmap:
        return {{"null", QPixmap()}, {"1 x 1", QPixmap(1, 1)}};
    default:
        return {};
    }
}

// A value the widget can draw with: numbers finite, sizes within what a
// widget can be, pens of a width, fonts of a size. A widget's user property
// is its reading, which may be lost: not a finite number, drawn as none.
QString undrawable(const QMetaProperty &p, const QVariant &v)
{
    switch (p.userType()) {
    case QMetaType::Double:
        return std::isfinite(v.toDouble()) || p.isUser() ? QString() : QStringLiteral("not finite");
    case QMetaType::QSize: {
        const QSize s = v.toSize();
        const bool within = s.width() >= 0 && s.height() >= 0 && s.width() <= QWIDGETSIZE_MAX
            && s.height() <= QWIDGETSIZE_MAX;
        return within ? QString() : QStringLiteral("outside what a widget can be");
    }
    case QMetaType::QPen: {
        const double w = v.value<QPen>().widthF();
        return std::isfinite(w) && w >= 0 ? QString() : QStringLiteral("width not finite");
    }
    case QMetaType::QFont: {
        const QFont f = v.value<QFont>();
        return f.pixelSize() > 0 || f.pointSizeF() > 0 ? QString() : QStringLiteral("no size");
    }
    default:
        return QString();
    }
}

// Prints the widget on a PDF page the way its owner would: the charts
// through their own print (at twice the scale, so fonts and pens grow too),
// the others as rendered.
void print(QWidget *w)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    QPainter painter(&pdf);
    const QRect page = painter.viewport();
    if (auto *m = qobject_cast<MultiPlot *>(w))
        m->print(painter, page);
    else if (auto *c = qobject_cast<CurvePlot *>(w))
        c->print(painter, page, 2.0);
    else if (auto *pp = qobject_cast<PolarPlot *>(w))
        pp->print(painter, page, 2.0);
    else if (auto *h = qobject_cast<HistPlot *>(w))
        h->print(painter, page, 2.0);
    else if (auto *b = qobject_cast<BoxPlot *>(w))
        b->print(painter, page, 2.0);
    else
        w->render(&painter);
}

QSize formSize(const QString &domXml)
{
    const QRegularExpression width("<width>(\\d+)</width>"), height("<height>(\\d+)</height>");
    return QSize(width.match(domXml).captured(1).toInt(), height.match(domXml).captured(1).toInt());
}

} // namespace

void TestExtremeProperties::initTestCase()
{
    m_loader.setFileName(builtLibrary());
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    QVERIFY(widgetPlugin(m_loader, QStringLiteral("Led")));
    QVERIFY(m_folder.isValid());
    QCoreApplication::setLibraryPaths({m_folder.path()});
    QUiLoader loader;
    QFile file(QStringLiteral(UIC_FORM));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QScopedPointer<QWidget> form(loader.load(&file));
    QVERIFY2(form, qPrintable(loader.errorString()));
    for (const QString &className : plotdeck4Widgets()) {
        const QWidget *w = form->findChild<QWidget *>(defaultObjectName(className));
        QVERIFY2(w, qPrintable(className));
        for (const QMetaProperty &p : formProperties(w->metaObject()))
            m_formValues[className] << qMakePair(QByteArray(p.name()), p.read(w));
    }
    m_host.resize(500, 400);
    m_host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_host));
}

void TestExtremeProperties::everyPropertyAtItsExtremes_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    auto *collection
        = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(m_loader.instance());
    QVERIFY(collection);
    for (QDesignerCustomWidgetInterface *p : collection->customWidgets()) {
        QScopedPointer<QWidget> w(p->createWidget(nullptr));
        // Of QWidget's own, those a form sets that reach what the widget
        // draws and how large it is (where the widget has none of that name).
        const QMetaObject *mo = w->metaObject();
        QList<QMetaProperty> props = settableProperties(mo);
        for (const char *name : {"font", "minimumSize"})
            if (mo->indexOfProperty(name) < QWidget::staticMetaObject.propertyCount())
                props << mo->property(mo->indexOfProperty(name));
        for (const QMetaProperty &prop : qAsConst(props)) {
            const Extremes values = extremes(prop);
            QVERIFY2(!values.isEmpty(),
                     qPrintable(QStringLiteral("%1::%2 has a type without extremes (%3)")
                                    .arg(p->name(), prop.name(), prop.typeName())));
            for (const auto &v : values)
                QTest::addRow("%s %s %s", qPrintable(p->name()), prop.name(), qPrintable(v.first))
                    << p->name() << QString::fromLatin1(prop.name()) << v.second;
        }
    }
}

void TestExtremeProperties::everyPropertyAtItsExtremes()
{
    QFETCH(QString, className);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QDesignerCustomWidgetInterface *p = widgetPlugin(m_loader, className);
    QVERIFY(p);
    QScopedPointer<QWidget> w(p->createWidget(&m_host));
    for (const auto &set : m_formValues.value(className))
        if (set.first != property.toLatin1())
            w->setProperty(set.first, set.second);
    const QMetaObject *mo = w->metaObject();
    const QMetaProperty prop = mo->property(mo->indexOfProperty(qPrintable(property)));
    const QVariant initial = prop.read(w.data());
    const QSize size = formSize(p->domXml());
    w->resize(size);
    // What the form's cell shows of it: a widget may grow far past that.
    QImage cell(size, QImage::Format_ARGB32_Premultiplied);

    // Hidden, as a form sets it up.
    prop.write(w.data(), value);
    w->render(&cell);
    // Shown, as Designer's editor changes it; and in a window with room for
    // everything it shows (a MultiPlot's three plots and their scales).
    w->show();
    prop.write(w.data(), initial);
    prop.write(w.data(), value);
    QCoreApplication::processEvents();
    w->render(&cell);
    w->resize(640, 480);
    w->render(&cell);
    // A layout asks for these; the sanitizers see what they overflow.
    w->sizeHint();
    w->minimumSizeHint();
    // Tiny, where a layout has no room left.
    w->resize(8, 8);
    w->render(&cell);
    print(w.data());
    const QString fault = undrawable(prop, prop.read(w.data()));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(TestExtremeProperties)
#include "tst_extremeproperties.moc"
