<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>korva::FittedWorkbookWriter</name>
    <message>
        <source>Foram pedidas %1 colunas, mas a consulta tem %2.</source>
        <translation>%1 columns were asked for, but the query has %2.</translation>
    </message>
    <message>
        <source>A consulta tem mais colunas do que cabem em uma planilha.</source>
        <translation>The query has more columns than fit in a worksheet.</translation>
    </message>
</context>
<context>
    <name>korva::WorkbookFile</name>
    <message>
        <source>Caminho inválido: &quot;%1&quot;.</source>
        <translation>Invalid path: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo &quot;%1&quot;.</source>
        <translation>The file &quot;%1&quot; could not be created.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>The file &quot;%1&quot; could not be written: %2</translation>
    </message>
</context>
<context>
    <name>korva::WorkbookReader</name>
    <message>
        <source>O arquivo &quot;%1&quot; não existe.</source>
        <translation>The file &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é uma planilha .xlsx (não é um arquivo zip).</source>
        <translation>&quot;%1&quot; is not an .xlsx workbook (it is not a zip file).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é uma planilha .xlsx legível.</source>
        <translation>&quot;%1&quot; is not a readable .xlsx workbook.</translation>
    </message>
    <message>
        <source>A planilha &quot;%1&quot; não tem linha de títulos.</source>
        <translation>The workbook &quot;%1&quot; has no title row.</translation>
    </message>
    <message>
        <source>As linhas da planilha &quot;%1&quot; não podem ser lidas.</source>
        <translation>The rows of the workbook &quot;%1&quot; cannot be read.</translation>
    </message>
</context>
<context>
    <name>korva::WorkbookWriter</name>
    <message>
        <source>A consulta tem mais linhas do que cabem em uma planilha (%1).</source>
        <translation>The query has more rows than fit in a worksheet (%1).</translation>
    </message>
    <message>
        <source>Nome de planilha inválido: &quot;%1&quot;.</source>
        <translation>Invalid worksheet name: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>A consulta tem mais colunas do que cabem em uma planilha.</source>
        <translation>The query has more columns than fit in a worksheet.</translation>
    </message>
    <message>
        <source>A consulta não está aberta.</source>
        <translation>The query is not open.</translation>
    </message>
</context>
</TS>
