#pragma once

#include "core/DatabaseComponent.h"
#include "module/DeploymentSettings.h"
#include "session/GridLocalizer.h"
#include "session/LanguageDispatcher.h"

#include <QObject>
#include <QStringList>

namespace korva {

// The shared data module: the one place where the module's database
// connection lives (Database1, answering to "Data_Base"), with the language
// dispatcher that switches every window and the grids' localizer.
class TDataModule_Library : public QObject
{
    Q_OBJECT

public:
    explicit TDataModule_Library(
        const DeploymentSettings &settings = DeploymentSettings::fromEnvironment(),
        QObject *parent = nullptr);
    ~TDataModule_Library() override;

    // The live instance, or nullptr.
    static TDataModule_Library *instance();

    DatabaseComponent &Database1() { return m_database; }
    LanguageDispatcher &siLangDispatcher_Main() { return m_dispatcher; }
    const GridLocalizer &cxLocalizer() const { return m_localizer; }

    // The parameter list Database1 carries until the host's hand-over replaces it.
    static QStringList designTimeParams(const DeploymentSettings &settings);

    // Sets the session's current company.
    void SetEmpresa(double empresa);

    // Runs after Database1 opened a connection of its own: enables the
    // KORVA_USER role, sets the session's NLS parameters and its current
    // company from "DEFAULT COMPANY".
    void Database1AfterConnect(DatabaseComponent &database);

private:
    void DataModuleCreate();

    DeploymentSettings m_settings;
    DatabaseComponent m_database{QStringLiteral("Data_Base")};
    LanguageDispatcher m_dispatcher;
    GridLocalizer m_localizer;
};

} // namespace korva
