// korva-host: a small stand-in for the ERP that loads the report module.
// It opens the product database, writes the hand-over rows, loads the
// module, calls DBSync, offers the report from its menu and calls LibExit
// before unloading.

#include "core/Errors.h"
#include "database/ConnInfo.h"
#include "database/Database.h"
#include "host/HostOptions.h"
#include "host/HostSession.h"
#include "host/HostTrace.h"
#include "host/HostWindow.h"
#include "host/ModuleLibrary.h"
#include "session/ModalWindowGuard.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

using namespace korva::host;

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "korva-host: %s\n", qPrintable(message));
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QMessageBox::critical(nullptr, QStringLiteral("KORVA ERP"), message);
    return 1;
}

QString defaultUser()
{
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? QStringLiteral("KORVA") : user.toUpper();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korva-host"));

    HostOptions options;
    QString error;
    QStringList args = QApplication::arguments();
    args.removeFirst();
    if (!HostOptions::parse(args, &options, &error))
        return fail(error);
    if (options.engine == HostOptions::Engine::SQLite && options.sqliteDir.isEmpty())
        options.sqliteDir = QStringLiteral(KORVA_DEFAULT_DEMO_DIR);
    if (options.user.isEmpty())
        options.user = defaultUser();

    HostTrace trace;
    if (!options.trace.isEmpty() && !trace.start(options.trace))
        return fail(QStringLiteral("Não foi possível gravar o rastro em %1.").arg(options.trace));

    QSqlDatabase db;
    QList<QPair<QString, QString>> handOver;
    QString connectionText;
    try {
        if (options.engine == HostOptions::Engine::SQLite) {
            db = korva::db::openSqlite(options.sqliteDir, QStringLiteral("korva-host"),
                                       options.user);
            handOver << qMakePair(QStringLiteral("SERVER NAME"),
                                  QStringLiteral("sqlite:") + options.sqliteDir);
            connectionText = QStringLiteral("SQLite: ") + options.sqliteDir;
        } else {
            db = korva::db::openPostgres(options.pgConninfo, QStringLiteral("korva-host"));
            // The hand-over never carries the password: the module works over
            // the lent connection and does not need it.
            const QString shown = korva::db::ConnInfo::parse(options.pgConninfo).toDisplayString();
            handOver << qMakePair(QStringLiteral("SERVER NAME"),
                                  QStringLiteral("postgres:") + shown);
            connectionText = QStringLiteral("PostgreSQL: ") + shown;
        }
        handOver << qMakePair(QStringLiteral("USER NAME"), options.user)
                 << qMakePair(QStringLiteral("LANGUAGE"), QString::number(options.language));
    } catch (const korva::Error &e) {
        return fail(QStringLiteral("Não foi possível abrir o banco de dados: ") + e.message());
    }

    int rc = 0;
    {
        ModuleLibrary module;
        if (!module.load(options.library.isEmpty() ? ModuleLibrary::defaultPath() : options.library,
                         &error))
            return fail(error);
        HostSession session(module, db, handOver, options.company);
        try {
            session.synchronise();
        } catch (const std::exception &e) {
            module.exit();
            return fail(QStringLiteral("Falha ao sincronizar o módulo: ") +
                        QString::fromUtf8(e.what()));
        }

        if (options.smoke) {
            // Offscreen check: the module opens its window and everything is
            // torn down in the host's order. Nobody is there to close a
            // modal window (the error dialog): one that opens fails the check
            // instead of waiting forever.
            const korva::ModalWindowGuard guard;
            module.openReport(false);
            QTimer::singleShot(200, &app, &QCoreApplication::quit);
            rc = QApplication::exec();
            if (!guard.windows().isEmpty()) {
                module.exit();
                return fail(QStringLiteral("uma janela modal foi aberta: ") +
                            guard.windows().join(QStringLiteral("; ")));
            }
        } else {
            HostWindow window(session, connectionText);
            window.show();
            if (options.open != HostOptions::Open::None) {
                const bool modal = options.open == HostOptions::Open::Modal;
                QTimer::singleShot(0, &window, [&window, modal] { window.openReport(modal); });
            }
            rc = QApplication::exec();
        }
        module.exit();
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("korva-host"));
    return rc;
}
