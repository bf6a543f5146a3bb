// Query fetch: the module's query class against Qt SQL alone, on the same
// statement over a demo database. Prints median and minimum of several runs
// and their ratio (target: query class <= 1.3 x the engine alone).
//
//   korva_query_fetch_bench --sqlite DIR [--runs N]
//   korva_query_fetch_bench --postgres CONNINFO [--runs N]
//
// Create the database first, e.g. korva-demo-db --sqlite DIR --ctes 100000.

#include "core/Errors.h"
#include "core/Query.h"
#include "database/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>

namespace {

// Times one fetch of the same four-table join two ways, through Qt SQL directly (bare) and through
// korva::Query (ours), each reading every column of every row and counting the non-null ones. main
// opens a single connection from --sqlite or --postgres and runs bare once untimed. It then
// alternates the two fetches for --runs rounds, stopping with exit code 1 if their row counts ever
// differ. It prints each side's median and minimum and the ratio of the medians.
const char *const kStatement =
    "SELECT CTE.ID_CTE, CTE.NUMERO_DOCUMENTO, CTE.DATA_EMISSAO, CTE.DATA_PRESTACAO_SERVICO,\n"
    "       CTE.VALOR_COMISSAO_MOTORISTA, CTE.BS_CALCULO_COMISSAO_MOTORISTA,\n"
    "       CTE.VALOR_DEDUCAO_MOTORISTA, CTE.PRODUTO_PREDOMINANTE, VIP.VALOR_CTE_UTILIZADO,\n"
    "       VIP.QUANTIDADE_CARGA, VIP.PESO_CHEGADA, VIA.ID_CTE_VIAGEM, VIA.DATA_RETORNO,\n"
    "       VIA.VALOR_FATURAMENTO_LIQUIDO, VIA.VALOR_GRATIFICACAO_MEDIA, EMP.RAZAO_SOCIAL\n"
    "  FROM KORVA_FIS.CTE CTE\n"
    "  LEFT JOIN KORVA_FIS.CTE_VIAGEM_PEDIDO VIP ON VIP.ID_CTE = CTE.ID_CTE\n"
    "  LEFT JOIN KORVA_FIS.CTE_VIAGEM VIA ON VIA.ID_CTE_VIAGEM = VIP.ID_CTE_VIAGEM\n"
    "  LEFT JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = CTE.CODIGO_EMPRESA\n"
    " WHERE CTE.DATA_EMISSAO >= :INICIO";

struct Sample
{
    double seconds;
    qint64 rows;
};

// Qt SQL alone: the statement as the engines read it, every value touched.
Sample bare(const QSqlDatabase &db, bool sqlite)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(db);
    q.setForwardOnly(sqlite); // the same fetch mode the query class uses
    QString sql = QString::fromLatin1(kStatement);
    // The query class is given the named :INICIO below, but here it becomes a positional
    // placeholder, so the value is bound by index 0.
    sql.replace(QStringLiteral(":INICIO"), QStringLiteral("?"));
    q.prepare(sql);
    // On SQLite the date is bound as ISO text, on PostgreSQL as a QDate; both select every row
    // issued from the start of 2000.
    q.bindValue(0, sqlite ? QVariant(QStringLiteral("2000-01-01")) : QVariant(QDate(2000, 1, 1)));
    if (!q.exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        std::exit(1);
    }
    // The column count is read once after exec, so the inner loop touches every column of each row
    // without asking the record again.
    const int columns = q.record().count();
    qint64 rows = 0;
    qint64 touched = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            touched += q.value(c).isNull() ? 0 : 1;
        ++rows;
    }
    // touched never goes below zero, so this adds nothing to the count; it only ties the value
    // reads to the returned sample.
    return {t.nsecsElapsed() / 1e9, rows + (touched < 0 ? 1 : 0)};
}

Sample ours(const QSqlDatabase &db)
{
    QElapsedTimer t;
    t.start();
    korva::Query q(db);
    q.setSql(QString::fromLatin1(kStatement));
    // The parameter is set by its bare name, without the colon used in the statement text.
    q.setParam(QStringLiteral("INICIO"), QDate(2000, 1, 1));
    q.open();
    const int columns = q.fieldCount();
    qint64 rows = 0;
    qint64 touched = 0;
    for (; !q.eof(); q.next()) {
        for (int c = 0; c < columns; ++c)
            touched += q.field(c).isNull() ? 0 : 1;
        ++rows;
    }
    return {t.nsecsElapsed() / 1e9, rows + (touched < 0 ? 1 : 0)};
}

// times is taken by value, so sorting here leaves the caller's lists in run order. The median is
// the element at size/2, which for an even count is the upper middle: four runs give index 2, the
// third fastest.
void report(const char *name, QList<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%-12s median %.3f s  min %.3f s\n", name, times[times.size() / 2], times.first());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    QString sqliteDir;
    QString conninfo;
    int runs = 5;
    // Each flag consumes the following argument through ++i. The i + 1 bound guarantees that
    // argument exists. Unknown arguments are skipped one at a time.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--sqlite"))
            sqliteDir = args[++i];
        else if (args[i] == QLatin1String("--postgres"))
            conninfo = args[++i];
        else if (args[i] == QLatin1String("--runs"))
            runs = args[++i].toInt();
    }
    // Exactly one database is required: giving neither or both prints the usage and returns 2.
    if (sqliteDir.isEmpty() == conninfo.isEmpty()) {
        std::fprintf(stderr, "usage: %s --sqlite DIR | --postgres CONNINFO [--runs N]\n", argv[0]);
        return 2;
    }
    // A korva::Error thrown anywhere in this block is printed and ends the program with 1.
    try {
        const bool sqlite = !sqliteDir.isEmpty();
        QSqlDatabase db = sqlite ? korva::db::openSqlite(sqliteDir, QStringLiteral("bench"),
                                                         QStringLiteral("KORVA"))
                                 : korva::db::openPostgres(conninfo, QStringLiteral("bench"));
        QList<double> bareTimes;
        QList<double> ourTimes;
        qint64 rows = 0;
        // This first run is discarded, so no timed run pays for a cold cache.
        bare(db, sqlite); // warm the caches once
        for (int r = 0; r < runs; ++r) {
            const Sample b = bare(db, sqlite);
            const Sample o = ours(db);
            if (b.rows != o.rows) {
                std::fprintf(stderr, "row counts differ: %lld vs %lld\n", b.rows, o.rows);
                return 1;
            }
            rows = b.rows;
            bareTimes << b.seconds;
            ourTimes << o.seconds;
        }
        std::printf("%s, %lld rows, %d runs\n", sqlite ? "SQLite" : "PostgreSQL", rows, runs);
        report("Qt SQL", bareTimes);
        report("korva::Query", ourTimes);
        // report sorted its own copies, so these lists are still in run order and must be sorted
        // again before their medians are taken.
        std::sort(bareTimes.begin(), bareTimes.end());
        std::sort(ourTimes.begin(), ourTimes.end());
        std::printf("ratio (median) %.2f  (target <= 1.30)\n",
                    ourTimes[ourTimes.size() / 2] / bareTimes[bareTimes.size() / 2]);
    } catch (const korva::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
