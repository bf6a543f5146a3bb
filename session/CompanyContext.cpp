/*
 * Each function opens one Query and reads its first row; a missing row gives 0, an empty string, a
 * null image or a null QVariant.
 */
#include "session/CompanyContext.h"

#include "core/Query.h"

namespace korva {

QVariant EmpresaAtual()
{
    Query q;
    q.setSql(QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"));
    q.open();
    // Both a missing row and a null column give 0.
    if (q.eof())
        return QVariant(0);
    const Field f = q.fieldByName(QStringLiteral("EMPRESA"));
    return QVariant(f.isNull() ? 0 : static_cast<int>(f.asInteger()));
}

QString NomeEmpresa(double empresa)
{
    if (empresa <= 0)
        return QStringLiteral("<Todas>");
    Query q;
    q.setSql(QStringLiteral(
        "select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.setParam(QStringLiteral("empresa"), empresa);
    q.open();
    if (q.eof())
        return {};
    return q.fieldByName(QStringLiteral("NOME")).asString().toUpper();
}

QImage LogotipoEmpresa()
{
    // Every exception, including one from opening the query, is turned into a null image.
    try {
        Query q;
        q.setSql(
            QStringList{QStringLiteral("SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA"),
                        QStringLiteral(" WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA")});
        q.open();
        if (q.eof())
            return {};
        const Field logo = q.fieldByName(QStringLiteral("LOGOTIPO"));
        if (logo.isNull())
            return {};
        QImage image;
        // Bytes that are not a readable image leave the image null.
        image.loadFromData(logo.asBytes());
        return image;
    } catch (...) {
        return {};
    }
}

QVariant BuscaValorCampo(const QString &table, const QString &field, const QString &keyField,
                         const QString &condition, const QVariant &keyValue)
{
    Query q;
    QStringList lines{QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + table +
                      QStringLiteral(" WHERE ") + keyField + QStringLiteral(" = :1")};
    if (!condition.isEmpty())
        lines << QStringLiteral("AND (") + condition + QLatin1Char(')');
    q.setSql(lines);
    q.setParam(QStringLiteral("1"), keyValue);
    q.open();
    if (q.eof())
        return {};
    // Only column 0 of the first row is returned; further rows are ignored.
    return q.field(0).value();
}

QDateTime DataHoraServidor()
{
    Query q;
    q.setSql(QStringLiteral("select SYSDATE \"Data\" from dual"));
    q.open();
    return q.fieldByName(QStringLiteral("Data")).asDateTime();
}

} // namespace korva
