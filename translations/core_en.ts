<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>korva::DatabaseComponent</name>
    <message>
        <source>Banco de dados &quot;%1&quot; não conectado.</source>
        <translation>Database &quot;%1&quot; is not connected.</translation>
    </message>
    <message>
        <source>A conexão recebida não está aberta.</source>
        <translation>The connection handed over is not open.</translation>
    </message>
    <message>
        <source>Nenhuma forma de conexão configurada para &quot;%1&quot;.</source>
        <translation>No way of connecting is configured for &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Não é possível alterar os parâmetros de uma base de dados conectada.</source>
        <translation>The parameters of a connected database cannot be changed.</translation>
    </message>
</context>
<context>
    <name>korva::DatabaseFailure</name>
    <message>
        <source>A conexão com o banco de dados foi perdida (%1).</source>
        <translation>The connection to the database was lost (%1).</translation>
    </message>
    <message>
        <source>Os dados estão bloqueados por outra sessão: a espera passou de %1 s. Tente de novo quando a outra sessão terminar.</source>
        <translation>The data is locked by another session: the wait went past %1 s. Try again when the other session has finished.</translation>
    </message>
    <message>
        <source>A consulta foi cancelada.</source>
        <translation>The query was cancelled.</translation>
    </message>
</context>
<context>
    <name>korva::OutputSet</name>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>The file &quot;%1&quot; could not be written: %2</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; foi pedido duas vezes.</source>
        <translation>The file &quot;%1&quot; was requested twice.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; é uma pasta, não um arquivo.</source>
        <translation>&quot;%1&quot; is a folder, not a file.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é uma pasta.</source>
        <translation>&quot;%1&quot; is not a folder.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um arquivo comum.</source>
        <translation>&quot;%1&quot; is not a regular file.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; não foi substituído: o arquivo anterior não pode ser guardado até o fim da gravação (%2).</source>
        <translation>The file &quot;%1&quot; was not replaced: the earlier file cannot be kept until the end of the commit (%2).</translation>
    </message>
    <message>
        <source>A pasta &quot;%1&quot; está sendo gravada por outro processo; a gravação desistiu após esperar %2 s.</source>
        <translation>Another process is writing to the folder &quot;%1&quot;; writing gave up after waiting %2 s.</translation>
    </message>
    <message>
        <source>A pasta &quot;%1&quot; não pôde ser travada para a gravação: %2</source>
        <translation>The folder &quot;%1&quot; could not be locked for writing: %2</translation>
    </message>
</context>
<context>
    <name>korva::PostgresCursor</name>
    <message>
        <source>Conexão PostgreSQL sem acesso nativo (%1).</source>
        <translation>PostgreSQL connection without native access (%1).</translation>
    </message>
    <message>
        <source>A biblioteca libpq do driver PostgreSQL não está carregada.</source>
        <translation>The libpq library of the PostgreSQL driver is not loaded.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida.</source>
        <translation>The connection to the database was lost.</translation>
    </message>
</context>
<context>
    <name>korva::Query</name>
    <message>
        <source>Banco de dados &quot;%1&quot; não encontrado.</source>
        <translation>Database &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>Parâmetro &quot;%1&quot; sem valor.</source>
        <translation>Parameter &quot;%1&quot; has no value.</translation>
    </message>
    <message>
        <source>Um bloco de comandos não retorna linhas.</source>
        <translation>A block of statements returns no rows.</translation>
    </message>
    <message>
        <source>O comando não retorna linhas.</source>
        <translation>The statement returns no rows.</translation>
    </message>
    <message>
        <source>Campo &quot;%1&quot; não encontrado.</source>
        <translation>Field &quot;%1&quot; not found.</translation>
    </message>
</context>
</TS>
