<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>korva::ChangesReport</name>
    <message><source>Diferenças desde o pagamento</source><translation>Diferencias desde el pago</translation></message>
    <message><source>Relatório de Faturamento Liquido para Comissão</source><translation>Informe de Facturación Neta para Comisión</translation></message>
    <message><source>CT-e</source><translation>CT-e</translation></message>
    <message><source>Viagem</source><translation>Viaje</translation></message>
    <message><source>Mudança</source><translation>Cambio</translation></message>
    <message><source>Coluna</source><translation>Columna</translation></message>
    <message><source>Valor pago</source><translation>Valor pagado</translation></message>
    <message><source>Valor atual</source><translation>Valor actual</translation></message>
    <message><source>Comissão paga</source><translation>Comisión pagada</translation></message>
    <message><source>Comissão atual</source><translation>Comisión actual</translation></message>
    <message><source>Diferença</source><translation>Diferencia</translation></message>
    <message><source>Base paga</source><translation>Base pagada</translation></message>
    <message><source>Base atual</source><translation>Base actual</translation></message>
    <message><source>Dedução paga</source><translation>Deducción pagada</translation></message>
    <message><source>Dedução atual</source><translation>Deducción actual</translation></message>
    <message><source>Gratif. paga</source><translation>Gratif. pagada</translation></message>
    <message><source>Gratif. atual</source><translation>Gratif. actual</translation></message>
    <message><source>Emissão:</source><translation>Emisión:</translation></message>
    <message><source>Nenhuma diferença desde o pagamento.</source><translation>Ninguna diferencia desde el pago.</translation></message>
    <message><source>Motoristas com diferenças: %1</source><translation>Conductores con diferencias: %1</translation></message>
    <message><source>Comissão paga: %1   Comissão atual: %2   Diferença: %3</source><translation>Comisión pagada: %1   Comisión actual: %2   Diferencia: %3</translation></message>
    <message><source>Linhas de CT-e: %1</source><translation>Líneas de CT-e: %1</translation></message>
    <message><source>Por Emissão</source><translation>Por Emisión</translation></message>
    <message><source>Por Saída</source><translation>Por Salida</translation></message>
    <message><source>Por Prestação Serviço</source><translation>Por Prestación de Servicio</translation></message>
    <message><source>Por Retorno</source><translation>Por Retorno</translation></message>
    <message><source>Empresa: %1</source><translation>Empresa: %1</translation></message>
    <message><source>Período: %1 a %2 - %3 - Documento Base: %4</source><translation>Período: %1 a %2 - %3 - Documento Base: %4</translation></message>
    <message><source>Cliente: %1   Viagem: %2   CT-e: %3</source><translation>Cliente: %1   Viaje: %2   CT-e: %3</translation></message>
    <message><source>Motorista: %1   Veículo: %2</source><translation>Conductor: %1   Vehículo: %2</translation></message>
    <message><source>Comparado com a planilha paga: %1</source><translation>Comparado con la planilla pagada: %1</translation></message>
    <message numerus="yes"><source>Diferenças desde o pagamento: %n motorista(s) com diferenças, diferença total de comissão %1, %2 linha(s) de CT-e.</source><translation><numerusform>Diferencias desde el pago: %n conductor con diferencias, diferencia total de comisión %1, %2 línea(s) de CT-e.</numerusform><numerusform>Diferencias desde el pago: %n conductores con diferencias, diferencia total de comisión %1, %2 línea(s) de CT-e.</numerusform></translation></message>
</context>
<context>
    <name>korva::MonthChanges</name>
    <message><source>incluído</source><translation>incluido</translation></message>
    <message><source>excluído</source><translation>excluido</translation></message>
    <message><source>alterado</source><translation>modificado</translation></message>
</context>
</TS>
