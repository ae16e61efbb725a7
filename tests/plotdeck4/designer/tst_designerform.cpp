/*
 * Loads one form in initTestCase() and lets the later tests inspect the widget tree kept in
 * m_form. Widgets are reached by object name and Qt property alone, so no plotdeck4 header is
 * needed. loaderOffersEveryWidget() asks a fresh QUiLoader instead, and relies on the library
 * paths set at the start.
 */
#include "pluginfolder.h"

#include <QFile>
#include <QUiLoader>
#include <QtTest>

// Forms load plotdeck4's widgets through the plugin collection, as a program
// that reads Designer forms at run time does.
class TestDesignerForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void loaderOffersEveryWidget();
    void formCreatesEveryWidget_data();
    void formCreatesEveryWidget();
    void formSetsTheWidgetsProperties();

private:
    PluginFolder m_folder;
    // Declared after m_folder and so destroyed before it: the widgets go before the folder is
    // removed.
    QScopedPointer<QWidget> m_form;
};

void TestDesignerForm::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // The loader looks in designer/ below each library path: only ours here.
    QCoreApplication::setLibraryPaths({m_folder.path()});
    // Constructed only after the library paths are set, because a QUiLoader derives its plugin
    // paths from them in its constructor.
    QUiLoader loader;
    QFile file(formWithEveryWidget());
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_form.reset(loader.load(&file));
    QVERIFY2(m_form, qPrintable(loader.errorString()));
}

void TestDesignerForm::loaderOffersEveryWidget()
{
    QUiLoader loader;
    const QStringList available = loader.availableWidgets();
    for (const QString &name : plotdeck4Widgets())
        QVERIFY2(available.contains(name), qPrintable(name));
}

void TestDesignerForm::formCreatesEveryWidget_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("className");
    // The row for "PositionSelector" looks up "positionSelector", the one for "Led" looks up
    // "led".
    for (const QString &name : plotdeck4Widgets())
        QTest::newRow(qPrintable(name)) << defaultObjectName(name) << name;
}

// A widget the loader could not create would stand in as its base class.
void TestDesignerForm::formCreatesEveryWidget()
{
    QFETCH(QString, objectName);
    QFETCH(QString, className);
    QVERIFY(m_form);
    QWidget *w = m_form->findChild<QWidget *>(objectName);
    QVERIFY(w);
    QCOMPARE(w->metaObject()->className(), qPrintable(className));
    // findChild() searches all levels, so this adds that the widget sits directly on the form.
    QCOMPARE(w->parentWidget(), m_form.data());
    QCOMPARE(w->size(), QSize(190, 150));
}

void TestDesignerForm::formSetsTheWidgetsProperties()
{
    QVERIFY(m_form);
    QWidget *led = m_form->findChild<QWidget *>("led");
    QVERIFY(led);
    // A property the widget lacks would read as an invalid QVariant, which converts to an invalid
    // colour, an empty string or 0 and so fails the comparison.
    QCOMPARE(led->property("m_Color").value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(led->property("m_ColorDark").value<QColor>(), QColor(128, 0, 0));
    QCOMPARE(led->property("m_ColorBorder").value<QColor>(), QColor(0, 0, 255));
    QWidget *line = m_form->findChild<QWidget *>("textlineframe");
    QCOMPARE(line->property("m_sTextLine").toString(), QStringLiteral("Fixation"));
    QCOMPARE(line->property("m_nTextWidth").toInt(), 150);
    QCOMPARE(m_form->findChild<QWidget *>("pixmapframe")->property("m_nRotation").toInt(), 90);
}

QTEST_MAIN(TestDesignerForm)
#include "tst_designerform.moc"
