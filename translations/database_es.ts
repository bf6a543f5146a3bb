<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>korva::db</name>
    <message>
        <source>Já existe uma conexão de banco de dados chamada &quot;%1&quot;.</source>
        <translation>Ya existe una conexión de base de datos llamada &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>O driver %1 do Qt não está instalado.</source>
        <translation>El controlador %1 de Qt no está instalado.</translation>
    </message>
    <message>
        <source>A pasta do banco de dados não existe: %1</source>
        <translation>La carpeta de la base de datos no existe: %1</translation>
    </message>
    <message>
        <source>A pasta %1 não contém um banco de dados KORVA completo: falta %2.</source>
        <translation>La carpeta %1 no contiene una base de datos KORVA completa: falta %2.</translation>
    </message>
    <message>
        <source>O driver SQLite não expõe sua conexão.</source>
        <translation>El controlador SQLite no expone su conexión.</translation>
    </message>
    <message>
        <source>Sem permissão de leitura no arquivo %1</source>
        <translation>Sin permiso de lectura en el archivo %1</translation>
    </message>
    <message>
        <source>Não foi possível abrir %1: %2</source>
        <translation>No se pudo abrir %1: %2</translation>
    </message>
    <message>
        <source>O banco de dados &quot;%1&quot; não contém o esquema do KORVA (falta %2).</source>
        <translation>La base de datos &quot;%1&quot; no contiene el esquema de KORVA (falta %2).</translation>
    </message>
    <message>
        <source>Valor não suportado para &quot;%1&quot; na conexão PostgreSQL.</source>
        <translation>Valor no admitido para &quot;%1&quot; en la conexión PostgreSQL.</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao PostgreSQL (%1): %2</source>
        <translation>No se pudo conectar a PostgreSQL (%1): %2</translation>
    </message>
    <message>
        <source>Servidor de banco de dados não reconhecido em SERVER NAME: &quot;%1&quot; (use sqlite:&lt;pasta&gt; ou postgres:&lt;conexão&gt;).</source>
        <translation>Servidor de base de datos no reconocido en SERVER NAME: &quot;%1&quot; (use sqlite:&lt;carpeta&gt; o postgres:&lt;conexión&gt;).</translation>
    </message>
</context>
<context>
    <name>korva::db::ConnInfo</name>
    <message>
        <source>Parâmetros de conexão PostgreSQL inválidos: %1 %2 (em &quot;%3&quot;)</source>
        <translation>Parámetros de conexión PostgreSQL inválidos: %1 %2 (en &quot;%3&quot;)</translation>
    </message>
    <message>
        <source>Parâmetros de conexão PostgreSQL inválidos: %1 (em &quot;%2&quot;)</source>
        <translation>Parámetros de conexión PostgreSQL inválidos: %1 (en &quot;%2&quot;)</translation>
    </message>
    <message>
        <source>endereço mal formado</source>
        <translation>dirección mal formada</translation>
    </message>
    <message>
        <source>opção desconhecida</source>
        <translation>opción desconocida</translation>
    </message>
    <message>
        <source>esperado &quot;=&quot; depois de</source>
        <translation>se esperaba &quot;=&quot; después de</translation>
    </message>
    <message>
        <source>palavra-chave desconhecida:</source>
        <translation>palabra clave desconocida:</translation>
    </message>
    <message>
        <source>aspas sem fechamento no valor de</source>
        <translation>comillas sin cerrar en el valor de</translation>
    </message>
</context>
</TS>
