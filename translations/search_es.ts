<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
    <context>
        <name>TF_PesquisaGlobal</name>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal.ui" line="9" />
            <source>Pesquisa </source>
            <translation>Búsqueda </translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal.ui" line="34" />
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal.ui" line="43" />
            <source>&amp;Cancela</source>
            <translation>&amp;Cancelar</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal.ui" line="53" />
            <source>&amp;Tabela</source>
            <translation>&amp;Tabla</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal.ui" line="79" />
            <source>Modo de Pesquisa:</source>
            <translation>Modo de búsqueda:</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal.ui" line="87" />
            <source>Considera o conteúdo do campo para executar a pesquisa</source>
            <translation>Considera el contenido del campo para realizar la búsqueda</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal.ui" line="88" />
            <source>Conteúdo</source>
            <translation>Contenido</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal.ui" line="94" />
            <source>Considera o início do campo para executar a pesquisa</source>
            <translation>Considera el inicio del campo para realizar la búsqueda</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal.ui" line="95" />
            <source>Iniciado por</source>
            <translation>Comienza con</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal.ui" line="100" />
            <source>Considera o final do campo para executar a pesquisa</source>
            <translation>Considera el final del campo para realizar la búsqueda</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal.ui" line="101" />
            <source>Finalizado por</source>
            <translation>Termina con</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal.ui" line="117" />
            <source>&amp;Pesquisar</source>
            <translation>&amp;Buscar</translation>
        </message>
    </context>
    <context>
        <name>TF_PesquisaGlobal2</name>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal2.ui" line="9" />
            <source>Pesquisa </source>
            <translation>Búsqueda </translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal2.ui" line="34" />
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal2.ui" line="43" />
            <source>&amp;Cancela</source>
            <translation>&amp;Cancelar</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal2.ui" line="53" />
            <source>&amp;Tabela</source>
            <translation>&amp;Tabla</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal2.ui" line="94" />
            <source>&amp;Pesquisar</source>
            <translation>&amp;Buscar</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal2.ui" line="103" />
            <source>&amp;Maiúsculas</source>
            <translation>&amp;Mayúsculas</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal2.ui" line="109" />
            <source>Mi&amp;núsculas</source>
            <translation>Mi&amp;núsculas</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal2.ui" line="114" />
            <source>&amp;Idêntico</source>
            <translation>&amp;Idéntico</translation>
        </message>
    </context>
    <context>
        <name>TF_PesquisaGlobal5</name>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal5.ui" line="9" />
            <source>Pesquisa </source>
            <translation>Búsqueda </translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal5.ui" line="34" />
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal5.ui" line="43" />
            <source>&amp;Cancela</source>
            <translation>&amp;Cancelar</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal5.ui" line="53" />
            <source>&amp;Tabela</source>
            <translation>&amp;Tabla</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal5.ui" line="61" />
            <source>Localiza um registro</source>
            <translation>Localiza un registro</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal5.ui" line="62" />
            <source>&amp;Localizar</source>
            <translation>&amp;Localizar</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal5.ui" line="108" />
            <source>&amp;Maiúsculas</source>
            <translation>&amp;Mayúsculas</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal5.ui" line="114" />
            <source>Mi&amp;núsculas</source>
            <translation>Mi&amp;núsculas</translation>
        </message>
        <message>
            <location filename="../layouts/search/C_PesquisaGlobal5.ui" line="119" />
            <source>&amp;Idêntico</source>
            <translation>&amp;Idéntico</translation>
        </message>
    </context>
    <context>
        <name>korva::SearchOperators</name>
        <message>
            <location filename="../search/SearchDialogBase.cpp" line="24" />
            <source>Contendo</source>
            <translation>Contiene</translation>
        </message>
        <message>
            <location filename="../search/SearchDialogBase.cpp" line="25" />
            <source>Iniciado</source>
            <translation>Comienza</translation>
        </message>
        <message>
            <location filename="../search/SearchDialogBase.cpp" line="26" />
            <source>Finalizado</source>
            <translation>Termina</translation>
        </message>
    </context>
    <context>
        <name>korva::SearchStatement</name>
        <message>
            <location filename="../search/SearchStatement.cpp" line="133" />
            <source>Operador de pesquisa desconhecido: "%1".</source>
            <translation>Operador de búsqueda desconocido: "%1".</translation>
        </message>
    </context>
    <context>
        <name>korva::TF_PesquisaGlobal</name>
        <message>
            <location filename="../search/C_PesquisaGlobal.cpp" line="119" />
            <source>Erro no filtro!</source>
            <translation>¡Error en el filtro!</translation>
        </message>
        <message>
            <location filename="../search/C_PesquisaGlobal.cpp" line="129" />
            <source>&amp;Pesquisar</source>
            <translation>&amp;Buscar</translation>
        </message>
        <message>
            <location filename="../search/C_PesquisaGlobal.cpp" line="130" />
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <location filename="../search/C_PesquisaGlobal.cpp" line="131" />
            <source>Cancela</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <location filename="../search/C_PesquisaGlobal.cpp" line="132" />
            <source>&amp;Localizar</source>
            <translation>&amp;Localizar</translation>
        </message>
    </context>
    <context>
        <name>korva::TF_PesquisaGlobal2</name>
        <message>
            <location filename="../search/C_PesquisaGlobal2.cpp" line="113" />
            <source>&amp;Pesquisar</source>
            <translation>&amp;Buscar</translation>
        </message>
        <message>
            <location filename="../search/C_PesquisaGlobal2.cpp" line="114" />
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <location filename="../search/C_PesquisaGlobal2.cpp" line="115" />
            <source>Cancela</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <location filename="../search/C_PesquisaGlobal2.cpp" line="116" />
            <source>&amp;Localizar</source>
            <translation>&amp;Localizar</translation>
        </message>
    </context>
    <context>
        <name>korva::TF_PesquisaGlobal5</name>
        <message>
            <location filename="../search/C_PesquisaGlobal5.cpp" line="148" />
            <source>&amp;Localizar</source>
            <translation>&amp;Localizar</translation>
        </message>
        <message>
            <location filename="../search/C_PesquisaGlobal5.cpp" line="149" />
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <location filename="../search/C_PesquisaGlobal5.cpp" line="150" />
            <source>Cancela</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <location filename="../search/C_PesquisaGlobal5.cpp" line="151" />
            <source>Localizar</source>
            <translation>Localizar</translation>
        </message>
    </context>
</TS>
