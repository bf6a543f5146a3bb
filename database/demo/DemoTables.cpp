/*
 * Maps each demo table to a typed write call. The constructor declares every table's full name and
 * column list with the RowWriter. Each method then turns its arguments into one Row of Cells and
 * passes it to RowWriter::add. The value order in each add must match the column order declared
 * for that table, because add checks only the number of values. Optional ids, null strings and
 * invalid dates become null() cells, so callers pass absent values instead of placeholders.
 */
#include "database/demo/DemoTables.h"

namespace korva::demo {

namespace {

// Splits on bare commas with no trimming, so the lists must hold no spaces. "A,B" gives two names,
// while "A, B" would give a second name of " B".
QStringList cols(const char *list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','));
}

// Each name carries its schema prefix and is placed verbatim into the INSERT or COPY command the
// writer builds.
const QString EMPRESA = QStringLiteral("korva_fis.EMPRESA");
const QString ENTIDADE = QStringLiteral("korva_ven.ENTIDADE");
const QString CIDADE = QStringLiteral("korva_fin.CIDADE");
const QString FUNCIONARIO = QStringLiteral("korva_rh.FUNCIONARIO");
const QString EQUIPAMENTO = QStringLiteral("korva_fro.EQUIPAMENTO");
const QString PARAMETRO = QStringLiteral("korva_ven.parametro_equipamento");
const QString CATEGORIA = QStringLiteral("korva_fis.CATEGORIA_META");
const QString VIAGEM = QStringLiteral("korva_fis.CTE_VIAGEM");
const QString VIAGEM_MOTORISTA = QStringLiteral("korva_fis.CTE_VIAGEM_MOTORISTA");
const QString CTE = QStringLiteral("korva_fis.CTE");
const QString PEDIDO = QStringLiteral("korva_fis.CTE_PEDIDO");
const QString VIAGEM_PEDIDO = QStringLiteral("korva_fis.CTE_VIAGEM_PEDIDO");
const QString CTE_MOTORISTA = QStringLiteral("korva_fis.CTE_MOTORISTA");
const QString CTE_VEICULO = QStringLiteral("korva_fis.CTE_VEICULO");
const QString TITULO = QStringLiteral("korva_fin.TITULO_RECEBER");
const QString CTE_TITULO = QStringLiteral("korva_fis.CTE_TITULO_RECEBER");
const QString APURACAO = QStringLiteral("korva_fis.APURACAO_GRATIFICACAO");
const QString APURACAO_MOTORISTA = QStringLiteral("korva_fis.APURACAO_GRATIFICACAOMOTORISTA");
const QString APURACAO_VIAGENS = QStringLiteral("korva_fis.APURACAO_GRATIFICACAO_VIAGENS");
const QString USUARIO_EMPRESA = QStringLiteral("korva.USUARIO_EMPRESA");
const QString ERRO_MENSAGEM = QStringLiteral("korva.ERRO_MENSAGEM");

// An empty Opt gives null(); otherwise the cents go to money(). The next two helpers follow the
// same pattern, passing grams to weight() and ten-thousandths to percent().
Cell moneyOpt(const Opt &cents)
{
    return cents ? money(*cents) : null();
}
Cell weightOpt(const Opt &grams)
{
    return grams ? weight(*grams) : null();
}
Cell percentOpt(const Opt &v)
{
    return v ? percent(*v) : null();
}

} // namespace

// RowWriter::declare ignores a table it already knows. A second DemoTables over the same writer
// therefore keeps the first set of column lists.
DemoTables::DemoTables(RowWriter &writer) : w(writer)
{
    w.declare(EMPRESA, cols("CODIGO_EMPRESA,RAZAO_SOCIAL,LOGOTIPO"));
    w.declare(ENTIDADE, cols("ID_ENTIDADE,CODIGO_ENTIDADE,NOME,CPF_CNPJ,FANTASIA"));
    w.declare(CIDADE, cols("ID_CIDADE,DESCRICAO,UF"));
    w.declare(FUNCIONARIO,
              cols("CODIGO_FUNCIONARIO,NOME,CNH,DATA_VALIDADE_CNH,SITUACAO,ID_ENTIDADE"));
    // The adjacent string literals are joined into one list. The trailing comma before each break
    // is what separates the last name on one line from the first name on the next.
    w.declare(EQUIPAMENTO, cols("CODIGO_EQUIPAMENTO,NUMERO_PLACA,TIPO_RODADO,ID_CATEGORIA_META,"
                                "DESCRICAO"));
    w.declare(PARAMETRO, cols("codigo_equipamento,codigo_motorista"));
    w.declare(CATEGORIA, cols("ID_CATEGORIA_META,DESCRICAO"));
    // Fourteen columns, matched one for one by the fourteen cells that viagem() passes, in the
    // same order.
    w.declare(VIAGEM, cols("ID_CTE_VIAGEM,SITUACAO,COMISSAO_MOTORISTA,CODIGO_VEICULO,ID_EMITENTE,"
                           "ID_SUBCONTRATADO,DATA_EMISSAO,DATA_SAIDA,DATA_ENTREGA,DATA_RETORNO,"
                           "VALOR_FATURAMENTO_LIQUIDO,VALOR_GRATIFICACAO_MEDIA,"
                           "PERCENTUAL_GRATIFICACAO_MEDIA,PERCENTUAL_CONSUMO"));
    w.declare(VIAGEM_MOTORISTA, cols("ID_CTE_VIAGEM_MOTORISTA,ID_CTE_VIAGEM,CODIGO_MOTORISTA"));
    // Twenty-nine columns in the same order as the cells of cte(). A column added here needs a
    // cell at the same position there, or add throws on the count.
    w.declare(CTE, cols("ID_CTE,CODIGO_EMPRESA,SITUACAO,ID_CTE_VIAGEM,ID_CTE_SUBSTITUIDO,"
                        "NUMERO_DOCUMENTO,SERIE,CHAVE_ACESSO,DATA_EMISSAO,DATA_SAIDA,"
                        "DATA_PRESTACAO_SERVICO,PRODUTO_PREDOMINANTE,TOMADOR_PAPEL,"
                        "REMETENTE_ID_ENTIDADE,EXPEDIDOR_ID_ENTIDADE,RECEBEDOR_ID_ENTIDADE,"
                        "DESTINATARIO_ID_ENTIDADE,TOMADOR_ID_ENTIDADE,EMITENTE_ID_ENTIDADE,"
                        "REMETENTE_RAZAO_SOCIAL,EXPEDIDOR_RAZAO_SOCIAL,RECEBEDOR_RAZAO_SOCIAL,"
                        "DESTINATARIO_RAZAO_SOCIAL,ID_CIDADE_INICIO_PRESTACAO,"
                        "ID_CIDADE_FIM_PRESTACAO,PERCENTUAL_COMISSAO_MOTORISTA,"
                        "VALOR_COMISSAO_MOTORISTA,BS_CALCULO_COMISSAO_MOTORISTA,"
                        "VALOR_DEDUCAO_MOTORISTA"));
    w.declare(PEDIDO, cols("ID_CTE_PEDIDO"));
    // Seven columns, matching the seven cells of viagemPedido().
    w.declare(VIAGEM_PEDIDO, cols("ID_CTE,ID_CTE_VIAGEM,ID_CTE_PEDIDO,VALOR_CTE_UTILIZADO,"
                                  "QUANTIDADE_CARGA,PESO_CHEGADA,DATA_PRESTACAO_SERVICO"));
    w.declare(CTE_MOTORISTA, cols("ID_CTE_MOTORISTA,ID_CTE,CODIGO_MOTORISTA"));
    w.declare(CTE_VEICULO, cols("ID_CTE_VEICULO,ID_CTE,CODIGO_EQUIPAMENTO"));
    w.declare(TITULO, cols("SEQUENCIAL_TITULO_RECEBER,VALOR"));
    w.declare(CTE_TITULO, cols("ID_CTE,SEQUENCIAL_TITULO_RECEBER"));
    w.declare(APURACAO, cols("ID_APURACAO_GRATIFICACAO,CODIGO_EMPRESA,DATA_INICIAL,DATA_FINAL,"
                             "CODIGO_MOTORISTA"));
    w.declare(APURACAO_MOTORISTA, cols("ID_APURACAO_GRATIFICAMOTORISTA,ID_APURACAO_GRATIFICACAO,"
                                       "CODIGO_MOTORISTA,ID_CATEGORIA_META,FATURAMENTO_BRUTO,"
                                       "VALOR_GRATIFICACAO"));
    w.declare(APURACAO_VIAGENS,
              cols("ID_APURACAO_GRATIFICAMOTORISTA,ID_CTE_VIAGEM,ID_CTE,FATURAMENTO_BUTO"));
    w.declare(USUARIO_EMPRESA, cols("USUARIO,CODIGO_EMPRESA"));
    w.declare(ERRO_MENSAGEM, cols("PADRAO,MENSAGEM,PRIORIDADE"));
}

void DemoTables::empresa(qint64 code, const QString &razao, const QByteArray &logo)
{
    // An empty logo is written as null() rather than as a zero-length blob.
    w.add(EMPRESA, {code, razao, logo.isEmpty() ? null() : Cell(logo)});
}

void DemoTables::entidade(qint64 id, qint64 codigo, const QString &nome, const QString &documento,
                          const QString &fantasia)
{
    // documento and fantasia go through cell(QString). A null QString becomes null(), while an
    // empty but non-null one is written as empty text.
    w.add(ENTIDADE, {id, codigo, nome, cell(documento), cell(fantasia)});
}

void DemoTables::cidade(qint64 id, const QString &nome, const QString &uf)
{
    w.add(CIDADE, {id, nome, uf});
}

void DemoTables::funcionario(qint64 code, const QString &nome, const QString &cnh,
                             const QDate &validade, const QString &situacao, Opt entidade)
{
    // An invalid validade date, such as a default QDate(), becomes null(); so does a missing
    // entidade.
    w.add(FUNCIONARIO, {code, nome, cell(cnh), cell(validade), situacao, cell(entidade)});
}

void DemoTables::equipamento(qint64 code, const QString &placa, const QString &tipoRodado,
                             Opt categoria, const QString &descricao)
{
    w.add(EQUIPAMENTO, {code, placa, tipoRodado, cell(categoria), descricao});
}

void DemoTables::parametroEquipamento(qint64 equipamento, Opt motorista)
{
    // The motorista may be absent, which leaves codigo_motorista null() for that equipment.
    w.add(PARAMETRO, {equipamento, cell(motorista)});
}

void DemoTables::categoriaMeta(qint64 id, const QString &descricao)
{
    w.add(CATEGORIA, {id, descricao});
}

void DemoTables::viagem(const TripRow &t)
{
    // Trip dates left unset stay invalid and are written as null(). The money and percent fields
    // go through the Opt helpers, so absent amounts are null() too.
    w.add(VIAGEM,
          {t.id, t.situacao, t.comissao, cell(t.veiculo), cell(t.emitente), cell(t.subcontratado),
           cell(t.emissao), cell(t.saida), cell(t.entrega), cell(t.retorno),
           moneyOpt(t.faturamentoLiquidoCents), moneyOpt(t.gratificacaoCents),
           percentOpt(t.percentualGratificacao), percentOpt(t.percentualConsumo)});
}

void DemoTables::viagemMotorista(qint64 id, qint64 viagem, qint64 motorista)
{
    w.add(VIAGEM_MOTORISTA, {id, viagem, motorista});
}

void DemoTables::cte(const CteRow &c)
{
    // Only id, empresa, situacao, numero, serie and tomadorPapel are always written as values.
    // Every other field may become null() when left unset.
    w.add(CTE, {c.id,
                c.empresa,
                c.situacao,
                cell(c.viagem),
                cell(c.substituido),
                c.numero,
                c.serie,
                cell(c.chave),
                cell(c.emissao),
                cell(c.saida),
                cell(c.prestacao),
                cell(c.produto),
                c.tomadorPapel,
                cell(c.remetente),
                cell(c.expedidor),
                cell(c.recebedor),
                cell(c.destinatario),
                cell(c.tomador),
                cell(c.emitente),
                cell(c.remetenteNome),
                cell(c.expedidorNome),
                cell(c.recebedorNome),
                cell(c.destinatarioNome),
                cell(c.cidadeInicio),
                cell(c.cidadeFim),
                percentOpt(c.percentualComissao),
                moneyOpt(c.valorComissaoCents),
                moneyOpt(c.baseCents),
                moneyOpt(c.deducaoCents)});
}

void DemoTables::pedido(qint64 id)
{
    w.add(PEDIDO, {id});
}

void DemoTables::viagemPedido(const TripLinkRow &l)
{
    // The cte, viagem and pedido ids are always written. Both gram quantities go through weight()
    // and the used value through money(), each null() when absent.
    w.add(VIAGEM_PEDIDO,
          {l.cte, l.viagem, l.pedido, moneyOpt(l.valorUtilizadoCents),
           weightOpt(l.quantidadeGramas), weightOpt(l.pesoChegadaGramas), cell(l.prestacao)});
}

void DemoTables::cteMotorista(qint64 id, qint64 cte, qint64 motorista)
{
    w.add(CTE_MOTORISTA, {id, cte, motorista});
}

void DemoTables::cteVeiculo(qint64 id, qint64 cte, qint64 equipamento)
{
    w.add(CTE_VEICULO, {id, cte, equipamento});
}

void DemoTables::titulo(qint64 sequencial, qint64 cents)
{
    // The amount is required here, so every receivable gets a money value.
    w.add(TITULO, {sequencial, money(cents)});
}

void DemoTables::cteTitulo(qint64 cte, qint64 sequencial)
{
    w.add(CTE_TITULO, {cte, sequencial});
}

void DemoTables::apuracao(qint64 id, qint64 empresa, const QDate &inicio, const QDate &fim,
                          Opt motorista)
{
    // inicio and fim are passed as dates directly, not through cell(). They are therefore never
    // turned into null() here; only motorista can be.
    w.add(APURACAO, {id, empresa, inicio, fim, cell(motorista)});
}

void DemoTables::apuracaoMotorista(qint64 id, qint64 apuracao, qint64 motorista, Opt categoria,
                                   qint64 brutoCents, qint64 gratificacaoCents)
{
    // Both amounts are required and written with money(); only categoria may be null().
    w.add(APURACAO_MOTORISTA,
          {id, apuracao, motorista, cell(categoria), money(brutoCents), money(gratificacaoCents)});
}

void DemoTables::apuracaoViagem(qint64 apuracaoMotorista, Opt viagem, qint64 cte, qint64 freteCents)
{
    // The trip is optional, while the cte id and the freight amount are always written.
    w.add(APURACAO_VIAGENS, {apuracaoMotorista, cell(viagem), cte, money(freteCents)});
}

void DemoTables::usuarioEmpresa(const QString &usuario, qint64 empresa)
{
    w.add(USUARIO_EMPRESA, {usuario, empresa});
}

void DemoTables::erroMensagem(const QString &padrao, const QString &mensagem, qint64 prioridade)
{
    // padrao and prioridade are always written; mensagem is null() only when the QString is null.
    w.add(ERRO_MENSAGEM, {padrao, cell(mensagem), prioridade});
}

} // namespace korva::demo
