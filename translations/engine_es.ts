<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>korva::PageSpool</name>
    <message><source>Não foi possível guardar as páginas do relatório em um arquivo temporário: %1</source><translation>No se pudieron guardar las páginas del informe en un archivo temporal: %1</translation></message>
    <message><source>Não foi possível ler as páginas guardadas do relatório.</source><translation>No se pudieron leer las páginas guardadas del informe.</translation></message>
</context>
<context>
    <name>korva::BandRenderer</name>
    <message><source>Página %1 de %2</source><translation>Página %1 de %2</translation></message>
</context>
<context>
    <name>korva::CompiledReport</name>
    <message><source>O campo "%1" não existe no pipeline "%2" (componente "%3").</source><translation>El campo "%1" no existe en el pipeline "%2" (componente "%3").</translation></message>
    <message><source>O pipeline "%1" não foi declarado no relatório.</source><translation>El pipeline "%1" no fue declarado en el informe.</translation></message>
    <message><source>O pipeline "%1" não tem dados ligados.</source><translation>El pipeline "%1" no tiene datos vinculados.</translation></message>
    <message><source>O evento "%1" não tem tratador.</source><translation>El evento "%1" no tiene manejador.</translation></message>
    <message><source>O componente "%1" lê o campo "%2", mas o relatório não tem pipeline de dados.</source><translation>El componente "%1" lee el campo "%2", pero el informe no tiene pipeline de datos.</translation></message>
    <message><source>A soma "%1" reinicia no grupo "%2", que não existe.</source><translation>La suma "%1" se reinicia en el grupo "%2", que no existe.</translation></message>
    <message><source>O sub-relatório "%1" não pode ficar no cabeçalho ou no rodapé da página.</source><translation>El subinforme "%1" no puede estar en el encabezado o en el pie de página.</translation></message>
    <message><source>O grupo "%1" quebra pelo campo "%2", que não existe no pipeline "%3".</source><translation>El grupo "%1" corta por el campo "%2", que no existe en el pipeline "%3".</translation></message>
</context>
<context>
    <name>korva::LayoutReader</name>
    <message><source>texto inesperado fora de atributo</source><translation>texto inesperado fuera de atributo</translation></message>
    <message><source>XML inválido: %1</source><translation>XML inválido: %1</translation></message>
    <message><source>atributo desconhecido "%1" em &lt;%2&gt;</source><translation>atributo desconocido "%1" en &lt;%2&gt;</translation></message>
    <message><source>atributo obrigatório "%1" ausente em &lt;%2&gt;</source><translation>falta el atributo obligatorio "%1" en &lt;%2&gt;</translation></message>
    <message><source>valor inválido "%1" no atributo "%2"</source><translation>valor inválido "%1" en el atributo "%2"</translation></message>
    <message><source>nome "%1" repetido</source><translation>nombre "%1" repetido</translation></message>
    <message><source>elemento inesperado &lt;%1&gt;</source><translation>elemento inesperado &lt;%1&gt;</translation></message>
    <message><source>o arquivo não contém um relatório</source><translation>el archivo no contiene un informe</translation></message>
    <message><source>o elemento raiz deve ser &lt;report&gt;, não &lt;%1&gt;</source><translation>el elemento raíz debe ser &lt;report&gt;, no &lt;%1&gt;</translation></message>
    <message><source>largura e altura só valem com paper="custom"</source><translation>ancho y alto solo valen con paper="custom"</translation></message>
    <message><source>elemento &lt;margins&gt; repetido</source><translation>elemento &lt;margins&gt; repetido</translation></message>
    <message><source>pipeline "%1" repetido</source><translation>pipeline "%1" repetido</translation></message>
    <message><source>banda "%1" repetida</source><translation>banda "%1" repetida</translation></message>
    <message><source>elemento desconhecido &lt;%1&gt;</source><translation>elemento desconocido &lt;%1&gt;</translation></message>
    <message><source>um sub-relatório não pode conter outro</source><translation>un subinforme no puede contener otro</translation></message>
    <message><source>um memo tem texto ou campo, não os dois</source><translation>un memo tiene texto o campo, no ambos</translation></message>
    <message><source>imagem "%1" não pôde ser lida</source><translation>no se pudo leer la imagen "%1"</translation></message>
    <message><source>o pipeline "%1" não foi declarado</source><translation>el pipeline "%1" no fue declarado</translation></message>
    <message><source>o componente "%1" não existe</source><translation>el componente "%1" no existe</translation></message>
    <message><source>o grupo "%1" não existe</source><translation>el grupo "%1" no existe</translation></message>
    <message><source>um sub-relatório só tem bandas title, detail e summary</source><translation>un subinforme solo tiene bandas title, detail y summary</translation></message>
    <message><source>elemento &lt;%1&gt; repetido</source><translation>elemento &lt;%1&gt; repetido</translation></message>
    <message><source>o pipeline de dados "%1" não foi declarado</source><translation>el pipeline de datos "%1" no fue declarado</translation></message>
    <message><source>grupos precisam do pipeline de dados do relatório</source><translation>los grupos necesitan el pipeline de datos del informe</translation></message>
    <message><source>não foi possível abrir o arquivo: %1</source><translation>no se pudo abrir el archivo: %1</translation></message>
</context>
<context>
    <name>korva::OutputSet</name>
    <message><source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source><translation>No se pudo grabar el archivo &quot;%1&quot;: %2</translation></message>
    <message><source>O arquivo &quot;%1&quot; foi pedido duas vezes.</source><translation>El archivo &quot;%1&quot; fue pedido dos veces.</translation></message>
    <message><source>&quot;%1&quot; é uma pasta, não um arquivo.</source><translation>&quot;%1&quot; es una carpeta, no un archivo.</translation></message>
    <message><source>&quot;%1&quot; não é uma pasta.</source><translation>&quot;%1&quot; no es una carpeta.</translation></message>
</context>
<context>
    <name>korva::PdfOutput</name>
    <message><source>Não foi possível criar o arquivo "%1": %2</source><translation>No se pudo crear el archivo "%1": %2</translation></message>
    <message><source>Não foi possível gravar o arquivo "%1".</source><translation>No se pudo grabar el archivo "%1".</translation></message>
    <message><source>Não foi possível gravar o arquivo "%1": %2</source><translation>No se pudo grabar el archivo "%1": %2</translation></message>
</context>
<context>
    <name>korva::PngOutput</name>
    <message><source>Não foi possível gravar o arquivo "%1": %2</source><translation>No se pudo grabar el archivo "%1": %2</translation></message>
</context>
<context>
    <name>korva::Report</name>
    <message><source>O relatório "%1" não tem a banda "%2".</source><translation>El informe "%1" no tiene la banda "%2".</translation></message>
    <message><source>O relatório "%1" não tem o componente "%2".</source><translation>El informe "%1" no tiene el componente "%2".</translation></message>
    <message><source>O relatório "%1" não tem o grupo "%2".</source><translation>El informe "%1" no tiene el grupo "%2".</translation></message>
</context>
<context>
    <name>korva::ReportGenerator</name>
    <message><source>O pipeline "%1" não está em uso no relatório.</source><translation>El pipeline "%1" no está en uso en el informe.</translation></message>
    <message><source>O campo "%1" não existe no pipeline "%2".</source><translation>El campo "%1" no existe en el pipeline "%2".</translation></message>
</context>
</TS>
