// Fixtures for the filters of the net billing window: rows that only its
// look-ups and checks need (docs/demo-data.md, "Filter fixtures").

#include "database/demo/BrazilianData.h"
#include "database/demo/DemoParts.h"

namespace korva::demo {

void writeFilterFixtures(DemoTables &t)
{
    // CT-e 901 of company 2, issued 10/03/2026: the company-0 row of the
    // company list lifts the CT-e look-up's company restriction and finds it;
    // company 9 does not. No trip, driver or vehicle: no report counts it.
    constexpr qint64 id = 901;
    const QDate issue(2026, 3, 10);
    QString cnpjDigits;
    brazil::cnpjFromRoot(23456789, 1, &cnpjDigits);
    CteRow c;
    c.id = id;
    c.empresa = 2;
    c.numero = id;
    c.serie = 2;
    c.chave = brazil::cteAccessKey(41, issue, cnpjDigits, 2, id, 41000901);
    c.emissao = issue;
    c.saida = issue;
    c.prestacao = issue.addDays(1);
    c.produto = QStringLiteral("FARELO DE SOJA");
    c.tomadorPapel = 4; // the explicit payer
    c.remetente = 11;   // COOPERATIVA AGRÍCOLA TERRA FIRME
    c.remetenteNome = QString::fromUtf8("COOPERATIVA AGRÍCOLA TERRA FIRME");
    c.destinatario = 14;
    c.destinatarioNome = QString::fromUtf8("TRADING ATLÂNTICO EXPORTAÇÃO LTDA");
    c.tomador = 15; // INDÚSTRIA DE RAÇÕES PAMPA LTDA
    c.emitente = 2;
    t.cte(c);

    // Trip 901, still open and on its way: no delivery or return date yet.
    // The trip check still finds it ("Emissão: 25/03/2026 - Entrega: ").
    TripRow trip;
    trip.id = 901;
    trip.situacao = QStringLiteral("A");
    trip.veiculo = 4;
    trip.emitente = 9;
    trip.emissao = QDate(2026, 3, 25);
    trip.saida = QDate(2026, 3, 25);
    t.viagem(trip);
    t.viagemMotorista(901, 901, 3);
}

} // namespace korva::demo
