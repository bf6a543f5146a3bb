#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace korva {

// Translations of the grids' own texts, read from the optional file
// "traducaodevexpress.ini" beside the host executable. The file holds one
// [section] per language, in the order the translator wrote them, each with
// "key=text" lines; the module takes the language at position 1 (counting
// from 0), or the only one when the file holds a single language.
class GridLocalizer
{
public:
    static QString fileName() { return QStringLiteral("traducaodevexpress.ini"); }

    // Loads the file from `folder`; a missing file leaves the localizer
    // inactive (not an error).
    void loadFrom(const QString &folder);

    bool isActive() const { return m_active; }
    QStringList languages() const { return m_languages; }
    QString language() const { return m_language; }
    QString text(const QString &key, const QString &fallback) const;

private:
    bool m_active = false;
    QStringList m_languages;
    QString m_language;
    QHash<QString, QString> m_texts;
};

} // namespace korva
