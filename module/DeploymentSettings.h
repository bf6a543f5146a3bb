#pragma once

#include <QString>

namespace korva {

// Values fixed at installation, never written in the code: the database
// alias, user and password the module uses when it opens a connection of its
// own, the password of the KORVA_USER role, and how long a statement waits
// for data another session locks. They come from the process environment
// (KORVA_SERVER_NAME, KORVA_USER_NAME, KORVA_PASSWORD, KORVA_ROLE_PASSWORD,
// KORVA_LOCK_TIMEOUT in seconds), which the deployment sets; nothing here is
// logged.
struct DeploymentSettings
{
    QString serverName;
    QString userName;
    QString password;
    QString rolePassword;
    int lockWaitSeconds = 0; // 0: the default bound (defaultLockWaitSeconds)

    static DeploymentSettings fromEnvironment();
};

} // namespace korva
