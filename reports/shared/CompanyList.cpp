/*
 * Fills a non-editable combo box with the companies the database lets the user see, plus a code 0
 * row for all companies, and reads or sets the selection by company code. open() keeps the
 * previous selection across a reload by saving its code before clearing and finding it again
 * afterwards.
 */
#include "reports/shared/CompanyList.h"

#include "core/Errors.h"
#include "session/MessageService.h"

namespace korva {

CompanyList::CompanyList(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
}

QStringList CompanyList::statement()
{
    return {
        QStringLiteral("/*PRG 9135*/"),
        QStringLiteral("SELECT E.CODIGO_EMPRESA,"),
        QStringLiteral("       '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL"
                       " AS EMPRESA"),
        QStringLiteral("  FROM KORVA_FIS.EMPRESA E"),
        QStringLiteral(" WHERE KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT 0, '(' || TO_CHAR(0, '09') || ') < Todas >' FROM DUAL"),
        QStringLiteral("ORDER BY EMPRESA"),
    };
}

void CompanyList::open()
{
    const QVariant selected = keyValue();
    qryEmpresa.close();
    qryEmpresa.setSql(statement());
    qryEmpresa.open();
    clear();
    const Field code = qryEmpresa.field(0);
    const Field text = qryEmpresa.field(1);
    for (; !qryEmpresa.eof(); qryEmpresa.next()) {
        // The statement's "all companies" row, in the window's language.
        const qint64 company = code.asInteger();
        // The code 0 row takes the translated text instead of the statement's own.
        addItem(company == 0 ? tr("( 00) < Todas >") : text.asString(), QVariant(company));
    }
    qryEmpresa.close();
    // A company no longer listed leaves nothing selected, and requireKeyValue then refuses until
    // one is chosen.
    setKeyValue(selected);
}

QVariant CompanyList::keyValue() const
{
    return currentIndex() < 0 ? QVariant() : currentData();
}

void CompanyList::setKeyValue(const QVariant &code)
{
    int found = -1;
    if (!code.isNull()) {
        // Codes compare as 64-bit integers, so the variant type of the item data does not matter;
        // the first match wins.
        for (int i = 0; i < count() && found < 0; ++i)
            if (itemData(i).toLongLong() == code.toLongLong())
                found = i;
    }
    setCurrentIndex(found);
}

qint64 CompanyList::requireKeyValue()
{
    const QVariant code = keyValue();
    if (code.isNull()) {
        messages().information(tr("ATENÇÃO: É necessário informar a empresa!"), window());
        setFocus(Qt::OtherFocusReason);
        abortSilently();
    }
    return code.toLongLong();
}

} // namespace korva
