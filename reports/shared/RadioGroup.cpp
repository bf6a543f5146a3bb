/*
 * Lays out radio buttons in a grid of equal columns and keeps a selection index that can be set
 * before any buttons exist. Button ids in the QButtonGroup equal their list index, so the group's
 * checked id is the item index, and arrange() places each item by that same index.
 */
#include "reports/shared/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace korva {

RadioGroup::RadioGroup(QWidget *parent)
    : QWidget(parent), m_grid(new QGridLayout(this)), m_group(new QButtonGroup(this))
{
    // The items start a little inside the group, as a framed group's would.
    m_grid->setContentsMargins(8, 0, 0, 0);
    m_grid->setHorizontalSpacing(0);
    m_grid->setVerticalSpacing(0);
    // Only the checked side of a toggle emits, so moving the selection from one item to another
    // signals once.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit itemIndexChanged(id);
    });
}

void RadioGroup::setColumns(int columns)
{
    // At least 1, since arrange() divides by it.
    m_columns = qMax(1, columns);
    arrange();
}

void RadioGroup::setItems(const QStringList &captions)
{
    // Before the first items exist, the pending index is the selection to apply.
    const int selected = m_buttons.isEmpty() ? m_pendingIndex : itemIndex();
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions.at(i), this);
        button->setObjectName(objectName() + QStringLiteral("_") + QString::number(i));
        m_group->addButton(button, i);
        m_buttons << button;
    }
    arrange();
    // Example: item 3 selected and two new captions leave nothing selected.
    if (selected >= 0 && selected < count())
        m_buttons.at(selected)->setChecked(true);
}

void RadioGroup::setItemTexts(const QStringList &captions)
{
    for (int i = 0; i < qMin(count(), int(captions.size())); ++i)
        m_buttons.at(i)->setText(captions.at(i));
}

int RadioGroup::itemIndex() const
{
    return m_buttons.isEmpty() ? m_pendingIndex : m_group->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (m_buttons.isEmpty()) {
        m_pendingIndex = index;
        return;
    }
    if (index >= 0 && index < count()) {
        m_buttons.at(index)->setChecked(true);
        return;
    }
    // No item: an exclusive group has to let go of its checked button first.
    if (QAbstractButton *checked = m_group->checkedButton()) {
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
        // Emitted by hand because the connected lambda ignores unchecked toggles.
        emit itemIndexChanged(-1);
    }
}

void RadioGroup::arrange()
{
    for (QRadioButton *button : std::as_const(m_buttons))
        m_grid->removeWidget(button);
    for (int i = 0; i < count(); ++i)
        m_grid->addWidget(m_buttons.at(i), i / m_columns, i % m_columns);
    for (int c = 0; c < m_columns; ++c)
        m_grid->setColumnStretch(c, 1);
}

} // namespace korva
