/*
 * Declares DemoTables, whose methods each write one row of one demo table through a borrowed
 * RowWriter. It also declares row structs for the three widest tables and the cell() overloads
 * that turn absent values into null(). Struct members are public fields with defaults, so callers
 * set only what a row needs. Fields they leave at their defaults are written either as the default
 * value or as null(), depending on the field's type.
 */
#pragma once

#include "database/demo/RowWriter.h"

#include <optional>

// Typed rows of the demo tables, so the fixtures and the generated fleet
// write every table the same way.
namespace korva::demo {

using Opt = std::optional<qint64>;

// An empty optional becomes null(); otherwise its number is stored as an integer cell.
inline Cell cell(const Opt &v)
{
    return v ? Cell(*v) : null();
}
// An invalid date, including a default-constructed QDate, becomes null().
inline Cell cell(const QDate &d)
{
    return d.isValid() ? Cell(d) : null();
}
// Tests isNull, not isEmpty. QString() gives null(), while an empty literal gives an empty text
// cell.
inline Cell cell(const QString &s)
{
    return s.isNull() ? null() : Cell(s);
}

struct TripRow
{
    // A plain number, so an unset id is written as 0 rather than null().
    qint64 id = 0;
    // situacao and comissao are always written; they hold "F" and 1 unless the caller overrides
    // them.
    QString situacao = QStringLiteral("F");
    qint64 comissao = 1;
    Opt veiculo;
    Opt emitente;
    Opt subcontratado;
    // Default-constructed and therefore invalid, so every date left unset is written as null().
    QDate emissao, saida, entrega, retorno;
    Opt faturamentoLiquidoCents;
    Opt gratificacaoCents;
    Opt percentualGratificacao; // ten-thousandths
    Opt percentualConsumo;      // ten-thousandths
};

struct CteRow
{
    qint64 id = 0;
    qint64 empresa = 0;
    // Written as given, defaulting to "A", and serie defaults to 1; neither can become null().
    QString situacao = QStringLiteral("A");
    Opt viagem;
    Opt substituido;
    qint64 numero = 0;
    qint64 serie = 1;
    // chave, produto and the four name fields start as null QStrings and are written as null()
    // until set.
    QString chave;
    QDate emissao, saida, prestacao;
    QString produto;
    qint64 tomadorPapel = 0;
    Opt remetente, expedidor, recebedor, destinatario, tomador, emitente;
    QString remetenteNome, expedidorNome, recebedorNome, destinatarioNome;
    Opt cidadeInicio, cidadeFim;
    Opt percentualComissao; // ten-thousandths
    Opt valorComissaoCents, baseCents, deducaoCents;
};

struct TripLinkRow
{
    qint64 cte = 0;
    qint64 viagem = 0;
    qint64 pedido = 0;
    Opt valorUtilizadoCents;
    Opt quantidadeGramas;
    Opt pesoChegadaGramas;
    // Left invalid, it is written as null().
    QDate prestacao;
};

class DemoTables
{
public:
    // Declares every demo table with the writer, so any method may be called straight away.
    explicit DemoTables(RowWriter &writer);

    void empresa(qint64 code, const QString &razao, const QByteArray &logo);
    void entidade(qint64 id, qint64 codigo, const QString &nome, const QString &documento,
                  const QString &fantasia);
    void cidade(qint64 id, const QString &nome, const QString &uf);
    void funcionario(qint64 code, const QString &nome, const QString &cnh, const QDate &validade,
                     const QString &situacao, Opt entidade);
    void equipamento(qint64 code, const QString &placa, const QString &tipoRodado, Opt categoria,
                     const QString &descricao);
    void parametroEquipamento(qint64 equipamento, Opt motorista);
    void categoriaMeta(qint64 id, const QString &descricao);
    void viagem(const TripRow &t);
    void viagemMotorista(qint64 id, qint64 viagem, qint64 motorista);
    void cte(const CteRow &c);
    void pedido(qint64 id);
    void viagemPedido(const TripLinkRow &l);
    void cteMotorista(qint64 id, qint64 cte, qint64 motorista);
    void cteVeiculo(qint64 id, qint64 cte, qint64 equipamento);
    void titulo(qint64 sequencial, qint64 cents);
    void cteTitulo(qint64 cte, qint64 sequencial);
    void apuracao(qint64 id, qint64 empresa, const QDate &inicio, const QDate &fim, Opt motorista);
    void apuracaoMotorista(qint64 id, qint64 apuracao, qint64 motorista, Opt categoria,
                           qint64 brutoCents, qint64 gratificacaoCents);
    void apuracaoViagem(qint64 apuracaoMotorista, Opt viagem, qint64 cte, qint64 freteCents);
    void usuarioEmpresa(const QString &usuario, qint64 empresa);
    void erroMensagem(const QString &padrao, const QString &mensagem, qint64 prioridade);

private:
    // Not owned. The writer must outlive every call on this object, and rows stay in its buffers
    // until a batch fills or flush() runs.
    RowWriter &w;
};

} // namespace korva::demo
