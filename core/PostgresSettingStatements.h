#pragma once

#include "core/PostgresSettingsScope.h"

#include <QString>
#include <QVariantList>

namespace korva {

// The two statements that change PostgreSQL run-time settings around one
// statement and put them back, with the previous values kept by the server
// itself (settings korva.antes_I of the session): they need no answer in
// between, so the three can travel in one round trip (PostgresCursor).
// `local`: for the current transaction only (set_config(..., true)), so
// the transaction's end drops them whatever happens and a SET LOCAL of the
// transaction never becomes the session's value.
struct SettingStatement
{
    QString text;
    QVariantList values; // $1, $2, ...
};
SettingStatement settingStatement(const PostgresSettingsScope::Settings &settings, bool local);
SettingStatement restoringStatement(const PostgresSettingsScope::Settings &settings, bool local);

} // namespace korva
