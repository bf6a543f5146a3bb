/*
 * Reads the JSON descriptions of service contracts into a ContractRegistry. loadFolder() reads the
 * folder's index file, then reads each unit it lists through readUnit(). readUnit() parses the
 * unit's data classes, array types and interfaces, checks them against the counts the unit
 * declares, and only then adds them to the registry. After all units are in, checkTypes() requires
 * every stated type to be known. DescriptionFile wraps one file and turns every shape error into a
 * ServiceError naming the file and a path such as "$.interfaces[0].operations[2]". loadEmbedded()
 * does the same over the descriptions compiled in as Qt resources.
 */
#include "services/ContractDescriptionReader.h"

#include "services/ContractRegistry.h"
#include "services/ScalarTypes.h"
#include "services/ServiceError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The embedded descriptions are compiled into this static library; the
// resource must be initialised by name from outside any namespace.
static void initContractResources()
{
    Q_INIT_RESOURCE(contracts);
}

namespace korva::services::ContractDescriptionReader {

namespace {

// Reads one description file, keeping its name and the path inside it for
// the error messages.
class DescriptionFile
{
public:
    // The name comes without extension and ".json" is added. Failing to open or parse the file, or
    // a top level that is not an object, throws at once, so a constructed DescriptionFile always
    // holds an object root.
    DescriptionFile(const QString &folder, const QString &name)
        : m_source(name + QStringLiteral(".json"))
    {
        QFile file(folder + QLatin1Char('/') + m_source);
        if (!file.open(QIODevice::ReadOnly))
            throw ServiceError(QStringLiteral("Descrição de contrato não encontrada: %1 (%2).")
                                   .arg(file.fileName(), file.errorString()));
        QJsonParseError error;
        // On a parse error, error.offset is the position in the file's bytes where parsing
        // stopped.
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            throw ServiceError(QStringLiteral("%1: JSON inválido na posição %2: %3.")
                                   .arg(m_source)
                                   .arg(error.offset)
                                   .arg(error.errorString()));
        m_root = document.object();
    }

    const QJsonObject &root() const { return m_root; }

    // Every reading failure passes through here and gives "<name>.json: <path>: <message>".
    [[noreturn]] void fail(const QString &where, const QString &what) const
    {
        throw ServiceError(QStringLiteral("%1: %2: %3").arg(m_source, where, what));
    }

    // A missing or null key gives an empty string unless it is required. A value of any other JSON
    // type is an error, so a number is never converted to text.
    QString text(const QJsonObject &object, const QString &key, const QString &where,
                 bool required = false) const
    {
        const QJsonValue value = object.value(key);
        if (value.isString())
            return value.toString();
        if (value.isUndefined() || value.isNull()) {
            if (required)
                fail(where, QStringLiteral("falta \"%1\".").arg(key));
            return {};
        }
        // fail() never returns, so no value is needed after it.
        fail(where, QStringLiteral("\"%1\" deve ser texto.").arg(key));
    }

    int count(const QJsonObject &object, const QString &key, const QString &where) const
    {
        const QJsonValue value = object.value(key);
        if (!value.isDouble() || value.toDouble() < 0 || value.toDouble() != value.toInt())
            fail(where, QStringLiteral("\"%1\" deve ser um número inteiro.").arg(key));
        return value.toInt();
    }

    bool flag(const QJsonObject &object, const QString &key, const QString &where,
              bool fallback) const
    {
        const QJsonValue value = object.value(key);
        // Only an absent key uses the fallback; an explicit null is rejected because it is not a
        // boolean.
        if (value.isUndefined())
            return fallback;
        if (!value.isBool())
            fail(where, QStringLiteral("\"%1\" deve ser true ou false.").arg(key));
        return value.toBool();
    }

    QJsonArray list(const QJsonObject &object, const QString &key, const QString &where) const
    {
        const QJsonValue value = object.value(key);
        // An absent list reads as empty, so every list is optional. A null or any other non-array
        // value fails.
        if (value.isUndefined())
            return {};
        if (!value.isArray())
            fail(where, QStringLiteral("\"%1\" deve ser uma lista.").arg(key));
        return value.toArray();
    }

private:
    QString m_source;
    QJsonObject m_root;
};

// Builds the path of a list item: at("$", "interfaces", 2) gives "$.interfaces[2]".
QString at(const QString &where, const QString &key, qsizetype index)
{
    return QStringLiteral("%1.%2[%3]").arg(where, key).arg(index);
}

// "[var|out] name[: type]"
Parameter readParameter(const DescriptionFile &file, const QString &text, const QString &where,
                        const QString &defaultType)
{
    Parameter parameter;
    QString rest = text.trimmed();
    const int colon = rest.indexOf(QLatin1Char(':'));
    // A type after the first colon wins over defaultType. With neither, the type stays as
    // Parameter default-constructs it.
    if (colon >= 0) {
        parameter.type = TypeRef::parse(rest.mid(colon + 1));
        rest = rest.left(colon).trimmed();
    } else if (!defaultType.isEmpty()) {
        parameter.type = TypeRef::parse(defaultType);
    }
    // Once the type is cut off, the text must be one word (the name, keeping the default mode) or
    // two words with "var" or "out" first. "var Codigo: Integer" gives an InOut parameter named
    // Codigo. An empty text gives no words and fails before words.last() is read.
    const QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() == 2 && words.first() == QLatin1String("var"))
        parameter.mode = ParameterMode::InOut;
    else if (words.size() == 2 && words.first() == QLatin1String("out"))
        parameter.mode = ParameterMode::Out;
    else if (words.size() != 1)
        file.fail(where, QStringLiteral("parâmetro ilegível \"%1\".").arg(text));
    parameter.name = words.last();
    // For an array type, the item name is taken from the type's name.
    if (parameter.type.isArrayOf)
        parameter.itemName = parameter.type.name;
    return parameter;
}

Operation readOperation(const DescriptionFile &file, const QJsonValue &value, const QString &where,
                        const QString &defaultType)
{
    Operation operation;
    // A bare string lists the operation by name only, leaving its parameters, result and
    // signatureKnown at their defaults.
    if (value.isString()) {
        operation.name = value.toString(); // only the name is known
        return operation;
    }
    if (!value.isObject())
        file.fail(where, QStringLiteral("operação deve ser um nome ou um objeto."));
    const QJsonObject object = value.toObject();
    operation.name = file.text(object, QStringLiteral("name"), where, true);
    // The signature counts as known only when "parameters" is present as an array, even an empty
    // one. An absent list reads as no parameters but leaves the signature unknown.
    operation.signatureKnown = object.value(QStringLiteral("parameters")).isArray();
    const QJsonArray parameters = file.list(object, QStringLiteral("parameters"), where);
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const QString place = at(where, QStringLiteral("parameters"), i);
        if (!parameters.at(i).isString())
            file.fail(place, QStringLiteral("parâmetro deve ser texto."));
        const Parameter parameter =
            readParameter(file, parameters.at(i).toString(), place, defaultType);
        // Each name is compared with every earlier parameter, so a duplicate fails at the position
        // of its second occurrence.
        for (const Parameter &earlier : std::as_const(operation.parameters)) {
            if (earlier.name == parameter.name)
                file.fail(place, QStringLiteral("parâmetro repetido %1.").arg(parameter.name));
        }
        operation.parameters.append(parameter);
    }
    operation.result = TypeRef::parse(file.text(object, QStringLiteral("result"), where));
    operation.resultDescription = file.text(object, QStringLiteral("resultDescription"), where);
    // An operation has a result when a result type is stated, or when only a description of the
    // result is given.
    operation.hasResult = operation.result.isStated() || !operation.resultDescription.isEmpty();
    operation.note = file.text(object, QStringLiteral("parameterNote"), where);
    return operation;
}

InvocationStyle readStyle(const DescriptionFile &file, const QJsonObject &object,
                          const QString &where)
{
    // "style" is required and must be exactly "rpc" or "document", with case significant.
    const QString style = file.text(object, QStringLiteral("style"), where, true);
    if (style == QLatin1String("rpc"))
        return InvocationStyle::RpcEncoded;
    if (style == QLatin1String("document"))
        return InvocationStyle::DocumentLiteralWrapped;
    file.fail(where, QStringLiteral("estilo desconhecido \"%1\".").arg(style));
}

QStringList readTexts(const DescriptionFile &file, const QJsonObject &object, const QString &key,
                      const QString &where)
{
    // Reads an optional list of strings; a non-string item fails with its index in the path.
    QStringList texts;
    const QJsonArray items = file.list(object, key, where);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items.at(i).isString())
            file.fail(at(where, key, i), QStringLiteral("deve ser texto."));
        texts.append(items.at(i).toString());
    }
    return texts;
}

ServiceContract readContract(const DescriptionFile &file, const QJsonObject &object,
                             const QString &where, const QString &unit, const QString &folder)
{
    ServiceContract contract;
    contract.unit = unit;
    contract.interfaceName = file.text(object, QStringLiteral("name"), where, true);
    contract.service = file.text(object, QStringLiteral("service"), where);
    contract.targetNamespace = file.text(object, QStringLiteral("namespace"), where);
    contract.namespaceNote = file.text(object, QStringLiteral("namespaceNote"), where);
    // At least one of "namespace" and "namespaceNote" must be present and non-empty.
    if (contract.targetNamespace.isEmpty() && contract.namespaceNote.isEmpty())
        file.fail(where, QStringLiteral("sem \"namespace\" e sem \"namespaceNote\"."));
    contract.soapActionPattern = file.text(object, QStringLiteral("soapAction"), where);
    contract.style = readStyle(file, object, where);
    contract.encoding = file.text(object, QStringLiteral("encoding"), where);
    // operationCount is required and acts as an upper bound, checked once all operations, included
    // ones too, have been read.
    contract.declaredOperationCount = file.count(object, QStringLiteral("operationCount"), where);
    contract.resultElementPattern = file.text(object, QStringLiteral("resultElement"), where);
    const QString form = file.text(object, QStringLiteral("elementForm"), where);
    if (!form.isEmpty() && form != QLatin1String("qualified") &&
        form != QLatin1String("unqualified"))
        file.fail(where, QStringLiteral("elementForm desconhecido \"%1\".").arg(form));
    // An absent elementForm counts as qualified; only "unqualified" turns it off.
    contract.qualifiedElements = form != QLatin1String("unqualified");
    contract.dataContractNamespaces =
        readTexts(file, object, QStringLiteral("dataContractNamespaces"), where);
    contract.dataContractNamespaceRoots =
        readTexts(file, object, QStringLiteral("dataContractNamespaceRoots"), where);

    // defaultType applies to every parameter without a type after a colon, in included files as
    // well.
    const QString defaultType = file.text(object, QStringLiteral("parameterType"), where);
    const auto addOperations = [&](const DescriptionFile &source, const QJsonArray &operations,
                                   const QString &place) {
        for (qsizetype i = 0; i < operations.size(); ++i) {
            const QString opWhere = at(place, QStringLiteral("operations"), i);
            const Operation operation =
                readOperation(source, operations.at(i), opWhere, defaultType);
            // The lookup covers the operations appended so far, so a name repeated between an
            // included file and the interface's own list also fails.
            if (contract.operation(operation.name))
                source.fail(opWhere, QStringLiteral("operação repetida %1.").arg(operation.name));
            contract.operations.append(operation);
        }
    };
    // Included files come from the same folder. Their operations are read from the root's
    // "operations" list, with paths reported from that file's "$", and they come before the
    // interface's own operations.
    for (const QString &set : readTexts(file, object, QStringLiteral("include"), where)) {
        const DescriptionFile shared(folder, set);
        addOperations(shared,
                      shared.list(shared.root(), QStringLiteral("operations"), QStringLiteral("$")),
                      QStringLiteral("$"));
    }
    addOperations(file, file.list(object, QStringLiteral("operations"), where), where);
    // With operationCount 5, three included and three own operations give 6 and fail; fewer than
    // declared is allowed.
    if (contract.operations.size() > contract.declaredOperationCount)
        file.fail(where, QStringLiteral("%1 operações registradas, mais que as %2 declaradas.")
                             .arg(contract.operations.size())
                             .arg(contract.declaredOperationCount));
    return contract;
}

Member readMember(const DescriptionFile &file, const QJsonValue &value, const QString &where)
{
    if (!value.isObject())
        file.fail(where, QStringLiteral("membro deve ser um objeto."));
    const QJsonObject object = value.toObject();
    Member member;
    // "name" and "type" are required; "optional" and "unbounded" default to false.
    member.name = file.text(object, QStringLiteral("name"), where, true);
    member.type = TypeRef::parse(file.text(object, QStringLiteral("type"), where, true));
    member.optional = file.flag(object, QStringLiteral("optional"), where, false);
    member.unbounded = file.flag(object, QStringLiteral("unbounded"), where, false);
    member.itemName = file.text(object, QStringLiteral("itemName"), where);
    // An unbounded member must have an array type.
    if (member.unbounded && !member.type.isArrayOf)
        file.fail(where, QStringLiteral("membro \"unbounded\" deve ter um tipo T[]."));
    // A bounded array member without an itemName takes the type's name. An unbounded one keeps
    // itemName empty unless the file gives it.
    if (member.type.isArrayOf && member.itemName.isEmpty() && !member.unbounded)
        member.itemName = member.type.name;
    return member;
}

DataClass readDataClass(const DescriptionFile &file, const QJsonValue &value, const QString &where,
                        const QString &unit, const QString &classNamespace)
{
    DataClass dataClass;
    dataClass.unit = unit;
    // The unit's classNamespace is the default, replaced below when the class gives its own
    // namespace.
    dataClass.xmlNamespace = classNamespace;
    if (value.isString()) {
        dataClass.className = value.toString(); // members not part of the facts
        return dataClass;
    }
    if (!value.isObject())
        file.fail(where, QStringLiteral("classe deve ser um nome ou um objeto."));
    const QJsonObject object = value.toObject();
    dataClass.className = file.text(object, QStringLiteral("name"), where, true);
    dataClass.xmlName = file.text(object, QStringLiteral("xmlName"), where);
    const QString ownNamespace = file.text(object, QStringLiteral("namespace"), where);
    if (!ownNamespace.isEmpty())
        dataClass.xmlNamespace = ownNamespace;
    const QJsonArray members = file.list(object, QStringLiteral("members"), where);
    for (qsizetype i = 0; i < members.size(); ++i) {
        const QString place = at(where, QStringLiteral("members"), i);
        const Member member = readMember(file, members.at(i), place);
        // memberIndex searches only the members appended so far, which catches a repeated name at
        // its second position.
        if (dataClass.memberIndex(member.name) >= 0)
            file.fail(place, QStringLiteral("membro repetido %1.").arg(member.name));
        dataClass.members.append(member);
    }
    // membersComplete defaults to whether a members array is present. A class with an empty
    // "members" list therefore counts as complete, while one without the key does not.
    dataClass.membersComplete = file.flag(object, QStringLiteral("membersComplete"), where,
                                          object.value(QStringLiteral("members")).isArray());
    return dataClass;
}

// A class whose name is another class's name plus one digit holds the XML
// type of that name; the other one is the element's class.
void pairSuffixedTwins(QList<DataClass> &classes)
{
    // With classes Item and Item1, Item1 gets xmlName "Item" unless it already has one, and Item
    // is marked as the element class. Only names of at least two characters ending in a digit are
    // tried.
    for (DataClass &twin : classes) {
        const QString &name = twin.className;
        if (name.size() < 2 || !name.back().isDigit())
            continue;
        const QString base = name.chopped(1);
        for (DataClass &element : classes) {
            if (element.className != base)
                continue;
            if (twin.xmlName.isEmpty())
                twin.xmlName = base;
            element.elementClass = true;
        }
    }
    // This runs after the pairing, so a twin's xmlName is already set. Every other class without
    // one uses its class name, which leaves Item and Item1 both with xmlName "Item".
    for (DataClass &dataClass : classes) {
        if (dataClass.xmlName.isEmpty())
            dataClass.xmlName = dataClass.className;
    }
}

void readUnit(ContractRegistry &registry, const QString &folder, const QString &name)
{
    // The file is named after the unit, and its "unit" field must repeat that name exactly.
    const DescriptionFile file(folder, name);
    const QJsonObject &root = file.root();
    const QString where = QStringLiteral("$");

    ContractUnit unit;
    unit.name = file.text(root, QStringLiteral("unit"), where, true);
    if (unit.name != name)
        file.fail(where, QStringLiteral("a unidade se chama \"%1\".").arg(unit.name));
    unit.note = file.text(root, QStringLiteral("comment"), where);
    // Both declared counts are required and serve as upper bounds on what the file lists.
    unit.declaredDataClassCount = file.count(root, QStringLiteral("dataClassCount"), where);
    unit.declaredArrayTypeCount = file.count(root, QStringLiteral("arrayTypeCount"), where);
    const QString classNamespace = file.text(root, QStringLiteral("classNamespace"), where);

    QList<DataClass> classes;
    const QJsonArray classList = file.list(root, QStringLiteral("dataClasses"), where);
    for (qsizetype i = 0; i < classList.size(); ++i)
        classes.append(readDataClass(file, classList.at(i),
                                     at(where, QStringLiteral("dataClasses"), i), unit.name,
                                     classNamespace));
    // Pairing runs before the count check; pairing only marks classes and never adds or removes
    // any.
    pairSuffixedTwins(classes);
    if (classes.size() > unit.declaredDataClassCount)
        file.fail(
            where,
            QStringLiteral("mais classes que as %1 declaradas.").arg(unit.declaredDataClassCount));

    const QJsonArray arrays = file.list(root, QStringLiteral("arrayTypes"), where);
    // Unlike the classes, the array types are counted before their items are read.
    if (arrays.size() > unit.declaredArrayTypeCount)
        file.fail(where, QStringLiteral("mais tipos de array que os %1 declarados.")
                             .arg(unit.declaredArrayTypeCount));
    QList<ArrayType> arrayTypes;
    for (qsizetype i = 0; i < arrays.size(); ++i) {
        const QString place = at(where, QStringLiteral("arrayTypes"), i);
        if (!arrays.at(i).isObject())
            file.fail(place, QStringLiteral("tipo de array deve ser um objeto."));
        const QJsonObject object = arrays.at(i).toObject();
        ArrayType array;
        array.unit = unit.name;
        array.xmlName = file.text(object, QStringLiteral("name"), place, true);
        array.itemType = file.text(object, QStringLiteral("itemType"), place);
        array.itemName = file.text(object, QStringLiteral("itemName"), place);
        // An array type without "itemName" names its items after itemType, which may itself be
        // empty.
        if (array.itemName.isEmpty())
            array.itemName = array.itemType;
        arrayTypes.append(array);
    }

    QList<ServiceContract> contracts;
    const QJsonArray interfaces = file.list(root, QStringLiteral("interfaces"), where);
    for (qsizetype i = 0; i < interfaces.size(); ++i) {
        const QString place = at(where, QStringLiteral("interfaces"), i);
        if (!interfaces.at(i).isObject())
            file.fail(place, QStringLiteral("interface deve ser um objeto."));
        // Each contract is read in full before its interface name is added to the unit.
        contracts.append(readContract(file, interfaces.at(i).toObject(), place, unit.name, folder));
        unit.interfaces.append(contracts.back().interfaceName);
    }

    // Nothing from this file reaches the registry until the whole file has been read. A registry
    // rejection is rethrown with this file's name and the path "$" in front.
    try {
        registry.addUnit(unit);
        for (DataClass &dataClass : classes)
            registry.addDataClass(std::move(dataClass));
        for (ArrayType &array : arrayTypes)
            registry.addArrayType(std::move(array));
        for (ServiceContract &contract : contracts)
            registry.addContract(std::move(contract));
    } catch (const ServiceError &error) {
        file.fail(where, error.message());
    }
}

bool isKnownType(const ContractRegistry &registry, const QString &name)
{
    // A type is known when it is a scalar, a data class by class name or by XML type name, or an
    // array type.
    return ScalarTypes::isScalar(name) || registry.dataClass(name) ||
           registry.dataClassForXmlType(name) || registry.arrayType(name);
}

// Every type a description states must be registered somewhere.
void checkTypes(const ContractRegistry &registry)
{
    // Empty type names are skipped, so types a description leaves unstated pass.
    const auto check = [&](const QString &type, const QString &where) {
        if (!type.isEmpty() && !isKnownType(registry, type))
            throw ServiceError(QStringLiteral("%1: tipo não registrado %2.").arg(where, type));
    };
    // This walks everything registered, so a type may refer to a class of a unit read later in the
    // index.
    for (const ServiceContract *contract : registry.contracts()) {
        for (const Operation &operation : contract->operations) {
            const QString where = contract->interfaceName + QLatin1Char('.') + operation.name;
            check(operation.result.name, where);
            for (const Parameter &parameter : operation.parameters)
                check(parameter.type.name, where + QLatin1Char('.') + parameter.name);
        }
    }
    for (const ContractUnit *unit : registry.units()) {
        for (const DataClass *dataClass : registry.dataClasses(unit->name)) {
            for (const Member &member : dataClass->members)
                check(member.type.name, dataClass->className + QLatin1Char('.') + member.name);
        }
        for (const ArrayType *array : registry.arrayTypes(unit->name))
            check(array->itemType, array->xmlName);
    }
}

} // namespace

void loadFolder(ContractRegistry &registry, const QString &folder)
{
    // Units are read in index order, and the type check waits until all of them are registered. An
    // error in any file stops the load, and units already read stay registered.
    const DescriptionFile index(folder, QStringLiteral("index"));
    for (const QString &unit :
         readTexts(index, index.root(), QStringLiteral("units"), QStringLiteral("$")))
        readUnit(registry, folder, unit);
    checkTypes(registry);
}

void loadEmbedded(ContractRegistry &registry)
{
    // The resources must be initialised before the ":/" paths below can be opened.
    initContractResources();
    loadFolder(registry, QStringLiteral(":/korva/services/contracts"));
}

} // namespace korva::services::ContractDescriptionReader
