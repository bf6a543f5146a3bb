<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>korva::BandRenderer</name>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>korva::CompiledReport</name>
    <message>
        <source>O campo &quot;%1&quot; não existe no pipeline &quot;%2&quot; (componente &quot;%3&quot;).</source>
        <translation>Field &quot;%1&quot; does not exist in pipeline &quot;%2&quot; (component &quot;%3&quot;).</translation>
    </message>
    <message>
        <source>O pipeline &quot;%1&quot; não foi declarado no relatório.</source>
        <translation>Pipeline &quot;%1&quot; is not declared in the report.</translation>
    </message>
    <message>
        <source>O pipeline &quot;%1&quot; não tem dados ligados.</source>
        <translation>Pipeline &quot;%1&quot; has no data attached.</translation>
    </message>
    <message>
        <source>O evento &quot;%1&quot; não tem tratador.</source>
        <translation>Event &quot;%1&quot; has no handler.</translation>
    </message>
    <message>
        <source>O componente &quot;%1&quot; lê o campo &quot;%2&quot;, mas o relatório não tem pipeline de dados.</source>
        <translation>Component &quot;%1&quot; reads field &quot;%2&quot;, but the report has no data pipeline.</translation>
    </message>
    <message>
        <source>A soma &quot;%1&quot; reinicia no grupo &quot;%2&quot;, que não existe.</source>
        <translation>Sum &quot;%1&quot; resets on group &quot;%2&quot;, which does not exist.</translation>
    </message>
    <message>
        <source>O sub-relatório &quot;%1&quot; não pode ficar no cabeçalho ou no rodapé da página.</source>
        <translation>Sub-report &quot;%1&quot; cannot be in the page header or page footer.</translation>
    </message>
    <message>
        <source>O grupo &quot;%1&quot; quebra pelo campo &quot;%2&quot;, que não existe no pipeline &quot;%3&quot;.</source>
        <translation>Group &quot;%1&quot; breaks on field &quot;%2&quot;, which does not exist in pipeline &quot;%3&quot;.</translation>
    </message>
</context>
<context>
    <name>korva::KeySegmentCursor</name>
    <message>
        <source>Campo &quot;%1&quot; não existe nos dados.</source>
        <translation>Field &quot;%1&quot; does not exist in the data.</translation>
    </message>
</context>
<context>
    <name>korva::KeyedRowsCursor</name>
    <message>
        <source>O campo &quot;%1&quot; não existe nas linhas lidas.</source>
        <translation>Field &quot;%1&quot; does not exist in the rows read.</translation>
    </message>
</context>
<context>
    <name>korva::LayoutReader</name>
    <message>
        <source>texto inesperado fora de atributo</source>
        <translation>unexpected text outside an attribute</translation>
    </message>
    <message>
        <source>XML inválido: %1</source>
        <translation>invalid XML: %1</translation>
    </message>
    <message>
        <source>atributo desconhecido &quot;%1&quot; em &lt;%2&gt;</source>
        <translation>unknown attribute &quot;%1&quot; in &lt;%2&gt;</translation>
    </message>
    <message>
        <source>atributo obrigatório &quot;%1&quot; ausente em &lt;%2&gt;</source>
        <translation>required attribute &quot;%1&quot; missing in &lt;%2&gt;</translation>
    </message>
    <message>
        <source>valor inválido &quot;%1&quot; no atributo &quot;%2&quot;</source>
        <translation>invalid value &quot;%1&quot; in attribute &quot;%2&quot;</translation>
    </message>
    <message>
        <source>nome &quot;%1&quot; repetido</source>
        <translation>name &quot;%1&quot; repeated</translation>
    </message>
    <message>
        <source>elemento inesperado &lt;%1&gt;</source>
        <translation>unexpected element &lt;%1&gt;</translation>
    </message>
    <message>
        <source>o arquivo não contém um relatório</source>
        <translation>the file contains no report</translation>
    </message>
    <message>
        <source>o elemento raiz deve ser &lt;report&gt;, não &lt;%1&gt;</source>
        <translation>the root element must be &lt;report&gt;, not &lt;%1&gt;</translation>
    </message>
    <message>
        <source>largura e altura só valem com paper=&quot;custom&quot;</source>
        <translation>width and height only apply with paper=&quot;custom&quot;</translation>
    </message>
    <message>
        <source>elemento &lt;margins&gt; repetido</source>
        <translation>element &lt;margins&gt; repeated</translation>
    </message>
    <message>
        <source>pipeline &quot;%1&quot; repetido</source>
        <translation>pipeline &quot;%1&quot; repeated</translation>
    </message>
    <message>
        <source>banda &quot;%1&quot; repetida</source>
        <translation>band &quot;%1&quot; repeated</translation>
    </message>
    <message>
        <source>elemento desconhecido &lt;%1&gt;</source>
        <translation>unknown element &lt;%1&gt;</translation>
    </message>
    <message>
        <source>um sub-relatório não pode conter outro</source>
        <translation>a sub-report cannot contain another</translation>
    </message>
    <message>
        <source>um memo tem texto ou campo, não os dois</source>
        <translation>a memo has a text or a field, not both</translation>
    </message>
    <message>
        <source>imagem &quot;%1&quot; não pôde ser lida</source>
        <translation>image &quot;%1&quot; could not be read</translation>
    </message>
    <message>
        <source>o pipeline &quot;%1&quot; não foi declarado</source>
        <translation>pipeline &quot;%1&quot; is not declared</translation>
    </message>
    <message>
        <source>o componente &quot;%1&quot; não existe</source>
        <translation>component &quot;%1&quot; does not exist</translation>
    </message>
    <message>
        <source>o grupo &quot;%1&quot; não existe</source>
        <translation>group &quot;%1&quot; does not exist</translation>
    </message>
    <message>
        <source>um sub-relatório só tem bandas title, detail e summary</source>
        <translation>a sub-report only has title, detail and summary bands</translation>
    </message>
    <message>
        <source>elemento &lt;%1&gt; repetido</source>
        <translation>element &lt;%1&gt; repeated</translation>
    </message>
    <message>
        <source>o pipeline de dados &quot;%1&quot; não foi declarado</source>
        <translation>data pipeline &quot;%1&quot; is not declared</translation>
    </message>
    <message>
        <source>grupos precisam do pipeline de dados do relatório</source>
        <translation>groups need the report&apos;s data pipeline</translation>
    </message>
    <message>
        <source>não foi possível abrir o arquivo: %1</source>
        <translation>the file could not be opened: %1</translation>
    </message>
</context>
<context>
    <name>korva::PageSpool</name>
    <message>
        <source>Não foi possível guardar as páginas do relatório em um arquivo temporário: %1</source>
        <translation>Could not keep the report&apos;s pages in a temporary file: %1</translation>
    </message>
    <message>
        <source>Não foi possível ler as páginas guardadas do relatório.</source>
        <translation>Could not read back the report&apos;s kept pages.</translation>
    </message>
</context>
<context>
    <name>korva::PdfOutput</name>
    <message>
        <source>Não foi possível criar o arquivo &quot;%1&quot;: %2</source>
        <translation>The file &quot;%1&quot; could not be created: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;.</source>
        <translation>The file &quot;%1&quot; could not be written.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>The file &quot;%1&quot; could not be written: %2</translation>
    </message>
</context>
<context>
    <name>korva::PngOutput</name>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>The file &quot;%1&quot; could not be written: %2</translation>
    </message>
</context>
<context>
    <name>korva::Report</name>
    <message>
        <source>O relatório &quot;%1&quot; não tem a banda &quot;%2&quot;.</source>
        <translation>Report &quot;%1&quot; has no band &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>O relatório &quot;%1&quot; não tem o componente &quot;%2&quot;.</source>
        <translation>Report &quot;%1&quot; has no component &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>O relatório &quot;%1&quot; não tem o grupo &quot;%2&quot;.</source>
        <translation>Report &quot;%1&quot; has no group &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>korva::ReportGenerator</name>
    <message>
        <source>O pipeline &quot;%1&quot; não está em uso no relatório.</source>
        <translation>Pipeline &quot;%1&quot; is not in use in the report.</translation>
    </message>
    <message>
        <source>O campo &quot;%1&quot; não existe no pipeline &quot;%2&quot;.</source>
        <translation>Field &quot;%1&quot; does not exist in pipeline &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>korva::SplitPdfOutput</name>
    <message>
        <source>O relatório não tem dados.</source>
        <translation>The report has no data.</translation>
    </message>
    <message>
        <source>Dois grupos dariam o mesmo arquivo &quot;%1&quot;.</source>
        <translation>Two groups would give the same file &quot;%1&quot;.</translation>
    </message>
</context>
</TS>
