/*
 * loadFrom resets all state, parses the file line by line into per-section maps, keeps only the
 * chosen language's texts and marks the localizer active; text answers from that map.
 */
#include "session/GridLocalizer.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace korva {

void GridLocalizer::loadFrom(const QString &folder)
{
    // Reset before opening, so a missing file leaves an inactive, empty localizer.
    m_active = false;
    m_languages.clear();
    m_language.clear();
    m_texts.clear();

    QFile file(QDir(folder).filePath(fileName()));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;

    // Sections are read in file order: the position in the list matters, and
    // QSettings would sort them.
    QHash<QString, QHash<QString, QString>> sections;
    QString section;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // A repeated section name is listed once, and its keys join the same map, a later key
            // overwriting an earlier one.
            section = line.mid(1, line.size() - 2).trimmed();
            if (!m_languages.contains(section))
                m_languages << section;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines before any section, or with '=' first, are dropped; the value is kept untrimmed,
        // so "Ok = Sim" stores " Sim".
        if (eq > 0 && !section.isEmpty())
            sections[section].insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }

    if (!m_languages.isEmpty()) {
        // With [pt], [es], [en] this picks "es".
        m_language = m_languages.size() > 1 ? m_languages.at(1) : m_languages.first();
        m_texts = sections.value(m_language);
    }
    // A file with no sections still activates, but text then always returns the fallback.
    m_active = true;
}

QString GridLocalizer::text(const QString &key, const QString &fallback) const
{
    if (!m_active)
        return fallback;
    return m_texts.value(key, fallback);
}

} // namespace korva
