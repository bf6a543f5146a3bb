// The generated part of the demo database: the fleets of companies 1 to 4,
// month by month, with their trips, CT-es, receivables and the monthly bonus
// assessment of each company. Everything comes from one seeded generator, so
// a seed gives the same rows every time and on both engines.

#include "database/demo/BrazilianData.h"
#include "database/demo/DemoParts.h"

#include <QHash>
#include <QMap>

#include <algorithm>

namespace korva::demo {

namespace {

// Divides and rounds half up for non-negative values, since half the denominator is added before
// the integer division: roundDiv(7, 2) gives (7 + 1) / 2 = 4, and roundDiv(5, 3) gives (5 + 1) / 3
// = 2. Every call here passes a positive constant denominator.
qint64 roundDiv(qint64 numerator, qint64 denominator)
{
    return (numerator + denominator / 2) / denominator;
}

struct FleetDriver
{
    qint64 code;
    int company;
    qint64 homeVehicle;
    // Stored in hundredths of a percent, so 1200 means 12.00 %. createDrivers draws it as
    // range(16, 30) * 50, and generateCte divides base times this value by 10000.
    qint64 commissionHundredths; // 8.00 % .. 15.00 %
};

struct FleetVehicle
{
    qint64 code;
    int company;
    bool truck;
    // Goal category that keys the monthly results. Trailers get 0, and some tractors are forced to
    // 4 in createVehicle.
    qint64 category;
};

struct Customer
{
    qint64 id;
    QString name;
};

// One CT-e credited to a driver's monthly result. When a CT-e was replaced, cte holds the
// replacement's id.
struct Counted
{
    qint64 trip;
    qint64 cte;
    qint64 freightCents;
};

// One driver's result in one goal category of a monthly assessment.
struct DriverResult
{
    qint64 grossCents = 0;
    QList<Counted> ctes;
};

// Every draw comes from the single Random r, so the order of calls fixes every later row for a
// seed. Moving or adding a draw changes all the output that follows it.
class FleetGenerator
{
public:
    FleetGenerator(DemoTables &t, const DemoOptions &o) : t(t), o(o), r(o.seed) {}

    FleetCounts run(const DemoProgress &progress)
    {
        const int months = std::max(1, o.months);
        // CT-es per month, at least 1. For example, 120000 CT-es over 12 months gives 10000, which
        // yields 2500 customers and 1250 drivers after the clamps below.
        const qint64 density = std::max<qint64>(1, o.ctes / months);
        createCompanies();
        createCustomers(std::clamp<qint64>(density / 4, 60, 20000));
        createDrivers(std::clamp<qint64>(density / 8, 24, 6000));

        // First day of the first generated month. With lastMonth in June and months = 3, it moves
        // back two months to April 1.
        const QDate first = QDate(o.lastMonth.year(), o.lastMonth.month(), 1).addMonths(1 - months);
        for (int m = 0; m < months; ++m) {
            // Integer split whose month targets add up exactly to o.ctes. For 10 CT-es over 3
            // months the targets are 3 - 0 = 3, 6 - 3 = 3 and 10 - 6 = 4.
            const qint64 target = o.ctes * (m + 1) / months - o.ctes * m / months;
            generateMonth(first.addMonths(m), target, m == months - 1);
            if (progress)
                progress(QStringLiteral("frota"), double(m + 1) / months);
        }
        return m_counts;
    }

private:
    struct Company
    {
        int code;
        // Share out of 100 used by pickCompany.
        int weight;
        QString cnpjDigits;
        int state;
        QList<int> drivers; // indexes into m_drivers
        QList<qint64> trailers;
        // Last CT-e number issued by this company. Each CT-e and each replacement takes the next
        // one.
        qint64 nextNumber = 0;
    };

    void createCompanies()
    {
        // Companies 1 to 4 map to weights 40, 30, 20 and 10, which add up to 100. Codes above 4
        // are skipped, so the lookup by code - 1 stays inside the array.
        const int weights[] = {40, 30, 20, 10};
        for (const CompanyInfo &c : demoCompanies()) {
            if (c.code > 4)
                continue;
            Company company;
            company.code = int(c.code);
            company.weight = weights[c.code - 1];
            brazil::cnpjFromRoot(c.cnpjRoot, 1, &company.cnpjDigits);
            company.state = brazil::stateCode(QString::fromLatin1(c.uf));
            m_companies << company;
        }
    }

    // Walks the cumulative weights. For example, a roll of 75 passes company 1 (75 - 40 = 35) and
    // company 2 (35 - 30 = 5), then stops at company 3. After companies without drivers are
    // removed, the weights can add up to less than 100, and the rolls left over fall to the last
    // company.
    Company &pickCompany()
    {
        int roll = int(r.below(100));
        for (Company &c : m_companies) {
            if (roll < c.weight)
                return c;
            roll -= c.weight;
        }
        return m_companies.last();
    }

    // Entity ids are shared by customers, subcontractors and driver entities. They therefore
    // depend on the order in which run calls the create steps.
    qint64 nextEntity() { return ids::fleetEntity + ++m_entity; }

    void createCustomers(qint64 count)
    {
        for (qint64 i = 0; i < count; ++i) {
            const qint64 id = nextEntity();
            QString fantasy;
            QString name;
            QString document;
            // About 12 % of customers are people, with a CPF and a "FAZENDA" fantasy name built
            // from the third- and second-last words of a generated company name. The rest are
            // companies with a CNPJ.
            if (r.percent(12)) {
                name = brazil::personName(r);
                fantasy = QStringLiteral("FAZENDA ") +
                          brazil::companyName(r, nullptr).section(QLatin1Char(' '), -3, -2);
                document = brazil::cpf(r);
            } else {
                name = brazil::companyName(r, &fantasy);
                document = brazil::cnpj(r);
            }
            t.entidade(id, 10000 + i + 1, name, document, fantasy);
            m_customers << Customer{id, name};
        }
        // Eight subcontractors, drawn after the customers, which generateTrip assigns to about 4 %
        // of trips.
        for (int i = 0; i < 8; ++i) {
            const qint64 id = nextEntity();
            QString fantasy;
            const QString name = QStringLiteral("TRANSPORTES ") +
                                 brazil::companyName(r, &fantasy).section(QLatin1Char(' '), -3);
            t.entidade(id, 19000 + i + 1, name, brazil::cnpj(r), fantasy);
            m_subcontractors << id;
        }
    }

    qint64 createVehicle(int company, bool truck, bool trailer)
    {
        const qint64 code = ids::fleetVehicle + ++m_vehicle;
        const QList<brazil::VehicleModel> &models = trailer ? brazil::trailerModels()
                                                    : truck ? brazil::truckModels()
                                                            : brazil::tractorModels();
        const brazil::VehicleModel &model = models[int(r.below(quint64(models.size())))];
        const QString description = QString::fromUtf8(model.description) + QStringLiteral(" - ") +
                                    QString::number(r.range(2014, 2025));
        // Trailers carry no category, and the row receives an empty value. About 15 % of tractors
        // get category 4 in place of their model's category.
        const qint64 category = trailer ? 0 : (!truck && r.percent(15) ? 4 : model.goalCategory);
        t.equipamento(code, brazil::plate(r), QString::fromLatin1(model.rollingType),
                      trailer ? Opt() : Opt(category), description);
        // Trailers are stored as well, although generateTrip only looks up drivers' home vehicles.
        m_vehicles.insert(code, FleetVehicle{code, company, truck, category});
        return code;
    }

    void createDrivers(qint64 count)
    {
        for (qint64 i = 0; i < count; ++i) {
            Company &company = pickCompany();
            // Codes are fleetDriver + i + 1, so position i in m_drivers can be recovered by
            // driverIndex.
            const qint64 code = ids::fleetDriver + i + 1;
            const qint64 entity = nextEntity();
            const QString name = brazil::personName(r);
            t.entidade(entity, 20000 + i + 1, name, brazil::cpf(r), QString());
            // About 7 % of drivers get status "D", all others "A".
            const bool active = !r.percent(7);
            t.funcionario(code, name, brazil::cnh(r),
                          QDate(2025, 1, 1).addDays(r.range(0, 365 * 5)),
                          active ? QStringLiteral("A") : QStringLiteral("D"), entity);
            const bool truck = r.percent(15);
            const qint64 vehicle = createVehicle(company.code, truck, false);
            t.parametroEquipamento(vehicle, code);
            // Only a driver with a tractor adds 1 or 2 trailers. They go to the company's shared
            // pool, not to the driver, and writeLinks draws from that pool.
            if (!truck) {
                const int trailers = int(r.range(1, 2));
                for (int k = 0; k < trailers; ++k)
                    company.trailers << createVehicle(company.code, false, true);
            }
            // The index is taken before the append, so it equals the driver's position in
            // m_drivers.
            company.drivers << int(m_drivers.size());
            m_drivers << FleetDriver{code, company.code, vehicle, r.range(16, 30) * 50};
        }
        // A company without drivers gets no trips.
        m_companies.removeIf([](const Company &c) { return c.drivers.isEmpty(); });
    }

    qint64 nextLink() { return ids::fleetLink + ++m_link; }

    void generateMonth(const QDate &month, qint64 target, bool lastMonth)
    {
        // Keyed by company, first driver and home-vehicle category. The map is rebuilt for each
        // month, so each assessment covers one month only.
        QMap<std::tuple<int, qint64, qint64>, DriverResult> results; // company, driver, category
        qint64 made = 0;
        // generateTrip returns the CT-es it wrote, at least one and never more than remaining, so
        // made lands exactly on target.
        while (made < target)
            made += generateTrip(month, target - made, lastMonth, results);
        writeAssessments(month, results);
    }

    qint64 generateTrip(const QDate &month, qint64 remaining, bool lastMonth,
                        QMap<std::tuple<int, qint64, qint64>, DriverResult> &results)
    {
        Company &company = pickCompany();
        const FleetDriver &driver =
            m_drivers[company.drivers[int(r.below(quint64(company.drivers.size())))]];
        const FleetVehicle &vehicle = m_vehicles[driver.homeVehicle];

        TripRow trip;
        trip.id = ids::fleetTrip + ++m_counts.trips;
        const int roll = int(r.below(100));
        // In the last month, 70 % of trips get "F" and the rest "A". Earlier months get 94 % "F",
        // 4 % "C" and 2 % "A". Only "F" trips feed the assessment.
        trip.situacao = lastMonth ? (roll < 70 ? QStringLiteral("F") : QStringLiteral("A"))
                                  : (roll < 94   ? QStringLiteral("F")
                                     : roll < 98 ? QStringLiteral("C")
                                                 : QStringLiteral("A"));
        trip.comissao = r.percent(94) ? 1 : 0;
        trip.veiculo = vehicle.code;
        trip.emitente = company.code;
        if (r.percent(4))
            trip.subcontratado = m_subcontractors[int(r.below(quint64(m_subcontractors.size())))];
        // The emission date falls inside the month. Leaving departs 0 to 1 days later, delivery
        // follows 1 to 4 days after that, and the return 1 to 5 days after delivery.
        trip.emissao = month.addDays(r.below(quint64(month.daysInMonth())));
        trip.saida = trip.emissao.addDays(r.range(0, 1));
        trip.entrega = trip.saida.addDays(r.range(1, 4));
        trip.retorno = trip.entrega.addDays(r.range(1, 5));

        QList<qint64> tripDrivers{driver.code};
        // A second driver is drawn for about 8 % of trips. It is dropped when the draw repeats the
        // first driver, and only the first driver is credited in the results.
        if (r.percent(8) && company.drivers.size() > 1) {
            const FleetDriver &second =
                m_drivers[company.drivers[int(r.below(quint64(company.drivers.size())))]];
            if (second.code != driver.code)
                tripDrivers << second.code;
        }
        for (qint64 d : tripDrivers)
            t.viagemMotorista(nextLink(), trip.id, d);

        // Between 1 and 5 CT-es, weighted toward 2, and capped at what the month still needs.
        const int cteCount = int(std::min<qint64>(remaining, 1 + r.weighted({25, 30, 25, 12, 8})));
        const brazil::City &origin =
            brazil::cities()[int(r.below(quint64(brazil::cities().size())))];
        const brazil::City &destination =
            brazil::cities()[int(r.below(quint64(brazil::cities().size())))];
        const QString product = brazil::product(r);
        const bool tripCounts = trip.situacao == QLatin1String("F");
        qint64 baseSum = 0;
        qint64 made = 0;
        for (int i = 0; i < cteCount && made < remaining; ++i) {
            const CteResult c = generateCte(company, trip, tripDrivers, vehicle, origin,
                                            destination, product, remaining - made >= 2);
            made += c.documents;
            baseSum += c.baseCents;
            if (tripCounts && c.counted) {
                DriverResult &res = results[{company.code, driver.code, vehicle.category}];
                res.grossCents += c.freightCents;
                res.ctes << Counted{trip.id, c.countedId, c.freightCents};
            }
        }

        // The consumption rate is in ten-thousandths of a percent, 280000 to 420000, which is 28 %
        // to 42 %. For example, baseSum 1000000 with 350000 gives net 650000. A bonus rate of
        // 10000 then gives 650000 * 10000 / 1000000 = 6500. About 20 % of trips get no bonus.
        const qint64 consumption = r.range(2800, 4200) * 100; // ten-thousandths of a percent
        trip.percentualConsumo = consumption;
        const qint64 net = roundDiv(baseSum * (1000000 - consumption), 1000000);
        trip.faturamentoLiquidoCents = net;
        const qint64 bonusPct = r.percent(20) ? 0 : r.range(50, 300) * 100;
        trip.percentualGratificacao = bonusPct;
        trip.gratificacaoCents = roundDiv(net * bonusPct, 1000000);
        t.viagem(trip);
        return made;
    }

    // Tells generateTrip how many documents one draw wrote and what to credit.
    struct CteResult
    {
        qint64 documents = 0; // CT-es written (a replacement adds one)
        qint64 baseCents = 0;
        qint64 freightCents = 0;
        bool counted = false; // counts for the driver's commission and bonus
        qint64 countedId = 0;
    };

    CteResult generateCte(Company &company, const TripRow &trip, const QList<qint64> &drivers,
                          const FleetVehicle &vehicle, const brazil::City &origin,
                          const brazil::City &destination, const QString &product, bool mayReplace)
    {
        CteResult result;
        CteRow c;
        c.id = ids::fleetCte + ++m_counts.ctes;
        c.empresa = company.code;
        c.viagem = trip.id;
        c.numero = ++company.nextNumber;
        c.serie = 1;
        c.emissao = trip.emissao;
        c.saida = trip.saida;
        c.prestacao = trip.saida.addDays(r.range(0, 2));
        // The access key is built from the state, emission date, CNPJ, series 1, the CT-e number
        // and a random code.
        c.chave = brazil::cteAccessKey(company.state, c.emissao, company.cnpjDigits, 1, c.numero,
                                       qint64(r.below(100000000)));
        c.produto = product;
        c.emitente = company.code;
        c.cidadeInicio = origin.ibge;
        c.cidadeFim = destination.ibge;
        const Customer &sender = m_customers[int(r.below(quint64(m_customers.size())))];
        const Customer &consignee = m_customers[int(r.below(quint64(m_customers.size())))];
        c.remetente = sender.id;
        c.remetenteNome = sender.name;
        c.destinatario = consignee.id;
        c.destinatarioNome = consignee.name;
        if (r.percent(30)) {
            const Customer &shipper = m_customers[int(r.below(quint64(m_customers.size())))];
            c.expedidor = shipper.id;
            c.expedidorNome = shipper.name;
        }
        if (r.percent(25)) {
            const Customer &receiver = m_customers[int(r.below(quint64(m_customers.size())))];
            c.recebedor = receiver.id;
            c.recebedorNome = receiver.name;
        }
        // Roles 0 to 4 are weighted 55/5/5/25/10. Role 1 falls back to 0 when there is no
        // expedidor, and role 2 falls back to 3 when there is no recebedor. Only role 4 sets an
        // explicit tomador.
        c.tomadorPapel = r.weighted({55, 5, 5, 25, 10});
        if (c.tomadorPapel == 1 && !c.expedidor)
            c.tomadorPapel = 0;
        if (c.tomadorPapel == 2 && !c.recebedor)
            c.tomadorPapel = 3;
        if (c.tomadorPapel == 4)
            c.tomador = m_customers[int(r.below(quint64(m_customers.size())))].id;

        const qint64 loadKg = vehicle.truck ? r.range(4000, 14000) : r.range(12000, 37000);
        const qint64 ratePerTon = r.range(6000, 22000);
        // The rate is in cents per ton. For example, 20000 kg at 10000 gives 200000 cents. In 60 %
        // of cases a deduction of 1 % to 5 % is taken off to form the base. At 1200 hundredths the
        // commission is then base * 1200 / 10000.
        const qint64 freight = roundDiv(loadKg * ratePerTon, 1000);
        const qint64 deduction = r.percent(40) ? 0 : roundDiv(freight * r.range(1, 5), 100);
        const qint64 base = freight - deduction;
        // Commission always uses the trip's first driver, found by its code.
        const qint64 pct = m_drivers[driverIndex(drivers.first())].commissionHundredths;
        c.percentualComissao = pct * 100;
        c.baseCents = base;
        c.deducaoCents = deduction;
        c.valorComissaoCents = roundDiv(base * pct, 10000);
        // A cancelled CT-e still gets its driver, vehicle and order rows. It gets no receivables,
        // adds no base and is not credited.
        const bool cancelled = r.percent(2);
        if (cancelled)
            c.situacao = QStringLiteral("C");
        t.cte(c);
        writeLinks(c, drivers, vehicle, loadKg, freight, cancelled);
        result.documents = 1;
        result.baseCents = cancelled ? 0 : base;
        result.freightCents = freight;
        result.counted = !cancelled;
        result.countedId = c.id;

        // The copy keeps the trip, parties and values. It takes a new id, the next number, a new
        // key and an emission one day later, and points to the original. Only the replacement's id
        // is credited, and the freight is credited once.
        if (!cancelled && r.percent(1) && mayReplace) {
            // Replaced by a new CT-e on the same trip: only the replacement counts.
            CteRow replacement = c;
            replacement.id = ids::fleetCte + ++m_counts.ctes;
            replacement.numero = ++company.nextNumber;
            replacement.substituido = c.id;
            replacement.emissao = c.emissao.addDays(1);
            replacement.chave =
                brazil::cteAccessKey(company.state, replacement.emissao, company.cnpjDigits, 1,
                                     replacement.numero, qint64(r.below(100000000)));
            t.cte(replacement);
            writeLinks(replacement, drivers, vehicle, loadKg, freight, false);
            result.documents = 2;
            result.countedId = replacement.id;
        }
        return result;
    }

    void writeLinks(const CteRow &c, const QList<qint64> &drivers, const FleetVehicle &vehicle,
                    qint64 loadKg, qint64 freight, bool cancelled)
    {
        for (qint64 d : drivers)
            t.cteMotorista(nextLink(), c.id, d);

        QList<qint64> vehicles{vehicle.code};
        if (!vehicle.truck) {
            const QList<qint64> &pool = m_companies[companyIndex(int(c.empresa))].trailers;
            // Draws 0, 1 or 2 trailers, weighted 10/60/30, from the company's pool. The same
            // trailer may be drawn twice. An empty pool, for a company whose drivers all drive
            // trucks, gives none.
            const int trailers = pool.isEmpty() ? 0 : r.weighted({10, 60, 30});
            for (int k = 0; k < trailers; ++k)
                vehicles << pool[int(r.below(quint64(pool.size())))];
            // In 20 % of multi-vehicle CT-es the tractor moves from first to last place in the
            // link order.
            if (vehicles.size() > 1 && r.percent(20))
                std::rotate(vehicles.begin(), vehicles.begin() + 1, vehicles.end());
        }
        for (qint64 v : vehicles)
            t.cteVeiculo(nextLink(), c.id, v);

        // In about 92 % of cases the order link carries the freight value. A delivered weight, up
        // to 150 kg below the load, is absent 10 % of the time.
        const bool usedKnown = !r.percent(8);
        const qint64 order = nextLink();
        t.pedido(order);
        t.viagemPedido(TripLinkRow{c.id, *c.viagem, order, usedKnown ? Opt(freight) : Opt(),
                                   loadKg * 1000,
                                   r.percent(10) ? Opt() : Opt((loadKg - r.range(0, 150)) * 1000),
                                   r.percent(85) ? c.prestacao : c.prestacao.addDays(1)});
        if (cancelled)
            return;
        // With a known value the CT-e gets 0, 1 or 2 receivables, weighted 5/85/10. Otherwise it
        // gets 1 or 2.
        const int titles = usedKnown ? r.weighted({5, 85, 10}) : 1 + int(r.below(2));
        qint64 left = freight;
        for (int k = 0; k < titles; ++k) {
            // The last receivable takes the remainder. For example, freight 100001 split in two
            // gives 50000 and 50001.
            const qint64 value = k == titles - 1 ? left : freight / titles;
            left -= value;
            const qint64 seq = nextLink();
            t.titulo(seq, value);
            t.cteTitulo(c.id, seq);
        }
    }

    // Inverts the code formula in createDrivers.
    int driverIndex(qint64 code) const { return int(code - ids::fleetDriver - 1); }

    int companyIndex(int code) const
    {
        for (int i = 0; i < m_companies.size(); ++i) {
            if (m_companies[i].code == code)
                return i;
        }
        // Falls back to the first company when the code is not found. The codes passed here come
        // from company.code.
        return 0;
    }

    void writeAssessments(const QDate &month,
                          const QMap<std::tuple<int, qint64, qint64>, DriverResult> &results)
    {
        QHash<int, qint64> assessmentOf;
        // Each remaining company gets one assessment per month, covering the first to the last
        // day, even when no driver result refers to it.
        for (const Company &c : m_companies) {
            const qint64 id = ids::fleetAssessment + ++m_assessment;
            t.apuracao(id, c.code, month, month.addMonths(1).addDays(-1), std::nullopt);
            assessmentOf.insert(c.code, id);
        }
        for (auto it = results.constBegin(); it != results.constEnd(); ++it) {
            const auto &[company, driver, category] = it.key();
            const DriverResult &res = it.value();
            // Bonus bands on the month's gross billing.
            const qint64 rate = res.grossCents >= 6000000   ? 150
                                : res.grossCents >= 3000000 ? 100
                                                            : 50;
            // Ids start at 1001 and keep counting across months, because the counter is never
            // reset.
            const qint64 id = 1000 + ++m_driverResult;
            t.apuracaoMotorista(id, assessmentOf.value(company), driver, category, res.grossCents,
                                roundDiv(res.grossCents * rate, 10000));
            for (const Counted &counted : res.ctes)
                t.apuracaoViagem(id, counted.trip, counted.cte, counted.freightCents);
        }
    }

    DemoTables &t;
    // Held by reference, so the options must outlive the generator.
    const DemoOptions &o;
    Random r;
    QList<Company> m_companies;
    QList<Customer> m_customers;
    QList<qint64> m_subcontractors;
    QList<FleetDriver> m_drivers;
    QHash<qint64, FleetVehicle> m_vehicles;
    // Also serves as the trip and CT-e id counter, and run returns it.
    FleetCounts m_counts;
    qint64 m_entity = 0;
    qint64 m_vehicle = 0;
    qint64 m_link = 0;
    qint64 m_assessment = 0;
    qint64 m_driverResult = 0;
};

} // namespace

FleetCounts writeFleet(DemoTables &t, const DemoOptions &options, const DemoProgress &progress)
{
    // With no CT-es requested, nothing is written and empty counts come back.
    if (options.ctes <= 0)
        return {};
    FleetGenerator generator(t, options);
    return generator.run(progress);
}

} // namespace korva::demo
