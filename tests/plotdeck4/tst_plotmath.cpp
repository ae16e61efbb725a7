#include "plotdeck4/plotmath.h"

#include <QtTest>
#include <cmath>

class TestPlotMath : public QObject
{
    Q_OBJECT
private slots:
    void rounding_data();
    void rounding();
    void fastSqrtIsClose_data();
    void fastSqrtIsClose();
};

void TestPlotMath::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("down");
    QTest::addColumn<double>("up");
    QTest::newRow("positive") << 7.3 << 2.0 << 6.0 << 8.0;
    QTest::newRow("negative") << -7.3 << 2.0 << -8.0 << -6.0;
    QTest::newRow("on step") << 6.0 << 2.0 << 6.0 << 6.0;
    QTest::newRow("above half") << 7.9 << 2.0 << 6.0 << 8.0;
    QTest::newRow("fraction step") << 0.37 << 0.1 << 0.3 << 0.4;
    QTest::newRow("zero") << 0.0 << 5.0 << 0.0 << 0.0;
}

void TestPlotMath::rounding()
{
    QFETCH(double, value);
    QFETCH(double, step);
    QFETCH(double, down);
    QFETCH(double, up);
    QVERIFY(qAbs(roundDownToStep(value, step) - down) < 1e-9);
    QVERIFY(qAbs(roundUpToStep(value, step) - up) < 1e-9);
}

void TestPlotMath::fastSqrtIsClose_data()
{
    QTest::addColumn<float>("x");
    for (float x : {0.0f, 1e-4f, 1.0f, 2.0f, 100.0f, 12345.0f, 4.0e6f})
        QTest::newRow(qPrintable(QString::number(double(x)))) << x;
}

void TestPlotMath::fastSqrtIsClose()
{
    QFETCH(float, x);
    const float r = fastSqrt(x);
    QVERIFY(std::fabs(r - std::sqrt(x)) <= 1e-4f * std::sqrt(x) + 1e-7f);
}

QTEST_MAIN(TestPlotMath)
#include "tst_plotmath.moc"
