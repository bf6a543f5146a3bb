/*
 * Builds a SOAP 1.1 request envelope for one registered operation. write checks the contract, the
 * operation's registered signature and the argument count, then settles the target namespace and
 * the encoding. It hands the arguments to EnvelopeBuilder, which walks each value with its
 * ValueShape through writeValue, writeArray and writeObject into a QXmlStreamWriter over a string.
 * The finished text is then encoded behind an XML declaration naming that same encoding. The
 * Content-Type and SOAPAction are taken from the same contract and namespace.
 */
#include "services/SoapEnvelopeWriter.h"

#include "services/ContractRegistry.h"
#include "services/DataObject.h"
#include "services/ScalarTypes.h"
#include "services/ServiceError.h"
#include "services/SoapNames.h"
#include "services/ValueShape.h"

#include <QHash>
#include <QStringEncoder>
#include <QXmlStreamWriter>

namespace korva::services {

namespace {

using Kind = ValueShape::Kind;

// The Char production of XML 1.0: tab, line feed, carriage return and the ranges that leave out
// surrogates, U+FFFE and U+FFFF.
bool isXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Writes one request envelope into a string; the encoding is applied when
// the text is turned into bytes.
class EnvelopeBuilder
{
public:
    // m_xml writes into m_text, which is declared before it, so the string exists when the writer
    // is built. One builder serves one envelope, since m_text and m_prefixes only grow.
    EnvelopeBuilder(const ContractRegistry &registry, const ServiceContract &contract,
                    QString targetNamespace, bool latin1)
        : m_registry(registry), m_contract(contract), m_namespace(std::move(targetNamespace)),
          m_rpc(contract.style == InvocationStyle::RpcEncoded), m_latin1(latin1), m_xml(&m_text)
    {
    }

    // Arguments are taken by index against the sent parameters with no bounds check, so the caller
    // must already have made the two counts equal.
    QString build(const Operation &operation, const QVariantList &arguments)
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(2);
        m_xml.writeNamespace(SoapNames::kEnvelope, QStringLiteral("SOAP-ENV"));
        m_xml.writeNamespace(SoapNames::kSchema, QStringLiteral("xsd"));
        m_xml.writeNamespace(SoapNames::kSchemaInstance, QStringLiteral("xsi"));
        // SOAP-ENC is bound only for RPC, where the xsi:type values and the Array type refer to
        // it.
        if (m_rpc)
            m_xml.writeNamespace(SoapNames::kEncoding, QStringLiteral("SOAP-ENC"));
        m_xml.writeStartElement(SoapNames::kEnvelope, QStringLiteral("Envelope"));
        m_xml.writeStartElement(SoapNames::kEnvelope, QStringLiteral("Body"));
        // encodingStyle goes on Body, so it covers the operation element and everything inside it.
        if (m_rpc)
            m_xml.writeAttribute(SoapNames::kEnvelope, QStringLiteral("encodingStyle"),
                                 SoapNames::kEncoding);
        // The target namespace is bound to NS1 before the operation element opens. declare numbers
        // its prefixes from NS2, so its prefixes never clash with this one.
        m_xml.writeNamespace(m_namespace, QStringLiteral("NS1"));
        m_xml.writeStartElement(m_namespace, operation.name);
        const QList<Parameter> sent = operation.sentParameters();
        for (qsizetype i = 0; i < sent.size(); ++i) {
            const Parameter &parameter = sent.at(i);
            // The location string, such as "Consultar.filtro", names the value in error messages
            // and grows with member names and [i] indices further down.
            writeValue(parameterNamespace(), parameter.name, arguments.at(i),
                       ValueShape::of(m_registry, parameter.type, parameter.itemName),
                       operation.name + QLatin1Char('.') + parameter.name);
        }
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
        // Auto-formatting opens the text with a line break meant to follow
        // an XML declaration; ours is prepended in the envelope's encoding.
        if (m_text.startsWith(QLatin1Char('\n')))
            m_text.remove(0, 1);
        return m_text;
    }

private:
    // RPC accessors are unqualified; document parameters follow the
    // contract's element form.
    QString parameterNamespace() const
    {
        return !m_rpc && m_contract.qualifiedElements ? m_namespace : QString();
    }

    QString memberNamespace(const DataClass &dataClass) const
    {
        // Members go in the namespace typeNamespace gives for the class, under the same RPC and
        // qualifiedElements rule that applies to parameters.
        return !m_rpc && m_contract.qualifiedElements ? typeNamespace(dataClass, m_namespace)
                                                      : QString();
    }

    void startElement(const QString &ns, const QString &name)
    {
        if (ns.isEmpty())
            m_xml.writeStartElement(name);
        else
            m_xml.writeStartElement(ns, name);
    }

    // Declares a data-class namespace on the current element, one prefix
    // per namespace for the whole envelope.
    QString declare(const QString &ns)
    {
        // operator[] inserts the namespace before the size is read, so the first namespace
        // declared gets NS2 and the next NS3. A repeated namespace keeps its prefix but is
        // declared again on the current element.
        QString &prefix = m_prefixes[ns];
        if (prefix.isEmpty())
            prefix = QStringLiteral("NS%1").arg(m_prefixes.size() + 1);
        m_xml.writeNamespace(ns, prefix);
        return prefix;
    }

    // A QName for an xsi:type value.
    QString qualifiedType(const QString &ns, const QString &name)
    {
        // The two prefixes bound on the envelope are used as they stand; any other namespace gets
        // a prefix from declare.
        if (ns == SoapNames::kSchema)
            return QStringLiteral("xsd:") + name;
        if (ns == SoapNames::kEncoding)
            return QStringLiteral("SOAP-ENC:") + name;
        return declare(ns) + QLatin1Char(':') + name;
    }

    void writeType(const QString &qname)
    {
        m_xml.writeAttribute(SoapNames::kSchemaInstance, QStringLiteral("type"), qname);
    }

    void writeValue(const QString &ns, const QString &name, const QVariant &value, ValueShape shape,
                    const QString &where)
    {
        // An unstated shape is completed from the value itself: a DataObject is written as its own
        // class, and a QVariantList as an array with the shape's item type.
        if (shape.kind == Kind::Unstated && value.typeId() == qMetaTypeId<DataObject>()) {
            shape.kind = Kind::Object;
            shape.dataClass = value.value<DataObject>().dataClass();
        } else if (shape.kind == Kind::Unstated && value.typeId() == QMetaType::QVariantList) {
            shape.kind = Kind::Array;
        }
        startElement(ns, name);
        // A null value is written as xsi:nil whatever the shape, before any type check, in both
        // styles.
        if (value.isNull()) {
            m_xml.writeAttribute(SoapNames::kSchemaInstance, QStringLiteral("nil"),
                                 QStringLiteral("true"));
        } else if (shape.kind == Kind::Array) {
            writeArray(ns, value, shape, where);
        } else if (shape.kind == Kind::Object) {
            writeObject(value, *shape.dataClass, where);
        } else {
            // A stated scalar type other than anyType is kept. With anyType or an unstated shape,
            // typeOf picks the type from the value, so the xsi:type then describes the value
            // rather than the contract.
            const QString type =
                shape.kind == Kind::Scalar && shape.scalarType != ScalarTypes::kAnyType
                    ? shape.scalarType
                    : ScalarTypes::typeOf(value);
            const QString text = ScalarTypes::format(value, type, where);
            // Only RPC carries xsi:type on scalars; document/literal writes the text alone.
            if (m_rpc)
                writeType(qualifiedType(SoapNames::kSchema, type));
            writeText(text, where);
        }
        m_xml.writeEndElement();
    }

    void writeArray(const QString &ns, const QVariant &value, const ValueShape &shape,
                    const QString &where)
    {
        // The list check runs before the style split, so a non-list value fails in RPC and
        // document alike.
        if (value.typeId() != QMetaType::QVariantList)
            throw ServiceError(QStringLiteral("%1: esperava-se uma lista.").arg(where));
        const QVariantList items = value.toList();
        const ValueShape itemShape = ValueShape::of(m_registry, shape.itemType);
        if (m_rpc) {
            // Section 5 array: the items' own types travel with each of them.
            writeType(qualifiedType(SoapNames::kEncoding, QStringLiteral("Array")));
            // For example, three strings give arrayType "xsd:string[3]". Three objects of a class
            // whose xmlName is "Item" give "NSn:Item[3]", with the class namespace declared on the
            // array element. Items of any other shape are announced as xsd:anyType.
            const QString itemType =
                itemShape.kind == Kind::Object
                    ? qualifiedType(typeNamespace(*itemShape.dataClass, m_namespace),
                                    itemShape.dataClass->xmlName)
                    : qualifiedType(SoapNames::kSchema, itemShape.kind == Kind::Scalar
                                                            ? itemShape.scalarType
                                                            : ScalarTypes::kAnyType);
            m_xml.writeAttribute(SoapNames::kEncoding, QStringLiteral("arrayType"),
                                 itemType + QStringLiteral("[%1]").arg(items.size()));
            // RPC items are always named "item" and are unqualified, whatever itemName says.
            for (qsizetype i = 0; i < items.size(); ++i)
                writeValue({}, QStringLiteral("item"), items.at(i), itemShape,
                           QStringLiteral("%1[%2]").arg(where).arg(i));
            return;
        }
        // Document arrays put their items directly inside the array's element, each named itemName
        // in the array's namespace, so that name must be registered.
        if (shape.itemName.isEmpty())
            throw ServiceError(
                QStringLiteral("%1: o nome dos itens deste array não está registrado.").arg(where));
        for (qsizetype i = 0; i < items.size(); ++i)
            writeValue(ns, shape.itemName, items.at(i), itemShape,
                       QStringLiteral("%1[%2]").arg(where).arg(i));
    }

    void writeObject(const QVariant &value, const DataClass &dataClass, const QString &where)
    {
        // The member list is required before the value is looked at.
        requireMembers(dataClass, where);
        const DataObject object = value.value<DataObject>();
        // The class is compared by pointer, so an object of a different DataClass entry is refused
        // even when its members are alike.
        if (value.typeId() != qMetaTypeId<DataObject>() || object.dataClass() != &dataClass)
            throw ServiceError(
                QStringLiteral("%1: esperava-se um objeto %2.").arg(where, dataClass.className));
        if (m_rpc)
            writeType(qualifiedType(typeNamespace(dataClass, m_namespace), dataClass.xmlName));
        const QString ns = memberNamespace(dataClass);
        // The member namespace is declared once on the object element so that all members share
        // its prefix. The target namespace already has NS1.
        if (!ns.isEmpty() && ns != m_namespace)
            declare(ns);
        for (const Member &member : dataClass.members) {
            // Optional members are left out when not supplied. Every other member is written even
            // when not supplied.
            if (member.optional && !object.isSupplied(member.name))
                continue;
            const QString place = where + QLatin1Char('.') + member.name;
            const QVariant memberValue = object.value(member.name);
            if (!member.unbounded) {
                writeValue(ns, member.name, memberValue,
                           ValueShape::of(m_registry, member.type, member.itemName), place);
                continue;
            }
            // Items repeat under the member's own name, without a wrapper.
            if (memberValue.typeId() != QMetaType::QVariantList)
                throw ServiceError(QStringLiteral("%1: esperava-se uma lista.").arg(place));
            // Each item is shaped as the member's plain type. isArrayOf is cleared because the
            // repetition itself forms the array.
            const ValueShape itemShape =
                ValueShape::of(m_registry, TypeRef{member.type.name, false});
            const QVariantList items = memberValue.toList();
            for (qsizetype i = 0; i < items.size(); ++i)
                writeValue(ns, member.name, items.at(i), itemShape,
                           QStringLiteral("%1[%2]").arg(place).arg(i));
        }
    }

    // The writer escapes markup; characters the envelope's encoding cannot
    // carry become character references.
    void writeText(const QString &text, const QString &where)
    {
        // Characters are gathered into runs so each run is written and escaped in one call. A run
        // is flushed only before a character reference.
        QString run;
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text.at(i).unicode();
            // A valid surrogate pair becomes one code point. A lone surrogate keeps its value and
            // fails the XML check below.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                text.at(i + 1).isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
                ++i;
            }
            if (!isXmlCharacter(c))
                throw ServiceError(QStringLiteral("%1: o texto tem um caractere que o XML não "
                                                  "admite (código %2).")
                                       .arg(where)
                                       .arg(uint(c)));
            // Latin-1 cannot carry code points above U+00FF, so these go out as numeric
            // references; U+20AC becomes &#8364;. In other encodings the characters are written as
            // they are.
            if (m_latin1 && c > 0xFF) {
                m_xml.writeCharacters(run);
                run.clear();
                m_xml.writeEntityReference(QStringLiteral("#%1").arg(uint(c)));
            } else {
                run.append(QChar::fromUcs4(c));
            }
        }
        m_xml.writeCharacters(run);
    }

    const ContractRegistry &m_registry;
    const ServiceContract &m_contract;
    QString m_namespace;
    bool m_rpc;
    bool m_latin1;
    QString m_text;
    QXmlStreamWriter m_xml;
    QHash<QString, QString> m_prefixes;
};

// The registered namespace wins, and the provider's is used only when none is registered. With
// nothing registered, provider "urn:a" gives "urn:a". With "urn:b" registered, an empty or equal
// provider gives "urn:b" and "urn:a" throws. Both empty throws.
QString effectiveNamespace(const ServiceContract &contract, const QString &providerNamespace)
{
    if (contract.targetNamespace.isEmpty()) {
        if (providerNamespace.isEmpty())
            throw ServiceError(QStringLiteral("O namespace de %1 (%2) não está registrado; "
                                              "informe o namespace do fornecedor.")
                                   .arg(contract.interfaceName, contract.namespaceNote));
        return providerNamespace;
    }
    if (!providerNamespace.isEmpty() && providerNamespace != contract.targetNamespace)
        throw ServiceError(
            QStringLiteral("%1 tem o namespace registrado %2; não aceita %3.")
                .arg(contract.interfaceName, contract.targetNamespace, providerNamespace));
    return contract.targetNamespace;
}

} // namespace

QByteArray SoapRequest::soapActionHeader() const
{
    // The action is sent as UTF-8 bytes.
    return '"' + soapAction.toUtf8() + '"';
}

SoapEnvelopeWriter::SoapEnvelopeWriter(const ContractRegistry &registry) : m_registry(registry) {}

SoapRequest SoapEnvelopeWriter::write(const QString &interfaceName, const QString &operationName,
                                      const QVariantList &arguments,
                                      const QString &providerNamespace) const
{
    const ServiceContract &contract = m_registry.requireContract(interfaceName);
    const Operation &operation = m_registry.requireOperation(contract, operationName);
    const QString where = interfaceName + QLatin1Char('.') + operationName;
    // Operations registered by name only cannot be written, because their parameters are not
    // known.
    if (!operation.signatureKnown)
        throw ServiceError(QStringLiteral("Os parâmetros de %1 não estão registrados; vêm da "
                                          "descrição do serviço.")
                               .arg(where));
    const QList<Parameter> sent = operation.sentParameters();
    // The counts must match exactly because build indexes the arguments by parameter position. For
    // example, parameters a and b given three arguments report 2 (a, b) against 3.
    if (arguments.size() != sent.size()) {
        QStringList names;
        for (const Parameter &parameter : sent)
            names.append(parameter.name);
        throw ServiceError(QStringLiteral("%1 recebe %2 argumentos (%3); foram dados %4.")
                               .arg(where)
                               .arg(sent.size())
                               .arg(names.join(QStringLiteral(", ")))
                               .arg(arguments.size()));
    }

    const QString ns = effectiveNamespace(contract, providerNamespace);
    const QString encodingName = contract.wireEncoding();
    // The encoder is built from the name before any XML is written, so an unsupported encoding
    // fails before any work is done.
    QStringEncoder encoder(encodingName.toLatin1().constData());
    if (!encoder.isValid())
        throw ServiceError(QStringLiteral("Codificação não suportada: %1.").arg(encodingName));
    // Only this exact name, in any letter case, turns on the character references in writeText.
    const bool latin1 = encodingName.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) == 0;
    EnvelopeBuilder builder(m_registry, contract, ns, latin1);
    const QString xml = builder.build(operation, arguments);

    SoapRequest request;
    // The declaration is prepended here as bytes because the writer worked on a QString. This way
    // it names the encoding the text is really encoded in.
    request.envelope = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"") +
                       encodingName.toLatin1() + QByteArrayLiteral("\"?>\n");
    request.envelope += encoder.encode(xml);
    request.contentType = QByteArrayLiteral("text/xml; charset=") + encodingName.toLatin1();
    // The SOAPAction uses the same effective namespace as the body.
    request.soapAction = contract.soapAction(operationName, ns);
    return request;
}

} // namespace korva::services
