/*
 * Gives the search dialogs their common parts: the query, the row model shown in the grid, the two
 * pop-up menus with their keys, and the rewriting of the statement for a column search or a
 * re-sort. A derived dialog calls setupShared in its constructor, sets a statement, loads it with
 * openQuery and then execs. openQuery reads every row into the model and closes the cursor, and
 * closeQuery keeps the column widths before it empties the model. Column widths, fitting and
 * column types carry over between the loads of one use, and beginUse starts a new use.
 */
#include "search/SearchDialogBase.h"

#include "framework/FormWindow.h"
#include "search/MenuKeyRouter.h"
#include "session/HandlerGuard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTableView>

namespace korva {

namespace {

// The operator entries, marked for translation in one place.
const char *const kOperatorTexts[] = {
    QT_TRANSLATE_NOOP("korva::SearchOperators", "Contendo"),
    QT_TRANSLATE_NOOP("korva::SearchOperators", "Iniciado"),
    QT_TRANSLATE_NOOP("korva::SearchOperators", "Finalizado"),
};

// Only the three word entries are translated; any other entry is shown as it stands.
QString operatorText(const QString &entry)
{
    for (const char *text : kOperatorTexts) {
        if (entry == QLatin1String(text))
            return QCoreApplication::translate("korva::SearchOperators", text);
    }
    return entry; // "=", "<", ... read the same in every language
}

// A fitted column is its contents' width plus kCellPadding, at most kMaxFittedWidth.
constexpr int kMaxFittedWidth = 280;
constexpr int kCellPadding = 8;

} // namespace

WaitCursor::WaitCursor()
{
    // Pushed on Qt's override-cursor stack and popped by the destructor, also when an exception
    // leaves the scope, so nested WaitCursors unwind in order.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

// The router is a child of the dialog and is destroyed with it.
SearchDialogBase::SearchDialogBase(QWidget *parent)
    : QDialog(parent), m_menus(new MenuKeyRouter(this))
{
    // The dialogs are made at start-up, before any form: their "MS Sans
    // Serif" 8 pt must resolve to the forms' font, not fontconfig's default.
    registerFormFonts();
}

SearchDialogBase::~SearchDialogBase() = default;

QAction *SearchDialogBase::setupShared(const SharedControls &controls, const QString &panelItemName,
                                       const std::function<void()> &search)
{
    // The table button is hidden in every dialog.
    controls.table->hide();
    controls.confirm->setIcon(glyph(Glyph::Confirm));
    controls.cancel->setIcon(glyph(Glyph::Cancel));
    controls.search->setIcon(glyph(Glyph::Search));
    setupGrid(controls.grid);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The keys are F3 for Pesquisar1, Enter for OK1, Escape for Cancela1 and Enter for the panel
    // item; where both menus apply, the router tries the nearer one, so Enter in the panel
    // searches instead of confirming.
    Pesquisar1 = addMenuItem(PopupMenu1, QStringLiteral("Pesquisar1"), Qt::Key_F3);
    PopupMenu1->addSeparator();
    OK1 = addMenuItem(PopupMenu1, QStringLiteral("OK1"), Qt::Key_Enter);
    Cancela1 = addMenuItem(PopupMenu1, QStringLiteral("Cancela1"), Qt::Key_Escape);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    QAction *panelItem = addMenuItem(PopupMenu2, panelItemName, Qt::Key_Enter);
    // Only the grid gets PopupMenu1 here; each dialog attaches the rest.
    menus().attach(controls.grid, PopupMenu1);

    connect(controls.confirm, &QAbstractButton::clicked, this, guard([this] { accept(); }));
    connect(controls.cancel, &QAbstractButton::clicked, this, guard([this] { reject(); }));
    connect(controls.search, &QAbstractButton::clicked, this, guard(search));
    connect(OK1, &QAction::triggered, this, guard([this] { accept(); }));
    connect(Cancela1, &QAction::triggered, this, guard([this] { reject(); }));
    connect(Pesquisar1, &QAction::triggered, this, guard(search));
    // search is captured by value because the reference parameter does not outlive setupShared.
    connect(panelItem, &QAction::triggered, this, guard([this, search] {
                search();
                // Nothing found: the clerk stays in the search text to type
                // again, never on an empty grid whose Enter closes the dialog.
                if (m_model.rowCount() > 0)
                    m_grid->setFocus();
            }));
    return panelItem;
}

void SearchDialogBase::setupGrid(QTableView *grid)
{
    m_grid = grid;
    grid->setModel(&m_model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(true);
    grid->setShowGrid(true);
    grid->setWordWrap(false);
    grid->setAlternatingRowColors(false);

    QHeaderView *titles = grid->horizontalHeader();
    QFont bold = titles->font();
    bold.setBold(true);
    titles->setFont(bold);
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titles->setMouseTracking(true); // hot-tracked titles

    // The row indicator.
    QHeaderView *indicator = grid->verticalHeader();
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    indicator->setMinimumWidth(14);
    indicator->setDefaultSectionSize(grid->fontMetrics().height() + 4);

    // Connected after setModel, because setModel gives the grid a new selection model.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // The row indicator follows the current row, and -1 clears it.
                m_model.setIndicatorRow(current.isValid() ? current.row() : -1);
            });
    connect(titles, &QHeaderView::sectionClicked, this,
            guard([this](int column) { titleClick(column); }));
    connect(grid, &QAbstractItemView::doubleClicked, this, guard([this] { accept(); }));
}

int SearchDialogBase::currentRow() const
{
    // -1 without a grid or without rows, so callers read no value.
    if (!m_grid || m_model.rowCount() == 0)
        return -1;
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void SearchDialogBase::openQuery()
{
    // Saves the widths of the columns shown and empties the model first.
    closeQuery();
    try {
        m_query.open();
        m_model.load(m_query);
        // The cursor is closed as soon as the rows are in the model, and from then on the grid
        // shows the model.
        m_query.close();
        // Kept across searches: a search that finds no row tells no type.
        for (int c = 0; c < m_model.columnCount(); ++c) {
            // Unknown types are skipped, so a type learned from one load stays when a later load
            // does not report it.
            if (m_model.fieldTypes().value(c) != FieldType::Unknown)
                m_columnTypes.insert(m_model.fieldNames().at(c), m_model.fieldTypes().at(c));
        }
    } catch (...) {
        // On failure the query and the model are left empty, and queryAfterOpen and afterLoad do
        // not run.
        closeQuery();
        throw;
    }
    queryAfterOpen();
    afterLoad();
}

void SearchDialogBase::closeQuery()
{
    m_query.close();
    // When nothing is loaded, the saved widths stay as they are.
    if (m_model.columnCount() == 0 && m_model.rowCount() == 0)
        return;
    // Emptying the model drops the grid's columns: keep their widths for
    // the same columns coming back (a search, a re-sort).
    if (m_grid && m_model.fieldNames() == m_sizedFor) {
        m_widths.clear();
        for (int c = 0; c < m_model.columnCount(); ++c)
            m_widths << m_grid->horizontalHeader()->sectionSize(c);
    }
    m_model.clear();
}

void SearchDialogBase::afterLoad()
{
    if (!m_grid)
        return;
    // Columns fit their contents once per use (and whenever they change), so
    // that searches and re-sorts within one use do not make them jump.
    if (m_model.fieldNames() != m_sizedFor)
        m_fitColumns = true;
    if (m_fitColumns) {
        m_sizedFor = m_model.fieldNames();
        m_grid->resizeColumnsToContents();
        QHeaderView *titles = m_grid->horizontalHeader();
        // A column measured at 300 gets min(308, 280) = 280; one measured at 50 gets 58.
        for (int c = 0; c < m_model.columnCount(); ++c)
            titles->resizeSection(c, qMin(titles->sectionSize(c) + kCellPadding, kMaxFittedWidth));
        // An empty load leaves the fitting pending, so the first load with rows sizes the columns
        // from those rows.
        m_fitColumns = m_model.rowCount() == 0;
    } else if (m_widths.size() == m_model.columnCount()) {
        for (int c = 0; c < m_model.columnCount(); ++c)
            m_grid->horizontalHeader()->resizeSection(c, m_widths.at(c));
    }
    if (m_model.rowCount() == 0)
        return;
    int column = 0;
    // The first column that is not hidden, or the last column when all before it are hidden: with
    // ROWID hidden at 0, the cursor starts in column 1.
    while (column < m_model.columnCount() - 1 && m_grid->isColumnHidden(column))
        ++column;
    // Row 0 becomes current, so confirming right away returns the first row.
    m_grid->setCurrentIndex(m_model.index(0, column));
}

QVariant SearchDialogBase::currentValue(int column) const
{
    const int row = currentRow();
    return row < 0 ? QVariant() : m_model.value(row, column);
}

QVariantList SearchDialogBase::currentValues() const
{
    const int row = currentRow();
    return row < 0 ? QVariantList() : m_model.rowValues(row);
}

void SearchDialogBase::beginUse()
{
    // A new use: the columns fit afresh and the earlier column types are forgotten.
    m_fitColumns = true;
    m_columnTypes.clear();
}

void SearchDialogBase::setWrappedStatement(const QString &sql, const QString &orderField)
{
    beginUse();
    closeQuery();
    m_query.setSql(SearchStatement::wrap(sql, orderField));
}

void SearchDialogBase::searchColumn(const QString &fieldName, const QString &operatorEntry,
                                    const QString &text, SearchCase letterCase)
{
    WaitCursor wait;
    const Comparison cmp = Predicado(operatorEntry, searchValue(text, letterCase));
    // Unknown when no load of this use has given the column a type.
    const FieldType type = m_columnTypes.value(fieldName, FieldType::Unknown);
    QStringList lines = m_query.sql();
    SearchStatement::replaceCondition(lines, conditionLine(fieldName, letterCase, cmp, type));
    closeQuery();
    m_query.setSql(lines);
    // Binds the compared value to the parameter that the rewritten condition uses.
    m_query.setParam(SearchStatement::searchParameter(), comparedValue(cmp, letterCase, type));
    openQuery();
}

void SearchDialogBase::sortByColumn(int column)
{
    const QString fieldName = m_model.fieldNames().value(column);
    // A column past the fields gives an empty name, and nothing changes.
    if (fieldName.isEmpty())
        return;
    WaitCursor wait;
    QStringList lines = m_query.sql();
    replaceOrder(lines, fieldName);
    closeQuery();
    m_query.setSql(lines);
    openQuery();
}

QStringList SearchDialogBase::operatorsOf(const QComboBox *list)
{
    QStringList entries;
    // Item data holds the untranslated entries, so the list reads the same in any language.
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemData(i).toString();
    return entries;
}

void SearchDialogBase::fillOperators(QComboBox *list, const QStringList &entries)
{
    list->clear();
    // The shown text is translated and the item data is left untouched; selectedOperator and
    // retranslateOperators read that data back.
    for (const QString &entry : entries)
        list->addItem(operatorText(entry), entry);
}

void SearchDialogBase::retranslateOperators(QComboBox *list)
{
    for (int i = 0; i < list->count(); ++i)
        list->setItemText(i, operatorText(list->itemData(i).toString()));
}

QString SearchDialogBase::selectedOperator(const QComboBox *list)
{
    // No selection gives an empty string.
    return list->currentIndex() < 0 ? QString() : list->currentData().toString();
}

SearchCase SearchDialogBase::letterCaseOf(const QAbstractButton *upper,
                                          const QAbstractButton *lower)
{
    // Upper is tested first, and neither button checked gives Identical.
    if (upper->isChecked())
        return SearchCase::Upper;
    if (lower->isChecked())
        return SearchCase::Lower;
    return SearchCase::Identical;
}

QAction *SearchDialogBase::addMenuItem(QMenu *menu, const QString &objectName, int key)
{
    // Parented to the menu, which owns it.
    auto *action = new QAction(menu);
    action->setObjectName(objectName);
    MenuKeyRouter::setKey(action, key);
    menu->addAction(action);
    return action;
}

QIcon SearchDialogBase::glyph(Glyph kind)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case Glyph::Confirm:
        p.setPen(QPen(QColor(0x1b, 0x7f, 0x2a), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(6, 17), QPointF(13, 24), QPointF(26, 8)}));
        break;
    case Glyph::Cancel:
        p.setPen(QPen(QColor(0xc0, 0x1c, 0x1c), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(24, 24));
        p.drawLine(QPointF(24, 8), QPointF(8, 24));
        break;
    case Glyph::Search:
        p.setPen(QPen(QColor(0x00, 0x00, 0x80), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QPointF(13, 13), 8, 8);
        p.drawLine(QPointF(19, 19), QPointF(27, 27));
        break;
    }
    // Painting ends before the pixmap goes into the icon.
    p.end();
    return QIcon(pixmap);
}

void SearchDialogBase::keyPressEvent(QKeyEvent *event)
{
    // Enter and Esc act only through the menus (see MenuKeyRouter); a key no
    // menu claims does nothing here.
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Escape:
        // Accepted and dropped, so QDialog's own default-button and Escape handling never runs.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void SearchDialogBase::changeEvent(QEvent *event)
{
    // Texts set in code are redone on a language change.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

} // namespace korva
