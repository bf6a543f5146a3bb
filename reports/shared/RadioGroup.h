#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace korva {

// A radio group without border: its items side by side in `columns` equal
// columns (then on further rows), one of them selected, selected by index.
class RadioGroup : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)

public:
    explicit RadioGroup(QWidget *parent = nullptr);

    int columns() const { return m_columns; }
    void setColumns(int columns);

    // Replaces the items; the selection is kept when its index still exists.
    void setItems(const QStringList &captions);
    // Re-captions the items in order (after a language switch).
    void setItemTexts(const QStringList &captions);
    int count() const { return int(m_buttons.size()); }
    QRadioButton *button(int index) const { return m_buttons.value(index); }

    // -1 when no item is selected.
    int itemIndex() const;
    void setItemIndex(int index);

signals:
    // The selection changed, by the user or by code.
    void itemIndexChanged(int index);

private:
    void arrange();

    int m_columns = 1;
    int m_pendingIndex = -1; // set before the items existed
    QGridLayout *m_grid;
    QButtonGroup *m_group;
    QList<QRadioButton *> m_buttons;
};

} // namespace korva
