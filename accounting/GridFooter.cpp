/*
 * Draws per-column summary texts in a strip under a QTableView. attach stores the view in a
 * QPointer and connects the header's resize, move and geometry signals and the horizontal scroll
 * bar to update(). paintEvent then works out every text's rectangle from the header on each
 * repaint, so no positions are cached.
 */
#include "accounting/GridFooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace korva {

namespace {
// Serves as the vertical margin in sizeHint (font height + 8) and as the horizontal inset of each
// text.
constexpr int kPadding = 4;
}

GridFooter::GridFooter(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GridFooter::attach(QTableView *view)
{
    m_view = view;
    QHeaderView *header = view->horizontalHeader();
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    update();
}

void GridFooter::setText(int column, const QString &text)
{
    // Keys are logical column indexes, and a second call for the same column replaces its text.
    m_texts.insert(column, text);
    update();
}

QSize GridFooter::sizeHint() const
{
    return {100, fontMetrics().height() + 2 * kPadding};
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
    // Before attach, or once the view is destroyed, only the background and the top line are
    // drawn.
    if (!m_view)
        return;
    // Columns sit inside the grid's frame, which the footer lines up with.
    const int origin =
        m_view->viewport()->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    p.setPen(palette().color(QPalette::ButtonText));
    QHeaderView *header = m_view->horizontalHeader();
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        if (header->isSectionHidden(it.key()))
            continue;
        // sectionViewportPosition already subtracts the scroll offset, so a column scrolled off to
        // the left gets a negative x and is clipped. A y of 1 keeps the top line visible.
        const QRect cell(origin + header->sectionViewportPosition(it.key()), 1,
                         header->sectionSize(it.key()), height() - 1);
        const QRect box = cell.adjusted(kPadding, 0, -kPadding, 0);
        // The clip keeps an elided text inside its own column and inside the widget.
        p.setClipRect(cell.intersected(rect()));
        p.drawText(box, Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(it.value(), Qt::ElideRight, box.width()));
    }
}

} // namespace korva
