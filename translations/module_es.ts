<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>korva::MessageService</name>
    <message><source>Informação</source><translation>Información</translation></message>
    <message><source>Aviso</source><translation>Advertencia</translation></message>
    <message><source>Erro</source><translation>Error</translation></message>
    <message><source>Confirmação</source><translation>Confirmar</translation></message>
</context>
<context>
    <name>korva::ModuleLifecycle</name>
    <message><source>Data/hora do servidor é muito diferente do computador local.</source><translation>La fecha/hora del servidor es muy diferente de la computadora local.</translation></message>
</context>
</TS>
