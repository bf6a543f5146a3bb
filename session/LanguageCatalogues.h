#pragma once

#include <QList>

class QTranslator;

namespace korva {

// The translations of one language, installed on the application while the
// object lives: the module's compiled catalogues (one per subsystem,
// ":/i18n/<subsystem>_<code>.qm") and Qt's own catalogue for the texts of
// Qt's dialogs and of QCommandLineParser (qtbase_pt_BR for Portuguese,
// qtbase_es for Spanish, from the system's Qt translations folder; English is
// Qt's own language). Languages are numbered as the hand-over does: 1
// Portuguese, 2 Spanish, 3 English; any other number installs nothing.
// Installing or removing a catalogue makes Qt send LanguageChange to every
// window.
class LanguageCatalogues
{
public:
    explicit LanguageCatalogues(int language);
    ~LanguageCatalogues();
    LanguageCatalogues(const LanguageCatalogues &) = delete;
    LanguageCatalogues &operator=(const LanguageCatalogues &) = delete;

    int language() const { return m_language; }
    // Whether Qt's catalogue for the language was found (always false for
    // English, whose texts need none).
    bool qtCatalogueLoaded() const { return m_qtLoaded; }

    // The file name of Qt's catalogue for a language ("qtbase_es"), empty
    // when the language needs none.
    static QString qtCatalogueName(int language);

private:
    bool install(QTranslator *translator, bool loaded);

    int m_language;
    bool m_qtLoaded = false;
    QList<QTranslator *> m_translators;
};

} // namespace korva
