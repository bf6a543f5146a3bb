// Round trips of the net billing window's look-ups to PostgreSQL: what a
// clerk's Tab out of each code box (its exit check), each magnifier (the
// search dialog, opened and cancelled) and the company list ask the
// database. The connection goes through bench/delay_proxy.py, which appends
// the client's turns of each connection to its TURNS_FILE when the
// connection ends. Each case runs twice on a fresh connection with the
// window open on company 9, March 2026: once without the look-up and once
// with it REPEAT times; the difference over REPEAT is its round trips.
//
//   korva_lookup_trips_bench --postgres CONNINFO --turns TURNS_FILE [--repeat N]
//
// CONNINFO points at the proxy; the database holds the demo fixtures
// (korva-demo-db). bench/round_trips.sh starts the proxy and runs this.
// The period check asks the database nothing and is not listed.

#include "core/DatabaseComponent.h"
#include "core/Errors.h"
#include "database/Database.h"
#include "reports/netbilling/U_RFaturamentoLiquidoComissaoMotorista.h"
#include "reports/shared/CompanyList.h"
#include "search/C_PesquisaGlobal5.h"
#include "session/MessageService.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

using namespace korva;
using Form = TF_RFaturamentoLiquidoComissaoMotorista;
using Box = Form::FilterBox;

namespace {

struct Case
{
    const char *name;
    // Runs in both sessions, before the look-up (a code the look-up needs).
    std::function<void(Form &)> prepare;
    // The look-up; returns what it found, shown beside the figure.
    std::function<QString(Form &)> lookUp;
};

// An exit check: the code typed into its box and the box left.
Case exitCheck(const char *name, Box box, qint64 code, QString (*found)(const NetBillingFilters &),
               std::function<void(Form &)> prepare = {})
{
    return {name, std::move(prepare), [box, code, found](Form &form) {
                form.enterCode(box, code);
                return found(form.filters());
            }};
}

// A search dialog the clerk opens and cancels at once.
Case search(const char *name, void (Form::*open)())
{
    return {name, {}, [open](Form &form) {
                auto rows = std::make_shared<int>(-1);
                QTimer::singleShot(0, F_PesquisaGlobal5, [rows] {
                    *rows = int(F_PesquisaGlobal5->rows().rowCount());
                    F_PesquisaGlobal5->reject();
                });
                (form.*open)();
                return QStringLiteral("%1 rows").arg(*rows);
            }};
}

QList<Case> cases()
{
    using F = NetBillingFilters;
    return {
        exitCheck("exit check: customer 1011", Box::Cliente, 1011,
                  [](const F &f) { return f.customer.name; }),
        exitCheck("exit check: trip 1", Box::Viagem, 1, [](const F &f) { return f.trip.name; }),
        exitCheck("exit check: CT-e 1 of company 9", Box::CTe, 1,
                  [](const F &f) { return f.cte.name; }),
        exitCheck("exit check: assessment 1 in March", Box::Apuracao, 1,
                  [](const F &f) { return f.assessment.name; }),
        exitCheck("exit check: driver 1", Box::Motorista, 1,
                  [](const F &f) { return f.driver.name; }),
        exitCheck(
            "exit check: driver 1 of assessment 1", Box::Motorista, 1,
            [](const F &f) { return f.driver.name; },
            [](Form &form) { form.enterCode(Box::Apuracao, 1); }),
        exitCheck("exit check: vehicle 1", Box::Veiculo, 1,
                  [](const F &f) { return f.vehicle.name; }),
        search("search: customers", &Form::btnClienteClick),
        search("search: trips", &Form::btnViagemClick),
        search("search: CT-es of March", &Form::btnCTeClick),
        search("search: assessments of March", &Form::BtnApuracaoClick),
        search("search: drivers", &Form::btnMotoristaClick),
        search("search: vehicles", &Form::btnVeiculoClick),
        {"company list",
         {},
         [](Form &form) {
             auto *list = form.findChild<CompanyList *>();
             list->open();
             return QStringLiteral("%1 rows").arg(list->count());
         }},
    };
}

// The proxy's count of client turns, one line per ended connection.
class TurnsFile
{
public:
    explicit TurnsFile(QString path) : m_path(std::move(path)) {}

    QStringList lines() const
    {
        QFile f(m_path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Waits until no connection ended a moment ago is still being written
    // (a run before this one through the same proxy).
    void settle() const
    {
        for (qsizetype seen = -1; seen != lines().size();) {
            seen = lines().size();
            QThread::msleep(300);
        }
    }

    // The turns of the connection `session` opens and closes.
    int of(const std::function<void()> &session) const
    {
        const qsizetype before = lines().size();
        session();
        QDeadlineTimer deadline(10000);
        for (;;) {
            const QStringList now = lines();
            if (now.size() > before)
                return now.last().toInt();
            if (deadline.hasExpired())
                throw Error(QStringLiteral("the proxy wrote no turns for the connection to ") +
                            m_path);
            QThread::msleep(20);
        }
    }

private:
    QString m_path;
};

class Bench
{
public:
    Bench(QString conninfo, int repeat) : m_conninfo(std::move(conninfo)), m_repeat(repeat) {}

    // One connection with the window open: `prepare`, then the look-up
    // `times` times. Returns what the last look-up found.
    QString session(const Case &c, int times)
    {
        const QString name = QStringLiteral("lookup_trips_%1").arg(++m_sessions);
        QString found;
        {
            QSqlDatabase db = db::openPostgres(m_conninfo, name);
            m_database.adoptHandle(db);
            {
                Form form;
                form.show();
                form.enterPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
                if (!form.enterCompany(9))
                    throw Error(QStringLiteral("company 9 is not offered: load the demo fixtures"));
                if (c.prepare)
                    c.prepare(form);
                for (int i = 0; i < times; ++i)
                    found = c.lookUp(form);
            }
            m_database.releaseHandle();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        if (!m_messages.texts().isEmpty())
            throw Error(
                QStringLiteral("%1: %2").arg(QString::fromLatin1(c.name), m_messages.lastText()));
        return found;
    }

    void run(const TurnsFile &turns)
    {
        turns.settle();
        std::printf("%-40s %12s  %s\n", "look-up (through the proxy)", "round trips", "found");
        for (const Case &c : cases()) {
            const int without = turns.of([&] { session(c, 0); });
            QString found;
            const int with = turns.of([&] { found = session(c, m_repeat); });
            std::printf("%-40s %12.2f  %s\n", c.name, double(with - without) / m_repeat,
                        qPrintable(found));
            std::fflush(stdout);
        }
        std::printf("target: at most 2 round trips per look-up (%d runs each)\n", m_repeat);
    }

private:
    QString m_conninfo;
    int m_repeat;
    int m_sessions = 0;
    MessageRecorder m_messages;
    DatabaseComponent m_database{QStringLiteral("Data_Base")};
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Round trips of the net billing window's look-ups (see "
                       "docs/benchmarks.md)."));
    parser.addHelpOption();
    const QCommandLineOption postgres(QStringLiteral("postgres"),
                                      QStringLiteral("Connection through the proxy."),
                                      QStringLiteral("conninfo"));
    const QCommandLineOption turns(
        QStringLiteral("turns"), QStringLiteral("The proxy's TURNS_FILE."), QStringLiteral("file"));
    const QCommandLineOption repeat(QStringLiteral("repeat"),
                                    QStringLiteral("Look-ups per case (default 20)."),
                                    QStringLiteral("n"), QStringLiteral("20"));
    parser.addOptions({postgres, turns, repeat});
    parser.process(app);
    const int times = parser.value(repeat).toInt();
    if (!parser.isSet(postgres) || !parser.isSet(turns) || times < 1) {
        std::fprintf(stderr, "usage: korva_lookup_trips_bench --postgres CONNINFO --turns FILE "
                             "[--repeat N]\n");
        return 2;
    }

    TF_PesquisaGlobal5 searchDialog;
    F_PesquisaGlobal5 = &searchDialog;
    int status = 0;
    try {
        Bench(parser.value(postgres), times).run(TurnsFile(parser.value(turns)));
    } catch (const Error &e) {
        std::fprintf(stderr, "korva_lookup_trips_bench: %s\n", qPrintable(e.message()));
        status = 1;
    }
    F_PesquisaGlobal5 = nullptr;
    return status;
}
