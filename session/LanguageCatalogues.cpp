/*
 * The constructor installs Qt's catalogue first and then every module catalogue matching the
 * language code; install keeps only translators that loaded, and the destructor removes and
 * deletes them.
 */
#include "session/LanguageCatalogues.h"

#include "session/LanguageDispatcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace korva {

LanguageCatalogues::LanguageCatalogues(int language) : m_language(language)
{
    // Qt searches the last installed translator first: Qt's catalogue goes in
    // first, so that the module's own texts win wherever both translate one.
    const QString qtName = qtCatalogueName(language);
    if (!qtName.isEmpty()) {
        auto *qt = new QTranslator;
        // True only when the Qt file was found and loaded.
        m_qtLoaded =
            install(qt, qt->load(qtName, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    }
    const QString code = LanguageDispatcher::languageCode(language);
    // Portuguese has no code, so only Qt's catalogue is installed for it; numbers outside 1 to 3
    // install nothing at all.
    if (code.isEmpty())
        return;
    const QDir dir(QStringLiteral(":/i18n"));
    const QStringList files =
        dir.entryList({QStringLiteral("*_") + code + QStringLiteral(".qm")}, QDir::Files);
    for (const QString &file : files) {
        auto *t = new QTranslator;
        install(t, t->load(dir.filePath(file)));
    }
}

LanguageCatalogues::~LanguageCatalogues()
{
    for (QTranslator *t : std::as_const(m_translators)) {
        // Removed from the application before deletion, so Qt never looks up texts in a deleted
        // translator.
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

bool LanguageCatalogues::install(QTranslator *translator, bool loaded)
{
    // Takes ownership either way: a translator that failed to load is deleted here.
    if (!loaded) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    m_translators << translator;
    return true;
}

QString LanguageCatalogues::qtCatalogueName(int language)
{
    switch (language) {
    case 1:
        return QStringLiteral("qtbase_pt_BR");
    case 2:
        return QStringLiteral("qtbase_es");
    default:
        // English and unknown numbers need no Qt catalogue.
        return {};
    }
}

} // namespace korva
