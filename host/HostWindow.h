#pragma once

#include <QMainWindow>

namespace korva::host {

class ModuleLibrary;

// The host's main window: a menu that opens the report, modal or not.
class HostWindow : public QMainWindow
{
    Q_OBJECT

public:
    HostWindow(ModuleLibrary &module, const QString &connectionText, QWidget *parent = nullptr);

private:
    ModuleLibrary &m_module;
};

} // namespace korva::host
