#pragma once

#include <QString>

// Namespaces of SOAP 1.1 and XML Schema that envelopes use (constant-initialised:
// the contracts are registered while the library loads).
namespace korva::services::SoapNames {

inline constexpr QLatin1String kEnvelope("http://schemas.xmlsoap.org/soap/envelope/");
inline constexpr QLatin1String kEncoding("http://schemas.xmlsoap.org/soap/encoding/");
inline constexpr QLatin1String kSchema("http://www.w3.org/2001/XMLSchema");
inline constexpr QLatin1String kSchemaInstance("http://www.w3.org/2001/XMLSchema-instance");

} // namespace korva::services::SoapNames
