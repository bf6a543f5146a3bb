#pragma once

#include "core/Errors.h"

namespace korva::services {

// A contract that cannot be used as asked (unknown interface or operation,
// a value that does not fit its type, a member list the registry does not
// hold) or a response that cannot be read.
class ServiceError : public Error
{
public:
    using Error::Error;
};

// A SOAP fault the service answered with.
class SoapFault : public ServiceError
{
public:
    SoapFault(QString faultCode, QString faultString, QString faultActor, QString detail);
    const QString &faultCode() const { return m_code; }
    const QString &faultString() const { return m_string; }
    const QString &faultActor() const { return m_actor; }
    // The text of the fault's detail element, if any.
    const QString &detail() const { return m_detail; }

private:
    QString m_code;
    QString m_string;
    QString m_actor;
    QString m_detail;
};

} // namespace korva::services
