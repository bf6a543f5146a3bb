#pragma once

#include <QString>
#include <QVariant>

namespace korva::netbilling {

// The analytic report's data column that tells drivers apart, and the file
// name of one driver's statement: "CODE - NAME.pdf", made safe for a file
// name on any system the file may be copied to (no folder separators, no
// characters Windows refuses, no control characters, no leading dot, at most
// 255 bytes). The code comes first and is kept whole, so two drivers of the
// same name get two files.
inline const QString driverKeyField = QStringLiteral("CODIGO_MOTORISTA");
QString driverStatementFileName(const QVariant &code, const QString &driverName);

// NOME_MOTORISTA reads "CODE - NAME"; the name alone.
QString driverNameOnly(const QVariant &code, const QString &nomeMotorista);

} // namespace korva::netbilling
