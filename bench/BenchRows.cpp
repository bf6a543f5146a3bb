/*
 * Builds benchmark cells deterministically from the row number alone. value multiplies the row by
 * a constant in wrapping unsigned arithmetic to get h. Different bit shifts of h then pick the
 * city, company, product and amounts, so neighbouring columns vary independently and any cell can
 * be recomputed without stored data. plainText is the reference text for each cell, and the
 * DataCursor overrides just step a row counter over value.
 */
#include "BenchRows.h"

namespace {
const QStringList kCities = {QStringLiteral("CURITIBA/PR"),  QStringLiteral("SAO PAULO/SP"),
                             QStringLiteral("JOINVILLE/SC"), QStringLiteral("LONDRINA/PR"),
                             QStringLiteral("CAMPINAS/SP"),  QStringLiteral("PORTO ALEGRE/RS"),
                             QStringLiteral("CASCAVEL/PR"),  QStringLiteral("BLUMENAU/SC")};
const QStringList kCompanies = {
    QStringLiteral("TRANSPORTES ALFA LTDA"), QStringLiteral("COMERCIAL BETA S/A"),
    QStringLiteral("INDUSTRIA GAMA LTDA"),   QStringLiteral("COOPERATIVA DELTA"),
    QStringLiteral("DISTRIBUIDORA EPSILON"), QStringLiteral("AGRO ZETA LTDA")};
const QStringList kProducts = {QStringLiteral("SOJA"), QStringLiteral("MILHO"),
                               QStringLiteral("FERTILIZANTE"), QStringLiteral("CARGA GERAL")};
} // namespace

QStringList BenchRows::columns()
{
    return {QStringLiteral("DATA"),           QStringLiteral("VIAGEM"),
            QStringLiteral("DOCUMENTO"),      QStringLiteral("PLACA"),
            QStringLiteral("ORIGEM"),         QStringLiteral("DESTINO"),
            QStringLiteral("EXPEDIDOR"),      QStringLiteral("RECEBEDOR"),
            QStringLiteral("PRODUTO"),        QStringLiteral("PESO_BRUTO"),
            QStringLiteral("PESO_LIQUIDO"),   QStringLiteral("VALOR_FRETE"),
            QStringLiteral("VALOR_DEDUCAO"),  QStringLiteral("PERCENTUAL"),
            QStringLiteral("VALOR_COMISSAO"), QStringLiteral("FATURAMENTO"),
            QStringLiteral("GRATIFICACAO"),   QStringLiteral("CODIGO"),
            QStringLiteral("MOTORISTA")};
}

QVariant BenchRows::value(int row, int column)
{
    // Unsigned multiplication wraps modulo 2^32. For row 1, h is 2654435761, and (h >> 3) % 8 is
    // 6, so ORIGEM is kCities[6], "CASCAVEL/PR".
    const unsigned h = unsigned(row) * 2654435761u;
    switch (column) {
    case 0:
        // Dates repeat every 365 rows: row 365 gets row 0's date.
        return QDate(2026, 1, 1).addDays(row % 365);
    case 1:
        // A trip spans 7 rows: rows 0 to 6 are trip 50000 and row 7 is 50001.
        return qint64(50000 + row / 7);
    case 2:
        return qint64(700000 + row);
    case 3:
        // The plate number always falls in 1000 to 9999.
        return QStringLiteral("ABC%1").arg(1000 + (h >> 8) % 9000);
    case 4:
        return kCities[(h >> 3) % 8];
    case 5:
        return kCities[(h >> 6) % 8];
    case 6:
        return kCompanies[(h >> 9) % 6];
    case 7:
        return kCompanies[(h >> 12) % 6];
    case 8:
        return kProducts[(h >> 15) % 4];
    case 9:
        // Steps of 0.1 from the base; PESO_BRUTO ranges from 27000.5 to 37000.4.
        return 27000.5 + (h % 100000) / 10.0;
    case 10:
        return 26000.25 + (h % 90000) / 10.0;
    case 11:
        return 1000 + (h % 1000000) / 100.0;
    case 12:
        return (h % 5000) / 100.0;
    case 13:
        return 10.0 + (h % 400) / 100.0;
    case 14:
        return 100 + (h % 100000) / 100.0;
    case 15:
        return 900 + (h % 800000) / 100.0;
    case 16:
        return (h % 20000) / 100.0;
    case 17:
        // The driver changes every 500 rows: rows 0 to 499 are driver 100 and row 500 is driver
        // 101.
        return qint64(100 + row / 500);
    case 18:
        // Both %1 take the same argument, giving for example "100 - MOTORISTA 100".
        return QStringLiteral("%1 - MOTORISTA %1").arg(100 + row / 500);
    }
    // A column outside 0 to 18 gives an invalid QVariant, which plainText turns into an empty
    // string.
    return {};
}

QString BenchRows::plainText(int row, int column)
{
    const QVariant v = value(row, column);
    switch (v.typeId()) {
    case QMetaType::Double:
        // The two weights (columns 9 and 10) get three decimals, and every other double gets two.
        return QString::number(v.toDouble(), 'f', column == 9 || column == 10 ? 3 : 2);
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default:
        // Integers and strings use QVariant's own conversion.
        return v.toString();
    }
}
