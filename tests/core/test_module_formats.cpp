/*
 * Tests the number and date texts produced by korva::moduleFormats(). Each data slot fills a table
 * of rows, and the matching test slot reads one row at a time through QFETCH. Parsing takes a
 * comma as the decimal separator. Formatting groups thousands with dots, and dates read
 * day/month/year. The money rows come from addMoneyRoundingRows(), which
 * TestQuery::gridMoneyRounding also uses, so the formatter and the query grid must produce the
 * same texts for the same values.
 */
#include "core/ModuleFormats.h"
#include "support/MoneyRoundingCases.h"

#include <QTest>

class TestModuleFormats : public QObject
{
    Q_OBJECT

private slots:
    void parseNumber_data();
    void parseNumber();
    void formatNumber_data();
    void formatNumber();
    void moneyRounding_data() { addMoneyRoundingRows(); }
    void moneyRounding();
    void dates();
};

void TestModuleFormats::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "7" << true << 7.0;
    QTest::newRow("decimal comma") << "2,5" << true << 2.5;
    QTest::newRow("negative") << "-3" << true << -3.0;
    // With a comma as the decimal separator, "1.5" has to be refused; it must not be read as 1.5
    // or 15.
    QTest::newRow("dot is not the decimal separator") << "1.5" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
}

void TestModuleFormats::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    double v = 0;
    // v is checked only when parsing succeeds; on failure only the false result is asserted.
    QCOMPARE(korva::moduleFormats().parseNumber(text, &v), ok);
    if (ok)
        QCOMPARE(v, value);
}

void TestModuleFormats::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouped two decimals") << 1234.5 << 2 << true << "1.234,50";
    // -1234567.891 rounds to -1234567,89 at two decimals, and its integer part is grouped by
    // threes.
    QTest::newRow("millions") << -1234567.891 << 2 << true << "-1.234.567,89";
    QTest::newRow("no grouping") << 1234.5 << 1 << false << "1234,5";
    QTest::newRow("whole") << 1000.0 << 0 << true << "1.000";
    // -0.001 rounds to zero at two decimals, and the expected text carries no minus sign.
    QTest::newRow("negative zero after rounding") << -0.001 << 2 << true << "0,00";
}

void TestModuleFormats::formatNumber()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(bool, grouped);
    QFETCH(QString, text);
    QCOMPARE(korva::moduleFormats().formatNumber(value, decimals, grouped), text);
}

void TestModuleFormats::moneyRounding()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    // Amounts use two decimals with grouping, the same settings the grid test passes to its
    // column.
    QCOMPARE(korva::moduleFormats().formatNumber(value, 2, true), text);
}

void TestModuleFormats::dates()
{
    QCOMPARE(korva::moduleFormats().formatDate(QDate(2026, 3, 9)), QStringLiteral("09/03/2026"));
    // An invalid QDate formats to an empty string.
    QCOMPARE(korva::moduleFormats().formatDate(QDate()), QString());
}

QTEST_GUILESS_MAIN(TestModuleFormats)
#include "test_module_formats.moc"
