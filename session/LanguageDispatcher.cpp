#include "session/LanguageDispatcher.h"

#include "session/LanguageCatalogues.h"

namespace korva {

namespace {
LanguageDispatcher *g_dispatcher = nullptr;
}

LanguageDispatcher::LanguageDispatcher(QObject *parent) : QObject(parent)
{
    g_dispatcher = this;
}

LanguageDispatcher::~LanguageDispatcher()
{
    m_catalogues.reset();
    if (g_dispatcher == this)
        g_dispatcher = nullptr;
}

LanguageDispatcher *LanguageDispatcher::instance()
{
    return g_dispatcher;
}

QStringList LanguageDispatcher::languageNames()
{
    return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
}

QString LanguageDispatcher::languageCode(int language)
{
    switch (language) {
    case 2:
        return QStringLiteral("es");
    case 3:
        return QStringLiteral("en");
    default:
        return {};
    }
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    m_active = language;
    // Removing and installing translators makes QApplication send LanguageChange
    // to every top-level widget. The old catalogues go first, so that a text
    // never falls back to another language's.
    m_catalogues.reset();
    m_catalogues = std::make_unique<LanguageCatalogues>(language);
    emit languageChanged(language);
}

} // namespace korva
