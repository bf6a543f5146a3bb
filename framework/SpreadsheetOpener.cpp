/*
 * Keeps one replaceable spreadsheet opener and provides the desktop implementation. instance()
 * hands out whatever replace() last installed, and the default is DesktopSpreadsheetOpener.
 */
#include "framework/SpreadsheetOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace korva {

namespace {

std::unique_ptr<SpreadsheetOpener> &current()
{
    static std::unique_ptr<SpreadsheetOpener> opener = std::make_unique<DesktopSpreadsheetOpener>();
    return opener;
}

} // namespace

SpreadsheetOpener &SpreadsheetOpener::instance()
{
    return *current();
}

std::unique_ptr<SpreadsheetOpener>
SpreadsheetOpener::replace(std::unique_ptr<SpreadsheetOpener> opener)
{
    // The previous opener goes back to the caller, who can install it again later.
    std::unique_ptr<SpreadsheetOpener> previous = std::move(current());
    current() = std::move(opener);
    return previous;
}

bool DesktopSpreadsheetOpener::openWithDesktop(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopSpreadsheetOpener::openWithLibreOffice(const QString &path)
{
    // Tries both launcher names in order, and the first one found and started ends the search.
    for (const char *name : {"libreoffice", "soffice"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        // The path goes as one argument, never through a shell.
        if (!program.isEmpty() &&
            QProcess::startDetached(program, {QStringLiteral("--calc"), path}))
            return true;
    }
    return false;
}

} // namespace korva
