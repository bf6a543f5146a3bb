// Request envelopes and response reading, on the module's contracts and on a
// small freight contract (fixtures/frete) that exercises the data classes.

#include "services/ContractDescriptionReader.h"
#include "services/ContractRegistry.h"
#include "services/DataObject.h"
#include "services/ServiceError.h"
#include "services/SoapEnvelopeWriter.h"
#include "services/SoapResponseReader.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace korva::services;

namespace {

// Loads the freight fixture contracts into one registry the first time any test asks for it, then
// returns that same registry on every later call. The folder path is built from the
// KORVA_SOURCE_DIR environment variable. The loaded flag is set only after loadFolder returns, so
// if loading throws, the next call loads again into the same registry.
const ContractRegistry &freight()
{
    // Function-local static, so every test that uses the freight contracts shares this one
    // registry.
    static ContractRegistry registry;
    static bool loaded = false;
    if (!loaded) {
        ContractDescriptionReader::loadFolder(registry, qEnvironmentVariable("KORVA_SOURCE_DIR") +
                                                            "/tests/services/fixtures/frete");
        loaded = true;
    }
    return registry;
}

// Builds an empty object of a registered data class; className must name a class the registry
// knows, since the lookup result is dereferenced directly.
DataObject object(const ContractRegistry &registry, const char *className)
{
    return DataObject(*registry.dataClass(className));
}

// Every element without child elements, in document order, as
// "{namespace}name=text" ("=nil" for xsi:nil).
QStringList leaves(const QByteArray &xml)
{
    // Only the most recent start element is held in pending, and it is cleared once recorded. So
    // for <a><b>x</b></a>, the end of b records "{}b=x", and the end of a finds pending empty and
    // is skipped; that is how only leaf elements are listed.
    QXmlStreamReader reader(xml);
    QStringList found;
    QString pending;
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // Only the literal value "true" in the XMLSchema-instance namespace marks a nil leaf.
            const bool nil = reader.attributes().value("http://www.w3.org/2001/XMLSchema-instance",
                                                       "nil") == QLatin1String("true");
            pending = "{" + reader.namespaceUri().toString() + "}" + reader.name().toString() +
                      (nil ? "=nil" : "=");
            // Text is reset at each start element, so whitespace between sibling elements never
            // reaches a leaf's value.
            text.clear();
        } else if (reader.isCharacters()) {
            text += reader.text();
        } else if (reader.isEndElement() && !pending.isEmpty()) {
            // A nil leaf keeps "=nil" and drops any text it contained.
            found.append(pending.endsWith("=nil") ? pending : pending + text);
            pending.clear();
        }
    }
    // A parse error is appended as a last entry, so a comparison against the expected list fails
    // and shows the reason instead of passing on a truncated list.
    if (reader.hasError())
        found.append("XML error: " + reader.errorString());
    return found;
}

// Wraps a body in a SOAP 1.1 envelope with the soap, xsi, xsd and SOAP-ENC prefixes bound. Any
// extra declarations are placed inside the Envelope start tag, right after the last built-in one.
QByteArray response(const QByteArray &body, const QByteArray &declarations = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" " +
           declarations + "><soap:Body>" + body + "</soap:Body></soap:Envelope>";
}

} // namespace

// Each private slot is a test function. A slot ending in _data supplies rows to the test slot of
// the same name, which fetches one row per run.
class TestSoapEnvelopes : public QObject
{
    Q_OBJECT

private slots:
    void rpcEnvelope();
    void documentEnvelope();
    void latin1Envelope();
    void dataClassesInEnvelopes();
    void rpcArraysAndObjects();
    void writeErrors_data();
    void writeErrors();
    void readRpcResults();
    void readDocumentResults();
    void faultReported();
    void readErrors_data();
    void readErrors();
    void brokenDescriptions_data();
    void brokenDescriptions();
};

void TestSoapEnvelopes::rpcEnvelope()
{
    // The three arguments are matched by position to pHashAut, cep and pInfo, as the expected
    // envelope shows.
    const SoapRequest request = SoapEnvelopeWriter(serviceContracts())
                                    .write("ISDMCep", "ConsultaCep",
                                           {QString("h4sh"), QString("01310-100"),
                                            QString("Av. Paulista <1578> & arredores")});
    QCOMPARE(request.soapAction, "urn:U_SDM-ISDMCep#ConsultaCep");
    // The header form wraps the action in double quotes.
    QCOMPARE(request.soapActionHeader(), "\"urn:U_SDM-ISDMCep#ConsultaCep\"");
    QCOMPARE(request.contentType, "text/xml; charset=utf-8");
    // The exact text fixes the layout: two-space indentation, the NS1 prefix declared on Body
    // together with the encoding style, an xsi:type on each parameter, and <, > and & escaped in
    // text.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">\n"
        "  <SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\" "
        "xmlns:NS1=\"urn:U_SDM-ISDMCep\">\n"
        "    <NS1:ConsultaCep>\n"
        "      <pHashAut xsi:type=\"xsd:string\">h4sh</pHashAut>\n"
        "      <cep xsi:type=\"xsd:string\">01310-100</cep>\n"
        "      <pInfo xsi:type=\"xsd:string\">Av. Paulista &lt;1578&gt; &amp; arredores</pInfo>\n"
        "    </NS1:ConsultaCep>\n"
        "  </SOAP-ENV:Body>\n"
        "</SOAP-ENV:Envelope>\n";
    // The comparison is byte for byte, so any change in whitespace, attribute order or prefix
    // names fails it.
    QCOMPARE(request.envelope, expected);

    // var parameters are sent, out parameters are not; unstated types follow
    // the value.
    const SoapRequest updates =
        SoapEnvelopeWriter(serviceContracts())
            .write("ISDM", "AS_ApplyUpdates",
                   {QString("dspNotas"), QByteArray("\x01\x02", 2), 10, QVariant()});
    // The empty braces show that rpc parameters are unqualified. The two bytes 0x01 0x02 form the
    // 6-bit groups 0, 16 and 8, written as "AQI" with one "=" of padding. The null QVariant
    // becomes xsi:nil.
    QCOMPARE(leaves(updates.envelope), QStringList({"{}ProviderName=dspNotas", "{}Delta=AQI=",
                                                    "{}MaxErrors=10", "{}OwnerData=nil"}));
    QVERIFY(updates.envelope.contains("<Delta xsi:type=\"xsd:base64Binary\">"));
    QVERIFY(updates.envelope.contains("<MaxErrors xsi:type=\"xsd:int\">"));
}

// Document style: parameters nest as plain elements, with no xsi:type and no encodingStyle, unlike
// the rpc envelope above.
void TestSoapEnvelopes::documentEnvelope()
{
    const ContractRegistry &registry = serviceContracts();
    DataObject known = object(registry, "fieldTO");
    known.set("key", QString("viagem.documento.numero")).set("value", QString("A<1> & B"));
    DataObject keyOnly = object(registry, "fieldTO");
    // Only key is set here, so the written fields element must leave out value entirely.
    keyOnly.set("key", QString("viagem.valor"));
    DataObject request = object(registry, "requestTO");
    // A list member is written as one repeated fields element per item, with no wrapper element
    // around them.
    request.set("context", QString("InsertFreightContract"))
        .set("fields", QVariantList{QVariant::fromValue(known), QVariant::fromValue(keyOnly)});

    // The fourth argument supplies the namespace, because WSTransacional is registered without
    // one; the writeErrors row "namespace missing" is the same call without it.
    const SoapRequest written = SoapEnvelopeWriter(registry).write(
        "WSTransacional", "execute", {QVariant::fromValue(request)}, "urn:pamcard:example");
    // The action is empty, yet the header is still sent as a quoted empty string.
    QCOMPARE(written.soapAction, "");
    QCOMPARE(written.soapActionHeader(), "\"\"");
    // The charset here is upper-case UTF-8, while the rpc envelope uses lower-case utf-8; each
    // matches its own XML declaration.
    QCOMPARE(written.contentType, "text/xml; charset=UTF-8");
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "  <SOAP-ENV:Body xmlns:NS1=\"urn:pamcard:example\">\n"
        "    <NS1:execute>\n"
        "      <arg0>\n"
        "        <context>InsertFreightContract</context>\n"
        "        <fields>\n"
        "          <key>viagem.documento.numero</key>\n"
        "          <value>A&lt;1&gt; &amp; B</value>\n"
        "        </fields>\n"
        "        <fields>\n"
        "          <key>viagem.valor</key>\n"
        "        </fields>\n"
        "      </arg0>\n"
        "    </NS1:execute>\n"
        "  </SOAP-ENV:Body>\n"
        "</SOAP-ENV:Envelope>\n";
    QCOMPARE(written.envelope, expected);

    // A .NET contract qualifies its parameters with the target namespace.
    const SoapRequest visilog = SoapEnvelopeWriter(registry).write(
        "VisiLog_Rotas_PRO_WSSoap", "deletePedidosLote",
        {QString("aut"), QString("L7"), QString("cliente desistiu")});
    // The action is the namespace followed directly by the operation name.
    QCOMPARE(visilog.soapAction, "http://tempuri.org/deletePedidosLote");
    QCOMPARE(leaves(visilog.envelope),
             QStringList({"{http://tempuri.org/}SeacAut=aut", "{http://tempuri.org/}Lote=L7",
                          "{http://tempuri.org/}Justificativa=cliente desistiu"}));
    QVERIFY(!visilog.envelope.contains("encodingStyle"));
    QVERIFY(!visilog.envelope.contains("xsi:type"));
}

void TestSoapEnvelopes::latin1Envelope()
{
    // The insurance platform is spoken to in ISO-8859-1: accented letters
    // are single bytes, characters beyond Latin-1 character references.
    const QString password = QString::fromUtf8("senha€ção");
    const SoapRequest request =
        SoapEnvelopeWriter(serviceContracts())
            .write("ATMWebSvrPortType", "listaErros", {QString("josé"), password, QString("77")});
    // The header charset and the XML declaration both name ISO-8859-1, matching how the text bytes
    // are encoded.
    QCOMPARE(request.contentType, "text/xml; charset=ISO-8859-1");
    QVERIFY(request.envelope.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // The é in "josé" is written as the single byte 0xE9, not as two UTF-8 bytes.
    QVERIFY(request.envelope.contains("<usuario xsi:type=\"xsd:string\">jos\xe9</usuario>"));
    // The euro sign, U+20AC or 8364, has no Latin-1 byte and becomes a decimal character
    // reference, while ç and ã stay single bytes, 0xE7 and 0xE3.
    QVERIFY(request.envelope.contains("senha&#8364;\xe7\xe3o"));
    // The stream reader decodes the declared encoding and resolves the reference, so the second
    // leaf reads back exactly the original password.
    QCOMPARE(leaves(request.envelope).at(1), "{}senha=" + password);
}

void TestSoapEnvelopes::dataClassesInEnvelopes()
{
    const ContractRegistry &registry = freight();
    DataObject stop = object(registry, "Parada");
    stop.set("cidade", QString::fromUtf8("Cuiabá"));
    DataObject trip = object(registry, "Viagem");
    // The set calls chain, so several members can be supplied in one expression.
    trip.set("codigo", 7).set("paradas", QVariantList{QVariant::fromValue(stop)});

    const SoapRequest bare = SoapEnvelopeWriter(registry).write(
        "IFrete", "Registrar", {QString("t"), QVariant::fromValue(trip)});
    // In this contract the action is the namespace, a slash, and the operation name.
    QCOMPARE(bare.soapAction, "urn:test:frete/Registrar");
    // Optional members not supplied stay out; members and wrapped array
    // items go in the classes' namespace under the registered item name.
    QCOMPARE(leaves(bare.envelope),
             QStringList({"{urn:test:frete}token=t", "{urn:test:tipos}codigo=7",
                          QString::fromUtf8("{urn:test:tipos}cidade=Cuiabá")}));
    // The paradas wrapper and the ParadaItem items are not leaves, so they are checked by
    // substring rather than through leaves.
    QVERIFY(bare.envelope.contains(":paradas"));
    QVERIFY(bare.envelope.contains(":ParadaItem"));
    QVERIFY(!bare.envelope.contains("motorista"));
    QVERIFY(!bare.envelope.contains("observacao"));

    // Once supplied, an optional member is written, even an empty one.
    DataObject driver = object(registry, "Motorista");
    driver.set("nome", QString("Ana"));
    // The arrival time carries a -3 hour offset, and it is written with that offset kept, as
    // 14:30:00-03:00, rather than converted to UTC.
    stop.set("chegada", QDateTime(QDate(2024, 3, 5), QTime(14, 30), Qt::OffsetFromUTC, -3 * 3600));
    // Setting observacao to a null QString yields an empty element, "observacao=", not xsi:nil;
    // supplying a member is what decides whether it is written.
    trip.set("motorista", QVariant::fromValue(driver))
        .set("observacao", QString())
        .set("paradas", QVariantList{QVariant::fromValue(stop)});
    QCOMPARE(
        leaves(SoapEnvelopeWriter(registry)
                   .write("IFrete", "Registrar", {QString("t"), QVariant::fromValue(trip)})
                   .envelope),
        QStringList({"{urn:test:frete}token=t", "{urn:test:tipos}codigo=7",
                     "{urn:test:tipos}nome=Ana", QString::fromUtf8("{urn:test:tipos}cidade=Cuiabá"),
                     "{urn:test:tipos}chegada=2024-03-05T14:30:00-03:00",
                     "{urn:test:tipos}observacao="}));
}

void TestSoapEnvelopes::rpcArraysAndObjects()
{
    const ContractRegistry &registry = freight();
    DataObject trip = object(registry, "Viagem");
    trip.set("codigo", 1).set("paradas", QVariantList{});
    const QByteArray envelope =
        SoapEnvelopeWriter(registry)
            .write("IFreteRpc", "Listar", {QVariant(QVariantList{QVariant::fromValue(trip)})})
            .envelope;
    // The array size in arrayType comes from the list length, here 1. NS2 is declared on the
    // element itself, since NS1 already names the operation namespace.
    QVERIFY(envelope.contains("<viagens xsi:type=\"SOAP-ENC:Array\" "
                              "xmlns:NS2=\"urn:test:tipos\" "
                              "SOAP-ENC:arrayType=\"NS2:Viagem[1]\">"));
    QVERIFY(envelope.contains("<item xmlns:NS2=\"urn:test:tipos\" xsi:type=\"NS2:Viagem\">"));
    QVERIFY(envelope.contains("<codigo xsi:type=\"xsd:int\">1</codigo>"));
    // The empty paradas list still produces an array element, with size 0.
    QVERIFY(envelope.contains("SOAP-ENC:arrayType=\"NS2:Parada[0]\""));
}

// Each row holds one write call and a fragment that the thrown message must contain, so a message
// can be given in part.
void TestSoapEnvelopes::writeErrors_data()
{
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("providerNamespace");
    QTest::addColumn<QString>("message");

    const QVariantList none;
    // IFrete exists only in the freight fixtures, and writeErrors always uses serviceContracts, so
    // the interface is reported as unknown.
    QTest::newRow("unknown interface") << "IFrete"
                                       << "Registrar" << none << ""
                                       << "Interface de serviço não registrada: IFrete.";
    // The name differs from ConsultaCep only in letter case, and the lookup rejects it.
    QTest::newRow("unknown operation") << "ISDMCep"
                                       << "ConsultaCEP" << none << ""
                                       << "A interface ISDMCep não tem a operação ConsultaCEP.";
    QTest::newRow("parameters not registered")
        << "ICargas"
        << "BuscarCarga" << none << ""
        << "Os parâmetros de ICargas.BuscarCarga não estão registrados";
    // Two arguments are given where three are needed; the message lists the expected parameter
    // names in order.
    QTest::newRow("argument count")
        << "ISDMCep"
        << "ConsultaCep" << QVariantList{QString("h"), QString("01310-100")} << ""
        << "ISDMCep.ConsultaCep recebe 3 argumentos (pHashAut, cep, pInfo); foram dados 2.";
    // "12a" cannot be read as a long, and the message names the operation and the parameter.
    QTest::newRow("value does not fit")
        << "ISMP"
        << "InserePontoSMP" << QVariantList{QString("t"), QVariantList{}, QString("12a")} << ""
        << "InserePontoSMP.idSMP: \"12a\" não é um valor do tipo long.";
    // The third argument is a valid long, so the failure comes from the object at index 0 of
    // listPontoSMP.
    QTest::newRow("members not registered")
        << "ISMP"
        << "InserePontoSMP"
        << QVariantList{QString("t"),
                        QVariantList{QVariant::fromValue(DataObject(
                            *serviceContracts().dataClass("SMPPontoModeloIntegracao2")))},
                        qlonglong(5)}
        << ""
        << "listPontoSMP[0]: os membros da classe SMPPontoModeloIntegracao2 não estão registrados";
    QTest::newRow("namespace missing") << "WSTransacional"
                                       << "execute" << QVariantList{QVariant()} << ""
                                       << "O namespace de WSTransacional";
    // A namespace passed for an interface that already has a registered one, and differs from it,
    // is an error.
    QTest::newRow("namespace conflict")
        << "ISDMCep"
        << "ConsultaCep" << QVariantList{QString(), QString(), QString()} << "urn:other"
        << "ISDMCep tem o namespace registrado urn:U_SDM-ISDMCep";
    // Code 1 is a control character that XML 1.0 text cannot contain.
    QTest::newRow("character XML cannot carry")
        << "ISDMCep"
        << "ConsultaCep" << QVariantList{QString("a\x01"), QString(), QString()} << ""
        << "ConsultaCep.pHashAut: o texto tem um caractere que o XML não admite (código 1).";
    // A fieldTO object is passed where the parameter expects a requestTO.
    QTest::newRow("object of another class")
        << "WSTransacional"
        << "execute"
        << QVariantList{QVariant::fromValue(DataObject(*serviceContracts().dataClass("fieldTO")))}
        << "urn:p"
        << "execute.arg0: esperava-se um objeto requestTO.";
}

void TestSoapEnvelopes::writeErrors()
{
    QFETCH(QString, interfaceName);
    QFETCH(QString, operation);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, providerNamespace);
    QFETCH(QString, message);
    try {
        SoapEnvelopeWriter(serviceContracts())
            .write(interfaceName, operation, arguments, providerNamespace);
        // Reached only if write returns normally, which counts as a test failure.
        QFAIL("no error");
    } catch (const ServiceError &error) {
        // On failure, the full message is printed so the mismatch can be seen.
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
}

void TestSoapEnvelopes::readRpcResults()
{
    // The result travels as a multi-reference value typed with the XML
    // name the suffixed twin is registered under.
    const QByteArray consult = response(
        "<NS1:ConsultarResponse xmlns:NS1=\"urn:test:frete-rpc\" xmlns:NS2=\"urn:test:tipos\">"
        "<return href=\"#1\"/>"
        "<dono xsi:type=\"xsd:string\">ana &amp; bia</dono>"
        "<total xsi:type=\"xsd:int\">3</total>"
        "</NS1:ConsultarResponse>"
        "<NS2:Retorno id=\"1\" xsi:type=\"NS2:Retorno\" xmlns:NS2=\"urn:test:tipos\">"
        "<ok xsi:type=\"xsd:boolean\">true</ok>"
        "<valor xsi:type=\"xsd:decimal\">1234.50</valor>"
        "</NS2:Retorno>");
    // The return element points through href to the element with id 1, and the reader follows that
    // reference to build the result.
    const SoapResponse read = SoapResponseReader(freight()).read("IFreteRpc", "Consultar", consult);
    const DataObject result = read.result.value<DataObject>();
    QCOMPARE(result.dataClass()->className, "Retorno2");
    QCOMPARE(result.value("ok"), QVariant(true));
    // mensagem does not appear in the response, so it is marked as not supplied rather than
    // holding an empty value.
    QVERIFY(!result.isSupplied("mensagem"));
    // The decimal is kept as text, so "1234.50" keeps its trailing zero.
    QCOMPARE(result.value("valor"), QVariant(QString("1234.50")));
    // The other elements of the response become outputs, keyed by element name and converted by
    // xsi:type: the entity is unescaped and total becomes an int.
    QCOMPARE(read.outputs, QVariantMap({{"dono", QString("ana & bia")}, {"total", 3}}));

    // A variant result: a section 5 array of strings.
    const QByteArray names =
        response("<NS1:AS_GetProviderNamesResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\">"
                 "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"xsd:string[2]\">"
                 "<item xsi:type=\"xsd:string\">dspCep</item><item "
                 "xsi:type=\"xsd:string\">dspEndereco</item>"
                 "</return></NS1:AS_GetProviderNamesResponse>");
    // With a variant result, the array's xsi:type decides the shape, here a list of strings.
    QCOMPARE(
        SoapResponseReader(serviceContracts()).read("ISDMCep", "AS_GetProviderNames", names).result,
        QVariant(QVariantList{QString("dspCep"), QString("dspEndereco")}));

    // Base64 bytes, broken into lines as services do.
    const QByteArray stored = response(
        "<NS1:XmlArmazenadoResponse xmlns:NS1=\"urn:U_SDM-ISDM\">"
        "<return xsi:type=\"xsd:base64Binary\">PE5G\nZS8+</return></NS1:XmlArmazenadoResponse>");
    // The line break inside the base64 text is ignored when the bytes are decoded.
    QCOMPARE(SoapResponseReader(serviceContracts()).read("ISDM", "XmlArmazenado", stored).result,
             QVariant(QByteArray("<NFe/>")));
}

void TestSoapEnvelopes::readDocumentResults()
{
    const QByteArray payment = response(
        "<ns2:executeResponse xmlns:ns2=\"urn:pamcard:example\"><return>"
        "<fields><key>mensagem.codigo</key><value>0</value></fields>"
        "<fields><key>mensagem.descricao</key><value>Sucesso &amp; ok &lt;1&gt;</value></fields>"
        "<fields><key>viagem.id</key></fields>"
        "</return></ns2:executeResponse>");
    // A document response: the repeated fields elements under return become a list of fieldTO
    // objects.
    const QVariantList fields = SoapResponseReader(serviceContracts())
                                    .read("WSTransacional", "execute", payment)
                                    .result.toList();
    QCOMPARE(fields.size(), 3);
    const DataObject description = fields.at(1).value<DataObject>();
    QCOMPARE(description.dataClass()->className, "fieldTO");
    QCOMPARE(description.value("key"), QVariant(QString("mensagem.descricao")));
    QCOMPARE(description.value("value"), QVariant(QString("Sucesso & ok <1>")));
    // The third field has no value element, so value is not supplied.
    QVERIFY(!fields.at(2).value<DataObject>().isSupplied("value"));

    // Here the elements take their namespaces from default xmlns declarations instead of prefixes.
    const QByteArray stops =
        response("<ParadasResponse xmlns=\"urn:test:frete\"><ParadasResult>"
                 "<Parada xmlns=\"urn:test:tipos\"><cidade>Sinop</cidade>"
                 "<chegada>2024-03-05T14:30:00-03:00</chegada></Parada>"
                 "<Parada xmlns=\"urn:test:tipos\"><cidade>Sorriso</cidade></Parada>"
                 "</ParadasResult></ParadasResponse>");
    const QVariantList read =
        SoapResponseReader(freight()).read("IFrete", "Paradas", stops).result.toList();
    QCOMPARE(read.size(), 2);
    // The arrival time 14:30 at -03:00 is 17:30 in UTC, which shows the offset was read, not
    // dropped.
    QCOMPARE(read.at(0).value<DataObject>().value("chegada").toDateTime().toUTC(),
             QDateTime(QDate(2024, 3, 5), QTime(17, 30), Qt::UTC));
    QCOMPARE(read.at(1).value<DataObject>().value("cidade"), QVariant(QString("Sorriso")));
}

void TestSoapEnvelopes::faultReported()
{
    // A Fault inside Body makes read throw a SoapFault instead of returning a result.
    const QByteArray fault = response("<soap:Fault><faultcode>soap:Client</faultcode>"
                                      "<faultstring>Token inv\xc3\xa1lido</faultstring>"
                                      "<detail><erro>codigo 401</erro></detail></soap:Fault>");
    try {
        SoapResponseReader(serviceContracts()).read("ISMP", "BuscaListaSMP", fault);
        QFAIL("no fault");
    } catch (const SoapFault &error) {
        QCOMPARE(error.faultCode(), "soap:Client");
        QCOMPARE(error.faultString(), QString::fromUtf8("Token inválido"));
        // detail gives the text inside the detail element, here the content of its erro child.
        QCOMPARE(error.detail(), "codigo 401");
        QCOMPARE(error.message(),
                 QString::fromUtf8("O serviço respondeu com uma falha SOAP (soap:Client): Token "
                                   "inválido"));
    }
}

// Each row holds a response that cannot be read and a fragment that the thrown message must
// contain.
void TestSoapEnvelopes::readErrors_data()
{
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("envelope");
    QTest::addColumn<QString>("message");

    QTest::newRow("not XML") << "WSTransacional"
                             << "execute" << QByteArray("<soap:Envelope")
                             << "A resposta não é XML válido";
    // An envelope in the SOAP 1.2 namespace is rejected by name, instead of being read as SOAP
    // 1.1.
    QTest::newRow("SOAP 1.2")
        << "WSTransacional"
        << "execute"
        << QByteArray("<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\">"
                      "<e:Body/></e:Envelope>")
        << "envelope SOAP 1.2";
    QTest::newRow("another operation's response")
        << "WSTransacional"
        << "execute" << response("<p:queryResponse xmlns:p=\"urn:p\"/>")
        << "WSTransacional.execute: a resposta traz queryResponse em vez de executeResponse.";
    // The response holds an element named result, while the reader requires return.
    QTest::newRow("result element missing")
        << "WSTransacional"
        << "execute"
        << response("<p:executeResponse xmlns:p=\"urn:p\"><result/></p:executeResponse>")
        << "a resposta não traz o elemento return.";
    QTest::newRow("value does not fit")
        << "IFreteRpc"
        << "Consultar"
        << response("<p:ConsultarResponse xmlns:p=\"urn:p\"><return xsi:type=\"xsd:int\">x"
                    "</return></p:ConsultarResponse>")
        << "IFreteRpc.Consultar: \"x\" não é um valor do tipo int.";
    // No element in the response carries id 9.
    QTest::newRow("dangling reference")
        << "IFreteRpc"
        << "Consultar"
        << response("<p:ConsultarResponse xmlns:p=\"urn:p\"><return href=\"#9\"/>"
                    "</p:ConsultarResponse>")
        << "referência sem destino #9";
    QTest::newRow("unregistered members")
        << "IFreteRpc"
        << "Consultar"
        << response("<p:ConsultarResponse xmlns:p=\"urn:p\" xmlns:t=\"urn:test:tipos\">"
                    "<return xsi:type=\"t:Incompleta\"><a>1</a></return></p:ConsultarResponse>")
        << "os membros da classe Incompleta não estão registrados";
}

void TestSoapEnvelopes::readErrors()
{
    QFETCH(QString, interfaceName);
    QFETCH(QString, operation);
    QFETCH(QByteArray, envelope);
    QFETCH(QString, message);
    const ContractRegistry &registry =
        interfaceName.startsWith("IFrete") ? freight() : serviceContracts();
    try {
        SoapResponseReader(registry).read(interfaceName, operation, envelope);
        QFAIL("no error");
    } catch (const SoapFault &) {
        QFAIL("a fault instead of a reading error");
    } catch (const ServiceError &error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
}

// Each row is the full text of U.json. head declares zero classes and zero array types, contract
// opens a document-style interface, and each row closes its own brackets.
void TestSoapEnvelopes::brokenDescriptions_data()
{
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<QString>("message");

    const QByteArray head = R"({"unit": "U", "dataClassCount": 0, "arrayTypeCount": 0, )";
    const QByteArray contract =
        R"("interfaces": [{"name": "I", "namespace": "urn:i", "style": "document", )";
    // The JSON is cut off after the first member, so it cannot be parsed.
    QTest::newRow("JSON syntax") << QByteArray(R"({"unit": "U",)") << "U.json: JSON inválido";
    QTest::newRow("unknown type")
        << head + contract +
               R"("operationCount": 1, "operations": [{"name": "A", "parameters": ["x: Caixa"]}]}]})"
        << "I.A.x: tipo não registrado Caixa.";
    // operationCount says 1 but two operations are listed.
    QTest::newRow("more operations than declared")
        << head + contract + R"("operationCount": 1, "operations": ["A", "B"]}]})"
        << "U.json: $.interfaces[0]: 2 operações registradas, mais que as 1 declaradas.";
    QTest::newRow("operation twice")
        << head + contract + R"("operationCount": 2, "operations": ["A", "A"]}]})"
        << "U.json: $.interfaces[0].operations[1]: operação repetida A.";
    // The style "rest" is reported as unknown, with the JSON path to the interface.
    QTest::newRow("unknown style")
        << head +
               R"("interfaces": [{"name": "I", "namespace": "urn:i", "style": "rest", "operationCount": 0}]})"
        << "U.json: $.interfaces[0]: estilo desconhecido \"rest\".";
    // dataClassCount is 0 in head, so one listed class is already more than declared.
    QTest::newRow("more classes than declared") << head + R"("dataClasses": ["C"]})"
                                                << "U.json: $: mais classes que as 0 declaradas.";
    QTest::newRow("unreadable parameter")
        << head + contract +
               R"("operationCount": 1, "operations": [{"name": "A", "parameters": ["ref x"]}]}]})"
        << "parâmetro ilegível \"ref x\".";
}

void TestSoapEnvelopes::brokenDescriptions()
{
    QFETCH(QByteArray, unit);
    QFETCH(QString, message);
    // The temporary folder and its files are removed when the test ends, so each row starts from
    // an empty folder.
    QTemporaryDir folder;
    QFile index(folder.filePath("index.json"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    // The index names the unit U, and loadFolder then reads U.json, the file named in the expected
    // messages.
    index.write(R"({"units": ["U"]})");
    // The file is closed so its content is flushed before loadFolder reads it.
    index.close();
    QFile file(folder.filePath("U.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(unit);
    file.close();
    // A new registry is used, so failed loads never touch the shared freight registry.
    ContractRegistry registry;
    try {
        ContractDescriptionReader::loadFolder(registry, folder.path());
        QFAIL("no error");
    } catch (const ServiceError &error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
}

// The tests need no GUI application object. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSoapEnvelopes)
#include "test_soap_envelopes.moc"
