#pragma once

#include "core/Query.h"
#include "search/SearchResultModel.h"
#include "search/SearchStatement.h"

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <QVariant>

#include <functional>

class QAbstractButton;
class QAction;
class QComboBox;
class QIcon;
class QMenu;
class QTableView;

namespace korva {

class MenuKeyRouter;

// Styles of the search dialogs: a plain pick list, or with the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// The hourglass for the length of a piece of query work.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// What the three generations of search dialogs share: the query on
// "Data_Base", the read-only grid over its rows, the menus and their keys,
// confirming and cancelling, and (for the generations that wrap the caller's
// statement) the search that replaces its condition and the title click that
// re-sorts. Keys never reach QDialog's own Enter and Esc handling: they act
// only through the menus of the focused control and its parents.
class SearchDialogBase : public QDialog
{
    Q_OBJECT

public:
    ~SearchDialogBase() override;

    // Fields the whole family declares; only the first generation reads
    // ResultField and WordSearch, nothing in the module reads TableForm.
    int ResultField = 0;
    bool WordSearch = false;
    QWidget *TableForm = nullptr;

    // The dialog's query (on "Data_Base"). Its rows are in the grid's model;
    // the query itself is closed again as soon as they are read.
    Query &query() { return m_query; }
    const Query &query() const { return m_query; }
    const SearchResultModel &rows() const { return m_model; }
    QTableView *grid() const { return m_grid; }
    // Row of the grid's current cell; -1 when the grid is empty.
    int currentRow() const;

    // The operator entries of a generation's operator list, in order, as the
    // system names them ("Contendo", "=", ...).
    static QStringList operatorsOf(const QComboBox *list);

protected:
    explicit SearchDialogBase(QWidget *parent);

    // The controls every generation's layout has, by what they do.
    struct SharedControls
    {
        QAbstractButton *confirm = nullptr; // B_OK
        QAbstractButton *cancel = nullptr;  // B_Cancela
        QAbstractButton *search = nullptr;  // the search button
        QWidget *table = nullptr;           // B_Tabela: has no action, kept hidden
        QTableView *grid = nullptr;         // DBGrid1
    };
    // Call once from the generation's constructor, after its layout is set
    // up. Gives the buttons their glyphs, sets up the grid, builds PopupMenu1
    // (attached to the grid) and PopupMenu2 with the search panel's one item,
    // named panelItemName, and connects confirming, cancelling and searching:
    // the search button and Pesquisar1 run `search`, the panel's item runs it
    // and then moves the focus to the grid. Returns the panel's item. The
    // generation attaches PopupMenu2 to its search panel (and PopupMenu1 to
    // the form, where it has it there) and sets the captions in retranslate().
    QAction *setupShared(const SharedControls &controls, const QString &panelItemName,
                         const std::function<void()> &search);
    MenuKeyRouter &menus() { return *m_menus; }

    QMenu *PopupMenu1 = nullptr;
    QAction *Pesquisar1 = nullptr; // F3: search
    QAction *OK1 = nullptr;        // Enter: confirm the current row
    QAction *Cancela1 = nullptr;   // Esc: cancel
    QMenu *PopupMenu2 = nullptr;

    // Runs the query and shows its rows, calling queryAfterOpen before the
    // first row becomes current; on a database error the grid is left empty
    // and the error propagates.
    void openQuery();
    // Empties the grid and closes the query.
    void closeQuery();
    virtual void queryAfterOpen() {}

    // Value of a column (0-based) of the current row; null when the grid is
    // empty.
    QVariant currentValue(int column) const;
    QVariantList currentValues() const;

    // Marks the start of a use of the dialog (columns fit their contents anew).
    void beginUse();
    // Wraps the caller's statement (fifth and second generation); begins a use.
    void setWrappedStatement(const QString &sql, const QString &orderField);
    // The search of the fifth and second generation: replaces the previous
    // condition with one on fieldName and runs the query. The value is bound,
    // never pasted into the statement.
    void searchColumn(const QString &fieldName, const QString &operatorEntry, const QString &text,
                      SearchCase letterCase);
    // The title click of the fifth and second generation: ascending order on
    // the clicked column; the current condition stays.
    void sortByColumn(int column);

    // Operator lists: entries stored with their system name, shown translated.
    static void fillOperators(QComboBox *list, const QStringList &entries);
    static void retranslateOperators(QComboBox *list);
    // The entry (system name) selected in an operator list; empty for none.
    static QString selectedOperator(const QComboBox *list);
    // The letter case chosen by the options "Maiúsculas" and "Minúsculas";
    // with neither checked, "Idêntico".
    static SearchCase letterCaseOf(const QAbstractButton *upper, const QAbstractButton *lower);

    // Menu items with their keys.
    static QAction *addMenuItem(QMenu *menu, const QString &objectName, int key);

    // Glyphs of the tool bar buttons, drawn so that they need no image files.
    enum class Glyph { Confirm, Cancel, Search };
    static QIcon glyph(Glyph kind);

    virtual void retranslate() {}

    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

    // Fired by a title click (guarded); column is 0-based.
    virtual void titleClick(int column) { sortByColumn(column); }

private:
    void setupGrid(QTableView *grid);
    void afterLoad();

    Query m_query;
    SearchResultModel m_model;
    QTableView *m_grid = nullptr;
    MenuKeyRouter *m_menus = nullptr;
    QHash<QString, FieldType> m_columnTypes; // by field name, as the rows showed them
    QStringList m_sizedFor;                  // field names the column widths were last fitted to
    QList<int> m_widths;                     // their widths when the grid was last emptied
    bool m_fitColumns = true;
};

} // namespace korva
