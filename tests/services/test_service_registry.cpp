// The registered contracts against the facts they were registered from.

#include "services/ContractRegistry.h"

#include <QTest>

#include <cstring>

using namespace korva::services;

namespace {

// As in the module library: the contracts are registered by a loader
// constructor, which may run before the static objects of other files.
// Constant-initialised, so that what the constructor stores stays.
bool g_registeredAtLoad = false;
const char *g_loadError = nullptr;

// Runs before main through the GCC/Clang constructor attribute, so the registry is filled before
// any slot runs. Every std::exception is caught here because an exception leaving a load-time
// constructor would end the process before QTest could report anything; the flag and the message
// carry the outcome to registeredAtLoad instead.
__attribute__((constructor)) void registerAtLoad()
{
    try {
        // The only call that fills the registry; every slot below reads it through
        // serviceContracts().
        registerServiceContracts();
        // Set only after the call returns, so a throw leaves the flag false and the message in
        // g_loadError.
        g_registeredAtLoad = true;
    } catch (const std::exception &error) {
        // The message is copied because error.what() points into the exception object, which is
        // destroyed when the catch block ends; QVERIFY2 prints this copy when the flag is false.
        g_loadError = strdup(error.what());
    }
}

} // namespace

// Collects the checks of the contract registry as QTest slots. Each slot whose name ends in _data
// supplies rows to the slot of the same name without that suffix, which then runs once per row.
// Two of these slots use the row tag itself as the lookup key.
class TestServiceRegistry : public QObject
{
    Q_OBJECT

private slots:
    void registeredAtLoad();
    void registrationOrder();
    void contracts_data();
    void contracts();
    void operationCountsMatchNamedOperations();
    void parameterOrdersAndModes();
    void elementNames();
    void operationsKnownByNameOnly();
    void dataClassCounts_data();
    void dataClassCounts();
    void suffixedTwins_data();
    void suffixedTwins();
    void arrayTypesAndItemNames();
    void classNamespaces();
};

// Checks the load-time flag first, so the lookups below are reached only when registration
// succeeded.
void TestServiceRegistry::registeredAtLoad()
{
    QVERIFY2(g_registeredAtLoad, g_loadError);
    const Operation *cep = serviceContracts().operation("ISDMCep", "ConsultaCep");
    QVERIFY(!cep->parameters.at(0).type.isArrayOf);
    // An empty namespace is passed here, yet the expected action is the same one contracts_data
    // expects when the contract's own namespace is passed, so a contract that registers a
    // namespace does not depend on the argument.
    QCOMPARE(serviceContracts().contract("ISMP")->soapAction("InsereSMP", {}),
             "http://tempuri.org/ISMP/InsereSMP");
}

// contracts() yields contracts in registration order, and the comparison checks that order, not
// just membership. The same order fixes the count list in operationCountsMatchNamedOperations.
void TestServiceRegistry::registrationOrder()
{
    QStringList names;
    for (const ServiceContract *contract : serviceContracts().contracts())
        names.append(contract->interfaceName);
    const QStringList expected = {"ISDMCep",
                                  "ATMWebSvrPortType",
                                  "SiviraFullWebServiceSoap",
                                  "SiviraFullWebServiceHttpGet",
                                  "SiviraFullWebServiceHttpPost",
                                  "LeitorCarnesWS",
                                  "VisiLog_Rotas_PRO_WSSoap",
                                  "ISMP",
                                  "ICargas",
                                  "INFe",
                                  "ICTe",
                                  "IMDFe",
                                  "InvoiceCareServicesSoap",
                                  "ISDM",
                                  "WSTransacional"};
    QCOMPARE(names, expected);
}

// One row per contract, tagged with its interface name, because contracts() looks the contract up
// by that tag. A row with an empty ns leaves the contract without a namespace and supplies
// providerNamespace instead; every other row leaves providerNamespace empty.
void TestServiceRegistry::contracts_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("ns");
    QTest::addColumn<QString>("operation");
    // Namespace handed in for contracts that do not register one.
    QTest::addColumn<QString>("providerNamespace");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("rpc");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("operations");

    // tempuri ends in a slash and its actions append the rest directly. ravex has no slash, so its
    // row appends "/Autenticar".
    const QString tempuri = "http://tempuri.org/";
    const QString ravex = "http://ravex.example/sivira";
    QTest::newRow("ISDMCep") << "WS_CEP"
                             << "urn:U_SDM-ISDMCep"
                             << "ConsultaCep"
                             << ""
                             << "urn:U_SDM-ISDMCep#ConsultaCep" << true << "utf-8" << 9;
    QTest::newRow("ATMWebSvrPortType") << "U_AverbacaoSeguroATM"
                                       << "urn:ATMWebSvr"
                                       << "averbaCTe"
                                       << ""
                                       << "urn:ATMWebSvr#averbaCTe" << true << "ISO-8859-1" << 7;
    QTest::newRow("SiviraFullWebServiceSoap")
        << "WSIntegracaoRavex"
        << ""
        << "Autenticar" << ravex << ravex + "/Autenticar" << false << "utf-8" << 27;
    // The HttpGet and HttpPost bindings receive the same provider namespace but expect an empty
    // action, and they count as RPC style.
    QTest::newRow("SiviraFullWebServiceHttpGet")
        << "WSIntegracaoRavex"
        << ""
        << "Autenticar" << ravex << "" << true << "utf-8" << 11;
    QTest::newRow("SiviraFullWebServiceHttpPost")
        << "WSIntegracaoRavex"
        << ""
        << "GravarLog" << ravex << "" << true << "utf-8" << 11;
    QTest::newRow("LeitorCarnesWS") << "WSIntegracaoSafeTrace"
                                    << ""
                                    << "xml"
                                    << "urn:safetrace.example"
                                    << "" << false << "UTF-8" << 1;
    // For VisiLog and InvoiceCare, the action is the namespace followed by the operation alone.
    // The ISMP, ICargas, INFe, ICTe and IMDFe rows put the interface name between the two.
    QTest::newRow("VisiLog_Rotas_PRO_WSSoap")
        << "U_RoterizacaoVisilogWS" << tempuri << "getRotas"
        << "" << tempuri + "getRotas" << false << "utf-8" << 3;
    QTest::newRow("ISMP") << "ApisulLog" << tempuri << "InsereSMP"
                          << "" << tempuri + "ISMP/InsereSMP" << false << "utf-8" << 12;
    QTest::newRow("ICargas") << "WSCargas" << tempuri << "BuscarCarga"
                             << "" << tempuri + "ICargas/BuscarCarga" << false << "utf-8" << 101;
    QTest::newRow("INFe") << "WSNFe" << tempuri << "EnviarXMLNotaFiscal"
                          << "" << tempuri + "INFe/EnviarXMLNotaFiscal" << false << "utf-8" << 34;
    QTest::newRow("ICTe") << "WSCTe" << tempuri << "EnviarCTe"
                          << "" << tempuri + "ICTe/EnviarCTe" << false << "utf-8" << 42;
    QTest::newRow("IMDFe") << "WSMDFe" << tempuri << "BuscarMDFes"
                           << "" << tempuri + "IMDFe/BuscarMDFes" << false << "utf-8" << 11;
    QTest::newRow("InvoiceCareServicesSoap")
        << "InvoiceCareServices1" << tempuri << "ObterDadosNFe"
        << "" << tempuri + "ObterDadosNFe" << false << "utf-8" << 2;
    QTest::newRow("ISDM") << "WS_MDE"
                          << "urn:U_SDM-ISDM"
                          << "XmlArmazenado"
                          << ""
                          << "urn:U_SDM-ISDM#XmlArmazenado" << true << "utf-8" << 9;
    // The only row with an empty encoding; like LeitorCarnesWS, it expects no action even when
    // given a provider namespace.
    QTest::newRow("WSTransacional") << "WS_PamCard"
                                    << ""
                                    << "execute"
                                    << "urn:pamcard.example"
                                    << "" << false << "" << 1;
}

void TestServiceRegistry::contracts()
{
    QFETCH(QString, unit);
    QFETCH(QString, ns);
    QFETCH(QString, operation);
    QFETCH(QString, providerNamespace);
    QFETCH(QString, action);
    QFETCH(bool, rpc);
    QFETCH(QString, encoding);
    QFETCH(int, operations);

    // The row tag must equal the registered interface name exactly, or this lookup returns null
    // and the next check fails.
    const ServiceContract *contract = serviceContracts().contract(QTest::currentDataTag());
    QVERIFY(contract);
    QCOMPARE(contract->unit, unit);
    QCOMPARE(contract->targetNamespace, ns);
    // A namespace the registry does not hold is described instead.
    QCOMPARE(contract->namespaceNote.isEmpty(), !ns.isEmpty());
    // When the contract has no namespace, the row's provider namespace is passed instead. For
    // example, LeitorCarnesWS receives "urn:safetrace.example" and still yields an empty action.
    QCOMPARE(contract->soapAction(operation, ns.isEmpty() ? providerNamespace : ns), action);
    // The rpc column selects between only these two styles.
    QCOMPARE(contract->style,
             rpc ? InvocationStyle::RpcEncoded : InvocationStyle::DocumentLiteralWrapped);
    QCOMPARE(contract->encoding, encoding);
    // This checks the declared count. operationCountsMatchNamedOperations checks that the
    // registered list has the same size.
    QCOMPARE(contract->declaredOperationCount, operations);
    QVERIFY(contract->operation(operation));
    // The unit must list this interface. The three Sivira bindings all name the one unit
    // WSIntegracaoRavex.
    QVERIFY(serviceContracts().unit(unit)->interfaces.contains(contract->interfaceName));
}

// The expected list is the operations column of contracts_data, in registration order.
void TestServiceRegistry::operationCountsMatchNamedOperations()
{
    // Every operation of every contract is registered at least by name.
    const QList<int> expected = {9, 7, 27, 11, 11, 1, 3, 12, 101, 34, 42, 11, 2, 9, 1};
    QList<int> registered;
    for (const ServiceContract *contract : serviceContracts().contracts()) {
        // Compared per contract before the list comparison, so a mismatch reports the two numbers
        // of the first contract that differs.
        QCOMPARE(contract->operations.size(), contract->declaredOperationCount);
        registered.append(int(contract->operations.size()));
    }
    QCOMPARE(registered, expected);
}

namespace {

// Renders an operation as comma-separated parameters. InOut parameters get "var ", Out parameters
// get "out ", and any other mode gets nothing. ": type" is added only when the type is stated. A
// result follows " -> ", using resultDescription when its type is not stated. AS_GetProviderNames
// has no parameters, so its text starts with " -> ". AS_Execute has no result, so it has no arrow.
// An array type prints with "[]", as in SMPPontoModeloIntegracao[].
QString signature(const Operation &operation)
{
    QStringList parts;
    for (const Parameter &parameter : operation.parameters) {
        const QString mode = parameter.mode == ParameterMode::InOut ? "var "
                             : parameter.mode == ParameterMode::Out ? "out "
                                                                    : "";
        parts.append(mode + parameter.name +
                     (parameter.type.isStated() ? ": " + parameter.type.toString() : QString()));
    }
    QString text = parts.join(", ");
    if (operation.hasResult)
        text += " -> " + (operation.result.isStated() ? operation.result.toString()
                                                      : operation.resultDescription);
    return text;
}

} // namespace

// Each case gives an interface, an operation and the exact text signature() must produce for it,
// so parameter order, modes and stated types are all checked at once.
void TestServiceRegistry::parameterOrdersAndModes()
{
    const struct
    {
        const char *interfaceName;
        const char *operation;
        const char *signature;
    } cases[] = {
        {"ISDMCep", "AS_ApplyUpdates",
         "ProviderName, Delta, MaxErrors, var OwnerData, out ErrorCount -> anyType"},
        {"ISDM", "AS_GetRecords",
         "ProviderName, Count, Options, CommandText, var Params, var OwnerData, out RecsOut -> "
         "anyType"},
        {"ISDM", "AS_Execute", "ProviderName, CommandText, var Params, var OwnerData"},
        {"ISDMCep", "AS_GetProviderNames", " -> anyType"},
        {"ISDMCep", "ConsultaEndereco",
         "pHashAut, endereco, bairro, nome_munic, uf, limit, pInfo -> CepStructArray"},
        {"ISDM", "ConsultaNotasDestinadas",
         "grupo, cnpj, datainicial, datafinal, limit, customwhere -> NFeStructArray"},
        {"ATMWebSvrPortType", "listaErros",
         "usuario: string, senha: string, codatm: string -> string"},
        {"LeitorCarnesWS", "xml", "xml: string, codigoEmpresa: string, senha: string -> string"},
        {"VisiLog_Rotas_PRO_WSSoap", "getRotasPer",
         "SeacAut: string, Lote: string, status: string, codRota: string, dateI: string, "
         "dateF: string -> string"},
        {"ISMP", "InserePontoSMP",
         "token, listPontoSMP: SMPPontoModeloIntegracao[], idSMP: long -> RetornoInserePontoSMP2"},
        {"ISMP", "BuscaListaSMP", "token -> RetornoBuscaListaSMP2"},
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario",
         "chaveMDFe, statusMDFe, protocolo, dataEvento, mensagemRetornoSefaz, motivo -> Boolean "
         "result"},
        {"InvoiceCareServicesSoap", "ObterListagemNFe",
         "userName, Password, tipoNfe, PeriodoMesAno -> ObterListagemNFeResult"},
        {"WSTransacional", "execute", "arg0: requestTO -> responseTO"},
    };
    for (const auto &c : cases) {
        const Operation *operation = serviceContracts().operation(c.interfaceName, c.operation);
        // The operation name becomes the failure message, which shows which case's lookup failed.
        QVERIFY2(operation, c.operation);
        // Only operations with a known signature appear here. operationsKnownByNameOnly checks an
        // operation that lacks one.
        QVERIFY(operation->signatureKnown);
        QCOMPARE(signature(*operation), QString(c.signature));
    }

    // The insurance endorsement with all its text fields, in order.
    const Operation *averba = serviceContracts().operation("ATMWebSvrPortType", "averbaATM");
    // Indices 0, 23, 33 and 48 are spot checks. With 49 parameters, 48 is the last, so the check
    // also pins where the list ends.
    QCOMPARE(averba->parameters.size(), 49);
    QCOMPARE(averba->parameters.at(0).name, "usuario");
    QCOMPARE(averba->parameters.at(23).name, "PercursoComplementar");
    QCOMPARE(averba->parameters.at(33).name, "ValorContainner");
    QCOMPARE(averba->parameters.at(48).name, "TipoDeViagem");
    // Every one of the 49 parameters must have type name "string".
    for (const Parameter &parameter : averba->parameters)
        QCOMPARE(parameter.type.name, "string");
}

void TestServiceRegistry::elementNames()
{
    const ContractRegistry &registry = serviceContracts();
    for (const char *name : {"ISMP", "ICargas", "INFe", "ICTe", "IMDFe"}) {
        const ServiceContract *contract = registry.contract(name);
        // The same name, InsereSMP, is given to all five contracts, and each yields it with
        // "Result" appended.
        QCOMPARE(contract->resultElement("InsereSMP"), "InsereSMPResult");
        QVERIFY(contract->qualifiedElements);
    }
    const ServiceContract *pamcard = registry.contract("WSTransacional");
    // The payment contract uses "return" instead and leaves its elements unqualified.
    QCOMPARE(pamcard->resultElement("execute"), "return");
    QVERIFY(!pamcard->qualifiedElements);
    QCOMPARE(registry.arrayType("responseTO")->itemName, "fields");

    const QStringList apisul = registry.contract("ISMP")->dataContractNamespaces;
    // ISMP holds seven data-contract namespaces; only one is checked by value.
    QCOMPARE(apisul.size(), 7);
    QVERIFY(apisul.contains(
        "http://schemas.datacontract.org/2004/07/ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"));
    // A QStringList comparison is ordered, so the roots must be registered in exactly this order.
    QCOMPARE(registry.contract("ICTe")->dataContractNamespaceRoots,
             QStringList({"http://schemas.datacontract.org/2004/07/Dominio.Enumeradores",
                          "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor"}));
}

void TestServiceRegistry::operationsKnownByNameOnly()
{
    const ContractRegistry &registry = serviceContracts();
    const ServiceContract *cargas = registry.contract("ICargas");
    // first() and last() check both ends of ICargas's 101 operations in registration order.
    QCOMPARE(cargas->operations.first().name, "GerarEncaixeRetira");
    QCOMPARE(cargas->operations.last().name, "AtualizarPrevisaoEntrega");
    // BuscarCarga is registered by name only, yet contracts() still finds it as the sample
    // operation for ICargas.
    QVERIFY(!cargas->operation("BuscarCarga")->signatureKnown);
    // at() is zero-based, so index 14 is the fifteenth operation.
    QCOMPARE(registry.contract("ICTe")->operations.at(14).name, "InformarPrevisaoPagamentoCTe");
    QCOMPARE(registry.contract("INFe")->operations.last().name, "VincularNotaFiscal");
    QCOMPARE(registry.contract("SiviraFullWebServiceSoap")->operations.at(19).name,
             "ImportarRoteiroViagem");

    // The two plain HTTP bindings carry the same operations.
    const auto names = [&](const char *interfaceName) {
        QStringList list;
        for (const Operation &operation : registry.contract(interfaceName)->operations)
            list.append(operation.name);
        return list;
    };
    // The comparison is ordered, so both bindings must list the same operations in the same
    // sequence.
    QCOMPARE(names("SiviraFullWebServiceHttpGet"), names("SiviraFullWebServiceHttpPost"));
    // Index 2 is the third name, which matches the sample operation the HttpGet row uses in
    // contracts_data.
    QCOMPARE(names("SiviraFullWebServiceHttpGet").at(2), "Autenticar");
}

// Rows are tagged by unit name. The first two columns are the declared counts and the last two are
// how many were actually registered. WSCargas, WSNFe, WSCTe and WSMDFe declare hundreds of classes
// but register none.
void TestServiceRegistry::dataClassCounts_data()
{
    QTest::addColumn<int>("classes");
    QTest::addColumn<int>("arrays");
    QTest::addColumn<int>("registeredClasses");
    QTest::addColumn<int>("registeredArrays");
    QTest::newRow("WS_CEP") << 1 << 1 << 1 << 1;
    QTest::newRow("WS_MDE") << 1 << 1 << 1 << 1;
    QTest::newRow("U_AverbacaoSeguroATM") << 0 << 0 << 0 << 0;
    QTest::newRow("WSIntegracaoSafeTrace") << 0 << 0 << 0 << 0;
    QTest::newRow("U_RoterizacaoVisilogWS") << 0 << 0 << 0 << 0;
    QTest::newRow("InvoiceCareServices1") << 0 << 2 << 0 << 2;
    QTest::newRow("WS_PamCard") << 2 << 1 << 2 << 1;
    // All 35 Ravex classes are named; of the 13 arrays, the six whose item
    // type is named.
    QTest::newRow("WSIntegracaoRavex") << 35 << 13 << 35 << 6;
    // The twelve operation results, six named classes and the point model,
    // each with its twin.
    QTest::newRow("ApisulLog") << 88 << 19 << 38 << 1;
    QTest::newRow("WSCargas") << 463 << 178 << 0 << 0;
    QTest::newRow("WSNFe") << 173 << 80 << 0 << 0;
    QTest::newRow("WSCTe") << 238 << 111 << 0 << 0;
    QTest::newRow("WSMDFe") << 94 << 49 << 0 << 0;
}

void TestServiceRegistry::dataClassCounts()
{
    QFETCH(int, classes);
    QFETCH(int, arrays);
    QFETCH(int, registeredClasses);
    QFETCH(int, registeredArrays);
    const ContractRegistry &registry = serviceContracts();
    // The row tag is the unit name, used both for the unit lookup and to filter the registered
    // classes and arrays.
    const QString unitName = QTest::currentDataTag();
    const ContractUnit *unit = registry.unit(unitName);
    QVERIFY(unit);
    QCOMPARE(unit->declaredDataClassCount, classes);
    QCOMPARE(unit->declaredArrayTypeCount, arrays);
    QCOMPARE(registry.dataClasses(unitName).size(), registeredClasses);
    QCOMPARE(registry.arrayTypes(unitName).size(), registeredArrays);
}

// Each row gives a class name, the XML name it must map to, and whether it is an element class. A
// type twin ends in "2" and maps to the name without it. An element class keeps its own name.
void TestServiceRegistry::suffixedTwins_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("xmlName");
    QTest::addColumn<bool>("elementClass");
    QTest::newRow("Ravex type twin") << "Retorno2"
                                     << "Retorno" << false;
    QTest::newRow("Ravex element") << "Retorno"
                                   << "Retorno" << true;
    QTest::newRow("dataset twin") << "ReturnDataset2"
                                  << "ReturnDataset" << false;
    QTest::newRow("result twin") << "sgrCancelaProgramacaoResult2"
                                 << "sgrCancelaProgramacaoResult" << false;
    // A trailing digit other than the twin suffix stays part of the XML name.
    QTest::newRow("digit without a twin") << "Table1"
                                          << "Table1" << false;
    // A shared prefix with another class does not make a twin.
    QTest::newRow("name that only starts alike") << "sgrRetornaReservasCliente"
                                                 << "sgrRetornaReservasCliente" << false;
    QTest::newRow("Apisul result") << "RetornoInsereSMP2"
                                   << "RetornoInsereSMP" << false;
    QTest::newRow("Apisul element") << "RetornoInsereSMP"
                                    << "RetornoInsereSMP" << true;
}

// A type class must be what the XML-name lookup returns, compared as the same pointer. An element
// class's XML name instead leads to its twin. For example, the element "Retorno" leads to
// "Retorno2".
void TestServiceRegistry::suffixedTwins()
{
    QFETCH(QString, className);
    QFETCH(QString, xmlName);
    QFETCH(bool, elementClass);
    const ContractRegistry &registry = serviceContracts();
    const DataClass *dataClass = registry.dataClass(className);
    QVERIFY(dataClass);
    QCOMPARE(dataClass->xmlName, xmlName);
    QCOMPARE(dataClass->elementClass, elementClass);
    // The XML type name always leads to the class that holds the type.
    if (!elementClass)
        QCOMPARE(registry.dataClassForXmlType(xmlName), dataClass);
    else
        QCOMPARE(registry.dataClassForXmlType(xmlName)->className, className + "2");
}

// Each registered Ravex array is named "ArrayOf" plus its item type, uses the item type as its
// item name, and has a registered item class. This covers the six registered arrays, not all 13
// declared.
void TestServiceRegistry::arrayTypesAndItemNames()
{
    const ContractRegistry &registry = serviceContracts();
    for (const ArrayType *array : registry.arrayTypes("WSIntegracaoRavex")) {
        QCOMPARE(array->xmlName, "ArrayOf" + array->itemType);
        QCOMPARE(array->itemName, array->itemType);
        QVERIFY(registry.dataClass(array->itemType));
    }
    QVERIFY(registry.arrayType("ArrayOfEntrega"));
    QVERIFY(registry.arrayType("ArrayOfItemDevolucao"));
    // CepStructArray does not follow the "ArrayOf" pattern, so the item type is checked on its
    // own.
    QCOMPARE(registry.arrayType("CepStructArray")->itemType, "CepStruct");

    const struct
    {
        const char *className;
        const char *member;
        const char *itemName;
    } properties[] = {{"RoteiroViagem", "Coordenadas", "CoordenadaRoteiro"},
                      {"ViagemPlanejada", "Entregas", "EntregaPlanejada"},
                      {"programacao", "destinatarios", "DestinatarioProgramacao"}};
    // These classes have incomplete member lists, yet the named member must still be found by
    // memberIndex and carry an array type with its item name.
    for (const auto &p : properties) {
        const DataClass *dataClass = registry.dataClass(p.className);
        QVERIFY(!dataClass->membersComplete);
        const Member &member = dataClass->members.at(dataClass->memberIndex(p.member));
        QVERIFY(member.type.isArrayOf);
        QCOMPARE(member.itemName, p.itemName);
    }
    const Operation *points = registry.operation("ISMP", "InserePontoSMP");
    // Index 1 is listPontoSMP, whose item name matches its array type's item.
    QCOMPARE(points->parameters.at(1).itemName, "SMPPontoModeloIntegracao");

    // The payment contract's classes are complete, with optional members.
    const DataClass *request = registry.dataClass("requestTO");
    QVERIFY(request->membersComplete);
    QCOMPARE(request->members.size(), 2);
    QCOMPARE(request->members.at(0).name, "context");
    QCOMPARE(request->members.at(1).name, "fields");
    QVERIFY(request->members.at(1).unbounded);
    QVERIFY(request->members.at(1).optional);
    QCOMPARE(registry.dataClass("fieldTO")->members.at(1).name, "value");
}

void TestServiceRegistry::classNamespaces()
{
    const ContractRegistry &registry = serviceContracts();
    // CepStruct and NFeStruct come from different units and carry different XML namespaces.
    QCOMPARE(registry.dataClass("CepStruct")->xmlNamespace, "urn:ActionWebService");
    QCOMPARE(registry.dataClass("NFeStruct")->xmlNamespace, "urn:U_SDM");
    QVERIFY(!registry.dataClass("CepStruct")->membersComplete);
}

// Starts the test run with a QCoreApplication rather than a GUI application. The moc file included
// below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestServiceRegistry)
#include "test_service_registry.moc"
