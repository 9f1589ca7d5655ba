#pragma once
// The rules of the two procurement registries kept beside the suite's procurement data: the budget
// forecast of a procedure (CADPRO_FICHA_PREVISTA, read by the allocation records of ABERLIC and
// DISPENSA) and the people responsible for each procurement phase (TCEMG_RESPFASELIC, per entity,
// phase and period). Every value reaches the database bound, never written into the SQL text.

#include "data/dinheiro.h"
#include "data/fb.h"

#include <QDate>
#include <QString>
#include <optional>

namespace licitacao_cadastro {

// The procedure number as the screen's mask "      /  " gives it, completed: the part before "/" reduced
// to its digits and written with six digits, the year part with two digits or, when not typed, the last
// two digits of the fiscal year `mexer` ("2017" gives "17"). Empty when nothing but the "/" was typed.
QString completaProcesso(const QString &digitado, const QString &mexer);

// NUMLIC of the procedure whose PROCLIC is `processo`; none when there is none.
std::optional<int> buscaNumlic(fb::Transacao &tr, const QString &processo);

// A planned amount of an allocation row for a procedure.
struct Previsao {
    int numlic = 0;
    int ficha = 0;
    Dinheiro valor;
};

// Stores the forecast (a new row, or the row of the same procedure and allocation replaced), copies the
// allocation row's element and sub-element, and sets the allocation on every item of the procedure, all in
// one transaction. A failure rolls everything back and leaves the message "Erro ao Gravar o Registro!"
// in `erro`; a forecast without procedure gives "Informe uma licitação/dispensa!!!".
bool salvaPrevisao(fb::Banco &banco, const Previsao &p, QString &erro);

// A person responsible for a phase in a period.
struct ResponsavelFase {
    int empresa = 0;
    int fase = -1; // 0 to 9
    int codif = 0;
    QDate inicio, fim;
};

// The first check the registry refuses: the message the screen shows and the column of the field to fix
// ("EMPRESA", "DTINI", "DTFIM", "FASE", "CODIF"); an empty message when the row may be saved. Besides the
// required fields and the order of the dates, another person registered for the same entity and phase
// in an overlapping period is refused ("Responsável  " + that person's code + "  já registrado para esse
// intervalo! ", on the start date): a period that holds the new start or end date, and also one that lies
// strictly inside the new period. `original`, when given, is the row being changed: it is not counted
// against itself.
struct RecusaResponsavel {
    QString mensagem;
    QString campo;
};
RecusaResponsavel recusaResponsavel(fb::Transacao &tr, const ResponsavelFase &r, const ResponsavelFase *original = nullptr);
// The message of recusaResponsavel.
QString verificaResponsavel(fb::Transacao &tr, const ResponsavelFase &r, const ResponsavelFase *original = nullptr);

// Checks and stores the row in one transaction; false with the message in `erro`.
bool salvaResponsavel(fb::Banco &banco, const ResponsavelFase &r, QString &erro);

} // namespace licitacao_cadastro

#include "data/tdmbase.h"

#include <QStringList>

// TdmPrevisao: the budget forecast of procurement procedures ("Previsão de Recursos Orçamentários"), one
// row per procedure and allocation row in CADPRO_FICHA_PREVISTA, listed with the procedure's number.
// Saving a row also sets its allocation on every item of the procedure (CADPROLIC), in the same
// transaction: either both are stored or neither.
class TdmPrevisao : public TdmBase {
public:
    inline static const QString FocoProcesso = QStringLiteral("edProcesso");
    inline static const QString FocoFicha = QStringLiteral("edFicha");
    inline static const QString FocoValor = QStringLiteral("edValor");

    explicit TdmPrevisao(TDM &tdm);
    explicit TdmPrevisao(fb::Banco &conexao);

    // The table's columns (FICHA, ELEMENTO, DESDOBRO, SUBDESDOBRO, BALCO_TCE, VALOR, NUMLIC) and the
    // procedure's PROCLIC (shown, never written), by procedure and allocation.
    Tabela CdsPrevisao;

    // Reopens the list.
    void iniciaForm();
    // A new row, made current.
    void incluir();
    // Edits the current row; false with "Não há Registros para Alterar!" without one.
    bool alterar();
    // Checks and stores the row being typed, `processo` the procedure number as typed ("      /  ").
    // Refusals: no procedure ("Informe uma licitação/dispensa!!!"), a procedure that does not exist, no
    // or an unknown allocation row, an allocation already planned for the procedure. A failed save
    // keeps what was typed ("Erro ao Gravar o Registro!").
    bool salvar(const QString &processo);
    // Whether there is a row to delete ("Não há Registros para Excluir!"); the question in MsgPergunta.
    bool podeExcluir();
    // Deletes the current row in one transaction ("Erro ao Excluir o Registro!").
    bool excluir();
    // Drops what was typed.
    void fechar();

    // The procedure number completed (see completaProcesso) and looked up: the current row's NUMLIC and
    // PROCLIC are set when it exists, NUMLIC 0 otherwise. Returns the completed number ("" for none).
    QString buscaNumlic(const QString &processo);
    // The procedure number of the current row ("" when none).
    QString pegaProclic() const;
    // Copies the allocation row's ELEMENTO and DESDOBRO into the current row (both emptied when the
    // allocation row does not exist); returns whether it exists.
    bool buscaElemDesdobro(int64_t ficha);
    // The fiscal year of the installation (CADCLI.MEXER), "2017".
    QString exercicio();

private:
    bool recusa(const QString &mensagem, const QString &foco);
    int64_t numlicOriginal_ = 0, fichaOriginal_ = 0;
    QString exercicio_;
};

// TdmFaseLicitacao: the people responsible for each procurement phase ("Responsáveis pelas Fases da
// Licitação"), per entity, phase and period in TCEMG_RESPFASELIC. Another person in an overlapping
// period of the same entity and phase is refused (see recusaResponsavel).
class TdmFaseLicitacao : public TdmBase {
public:
    inline static const QString FocoEmpresa = QStringLiteral("edEmpresa");
    inline static const QString FocoInicio = QStringLiteral("edDtIni");
    inline static const QString FocoFim = QStringLiteral("edDtFim");
    inline static const QString FocoFase = QStringLiteral("cbFase");
    inline static const QString FocoPessoa = QStringLiteral("edCodif");

    // The searches the screen opens when a code typed is not found.
    inline static const QString SqlEntidades = QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
    inline static const QString SqlPessoas =
        QStringLiteral("select d.codif as codigo, d.nome, d.insmf as CPF, d.endereco as endereco, d.cep, d.cepci as cidade, d.uf "
                       " from desfor d where codtip = '02' ORDER BY 1");

    explicit TdmFaseLicitacao(TDM &tdm);
    explicit TdmFaseLicitacao(fb::Banco &conexao);

    // EMPRESA, FASE ('0' to '9'), CODIF, DTINI, DTFIM and the person's NOME (shown, never written).
    Tabela CdsFases;

    void iniciaForm();
    void incluir();
    // Edits the current row; false with "Não há Registros para Alterar!" without one.
    bool alterar();
    // Checks the row being typed (the first refusal names the control to focus) and stores it.
    bool confirmar();
    bool podeExcluir();
    bool excluir();
    void fechar();

    // Whether the entity exists.
    bool entidadeExiste(int64_t empresa);
    // The name of the person of kind '02' with that code; empty when there is none.
    QString nomePessoa(int64_t codif);

    // "0 - Responsável pela aprovação do pedido de adesão;" ... "9 - Avaliação de Bens;".
    static const QStringList &fases();

private:
    bool recusa(const QString &mensagem, const QString &foco);
    std::optional<licitacao_cadastro::ResponsavelFase> original_;
};
