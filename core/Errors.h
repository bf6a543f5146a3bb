#pragma once

#include <QByteArray>
#include <QSqlError>
#include <QString>

#include <exception>

namespace korva {

// Base of every error the module raises on purpose. Carries a user-facing
// (Portuguese) message; what() gives it in UTF-8 for generic handlers.
class Error : public std::exception
{
public:
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// An error reported by the database engine (or the connection). message() is
// the engine's own text, which the error dialog hands to the database to be
// reworded for the user.
class DatabaseError : public Error
{
public:
    using Error::Error;

    // The engine's own text of a driver error, else the driver's.
    static QString textOf(const QSqlError &error)
    {
        const QString engine = error.databaseText().trimmed();
        return engine.isEmpty() ? error.text().trimmed() : engine;
    }
};

// Ends the current user action without any message. The handler guard
// swallows it; the error dialog never sees it.
class SilentAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "operation aborted"; }
};

[[noreturn]] inline void abortSilently()
{
    throw SilentAbort();
}

} // namespace korva
