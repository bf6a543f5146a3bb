/*
 * Builds the installation settings from the process environment on each call, and an unset
 * variable gives an empty string.
 */
#include "module/DeploymentSettings.h"

#include <QProcessEnvironment>

namespace korva {

DeploymentSettings DeploymentSettings::fromEnvironment()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    DeploymentSettings s;
    s.serverName = env.value(QStringLiteral("KORVA_SERVER_NAME"));
    s.userName = env.value(QStringLiteral("KORVA_USER_NAME"));
    s.password = env.value(QStringLiteral("KORVA_PASSWORD"));
    s.rolePassword = env.value(QStringLiteral("KORVA_ROLE_PASSWORD"));
    bool ok = false;
    const int seconds = env.value(QStringLiteral("KORVA_LOCK_TIMEOUT")).trimmed().toInt(&ok);
    // A lock timeout that is not a number, is zero or is negative becomes 0, so "abc" and "-5"
    // both give 0; " 30 " is trimmed first and gives 30.
    s.lockWaitSeconds = ok && seconds > 0 ? seconds : 0;
    return s;
}

} // namespace korva
