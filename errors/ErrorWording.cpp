/*
 * Gets the user's wording of an error text from a database function. orRaw never throws and falls
 * back to the raw text when the lookup fails or gives nothing, and rawText reads any exception's
 * message.
 */
#include "errors/ErrorWording.h"

#include "core/Errors.h"
#include "core/Query.h"

namespace korva {

QString ErrorWording::of(const QString &raw)
{
    Query q;
    q.setSql(QStringLiteral("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"));
    q.setParam(QStringLiteral("1"), raw);
    q.open();
    // No row gives an empty string, which orRaw then replaces with the raw text.
    return q.eof() ? QString() : q.fieldByName(QStringLiteral("mensagem")).asString();
}

QString ErrorWording::orRaw(const QString &raw) noexcept
{
    try {
        const QString worded = of(raw);
        return worded.isEmpty() ? raw : worded;
    } catch (...) {
        return raw;
    }
}

QString ErrorWording::rawText(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Error *>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

} // namespace korva
