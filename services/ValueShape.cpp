/*
 * Turns a stated type into a ValueShape by trying, in order: unstated or plain anyType, an inline
 * array, a registered array type, a scalar, and last a data class looked up by XML type and then
 * by class name. A name none of these knows throws ServiceError, so a returned Object shape always
 * carries a data class. The two helpers are free functions used beside it.
 */
#include "services/ValueShape.h"

#include "services/ContractRegistry.h"
#include "services/ScalarTypes.h"
#include "services/ServiceError.h"

namespace korva::services {

ValueShape ValueShape::of(const ContractRegistry &registry, const TypeRef &type,
                          const QString &itemName)
{
    ValueShape shape;
    // An array of anyType is not caught here: it becomes an Array whose items are anyType.
    if (!type.isStated() || (type.name == ScalarTypes::kAnyType && !type.isArrayOf))
        return shape;
    if (type.isArrayOf) {
        shape.kind = Kind::Array;
        shape.itemType = TypeRef{type.name, false};
        // With no registered item name the type name is the element, e.g. an array of "Item" reads
        // items named "Item".
        shape.itemName = itemName.isEmpty() ? type.name : itemName;
        return shape;
    }
    // Registered array types are tried before scalars, so a name known as an array type is read as
    // an array.
    if (const ArrayType *array = registry.arrayType(type.name)) {
        shape.kind = Kind::Array;
        shape.itemType = TypeRef{array->itemType, false};
        shape.itemName = itemName.isEmpty() ? array->itemName : itemName;
        return shape;
    }
    if (ScalarTypes::isScalar(type.name)) {
        shape.kind = Kind::Scalar;
        shape.scalarType = type.name;
        return shape;
    }
    // Types name XML types: "Retorno" is the suffixed twin that holds the
    // type, never the element's class. A class name is accepted too.
    shape.dataClass = registry.dataClassForXmlType(type.name);
    if (!shape.dataClass)
        shape.dataClass = registry.dataClass(type.name);
    if (!shape.dataClass)
        throw ServiceError(QStringLiteral("Tipo não registrado: %1.").arg(type.name));
    shape.kind = Kind::Object;
    return shape;
}

QString typeNamespace(const DataClass &dataClass, const QString &targetNamespace)
{
    return dataClass.xmlNamespace.isEmpty() ? targetNamespace : dataClass.xmlNamespace;
}

void requireMembers(const DataClass &dataClass, const QString &where)
{
    if (!dataClass.membersComplete)
        throw ServiceError(QStringLiteral("%1: os membros da classe %2 não estão registrados; "
                                          "vêm da descrição do serviço.")
                               .arg(where, dataClass.className));
}

} // namespace korva::services
