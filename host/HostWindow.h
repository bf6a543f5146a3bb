#pragma once

#include <QMainWindow>

namespace korva::host {

class HostSession;

// The host's main window: menus that open the report (modal or not) and
// change the session's current company, and a status line with the
// connection and the company.
class HostWindow : public QMainWindow
{
    Q_OBJECT

public:
    HostWindow(HostSession &session, const QString &connectionText, QWidget *parent = nullptr);

    // Opens the report through the module's export. An error the export lets
    // through (the server clock cannot be read, the connection dropped) is
    // shown to the user; the host goes on.
    void openReport(bool modal);
    // Lets the user pick one of the companies the database lets the user
    // see and makes it the session's current company.
    void chooseCompany();

private:
    void showStatus();
    void showError(const QString &what, const std::exception &error);

    HostSession &m_session;
    QString m_connectionText;
    QString m_companyText;
};

} // namespace korva::host
