#include "host/HostWindow.h"

#include "host/HostExport.h"
#include "host/ModuleLibrary.h"
#include "host/PostingDemo.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSqlDatabase>
#include <QStatusBar>

namespace korva::host {

HostWindow::HostWindow(ModuleLibrary &module, const QString &connectionText, QWidget *parent)
    : QMainWindow(parent), m_module(module)
{
    setWindowTitle(QStringLiteral("KORVA ERP"));
    resize(720, 420);

    QMenu *file = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    file->addAction(QStringLiteral("&Sair"), QKeySequence::Quit, this, &QWidget::close);

    QMenu *reports = menuBar()->addMenu(QStringLiteral("&Relatórios"));
    reports->addAction(QStringLiteral("Faturamento Líquido para Comissão..."),
                       QKeySequence(Qt::CTRL | Qt::Key_R), this,
                       [this] { m_module.openReport(true); });
    reports->addAction(QStringLiteral("Faturamento Líquido para Comissão (janela livre)"), this,
                       [this] { m_module.openReport(false); });
    reports->addAction(
        QStringLiteral("Exportar CT-es da empresa 9 (Excel ou PDF)..."), this, [this] {
            exportDemoRows(QSqlDatabase::database(QStringLiteral("korva-host"), false), this);
        });

    addAccountingMenu(this, QStringLiteral("korva-host"));

    auto *label = new QLabel(QStringLiteral("<h2>KORVA ERP</h2><p>Relatórios &rarr; "
                                            "Faturamento Líquido para Comissão</p>"),
                             this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    statusBar()->showMessage(connectionText);
}

} // namespace korva::host
