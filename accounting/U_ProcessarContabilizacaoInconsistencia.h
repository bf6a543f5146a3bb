#pragma once

#include "engine/print/PrinterOutput.h"
#include "framework/TF_Single_Form5.h"

#include <QPointer>
#include <QString>

#include <memory>

class QTableView;
class QToolButton;

namespace Ui {
class TF_ProcessarContabilizacaoInconsistencia;
}

namespace korva {

class GridFooter;
class Query;
class QueryCursor;
class QueryTableModel;
class Report;
class ReportContext;

// "Inconsistências Contábeis": the inconsistencies a failed accounting
// posting recorded in this session, in a read-only grid with their count,
// and printed as the report "Relação Inconsistências Contabilização".
// Created for one round of the accounting-inconsistency listing and freed
// after it.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5
{
    Q_OBJECT

public:
    // Opens Q_Inconsistencia (an error there leaves the constructor), then
    // runs FormCreate, whose errors go to the module's exception hook.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    // Runs the listing statement again and shows its rows.
    void reopenListing();
    bool hasRows() const;

    QToolButton *B_Imprime() const;
    QTableView *cxGrid1DBTableView1() const;
    GridFooter *footer() const;
    Query &Q_Inconsistencia() { return *m_query; }
    Report &Relatorio() { return *m_report; }

    const QString &sEmpresaContabil() const { return m_empresaContabil; }
    const QString &sPeriodoContabil() const { return m_periodoContabil; }

    // Prints the report; the print dialog comes first (PDF is one of its
    // choices). A printer error goes to the module's exception hook.
    void B_ImprimeClick(QObject *sender);
    // Where "Imprime" sends the report; the print dialog by default.
    void setPrintOptions(const PrintOptions &options) { m_printOptions = options; }

protected:
    virtual void FormCreate();
    void FormShow() override;
    void retranslateForm() override;

private:
    void RelatorioBeforePrint(ReportContext &context);
    void showCount();

    std::unique_ptr<Ui::TF_ProcessarContabilizacaoInconsistencia> ui;
    std::unique_ptr<Query> m_query;
    QueryTableModel *m_model = nullptr;
    std::unique_ptr<QueryCursor> m_cursor;
    std::unique_ptr<Report> m_report;
    PrintOptions m_printOptions;
    QString m_empresaContabil;
    QString m_periodoContabil;
};

// The window of the running round; null outside it.
extern QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

} // namespace korva
