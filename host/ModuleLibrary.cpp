/*
 * Loads the report module as a shared library and resolves its three entry points by name. It
 * unloads the library after calling LibExit at most once, whether exit is called directly or from
 * the destructor.
 */
#include "host/ModuleLibrary.h"

#include <QCoreApplication>
#include <QDir>

namespace korva::host {

ModuleLibrary::~ModuleLibrary()
{
    exit();
}

QString ModuleLibrary::defaultPath()
{
    // Installed beside the host, or in the build tree's module folder.
    const QDir exeDir(QCoreApplication::applicationDirPath());
    QString beside = exeDir.filePath(QStringLiteral("libkorvareport.so"));
    if (QFile::exists(beside))
        return beside;
    // Otherwise looks in the build tree: a host in build/host finds
    // build/module/libkorvareport.so, with the '..' removed by cleanPath.
    return QDir::cleanPath(exeDir.filePath(QStringLiteral("../module/libkorvareport.so")));
}

bool ModuleLibrary::load(const QString &path, QString *error)
{
    m_library.setFileName(path);
    if (!m_library.load()) {
        *error = QStringLiteral("Não foi possível carregar o módulo de relatórios \"%1\": %2")
                     .arg(path, m_library.errorString());
        return false;
    }
    m_dbSync = reinterpret_cast<DBSyncFn>(m_library.resolve("DBSync"));
    m_report =
        reinterpret_cast<ReportFn>(m_library.resolve("Ex_F_RFaturamentoLiquidoComissaoMotorista"));
    m_libExit = reinterpret_cast<LibExitFn>(m_library.resolve("LibExit"));
    if (!m_dbSync || !m_report || !m_libExit) {
        *error = QStringLiteral("O arquivo \"%1\" não é o módulo de relatórios esperado "
                                "(funções exportadas ausentes).")
                     .arg(path);
        // A library missing any entry point is unloaded again, so isLoaded() stays false and
        // exit() does nothing.
        m_library.unload();
        return false;
    }
    return true;
}

void ModuleLibrary::exit()
{
    if (!m_library.isLoaded() || m_exited)
        return;
    // Set before the call, so a second exit() never calls LibExit again.
    m_exited = true;
    m_libExit();
    m_library.unload();
}

} // namespace korva::host
