/*
 * Fills the data tables of data-driven Qt tests, one function per table. A test's _data function
 * calls one of them, which first declares the columns and then adds the rows; the test fetches the
 * values by column name, so names and types here must match its QFETCH lines. The functions are
 * inline so that several test sources can include them.
 */
#ifndef CURVEHITCASES_H
#define CURVEHITCASES_H

// Table rows shared by the tests of the curve plot and the polar plot, whose
// hit tests and mouse signals follow one rule.

#include <QPointF>
#include <QStringList>
#include <QVector>
#include <QtTest>

namespace CurveHitCases {

// A tolerance of -1 selects the default, which the rows pin to 10 pixels with the limit included:
// 10 is a hit and 12 is not.
inline void addDistanceRows()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QPoint>("offset"); // pixels from the pixel of (5, 5)
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("hit");
    const QVector<QPointF> line {{0, 5}, {10, 5}};
    QTest::newRow("9 px above a line") << line << QPoint(0, -9) << -1.0 << true;
    QTest::newRow("12 px above a line") << line << QPoint(0, 12) << -1.0 << false;
    QTest::newRow("exactly at tolerance") << line << QPoint(0, 10) << -1.0 << true;
    QTest::newRow("12 px with tolerance 12") << line << QPoint(0, 12) << 12.0 << true;
    // The best distance starts at twice the squared tolerance, so 0 finds nothing.
    QTest::newRow("tolerance 0 on the line") << line << QPoint(30, 0) << 0.0 << false;
    const QVector<QPointF> single {{5, 5}};
    // The distance is measured straight, not per axis: 6 and 8 give exactly 10, a hit, while 8 and
    // 8 give about 11.3, a miss.
    QTest::newRow("single point, 6 and 8 px") << single << QPoint(6, 8) << -1.0 << true;
    QTest::newRow("single point, 8 and 8 px") << single << QPoint(8, 8) << -1.0 << false;
    // Beyond a segment's end the distance is to the end point.
    const QVector<QPointF> segment {{0, 0}, {5, 5}};
    // Here 7 and 7 give about 9.9 and 8 and 8 about 11.3, on either side of the default.
    QTest::newRow("past the end, diagonal") << segment << QPoint(7, -7) << -1.0 << true;
    QTest::newRow("past the end, far") << segment << QPoint(8, -8) << -1.0 << false;
    QTest::newRow("second segment")
        << QVector<QPointF> {{0, 0}, {0, 5}, {10, 5}} << QPoint(40, 9) << -1.0 << true;
}

// toolTips runs parallel to names. The name found is the first in list order that passes both
// conditions, and empty means none.
inline void addSkipRows()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("toolTips");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("onlyWithToolTips");
    QTest::addColumn<QString>("found");
    const QStringList names {"21", "12", "1"};
    QTest::newRow("no filter") << names << QStringList {"", "", ""} << "" << false << "21";
    // Both "12" and "1" match, and the earlier one wins.
    QTest::newRow("filter 1.*") << names << QStringList {"", "", ""} << "1.*" << false << "12";
    QTest::newRow("filter matches whole name only")
        << names << QStringList {"", "", ""} << "2" << false << "";
    QTest::newRow("filter is case sensitive")
        << QStringList {"Sacc", "sacc"} << QStringList {"", ""} << "sacc" << false << "sacc";
    QTest::newRow("only with tool tips")
        << names << QStringList {"", "", "tip"} << "" << true << "1";
    QTest::newRow("no tool tips at all") << names << QStringList {"", "", ""} << "" << true << "";
}

inline void addMouseButtonRows()
{
    // The enum values are stored as int, so the test has to cast them back when it builds the
    // event.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("press left") << int(QEvent::MouseButtonPress) << int(Qt::LeftButton)
                                << int(Qt::NoModifier);
    QTest::newRow("press right with shift")
        << int(QEvent::MouseButtonPress) << int(Qt::RightButton) << int(Qt::ShiftModifier);
    QTest::newRow("release middle with ctrl")
        << int(QEvent::MouseButtonRelease) << int(Qt::MiddleButton) << int(Qt::ControlModifier);
    QTest::newRow("double click") << int(QEvent::MouseButtonDblClick) << int(Qt::LeftButton)
                                  << int(Qt::AltModifier | Qt::ShiftModifier);
}

} // namespace CurveHitCases

#endif // CURVEHITCASES_H
