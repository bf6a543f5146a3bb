#pragma once

#include "core/Query.h"

#include <QComboBox>
#include <QVariant>

namespace korva {

// The company list of the report filters (a lookup list over qryEmpresa):
// the companies the connected database user may see, each shown as
// "( 01) RAZAO SOCIAL", with the row "( 00) < Todas >" (code 0, all
// companies) first. Read and set by company code.
class CompanyList : public QComboBox
{
    Q_OBJECT

public:
    explicit CompanyList(QWidget *parent = nullptr);

    // Runs qryEmpresa on "Data_Base" and shows its rows; the selection is
    // kept when its company is still listed. Database errors propagate.
    void open();

    // The code of the selected company (0 for all companies); a null value
    // when nothing is selected.
    QVariant keyValue() const;
    // Selects the company with that code; nothing is selected when it is not
    // listed (a company the user may not see).
    void setKeyValue(const QVariant &code);
    // The selected code for an action that needs a company. With nothing
    // selected an information box asks for one, the list takes the focus and
    // the action ends silently: a blank never reads as 0 (all companies).
    qint64 requireKeyValue();

    // The statement of qryEmpresa.
    static QStringList statement();

private:
    Query qryEmpresa;
};

} // namespace korva
