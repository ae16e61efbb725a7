/*
 * Builds and checks a data-driven table of form properties. A test's _data function calls
 * addColumns() and then addRow() for each expectation; the test itself calls verify(), which
 * fetches the current row.
 */
#include "formproperties.h"

#include <QWidget>
#include <QtTest>

void FormProperties::addColumns()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
}

void FormProperties::addRow(const char *object, const char *property, const QVariant &value)
{
    QTest::addRow("%s.%s", object, property)
        << QString::fromLatin1(object) << QByteArray(property) << value;
}

void FormProperties::verify(QObject *window)
{
    QFETCH(QString, object);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);

    // findChild searches only below the window, so the window's own name is compared first.
    QObject *target
        = object == window->objectName() ? window : window->findChild<QObject *>(object);
    // On a failure these macros return from verify() only; the calling test function carries on,
    // with the failure recorded.
    QVERIFY2(target, qPrintable(object));
    QVariant actual = target->property(property.constData());
    QVERIFY2(actual.isValid(), property.constData());
    // A child of a disabled parent reads as disabled too, so the attribute set by an explicit
    // setEnabled(false) is asked instead.
    if (property == "enabled")
        actual = !static_cast<QWidget *>(target)->testAttribute(Qt::WA_ForceDisabled);
    // An enum property arrives as a variant of its own type and would not compare equal to an int
    // one.
    if (value.userType() == QMetaType::Int)
        actual = actual.toInt();
    QCOMPARE(actual, value);
}
