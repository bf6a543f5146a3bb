<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>korva::FittedWorkbookWriter</name>
    <message>
        <source>Foram pedidas %1 colunas, mas a consulta tem %2.</source>
        <translation>Se pidieron %1 columnas, pero la consulta tiene %2.</translation>
    </message>
    <message>
        <source>A consulta tem mais colunas do que cabem em uma planilha.</source>
        <translation>La consulta tiene más columnas de las que caben en una hoja de cálculo.</translation>
    </message>
</context>
<context>
    <name>korva::WorkbookFile</name>
    <message>
        <source>Caminho inválido: &quot;%1&quot;.</source>
        <translation>Ruta inválida: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo &quot;%1&quot;.</source>
        <translation>No se pudo crear el archivo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>No se pudo guardar el archivo &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>korva::WorkbookReader</name>
    <message>
        <source>O arquivo &quot;%1&quot; não existe.</source>
        <translation>El archivo &quot;%1&quot; no existe.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é uma planilha .xlsx (não é um arquivo zip).</source>
        <translation>&quot;%1&quot; no es una hoja de cálculo .xlsx (no es un archivo zip).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é uma planilha .xlsx legível.</source>
        <translation>&quot;%1&quot; no es una hoja de cálculo .xlsx legible.</translation>
    </message>
    <message>
        <source>A planilha &quot;%1&quot; não tem linha de títulos.</source>
        <translation>La hoja de cálculo &quot;%1&quot; no tiene fila de títulos.</translation>
    </message>
    <message>
        <source>As linhas da planilha &quot;%1&quot; não podem ser lidas.</source>
        <translation>No se pueden leer las filas de la hoja de cálculo &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>korva::WorkbookWriter</name>
    <message>
        <source>A consulta tem mais linhas do que cabem em uma planilha (%1).</source>
        <translation>La consulta tiene más filas de las que caben en una hoja de cálculo (%1).</translation>
    </message>
    <message>
        <source>Nome de planilha inválido: &quot;%1&quot;.</source>
        <translation>Nombre de hoja inválido: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>A consulta tem mais colunas do que cabem em uma planilha.</source>
        <translation>La consulta tiene más columnas de las que caben en una hoja de cálculo.</translation>
    </message>
    <message>
        <source>A consulta não está aberta.</source>
        <translation>La consulta no está abierta.</translation>
    </message>
</context>
</TS>
