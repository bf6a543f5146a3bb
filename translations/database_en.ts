<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>korva::db</name>
    <message>
        <source>Já existe uma conexão de banco de dados chamada &quot;%1&quot;.</source>
        <translation>A database connection named &quot;%1&quot; already exists.</translation>
    </message>
    <message>
        <source>O driver %1 do Qt não está instalado.</source>
        <translation>The Qt driver %1 is not installed.</translation>
    </message>
    <message>
        <source>A pasta do banco de dados não existe: %1</source>
        <translation>The database folder does not exist: %1</translation>
    </message>
    <message>
        <source>A pasta %1 não contém um banco de dados KORVA completo: falta %2.</source>
        <translation>The folder %1 does not hold a complete KORVA database: %2 is missing.</translation>
    </message>
    <message>
        <source>O driver SQLite não expõe sua conexão.</source>
        <translation>The SQLite driver does not expose its connection.</translation>
    </message>
    <message>
        <source>Sem permissão de leitura no arquivo %1</source>
        <translation>No permission to read the file %1</translation>
    </message>
    <message>
        <source>Não foi possível abrir %1: %2</source>
        <translation>%1 could not be opened: %2</translation>
    </message>
    <message>
        <source>O banco de dados &quot;%1&quot; não contém o esquema do KORVA (falta %2).</source>
        <translation>The database &quot;%1&quot; does not hold the KORVA schema (%2 is missing).</translation>
    </message>
    <message>
        <source>Valor não suportado para &quot;%1&quot; na conexão PostgreSQL.</source>
        <translation>Unsupported value for &quot;%1&quot; in the PostgreSQL connection.</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao PostgreSQL (%1): %2</source>
        <translation>Could not connect to PostgreSQL (%1): %2</translation>
    </message>
    <message>
        <source>Servidor de banco de dados não reconhecido em SERVER NAME: &quot;%1&quot; (use sqlite:&lt;pasta&gt; ou postgres:&lt;conexão&gt;).</source>
        <translation>Database server not recognised in SERVER NAME: &quot;%1&quot; (use sqlite:&lt;folder&gt; or postgres:&lt;connection&gt;).</translation>
    </message>
</context>
<context>
    <name>korva::db::ConnInfo</name>
    <message>
        <source>Parâmetros de conexão PostgreSQL inválidos: %1 %2 (em &quot;%3&quot;)</source>
        <translation>Invalid PostgreSQL connection parameters: %1 %2 (in &quot;%3&quot;)</translation>
    </message>
    <message>
        <source>Parâmetros de conexão PostgreSQL inválidos: %1 (em &quot;%2&quot;)</source>
        <translation>Invalid PostgreSQL connection parameters: %1 (in &quot;%2&quot;)</translation>
    </message>
    <message>
        <source>endereço mal formado</source>
        <translation>malformed address</translation>
    </message>
    <message>
        <source>opção desconhecida</source>
        <translation>unknown option</translation>
    </message>
    <message>
        <source>esperado &quot;=&quot; depois de</source>
        <translation>&quot;=&quot; expected after</translation>
    </message>
    <message>
        <source>palavra-chave desconhecida:</source>
        <translation>unknown keyword:</translation>
    </message>
    <message>
        <source>aspas sem fechamento no valor de</source>
        <translation>unclosed quotes in the value of</translation>
    </message>
</context>
</TS>
