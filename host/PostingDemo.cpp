/*
 * Adds a menu entry that runs the database's posting routine for company 9 over a fixed one-month
 * period on the named connection. A database Error is handed to the module's error dialog, found
 * among the top-level widgets by object name, through its invokable TranslateText. When that
 * dialog is absent or the call fails, a plain warning box shows the message instead.
 */
#include "host/PostingDemo.h"

#include "core/Errors.h"
#include "core/Query.h"

#include <QApplication>
#include <QDate>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSqlDatabase>

namespace korva::host {

namespace {

// The module's error dialog, if the module is loaded and synchronised.
QWidget *moduleErrorDialog()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w->objectName() == QLatin1String("F_Erro"))
            return w;
    }
    return nullptr;
}

void postMarch(QMainWindow *window, const QString &connectionName)
{
    Query q(QSqlDatabase::database(connectionName, false));
    q.setSql(QStringLiteral(
        "BEGIN KORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA(:empresa, :inicio, :fim); END;"));
    q.setParam(QStringLiteral("empresa"), 9);
    q.setParam(QStringLiteral("inicio"), QDate(2026, 3, 1));
    q.setParam(QStringLiteral("fim"), QDate(2026, 3, 31));
    try {
        q.execSql();
    } catch (const Error &e) {
        QWidget *dialog = moduleErrorDialog();
        if (dialog &&
            QMetaObject::invokeMethod(dialog, "TranslateText", Q_ARG(QString, e.message())))
            return;
        QMessageBox::warning(window, QStringLiteral("KORVA ERP"), e.message());
        return;
    }
    QMessageBox::information(window, QStringLiteral("KORVA ERP"),
                             QStringLiteral("Faturamento contabilizado."));
}

} // namespace

void addAccountingMenu(QMainWindow *window, const QString &connectionName)
{
    QMenu *menu = window->menuBar()->addMenu(QStringLiteral("&Contabilidade"));
    menu->addAction(QStringLiteral("Contabilizar faturamento de 03/2026 (empresa 9)"), window,
                    [window, connectionName] { postMarch(window, connectionName); });
}

} // namespace korva::host
