<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>korva::batch::BatchRun</name>
    <message>
        <source>uma janela modal foi aberta e fechada: </source>
        <translation>a modal window was opened and closed: </translation>
    </message>
    <message>
        <source>abrindo o relatório</source>
        <translation>opening the report</translation>
    </message>
    <message>
        <source>--company %1: empresa não cadastrada ou sem permissão para o usuário da conexão.</source>
        <translation>--company %1: company not registered, or the connection&apos;s user may not see it.</translation>
    </message>
    <message>
        <source>consultando o banco de dados</source>
        <translation>querying the database</translation>
    </message>
    <message>
        <source>comparando com a planilha paga</source>
        <translation>comparing with the paid workbook</translation>
    </message>
    <message>
        <source>%1: %2 PDF por motorista</source>
        <translation>%1: %2 PDF files, one per driver</translation>
    </message>
</context>
<context>
    <name>korva::batch::ProgressLine</name>
    <message>
        <source>montando as páginas</source>
        <translation>composing the pages</translation>
    </message>
    <message>
        <source>gravando</source>
        <translation>writing</translation>
    </message>
    <message>
        <source>gravando a planilha</source>
        <translation>writing the workbook</translation>
    </message>
    <message numerus="yes">
        <source>, %n página(s)</source>
        <translation>
            <numerusform>, %n page</numerusform>
            <numerusform>, %n pages</numerusform>
        </translation>
    </message>
    <message>
        <source>, %1 linhas na planilha</source>
        <translation>, %1 rows in the workbook</translation>
    </message>
</context>
<context>
    <name>korva::batch::ReportOptions</name>
    <message>
        <source> (--help lista as opções)</source>
        <translation> (--help lists the options)</translation>
    </message>
    <message>
        <source>Cliente (CODIGO_ENTIDADE).</source>
        <translation>Customer (CODIGO_ENTIDADE).</translation>
    </message>
    <message>
        <source>Viagem (ID_CTE_VIAGEM).</source>
        <translation>Trip (ID_CTE_VIAGEM).</translation>
    </message>
    <message>
        <source>CT-e (ID_CTE).</source>
        <translation>CT-e (ID_CTE).</translation>
    </message>
    <message>
        <source>Apuração de gratificação (com --bonus).</source>
        <translation>Bonus assessment (with --bonus).</translation>
    </message>
    <message>
        <source>Motorista.</source>
        <translation>Driver.</translation>
    </message>
    <message>
        <source>Veículo.</source>
        <translation>Vehicle.</translation>
    </message>
    <message>
        <source>--%1 deve ser %2 (recebido &quot;%3&quot;).</source>
        <translation>--%1 must be %2 (got &quot;%3&quot;).</translation>
    </message>
    <message>
        <source> ou </source>
        <translation> or </translation>
    </message>
    <message>
        <source>--%1 deve ser um número inteiro não negativo (recebido &quot;%2&quot;).</source>
        <translation>--%1 must be a whole number, not negative (got &quot;%2&quot;).</translation>
    </message>
    <message>
        <source>--%1 deve ser uma data válida DD/MM/AAAA (recebido &quot;%2&quot;).</source>
        <translation>--%1 must be a valid date DD/MM/YYYY (got &quot;%2&quot;).</translation>
    </message>
    <message>
        <source>--%1: &quot;%2&quot; é uma pasta, não um arquivo.</source>
        <translation>--%1: &quot;%2&quot; is a folder, not a file.</translation>
    </message>
    <message>
        <source>--%1 e --%2 indicam o mesmo arquivo &quot;%3&quot;.</source>
        <translation>--%1 and --%2 name the same file &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>--%1: &quot;%2&quot; fica dentro da pasta de --%3 %4.</source>
        <translation>--%1: &quot;%2&quot; lies inside the folder of --%3 %4.</translation>
    </message>
    <message>
        <source>--%1: &quot;%2&quot; não é uma pasta.</source>
        <translation>--%1: &quot;%2&quot; is not a folder.</translation>
    </message>
    <message>
        <source>Pasta do banco SQLite (seis arquivos).</source>
        <translation>Folder of the SQLite database (six files).</translation>
    </message>
    <message>
        <source>Conexão PostgreSQL (formato libpq ou URI).</source>
        <translation>PostgreSQL connection (libpq format or URI).</translation>
    </message>
    <message>
        <source>Usuário da sessão SQLite (padrão KORVA).</source>
        <translation>User of the SQLite session (default KORVA).</translation>
    </message>
    <message>
        <source>Empresa (0: todas; padrão 0).</source>
        <translation>Company (0: all; default 0).</translation>
    </message>
    <message>
        <source>Início do período.</source>
        <translation>Start of the period.</translation>
    </message>
    <message>
        <source>DD/MM/AAAA</source>
        <translation>DD/MM/YYYY</translation>
    </message>
    <message>
        <source>Fim do período.</source>
        <translation>End of the period.</translation>
    </message>
    <message>
        <source>O mês anterior (last-month) ou o mês corrente até hoje (this-month), no lugar de --from e --to.</source>
        <translation>The previous month (last-month) or the current month up to today (this-month), instead of --from and --to.</translation>
    </message>
    <message>
        <source> 0: nenhum.</source>
        <translation> 0: none.</translation>
    </message>
    <message>
        <source>Documento Base: cte (padrão) ou trip.</source>
        <translation>Base Document: cte (default) or trip.</translation>
    </message>
    <message>
        <source>Filtro Data: issue (padrão), departure, service, return.</source>
        <translation>Date Filter: issue (default), departure, service, return.</translation>
    </message>
    <message>
        <source>Modo: analytic (padrão) ou synthetic.</source>
        <translation>Mode: analytic (default) or synthetic.</translation>
    </message>
    <message>
        <source>Imprimir Bônus.</source>
        <translation>Print Bonus.</translation>
    </message>
    <message>
        <source>Imprimir um Motorista por Página (analítico).</source>
        <translation>Print One Driver per Page (analytic).</translation>
    </message>
    <message>
        <source>Idioma: 1 português (padrão), 2 espanhol, 3 inglês.</source>
        <translation>Language: 1 Portuguese (default), 2 Spanish, 3 English.</translation>
    </message>
    <message>
        <source>Relatório em PDF.</source>
        <translation>Report as PDF.</translation>
    </message>
    <message>
        <source>Relatório de bônus em PDF (com --bonus).</source>
        <translation>Bonus report as PDF (with --bonus).</translation>
    </message>
    <message>
        <source>Linhas da consulta do relatório em .xlsx.</source>
        <translation>Rows of the report&apos;s query as .xlsx.</translation>
    </message>
    <message>
        <source>Linhas da consulta de bônus em .xlsx (com --bonus).</source>
        <translation>Rows of the bonus query as .xlsx (with --bonus).</translation>
    </message>
    <message>
        <source>Uma imagem PNG por página do relatório nesta pasta.</source>
        <translation>One PNG image per page of the report in this folder.</translation>
    </message>
    <message>
        <source>O relatório analítico em um PDF por motorista nesta pasta (&quot;CODIGO - NOME.pdf&quot;).</source>
        <translation>The analytic report as one PDF per driver in this folder (&quot;CODIGO - NOME.pdf&quot;).</translation>
    </message>
    <message>
        <source>Compara o mês com a planilha paga (gravada por --xlsx), com os filtros gravados nela.</source>
        <translation>Compares the month with the paid workbook (written by --xlsx), using the filters recorded in it.</translation>
    </message>
    <message>
        <source>As diferenças desde o pagamento em .xlsx (com --compare).</source>
        <translation>The changes since payment as .xlsx (with --compare).</translation>
    </message>
    <message>
        <source>As diferenças desde o pagamento em PDF (com --compare).</source>
        <translation>The changes since payment as PDF (with --compare).</translation>
    </message>
    <message>
        <source>Sem a linha de progresso (só aparece num terminal).</source>
        <translation>No progress line (it only appears on a terminal).</translation>
    </message>
    <message>
        <source>Esta ajuda.</source>
        <translation>This help.</translation>
    </message>
    <message>
        <source>
Exemplo:
  korva-report --sqlite .run/demo-sqlite --company 9 --from 01/03/2026 --to 31/03/2026 --pdf marco.pdf
  korva-report --sqlite /srv/korva --period last-month --pdf /srv/relatorios/comissao.pdf
</source>
        <translation>
Example:
  korva-report --sqlite .run/demo-sqlite --company 9 --from 01/03/2026 --to 31/03/2026 --pdf march.pdf
  korva-report --sqlite /srv/korva --period last-month --pdf /srv/reports/commission.pdf
</translation>
    </message>
    <message>
        <source>argumento não esperado: %1</source>
        <translation>unexpected argument: %1</translation>
    </message>
    <message>
        <source>informe --sqlite DIR ou --postgres CONNINFO (um dos dois).</source>
        <translation>give --sqlite DIR or --postgres CONNINFO (one of the two).</translation>
    </message>
    <message>
        <source>--sqlite: a pasta &quot;%1&quot; não existe.</source>
        <translation>--sqlite: the folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>--period substitui --from e --to: informe um ou outro.</source>
        <translation>--period replaces --from and --to: give one or the other.</translation>
    </message>
    <message>
        <source>--period deve ser last-month ou this-month (recebido &quot;%1&quot;).</source>
        <translation>--period must be last-month or this-month (got &quot;%1&quot;).</translation>
    </message>
    <message>
        <source>ATENÇÃO: A Data Inicial não pode ser maior que a Data Final!</source>
        <translation>ATTENTION: The start date cannot be later than the end date!</translation>
    </message>
    <message>
        <source>--lang deve ser 1, 2 ou 3 (recebido &quot;%1&quot;).</source>
        <translation>--lang must be 1, 2 or 3 (got &quot;%1&quot;).</translation>
    </message>
    <message>
        <source>--%1 não pode ser usado com --bonus (a janela o desativa).</source>
        <translation>--%1 cannot be used with --bonus (the window disables it).</translation>
    </message>
    <message>
        <source>--%1 não pode ser usado com --bonus (o bônus usa Viagem e Retorno).</source>
        <translation>--%1 cannot be used with --bonus (the bonus uses Trip and Return).</translation>
    </message>
    <message>
        <source>--assessment só vale com --bonus.</source>
        <translation>--assessment only applies with --bonus.</translation>
    </message>
    <message>
        <source>--driver-per-page só vale para --mode analytic.</source>
        <translation>--driver-per-page only applies to --mode analytic.</translation>
    </message>
    <message>
        <source>informe ao menos uma saída: --pdf, --xlsx, --png, --per-driver-pdf, --bonus-pdf, --bonus-xlsx ou --compare.</source>
        <translation>give at least one output: --pdf, --xlsx, --png, --per-driver-pdf, --bonus-pdf, --bonus-xlsx or --compare.</translation>
    </message>
    <message>
        <source>--per-driver-pdf só vale para --mode analytic.</source>
        <translation>--per-driver-pdf only applies to --mode analytic.</translation>
    </message>
    <message>
        <source>--changes-xlsx e --changes-pdf pedem --compare PAID.xlsx.</source>
        <translation>--changes-xlsx and --changes-pdf need --compare PAID.xlsx.</translation>
    </message>
    <message>
        <source>--bonus-pdf e --bonus-xlsx pedem --bonus.</source>
        <translation>--bonus-pdf and --bonus-xlsx need --bonus.</translation>
    </message>
    <message>
        <source>--%1 e --compare indicam o mesmo arquivo &quot;%2&quot;.</source>
        <translation>--%1 and --compare name the same file &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>--%1 %2 não confere com a planilha paga &quot;%3&quot;, feita com %4.</source>
        <translation>--%1 %2 does not match the paid workbook &quot;%3&quot;, made with %4.</translation>
    </message>
    <message>
        <source>Espera máxima por dados bloqueados por outra sessão, em segundos (padrão 30); depois, saída 3.</source>
        <translation>Longest wait for data locked by another session, in seconds (default 30); then exit 3.</translation>
    </message>
    <message>
        <source>Gera o Relatório de Faturamento Liquido para Comissão sem janela, pela própria janela do relatório e seu tratador de impressão.

Os arquivos pedidos são gravados todos ou nenhum: uma falha ou um sinal deixa os anteriores como estavam. Um dispositivo, um FIFO ou &quot;-&quot; (a saída padrão, para um arquivo só) recebe os bytes depois que os demais estão no lugar, sem ser substituído, e não é tudo ou nada: uma falha no meio deixa parte do arquivo nele. A saída padrão lista exatamente o que foi gravado (com &quot;-&quot;, a saída de erro).

Saída: 0 gravado; 1 sem dados (mensagem do relatório, nada gravado); 2 opções ou período inválidos, opção repetida ou código recusado; 3 erro do banco de dados; 4 arquivo de saída não gravado, com o motivo do sistema (nada foi alterado); 128+n interrompido pelo sinal n antes da gravação (nada foi alterado).</source>
        <translation>Produces the Net Billing Report for Commission without a window, through the report&apos;s own window and print handler.

The files asked for are written all or none: a failure or a signal leaves the earlier ones as they were. A device, a FIFO or &quot;-&quot; (standard output, for one file only) receives the bytes after the others are in place, without being replaced, and is not all or nothing: a failure half-way leaves part of the file in it. Standard output lists exactly what was written (with &quot;-&quot;, standard error).

Exit: 0 written; 1 no data (the report&apos;s message, nothing written); 2 invalid options or period, a repeated option or a rejected code; 3 database error; 4 an output file not written, with the system&apos;s reason (nothing was changed); 128+n stopped by signal n before writing (nothing was changed).</translation>
    </message>
    <message>
        <source>--%1 foi informado mais de uma vez.</source>
        <translation>--%1 was given more than once.</translation>
    </message>
    <message>
        <source>--lock-timeout deve ser um número de segundos de 1 a 86400.</source>
        <translation>--lock-timeout must be a number of seconds from 1 to 86400.</translation>
    </message>
    <message>
        <source>informe o período com --from e --to (DD/MM/AAAA) ou com --period.</source>
        <translation>give the period with --from and --to (DD/MM/YYYY) or with --period.</translation>
    </message>
    <message>
        <source>--%1 pede uma pasta; &quot;-&quot; (a saída padrão) vale só para um arquivo.</source>
        <translation>--%1 needs a folder; &quot;-&quot; (standard output) is only for a file.</translation>
    </message>
</context>
</TS>
