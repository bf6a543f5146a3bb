<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>korva::PageSpool</name>
    <message><source>Não foi possível guardar as páginas do relatório em um arquivo temporário: %1</source><translation>Could not keep the report's pages in a temporary file: %1</translation></message>
    <message><source>Não foi possível ler as páginas guardadas do relatório.</source><translation>Could not read back the report's kept pages.</translation></message>
</context>
<context>
    <name>korva::BandRenderer</name>
    <message><source>Página %1 de %2</source><translation>Page %1 of %2</translation></message>
</context>
<context>
    <name>korva::CompiledReport</name>
    <message><source>O campo "%1" não existe no pipeline "%2" (componente "%3").</source><translation>Field "%1" does not exist in pipeline "%2" (component "%3").</translation></message>
    <message><source>O pipeline "%1" não foi declarado no relatório.</source><translation>Pipeline "%1" is not declared in the report.</translation></message>
    <message><source>O pipeline "%1" não tem dados ligados.</source><translation>Pipeline "%1" has no data attached.</translation></message>
    <message><source>O evento "%1" não tem tratador.</source><translation>Event "%1" has no handler.</translation></message>
    <message><source>O componente "%1" lê o campo "%2", mas o relatório não tem pipeline de dados.</source><translation>Component "%1" reads field "%2", but the report has no data pipeline.</translation></message>
    <message><source>A soma "%1" reinicia no grupo "%2", que não existe.</source><translation>Sum "%1" resets on group "%2", which does not exist.</translation></message>
    <message><source>O sub-relatório "%1" não pode ficar no cabeçalho ou no rodapé da página.</source><translation>Sub-report "%1" cannot be in the page header or page footer.</translation></message>
    <message><source>O grupo "%1" quebra pelo campo "%2", que não existe no pipeline "%3".</source><translation>Group "%1" breaks on field "%2", which does not exist in pipeline "%3".</translation></message>
</context>
<context>
    <name>korva::LayoutReader</name>
    <message><source>texto inesperado fora de atributo</source><translation>unexpected text outside an attribute</translation></message>
    <message><source>XML inválido: %1</source><translation>invalid XML: %1</translation></message>
    <message><source>atributo desconhecido "%1" em &lt;%2&gt;</source><translation>unknown attribute "%1" in &lt;%2&gt;</translation></message>
    <message><source>atributo obrigatório "%1" ausente em &lt;%2&gt;</source><translation>required attribute "%1" missing in &lt;%2&gt;</translation></message>
    <message><source>valor inválido "%1" no atributo "%2"</source><translation>invalid value "%1" in attribute "%2"</translation></message>
    <message><source>nome "%1" repetido</source><translation>name "%1" repeated</translation></message>
    <message><source>elemento inesperado &lt;%1&gt;</source><translation>unexpected element &lt;%1&gt;</translation></message>
    <message><source>o arquivo não contém um relatório</source><translation>the file contains no report</translation></message>
    <message><source>o elemento raiz deve ser &lt;report&gt;, não &lt;%1&gt;</source><translation>the root element must be &lt;report&gt;, not &lt;%1&gt;</translation></message>
    <message><source>largura e altura só valem com paper="custom"</source><translation>width and height only apply with paper="custom"</translation></message>
    <message><source>elemento &lt;margins&gt; repetido</source><translation>element &lt;margins&gt; repeated</translation></message>
    <message><source>pipeline "%1" repetido</source><translation>pipeline "%1" repeated</translation></message>
    <message><source>banda "%1" repetida</source><translation>band "%1" repeated</translation></message>
    <message><source>elemento desconhecido &lt;%1&gt;</source><translation>unknown element &lt;%1&gt;</translation></message>
    <message><source>um sub-relatório não pode conter outro</source><translation>a sub-report cannot contain another</translation></message>
    <message><source>um memo tem texto ou campo, não os dois</source><translation>a memo has a text or a field, not both</translation></message>
    <message><source>imagem "%1" não pôde ser lida</source><translation>image "%1" could not be read</translation></message>
    <message><source>o pipeline "%1" não foi declarado</source><translation>pipeline "%1" is not declared</translation></message>
    <message><source>o componente "%1" não existe</source><translation>component "%1" does not exist</translation></message>
    <message><source>o grupo "%1" não existe</source><translation>group "%1" does not exist</translation></message>
    <message><source>um sub-relatório só tem bandas title, detail e summary</source><translation>a sub-report only has title, detail and summary bands</translation></message>
    <message><source>elemento &lt;%1&gt; repetido</source><translation>element &lt;%1&gt; repeated</translation></message>
    <message><source>o pipeline de dados "%1" não foi declarado</source><translation>data pipeline "%1" is not declared</translation></message>
    <message><source>grupos precisam do pipeline de dados do relatório</source><translation>groups need the report's data pipeline</translation></message>
    <message><source>não foi possível abrir o arquivo: %1</source><translation>the file could not be opened: %1</translation></message>
</context>
<context>
    <name>korva::OutputSet</name>
    <message><source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source><translation>Could not write the file &quot;%1&quot;: %2</translation></message>
    <message><source>O arquivo &quot;%1&quot; foi pedido duas vezes.</source><translation>The file &quot;%1&quot; was requested twice.</translation></message>
    <message><source>&quot;%1&quot; é uma pasta, não um arquivo.</source><translation>&quot;%1&quot; is a folder, not a file.</translation></message>
    <message><source>&quot;%1&quot; não é uma pasta.</source><translation>&quot;%1&quot; is not a folder.</translation></message>
</context>
<context>
    <name>korva::PdfOutput</name>
    <message><source>Não foi possível criar o arquivo "%1": %2</source><translation>The file "%1" could not be created: %2</translation></message>
    <message><source>Não foi possível gravar o arquivo "%1".</source><translation>The file "%1" could not be written.</translation></message>
    <message><source>Não foi possível gravar o arquivo "%1": %2</source><translation>The file "%1" could not be written: %2</translation></message>
</context>
<context>
    <name>korva::PngOutput</name>
    <message><source>Não foi possível gravar o arquivo "%1": %2</source><translation>The file "%1" could not be written: %2</translation></message>
</context>
<context>
    <name>korva::Report</name>
    <message><source>O relatório "%1" não tem a banda "%2".</source><translation>Report "%1" has no band "%2".</translation></message>
    <message><source>O relatório "%1" não tem o componente "%2".</source><translation>Report "%1" has no component "%2".</translation></message>
    <message><source>O relatório "%1" não tem o grupo "%2".</source><translation>Report "%1" has no group "%2".</translation></message>
</context>
<context>
    <name>korva::ReportGenerator</name>
    <message><source>O pipeline "%1" não está em uso no relatório.</source><translation>Pipeline "%1" is not in use in the report.</translation></message>
    <message><source>O campo "%1" não existe no pipeline "%2".</source><translation>Field "%1" does not exist in pipeline "%2".</translation></message>
</context>
</TS>
