// The fixed part of the demo database: master data and the test fixtures of
// company 9 in March 2026. docs/demo-data.md lists every fixture; keep the
// two in step.

#include "database/demo/BrazilianData.h"
#include "database/demo/DemoParts.h"

namespace korva::demo {

namespace {

// Converts a UTF-8 literal so accented text such as GRÃOS keeps its characters; most fixture
// strings pass through here.
QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Day of March 2026, the month that most fixtures and assessments 1 and 3 cover.
QDate march(int day)
{
    return QDate(2026, 3, day);
}

// Cities used by the fixtures (IBGE codes).
constexpr qint64 SORRISO = 5107925;
constexpr qint64 PARANAGUA = 4118204;
constexpr qint64 LUIS_EDUARDO = 2919553;
constexpr qint64 RIO_PRETO = 3549805;
constexpr qint64 RONDONOPOLIS = 5107602;
constexpr qint64 SANTOS = 3548500;

// Fixture parties (ID_ENTIDADE; CODIGO_ENTIDADE is 1000 + id).
constexpr qint64 E_TERRA_FIRME = 11; // sender
constexpr qint64 E_GRAO_OURO = 12;   // shipper
constexpr qint64 E_PORTO_SUL = 13;   // receiver
constexpr qint64 E_ATLANTICO = 14;   // consignee
constexpr qint64 E_PAMPA = 15;       // explicit payer
constexpr qint64 E_PRODUTOR = 16;    // a farmer (CPF)
constexpr qint64 E_AUTONOMOS = 17;   // subcontractor

// Full name of a fixture party, used both for its entity row and for the names copied onto CT-es.
// Any other id gives an empty string.
QString partyName(qint64 id)
{
    switch (id) {
    case E_TERRA_FIRME:
        return s("COOPERATIVA AGRÍCOLA TERRA FIRME");
    case E_GRAO_OURO:
        return s("CEREALISTA GRÃO DE OURO LTDA");
    case E_PORTO_SUL:
        return s("PORTO GRANELEIRO SUL S/A");
    case E_ATLANTICO:
        return s("TRADING ATLÂNTICO EXPORTAÇÃO LTDA");
    case E_PAMPA:
        return s("INDÚSTRIA DE RAÇÕES PAMPA LTDA");
    case E_PRODUTOR:
        return s("JOÃO BATISTA FERREIRA");
    case E_AUTONOMOS:
        return s("TRANSPORTES AUTÔNOMOS UNIDOS LTDA");
    }
    return {};
}

// Fixture drivers.
constexpr qint64 D_ANTONIO = 1;
constexpr qint64 D_BRUNO = 2;
constexpr qint64 D_CLAUDIO = 3;
constexpr qint64 D_DANIEL = 4;
constexpr qint64 D_EDSON = 5;
constexpr qint64 D_FABIO = 6;
constexpr qint64 D_GILMAR = 7;
constexpr qint64 D_HELENA = 8;

// Fixture vehicles.
constexpr qint64 V_SCANIA = 1; // tractor, category 1
constexpr qint64 V_RANDON = 2; // trailer
constexpr qint64 V_BITREM = 3; // trailer
constexpr qint64 V_VOLVO = 4;  // tractor, category 2
constexpr qint64 V_ATEGO = 5;  // truck, category 3
constexpr qint64 V_DAF = 6;    // tractor, category 1
constexpr qint64 V_SIDER = 7;  // trailer
constexpr qint64 V_IVECO = 8;  // tractor, category 2

// Builds CT-e rows and their link rows for company 9 and hands out link ids. One counter serves
// driver links, vehicle links, orders and receivables, so ids follow call order: the first call
// gets 1, and moving or adding a call renumbers every link after it.
class FixtureWriter
{
public:
    // Computes company 9's 14 CNPJ digits once, from the same root 98765432 that demoCompanies
    // lists for it, for every access key this writer builds.
    explicit FixtureWriter(DemoTables &t) : t(t)
    {
        brazil::cnpjFromRoot(98765432, 1, &m_cnpjDigits);
    }

    qint64 nextLink() { return ++m_link; }

    // Starts a CT-e with the shared defaults: number 1000 + id, series 1, SOJA EM GRÃOS from TERRA
    // FIRME to ATLÂNTICO, Sorriso to Paranaguá, and service the day after issue. Example: id 1
    // gets number 1001 and random code 31000007 in its state-35 key. Nothing is written here;
    // callers adjust fields and then pass the row to t.cte.
    CteRow cte(qint64 id, Opt trip, const QDate &issue)
    {
        CteRow c;
        c.id = id;
        c.empresa = ids::fixtureCompany;
        c.viagem = trip;
        c.numero = 1000 + id;
        c.serie = 1;
        c.chave = brazil::cteAccessKey(35, issue, m_cnpjDigits, 1, c.numero, 31000000 + id * 7);
        c.emissao = issue;
        c.saida = issue;
        c.prestacao = issue.addDays(1);
        c.produto = s("SOJA EM GRÃOS");
        c.tomadorPapel = 0;
        c.remetente = E_TERRA_FIRME;
        c.remetenteNome = partyName(E_TERRA_FIRME);
        c.destinatario = E_ATLANTICO;
        c.destinatarioNome = partyName(E_ATLANTICO);
        c.emitente = ids::fixtureCompany;
        c.cidadeInicio = SORRISO;
        c.cidadeFim = PARANAGUA;
        return c;
    }

    // Commission figures: percentage in hundredths, amounts in cents.
    static void commission(CteRow &c, qint64 pctHundredths, qint64 baseCents, qint64 deductionCents)
    {
        // The stored percentage is the hundredths times 100, so 1200 (12.00 %) becomes 120000. The
        // value is base times rate, rounded half up: base 288000 at 1200 gives (345600000 + 5000)
        // / 10000 = 34560 cents. The deduction is stored but does not enter the value.
        c.percentualComissao = pctHundredths * 100;
        c.baseCents = baseCents;
        c.deducaoCents = deductionCents;
        c.valorComissaoCents = (baseCents * pctHundredths + 5000) / 10000;
    }

    // Adds one driver link per code, in list order. Codes are not checked against the written
    // drivers, which C21 relies on with 999.
    void drivers(qint64 cteId, std::initializer_list<qint64> codes)
    {
        for (qint64 code : codes)
            t.cteMotorista(nextLink(), cteId, code);
    }

    // List order decides which vehicle link gets the lower id, as in C1 where the trailer comes
    // first.
    void vehicles(qint64 cteId, std::initializer_list<qint64> codes)
    {
        for (qint64 code : codes)
            t.cteVeiculo(nextLink(), cteId, code);
    }

    // Creates an order with the next link id, then the trip link that ties CT-e, trip and order
    // together. Loads given in kg are stored times 1000, so 30000 becomes 30000000. An empty
    // arrival stays empty, and an empty used value passes through unchanged. Calling this twice
    // for one CT-e gives two orders and two link rows.
    void tripLink(qint64 cteId, qint64 trip, Opt usedCents, qint64 loadKg, Opt arrivalKg,
                  const QDate &service)
    {
        const qint64 order = nextLink();
        t.pedido(order);
        t.viagemPedido(TripLinkRow{cteId, trip, order, usedCents, loadKg * 1000,
                                   arrivalKg ? Opt(*arrivalKg * 1000) : Opt(), service});
    }

    // Each amount becomes its own receivable, whose sequence number is also its CT-e link, so two
    // equal amounts still give two receivables.
    void receivables(qint64 cteId, std::initializer_list<qint64> cents)
    {
        for (qint64 v : cents) {
            const qint64 seq = nextLink();
            t.titulo(seq, v);
            t.cteTitulo(cteId, seq);
        }
    }

    DemoTables &t;

private:
    QString m_cnpjDigits;
    qint64 m_link = 0;
};

// Builds a company-9 trip from positional figures. Status, commission flag and subcontractor keep
// the TripRow defaults, and callers set them afterwards where a fixture needs them.
TripRow trip(qint64 id, qint64 vehicle, const QDate &issue, const QDate &departure,
             const QDate &delivery, const QDate &back, qint64 netCents, qint64 bonusCents,
             qint64 bonusPct, qint64 consumptionPct)
{
    TripRow r;
    r.id = id;
    r.veiculo = vehicle;
    r.emitente = ids::fixtureCompany;
    r.emissao = issue;
    r.saida = departure;
    r.entrega = delivery;
    r.retorno = back;
    r.faturamentoLiquidoCents = netCents;
    r.gratificacaoCents = bonusCents;
    r.percentualGratificacao = bonusPct;
    r.percentualConsumo = consumptionPct;
    return r;
}

} // namespace

// Lists the five demo companies with code, name, fantasy name, CNPJ root and state, plus the logo
// and access flags that writeMasterData reads. Company 2's name is mixed case: the entity row
// upper-cases it, while the company row keeps it as written.
const QList<CompanyInfo> &demoCompanies()
{
    static const QList<CompanyInfo> list = {
        {1, "TRANSPORTES VALE DO SOL LTDA", "VALE DO SOL", 12345678, "MT", true, true},
        {2, "Rodoviária Serra Azul Ltda", "Serra Azul", 23456789, "PR", true, true},
        {3, "TRANSLOG CARGAS PESADAS S/A", "TRANSLOG", 34567890, "GO", false, true},
        {4, "EXPRESSO PAMPA LTDA", "PAMPA", 45678901, "RS", true, false},
        {9, "KORVA DEMONSTRAÇÃO TRANSPORTES LTDA", "KORVA DEMO", 98765432, "SP", true, true},
    };
    return list;
}

void writeMasterData(DemoTables &t, const DemoOptions &options)
{
    // Each company gives a company row, with a logo only when its flag is set, and an entity row
    // whose id and code both equal the company code and whose CNPJ is branch 0001 of its root. The
    // demo user is linked only to companies whose grant flag is set.
    for (const CompanyInfo &c : demoCompanies()) {
        const QString name = QString::fromUtf8(c.name);
        t.empresa(c.code, name, c.logo ? companyLogo(int(c.code)) : QByteArray());
        // The company as an entity: issuer of its CT-es and trips.
        t.entidade(c.code, c.code, name.toUpper(), brazil::cnpjFromRoot(c.cnpjRoot, 1),
                   QString::fromUtf8(c.fantasy).toUpper());
        if (c.granted)
            t.usuarioEmpresa(options.user, c.code);
    }
    for (const brazil::City &c : brazil::cities())
        t.cidade(c.ibge, QString::fromUtf8(c.name), QString::fromLatin1(c.uf));
    for (const brazil::GoalCategory &g : brazil::goalCategories())
        t.categoriaMeta(g.id, QString::fromUtf8(g.description));

    // Maps database error text to user messages. Each pattern is wrapped in %, and the PostgreSQL
    // and SQLite phrasings of the same failure share one message and one priority, from 10 up to
    // 90.
    struct Wording
    {
        const char *pattern;
        const char *message; // nullptr: the wording is NULL on purpose
        int priority;
    };
    static const Wording wordings[] = {
        {"%duplicate key value violates unique constraint%", "Registro já cadastrado.", 10},
        {"%UNIQUE constraint failed%", "Registro já cadastrado.", 10},
        {"%violates foreign key constraint%",
         "Registro vinculado a outros cadastros; a operação não pode ser concluída.", 20},
        {"%FOREIGN KEY constraint failed%",
         "Registro vinculado a outros cadastros; a operação não pode ser concluída.", 20},
        {"%violates not-null constraint%", "Campo obrigatório não informado.", 30},
        {"%NOT NULL constraint failed%", "Campo obrigatório não informado.", 30},
        {"%database is locked%", "Registro em uso por outro usuário. Tente novamente em instantes.",
         40},
        {"%could not obtain lock%",
         "Registro em uso por outro usuário. Tente novamente em instantes.", 40},
        {"%deadlock detected%", "Registro em uso por outro usuário. Tente novamente em instantes.",
         40},
        {"%Senha da role KORVA_USER%",
         "Não foi possível habilitar o acesso ao sistema. Verifique a configuração da instalação.",
         50},
        {"%Código de empresa inválido%", "Empresa inválida.", 60},
        {"%KORVA_SEM_MENSAGEM%", nullptr, 70},
        {"%KORVA_DUAS_LINHAS%",
         "Não foi possível concluir a operação.\nConsulte o suporte técnico.", 80},
        {"%no such table%", "Objeto do banco de dados não encontrado. Contate o suporte técnico.",
         90},
        {"%does not exist%", "Objeto do banco de dados não encontrado. Contate o suporte técnico.",
         90},
    };
    // A null message pointer becomes a null QString, which is how the KORVA_SEM_MENSAGEM row keeps
    // no wording.
    for (const Wording &w : wordings)
        t.erroMensagem(s(w.pattern), w.message ? s(w.message) : QString(), w.priority);
}

void writeFixtures(DemoTables &t)
{
    FixtureWriter f(t);

    // ---- parties
    Random docs(20260301);
    // Parties and then drivers draw their CNPJ or CPF from the one docs generator in turn, so
    // adding, removing or reordering any of them changes the documents of every later one. Entity
    // code is 1000 + id, for example 1011 for TERRA FIRME.
    const std::pair<qint64, const char *> parties[] = {
        {E_TERRA_FIRME, "TERRA FIRME"}, {E_GRAO_OURO, "GRÃO DE OURO"},
        {E_PORTO_SUL, "PORTO SUL"},     {E_ATLANTICO, "ATLÂNTICO TRADING"},
        {E_PAMPA, "RAÇÕES PAMPA"},      {E_AUTONOMOS, "AUTÔNOMOS UNIDOS"},
    };
    for (const auto &[id, fantasy] : parties)
        t.entidade(id, 1000 + id, partyName(id), brazil::cnpj(docs), s(fantasy));
    // The farmer is the one party given a CPF instead of a CNPJ, drawn after the six company
    // parties.
    t.entidade(E_PRODUTOR, 1000 + E_PRODUTOR, partyName(E_PRODUTOR), brazil::cpf(docs),
               s("FAZENDA SANTA ROSA"));

    // ---- drivers (entities 51..58) and one office employee
    struct Driver
    {
        qint64 code;
        const char *name;
        const char *cnh;
        QDate expiry;
        const char *status;
    };
    const Driver drivers[] = {
        {D_ANTONIO, "ANTONIO CARLOS PEREIRA", "04512378901", QDate(2027, 8, 15), "A"},
        {D_BRUNO, "BRUNO HENRIQUE SOUZA", "05623489012", QDate(2028, 1, 31), "A"},
        {D_CLAUDIO, "CLAUDIO ROBERTO LIMA", "06734590123", QDate(2026, 11, 30), "A"},
        {D_DANIEL, "DANIEL FERREIRA COSTA", "07845601234", QDate(2026, 5, 10), "D"},
        {D_EDSON, "EDSON LUIZ MARTINS", "08956712345", QDate(2029, 3, 1), "A"},
        {D_FABIO, "FABIO AUGUSTO ROCHA", "09067823456", QDate(2027, 12, 20), "A"},
        {D_GILMAR, "GILMAR DONIZETE ALVES", "01178934567", QDate(2028, 6, 5), "A"},
        {D_HELENA, "HELENA MARIA DOS SANTOS", nullptr, QDate(), "A"},
    };
    // Each driver is also entity 50 + code (51 to 58), with entity code 2000 + entity; ANTONIO,
    // for example, is entity 51 with code 2051. HELENA gets a null CNH and an invalid expiry date,
    // and DANIEL is the one driver with status D.
    for (const Driver &d : drivers) {
        const qint64 entity = 50 + d.code;
        t.entidade(entity, 2000 + entity, s(d.name), brazil::cpf(docs), QString());
        t.funcionario(d.code, s(d.name), d.cnh ? s(d.cnh) : QString(), d.expiry, s(d.status),
                      entity);
    }

    // ---- vehicles
    t.equipamento(V_SCANIA, s("QRS-4521"), s("03"), 1, s("SCANIA R 450 A6X4 - 2022"));
    // Trailers get no goal category; tractors and the truck get the category noted on their V_
    // constant.
    t.equipamento(V_RANDON, s("QRS-4522"), s("00"), std::nullopt,
                  s("RANDON SR GRANELEIRO 3 EIXOS - 2020"));
    t.equipamento(V_BITREM, s("RTA2B34"), s("00"), std::nullopt,
                  s("FACCHINI BITREM GRANELEIRO - 2021"));
    t.equipamento(V_VOLVO, s("RTB5C67"), s("03"), 2, s("VOLVO FH 460 6X2 - 2023"));
    t.equipamento(V_ATEGO, s("MNO-7788"), s("01"), 3, s("MERCEDES-BENZ ATEGO 2430 TRUCK - 2019"));
    t.equipamento(V_DAF, s("RTC8D90"), s("03"), 1, s("DAF XF 530 FTT 6X4 - 2024"));
    t.equipamento(V_SIDER, s("KLM-3344"), s("00"), std::nullopt,
                  s("GUERRA SR SIDER 3 EIXOS - 2018"));
    t.equipamento(V_IVECO, s("RTD1E23"), s("03"), 2, s("IVECO S-WAY 480 6X2 - 2024"));
    // Assigns drivers to vehicles, two of them to SCANIA.
    t.parametroEquipamento(V_SCANIA, D_ANTONIO);
    t.parametroEquipamento(V_SCANIA, D_BRUNO); // two drivers: the vehicle search lists it once
    t.parametroEquipamento(V_VOLVO, D_CLAUDIO);
    t.parametroEquipamento(V_ATEGO, D_DANIEL);
    t.parametroEquipamento(V_DAF, D_FABIO);
    t.parametroEquipamento(V_IVECO, D_EDSON);

    // ---- trips: id, vehicle, issue, departure, delivery, return, net, bonus, bonus %, consumption
    // %
    TripRow t1 =
        trip(1, V_SCANIA, march(2), march(2), march(5), march(8), 850000, 17000, 20000, 355000);
    // Trip 2 returns on 2 April and trip 12 is issued in February, so each has dates on both sides
    // of March. No trip 11 is written.
    TripRow t2 = trip(2, V_SCANIA, march(10), march(11), march(13), QDate(2026, 4, 2), 360000, 5400,
                      15000, 330000);
    TripRow t3 =
        trip(3, V_VOLVO, march(12), march(12), march(14), march(16), 100000, 1000, 10000, 300000);
    t3.situacao = s("A"); // still open
    TripRow t4 =
        trip(4, V_SCANIA, march(14), march(14), march(15), march(17), 200000, 2000, 10000, 300000);
    t4.comissao = 0; // pays no commission
    TripRow t5 =
        trip(5, V_SCANIA, march(18), march(18), march(19), march(20), 150000, 1500, 10000, 300000);
    t5.situacao = s("C"); // cancelled
    TripRow t6 =
        trip(6, V_VOLVO, march(16), march(16), march(18), march(20), 500000, 15000, 30000, 312000);
    TripRow t7 =
        trip(7, V_VOLVO, march(23), march(23), march(25), march(27), 500000, 15000, 30000, 298000);
    TripRow t8 = trip(8, V_DAF, march(6), march(6), march(8), march(10), 320000, 0, 0, 340000);
    TripRow t9 =
        trip(9, V_ATEGO, march(9), march(9), march(9), march(10), 45000, 450, 10000, 400000);
    TripRow t10 =
        trip(10, V_IVECO, march(1), march(1), march(3), march(5), 250000, 5000, 20000, 320000);
    TripRow t12 = trip(12, V_SCANIA, QDate(2026, 2, 26), QDate(2026, 2, 27), march(1), march(3),
                       100000, 1500, 15000, 300000);
    TripRow t13 =
        trip(13, V_VOLVO, march(19), march(19), march(21), march(24), 200000, 4000, 20000, 330000);
    t13.subcontratado = E_AUTONOMOS;
    // Trips are written only here, after the changes above, so t3, t4, t5 and t13 go out with
    // their set status, commission flag or subcontractor.
    for (const TripRow &r : {t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t12, t13})
        t.viagem(r);
    // This counter is separate from FixtureWriter's, so trip-driver link ids run from 1 to 14
    // regardless of the CT-e link ids.
    qint64 tripDriverLink = 0;
    const std::pair<qint64, qint64> tripDrivers[] = {
        {1, D_ANTONIO}, {1, D_BRUNO},    {2, D_ANTONIO}, {3, D_CLAUDIO}, {4, D_ANTONIO},
        {5, D_ANTONIO}, {6, D_CLAUDIO},  {7, D_CLAUDIO}, {8, D_FABIO},   {9, D_DANIEL},
        {10, D_EDSON},  {12, D_ANTONIO}, {13, D_FABIO},  {13, D_GILMAR},
    };
    for (const auto &[tripId, driver] : tripDrivers)
        t.viagemMotorista(++tripDriverLink, tripId, driver);

    // ---- CT-es
    // C1: tractor and trailer (the trailer's link comes first), two equal
    // receivables, the trip link's service date differs from the CT-e's.
    CteRow c1 = f.cte(1, 1, march(2));
    c1.prestacao = march(3);
    c1.expedidor = E_GRAO_OURO;
    c1.expedidorNome = partyName(E_GRAO_OURO);
    // 12.00 % of 288000 gives 34560 cents; the 12000 deduction is recorded alongside it.
    FixtureWriter::commission(c1, 1200, 288000, 12000);
    t.cte(c1);
    f.drivers(1, {D_ANTONIO});
    f.vehicles(1, {V_RANDON, V_SCANIA});
    f.tripLink(1, 1, 300000, 30000, 29950, march(4));
    f.receivables(1, {150000, 150000});

    // C2: two drivers; BRUNO's link is the smaller one, so it counts for him.
    CteRow c2 = f.cte(2, 1, march(2));
    c2.tomadorPapel = 3;
    FixtureWriter::commission(c2, 1500, 100000, 0);
    t.cte(c2);
    // BRUNO is listed first and so gets the lower of the two link ids.
    f.drivers(2, {D_BRUNO, D_ANTONIO});
    f.vehicles(2, {V_SCANIA});
    // No arrival weight, so this link's arrival stays empty.
    f.tripLink(2, 1, 100000, 10000, std::nullopt, march(3));
    f.receivables(2, {100000});

    // C3: no value used on the trip link: the freight is the sum of its receivables.
    CteRow c3 = f.cte(3, 1, march(3));
    c3.tomadorPapel = 4;
    c3.tomador = E_PAMPA;
    c3.cidadeInicio = LUIS_EDUARDO;
    c3.cidadeFim = RIO_PRETO;
    c3.produto = s("MILHO EM GRÃOS");
    FixtureWriter::commission(c3, 1200, 144000, 6000);
    t.cte(c3);
    f.drivers(3, {D_ANTONIO});
    f.vehicles(3, {V_SCANIA, V_BITREM});
    // The used value stays empty; the receivables total 80000 + 70000 = 150000, the figure
    // assessment 1 records for C3.
    f.tripLink(3, 1, std::nullopt, 15000, 14980, march(4));
    f.receivables(3, {80000, 70000});

    // C4: cancelled.
    CteRow c4 = f.cte(4, 1, march(3));
    c4.situacao = s("C");
    FixtureWriter::commission(c4, 1200, 90000, 0);
    t.cte(c4);
    f.drivers(4, {D_ANTONIO});
    f.vehicles(4, {V_SCANIA});
    f.tripLink(4, 1, 90000, 9000, 9000, march(4));
    f.receivables(4, {90000});

    // C5, replaced by C6 on the same trip.
    CteRow c5 = f.cte(5, 1, march(4));
    FixtureWriter::commission(c5, 1200, 200000, 0);
    t.cte(c5);
    f.drivers(5, {D_ANTONIO});
    f.vehicles(5, {V_SCANIA});
    f.tripLink(5, 1, 200000, 20000, 20000, march(5));
    f.receivables(5, {200000});

    CteRow c6 = f.cte(6, 1, march(5));
    c6.substituido = 5;
    c6.tomadorPapel = 1;
    c6.expedidor = E_GRAO_OURO;
    c6.expedidorNome = partyName(E_GRAO_OURO);
    FixtureWriter::commission(c6, 1200, 192000, 8000);
    t.cte(c6);
    f.drivers(6, {D_ANTONIO});
    f.vehicles(6, {V_SCANIA, V_RANDON});
    f.tripLink(6, 1, 200000, 20000, 19990, march(6));
    f.receivables(6, {200000});

    // C7: no vehicle link, no receivable.
    CteRow c7 = f.cte(7, 1, march(5));
    FixtureWriter::commission(c7, 1200, 50000, 0);
    t.cte(c7);
    f.drivers(7, {D_ANTONIO});
    f.tripLink(7, 1, 50000, 5000, 5000, march(6));

    // C8: two vehicles, neither a tractor unit.
    CteRow c8 = f.cte(8, 1, march(6));
    c8.tomadorPapel = 2;
    c8.recebedor = E_PORTO_SUL;
    c8.recebedorNome = partyName(E_PORTO_SUL);
    FixtureWriter::commission(c8, 1200, 120000, 0);
    t.cte(c8);
    f.drivers(8, {D_ANTONIO});
    f.vehicles(8, {V_RANDON, V_BITREM});
    f.tripLink(8, 1, 120000, 12000, 11950, march(7));
    f.receivables(8, {120000});

    // C9 on trip 2, replaced by C10 on another trip (so C9 stays); two equal trip links.
    CteRow c9 = f.cte(9, 2, march(10));
    c9.saida = march(11);
    c9.remetente = E_PRODUTOR;
    c9.remetenteNome = partyName(E_PRODUTOR);
    c9.cidadeInicio = RONDONOPOLIS;
    c9.cidadeFim = SANTOS;
    FixtureWriter::commission(c9, 1200, 240000, 10000);
    t.cte(c9);
    f.drivers(9, {D_ANTONIO});
    f.vehicles(9, {V_SCANIA, V_SIDER});
    // Two identical calls still create separate orders, so the two link rows differ only in their
    // order id.
    f.tripLink(9, 2, 250000, 25000, 24900, march(12));
    f.tripLink(9, 2, 250000, 25000, 24900, march(12));
    f.receivables(9, {250000});

    CteRow c10 = f.cte(10, 10, march(12));
    c10.substituido = 9;
    FixtureWriter::commission(c10, 1000, 180000, 0);
    t.cte(c10);
    f.drivers(10, {D_EDSON});
    f.vehicles(10, {V_IVECO});
    f.tripLink(10, 10, 180000, 18000, 18000, march(13));
    f.receivables(10, {180000});

    // C11 on an open trip, C12 on a trip without commission, C13 on a cancelled trip.
    const std::tuple<qint64, qint64, int> excludedByTrip[] = {
        {11, 3, 12}, {12, 4, 14}, {13, 5, 18}};
    // Each tuple holds CT-e id, trip id and issue day, the day matching that trip's issue date.
    // Trip 3 is CLAUDIO's on the VOLVO; trips 4 and 5 are ANTONIO's on the SCANIA.
    for (const auto &[id, tripId, day] : excludedByTrip) {
        CteRow c = f.cte(id, tripId, march(day));
        FixtureWriter::commission(c, 1200, 70000, 0);
        t.cte(c);
        f.drivers(id, {tripId == 3 ? D_CLAUDIO : D_ANTONIO});
        f.vehicles(id, {tripId == 3 ? V_VOLVO : V_SCANIA});
        // The link takes the CT-e's own service date, the day after issue.
        f.tripLink(id, tripId, 70000, 7000, 7000, c.prestacao);
        f.receivables(id, {70000});
    }

    // C14: inactive driver, a truck, commission base 0.
    CteRow c14 = f.cte(14, 9, march(9));
    c14.produto = s("CARGA GERAL PALETIZADA");
    c14.cidadeInicio = RONDONOPOLIS;
    c14.cidadeFim = SORRISO;
    // All figures are zero, so the value is (0 + 5000) / 10000 = 0.
    FixtureWriter::commission(c14, 0, 0, 0);
    t.cte(c14);
    f.drivers(14, {D_DANIEL});
    f.vehicles(14, {V_ATEGO});
    f.tripLink(14, 9, 50000, 4000, 4000, march(10));
    f.receivables(14, {50000});

    // C15, C16: CLAUDIO's trips 6 and 7 with equal net billing and bonus.
    for (const auto &[id, tripId] : {std::pair<qint64, qint64>{15, 6}, {16, 7}}) {
        // Trips 6 and 7 are issued on 16 and 23 March. Each CT-e gets 10.00 % of 400000, or 40000
        // cents, and the same 37000 kg load.
        CteRow c = f.cte(id, tripId, tripId == 6 ? march(16) : march(23));
        c.tomadorPapel = 3;
        FixtureWriter::commission(c, 1000, 400000, 0);
        t.cte(c);
        f.drivers(id, {D_CLAUDIO});
        f.vehicles(id, {V_VOLVO, V_SIDER});
        f.tripLink(id, tripId, 400000, 37000, 36900, c.prestacao);
        f.receivables(id, {400000});
    }

    // C17: FABIO on trip 8, whose average bonus is 0 (no bonus line).
    CteRow c17 = f.cte(17, 8, march(6));
    FixtureWriter::commission(c17, 1000, 350000, 0);
    t.cte(c17);
    f.drivers(17, {D_FABIO});
    f.vehicles(17, {V_DAF, V_BITREM});
    f.tripLink(17, 8, 350000, 36000, 35800, march(7));
    f.receivables(17, {350000});

    // C18: FABIO on the subcontracted trip 13, another tractor (category 2).
    CteRow c18 = f.cte(18, 13, march(19));
    FixtureWriter::commission(c18, 1000, 220000, 0);
    t.cte(c18);
    f.drivers(18, {D_FABIO, D_GILMAR});
    f.vehicles(18, {V_VOLVO});
    f.tripLink(18, 13, 220000, 22000, 22000, march(20));
    f.receivables(18, {220000});

    // C19: two trip links with different values used: two rows.
    CteRow c19 = f.cte(19, 1, march(7));
    FixtureWriter::commission(c19, 1200, 100000, 0);
    t.cte(c19);
    f.drivers(19, {D_ANTONIO});
    f.vehicles(19, {V_SCANIA});
    // 70000 + 30000 matches the 100000 base and the single receivable.
    f.tripLink(19, 1, 70000, 7000, 7000, march(8));
    f.tripLink(19, 1, 30000, 3000, 3000, march(8));
    f.receivables(19, {100000});

    // C20: no trip at all, no receivable.
    CteRow c20 = f.cte(20, std::nullopt, march(8));
    // C20 gets no trip link and no receivable.
    FixtureWriter::commission(c20, 1200, 60000, 0);
    t.cte(c20);
    f.drivers(20, {D_ANTONIO});
    f.vehicles(20, {V_SCANIA});

    // C21: driver code unknown; C22: no driver link. Neither has a receivable.
    CteRow c21 = f.cte(21, 1, march(8));
    FixtureWriter::commission(c21, 1200, 40000, 0);
    t.cte(c21);
    // 999 is not among the driver codes written above.
    f.drivers(21, {999});
    f.vehicles(21, {V_SCANIA});
    f.tripLink(21, 1, 40000, 4000, 4000, march(9));
    CteRow c22 = f.cte(22, 1, march(8));
    FixtureWriter::commission(c22, 1200, 30000, 0);
    t.cte(c22);
    f.vehicles(22, {V_SCANIA});
    f.tripLink(22, 1, 30000, 3000, 3000, march(9));

    // C23: issued in February on trip 12, service provided on 1 March.
    CteRow c23 = f.cte(23, 12, QDate(2026, 2, 27));
    // Issue on 27 February, departure on 28 February and service on 1 March straddle the start of
    // the period, and the trip link also uses 1 March.
    c23.saida = QDate(2026, 2, 28);
    c23.prestacao = march(1);
    FixtureWriter::commission(c23, 1200, 110000, 0);
    t.cte(c23);
    f.drivers(23, {D_ANTONIO});
    f.vehicles(23, {V_SCANIA});
    f.tripLink(23, 12, 110000, 11000, 11000, march(1));
    f.receivables(23, {110000});

    // C24 issued on the period's last day, C25 the day after (trip 2).
    for (const auto &[id, issue] :
         {std::pair<qint64, QDate>{24, march(31)}, {25, QDate(2026, 4, 1)}}) {
        CteRow c = f.cte(id, 2, issue);
        // C24 uses 60000 and C25 uses 65000, alike for base, used value and receivable.
        FixtureWriter::commission(c, 1200, id == 24 ? 60000 : 65000, 0);
        t.cte(c);
        f.drivers(id, {D_ANTONIO});
        f.vehicles(id, {V_SCANIA});
        f.tripLink(id, 2, id == 24 ? 60000 : 65000, 6000, 6000, c.prestacao);
        f.receivables(id, {id == 24 ? 60000 : 65000});
    }

    // C26 issued on the period's first day (EDSON, trip 10).
    CteRow c26 = f.cte(26, 10, march(1));
    FixtureWriter::commission(c26, 1000, 90000, 0);
    t.cte(c26);
    f.drivers(26, {D_EDSON});
    f.vehicles(26, {V_IVECO});
    f.tripLink(26, 10, 90000, 9000, 9000, march(2));
    f.receivables(26, {90000});

    // C27: service on 31 March by the CT-e, on 1 April by its trip link.
    CteRow c27 = f.cte(27, 2, march(28));
    c27.prestacao = march(31);
    FixtureWriter::commission(c27, 1200, 70000, 0);
    t.cte(c27);
    f.drivers(27, {D_ANTONIO});
    f.vehicles(27, {V_SCANIA});
    // The link date is one day after the CT-e's 31 March service date.
    f.tripLink(27, 2, 70000, 7000, 7000, QDate(2026, 4, 1));
    f.receivables(27, {70000});

    // ---- bonus assessments of company 9
    t.apuracao(1, 9, march(1), march(31), std::nullopt);
    t.apuracaoMotorista(1, 1, D_ANTONIO, 1, 700000, 10500);
    t.apuracaoViagem(1, 1, 1, 300000);
    t.apuracaoViagem(1, 1, 3, 150000);
    t.apuracaoViagem(1, 1, 6, 200000);
    t.apuracaoViagem(1, 1, 7, 50000); // C7 has no vehicle: left out of both layouts
    t.apuracaoMotorista(2, 1, D_EDSON, 2, 180000, 1800);
    t.apuracaoViagem(2, 10, 10, 180000);
    t.apuracaoMotorista(3, 1, D_FABIO, 1, 350000, 5250);
    t.apuracaoViagem(3, 8, 17, 350000);
    // FABIO has two results in the same assessment, one per goal category: 1 for the DAF on trip 8
    // and 2 for the VOLVO on trip 13.
    t.apuracaoMotorista(4, 1, D_FABIO, 2, 220000, 2200);
    t.apuracaoViagem(4, 13, 18, 220000);
    t.apuracaoMotorista(5, 1, D_CLAUDIO, 2, 800000, 12000);
    t.apuracaoViagem(5, 6, 15, 400000);
    t.apuracaoViagem(5, 7, 16, 400000);

    // Overlaps the start of March: left out of a March report.
    t.apuracao(2, 9, QDate(2026, 2, 15), march(15), std::nullopt);
    // Its only line is C23 on trip 12.
    t.apuracaoMotorista(6, 2, D_ANTONIO, 1, 110000, 1100);
    t.apuracaoViagem(6, 12, 23, 110000);

    // For one driver only.
    t.apuracao(3, 9, march(1), march(31), D_CLAUDIO);
    t.apuracaoMotorista(7, 3, D_CLAUDIO, 2, 800000, 16000);
    t.apuracaoViagem(7, 6, 15, 400000);
    t.apuracaoViagem(7, 7, 16, 400000);

    // Without any driver result: never offered.
    t.apuracao(4, 9, march(1), march(31), std::nullopt);
}

} // namespace korva::demo
