#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

namespace korva {

class LanguageCatalogues;

// Switches the texts of every window of the module. Languages are numbered
// from 1: 1 Portuguese (the source texts), 2 Spanish, 3 English. Switching
// installs that language's catalogues (LanguageCatalogues: the module's own
// and Qt's, for Qt's dialogs), which makes Qt send a LanguageChange event to
// every widget; windows retranslate on it.
class LanguageDispatcher : public QObject
{
    Q_OBJECT

public:
    explicit LanguageDispatcher(QObject *parent = nullptr);
    ~LanguageDispatcher() override;

    static QStringList languageNames(); // "Portuguese", "Spanish", "English"
    // Two-letter code of a language number; empty for Portuguese and for
    // numbers outside the list (their windows keep the source texts).
    static QString languageCode(int language);

    int activeLanguage() const { return m_active; }
    void setActiveLanguage(int language);

    // The dispatcher in use by the module, or nullptr.
    static LanguageDispatcher *instance();

signals:
    void languageChanged(int language);

private:
    int m_active = 1;
    std::unique_ptr<LanguageCatalogues> m_catalogues;
};

} // namespace korva
