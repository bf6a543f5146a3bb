<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>korva::PrinterOutput</name>
    <message>
        <source>Não foi possível imprimir em &quot;%1&quot;.</source>
        <translation>No se pudo imprimir en &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>(nenhuma impressora)</source>
        <translation>(ninguna impresora)</translation>
    </message>
</context>
</TS>
