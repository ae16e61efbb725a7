#include "designerproperties.h"
#include "pluginfolder.h"
#include "ui_allproperties.h"
#include "ui_allwidgets.h"

#include <QFile>
#include <QMetaProperty>
#include <QPixmap>
#include <QUiLoader>
#include <QtTest>

// A project that uses the widgets compiles its forms with uic. The form of
// every widget with all its designable properties (written by
// vexa_formwriter from the widgets themselves) went through uic and was
// compiled into this test against the library; here it is set up and drawn.
// The same form loaded at run time is the reference for what the compiled
// one must set, and a fresh widget for what it must change.
class TestUicForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void formHoldsEveryWidget_data();
    void formHoldsEveryWidget();
    void compiledFormSetsEveryProperty_data();
    void compiledFormSetsEveryProperty();
    void compiledFormDrawsEveryWidget_data();
    void compiledFormDrawsEveryWidget();
    void projectFormCompiles();

private:
    PluginFolder m_folder;
    QWidget m_compiled;
    Ui::AllProperties m_ui;
    QScopedPointer<QWidget> m_loaded;
};

namespace {

// Pixmaps compare by their pixels, everything else as variants.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.userType() == QMetaType::QPixmap && b.userType() == QMetaType::QPixmap)
        return a.value<QPixmap>().toImage() == b.value<QPixmap>().toImage();
    return a == b;
}

QString text(const QVariant &v)
{
    if (v.userType() == QMetaType::QPixmap) {
        const QSize s = v.value<QPixmap>().size();
        return QStringLiteral("pixmap %1 x %2").arg(s.width()).arg(s.height());
    }
    if (v.userType() == QMetaType::QFont)
        return v.value<QFont>().toString();
    return v.toString();
}

void addWidgetRows()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("objectName");
    for (const QString &name : plotdeck4Widgets())
        QTest::newRow(qPrintable(name)) << name << defaultObjectName(name);
}

} // namespace

void TestUicForm::initTestCase()
{
    m_ui.setupUi(&m_compiled);
    QVERIFY(m_folder.isValid());
    QCoreApplication::setLibraryPaths({m_folder.path()});
    QUiLoader loader;
    QFile file(QStringLiteral(UIC_FORM));
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_loaded.reset(loader.load(&file));
    QVERIFY2(m_loaded, qPrintable(loader.errorString()));
}

void TestUicForm::formHoldsEveryWidget_data()
{
    addWidgetRows();
}

void TestUicForm::formHoldsEveryWidget()
{
    QFETCH(QString, className);
    QFETCH(QString, objectName);
    QWidget *w = m_compiled.findChild<QWidget *>(objectName);
    QVERIFY(w);
    QCOMPARE(w->metaObject()->className(), qPrintable(className));
    QCOMPARE(w->parentWidget(), &m_compiled);
    // The generated members carry the default names.
    const QList<QWidget *> members = {m_ui.led,         m_ui.curveplot,     m_ui.polarplot,
                                      m_ui.multiplot,   m_ui.histplot,      m_ui.boxplot,
                                      m_ui.onlinestrip, m_ui.pixmapframe,   m_ui.textlineframe,
                                      m_ui.powergauge,  m_ui.glstimuliframe, m_ui.positionSelector,
                                      m_ui.positionwidget, m_ui.visualtarget};
    QVERIFY(members.contains(w));
}

void TestUicForm::compiledFormSetsEveryProperty_data()
{
    addWidgetRows();
}

void TestUicForm::compiledFormSetsEveryProperty()
{
    QFETCH(QString, className);
    QFETCH(QString, objectName);
    QWidget *compiled = m_compiled.findChild<QWidget *>(objectName);
    QWidget *loaded = m_loaded->findChild<QWidget *>(objectName);
    QVERIFY(compiled && loaded);
    QUiLoader loader;
    QScopedPointer<QWidget> fresh(loader.createWidget(className));
    QVERIFY(fresh);
    const QList<QMetaProperty> properties = formProperties(compiled->metaObject());
    QVERIFY(!properties.isEmpty());
    for (const QMetaProperty &p : properties) {
        const QVariant value = p.read(compiled);
        QVERIFY2(sameValue(value, p.read(loaded)),
                 qPrintable(QStringLiteral("%1: %2 compiled, %3 loaded")
                                .arg(p.name(), text(value), text(p.read(loaded)))));
        QVERIFY2(!sameValue(value, p.read(fresh.data())),
                 qPrintable(QStringLiteral("%1 left at %2").arg(p.name(), text(value))));
    }
}

void TestUicForm::compiledFormDrawsEveryWidget_data()
{
    addWidgetRows();
}

void TestUicForm::compiledFormDrawsEveryWidget()
{
    QFETCH(QString, objectName);
    m_compiled.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_compiled));
    QWidget *w = m_compiled.findChild<QWidget *>(objectName);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    const QImage image = w->grab().toImage();
    QVERIFY(!image.isNull());
    // The form's flags hide much of what a widget shows by default, but
    // every widget paints something over the form's own background.
    const QRgb form = m_compiled.palette().color(QPalette::Window).rgb();
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y)
        for (int x = 0; x < image.width() && !drawn; ++x)
            drawn = image.pixel(x, y) != form;
    QVERIFY(drawn);
}

// The form the Designer tests load compiles too, and sets what it says.
void TestUicForm::projectFormCompiles()
{
    QWidget form;
    Ui::AllWidgets ui;
    ui.setupUi(&form);
    QCOMPARE(ui.led->color(), QColor(255, 0, 0));
    QCOMPARE(ui.led->colorDark(), QColor(128, 0, 0));
    QCOMPARE(ui.led->colorBorder(), QColor(0, 0, 255));
    QCOMPARE(ui.textlineframe->textLine(), QStringLiteral("Fixation"));
    QCOMPARE(ui.textlineframe->textWidth(), 150);
    QCOMPARE(ui.pixmapframe->rotation(), 90);
    QCOMPARE(ui.positionSelector->parentWidget(), &form);
}

QTEST_MAIN(TestUicForm)
#include "tst_uicform.moc"
