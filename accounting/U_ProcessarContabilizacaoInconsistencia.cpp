/*
 * Implements the inconsistency listing window. The constructor opens the listing query and shows
 * it through a QueryTableModel behind a caption proxy. It also hands the report a cursor over that
 * same query, so the printout walks the rows on screen. showCount runs on every model reset: it
 * reapplies column visibility, order and widths and writes the row count into the footer.
 * FormCreate fills the company and period strings that RelatorioBeforePrint copies into the report
 * labels. B_ImprimeClick sets the author and sends the report to PrinterOutput.
 */
#include "accounting/U_ProcessarContabilizacaoInconsistencia.h"

#include "ui_TF_ProcessarContabilizacaoInconsistencia.h"

#include "accounting/GridFooter.h"
#include "core/Errors.h"
#include "core/ModuleFormats.h"
#include "core/Query.h"
#include "core/QueryTableModel.h"
#include "engine/data/QueryCursor.h"
#include "engine/format/DisplayFormat.h"
#include "engine/generation/Report.h"
#include "framework/FormWindow.h"
#include "session/CompanyContext.h"
#include "session/HandlerGuard.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTableView>

namespace korva {

// A QPointer, so it turns null by itself when the window is destroyed.
QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

namespace {

// DESCRICAO carries the first 250 characters of descricao_erro. Ordering by data, then especie,
// fixes the row order that the grid and the report share.
const char *const kListing = "select i.*, substr(i.descricao_erro, 1, 250) descricao\n"
                             "  from korva_fis.inconsistencia_contabilizacao i\n"
                             " order by data, especie";

const char *const kLayout = ":/layouts/accounting/Relatorio.report.xml";

// Table order is the grid's visual order, and field names match the query's case-insensitively.
struct GridColumn
{
    const char *field;
    const char *caption;
    int width; // 0: the rest of the grid
};

// QT_TRANSLATE_NOOP keeps the captions in the window's catalogue.
const GridColumn kColumns[] = {
    {"CODIGO_EMPRESA", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Empresa"),
     76},
    {"DATA", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Data"), 74},
    {"CHAVE", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Chave"), 69},
    {"ESPECIE", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Espécie"), 126},
    {"DOCUMENTO", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Documento"), 146},
    {"DESCRICAO", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Descrição"), 0},
};

// Column titles of the grid, by the query's field names.
class CaptionedColumns : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            // The static_cast relies on the constructor setting a QueryTableModel as the source.
            const auto *model = static_cast<const QueryTableModel *>(sourceModel());
            const QString field = model->fieldName(section);
            // Fields that are not in kColumns fall through to the source model's header.
            for (const GridColumn &c : kColumns) {
                if (field.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0)
                    return QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia",
                                                       c.caption);
            }
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

// Returns -1 when the query has no such field.
int columnOf(const QueryTableModel &model, const char *field)
{
    for (int i = 0; i < model.columnCount(); ++i) {
        if (model.fieldName(i).compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent), ui(std::make_unique<Ui::TF_ProcessarContabilizacaoInconsistencia>())
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    ui->setupUi(body());
    insertToolBarStrip(1, ui->InconsistenciaToolBar); // after "Sair"
    setBorder(true, true, true);
    setClientSize(885, 560);

    m_query = std::make_unique<Query>();
    m_query->setSql(QString::fromUtf8(kListing));
    m_query->open(); // the listing is active as soon as the window exists

    // The model is a Qt child of the window, while the query is owned by m_query.
    m_model = new QueryTableModel(m_query.get(), this);
    auto *captions = new CaptionedColumns(this);
    captions->setSourceModel(m_model);
    QTableView *grid = ui->cxGrid1DBTableView1;
    grid->setModel(captions);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    ui->cxGrid1Footer->attach(grid);
    // Running on each reset makes the layout and count follow every reopen of the listing.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { showCount(); });
    showCount();

    m_report = std::make_unique<Report>(Report::fromFile(QString::fromLatin1(kLayout)));
    // The report reads the grid's own query under the dataset name Q_Relatorio.
    m_cursor = std::make_unique<QueryCursor>(*m_query);
    m_report->setCursor(QStringLiteral("Q_Relatorio"), m_cursor.get());
    m_report->on(QStringLiteral("RelatorioBeforePrint"),
                 [this](ReportContext &context) { RelatorioBeforePrint(context); });

    connect(ui->B_Imprime, &QToolButton::clicked, this,
            guard([this] { B_ImprimeClick(ui->B_Imprime); }));
    TF_ProcessarContabilizacaoInconsistencia::retranslateForm();

    // As the window's creation event: an error goes to the error dialog and
    // the window lives on with what was set before it.
    runGuarded([this] { FormCreate(); });
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    m_empresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    const QString first = moduleFormats().formatDate(DataHoraServidor().date());
    const QString last = moduleFormats().formatDate(DataHoraServidor().date());
    m_periodoContabil = first + QStringLiteral(" a ") + last;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow()
{
    TF_Single_Form5::FormShow();
}

void TF_ProcessarContabilizacaoInconsistencia::retranslateForm()
{
    TF_Single_Form5::retranslateForm();
    ui->retranslateUi(body());
    setWindowTitle(tr("Inconsistências Contábeis"));
    // Asks the view to fetch the captions again in the new language; the model can be absent if
    // this runs before setModel.
    if (ui->cxGrid1DBTableView1->model())
        ui->cxGrid1DBTableView1->model()->headerDataChanged(Qt::Horizontal, 0,
                                                            m_model->columnCount() - 1);
}

// Closing first makes the reopen run the statement again, so rows recorded after construction
// appear.
void TF_ProcessarContabilizacaoInconsistencia::reopenListing()
{
    m_query->close();
    m_model->reopen();
}

bool TF_ProcessarContabilizacaoInconsistencia::hasRows() const
{
    return m_model->rowCount() > 0;
}

void TF_ProcessarContabilizacaoInconsistencia::showCount()
{
    QTableView *grid = ui->cxGrid1DBTableView1;
    QHeaderView *header = grid->horizontalHeader();
    // Six columns in their order and widths; the query's other columns
    // (the whole description) stay out of the grid.
    for (int i = 0; i < m_model->columnCount(); ++i)
        grid->setColumnHidden(i, true);
    // visual counts only the fields found. With DESCRICAO at logical column 9 and the five fields
    // before it present, DESCRICAO moves to visual position 5, and a missing field leaves no gap.
    int visual = 0;
    for (const GridColumn &c : kColumns) {
        const int column = columnOf(*m_model, c.field);
        if (column < 0)
            continue;
        grid->setColumnHidden(column, false);
        header->moveSection(header->visualIndex(column), visual++);
        // A width of 0 leaves the column's width untouched.
        if (c.width > 0)
            grid->setColumnWidth(column, c.width);
    }
    // The row count, formatted with the "Total:,0" mask, is shown under the company column.
    const int company = columnOf(*m_model, "CODIGO_EMPRESA");
    ui->cxGrid1Footer->setText(
        company, formatFloat(QStringLiteral("Total:,0"), double(m_model->rowCount())));
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(ReportContext &context)
{
    // The names are labels in the report layout, and the texts come from FormCreate.
    context.component(QStringLiteral("pplbEmpresa")).text = m_empresaContabil;
    context.component(QStringLiteral("pplbPeriodo")).text = m_periodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject *)
{
    // A print into a PDF file names the session's user as its author.
    Query user;
    // USER from dual gives the connected database user's name.
    user.setSql(QStringLiteral("select USER USUARIO from dual"));
    user.open();
    m_report->documentInfo().author =
        user.fieldByName(QStringLiteral("USUARIO")).asString().trimmed();
    // A copy, so a missing parent defaults to this window without changing the stored options.
    PrintOptions options = m_printOptions;
    if (!options.parent)
        options.parent = this;
    const OutputResult result = PrinterOutput::print(*m_report, options);
    // Only file and printer errors throw; any other outcome returns quietly.
    if (result.outcome == OutputResult::FileError || result.outcome == OutputResult::PrintError)
        throw Error(result.message);
}

QToolButton *TF_ProcessarContabilizacaoInconsistencia::B_Imprime() const
{
    return ui->B_Imprime;
}

QTableView *TF_ProcessarContabilizacaoInconsistencia::cxGrid1DBTableView1() const
{
    return ui->cxGrid1DBTableView1;
}

GridFooter *TF_ProcessarContabilizacaoInconsistencia::footer() const
{
    return ui->cxGrid1Footer;
}

} // namespace korva
