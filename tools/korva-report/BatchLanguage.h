#pragma once

#include <QStringList>

#include <functional>

namespace korva::batch {

// The language korva-report answers in (1 Portuguese, 2 Spanish, 3
// English), chosen before its options are read so that their errors and
// --help are in it too: the last --lang given (1, 2 or 3), else the locale
// of the messages (the first of LC_ALL, LC_MESSAGES and LANG that is set:
// pt*, es*, en*), else Portuguese. An invalid --lang is left to the option
// check, which then answers in the locale's language.
int batchLanguage(const QStringList &arguments,
                  const std::function<QString(const char *)> &environment);

// The same, from this process's environment.
int batchLanguage(const QStringList &arguments);

} // namespace korva::batch
