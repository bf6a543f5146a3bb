#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class QTableView;

namespace korva {

// The footer row of a data grid: summary texts drawn under their columns,
// following the columns as they are resized, moved or scrolled.
class GridFooter : public QWidget
{
    Q_OBJECT

public:
    explicit GridFooter(QWidget *parent = nullptr);

    void attach(QTableView *view);
    void setText(int column, const QString &text);
    QString text(int column) const { return m_texts.value(column); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QTableView> m_view;
    QHash<int, QString> m_texts;
};

} // namespace korva
