<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>korva::BandRenderer</name>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>korva::CompiledReport</name>
    <message>
        <source>O campo &quot;%1&quot; não existe no pipeline &quot;%2&quot; (componente &quot;%3&quot;).</source>
        <translation>El campo &quot;%1&quot; no existe en el pipeline &quot;%2&quot; (componente &quot;%3&quot;).</translation>
    </message>
    <message>
        <source>O pipeline &quot;%1&quot; não foi declarado no relatório.</source>
        <translation>El pipeline &quot;%1&quot; no fue declarado en el informe.</translation>
    </message>
    <message>
        <source>O pipeline &quot;%1&quot; não tem dados ligados.</source>
        <translation>El pipeline &quot;%1&quot; no tiene datos vinculados.</translation>
    </message>
    <message>
        <source>O evento &quot;%1&quot; não tem tratador.</source>
        <translation>El evento &quot;%1&quot; no tiene manejador.</translation>
    </message>
    <message>
        <source>O componente &quot;%1&quot; lê o campo &quot;%2&quot;, mas o relatório não tem pipeline de dados.</source>
        <translation>El componente &quot;%1&quot; lee el campo &quot;%2&quot;, pero el informe no tiene pipeline de datos.</translation>
    </message>
    <message>
        <source>A soma &quot;%1&quot; reinicia no grupo &quot;%2&quot;, que não existe.</source>
        <translation>La suma &quot;%1&quot; se reinicia en el grupo &quot;%2&quot;, que no existe.</translation>
    </message>
    <message>
        <source>O sub-relatório &quot;%1&quot; não pode ficar no cabeçalho ou no rodapé da página.</source>
        <translation>El subinforme &quot;%1&quot; no puede estar en el encabezado o en el pie de página.</translation>
    </message>
    <message>
        <source>O grupo &quot;%1&quot; quebra pelo campo &quot;%2&quot;, que não existe no pipeline &quot;%3&quot;.</source>
        <translation>El grupo &quot;%1&quot; corta por el campo &quot;%2&quot;, que no existe en el pipeline &quot;%3&quot;.</translation>
    </message>
</context>
<context>
    <name>korva::KeySegmentCursor</name>
    <message>
        <source>Campo &quot;%1&quot; não existe nos dados.</source>
        <translation>El campo &quot;%1&quot; no existe en los datos.</translation>
    </message>
</context>
<context>
    <name>korva::KeyedRowsCursor</name>
    <message>
        <source>O campo &quot;%1&quot; não existe nas linhas lidas.</source>
        <translation>El campo &quot;%1&quot; no existe en las filas leídas.</translation>
    </message>
</context>
<context>
    <name>korva::LayoutReader</name>
    <message>
        <source>texto inesperado fora de atributo</source>
        <translation>texto inesperado fuera de atributo</translation>
    </message>
    <message>
        <source>XML inválido: %1</source>
        <translation>XML inválido: %1</translation>
    </message>
    <message>
        <source>atributo desconhecido &quot;%1&quot; em &lt;%2&gt;</source>
        <translation>atributo desconocido &quot;%1&quot; en &lt;%2&gt;</translation>
    </message>
    <message>
        <source>atributo obrigatório &quot;%1&quot; ausente em &lt;%2&gt;</source>
        <translation>falta el atributo obligatorio &quot;%1&quot; en &lt;%2&gt;</translation>
    </message>
    <message>
        <source>valor inválido &quot;%1&quot; no atributo &quot;%2&quot;</source>
        <translation>valor inválido &quot;%1&quot; en el atributo &quot;%2&quot;</translation>
    </message>
    <message>
        <source>nome &quot;%1&quot; repetido</source>
        <translation>nombre &quot;%1&quot; repetido</translation>
    </message>
    <message>
        <source>elemento inesperado &lt;%1&gt;</source>
        <translation>elemento inesperado &lt;%1&gt;</translation>
    </message>
    <message>
        <source>o arquivo não contém um relatório</source>
        <translation>el archivo no contiene un informe</translation>
    </message>
    <message>
        <source>o elemento raiz deve ser &lt;report&gt;, não &lt;%1&gt;</source>
        <translation>el elemento raíz debe ser &lt;report&gt;, no &lt;%1&gt;</translation>
    </message>
    <message>
        <source>largura e altura só valem com paper=&quot;custom&quot;</source>
        <translation>ancho y alto solo valen con paper=&quot;custom&quot;</translation>
    </message>
    <message>
        <source>elemento &lt;margins&gt; repetido</source>
        <translation>elemento &lt;margins&gt; repetido</translation>
    </message>
    <message>
        <source>pipeline &quot;%1&quot; repetido</source>
        <translation>pipeline &quot;%1&quot; repetido</translation>
    </message>
    <message>
        <source>banda &quot;%1&quot; repetida</source>
        <translation>banda &quot;%1&quot; repetida</translation>
    </message>
    <message>
        <source>elemento desconhecido &lt;%1&gt;</source>
        <translation>elemento desconocido &lt;%1&gt;</translation>
    </message>
    <message>
        <source>um sub-relatório não pode conter outro</source>
        <translation>un subinforme no puede contener otro</translation>
    </message>
    <message>
        <source>um memo tem texto ou campo, não os dois</source>
        <translation>un memo tiene texto o campo, no ambos</translation>
    </message>
    <message>
        <source>imagem &quot;%1&quot; não pôde ser lida</source>
        <translation>no se pudo leer la imagen &quot;%1&quot;</translation>
    </message>
    <message>
        <source>o pipeline &quot;%1&quot; não foi declarado</source>
        <translation>el pipeline &quot;%1&quot; no fue declarado</translation>
    </message>
    <message>
        <source>o componente &quot;%1&quot; não existe</source>
        <translation>el componente &quot;%1&quot; no existe</translation>
    </message>
    <message>
        <source>o grupo &quot;%1&quot; não existe</source>
        <translation>el grupo &quot;%1&quot; no existe</translation>
    </message>
    <message>
        <source>um sub-relatório só tem bandas title, detail e summary</source>
        <translation>un subinforme solo tiene bandas title, detail y summary</translation>
    </message>
    <message>
        <source>elemento &lt;%1&gt; repetido</source>
        <translation>elemento &lt;%1&gt; repetido</translation>
    </message>
    <message>
        <source>o pipeline de dados &quot;%1&quot; não foi declarado</source>
        <translation>el pipeline de datos &quot;%1&quot; no fue declarado</translation>
    </message>
    <message>
        <source>grupos precisam do pipeline de dados do relatório</source>
        <translation>los grupos necesitan el pipeline de datos del informe</translation>
    </message>
    <message>
        <source>não foi possível abrir o arquivo: %1</source>
        <translation>no se pudo abrir el archivo: %1</translation>
    </message>
</context>
<context>
    <name>korva::PageSpool</name>
    <message>
        <source>Não foi possível guardar as páginas do relatório em um arquivo temporário: %1</source>
        <translation>No se pudieron guardar las páginas del informe en un archivo temporal: %1</translation>
    </message>
    <message>
        <source>Não foi possível ler as páginas guardadas do relatório.</source>
        <translation>No se pudieron leer las páginas guardadas del informe.</translation>
    </message>
</context>
<context>
    <name>korva::PdfOutput</name>
    <message>
        <source>Não foi possível criar o arquivo &quot;%1&quot;: %2</source>
        <translation>No se pudo crear el archivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;.</source>
        <translation>No se pudo guardar el archivo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>No se pudo guardar el archivo &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>korva::PngOutput</name>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>No se pudo guardar el archivo &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>korva::Report</name>
    <message>
        <source>O relatório &quot;%1&quot; não tem a banda &quot;%2&quot;.</source>
        <translation>El informe &quot;%1&quot; no tiene la banda &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>O relatório &quot;%1&quot; não tem o componente &quot;%2&quot;.</source>
        <translation>El informe &quot;%1&quot; no tiene el componente &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>O relatório &quot;%1&quot; não tem o grupo &quot;%2&quot;.</source>
        <translation>El informe &quot;%1&quot; no tiene el grupo &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>korva::ReportGenerator</name>
    <message>
        <source>O pipeline &quot;%1&quot; não está em uso no relatório.</source>
        <translation>El pipeline &quot;%1&quot; no está en uso en el informe.</translation>
    </message>
    <message>
        <source>O campo &quot;%1&quot; não existe no pipeline &quot;%2&quot;.</source>
        <translation>El campo &quot;%1&quot; no existe en el pipeline &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>korva::SplitPdfOutput</name>
    <message>
        <source>O relatório não tem dados.</source>
        <translation>El informe no tiene datos.</translation>
    </message>
    <message>
        <source>Dois grupos dariam o mesmo arquivo &quot;%1&quot;.</source>
        <translation>Dos grupos darían el mismo archivo &quot;%1&quot;.</translation>
    </message>
</context>
</TS>
