<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>korva::TF_RFaturamentoLiquidoComissaoMotorista</name>
    <message><source>Relatório de Faturamento Liquido para Comissão</source><translation>Informe de Facturación Neta para Comisión</translation></message>
</context>
</TS>
