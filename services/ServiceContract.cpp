/*
 * Gives the plain contract structures their few behaviours. Type references are read from and
 * printed to their text form. Named lookups are linear scans that take the first match. The
 * SOAPAction and result-element patterns are filled by placeholder substitution, and SoapFault
 * keeps the four fault fields and builds its message from code and string.
 */
#include "services/ServiceContract.h"

#include "services/ServiceError.h"

namespace korva::services {

namespace {

// Constant-initialised: the contracts are registered while the library
// loads, possibly before other static objects are built.
constexpr QLatin1String kOperationName("%operationName%");
constexpr QLatin1String kNamespace("%namespace%");
constexpr QLatin1String kArraySuffix("[]");

} // namespace

TypeRef TypeRef::parse(const QString &text)
{
    TypeRef type;
    // Surrounding whitespace is dropped before the suffix test, and only one "[]" is removed, so "
    // Item[][] " gives name "Item[]" with isArrayOf set.
    type.name = text.trimmed();
    if (type.name.endsWith(kArraySuffix)) {
        type.isArrayOf = true;
        type.name.chop(kArraySuffix.size());
    }
    return type;
}

QString TypeRef::toString() const
{
    return isArrayOf ? name + kArraySuffix : name;
}

QList<Parameter> Operation::sentParameters() const
{
    QList<Parameter> sent;
    for (const Parameter &parameter : parameters) {
        if (parameter.isSent())
            sent.append(parameter);
    }
    return sent;
}

const Operation *ServiceContract::operation(const QString &name) const
{
    // The first match wins if names repeat. The returned pointer stays valid only while operations
    // is not changed, and nullptr means there is no such operation.
    for (const Operation &candidate : operations) {
        if (candidate.name == name)
            return &candidate;
    }
    return nullptr;
}

QString ServiceContract::soapAction(const QString &operationName,
                                    const QString &effectiveNamespace) const
{
    QString action = soapActionPattern;
    // The namespace is substituted before the operation name, so "%namespace%/%operationName%"
    // with "urn:x" and "Consultar" gives "urn:x/Consultar".
    action.replace(kNamespace, effectiveNamespace);
    action.replace(kOperationName, operationName);
    return action;
}

QString ServiceContract::resultElement(const QString &operationName) const
{
    QString name = resultElementPattern;
    name.replace(kOperationName, operationName);
    return name;
}

QString ServiceContract::wireEncoding() const
{
    return encoding.isEmpty() ? QStringLiteral("UTF-8") : encoding;
}

int DataClass::memberIndex(const QString &name) const
{
    for (int i = 0; i < members.size(); ++i) {
        if (members.at(i).name == name)
            return i;
    }
    // -1 when no member has the name.
    return -1;
}

SoapFault::SoapFault(QString faultCode, QString faultString, QString faultActor, QString detail)
    : ServiceError(QStringLiteral("O serviço respondeu com uma falha SOAP (%1): %2")
                       .arg(faultCode, faultString)),
      m_code(std::move(faultCode)), m_string(std::move(faultString)),
      m_actor(std::move(faultActor)), m_detail(std::move(detail))
{
}

} // namespace korva::services
