#pragma once

#include <QString>

// Namespaces of SOAP 1.1 and XML Schema that envelopes use.
namespace korva::services::SoapNames {

inline const QString kEnvelope = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString kEncoding = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
inline const QString kSchema = QStringLiteral("http://www.w3.org/2001/XMLSchema");
inline const QString kSchemaInstance = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

} // namespace korva::services::SoapNames
