#include "session/LanguageDispatcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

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
    removeTranslators();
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

void LanguageDispatcher::removeTranslators()
{
    for (QTranslator *t : std::as_const(m_translators)) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    m_translators.clear();
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    m_active = language;
    // Removing and installing translators makes QApplication send LanguageChange
    // to every top-level widget.
    removeTranslators();
    const QString code = languageCode(language);
    if (!code.isEmpty()) {
        const QDir dir(QStringLiteral(":/i18n"));
        const QStringList files =
            dir.entryList({QStringLiteral("*_") + code + QStringLiteral(".qm")}, QDir::Files);
        for (const QString &file : files) {
            auto *t = new QTranslator;
            if (t->load(dir.filePath(file))) {
                QCoreApplication::installTranslator(t);
                m_translators << t;
            } else {
                delete t;
            }
        }
    }
    emit languageChanged(language);
}

} // namespace korva
