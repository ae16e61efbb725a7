#ifndef SHOWNPOSITIONROWS_H
#define SHOWNPOSITIONROWS_H

// Rows of a point label at raw 1000 on signal 1, whose plot shows calibrated
// values (factor, offset, unit "deg") or raw ones, maybe moved to signal 2,
// whose plot shows millimetres (movedFactor, offset 0) or raw values
// (movedFactor 0): its position as each label editor shows it, the unit
// beside it once the signal is chosen, the raw value stored with the number
// left as shown, and the one stored after 250 is typed. Header only: the
// label editors live in libraries the support library does not link.

#include "positionscale.h"

#include <QtTest>

namespace ShownPositionRows {

inline void addColumns()
{
    QTest::addColumn<bool>("calibratedShown");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("offset");
    QTest::addColumn<QString>("dialogText"); // the label dialog's field
    QTest::addColumn<QString>("managerText"); // the labels manager's field
    QTest::addColumn<QString>("unitText");
    QTest::addColumn<double>("stored"); // 250 typed
    QTest::addColumn<bool>("moved");
    QTest::addColumn<double>("movedFactor");
    QTest::addColumn<double>("kept"); // the number left as shown
}

// Each row's name starts with the prefix; extra adds the caller's own
// columns to every row.
template<typename Extra> void addRows(const QString &prefix, Extra extra)
{
    const auto row = [&](const char *name) -> QTestData & {
        return extra(QTest::newRow(qPrintable(prefix + QLatin1String(name))));
    };
    row("calibrated shown, factor 2") << true << 2.0 << 0.0 << "500.000000"
                                      << "500"
                                      << "[deg]" << 500.0 << false << 0.0 << 1000.0;
    row("calibrated shown, factor 3, offset 7.5") << true << 3.0 << 7.5 << "330.833333"
                                                  << "330.833"
                                                  << "[deg]" << 757.5 << false << 0.0 << 1000.0;
    row("calibrated shown, factor -4, offset 2048") << true << -4.0 << 2048.0 << "262.000000"
                                                    << "262"
                                                    << "[deg]" << 1048.0 << false << 0.0 << 1000.0;
    row("raw shown, factor 2") << false << 2.0 << 0.0 << "1000.000000"
                               << "1000"
                               << "" << 250.0 << false << 0.0 << 1000.0;
    // 500 deg stays 500, now in the new signal's units.
    row("moved to a calibrated signal") << true << 2.0 << 0.0 << "500.000000"
                                        << "500"
                                        << "[mm]" << 12500.0 << true << 50.0 << 25000.0;
    row("moved to a raw signal") << true << 2.0 << 0.0 << "500.000000"
                                 << "500"
                                 << "" << 250.0 << true << 0.0 << 500.0;
}

inline void addRows()
{
    addRows(QString(), [](QTestData &data) -> QTestData & { return data; });
}

struct Row
{
    bool calibratedShown = false;
    double factor = 1.0;
    double offset = 0.0;
    QString dialogText;
    QString managerText;
    QString unitText;
    double stored = 0.0;
    bool moved = false;
    double movedFactor = 0.0;
    double kept = 0.0;

    // How the plot of the label's signal shows its position.
    PositionScale scale() const
    {
        return calibratedShown ? PositionScale(factor, offset, QStringLiteral("deg"))
                               : PositionScale();
    }
    // How the plots of signals 0 (raw), 1 and 2 show positions.
    QVector<PositionScale> scales() const
    {
        return {PositionScale(), scale(),
                movedFactor != 0.0 ? PositionScale(movedFactor, 0.0, QStringLiteral("mm"))
                                   : PositionScale()};
    }
    // The signal the label ends on.
    int signal() const { return moved ? 2 : 1; }
    // The manager's table: the position, then the unit when there is one.
    QString managerColumn(const QString &number) const
    {
        return unitText.isEmpty() ? number : number + QLatin1Char(' ') + unitText;
    }
};

// The current row; call inside the test function.
inline Row fetch()
{
    QFETCH(bool, calibratedShown);
    QFETCH(double, factor);
    QFETCH(double, offset);
    QFETCH(QString, dialogText);
    QFETCH(QString, managerText);
    QFETCH(QString, unitText);
    QFETCH(double, stored);
    QFETCH(bool, moved);
    QFETCH(double, movedFactor);
    QFETCH(double, kept);
    return {calibratedShown, factor, offset, dialogText,  managerText,
            unitText,        stored, moved,  movedFactor, kept};
}

} // namespace ShownPositionRows

#endif // SHOWNPOSITIONROWS_H
