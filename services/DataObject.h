#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace korva::services {

struct DataClass;

// An instance of a registered data class: one value per member, in the
// class's member order, with the flag that records whether a value was
// supplied. Members hold scalars, other DataObjects or QVariantLists of
// them; a DataObject owns them as values, so copying copies the whole tree
// and destruction frees it.
class DataObject
{
public:
    DataObject() = default;
    explicit DataObject(const DataClass &dataClass);

    bool isNull() const { return m_class == nullptr; }
    const DataClass *dataClass() const { return m_class; }

    // Stores the value and marks the member supplied; an unknown member is an
    // error naming the class.
    DataObject &set(const QString &member, const QVariant &value);
    QVariant value(const QString &member) const;
    bool isSupplied(const QString &member) const;

    bool operator==(const DataObject &other) const;

private:
    int indexOf(const QString &member) const;

    const DataClass *m_class = nullptr;
    QVariantList m_values;
    QList<bool> m_supplied;
};

} // namespace korva::services

Q_DECLARE_METATYPE(korva::services::DataObject)
