// Fixtures of the gross-billing bonus report beyond the March assessments:
// company 9 in May 2026 (docs/demo-data.md, "Bonus fixtures"). May keeps
// them out of every March and April figure the other fixtures promise.

#include "database/demo/BrazilianData.h"
#include "database/demo/DemoParts.h"

namespace korva::demo {

namespace {

QDate may(int day)
{
    return QDate(2026, 5, day);
}

// One CT-e on a trip of its own: driver, vehicle, the trip link with the
// freight used, commission 12 % of the freight.
struct MayTrip
{
    qint64 id; // trip and CT-e id
    qint64 driver;
    qint64 vehicle;
    int issueDay;
    qint64 freightCents;
};

constexpr MayTrip mayTrips[] = {
    {5001, 1, 1, 4, 200000},  // ANTONIO, SCANIA (category 1)
    {5002, 2, 1, 11, 300000}, // BRUNO, SCANIA (category 1)
    {5003, 2, 4, 18, 200000}, // BRUNO, VOLVO (category 2)
    {5004, 3, 4, 25, 400000}, // CLAUDIO, VOLVO (category 2)
};

// Link ids (CT-e drivers and vehicles, orders) far above the March fixtures'.
constexpr qint64 firstLink = 5000;

} // namespace

void writeBonusFixtures(DemoTables &t)
{
    QString cnpjDigits;
    brazil::cnpjFromRoot(98765432, 1, &cnpjDigits);
    qint64 link = firstLink;
    for (const MayTrip &m : mayTrips) {
        const QDate issue = may(m.issueDay);
        TripRow trip;
        trip.id = m.id;
        trip.veiculo = m.vehicle;
        trip.emitente = ids::fixtureCompany;
        trip.emissao = issue;
        trip.saida = issue;
        trip.entrega = issue.addDays(2);
        trip.retorno = issue.addDays(4);
        trip.faturamentoLiquidoCents = m.freightCents * 7 / 10;
        trip.gratificacaoCents = m.freightCents / 100;
        trip.percentualGratificacao = 10000;
        trip.percentualConsumo = 300000;
        t.viagem(trip);
        t.viagemMotorista(++link, m.id, m.driver);

        CteRow c;
        c.id = m.id;
        c.empresa = ids::fixtureCompany;
        c.viagem = m.id;
        c.numero = m.id;
        c.serie = 1;
        c.chave = brazil::cteAccessKey(35, issue, cnpjDigits, 1, m.id, 51000000 + m.id);
        c.emissao = issue;
        c.saida = issue;
        c.prestacao = issue.addDays(1);
        c.produto = QStringLiteral("MILHO");
        c.tomadorPapel = 0;
        c.remetente = 11;
        c.remetenteNome = QString::fromUtf8("COOPERATIVA AGRÍCOLA TERRA FIRME");
        c.destinatario = 14;
        c.destinatarioNome = QString::fromUtf8("TRADING ATLÂNTICO EXPORTAÇÃO LTDA");
        c.emitente = ids::fixtureCompany;
        c.cidadeInicio = 5107925; // Sorriso/MT
        c.cidadeFim = 4118204;    // Paranaguá/PR
        c.percentualComissao = 120000;
        c.baseCents = m.freightCents;
        c.deducaoCents = 0;
        c.valorComissaoCents = m.freightCents * 12 / 100;
        t.cte(c);
        t.cteMotorista(++link, m.id, m.driver);
        t.cteVeiculo(++link, m.id, m.vehicle);
        const qint64 order = ++link;
        t.pedido(order);
        t.viagemPedido(TripLinkRow{m.id, m.id, order, m.freightCents, m.freightCents * 10,
                                   m.freightCents * 10, c.prestacao});
    }

    // Assessment 11, May, all drivers. BRUNO's one result counts CT-es on
    // vehicles of two goal categories, so his synthetic lines are two, in the
    // middle of the assessment, between ANTONIO and CLAUDIO.
    t.apuracao(11, ids::fixtureCompany, may(1), may(31), std::nullopt);
    t.apuracaoMotorista(11, 11, 1, 1, 200000, 2000);
    t.apuracaoViagem(11, 5001, 5001, 200000);
    t.apuracaoMotorista(12, 11, 2, 1, 500000, 7500);
    t.apuracaoViagem(12, 5002, 5002, 300000);
    t.apuracaoViagem(12, 5003, 5003, 200000);
    t.apuracaoMotorista(13, 11, 3, 2, 400000, 4000);
    t.apuracaoViagem(13, 5004, 5004, 400000);
}

} // namespace korva::demo
