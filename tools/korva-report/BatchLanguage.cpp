#include "tools/korva-report/BatchLanguage.h"

#include <QtGlobal>

namespace korva::batch {

namespace {

int languageOfNumber(const QString &value)
{
    if (value == QLatin1String("1") || value == QLatin1String("2") || value == QLatin1String("3"))
        return value.toInt();
    return 0;
}

// "es_ES.UTF-8", "en", "pt_BR@..." ; "C", "POSIX" and others name none of ours.
int languageOfLocale(const QString &locale)
{
    const QString name = locale.toLower();
    const struct
    {
        const char *prefix;
        int language;
    } prefixes[] = {{"pt", 1}, {"es", 2}, {"en", 3}};
    for (const auto &p : prefixes) {
        if (name.startsWith(QLatin1String(p.prefix)) &&
            (name.size() == 2 || !name.at(2).isLetter()))
            return p.language;
    }
    return 0;
}

} // namespace

int batchLanguage(const QStringList &arguments,
                  const std::function<QString(const char *)> &environment)
{
    // The parser takes "--lang 2", "--lang=2" and the single-dash forms;
    // the last one given counts, as it does for the parser.
    QString given;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        for (const QLatin1String name : {QLatin1String("--lang"), QLatin1String("-lang")}) {
            if (a == name && i + 1 < arguments.size())
                given = arguments.at(i + 1);
            else if (a.startsWith(name + QLatin1Char('=')))
                given = a.mid(name.size() + 1);
        }
        if (a == QLatin1String("--"))
            break;
    }
    if (const int language = languageOfNumber(given))
        return language;
    // POSIX order: the first of them that is set decides, even when it
    // names a locale of none of our languages.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = environment(variable);
        if (!value.isEmpty())
            return languageOfLocale(value) ? languageOfLocale(value) : 1;
    }
    return 1;
}

int batchLanguage(const QStringList &arguments)
{
    return batchLanguage(arguments, [](const char *name) { return qEnvironmentVariable(name); });
}

} // namespace korva::batch
