#pragma once

#include <QString>

#include <exception>

namespace korva {

// What the user reads for an error: the database's own wording of the raw
// text (KORVA.pkg_erro.mensagem_erro), which the error dialog shows and a
// run without windows prints. No widget: callers decide where it goes.
class ErrorWording
{
public:
    // The database's wording; throws when the database cannot give it.
    static QString of(const QString &raw);
    // The same, or the raw text when the database cannot word it.
    static QString orRaw(const QString &raw) noexcept;
    // The raw text of any exception.
    static QString rawText(const std::exception &error);
};

} // namespace korva
