<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>korva::batch::BatchRun</name>
    <message>
        <source>uma janela modal foi aberta e fechada: </source>
        <translation>se abrió y se cerró una ventana modal: </translation>
    </message>
    <message>
        <source>abrindo o relatório</source>
        <translation>abriendo el informe</translation>
    </message>
    <message>
        <source>--company %1: empresa não cadastrada ou sem permissão para o usuário da conexão.</source>
        <translation>--company %1: empresa no registrada o sin permiso para el usuario de la conexión.</translation>
    </message>
    <message>
        <source>consultando o banco de dados</source>
        <translation>consultando la base de datos</translation>
    </message>
    <message>
        <source>comparando com a planilha paga</source>
        <translation>comparando con la hoja de cálculo pagada</translation>
    </message>
    <message>
        <source>%1: %2 PDF por motorista</source>
        <translation>%1: %2 PDF por conductor</translation>
    </message>
</context>
<context>
    <name>korva::batch::ProgressLine</name>
    <message>
        <source>montando as páginas</source>
        <translation>componiendo las páginas</translation>
    </message>
    <message>
        <source>gravando</source>
        <translation>guardando</translation>
    </message>
    <message>
        <source>gravando a planilha</source>
        <translation>guardando la hoja de cálculo</translation>
    </message>
    <message numerus="yes">
        <source>, %n página(s)</source>
        <translation>
            <numerusform>, %n página</numerusform>
            <numerusform>, %n páginas</numerusform>
        </translation>
    </message>
    <message>
        <source>, %1 linhas na planilha</source>
        <translation>, %1 filas en la hoja de cálculo</translation>
    </message>
</context>
<context>
    <name>korva::batch::ReportOptions</name>
    <message>
        <source> (--help lista as opções)</source>
        <translation> (--help lista las opciones)</translation>
    </message>
    <message>
        <source>Cliente (CODIGO_ENTIDADE).</source>
        <translation>Cliente (CODIGO_ENTIDADE).</translation>
    </message>
    <message>
        <source>Viagem (ID_CTE_VIAGEM).</source>
        <translation>Viaje (ID_CTE_VIAGEM).</translation>
    </message>
    <message>
        <source>CT-e (ID_CTE).</source>
        <translation>CT-e (ID_CTE).</translation>
    </message>
    <message>
        <source>Apuração de gratificação (com --bonus).</source>
        <translation>Liquidación de la gratificación (con --bonus).</translation>
    </message>
    <message>
        <source>Motorista.</source>
        <translation>Conductor.</translation>
    </message>
    <message>
        <source>Veículo.</source>
        <translation>Vehículo.</translation>
    </message>
    <message>
        <source>--%1 deve ser %2 (recebido &quot;%3&quot;).</source>
        <translation>--%1 debe ser %2 (recibido &quot;%3&quot;).</translation>
    </message>
    <message>
        <source> ou </source>
        <translation> o </translation>
    </message>
    <message>
        <source>--%1 deve ser um número inteiro não negativo (recebido &quot;%2&quot;).</source>
        <translation>--%1 debe ser un número entero no negativo (recibido &quot;%2&quot;).</translation>
    </message>
    <message>
        <source>--%1 deve ser uma data válida DD/MM/AAAA (recebido &quot;%2&quot;).</source>
        <translation>--%1 debe ser una fecha válida DD/MM/AAAA (recibido &quot;%2&quot;).</translation>
    </message>
    <message>
        <source>--%1: &quot;%2&quot; é uma pasta, não um arquivo.</source>
        <translation>--%1: &quot;%2&quot; es una carpeta, no un archivo.</translation>
    </message>
    <message>
        <source>--%1 e --%2 indicam o mesmo arquivo &quot;%3&quot;.</source>
        <translation>--%1 y --%2 indican el mismo archivo &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>--%1: &quot;%2&quot; fica dentro da pasta de --%3 %4.</source>
        <translation>--%1: &quot;%2&quot; está dentro de la carpeta de --%3 %4.</translation>
    </message>
    <message>
        <source>--%1: &quot;%2&quot; não é uma pasta.</source>
        <translation>--%1: &quot;%2&quot; no es una carpeta.</translation>
    </message>
    <message>
        <source>Pasta do banco SQLite (seis arquivos).</source>
        <translation>Carpeta de la base de datos SQLite (seis archivos).</translation>
    </message>
    <message>
        <source>Conexão PostgreSQL (formato libpq ou URI).</source>
        <translation>Conexión PostgreSQL (formato libpq o URI).</translation>
    </message>
    <message>
        <source>Usuário da sessão SQLite (padrão KORVA).</source>
        <translation>Usuario de la sesión SQLite (por defecto KORVA).</translation>
    </message>
    <message>
        <source>Empresa (0: todas; padrão 0).</source>
        <translation>Empresa (0: todas; por defecto 0).</translation>
    </message>
    <message>
        <source>Início do período.</source>
        <translation>Inicio del período.</translation>
    </message>
    <message>
        <source>DD/MM/AAAA</source>
        <translation>DD/MM/AAAA</translation>
    </message>
    <message>
        <source>Fim do período.</source>
        <translation>Fin del período.</translation>
    </message>
    <message>
        <source>O mês anterior (last-month) ou o mês corrente até hoje (this-month), no lugar de --from e --to.</source>
        <translation>El mes anterior (last-month) o el mes en curso hasta hoy (this-month), en lugar de --from y --to.</translation>
    </message>
    <message>
        <source> 0: nenhum.</source>
        <translation> 0: ninguno.</translation>
    </message>
    <message>
        <source>Documento Base: cte (padrão) ou trip.</source>
        <translation>Documento Base: cte (por defecto) o trip.</translation>
    </message>
    <message>
        <source>Filtro Data: issue (padrão), departure, service, return.</source>
        <translation>Filtro Fecha: issue (por defecto), departure, service, return.</translation>
    </message>
    <message>
        <source>Modo: analytic (padrão) ou synthetic.</source>
        <translation>Modo: analytic (por defecto) o synthetic.</translation>
    </message>
    <message>
        <source>Imprimir Bônus.</source>
        <translation>Imprimir Bono.</translation>
    </message>
    <message>
        <source>Imprimir um Motorista por Página (analítico).</source>
        <translation>Imprimir un Conductor por Página (analítico).</translation>
    </message>
    <message>
        <source>Idioma: 1 português (padrão), 2 espanhol, 3 inglês.</source>
        <translation>Idioma: 1 portugués (por defecto), 2 español, 3 inglés.</translation>
    </message>
    <message>
        <source>Relatório em PDF.</source>
        <translation>Informe en PDF.</translation>
    </message>
    <message>
        <source>Relatório de bônus em PDF (com --bonus).</source>
        <translation>Informe de bonos en PDF (con --bonus).</translation>
    </message>
    <message>
        <source>Linhas da consulta do relatório em .xlsx.</source>
        <translation>Filas de la consulta del informe en .xlsx.</translation>
    </message>
    <message>
        <source>Linhas da consulta de bônus em .xlsx (com --bonus).</source>
        <translation>Filas de la consulta de bonos en .xlsx (con --bonus).</translation>
    </message>
    <message>
        <source>Uma imagem PNG por página do relatório nesta pasta.</source>
        <translation>Una imagen PNG por página del informe en esta carpeta.</translation>
    </message>
    <message>
        <source>O relatório analítico em um PDF por motorista nesta pasta (&quot;CODIGO - NOME.pdf&quot;).</source>
        <translation>El informe analítico en un PDF por conductor en esta carpeta (&quot;CODIGO - NOME.pdf&quot;).</translation>
    </message>
    <message>
        <source>Compara o mês com a planilha paga (gravada por --xlsx), com os filtros gravados nela.</source>
        <translation>Compara el mes con la hoja de cálculo pagada (guardada por --xlsx), con los filtros guardados en ella.</translation>
    </message>
    <message>
        <source>As diferenças desde o pagamento em .xlsx (com --compare).</source>
        <translation>Las diferencias desde el pago en .xlsx (con --compare).</translation>
    </message>
    <message>
        <source>As diferenças desde o pagamento em PDF (com --compare).</source>
        <translation>Las diferencias desde el pago en PDF (con --compare).</translation>
    </message>
    <message>
        <source>Sem a linha de progresso (só aparece num terminal).</source>
        <translation>Sin la línea de progreso (solo aparece en una terminal).</translation>
    </message>
    <message>
        <source>Esta ajuda.</source>
        <translation>Esta ayuda.</translation>
    </message>
    <message>
        <source>
Exemplo:
  korva-report --sqlite .run/demo-sqlite --company 9 --from 01/03/2026 --to 31/03/2026 --pdf marco.pdf
  korva-report --sqlite /srv/korva --period last-month --pdf /srv/relatorios/comissao.pdf
</source>
        <translation>
Ejemplo:
  korva-report --sqlite .run/demo-sqlite --company 9 --from 01/03/2026 --to 31/03/2026 --pdf marzo.pdf
  korva-report --sqlite /srv/korva --period last-month --pdf /srv/informes/comision.pdf
</translation>
    </message>
    <message>
        <source>argumento não esperado: %1</source>
        <translation>argumento no esperado: %1</translation>
    </message>
    <message>
        <source>informe --sqlite DIR ou --postgres CONNINFO (um dos dois).</source>
        <translation>indique --sqlite DIR o --postgres CONNINFO (uno de los dos).</translation>
    </message>
    <message>
        <source>--sqlite: a pasta &quot;%1&quot; não existe.</source>
        <translation>--sqlite: la carpeta &quot;%1&quot; no existe.</translation>
    </message>
    <message>
        <source>--period substitui --from e --to: informe um ou outro.</source>
        <translation>--period sustituye a --from y --to: indique uno u otro.</translation>
    </message>
    <message>
        <source>--period deve ser last-month ou this-month (recebido &quot;%1&quot;).</source>
        <translation>--period debe ser last-month o this-month (recibido &quot;%1&quot;).</translation>
    </message>
    <message>
        <source>ATENÇÃO: A Data Inicial não pode ser maior que a Data Final!</source>
        <translation>ATENCIÓN: ¡La fecha inicial no puede ser mayor que la fecha final!</translation>
    </message>
    <message>
        <source>--lang deve ser 1, 2 ou 3 (recebido &quot;%1&quot;).</source>
        <translation>--lang debe ser 1, 2 o 3 (recibido &quot;%1&quot;).</translation>
    </message>
    <message>
        <source>--%1 não pode ser usado com --bonus (a janela o desativa).</source>
        <translation>--%1 no se puede usar con --bonus (la ventana lo desactiva).</translation>
    </message>
    <message>
        <source>--%1 não pode ser usado com --bonus (o bônus usa Viagem e Retorno).</source>
        <translation>--%1 no se puede usar con --bonus (el bono usa Viaje y Retorno).</translation>
    </message>
    <message>
        <source>--assessment só vale com --bonus.</source>
        <translation>--assessment solo vale con --bonus.</translation>
    </message>
    <message>
        <source>--driver-per-page só vale para --mode analytic.</source>
        <translation>--driver-per-page solo vale para --mode analytic.</translation>
    </message>
    <message>
        <source>informe ao menos uma saída: --pdf, --xlsx, --png, --per-driver-pdf, --bonus-pdf, --bonus-xlsx ou --compare.</source>
        <translation>indique al menos una salida: --pdf, --xlsx, --png, --per-driver-pdf, --bonus-pdf, --bonus-xlsx o --compare.</translation>
    </message>
    <message>
        <source>--per-driver-pdf só vale para --mode analytic.</source>
        <translation>--per-driver-pdf solo vale para --mode analytic.</translation>
    </message>
    <message>
        <source>--changes-xlsx e --changes-pdf pedem --compare PAID.xlsx.</source>
        <translation>--changes-xlsx y --changes-pdf requieren --compare PAID.xlsx.</translation>
    </message>
    <message>
        <source>--bonus-pdf e --bonus-xlsx pedem --bonus.</source>
        <translation>--bonus-pdf y --bonus-xlsx requieren --bonus.</translation>
    </message>
    <message>
        <source>--%1 e --compare indicam o mesmo arquivo &quot;%2&quot;.</source>
        <translation>--%1 y --compare indican el mismo archivo &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>--%1 %2 não confere com a planilha paga &quot;%3&quot;, feita com %4.</source>
        <translation>--%1 %2 no coincide con la hoja de cálculo pagada &quot;%3&quot;, hecha con %4.</translation>
    </message>
    <message>
        <source>Espera máxima por dados bloqueados por outra sessão, em segundos (padrão 30); depois, saída 3.</source>
        <translation>Espera máxima por datos bloqueados por otra sesión, en segundos (predeterminado 30); después, salida 3.</translation>
    </message>
    <message>
        <source>Gera o Relatório de Faturamento Liquido para Comissão sem janela, pela própria janela do relatório e seu tratador de impressão.

Os arquivos pedidos são gravados todos ou nenhum: uma falha ou um sinal deixa os anteriores como estavam. Um dispositivo, um FIFO ou &quot;-&quot; (a saída padrão, para um arquivo só) recebe os bytes depois que os demais estão no lugar, sem ser substituído, e não é tudo ou nada: uma falha no meio deixa parte do arquivo nele. A saída padrão lista exatamente o que foi gravado (com &quot;-&quot;, a saída de erro).

Saída: 0 gravado; 1 sem dados (mensagem do relatório, nada gravado); 2 opções ou período inválidos, opção repetida ou código recusado; 3 erro do banco de dados; 4 arquivo de saída não gravado, com o motivo do sistema (nada foi alterado); 128+n interrompido pelo sinal n antes da gravação (nada foi alterado).</source>
        <translation>Genera el Informe de Facturación Neta para Comisión sin ventana, mediante la propia ventana del informe y su rutina de impresión.

Los archivos pedidos se guardan todos o ninguno: un fallo o una señal deja los anteriores como estaban. Un dispositivo, un FIFO o &quot;-&quot; (la salida estándar, para un solo archivo) recibe los bytes después de que los demás estén en su lugar, sin ser reemplazado, y no es todo o nada: un fallo a medias deja en él parte del archivo. La salida estándar lista exactamente lo que se guardó (con &quot;-&quot;, la salida de error).

Salida: 0 guardado; 1 sin datos (mensaje del informe, nada guardado); 2 opciones o período inválidos, opción repetida o código rechazado; 3 error de la base de datos; 4 archivo de salida no guardado, con el motivo del sistema (nada fue modificado); 128+n interrumpido por la señal n antes de guardar (nada fue modificado).</translation>
    </message>
    <message>
        <source>--%1 foi informado mais de uma vez.</source>
        <translation>--%1 se indicó más de una vez.</translation>
    </message>
    <message>
        <source>--lock-timeout deve ser um número de segundos de 1 a 86400.</source>
        <translation>--lock-timeout debe ser un número de segundos de 1 a 86400.</translation>
    </message>
    <message>
        <source>informe o período com --from e --to (DD/MM/AAAA) ou com --period.</source>
        <translation>indique el período con --from y --to (DD/MM/AAAA) o con --period.</translation>
    </message>
    <message>
        <source>--%1 pede uma pasta; &quot;-&quot; (a saída padrão) vale só para um arquivo.</source>
        <translation>--%1 pide una carpeta; &quot;-&quot; (la salida estándar) solo vale para un archivo.</translation>
    </message>
</context>
</TS>
