#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

namespace korva::services {

class ContractRegistry;

// A SOAP 1.1 request ready to be posted: the envelope in the contract's
// character encoding, its Content-Type and the SOAPAction header's value.
struct SoapRequest
{
    QByteArray envelope;
    QByteArray contentType;
    QString soapAction;

    // The header value as SOAP 1.1 wants it: the action between quotes (two
    // quotes for an empty action).
    QByteArray soapActionHeader() const;
};

// Serialises the request envelope of a registered operation from argument
// values. RPC/encoded operations write every value with its xsi:type under
// the SOAP encoding style; document/literal operations write one wrapper
// element named after the operation. Arguments are given for the sent
// parameters (in and var) in their order: scalars as QString, bool, int,
// qlonglong, double, QDateTime, QDate or QByteArray (base64Binary), data
// class instances as DataObject, arrays as QVariantList, nothing as a null
// QVariant (xsi:nil). Makes no network call.
class SoapEnvelopeWriter
{
public:
    explicit SoapEnvelopeWriter(const ContractRegistry &registry);

    // `providerNamespace` is the target namespace for contracts whose
    // namespace only the service description knows (the caller's
    // configuration); it must be empty or equal for the others.
    SoapRequest write(const QString &interfaceName, const QString &operationName,
                      const QVariantList &arguments, const QString &providerNamespace = {}) const;

private:
    const ContractRegistry &m_registry;
};

} // namespace korva::services
