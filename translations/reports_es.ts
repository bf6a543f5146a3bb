<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_RFaturamentoBrutoGratificacaoMotorista</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>à</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Apuração</source>
        <translation>Liquidación</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Conductor</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Modo</translation>
    </message>
</context>
<context>
    <name>TF_RFaturamentoLiquidoComissaoMotorista</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>à</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Viagem</source>
        <translation>Viaje</translation>
    </message>
    <message>
        <source>CTe</source>
        <translation>CTe</translation>
    </message>
    <message>
        <source>Apuração</source>
        <translation>Liquidación</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Conductor</translation>
    </message>
    <message>
        <source>Veículo</source>
        <translation>Vehículo</translation>
    </message>
    <message>
        <source>Documento Base</source>
        <translation>Documento Base</translation>
    </message>
    <message>
        <source>Filtro Data</source>
        <translation>Filtro Fecha</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Imprimir Bônus</source>
        <translation>Imprimir Bono</translation>
    </message>
    <message>
        <source>Imprimir um Motorista por Página</source>
        <translation>Imprimir un Conductor por Página</translation>
    </message>
</context>
<context>
    <name>korva::AssessmentDriverChecks</name>
    <message>
        <source>Apuração inválida ou não localizada no Perído Informado.</source>
        <translation>Liquidación inválida o no encontrada en el período informado.</translation>
    </message>
    <message>
        <source>Motorista inválido ou não foi feito a Apuração de Gratificação para o Perído Informado.</source>
        <translation>Conductor inválido o sin liquidación de la gratificación en el período informado.</translation>
    </message>
    <message>
        <source>Motorista inválido ou não cadastrado.</source>
        <translation>Conductor inválido o no registrado.</translation>
    </message>
</context>
<context>
    <name>korva::CompanyList</name>
    <message>
        <source>ATENÇÃO: É necessário informar a empresa!</source>
        <translation>ATENCIÓN: ¡Es necesario informar la empresa!</translation>
    </message>
    <message>
        <source>( 00) &lt; Todas &gt;</source>
        <translation>( 00) &lt; Todas &gt;</translation>
    </message>
</context>
<context>
    <name>korva::DateBox</name>
    <message>
        <source>&apos;%1&apos; não é uma data válida.</source>
        <translation>&apos;%1&apos; no es una fecha válida.</translation>
    </message>
</context>
<context>
    <name>korva::NetBillingReports</name>
    <message>
        <source>(continuação)</source>
        <translation>(continuación)</translation>
    </message>
</context>
<context>
    <name>korva::PeriodCheck</name>
    <message>
        <source>ATENÇÃO: É necessário informar o início e o fim do período!</source>
        <translation>ATENCIÓN: ¡Es necesario informar el inicio y el fin del período!</translation>
    </message>
    <message>
        <source>ATENÇÃO: A Data Inicial não pode ser maior que a Data Final!</source>
        <translation>ATENCIÓN: ¡La fecha inicial no puede ser mayor que la fecha final!</translation>
    </message>
</context>
<context>
    <name>korva::ReportPrintJob</name>
    <message>
        <source>Preparando o relatório...</source>
        <translation>Preparando el informe...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Impressão</source>
        <translation>Impresión</translation>
    </message>
    <message>
        <source>Montando as páginas: %1</source>
        <translation>Componiendo las páginas: %1</translation>
    </message>
    <message>
        <source>Página %1 pronta</source>
        <translation>Página %1 lista</translation>
    </message>
    <message>
        <source>Aguardando o banco de dados...</source>
        <translation>Esperando la base de datos...</translation>
    </message>
</context>
<context>
    <name>korva::TF_RFaturamentoBrutoGratificacaoMotorista</name>
    <message>
        <source>Relatório de Faturamento Bruto para Gratificação</source>
        <translation>Informe de Facturación Bruta para Gratificación</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Analítico</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Sintético</translation>
    </message>
    <message>
        <source>Para o período informado não há dados para a Impressão do Relatório!</source>
        <translation>¡No hay datos para la impresión del informe en el período informado!</translation>
    </message>
</context>
<context>
    <name>korva::TF_RFaturamentoLiquidoComissaoMotorista</name>
    <message>
        <source>Não há dados para a Impressão do Relatório! </source>
        <translation>¡No hay datos para la impresión del informe! </translation>
    </message>
    <message>
        <source>Impressão cancelada: nada foi impresso nem gravado.</source>
        <translation>Impresión cancelada: no se imprimió ni se guardó nada.</translation>
    </message>
    <message>
        <source>Relatório de Faturamento Liquido para Comissão</source>
        <translation>Informe de Facturación Neta para Comisión</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Cte</source>
        <translation>Cte</translation>
    </message>
    <message>
        <source>Viagem</source>
        <translation>Viaje</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <source>Saída</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Prestação Serviço</source>
        <translation>Prestación Servicio</translation>
    </message>
    <message>
        <source>Retorno</source>
        <translation>Retorno</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Analítico</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Sintético</translation>
    </message>
    <message>
        <source>Cliente inválido ou não cadastrado.</source>
        <translation>Cliente inválido o no registrado.</translation>
    </message>
    <message>
        <source>Viagem inválida ou não cadastrada.</source>
        <translation>Viaje inválido o no registrado.</translation>
    </message>
    <message>
        <source>CTe inválido ou não cadastrado.</source>
        <translation>CTe inválido o no registrado.</translation>
    </message>
    <message>
        <source>Veículo inválido ou não cadastrado.</source>
        <translation>Vehículo inválido o no registrado.</translation>
    </message>
</context>
<context>
    <name>korva::lookups</name>
    <message>
        <source>%1 à %2</source>
        <translation>%1 a %2</translation>
    </message>
</context>
<context>
    <name>korva::netbilling</name>
    <message>
        <source>Emissão: %1 - Entrega: %2</source>
        <translation>Emisión: %1 - Entrega: %2</translation>
    </message>
    <message>
        <source>Série: %1 -  Chave: %2 -  Tomador: %3</source>
        <translation>Serie: %1 -  Clave: %2 -  Tomador: %3</translation>
    </message>
</context>
</TS>
