/*
 * Reads a SOAP 1.1 response envelope for a registered operation into its result and returned
 * parameters. TreeBuilder first parses the whole envelope into an XmlNode tree, resolving each
 * xsi:type prefix in the scope where it appears. read then checks the envelope, the Body and the
 * wrapper, and raises SoapFault for a Fault element. ValueDecoder walks the wanted elements with
 * the contract's ValueShape, following href references to id-marked elements anywhere in the Body.
 * An element's own xsi:type overrides the declared shape.
 */
#include "services/SoapResponseReader.h"

#include "services/ContractRegistry.h"
#include "services/DataObject.h"
#include "services/ScalarTypes.h"
#include "services/ServiceError.h"
#include "services/SoapNames.h"
#include "services/ValueShape.h"

#include <QHash>
#include <QXmlStreamReader>

#include <vector>

namespace korva::services {

namespace {

using Kind = ValueShape::Kind;

// Recognised only so that a SOAP 1.2 answer gets its own error message.
constexpr QLatin1String kSoap12Envelope("http://www.w3.org/2003/05/soap-envelope");

// One element of the response with what decoding needs: its name, its
// direct text, its resolved xsi:type and its multi-reference attributes.
struct XmlNode
{
    QString ns;
    QString name;
    // Character data directly inside the element, whitespace included, concatenated across its
    // child elements.
    QString text;
    // The namespace bound to the xsi:type prefix where the element appears. It is empty when the
    // prefix is unbound or there is no xsi:type.
    QString typeNamespace;
    QString typeName;
    bool nil = false;
    // The unqualified id and href attributes of SOAP encoding multi-references; an href is "#"
    // followed by the target's id.
    QString id;
    QString href;
    std::vector<XmlNode> children;

    // The first child with that local name; its namespace is not compared.
    const XmlNode *child(const QString &localName) const
    {
        for (const XmlNode &candidate : children) {
            if (candidate.name == localName)
                return &candidate;
        }
        return nullptr;
    }

    // The element's own text comes first, then each child's text, so text between children loses
    // its place.
    QString allText() const
    {
        QString all = text;
        for (const XmlNode &candidate : children)
            all += candidate.allText();
        return all;
    }
};

// Builds the element tree of an envelope, resolving the prefixes of
// xsi:type values in the scope they appear in.
class TreeBuilder
{
public:
    XmlNode build(const QByteArray &envelope)
    {
        QXmlStreamReader xml(envelope);
        XmlNode root;
        // The pointers stay valid because only the top node's children vector grows. The only
        // pointer held into it is the new element's, which is taken after the growth.
        std::vector<XmlNode *> open;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                // The first start element becomes root, since well-formed XML has one top-level
                // element.
                XmlNode *node = &root;
                if (!open.empty()) {
                    open.back()->children.emplace_back();
                    node = &open.back()->children.back();
                }
                pushScope(xml.namespaceDeclarations());
                read(xml, *node);
                open.push_back(node);
            } else if (xml.isEndElement()) {
                // Each end pops the node and the scope pushed with its start, keeping both stacks
                // aligned.
                open.pop_back();
                m_scopes.pop_back();
            } else if (xml.isCharacters() && !open.empty()) {
                open.back()->text += xml.text();
            }
        }
        // On a parse error the loop stops at the error, and the partial tree is dropped in favour
        // of the exception.
        if (xml.hasError())
            throw ServiceError(QStringLiteral("A resposta não é XML válido (linha %1, coluna %2): "
                                              "%3.")
                                   .arg(xml.lineNumber())
                                   .arg(xml.columnNumber())
                                   .arg(xml.errorString()));
        return root;
    }

private:
    void pushScope(const QXmlStreamNamespaceDeclarations &declarations)
    {
        // Each scope starts as a copy of its parent's. A declaration therefore lasts to the
        // element's end, and an inner prefix shadows an outer one.
        QHash<QString, QString> scope =
            m_scopes.empty() ? QHash<QString, QString>() : m_scopes.back();
        for (const QXmlStreamNamespaceDeclaration &declaration : declarations)
            scope.insert(declaration.prefix().toString(), declaration.namespaceUri().toString());
        m_scopes.push_back(std::move(scope));
    }

    void read(const QXmlStreamReader &xml, XmlNode &node)
    {
        node.ns = xml.namespaceUri().toString();
        node.name = xml.name().toString();
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString type =
            attributes.value(SoapNames::kSchemaInstance, QStringLiteral("type")).toString();
        if (!type.isEmpty()) {
            // Without a colon the prefix is empty, which looks up the default namespace, and
            // mid(0) keeps the whole value. "xsd:int" gives typeName "int" and the namespace bound
            // to xsd.
            const qsizetype colon = type.indexOf(QLatin1Char(':'));
            const QString prefix = colon < 0 ? QString() : type.left(colon);
            node.typeName = type.mid(colon + 1);
            node.typeNamespace = m_scopes.back().value(prefix);
        }
        const QStringView nil = attributes.value(SoapNames::kSchemaInstance, QStringLiteral("nil"));
        // Only "true" and "1", the two true forms in XML Schema, mark nil.
        node.nil = nil == QLatin1String("true") || nil == QLatin1String("1");
        node.id = attributes.value(QStringLiteral("id")).toString();
        node.href = attributes.value(QStringLiteral("href")).toString();
    }

    std::vector<QHash<QString, QString>> m_scopes;
};

// Turns the elements of one response into values.
class ValueDecoder
{
public:
    // Ids are indexed over the whole Body so references can reach outside the wrapper. The stored
    // pointers point into body, which must outlive the decoder.
    ValueDecoder(const ContractRegistry &registry, const XmlNode &body) : m_registry(registry)
    {
        collectIds(body);
    }

    QVariant decode(const XmlNode &element, ValueShape shape, const QString &where) const
    {
        // A referring element stands for its target, whose nil flag, xsi:type, text and children
        // are used.
        const XmlNode &node = resolve(element, where);
        if (node.nil)
            return {};
        // An xsi:type in the response overrides the declared shape.
        if (!node.typeName.isEmpty())
            shape = shapeOfXsiType(node, shape, where);
        switch (shape.kind) {
        case Kind::Scalar:
            return ScalarTypes::parse(node.text, shape.scalarType, where);
        case Kind::Object:
            return decodeObject(node, *shape.dataClass, where);
        case Kind::Array:
            return decodeArray(node, shape, where);
        case Kind::Unstated:
            break;
        }
        // With no type from either side, a leaf's text comes back as a QString, and an element
        // with children cannot be read.
        if (!node.children.empty())
            throw ServiceError(
                QStringLiteral("%1: o tipo deste elemento não está registrado.").arg(where));
        return node.text;
    }

private:
    void collectIds(const XmlNode &node)
    {
        if (!node.id.isEmpty())
            m_ids.insert(node.id, &node);
        for (const XmlNode &child : node.children)
            collectIds(child);
    }

    const XmlNode &resolve(const XmlNode &node, const QString &where) const
    {
        if (node.href.isEmpty())
            return node;
        const XmlNode *target =
            node.href.startsWith(QLatin1Char('#')) ? m_ids.value(node.href.mid(1)) : nullptr;
        if (!target)
            throw ServiceError(
                QStringLiteral("%1: referência sem destino %2.").arg(where, node.href));
        return *target;
    }

    ValueShape shapeOfXsiType(const XmlNode &node, const ValueShape &declared,
                              const QString &where) const
    {
        const bool schema = node.typeNamespace == SoapNames::kSchema;
        const bool encoding = node.typeNamespace == SoapNames::kEncoding;
        ValueShape shape;
        if (encoding && node.typeName == QLatin1String("Array")) {
            // A SOAP-ENC:Array keeps the declared item type only when the contract also states an
            // array; otherwise the shape starts empty.
            shape = declared.kind == Kind::Array ? declared : ValueShape();
            shape.kind = Kind::Array;
            return shape;
        }
        if (encoding && node.typeName == QLatin1String("base64")) {
            shape.kind = Kind::Scalar;
            shape.scalarType = QStringLiteral("base64Binary");
            return shape;
        }
        // Scalar names are accepted from both the schema and the SOAP encoding namespace.
        if ((schema || encoding) && ScalarTypes::isScalar(node.typeName)) {
            shape.kind = Kind::Scalar;
            shape.scalarType = node.typeName;
            return shape;
        }
        // Data classes are found by local type name alone; the type namespace is not checked.
        if (const DataClass *dataClass = m_registry.dataClassForXmlType(node.typeName)) {
            shape.kind = Kind::Object;
            shape.dataClass = dataClass;
            return shape;
        }
        throw ServiceError(QStringLiteral("%1: tipo XML desconhecido %2 (%3).")
                               .arg(where, node.typeName, node.typeNamespace));
    }

    QVariant decodeArray(const XmlNode &node, const ValueShape &shape, const QString &where) const
    {
        const ValueShape itemShape = ValueShape::of(m_registry, shape.itemType);
        QVariantList items;
        // Every child is an item, whatever its name, and the index in place is the item's
        // position.
        for (const XmlNode &child : node.children) {
            const QString place = QStringLiteral("%1[%2]").arg(where).arg(items.size());
            items.append(decode(child, itemShape, place));
        }
        return items;
    }

    QVariant decodeObject(const XmlNode &node, const DataClass &dataClass,
                          const QString &where) const
    {
        // The member list must be registered before an object can be built.
        requireMembers(dataClass, where);
        DataObject object(dataClass);
        // Elements the class does not list are passed over: a service may
        // add elements before its contract here is brought up to date.
        for (const Member &member : dataClass.members) {
            const QString place = where + QLatin1Char('.') + member.name;
            // A repeated member gathers every child with its name. When there are none, the member
            // is left unset rather than given an empty list.
            if (member.unbounded) {
                const ValueShape itemShape =
                    ValueShape::of(m_registry, TypeRef{member.type.name, false});
                QVariantList items;
                for (const XmlNode &child : node.children) {
                    if (child.name == member.name)
                        items.append(decode(child, itemShape,
                                            QStringLiteral("%1[%2]").arg(place).arg(items.size())));
                }
                if (!items.isEmpty())
                    object.set(member.name, items);
                continue;
            }
            // A member with no element stays unset, and when the element repeats only the first
            // one is read.
            if (const XmlNode *child = node.child(member.name))
                object.set(member.name,
                           decode(*child, ValueShape::of(m_registry, member.type, member.itemName),
                                  place));
        }
        return QVariant::fromValue(object);
    }

    const ContractRegistry &m_registry;
    QHash<QString, const XmlNode *> m_ids;
};

[[noreturn]] void throwFault(const XmlNode &fault)
{
    // Missing fault parts give empty strings, and allText flattens a structured detail into one
    // string.
    const auto text = [&fault](const char *name) {
        const XmlNode *child = fault.child(QLatin1String(name));
        return child ? child->allText().trimmed() : QString();
    };
    throw SoapFault(text("faultcode"), text("faultstring"), text("faultactor"), text("detail"));
}

const XmlNode &firstElement(const XmlNode &parent, const QString &what)
{
    if (parent.children.empty())
        throw ServiceError(QStringLiteral("A resposta não traz %1.").arg(what));
    return parent.children.front();
}

} // namespace

SoapResponseReader::SoapResponseReader(const ContractRegistry &registry) : m_registry(registry) {}

SoapResponse SoapResponseReader::read(const QString &interfaceName, const QString &operationName,
                                      const QByteArray &envelope) const
{
    const ServiceContract &contract = m_registry.requireContract(interfaceName);
    const Operation &operation = m_registry.requireOperation(contract, operationName);
    const QString where = interfaceName + QLatin1Char('.') + operationName;

    const XmlNode root = TreeBuilder().build(envelope);
    // SOAP 1.2 is tested first so that its envelope gets its own message rather than the generic
    // root error.
    if (root.ns == kSoap12Envelope)
        throw ServiceError(QStringLiteral("A resposta é um envelope SOAP 1.2; o contrato fala SOAP "
                                          "1.1."));
    if (root.ns != SoapNames::kEnvelope || root.name != QLatin1String("Envelope"))
        throw ServiceError(QStringLiteral("A resposta não é um envelope SOAP 1.1 (elemento raiz "
                                          "%1).")
                               .arg(root.name));
    // Body is found by local name first, then its namespace is checked.
    const XmlNode *body = root.child(QStringLiteral("Body"));
    if (!body || body->ns != SoapNames::kEnvelope)
        throw ServiceError(QStringLiteral("O envelope da resposta não tem Body."));
    // RPC/encoded bodies may carry multi-reference elements after the wrapper, so only the first
    // Body child is taken as the wrapper.
    const XmlNode &wrapper = firstElement(*body, QStringLiteral("nenhum elemento no Body"));
    // A fault is checked before the wrapper's name, so a fault answer becomes SoapFault rather
    // than a name mismatch.
    if (wrapper.ns == SoapNames::kEnvelope && wrapper.name == QLatin1String("Fault"))
        throwFault(wrapper);
    const QString expected = operationName + QStringLiteral("Response");
    // Only the local name is compared: for Consultar the wrapper must be ConsultarResponse, in any
    // namespace.
    if (wrapper.name != expected)
        throw ServiceError(QStringLiteral("%1: a resposta traz %2 em vez de %3.")
                               .arg(where, wrapper.name, expected));

    // The decoder is built over the Body rather than the wrapper, so hrefs can reach
    // multi-reference elements beside it.
    const ValueDecoder decoder(m_registry, *body);
    SoapResponse response;
    if (operation.hasResult) {
        const QString resultName = contract.resultElement(operationName);
        // An empty pattern makes the wrapper's first child the result, found by position whatever
        // its name.
        const XmlNode *result = resultName.isEmpty()
                                    ? &firstElement(wrapper, QStringLiteral("o resultado"))
                                    : wrapper.child(resultName);
        if (!result)
            throw ServiceError(
                QStringLiteral("%1: a resposta não traz o elemento %2.").arg(where, resultName));
        response.result =
            decoder.decode(*result, ValueShape::of(m_registry, operation.result), where);
    }
    // Only InOut and Out parameters are looked for. A returned parameter with no element is left
    // out of outputs rather than failing.
    for (const Parameter &parameter : operation.parameters) {
        if (!parameter.isReturned())
            continue;
        if (const XmlNode *output = wrapper.child(parameter.name))
            response.outputs.insert(
                parameter.name,
                decoder.decode(*output,
                               ValueShape::of(m_registry, parameter.type, parameter.itemName),
                               where + QLatin1Char('.') + parameter.name));
    }
    return response;
}

} // namespace korva::services
