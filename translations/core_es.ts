<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>korva::DatabaseComponent</name>
    <message>
        <source>Banco de dados &quot;%1&quot; não conectado.</source>
        <translation>Base de datos &quot;%1&quot; no conectada.</translation>
    </message>
    <message>
        <source>A conexão recebida não está aberta.</source>
        <translation>La conexión recibida no está abierta.</translation>
    </message>
    <message>
        <source>Nenhuma forma de conexão configurada para &quot;%1&quot;.</source>
        <translation>Ninguna forma de conexión configurada para &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Não é possível alterar os parâmetros de uma base de dados conectada.</source>
        <translation>No es posible cambiar los parámetros de una base de datos conectada.</translation>
    </message>
</context>
<context>
    <name>korva::DatabaseFailure</name>
    <message>
        <source>A conexão com o banco de dados foi perdida (%1).</source>
        <translation>Se perdió la conexión con la base de datos (%1).</translation>
    </message>
    <message>
        <source>Os dados estão bloqueados por outra sessão: a espera passou de %1 s. Tente de novo quando a outra sessão terminar.</source>
        <translation>Los datos están bloqueados por otra sesión: la espera superó %1 s. Inténtelo de nuevo cuando la otra sesión termine.</translation>
    </message>
    <message>
        <source>A consulta foi cancelada.</source>
        <translation>La consulta fue cancelada.</translation>
    </message>
</context>
<context>
    <name>korva::OutputSet</name>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>No se pudo guardar el archivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; foi pedido duas vezes.</source>
        <translation>El archivo &quot;%1&quot; fue pedido dos veces.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; é uma pasta, não um arquivo.</source>
        <translation>&quot;%1&quot; es una carpeta, no un archivo.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é uma pasta.</source>
        <translation>&quot;%1&quot; no es una carpeta.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um arquivo comum.</source>
        <translation>&quot;%1&quot; no es un archivo común.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; não foi substituído: o arquivo anterior não pode ser guardado até o fim da gravação (%2).</source>
        <translation>El archivo &quot;%1&quot; no fue reemplazado: el archivo anterior no puede conservarse hasta el final de la grabación (%2).</translation>
    </message>
    <message>
        <source>A pasta &quot;%1&quot; está sendo gravada por outro processo; a gravação desistiu após esperar %2 s.</source>
        <translation>Otro proceso está guardando en la carpeta &quot;%1&quot;; se desistió de guardar tras esperar %2 s.</translation>
    </message>
    <message>
        <source>A pasta &quot;%1&quot; não pôde ser travada para a gravação: %2</source>
        <translation>No se pudo bloquear la carpeta &quot;%1&quot; para guardar: %2</translation>
    </message>
</context>
<context>
    <name>korva::PostgresCursor</name>
    <message>
        <source>Conexão PostgreSQL sem acesso nativo (%1).</source>
        <translation>Conexión PostgreSQL sin acceso nativo (%1).</translation>
    </message>
    <message>
        <source>A biblioteca libpq do driver PostgreSQL não está carregada.</source>
        <translation>La biblioteca libpq del controlador PostgreSQL no está cargada.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida.</source>
        <translation>Se perdió la conexión con la base de datos.</translation>
    </message>
</context>
<context>
    <name>korva::Query</name>
    <message>
        <source>Banco de dados &quot;%1&quot; não encontrado.</source>
        <translation>Base de datos &quot;%1&quot; no encontrada.</translation>
    </message>
    <message>
        <source>Parâmetro &quot;%1&quot; sem valor.</source>
        <translation>Parámetro &quot;%1&quot; sin valor.</translation>
    </message>
    <message>
        <source>Um bloco de comandos não retorna linhas.</source>
        <translation>Un bloque de comandos no devuelve filas.</translation>
    </message>
    <message>
        <source>O comando não retorna linhas.</source>
        <translation>El comando no devuelve filas.</translation>
    </message>
    <message>
        <source>Campo &quot;%1&quot; não encontrado.</source>
        <translation>Campo &quot;%1&quot; no encontrado.</translation>
    </message>
</context>
</TS>
