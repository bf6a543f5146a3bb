#pragma once

#include <QString>

#include <memory>

namespace korva {

// Opens a finished spreadsheet for the user. The default asks the desktop
// for the file's default application, and can start LibreOffice. Tests
// install their own, so that no test ever starts an application.
class SpreadsheetOpener
{
public:
    virtual ~SpreadsheetOpener() = default;

    // The desktop's default application for the file; false when the
    // desktop has no way to open it.
    virtual bool openWithDesktop(const QString &path) = 0;
    // LibreOffice Calc, when installed; false otherwise.
    virtual bool openWithLibreOffice(const QString &path) = 0;

    static SpreadsheetOpener &instance();
    // Installs another opener; returns the previous one.
    static std::unique_ptr<SpreadsheetOpener> replace(std::unique_ptr<SpreadsheetOpener> opener);
};

class DesktopSpreadsheetOpener : public SpreadsheetOpener
{
public:
    bool openWithDesktop(const QString &path) override;
    bool openWithLibreOffice(const QString &path) override;
};

} // namespace korva
