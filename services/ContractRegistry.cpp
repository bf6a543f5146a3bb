/*
 * Keeps the registered units, interfaces, data classes and array types, each owned through a
 * unique_ptr in a vector that keeps registration order, plus a name-keyed hash of raw pointers for
 * lookup. Every add goes through registerOnce, so each kind holds a name only once. Plain lookups
 * return null for unknown names, while the require variants throw. The module's registry is a
 * function-local static. registerServiceContracts fills it from the embedded descriptions and
 * remembers the outcome. serviceContracts runs that step before handing the registry out.
 */
#include "services/ContractRegistry.h"

#include "services/ContractDescriptionReader.h"
#include "services/ServiceError.h"

namespace korva::services {

namespace {

// Refuses an empty or already indexed name before storing anything, so vector and hash stay in
// step; the hashed pointer survives vector growth because the object lives on the heap.
template <typename T>
const T *registerOnce(std::vector<std::unique_ptr<T>> &store, QHash<QString, const T *> &index,
                      const QString &name, T value, const char *what)
{
    if (name.isEmpty() || index.contains(name))
        throw ServiceError(QStringLiteral("%1 registrado duas vezes ou sem nome: \"%2\".")
                               .arg(QLatin1String(what), name));
    store.push_back(std::make_unique<T>(std::move(value)));
    index.insert(name, store.back().get());
    return store.back().get();
}

// Linear scan over the whole store, so matches come back in registration order and no match gives
// an empty list.
template <typename T>
QList<const T *> inUnit(const std::vector<std::unique_ptr<T>> &store, const QString &unit)
{
    QList<const T *> found;
    for (const auto &item : store) {
        if (item->unit == unit)
            found.append(item.get());
    }
    return found;
}

} // namespace

ContractRegistry::ContractRegistry() = default;
ContractRegistry::~ContractRegistry() = default;

void ContractRegistry::addUnit(ContractUnit unit)
{
    // The name is copied first because unit is moved into the store in the same call.
    const QString name = unit.name;
    registerOnce(m_units, m_unitByName, name, std::move(unit), "Unidade");
}

void ContractRegistry::addContract(ServiceContract contract)
{
    const QString name = contract.interfaceName;
    registerOnce(m_contracts, m_contractByName, name, std::move(contract), "Interface");
}

void ContractRegistry::addDataClass(DataClass dataClass)
{
    const QString name = dataClass.className;
    registerOnce(m_classes, m_classByName, name, std::move(dataClass), "Classe");
}

void ContractRegistry::addArrayType(ArrayType arrayType)
{
    const QString name = arrayType.xmlName;
    registerOnce(m_arrays, m_arrayByName, name, std::move(arrayType), "Tipo de array");
}

QList<const ServiceContract *> ContractRegistry::contracts() const
{
    QList<const ServiceContract *> all;
    for (const auto &contract : m_contracts)
        all.append(contract.get());
    return all;
}

QList<const ContractUnit *> ContractRegistry::units() const
{
    QList<const ContractUnit *> all;
    for (const auto &unit : m_units)
        all.append(unit.get());
    return all;
}

const ServiceContract *ContractRegistry::contract(const QString &interfaceName) const
{
    return m_contractByName.value(interfaceName);
}

// Null when either the interface or the operation is unknown.
const Operation *ContractRegistry::operation(const QString &interfaceName,
                                             const QString &operationName) const
{
    const ServiceContract *found = contract(interfaceName);
    return found ? found->operation(operationName) : nullptr;
}

const ContractUnit *ContractRegistry::unit(const QString &name) const
{
    return m_unitByName.value(name);
}

const DataClass *ContractRegistry::dataClass(const QString &className) const
{
    return m_classByName.value(className);
}

// The first match without the elementClass flag is returned at once. If every match is an element
// class, the last one is returned. With no match the result is null. Example: two classes share
// XML name X, one flagged and one not; the unflagged one is returned whichever was added first.
const DataClass *ContractRegistry::dataClassForXmlType(const QString &xmlName) const
{
    const DataClass *elementClass = nullptr;
    for (const auto &candidate : m_classes) {
        if (candidate->xmlName != xmlName)
            continue;
        if (!candidate->elementClass)
            return candidate.get();
        elementClass = candidate.get();
    }
    return elementClass;
}

const ArrayType *ContractRegistry::arrayType(const QString &xmlName) const
{
    return m_arrayByName.value(xmlName);
}

QList<const DataClass *> ContractRegistry::dataClasses(const QString &unit) const
{
    return inUnit(m_classes, unit);
}

QList<const ArrayType *> ContractRegistry::arrayTypes(const QString &unit) const
{
    return inUnit(m_arrays, unit);
}

const ServiceContract &ContractRegistry::requireContract(const QString &interfaceName) const
{
    const ServiceContract *found = contract(interfaceName);
    if (!found)
        throw ServiceError(
            QStringLiteral("Interface de serviço não registrada: %1.").arg(interfaceName));
    return *found;
}

const Operation &ContractRegistry::requireOperation(const ServiceContract &contract,
                                                    const QString &operationName) const
{
    const Operation *found = contract.operation(operationName);
    if (!found)
        throw ServiceError(QStringLiteral("A interface %1 não tem a operação %2.")
                               .arg(contract.interfaceName, operationName));
    return *found;
}

namespace {

// Built on first call, so its construction does not depend on static initialisation order across
// files.
ContractRegistry &moduleRegistry()
{
    static ContractRegistry registry;
    return registry;
}

// Outcome of the single registration attempt; Failed keeps the first error's text so every later
// call rethrows the same message instead of loading again.
enum class Registration { NotYet, Done, Failed };
Registration g_registration = Registration::NotYet;
QString g_failure;

} // namespace

void registerServiceContracts()
{
    if (g_registration == Registration::Done)
        return;
    if (g_registration == Registration::Failed)
        throw ServiceError(g_failure);
    // Only ServiceError is caught; any other exception leaves the state NotYet.
    try {
        ContractDescriptionReader::loadEmbedded(moduleRegistry());
        g_registration = Registration::Done;
    } catch (const ServiceError &error) {
        // A half-filled registry must not pass for the contracts.
        g_registration = Registration::Failed;
        g_failure = error.message();
        throw;
    }
}

const ContractRegistry &serviceContracts()
{
    registerServiceContracts();
    return moduleRegistry();
}

} // namespace korva::services
