#include "framework/EnterKeyRule.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

namespace korva {

namespace {

// Moves a grid's current cell one visible column to the right, wrapping
// from the last column to the first.
void advanceColumn(QTableView *grid)
{
    const QAbstractItemModel *model = grid->model();
    if (!model || model->columnCount() == 0)
        return;
    const QModelIndex current = grid->currentIndex();
    const int count = model->columnCount();
    int column = current.isValid() ? current.column() : count - 1;
    for (int step = 0; step < count; ++step) {
        column = (column + 1) % count;
        if (!grid->isColumnHidden(column))
            break;
    }
    const int row = current.isValid() ? current.row() : 0;
    if (row < model->rowCount())
        grid->setCurrentIndex(model->index(row, column));
}

bool insideItemView(const QWidget *widget)
{
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(w))
            return true;
    }
    return false;
}

} // namespace

EnterKeyRule::EnterKeyRule(QWidget *form, std::function<void()> moveToNextControl)
    : QObject(form), m_form(form), m_moveToNextControl(std::move(moveToNextControl))
{
    // The application sees every key before the focused control does; the
    // filter only acts on keys meant for this form.
    qApp->installEventFilter(this);
}

EnterKeyRule::~EnterKeyRule()
{
    qApp->removeEventFilter(this);
}

bool EnterKeyRule::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return handleEnter(watched);
}

bool EnterKeyRule::handleEnter(QObject *receiver)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() != m_form)
        focus = nullptr;
    // An unhandled key travels up to the parents; act once, on the first
    // delivery (to the focused control, or to the form itself when none).
    if (receiver != (focus ? focus : m_form))
        return false;
    if (!focus) {
        if (!m_form->isActiveWindow())
            return false;
        m_moveToNextControl();
        return true;
    }
    if (auto *grid = qobject_cast<QTableView *>(focus)) {
        advanceColumn(grid);
        return false;
    }
    // Multi-line boxes take the Enter as a line break; a cell editor inside
    // a grid takes it to finish the edit.
    if (qobject_cast<QPlainTextEdit *>(focus) || qobject_cast<QTextEdit *>(focus) ||
        insideItemView(focus))
        return false;
    m_moveToNextControl();
    return true;
}

} // namespace korva
