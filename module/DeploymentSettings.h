#pragma once

#include <QString>

namespace korva {

// Values fixed at installation, never written in the code: the database
// alias, user and password the module uses when it opens a connection of its
// own, and the password of the KORVA_USER role. They come from the process
// environment (KORVA_SERVER_NAME, KORVA_USER_NAME, KORVA_PASSWORD,
// KORVA_ROLE_PASSWORD), which the deployment sets; nothing here is logged.
struct DeploymentSettings
{
    QString serverName;
    QString userName;
    QString password;
    QString rolePassword;

    static DeploymentSettings fromEnvironment();
};

} // namespace korva
