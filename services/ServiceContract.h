#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The contracts of the outside SOAP services as plain data: interfaces with
// their operations, and the data classes and array types they exchange.
// Where the registered facts stop (a member list, a parameter list, a
// namespace the service description alone knows) the structures say so
// instead of guessing.

namespace korva::services {

enum class InvocationStyle {
    RpcEncoded,             // SOAP section 5 encoding, xsi:type on every value
    DocumentLiteralWrapped, // one element named after the operation
};

enum class ParameterMode { In, InOut, Out };

// A type as the contract states it: an XML Schema type ("string", "long",
// "anyType"...), a data class or a registered array type. "T[]" is an array
// of T that has no XML type of its own. An empty name means the contract does
// not state the type: the value given decides how it is written.
struct TypeRef
{
    QString name;
    bool isArrayOf = false;

    bool isStated() const { return !name.isEmpty(); }
    static TypeRef parse(const QString &text);
    QString toString() const;
};

struct Parameter
{
    QString name;
    ParameterMode mode = ParameterMode::In;
    TypeRef type;
    QString itemName; // element name of the items of an array

    bool isSent() const { return mode != ParameterMode::Out; }
    bool isReturned() const { return mode != ParameterMode::In; }
};

struct Operation
{
    QString name;
    // False when only the name is registered: the parameters come from the
    // service description.
    bool signatureKnown = false;
    QList<Parameter> parameters;
    bool hasResult = false;
    TypeRef result;            // may be unstated although there is a result
    QString resultDescription; // the contract's own words for the result
    QString note;

    QList<Parameter> sentParameters() const;
};

struct ServiceContract
{
    QString interfaceName;
    QString unit;
    QString service;
    QString targetNamespace; // empty: the service description's, see namespaceNote
    QString namespaceNote;
    // "%operationName%" and "%namespace%" are substituted; empty: empty action.
    QString soapActionPattern;
    InvocationStyle style = InvocationStyle::RpcEncoded;
    QString encoding; // as registered; empty when none is given
    int declaredOperationCount = 0;
    QList<Operation> operations;
    // Name of the response's result element ("%operationName%Result",
    // "return"); empty: the first element of the response wrapper.
    QString resultElementPattern;
    bool qualifiedElements = true; // parameters in the target namespace
    QStringList dataContractNamespaces;
    QStringList dataContractNamespaceRoots;

    const Operation *operation(const QString &name) const;
    QString soapAction(const QString &operationName, const QString &targetNamespace) const;
    QString resultElement(const QString &operationName) const;
    // The encoding requests are written in: the registered one, else UTF-8.
    QString wireEncoding() const;
};

struct Member
{
    QString name;
    TypeRef type;
    bool optional = false;  // written only when a value was supplied
    bool unbounded = false; // array items repeat under the member's own name
    QString itemName;       // item element of a wrapped array
};

struct DataClass
{
    QString className;
    QString xmlName;
    QString xmlNamespace; // empty: the target namespace of the unit's interface
    QString unit;
    // The element's class when a suffixed twin holds the type of the same
    // name ("Retorno" beside "Retorno2").
    bool elementClass = false;
    bool membersComplete = false;
    QList<Member> members;

    int memberIndex(const QString &name) const;
};

struct ArrayType
{
    QString xmlName;
    QString unit;
    QString itemType; // empty: not part of the registered facts
    QString itemName;
};

// A contract unit: the interfaces it registers and the counts of data
// classes and array types its service descriptions define.
struct ContractUnit
{
    QString name;
    QString note;
    QStringList interfaces;
    int declaredDataClassCount = 0;
    int declaredArrayTypeCount = 0;
};

} // namespace korva::services
