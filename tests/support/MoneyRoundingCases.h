#pragma once

#include <QString>
#include <QTest>

// Money amounts and their text with two decimals and grouping, worked out by
// hand: rounded half away from zero on the decimal value written here, never
// "-0,00". The numeric box, the grids and the report engine each run it.
inline void addMoneyRoundingRows()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.005 up") << 1.005 << QStringLiteral("1,01");
    QTest::newRow("0.285 up") << 0.285 << QStringLiteral("0,29");
    QTest::newRow("2.675 up") << 2.675 << QStringLiteral("2,68");
    QTest::newRow("-1.005 away from zero") << -1.005 << QStringLiteral("-1,01");
    QTest::newRow("1.004 down") << 1.004 << QStringLiteral("1,00");
    QTest::newRow("half a cent") << 0.005 << QStringLiteral("0,01");
    QTest::newRow("just below half a cent") << 0.00499999 << QStringLiteral("0,00");
    QTest::newRow("carry into the thousands") << 999.995 << QStringLiteral("1.000,00");
    QTest::newRow("millions") << 1234567.891 << QStringLiteral("1.234.567,89");
    QTest::newRow("1e15") << 1e15 << QStringLiteral("1.000.000.000.000.000,00");
    QTest::newRow("tiny") << 1e-10 << QStringLiteral("0,00");
    QTest::newRow("tiny negative") << -1e-10 << QStringLiteral("0,00");
}
