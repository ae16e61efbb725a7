/*
 * Tests how signal names are matched to four eye position slots, and when the user has to confirm
 * the match. The byName rows cover the matching alone; the confirmation rows go through assign(),
 * which adds the setting and the case of a file with a single signal. Both are table driven and
 * compare whole Sources values.
 */
#include "eyesignalassignment.h"

#include <QtTest>

using EyeSignalAssignment::Sources;

// Lets QTest keep Sources in a data column; it has to stand before the first addColumn or QFETCH
// of that type.
Q_DECLARE_METATYPE(Sources)

// Which signals of a data file the Saccades browser takes for the eye
// positions, and when it asks the user to confirm.
class TestEyeSignalAssignment : public QObject
{
    Q_OBJECT
private slots:
    void byName_data();
    void byName();
    void confirmation_data();
    void confirmation();
};

void TestEyeSignalAssignment::byName_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<Sources>("sources");
    // Each entry is an index into the list of names, or -1 for an empty slot, in the order right
    // or single eye horizontal, vertical, left eye horizontal, vertical. In the row with both
    // eyes, {4, 1, 3, 0} puts name 4, the right horizontal, first.
    const Sources none {{-1, -1, -1, -1}};
    QTest::newRow("no signals") << QStringList() << none;
    QTest::newRow("one eye") << QStringList {"gyroscope - X", "eye movement - vertical",
                                             "eye movement - horizontal"}
                             << Sources {{2, 1, -1, -1}};
    QTest::newRow("eye position") << QStringList {"eye position"} << Sources {{0, -1, -1, -1}};
    QTest::newRow("capitals match nothing")
        << QStringList {"Eye movement - horizontal", "Eye movement - vertical"} << none;
    QTest::newRow("blanks simplified")
        << QStringList {"  eye \t position  ", "eye  movement -   vertical"}
        << Sources {{0, 1, -1, -1}};
    QTest::newRow("first of a name wins")
        << QStringList {"eye position", "eye position", "eye movement - horizontal"}
        << Sources {{0, -1, -1, -1}};
    QTest::newRow("first scheme only")
        << QStringList {"eye position", "right eye - vertical", "left eye - horizontal"}
        << Sources {{0, -1, -1, -1}};
    QTest::newRow("both eyes in any order")
        << QStringList {"left eye - vertical", "right eye - vertical", "light",
                        "left eye - horizontal", "right eye - horizontal"}
        << Sources {{4, 1, 3, 0}};
    // Without slot 0 from the first scheme, the second one starts from nothing.
    QTest::newRow("vertical alone falls to the second scheme")
        << QStringList {"eye movement - vertical", "right eye - horizontal"}
        << Sources {{1, -1, -1, -1}};
    QTest::newRow("left eye only") << QStringList {"left eye - horizontal", "left eye - vertical"}
                                   << Sources {{-1, -1, 0, 1}};
}

void TestEyeSignalAssignment::byName()
{
    QFETCH(QStringList, names);
    QFETCH(Sources, sources);
    QCOMPARE(EyeSignalAssignment::byName(names), sources);
}

void TestEyeSignalAssignment::confirmation_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("ask");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<Sources>("sources");
    const QStringList eye {"eye movement - horizontal", "eye movement - vertical"};
    QTest::newRow("found, setting on") << eye << true << true << Sources {{0, 1, -1, -1}};
    QTest::newRow("found, setting off") << eye << false << false << Sources {{0, 1, -1, -1}};
    // With nothing matched and more than one signal to choose from, the user is asked even though
    // the setting is off.
    QTest::newRow("nothing found among several")
        << QStringList {"a", "b"} << false << true << Sources {{-1, -1, -1, -1}};
    QTest::newRow("lone signal of any name")
        << QStringList {"whatever"} << false << false << Sources {{0, -1, -1, -1}};
    QTest::newRow("lone vertical signal takes slot 0")
        << QStringList {"eye movement - vertical"} << false << false
        << Sources {{0, -1, -1, -1}};
    // With the setting on, the lone signal is not placed in slot 0 by itself: the slots stay empty
    // and the choice is left to the user.
    QTest::newRow("lone signal, setting on")
        << QStringList {"whatever"} << true << true << Sources {{-1, -1, -1, -1}};
}

void TestEyeSignalAssignment::confirmation()
{
    QFETCH(QStringList, names);
    QFETCH(bool, ask);
    QFETCH(bool, confirm);
    QFETCH(Sources, sources);
    const EyeSignalAssignment::Assignment a = EyeSignalAssignment::assign(names, ask);
    QCOMPARE(a.confirm, confirm);
    QCOMPARE(a.sources, sources);
}

QTEST_APPLESS_MAIN(TestEyeSignalAssignment)
#include "tst_eyesignalassignment.moc"
