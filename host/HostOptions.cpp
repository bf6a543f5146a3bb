/*
 * Turns the host's argument list into HostOptions in one left-to-right pass. Each option either
 * sets a flag or takes the next argument as its value, and the first problem ends the parse with a
 * message meant for the user. Options may repeat, and a later one overwrites the earlier field, so
 * '--sqlite a --postgres b' leaves PostgreSQL as the engine.
 */
#include "host/HostOptions.h"

#include <QCoreApplication>

namespace korva::host {

QString HostOptions::usage()
{
    return QStringLiteral(
        "usage: korva-host [--sqlite DIR | --postgres CONNINFO] [--lang 1|2|3] [--user NAME]\n"
        "                  [--company N] [--library PATH] [--open modal|modeless] [--smoke]\n"
        "                  [--trace FILE]\n");
}

bool HostOptions::parse(const QStringList &args, HostOptions *o, QString *error)
{
    // Reads the argument after option i and moves i onto it, so the loop's ++i lands on the next
    // option: with '--lang 2', i goes from 0 to 1 and the loop ends at 2. A trailing option with
    // no value fails with its own name in the message.
    auto value = [&](qsizetype &i, QString *out) {
        if (i + 1 >= args.size()) {
            *error = QStringLiteral("Falta o valor de %1.").arg(args.at(i));
            return false;
        }
        *out = args.at(++i);
        return true;
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        QString v;
        if (a == QLatin1String("--sqlite")) {
            if (!value(i, &o->sqliteDir))
                return false;
            o->engine = Engine::SQLite;
        } else if (a == QLatin1String("--postgres")) {
            if (!value(i, &o->pgConninfo))
                return false;
            o->engine = Engine::PostgreSQL;
        } else if (a == QLatin1String("--lang")) {
            if (!value(i, &v))
                return false;
            bool ok = false;
            o->language = v.toInt(&ok);
            // Only 1 to 3 pass; '4' or a non-number such as 'pt' fail here.
            if (!ok || o->language < 1 || o->language > 3) {
                *error = QStringLiteral("Idioma inválido: %1 (use 1, 2 ou 3).").arg(v);
                return false;
            }
        } else if (a == QLatin1String("--company")) {
            if (!value(i, &v))
                return false;
            bool ok = false;
            o->company = v.toInt(&ok);
            // Zero is accepted; only negatives and non-numbers are refused.
            if (!ok || o->company < 0) {
                *error = QStringLiteral("Empresa inválida: %1.").arg(v);
                return false;
            }
        } else if (a == QLatin1String("--user")) {
            if (!value(i, &o->user))
                return false;
        } else if (a == QLatin1String("--library")) {
            if (!value(i, &o->library))
                return false;
        } else if (a == QLatin1String("--open")) {
            if (!value(i, &v))
                return false;
            if (v == QLatin1String("modal")) {
                o->open = Open::Modal;
            } else if (v == QLatin1String("modeless")) {
                o->open = Open::Modeless;
            } else {
                *error = QStringLiteral("Modo de abertura inválido: %1.").arg(v);
                return false;
            }
        } else if (a == QLatin1String("--trace")) {
            if (!value(i, &o->trace))
                return false;
        } else if (a == QLatin1String("--smoke")) {
            o->smoke = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            *error = usage();
            return false;
        } else {
            *error = QStringLiteral("Opção desconhecida: %1\n").arg(a) + usage();
            return false;
        }
    }
    return true;
}

} // namespace korva::host
