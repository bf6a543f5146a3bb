/*
 * Checks DisplayFormat::format against expected strings through data-driven QTest rows. It covers
 * number masks with sections, grouping, fixed and optional digits and quoted literals, the shared
 * money rounding cases under #,##0.00, date and time masks, and text, null and integer values.
 * Every row uses default FormatSymbols, and otherSeparators shows that the separators come from
 * those symbols, not from the mask.
 */
#include "engine/format/DisplayFormat.h"
#include "support/MoneyRoundingCases.h"

#include <QTest>

using korva::DisplayFormat;
using korva::FormatSymbols;

// The display formats the module's reports use, value by value, with the
// module's separators (',' decimal, '.' thousands).
class TestDisplayFormat : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void moneyRounding_data() { addMoneyRoundingRows(); }
    void moneyRounding();
    void dates_data();
    void dates();
    void otherSeparators();
};

// A mask has up to three sections separated by ';', for positive, negative and zero; the negative
// section writes its own sign.
void TestDisplayFormat::numbers_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    const QString money = QStringLiteral("#,0.00;-#,0.00");
    QTest::newRow("money") << money << 1234.5 << "1.234,50";
    QTest::newRow("money millions") << money << 1234567.891 << "1.234.567,89";
    QTest::newRow("money negative") << money << -1234.5 << "-1.234,50";
    QTest::newRow("money zero") << money << 0.0 << "0,00";
    QTest::newRow("money below one") << money << 0.5 << "0,50";
    // As doubles, 2.675 and 1.005 are stored just below their written values, so these rows expect
    // rounding of the decimal value as written, half up.
    QTest::newRow("money rounds half up") << money << 2.675 << "2,68";
    QTest::newRow("money 1.005") << money << 1.005 << "1,01";
    // -0.004 rounds to zero and prints without a sign, while -0.005 rounds away from zero to
    // -0,01.
    QTest::newRow("money tiny negative is zero") << money << -0.004 << "0,00";
    QTest::newRow("money negative rounding") << money << -0.005 << "-0,01";
    // Rounding carries through every digit and adds a thousands group.
    QTest::newRow("money carry") << money << 999999.995 << "1.000.000,00";
    // 0.1 + 0.2 is 0.30000000000000004 as a double and must still print as 0,30.
    QTest::newRow("money float noise") << money << 0.1 + 0.2 << "0,30";
    QTest::newRow("money exactly a thousand") << money << 1000.0 << "1.000,00";
    QTest::newRow("money hundred") << money << 100.0 << "100,00";

    const QString weight = QStringLiteral("#,0.000;-#,0.000");
    QTest::newRow("weight") << weight << 27450.5 << "27.450,500";
    // Three places: -0.0125 rounds away from zero to -0,013.
    QTest::newRow("weight negative") << weight << -0.0125 << "-0,013";

    const QString percent = QStringLiteral("#0.00 \"%\"");
    QTest::newRow("percent") << percent << 12.5 << "12,50 %";
    QTest::newRow("percent zero") << percent << 0.0 << "0,00 %";
    // Without a ',' in the mask there is no grouping.
    QTest::newRow("percent no grouping") << percent << 1234.5 << "1234,50 %";
    QTest::newRow("percent negative") << percent << -3.333 << "-3,33 %";

    const QString grouped = QStringLiteral("#,##0.00");
    QTest::newRow("grouped") << grouped << 1234.5 << "1.234,50";
    QTest::newRow("grouped small") << grouped << 5.0 << "5,00";
    // With one section, a negative value gets a '-' in front of the formatted number.
    QTest::newRow("grouped negative gets a sign") << grouped << -98765.432 << "-98.765,43";

    QTest::newRow("integer") << "0" << 42.4 << "42";
    QTest::newRow("integer rounds") << "0" << 42.5 << "43";
    QTest::newRow("integer negative") << "0" << -7.0 << "-7";
    QTest::newRow("integer zero") << "0" << 0.0 << "0";
    // "Total:" is copied as literal text, and the ',' after it still turns on grouping.
    QTest::newRow("literal then grouping") << "Total:,0" << 1234.0 << "Total:1.234";
    QTest::newRow("optional decimals") << "#,0.##" << 3.1 << "3,1";
    QTest::newRow("optional decimals none") << "#,0.##" << 3.0 << "3";
    // The third section replaces the number entirely when the value is zero.
    QTest::newRow("zero section") << "#,0.00;(#,0.00);-" << 0.0 << "-";
    QTest::newRow("negative section in brackets") << "#,0.00;(#,0.00);-" << -5.0 << "(5,00)";
    // Text in single quotes is literal; 2.25 rounds half up to 2,3.
    QTest::newRow("single quotes") << "0.0 'kg'" << 2.25 << "2,3 kg";
    QTest::newRow("leading zeros") << "000" << 7.0 << "007";
    // An empty mask prints the plain number with the decimal symbol and no trailing zeros.
    QTest::newRow("empty mask plain") << "" << 1234.5 << "1234,5";
    QTest::newRow("empty mask whole") << "" << 3.0 << "3";
}

void TestDisplayFormat::numbers()
{
    QFETCH(QString, mask);
    QFETCH(double, value);
    QFETCH(QString, text);
    // Default FormatSymbols give ',' as decimal and '.' as thousands, as the expected strings
    // show.
    QCOMPARE(DisplayFormat(mask).format(QVariant(value), FormatSymbols()), text);
}

// Rows come from addMoneyRoundingRows and are all formatted with #,##0.00.
void TestDisplayFormat::moneyRounding()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(DisplayFormat(QStringLiteral("#,##0.00")).format(QVariant(value), FormatSymbols()),
             text);
}

void TestDisplayFormat::dates_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    const QDateTime afternoon(QDate(2026, 3, 7), QTime(14, 5, 9));
    const QDateTime morning(QDate(2026, 12, 31), QTime(8, 30));
    // "nn" is minutes and "h" is the hour without a leading zero, so 8:30 stays one digit.
    QTest::newRow("print time") << "dd/mm/yyyy h:nn" << QVariant(afternoon) << "07/03/2026 14:05";
    QTest::newRow("print time morning")
        << "dd/mm/yyyy h:nn" << QVariant(morning) << "31/12/2026 8:30";
    QTest::newRow("date") << "dd/mm/yyyy" << QVariant(QDate(2026, 1, 2)) << "02/01/2026";
    QTest::newRow("date of a date time") << "dd/mm/yyyy" << QVariant(afternoon) << "07/03/2026";
    // "mm" right after an hour means minutes; elsewhere it means the month, as the next row shows.
    QTest::newRow("minutes after hours") << "hh:mm" << QVariant(afternoon) << "14:05";
    QTest::newRow("month not after hours") << "mm/yy" << QVariant(afternoon) << "03/26";
    QTest::newRow("short forms") << "d/m/yy" << QVariant(afternoon) << "7/3/26";
    QTest::newRow("seconds") << "hh:nn:ss" << QVariant(afternoon) << "14:05:09";
    // "mmmm" is the full month name, here in Portuguese.
    QTest::newRow("quoted text") << "dd 'de' mmmm" << QVariant(afternoon) << "07 de março";
    // am/pm switches to a 12-hour clock: 14:05 becomes 2:05 pm.
    QTest::newRow("am/pm") << "h:nn am/pm" << QVariant(afternoon) << "2:05 pm";
    // An empty mask picks a form by type: dd/mm/yyyy for a date, plus hh:nn:ss for a date time.
    QTest::newRow("empty mask date") << "" << QVariant(QDate(2026, 1, 2)) << "02/01/2026";
    QTest::newRow("empty mask date time") << "" << QVariant(afternoon) << "07/03/2026 14:05:09";
    // Text values pass through unchanged, and a null value gives an empty string.
    QTest::newRow("text is left alone")
        << "#,0.00" << QVariant(QStringLiteral("ABC-1234")) << "ABC-1234";
    QTest::newRow("null is empty") << "#,0.00" << QVariant() << "";
    QTest::newRow("integer value") << "#,0" << QVariant(qint64(1234567)) << "1.234.567";
    // An integer without a mask prints with no grouping.
    QTest::newRow("integer without mask") << "" << QVariant(qint64(1234567)) << "1234567";
}

// Same check as numbers, but the value column is a QVariant, so dates, text, null and integers can
// be passed.
void TestDisplayFormat::dates()
{
    QFETCH(QString, mask);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(DisplayFormat(mask).format(value, FormatSymbols()), text);
}

void TestDisplayFormat::otherSeparators()
{
    FormatSymbols english;
    english.decimal = QLatin1Char('.');
    english.thousands = QLatin1Char(',');
    // dateSeparator replaces '/' in date masks, so 4 May 2026 prints as 04-05-2026.
    english.dateSeparator = QLatin1Char('-');
    QCOMPARE(DisplayFormat(QStringLiteral("#,0.00;-#,0.00")).format(QVariant(-1234.5), english),
             QStringLiteral("-1,234.50"));
    QCOMPARE(
        DisplayFormat(QStringLiteral("dd/mm/yyyy")).format(QVariant(QDate(2026, 5, 4)), english),
        QStringLiteral("04-05-2026"));
}

QTEST_GUILESS_MAIN(TestDisplayFormat)
#include "test_display_format.moc"
