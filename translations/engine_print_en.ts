<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>korva::PrinterOutput</name>
    <message>
        <source>Não foi possível imprimir em &quot;%1&quot;.</source>
        <translation>Could not print to &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>(nenhuma impressora)</source>
        <translation>(no printer)</translation>
    </message>
</context>
</TS>
