#pragma once

#include "services/ServiceContract.h"

#include <QHash>

#include <memory>
#include <vector>

namespace korva::services {

// Holds the registered contracts and answers by interface, operation, class
// and XML type name. Filled once (ContractDescriptionReader) and read-only
// afterwards; the pointers it hands out live as long as the registry.
class ContractRegistry
{
public:
    ContractRegistry();
    ~ContractRegistry();
    ContractRegistry(const ContractRegistry &) = delete;
    ContractRegistry &operator=(const ContractRegistry &) = delete;

    // Each add refuses a name that is already registered.
    void addUnit(ContractUnit unit);
    void addContract(ServiceContract contract);
    void addDataClass(DataClass dataClass);
    void addArrayType(ArrayType arrayType);

    QList<const ServiceContract *> contracts() const; // in registration order
    QList<const ContractUnit *> units() const;
    const ServiceContract *contract(const QString &interfaceName) const;
    const Operation *operation(const QString &interfaceName, const QString &operationName) const;
    const ContractUnit *unit(const QString &name) const;
    const DataClass *dataClass(const QString &className) const;
    // The class registered for an XML type name: the suffixed twin when an
    // element class has the same XML name.
    const DataClass *dataClassForXmlType(const QString &xmlName) const;
    const ArrayType *arrayType(const QString &xmlName) const;
    QList<const DataClass *> dataClasses(const QString &unit) const;
    QList<const ArrayType *> arrayTypes(const QString &unit) const;

    // Like contract(), operation() and dataClass(), but a name the registry
    // does not hold is an error naming it.
    const ServiceContract &requireContract(const QString &interfaceName) const;
    const Operation &requireOperation(const ServiceContract &contract,
                                      const QString &operationName) const;

private:
    std::vector<std::unique_ptr<ContractUnit>> m_units;
    std::vector<std::unique_ptr<ServiceContract>> m_contracts;
    std::vector<std::unique_ptr<DataClass>> m_classes;
    std::vector<std::unique_ptr<ArrayType>> m_arrays;
    QHash<QString, const ContractUnit *> m_unitByName;
    QHash<QString, const ServiceContract *> m_contractByName;
    QHash<QString, const DataClass *> m_classByName;
    QHash<QString, const ArrayType *> m_arrayByName;
};

// Loads the contract descriptions embedded in the library into the module's
// registry. Runs while the library loads; further calls do nothing.
void registerServiceContracts();

// The module's registry (registering the contracts first if that has not
// happened yet).
const ContractRegistry &serviceContracts();

} // namespace korva::services
