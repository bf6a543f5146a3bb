/*
 * Stores a data object's member values by position in its DataClass's member list. The constructor
 * sizes the value and supplied lists to the member count, and every accessor maps a name to its
 * index through indexOf. indexOf throws for an unknown member, and for a default-constructed
 * object that has no class.
 */
#include "services/DataObject.h"

#include "services/ServiceContract.h"
#include "services/ServiceError.h"

namespace korva::services {

DataObject::DataObject(const DataClass &dataClass)
    : m_class(&dataClass), m_values(dataClass.members.size()),
      m_supplied(dataClass.members.size(), false)
{
}

int DataObject::indexOf(const QString &member) const
{
    const int index = m_class ? m_class->memberIndex(member) : -1;
    if (index < 0)
        throw ServiceError(
            QStringLiteral("A classe %1 não tem o membro %2.")
                .arg(m_class ? m_class->className : QStringLiteral("(nula)"), member));
    return index;
}

DataObject &DataObject::set(const QString &member, const QVariant &value)
{
    const int index = indexOf(member);
    m_values[index] = value;
    m_supplied[index] = true;
    return *this;
}

QVariant DataObject::value(const QString &member) const
{
    return m_values.at(indexOf(member));
}

bool DataObject::isSupplied(const QString &member) const
{
    return m_supplied.at(indexOf(member));
}

// The class is compared by pointer identity, and the supplied flags count too, so a member set to
// an empty value differs from one never set.
bool DataObject::operator==(const DataObject &other) const
{
    return m_class == other.m_class && m_values == other.m_values && m_supplied == other.m_supplied;
}

} // namespace korva::services
