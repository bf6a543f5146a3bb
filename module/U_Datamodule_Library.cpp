/*
 * Owns Database1 and registers the live data module as the instance the rest of the module asks
 * for. The constructor sets the design-time parameter list and installs Database1AfterConnect as
 * the hook run after a connection of its own opens. That hook enables the role, sets NLS and sets
 * the company. The destructor releases the connection and clears the registration.
 */
#include "module/U_Datamodule_Library.h"

#include "core/DatabaseFailure.h"
#include "core/ModuleFormats.h"
#include "core/Query.h"

#include <QCoreApplication>

namespace korva {

namespace {
TDataModule_Library *g_dataModule = nullptr;
}

TDataModule_Library::TDataModule_Library(const DeploymentSettings &settings, QObject *parent)
    : QObject(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    // Registered first, so the instance is already available while the rest of the constructor
    // runs.
    g_dataModule = this;
    setLockWaitSeconds(m_settings.lockWaitSeconds);
    // Until the host's hand-over replaces it, the list uses the deployment's server, user and
    // password.
    m_database.setParams(designTimeParams(m_settings));
    m_database.setAfterConnect([this](DatabaseComponent &db) { Database1AfterConnect(db); });
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    // Releases an adopted handle; the host's connection stays open.
    m_database.close();
    // Cleared only if this object is still the registered one, so a newer instance keeps its
    // registration.
    if (g_dataModule == this)
        g_dataModule = nullptr;
}

TDataModule_Library *TDataModule_Library::instance()
{
    return g_dataModule;
}

QStringList TDataModule_Library::designTimeParams(const DeploymentSettings &s)
{
    // A fixed list of NAME=value lines. Only SERVER NAME, USER NAME and PASSWORD come from the
    // settings, and DEFAULT COMPANY starts at 1.
    return {
        QStringLiteral("SERVER NAME=") + s.serverName,
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=") + s.userName,
        QStringLiteral("PASSWORD=") + s.password,
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

void TDataModule_Library::DataModuleCreate()
{
    // The grid translations sit beside the host's executable, not the module.
    m_localizer.loadFrom(QCoreApplication::applicationDirPath());
}

void TDataModule_Library::SetEmpresa(double empresa)
{
    Query q;
    q.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
    q.setParam(QStringLiteral("empresa"), empresa);
    q.execSql();
}

void TDataModule_Library::Database1AfterConnect(DatabaseComponent &database)
{
    // Every statement below runs on the connection that just opened, in order: role first, then
    // NLS parameters, then the company.
    Query q(database.connection());
    // The role password travels as a bound value, never inside the statement text.
    q.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.HABILITA_ROLE(:senha); END;"));
    q.setParam(QStringLiteral("senha"), m_settings.rolePassword);
    q.execSql();

    q.setSql(QStringLiteral("BEGIN KORVA.SET_NLS_PARAMETERS; END;"));
    q.execSql();

    double company = 1;
    // A missing or unparseable "DEFAULT COMPANY" keeps company 1; parsing follows the module's
    // number format.
    if (!moduleFormats().parseNumber(database.paramValue(QStringLiteral("DEFAULT COMPANY")),
                                     &company))
        company = 1;
    q.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
    q.setParam(QStringLiteral("empresa"), company);
    q.execSql();
}

} // namespace korva
