<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>korva::ChangesReport</name>
    <message>
        <source>Diferenças desde o pagamento</source>
        <translation>Changes since payment</translation>
    </message>
    <message>
        <source>Relatório de Faturamento Liquido para Comissão</source>
        <translation>Net Billing Report for Commission</translation>
    </message>
    <message>
        <source>CT-e</source>
        <translation>CT-e</translation>
    </message>
    <message>
        <source>Viagem</source>
        <translation>Trip</translation>
    </message>
    <message>
        <source>Mudança</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Coluna</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>Valor pago</source>
        <translation>Paid value</translation>
    </message>
    <message>
        <source>Valor atual</source>
        <translation>Current value</translation>
    </message>
    <message>
        <source>Comissão paga</source>
        <translation>Paid commission</translation>
    </message>
    <message>
        <source>Comissão atual</source>
        <translation>Current commission</translation>
    </message>
    <message>
        <source>Diferença</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Base paga</source>
        <translation>Paid base</translation>
    </message>
    <message>
        <source>Base atual</source>
        <translation>Current base</translation>
    </message>
    <message>
        <source>Dedução paga</source>
        <translation>Paid deduction</translation>
    </message>
    <message>
        <source>Dedução atual</source>
        <translation>Current deduction</translation>
    </message>
    <message>
        <source>Gratif. paga</source>
        <translation>Paid bonus</translation>
    </message>
    <message>
        <source>Gratif. atual</source>
        <translation>Current bonus</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Nenhuma diferença desde o pagamento.</source>
        <translation>No changes since payment.</translation>
    </message>
    <message>
        <source>Motoristas com diferenças: %1</source>
        <translation>Drivers with changes: %1</translation>
    </message>
    <message>
        <source>Comissão paga: %1   Comissão atual: %2   Diferença: %3</source>
        <translation>Paid commission: %1   Current commission: %2   Difference: %3</translation>
    </message>
    <message>
        <source>Linhas de CT-e: %1</source>
        <translation>CT-e lines: %1</translation>
    </message>
    <message>
        <source>Por Emissão</source>
        <translation>By Issue</translation>
    </message>
    <message>
        <source>Por Saída</source>
        <translation>By Departure</translation>
    </message>
    <message>
        <source>Por Prestação Serviço</source>
        <translation>By Service Provision</translation>
    </message>
    <message>
        <source>Por Retorno</source>
        <translation>By Return</translation>
    </message>
    <message>
        <source>Empresa: %1</source>
        <translation>Company: %1</translation>
    </message>
    <message>
        <source>Período: %1 a %2 - %3 - Documento Base: %4</source>
        <translation>Period: %1 to %2 - %3 - Base Document: %4</translation>
    </message>
    <message>
        <source>Cliente: %1   Viagem: %2   CT-e: %3</source>
        <translation>Customer: %1   Trip: %2   CT-e: %3</translation>
    </message>
    <message>
        <source>Motorista: %1   Veículo: %2</source>
        <translation>Driver: %1   Vehicle: %2</translation>
    </message>
    <message>
        <source>Comparado com a planilha paga: %1</source>
        <translation>Compared with the paid workbook: %1</translation>
    </message>
    <message numerus="yes">
        <source>Diferenças desde o pagamento: %n motorista(s) com diferenças, diferença total de comissão %1, %2 linha(s) de CT-e.</source>
        <translation>
            <numerusform>Changes since payment: %n driver with changes, total commission difference %1, %2 CT-e line(s).</numerusform>
            <numerusform>Changes since payment: %n drivers with changes, total commission difference %1, %2 CT-e line(s).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>korva::CommissionMonthReader</name>
    <message>
        <source>falta a coluna %1.</source>
        <translation>the column %1 is missing.</translation>
    </message>
    <message>
        <source>valor inválido na coluna %1 (linha %2).</source>
        <translation>invalid value in the column %1 (row %2).</translation>
    </message>
</context>
<context>
    <name>korva::MonthChanges</name>
    <message>
        <source>incluído</source>
        <translation>added</translation>
    </message>
    <message>
        <source>excluído</source>
        <translation>removed</translation>
    </message>
    <message>
        <source>alterado</source>
        <translation>changed</translation>
    </message>
</context>
<context>
    <name>korva::PaidWorkbook</name>
    <message>
        <source>&quot;%1&quot; não é uma planilha do Relatório de Faturamento Liquido para Comissão gravada pelo korva-report --xlsx.</source>
        <translation>&quot;%1&quot; is not a workbook of the Net Billing Report for Commission written by korva-report --xlsx.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: a propriedade %2 da planilha é inválida (a planilha foi alterada).</source>
        <translation>&quot;%1&quot;: the workbook&apos;s property %2 is invalid (the workbook was edited).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; é do modo sintético; a comparação lê a planilha do modo analítico (uma linha por CT-e).</source>
        <translation>&quot;%1&quot; is of the synthetic mode; the comparison reads the workbook of the analytic mode (one row per CT-e).</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: as linhas da planilha não podem ser lidas: %2</source>
        <translation>&quot;%1&quot;: the workbook&apos;s rows cannot be read: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: as linhas ou os filtros da planilha foram alterados depois de gravados; compare com a planilha original.</source>
        <translation>&quot;%1&quot;: the workbook&apos;s rows or filters were edited after it was written; compare with the original workbook.</translation>
    </message>
</context>
</TS>
