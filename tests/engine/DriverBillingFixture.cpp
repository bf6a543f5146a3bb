/*
 * Builds the driver-billing report over a throwaway SQLite database: the constructor creates and
 * fills the cte and viagem tables, prepares a master query over every cte row and a bonus query
 * filtered by trip, wraps both in cursors under the data source names, loads the layout and
 * attaches event handlers. The handlers keep the bonus query on the master's current trip and
 * carry m_driverBonus from detail events to the group footer, so the total depends on the report
 * firing those events in that order. sum and rowCount query the same tables directly, so tests can
 * check printed totals without going through the report.
 */
#include "DriverBillingFixture.h"

#include "engine/format/DisplayFormat.h"

#include <QImage>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

using namespace korva;

namespace {

// Draws the logo in memory (407x161, white bold text on blue), so no image file is needed.
QImage makeLogo()
{
    QImage logo(407, 161, QImage::Format_RGB32);
    logo.fill(QColor(20, 60, 120));
    QPainter p(&logo);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(70);
    f.setBold(true);
    p.setFont(f);
    p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("KORVA"));
    return logo;
}

// Any failure ends the test process with the SQL and the driver's error, since nothing can be
// checked over a half-built database.
void exec(QSqlQuery &q, const QString &sql)
{
    if (!q.exec(sql))
        qFatal("SQL failed: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

} // namespace

// A UUID in the connection name lets several fixtures exist at once; createDatabase must run
// before the queries are built, because database() looks the connection up by that name.
DriverBillingFixture::DriverBillingFixture()
    : m_connection(QStringLiteral("engine-test-") + QUuid::createUuid().toString())
{
    createDatabase();
    m_master = std::make_unique<Query>(database());
    // The subquery gives each row its driver's overall percentage, SUM(VALOR_COMISSAO) * 100 /
    // SUM(BASE_COMISSAO) over all that driver's rows, rounded to 2 places; ordering by name and
    // code keeps each driver's rows together.
    m_master->setSql(QStringLiteral(
        "SELECT c.NOME_MOTORISTA, c.CODIGO_MOTORISTA, c.CNH, c.ID_CTE_VIAGEM, c.NUMERO_DOCUMENTO,\n"
        "       c.DATA_PRESTACAO_SERVICO, c.NUMERO_PLACA, c.ORIGEM, c.DESTINO, c.OBSERVACAO,\n"
        "       c.PESO_BRUTO, c.VALOR_FRETE, c.VALOR_DEDUCAO, c.COMISSAO_MOTORISTA,\n"
        "       c.VALOR_COMISSAO, c.USUARIO, c.DESC_EMPRESA,\n"
        "       (SELECT ROUND(SUM(x.VALOR_COMISSAO) * 100.0 / SUM(x.BASE_COMISSAO), 2)\n"
        "          FROM cte x WHERE x.CODIGO_MOTORISTA = c.CODIGO_MOTORISTA) AS "
        "PERCENTUAL_MOTORISTA\n"
        "  FROM cte c\n"
        " ORDER BY c.NOME_MOTORISTA, c.CODIGO_MOTORISTA, c.ID_CTE_VIAGEM, c.NUMERO_DOCUMENTO"));
    m_bonus = std::make_unique<Query>(database());
    // Only trips with a positive GRATIFICACAO return a row, so trip 5004 (bonus 0.0) and the trips
    // with no viagem row give an empty result; the parameter is set in masterAfterScroll.
    m_bonus->setSql(QStringLiteral(
        "SELECT PERCENTUAL_CONSUMO, PERCENTUAL_GRATIFICACAO_MEDIA, FATURAMENTO_LIQUIDO,\n"
        "       GRATIFICACAO, ID_CTE_VIAGEM\n"
        "  FROM viagem\n"
        " WHERE ID_CTE_VIAGEM = :ID_CTE_VIAGEM AND GRATIFICACAO > 0"));
    m_masterCursor = std::make_unique<QueryCursor>(*m_master);
    m_bonusCursor = std::make_unique<QueryCursor>(*m_bonus);

    m_report = std::make_unique<Report>(Report::fromFile(
        QStringLiteral(KORVA_ENGINE_TEST_DIR "/layouts/driver_billing.report.xml")));
    // These cursor names are also the keys the handlers pass to ctx.value.
    m_report->setCursor(QStringLiteral("pplRelatorio"), m_masterCursor.get());
    m_report->setCursor(QStringLiteral("ppDBGratificacao"), m_bonusCursor.get());
    // A fixed print time keeps the printed date and time the same on every run.
    m_report->setPrintDateTime(QDateTime(QDate(2026, 3, 7), QTime(14, 5)));
    bindHandlers();
}

// The report goes first, while the cursors and queries it uses still exist, and the queries are
// released before removeDatabase, which Qt expects to be called once no query uses the connection.
DriverBillingFixture::~DriverBillingFixture()
{
    m_report.reset();
    m_master.reset();
    m_bonus.reset();
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase DriverBillingFixture::database() const
{
    return QSqlDatabase::database(m_connection);
}

void DriverBillingFixture::createDatabase()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    // The file sits in m_dir, a QTemporaryDir, so it is removed along with the fixture.
    db.setDatabaseName(m_dir.filePath(QStringLiteral("billing.sqlite")));
    if (!db.open())
        qFatal("cannot open the test database");
    QSqlQuery q(db);
    exec(q, QStringLiteral(
                "CREATE TABLE cte (NOME_MOTORISTA TEXT, CODIGO_MOTORISTA INTEGER, CNH TEXT,"
                " ID_CTE_VIAGEM INTEGER, NUMERO_DOCUMENTO INTEGER, DATA_PRESTACAO_SERVICO TEXT,"
                " NUMERO_PLACA TEXT, ORIGEM TEXT, DESTINO TEXT, OBSERVACAO TEXT, PESO_BRUTO REAL,"
                " VALOR_FRETE REAL, VALOR_DEDUCAO REAL, COMISSAO_MOTORISTA REAL,"
                " VALOR_COMISSAO REAL, BASE_COMISSAO REAL, USUARIO TEXT, DESC_EMPRESA TEXT)"));
    exec(q,
         QStringLiteral(
             "CREATE TABLE viagem (ID_CTE_VIAGEM INTEGER, PERCENTUAL_CONSUMO REAL,"
             " PERCENTUAL_GRATIFICACAO_MEDIA REAL, FATURAMENTO_LIQUIDO REAL, GRATIFICACAO REAL)"));

    // driver indexes names, trip is the ID_CTE_VIAGEM, ctes is how many cte rows that trip gets.
    struct Trip
    {
        int driver;
        int trip;
        int ctes;
    };
    const QStringList names = {QStringLiteral("101 - ANTONIO SILVA"),
                               QStringLiteral("102 - BRUNO COSTA"),
                               QStringLiteral("103 - CARLOS DIAS")};
    // 3 + 2 + 80 + 2 + 1 = 88 rows in all; driver 102 has all 80 of his on trip 5003.
    const QList<Trip> trips = {
        {0, 5001, 3}, {0, 5002, 2}, {1, 5003, 80}, {2, 5004, 2}, {2, 5005, 1}};
    const QStringList cities = {QStringLiteral("CURITIBA/PR"), QStringLiteral("SAO PAULO/SP"),
                                QStringLiteral("JOINVILLE/SC"), QStringLiteral("LONDRINA/PR")};
    // One transaction around all inserts, committed once at the end.
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO cte VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    // Document numbers run from 70001 to 70088 across all trips, so every row gets its own number
    // and the amounts derived from it vary.
    int document = 70000;
    for (const Trip &t : trips) {
        for (int i = 0; i < t.ctes; ++i) {
            ++document;
            // Example for 70001: 70001 % 37 = 34 gives 1000 + 4197.3 + 2 * 0.005 = 5197.31;
            // deduction 1 * 10.1 = 10.1; percent 10 + 1 = 11; base 5187.21. The % 3 term adds 0,
            // 0.005 or 0.01, so some amounts carry half cents.
            const double freight = 1000 + (document % 37) * 123.45 + (document % 3) * 0.005;
            const double deduction = (document % 5) * 10.1;
            const double percent = 10 + document % 4;
            const double base = freight - deduction;
            // Only 70001 (short note) and 70010 (long note with a blank line, on trip 5003) get a
            // note; every other row's note is an empty QString.
            QString note;
            if (document == 70001)
                note = QStringLiteral("Entrega agendada.");
            else if (document == 70010)
                note = QStringLiteral(
                    "Carga paletizada, conferida na origem pelo motorista e pelo expedidor; "
                    "descarga lenta no cliente por falta de empilhadeira.\n\n"
                    "Segunda linha depois de uma linha vazia.");
            // Values follow the cte column order, 18 of them for the 18 placeholders. CNH for
            // driver 1 is "04000777"; days are 1 to 27 of February; trip 5003 gives plate ABC1003;
            // the destination is the city after the origin. For 70001 the commission is
            // round(5187.21 * 11) / 100 = 570.59.
            const QVariantList values = {names[t.driver],
                                         101 + t.driver,
                                         QStringLiteral("0%1").arg(4000000 + t.driver * 777),
                                         t.trip,
                                         document,
                                         QDate(2026, 2, 1 + i % 27).toString(Qt::ISODate),
                                         QStringLiteral("ABC%1").arg(1000 + t.trip % 1000),
                                         cities[i % 4],
                                         cities[(i + 1) % 4],
                                         note,
                                         27000.5 + i * 10,
                                         freight,
                                         deduction,
                                         percent,
                                         std::round(base * percent) / 100.0,
                                         base,
                                         QStringLiteral("OPERADOR"),
                                         QStringLiteral("01 - TRANSPORTES TESTE LTDA")};
            for (int v = 0; v < values.size(); ++v)
                insert.bindValue(v, values[v]);
            if (!insert.exec())
                qFatal("insert failed: %s", qPrintable(insert.lastError().text()));
        }
    }
    // Only trips 5001, 5003 and 5004 get a viagem row.
    exec(q, QStringLiteral("INSERT INTO viagem VALUES (5001, 38.5, 2.5, 6000.0, 150.0)"));
    exec(q, QStringLiteral("INSERT INTO viagem VALUES (5003, 41.25, 1.75, 4585.7, 80.25)"));
    exec(q, QStringLiteral("INSERT INTO viagem VALUES (5004, 30.0, 0.0, 2000.0, 0.0)"));
    db.commit();
}

void DriverBillingFixture::bindHandlers()
{
    Report &r = *m_report;
    // logo.tag marks the image as already loaded, so a visible logo is drawn at most once per
    // fixture even if the report prints again; the counters let tests check that, and the bonus
    // total starts from 0.
    r.on(QStringLiteral("reportBeforePrint"), [this](ReportContext &ctx) {
        ++beforePrintRuns;
        Component &logo = ctx.component(QStringLiteral("ppLogoEmpresa"));
        if (logo.visible && logo.tag == 0) {
            logo.tag = 1;
            logo.image = makeLogo();
            ++logoLoads;
        }
        ctx.component(QStringLiteral("ppLblFiltrarDataCteViagem2")).text =
            QStringLiteral("Documento Base igual CTE");
        ctx.component(QStringLiteral("ppLblPeriodo")).text =
            QStringLiteral("01/02/2026 à 28/02/2026 - Por Prestação Serviço");
        m_driverBonus = 0;
    });
    // Close, set the parameter and reopen reruns the bonus query for the trip of the master row
    // just reached; each rerun is counted.
    r.on(QStringLiteral("masterAfterScroll"), [this](ReportContext &ctx) {
        m_bonus->close();
        m_bonus->setParam(
            QStringLiteral("ID_CTE_VIAGEM"),
            ctx.value(QStringLiteral("pplRelatorio"), QStringLiteral("ID_CTE_VIAGEM")).toDouble());
        m_bonus->open();
        ++bonusQueries;
    });
    // Adds each printed bonus row's GRATIFICACAO to the current driver's running total.
    r.on(QStringLiteral("bonusDetailBeforePrint"), [this](ReportContext &ctx) {
        m_driverBonus +=
            ctx.value(QStringLiteral("ppDBGratificacao"), QStringLiteral("GRATIFICACAO"))
                .toDouble();
    });
    // The total goes to both footer labels in #,##0.00 form, e.g. 230.25 becomes "230,25" with the
    // default symbols.
    r.on(QStringLiteral("groupFooter1BeforePrint"), [this](ReportContext &ctx) {
        const QString text = formatFloat(QStringLiteral("#,##0.00"), m_driverBonus);
        ctx.component(QStringLiteral("ppLTotalGratificacao")).text = text;
        ctx.component(QStringLiteral("ppLTotalGratificacao2")).text = text;
        ++groupFooters;
    });
    // Clearing after the footer has printed starts the next driver at 0; this relies on AfterPrint
    // following BeforePrint.
    r.on(QStringLiteral("groupFooter1AfterPrint"), [this](ReportContext &) { m_driverBonus = 0; });
}

double DriverBillingFixture::sum(const QString &column, const QString &where) const
{
    QSqlQuery q(database());
    q.exec(QStringLiteral("SELECT SUM(%1) FROM cte WHERE %2").arg(column, where));
    q.next();
    return q.value(0).toDouble();
}

// Same as sum, with COUNT(*) over the rows matching where.
int DriverBillingFixture::rowCount(const QString &where) const
{
    QSqlQuery q(database());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM cte WHERE %1").arg(where));
    q.next();
    return q.value(0).toInt();
}
