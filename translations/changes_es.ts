<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>korva::ChangesReport</name>
    <message>
        <source>Diferenças desde o pagamento</source>
        <translation>Diferencias desde el pago</translation>
    </message>
    <message>
        <source>Relatório de Faturamento Liquido para Comissão</source>
        <translation>Informe de Facturación Neta para Comisión</translation>
    </message>
    <message>
        <source>CT-e</source>
        <translation>CT-e</translation>
    </message>
    <message>
        <source>Viagem</source>
        <translation>Viaje</translation>
    </message>
    <message>
        <source>Mudança</source>
        <translation>Cambio</translation>
    </message>
    <message>
        <source>Coluna</source>
        <translation>Columna</translation>
    </message>
    <message>
        <source>Valor pago</source>
        <translation>Valor pagado</translation>
    </message>
    <message>
        <source>Valor atual</source>
        <translation>Valor actual</translation>
    </message>
    <message>
        <source>Comissão paga</source>
        <translation>Comisión pagada</translation>
    </message>
    <message>
        <source>Comissão atual</source>
        <translation>Comisión actual</translation>
    </message>
    <message>
        <source>Diferença</source>
        <translation>Diferencia</translation>
    </message>
    <message>
        <source>Base paga</source>
        <translation>Base pagada</translation>
    </message>
    <message>
        <source>Base atual</source>
        <translation>Base actual</translation>
    </message>
    <message>
        <source>Dedução paga</source>
        <translation>Deducción pagada</translation>
    </message>
    <message>
        <source>Dedução atual</source>
        <translation>Deducción actual</translation>
    </message>
    <message>
        <source>Gratif. paga</source>
        <translation>Gratif. pagada</translation>
    </message>
    <message>
        <source>Gratif. atual</source>
        <translation>Gratif. actual</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Nenhuma diferença desde o pagamento.</source>
        <translation>Ninguna diferencia desde el pago.</translation>
    </message>
    <message>
        <source>Motoristas com diferenças: %1</source>
        <translation>Conductores con diferencias: %1</translation>
    </message>
    <message>
        <source>Comissão paga: %1   Comissão atual: %2   Diferença: %3</source>
        <translation>Comisión pagada: %1   Comisión actual: %2   Diferencia: %3</translation>
    </message>
    <message>
        <source>Linhas de CT-e: %1</source>
        <translation>Líneas de CT-e: %1</translation>
    </message>
    <message>
        <source>Por Emissão</source>
        <translation>Por Emisión</translation>
    </message>
    <message>
        <source>Por Saída</source>
        <translation>Por Salida</translation>
    </message>
    <message>
        <source>Por Prestação Serviço</source>
        <translation>Por Prestación de Servicio</translation>
    </message>
    <message>
        <source>Por Retorno</source>
        <translation>Por Retorno</translation>
    </message>
    <message>
        <source>Empresa: %1</source>
        <translation>Empresa: %1</translation>
    </message>
    <message>
        <source>Período: %1 a %2 - %3 - Documento Base: %4</source>
        <translation>Período: %1 a %2 - %3 - Documento Base: %4</translation>
    </message>
    <message>
        <source>Cliente: %1   Viagem: %2   CT-e: %3</source>
        <translation>Cliente: %1   Viaje: %2   CT-e: %3</translation>
    </message>
    <message>
        <source>Motorista: %1   Veículo: %2</source>
        <translation>Conductor: %1   Vehículo: %2</translation>
    </message>
    <message>
        <source>Comparado com a planilha paga: %1</source>
        <translation>Comparado con la hoja de cálculo pagada: %1</translation>
    </message>
    <message numerus="yes">
        <source>Diferenças desde o pagamento: %n motorista(s) com diferenças, diferença total de comissão %1, %2 linha(s) de CT-e.</source>
        <translation>
            <numerusform>Diferencias desde el pago: %n conductor con diferencias, diferencia total de comisión %1, %2 línea(s) de CT-e.</numerusform>
            <numerusform>Diferencias desde el pago: %n conductores con diferencias, diferencia total de comisión %1, %2 línea(s) de CT-e.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>korva::CommissionMonthReader</name>
    <message>
        <source>falta a coluna %1.</source>
        <translation>falta la columna %1.</translation>
    </message>
    <message>
        <source>valor inválido na coluna %1 (linha %2).</source>
        <translation>valor inválido en la columna %1 (fila %2).</translation>
    </message>
</context>
<context>
    <name>korva::MonthChanges</name>
    <message>
        <source>incluído</source>
        <translation>incluido</translation>
    </message>
    <message>
        <source>excluído</source>
        <translation>excluido</translation>
    </message>
    <message>
        <source>alterado</source>
        <translation>modificado</translation>
    </message>
</context>
<context>
    <name>korva::PaidWorkbook</name>
    <message>
        <source>&quot;%1&quot; não é uma planilha do Relatório de Faturamento Liquido para Comissão gravada pelo korva-report --xlsx.</source>
        <translation>&quot;%1&quot; no es una hoja de cálculo del Informe de Facturación Neta para Comisión guardada por korva-report --xlsx.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: a propriedade %2 da planilha é inválida (a planilha foi alterada).</source>
        <translation>&quot;%1&quot;: la propiedad %2 de la hoja de cálculo no es válida (la hoja de cálculo fue modificada).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; é do modo sintético; a comparação lê a planilha do modo analítico (uma linha por CT-e).</source>
        <translation>&quot;%1&quot; es del modo sintético; la comparación lee la hoja de cálculo del modo analítico (una fila por CT-e).</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: as linhas da planilha não podem ser lidas: %2</source>
        <translation>&quot;%1&quot;: no se pueden leer las filas de la hoja de cálculo: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: as linhas ou os filtros da planilha foram alterados depois de gravados; compare com a planilha original.</source>
        <translation>&quot;%1&quot;: las filas o los filtros de la hoja de cálculo fueron modificados después de guardarla; compare con la hoja de cálculo original.</translation>
    </message>
</context>
</TS>
