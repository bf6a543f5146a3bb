#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace korva::services {

class ContractRegistry;

// What a response carries back: the result (null for an operation without
// one) and the values of the in-out and out parameters the response holds.
struct SoapResponse
{
    QVariant result;
    QVariantMap outputs;
};

// Reads the response envelope of a registered operation. Scalars come back
// as QString, bool, int, qlonglong, double, QDateTime, QDate, QByteArray
// (base64Binary) or QString (decimal, kept exact); data class instances as
// DataObject; arrays as QVariantList; xsi:nil as a null QVariant. RPC/encoded
// values are read by their xsi:type (multi-reference values included),
// document/literal ones by the contract's types. A SOAP fault is thrown as
// SoapFault; anything unreadable as ServiceError.
class SoapResponseReader
{
public:
    explicit SoapResponseReader(const ContractRegistry &registry);

    SoapResponse read(const QString &interfaceName, const QString &operationName,
                      const QByteArray &envelope) const;

private:
    const ContractRegistry &m_registry;
};

} // namespace korva::services
