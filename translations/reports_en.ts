<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_RFaturamentoBrutoGratificacaoMotorista</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>à</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Apuração</source>
        <translation>Assessment</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Driver</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Mode</translation>
    </message>
</context>
<context>
    <name>TF_RFaturamentoLiquidoComissaoMotorista</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>à</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Viagem</source>
        <translation>Trip</translation>
    </message>
    <message>
        <source>CTe</source>
        <translation>CT-e</translation>
    </message>
    <message>
        <source>Apuração</source>
        <translation>Assessment</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Driver</translation>
    </message>
    <message>
        <source>Veículo</source>
        <translation>Vehicle</translation>
    </message>
    <message>
        <source>Documento Base</source>
        <translation>Base Document</translation>
    </message>
    <message>
        <source>Filtro Data</source>
        <translation>Date Filter</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Imprimir Bônus</source>
        <translation>Print Bonus</translation>
    </message>
    <message>
        <source>Imprimir um Motorista por Página</source>
        <translation>Print One Driver per Page</translation>
    </message>
</context>
<context>
    <name>korva::AssessmentDriverChecks</name>
    <message>
        <source>Apuração inválida ou não localizada no Perído Informado.</source>
        <translation>Invalid bonus assessment, or none found in the given period.</translation>
    </message>
    <message>
        <source>Motorista inválido ou não foi feito a Apuração de Gratificação para o Perído Informado.</source>
        <translation>Invalid driver, or no bonus assessment was made for the given period.</translation>
    </message>
    <message>
        <source>Motorista inválido ou não cadastrado.</source>
        <translation>Invalid or unregistered driver.</translation>
    </message>
</context>
<context>
    <name>korva::CompanyList</name>
    <message>
        <source>ATENÇÃO: É necessário informar a empresa!</source>
        <translation>ATTENTION: The company must be given!</translation>
    </message>
    <message>
        <source>( 00) &lt; Todas &gt;</source>
        <translation>( 00) &lt; All &gt;</translation>
    </message>
</context>
<context>
    <name>korva::DateBox</name>
    <message>
        <source>&apos;%1&apos; não é uma data válida.</source>
        <translation>&apos;%1&apos; is not a valid date.</translation>
    </message>
</context>
<context>
    <name>korva::NetBillingReports</name>
    <message>
        <source>(continuação)</source>
        <translation>(continued)</translation>
    </message>
</context>
<context>
    <name>korva::PeriodCheck</name>
    <message>
        <source>ATENÇÃO: É necessário informar o início e o fim do período!</source>
        <translation>ATTENTION: The start and the end of the period must be given!</translation>
    </message>
    <message>
        <source>ATENÇÃO: A Data Inicial não pode ser maior que a Data Final!</source>
        <translation>ATTENTION: The start date cannot be later than the end date!</translation>
    </message>
</context>
<context>
    <name>korva::ReportPrintJob</name>
    <message>
        <source>Preparando o relatório...</source>
        <translation>Preparing the report...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Impressão</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>Montando as páginas: %1</source>
        <translation>Composing the pages: %1</translation>
    </message>
    <message>
        <source>Página %1 pronta</source>
        <translation>Page %1 ready</translation>
    </message>
    <message>
        <source>Aguardando o banco de dados...</source>
        <translation>Waiting for the database...</translation>
    </message>
</context>
<context>
    <name>korva::TF_RFaturamentoBrutoGratificacaoMotorista</name>
    <message>
        <source>Relatório de Faturamento Bruto para Gratificação</source>
        <translation>Gross Billing Report for Bonus</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Analytic</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Synthetic</translation>
    </message>
    <message>
        <source>Para o período informado não há dados para a Impressão do Relatório!</source>
        <translation>There is no data to print the report for the given period!</translation>
    </message>
</context>
<context>
    <name>korva::TF_RFaturamentoLiquidoComissaoMotorista</name>
    <message>
        <source>Não há dados para a Impressão do Relatório! </source>
        <translation>There is no data to print the report! </translation>
    </message>
    <message>
        <source>Impressão cancelada: nada foi impresso nem gravado.</source>
        <translation>Printing cancelled: nothing was printed or saved.</translation>
    </message>
    <message>
        <source>Relatório de Faturamento Liquido para Comissão</source>
        <translation>Net Billing Report for Commission</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Cte</source>
        <translation>CT-e</translation>
    </message>
    <message>
        <source>Viagem</source>
        <translation>Trip</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Issue</translation>
    </message>
    <message>
        <source>Saída</source>
        <translation>Departure</translation>
    </message>
    <message>
        <source>Prestação Serviço</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Retorno</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Analytic</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Synthetic</translation>
    </message>
    <message>
        <source>Cliente inválido ou não cadastrado.</source>
        <translation>Invalid or unregistered customer.</translation>
    </message>
    <message>
        <source>Viagem inválida ou não cadastrada.</source>
        <translation>Invalid or unregistered trip.</translation>
    </message>
    <message>
        <source>CTe inválido ou não cadastrado.</source>
        <translation>Invalid or unregistered CT-e.</translation>
    </message>
    <message>
        <source>Veículo inválido ou não cadastrado.</source>
        <translation>Invalid or unregistered vehicle.</translation>
    </message>
</context>
<context>
    <name>korva::lookups</name>
    <message>
        <source>%1 à %2</source>
        <translation>%1 to %2</translation>
    </message>
</context>
<context>
    <name>korva::netbilling</name>
    <message>
        <source>Emissão: %1 - Entrega: %2</source>
        <translation>Issued: %1 - Delivery: %2</translation>
    </message>
    <message>
        <source>Série: %1 -  Chave: %2 -  Tomador: %3</source>
        <translation>Series: %1 -  Key: %2 -  Payer: %3</translation>
    </message>
</context>
</TS>
