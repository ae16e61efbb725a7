#ifndef SHOWNPOSITIONROWS_H
#define SHOWNPOSITIONROWS_H

// Rows of a point label at raw 1000 on a signal whose plot shows calibrated
// values (factor, offset, unit "deg") or raw ones: its position as each label
// editor shows it, the unit beside it, and the raw value stored after 250 is
// typed. Header only: the label editors live in libraries the support
// library does not link.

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
    QTest::addColumn<double>("stored");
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
                                      << "[deg]" << 500.0;
    row("calibrated shown, factor 3, offset 7.5") << true << 3.0 << 7.5 << "330.833333"
                                                  << "330.833"
                                                  << "[deg]" << 757.5;
    row("calibrated shown, factor -4, offset 2048") << true << -4.0 << 2048.0 << "262.000000"
                                                    << "262"
                                                    << "[deg]" << 1048.0;
    row("raw shown, factor 2") << false << 2.0 << 0.0 << "1000.000000"
                               << "1000"
                               << "" << 250.0;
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

    // How the plot of the label's signal shows its position.
    PositionScale scale() const
    {
        return calibratedShown ? PositionScale(factor, offset, QStringLiteral("deg"))
                               : PositionScale();
    }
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
    return {calibratedShown, factor, offset, dialogText, managerText, unitText, stored};
}

} // namespace ShownPositionRows

#endif // SHOWNPOSITIONROWS_H
