/*
 * Builds the host's main window: menus whose entries open the module's report, change the current
 * company, export demo rows and post the demo accounting, plus a status line showing the company
 * and the connection. The report and the company change go through HostSession and the
 * ModuleLibrary it holds. openReport and chooseCompany catch std::exception and show it in a box,
 * so a failure leaves the window running.
 */
#include "host/HostWindow.h"

#include "host/HostExport.h"
#include "host/HostSession.h"
#include "host/ModuleLibrary.h"
#include "host/PostingDemo.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QStatusBar>

namespace korva::host {

namespace {

QString companyText(const HostSession::Company &company)
{
    // Code and name as 'code - name': 9 and 'Alfa' give '9 - Alfa'. The same text is matched again
    // in chooseCompany to find the chosen entry.
    return QStringLiteral("%1 - %2").arg(company.code).arg(company.name);
}

} // namespace

HostWindow::HostWindow(HostSession &session, const QString &connectionText, QWidget *parent)
    : QMainWindow(parent), m_session(session), m_connectionText(connectionText)
{
    setWindowTitle(QStringLiteral("KORVA ERP"));
    resize(720, 420);

    QMenu *file = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    file->addAction(QStringLiteral("Trocar de &empresa..."), this, [this] { chooseCompany(); })
        ->setObjectName(QStringLiteral("trocarEmpresa"));
    file->addSeparator();
    file->addAction(QStringLiteral("&Sair"), QKeySequence::Quit, this, &QWidget::close);

    QMenu *reports = menuBar()->addMenu(QStringLiteral("&Relatórios"));
    reports
        ->addAction(QStringLiteral("Faturamento Líquido para Comissão..."),
                    QKeySequence(Qt::CTRL | Qt::Key_R), this, [this] { openReport(true); })
        ->setObjectName(QStringLiteral("relatorioModal"));
    reports
        ->addAction(QStringLiteral("Faturamento Líquido para Comissão (janela livre)"), this,
                    [this] { openReport(false); })
        ->setObjectName(QStringLiteral("relatorioLivre"));
    reports->addAction(
        QStringLiteral("Exportar CT-es da empresa 9 (Excel ou PDF)..."), this, [this] {
            // The connection name must match the one main opens; false means the existing
            // connection is fetched as is, not reopened.
            exportDemoRows(QSqlDatabase::database(QStringLiteral("korva-host"), false), this);
        });

    addAccountingMenu(this, QStringLiteral("korva-host"));

    auto *label = new QLabel(QStringLiteral("<h2>KORVA ERP</h2><p>Relatórios &rarr; "
                                            "Faturamento Líquido para Comissão</p>"),
                             this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    showStatus();
}

void HostWindow::openReport(bool modal)
{
    // The exports catch nothing themselves; an exception must not reach the
    // event loop, which would end the host.
    try {
        m_session.module().openReport(modal);
    } catch (const std::exception &e) {
        showError(QStringLiteral("Não foi possível abrir o relatório."), e);
    }
}

void HostWindow::chooseCompany()
{
    try {
        const QList<HostSession::Company> companies = m_session.companies();
        QStringList items;
        // Preselects the current company in the list; stays at the first entry when the current
        // code is not among those allowed.
        int current = 0;
        for (const HostSession::Company &c : companies) {
            if (c.code == m_session.company())
                current = static_cast<int>(items.size());
            items << companyText(c);
        }
        if (items.isEmpty()) {
            QMessageBox::information(this, QStringLiteral("KORVA ERP"),
                                     QStringLiteral("Nenhuma empresa liberada para o usuário."));
            return;
        }
        bool ok = false;
        const QString chosen = QInputDialog::getItem(this, QStringLiteral("Empresa"),
                                                     QStringLiteral("Empresa de trabalho:"), items,
                                                     current, false, &ok);
        // The chosen text is mapped back to its company by position; a cancelled dialog gives ok
        // false and nothing changes.
        const qsizetype index = items.indexOf(chosen);
        if (!ok || index < 0)
            return;
        // If setCompany throws, the catch below shows the error and the status line keeps the old
        // company.
        m_session.setCompany(companies.at(index).code);
        showStatus();
    } catch (const std::exception &e) {
        showError(QStringLiteral("Não foi possível trocar de empresa."), e);
    }
}

void HostWindow::showStatus()
{
    // Falls back to the bare code when the company is not listed or the query fails; a listed one
    // shows in capitals, as '9 - ALFA'.
    QString company = QString::number(m_session.company());
    try {
        // Queries the company list on every status update.
        for (const HostSession::Company &c : m_session.companies()) {
            if (c.code == m_session.company())
                company = companyText(c).toUpper();
        }
    } catch (const std::exception &) {
        // The code alone: the status line is no place for a database error.
    }
    statusBar()->showMessage(QStringLiteral("Empresa: %1 | %2").arg(company, m_connectionText));
}

void HostWindow::showError(const QString &what, const std::exception &error)
{
    QMessageBox::critical(this, QStringLiteral("KORVA ERP"),
                          what + QLatin1Char('\n') + QString::fromUtf8(error.what()));
}

} // namespace korva::host
