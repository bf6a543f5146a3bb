#pragma once

#include "services/ServiceContract.h"

namespace korva::services {

class ContractRegistry;

// What a stated type means for the XML of a value: a scalar, an instance of
// a data class, an array of items with their element name, or unstated
// (anyType or no type: the value, or the response's xsi:type, decides).
struct ValueShape
{
    enum class Kind { Unstated, Scalar, Object, Array };

    Kind kind = Kind::Unstated;
    QString scalarType;
    const DataClass *dataClass = nullptr;
    TypeRef itemType;
    QString itemName; // empty when the registry does not know it

    // `itemName` is the item element a parameter or member registers for
    // an array; an array type's own item name applies otherwise.
    static ValueShape of(const ContractRegistry &registry, const TypeRef &type,
                         const QString &itemName = {});
};

// The namespace of a data class's XML type: its own, else the namespace of
// the contract that uses it.
QString typeNamespace(const DataClass &dataClass, const QString &targetNamespace);

// Refuses a class whose member list is not part of the registered facts.
void requireMembers(const DataClass &dataClass, const QString &where);

} // namespace korva::services
