#pragma once

#include <QString>
#include <QStringList>

namespace korva::host {

// What the host was asked to do on its command line.
struct HostOptions
{
    enum class Engine { SQLite, PostgreSQL };
    enum class Open { None, Modal, Modeless };

    Engine engine = Engine::SQLite;
    QString sqliteDir;      // --sqlite DIR
    QString pgConninfo;     // --postgres CONNINFO
    int language = 1;       // --lang 1|2|3
    QString user;           // --user NAME
    int company = 9;        // --company N: the session's current company
    QString library;        // --library PATH
    Open open = Open::None; // --open modal|modeless
    bool smoke = false;     // --smoke: load, synchronise, open modeless, close, exit
    QString trace;          // --trace FILE: focus and message boxes, for scripted desktop runs

    // Parses the arguments (without the program name); on failure returns
    // false and sets *error to a message for the user.
    static bool parse(const QStringList &args, HostOptions *options, QString *error);
    static QString usage();
};

} // namespace korva::host
