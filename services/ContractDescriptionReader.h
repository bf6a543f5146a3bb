#pragma once

#include <QString>

namespace korva::services {

class ContractRegistry;

// Reads contract descriptions (JSON, one file per contract unit, listed in
// order by index.json; shared operation sets in files of their own) into a
// registry. The format is described in docs/services.md. Any fault in a
// description is an error naming the file and the place in it.
namespace ContractDescriptionReader {

// Loads the descriptions of a folder: index.json, the units it lists and the
// operation sets they include. Checks every stated type against the
// registry once all units are in.
void loadFolder(ContractRegistry &registry, const QString &folder);

// Loads the descriptions embedded in the library.
void loadEmbedded(ContractRegistry &registry);

} // namespace ContractDescriptionReader
} // namespace korva::services
