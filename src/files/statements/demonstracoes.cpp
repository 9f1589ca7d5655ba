// The accounting statements of the year: BO (budget balance), BF (financial balance), BP (patrimonial
// balance), DVP (patrimonial variations) and DFC (cash flows). This program does not compute them: the
// suite's statement reports leave each statement, section by section, as documents of XMLFORFILES (one
// in-memory table per section, in the data-packet form), and each file copies those rows into records,
// field by field:
//
//   - the file's documents are those whose name begins with its prefix ("BO_ANEXO12");
//   - the sections are written in a fixed order; a section whose document is absent, or has no row, is
//     skipped; the rows of a section are ordered by TIPO_REGISTRO and the phase or year column;
//   - one record per row: TIPO_REGISTRO, the phase or year, then the section's amounts ("VL" 14);
//   - BP's surplus or deficit section is a master with its details: each master row is followed by the
//     details (per source of funds) of its own year; a detail of a year no master carries is not sent;
//   - no record "99", also when the file is empty; the file ends with its last line, without a line end
//     (the court refuses the statements for a line end there), whichever section wrote that line.
//
// A document that cannot be read, lacks a column the layout needs or holds a value that is no number is
// an error of the validation log naming the document and what is wrong; the file is then not written at
// all (a statement with a section missing would be accepted by the court as another statement).

#include "data/datapacket.h"
#include "engine/gerador.h"

#include <optional>
#include <vector>

namespace {

struct Secao {
    const char *documento;
    std::vector<const char *> valores;  // the amounts, in the order of the record
    int larguraTipo = 2;                // width of TIPO_REGISTRO ("IN")
};

// BP's last section: the master rows and, for each, the details of its year.
struct Detalhe {
    const char *documento;
    const char *codigo;  // "IN" 3
    const char *valor;   // "VL" 14
};

struct Demonstracao {
    const char *prefixo;
    const char *colunaAno;          // "FASE" (BO) or "EXERCICIO"
    std::vector<Secao> secoes;
    std::optional<Detalhe> detalhe; // of the last section
};

const Demonstracao BO{
    "BO_ANEXO12",
    "FASE",
    {
        {"BO_ANEXO12_REC.XML",
         {"VL_REC_TRIBUTARIA", "VL_REC_CONTRIBUICOES", "VL_REC_PATRIMONIAL", "VL_REC_AGROPECUARIA", "VL_REC_INDUSTRIAL",
          "VL_REC_SERVICOS", "VL_TRANSF_CORRENTES", "VL_OUTRAS_REC_CORRENTES", "VL_OPERACOES_CREDITO", "VL_ALIENACAO_BENS",
          "VL_AMORTIZA_EMPRESTIMO", "VL_TRANSF_CAPITAL", "VL_OUTRAS_REC_CAPITAL", "VL_RECUR_ARRECA_EXERC_ANT",
          "VL_OPC_REFINA_INTER_MOBIL", "VL_OPC_REFINA_INTER_CONTR", "VL_OPC_REFINA_EXTER_MOBIL", "VL_OPC_REFINA_EXTER_CONTR",
          "VL_DEFICIT", "VL_TOTAL_QUADRO_RECEITA"}},
        {"BO_ANEXO12_SALDOANT.XML", {"VL_SALDO_EX_ANT_SUPER_FINAN", "VL_SALDO_EX_ANT_REAB_CRED_ADIC", "VL_TOTAL_SALDO_EXERC_ANT"}},
        {"BO_ANEXO12_DES.XML",
         {"VL_PESSOAL_ENCAR_SOCIAIS", "VL_JUROS_ENCAR_DIVIDAS", "VL_OUTRAS_DESP_CORRENTES", "VL_INVESTIMENTOS",
          "VL_INVER_FINANCEIRA", "VL_AMORTIZA_DIVIDA", "VL_RESERVA_CONTINGENCIA", "VL_RESERVA_RPPS",
          "VL_AMORT_DIVIDA_INTER_MOBIL", "VL_AMORT_OUTRAS_DIV_INTER", "VL_AMORT_DIVIDA_EXTER_MOBIL",
          "VL_AMORT_OUTRAS_DIV_EXTER", "VL_SUPERAVIT", "VL_TOTAL_QUADRO_DESPESA"}},
        {"BO_ANEXO12_RPNP.XML",
         {"VL_RPNP_PESSOAL_ENCAR_SOCIAIS", "VL_RPNP_JUROS_ENCAR_DIVIDAS", "VL_RPNP_OUTRAS_DESP_CORRENTES",
          "VL_RPNP_INVESTIMENTOS", "VL_RPNP_INVER_FINANCEIRA", "VL_RPNP_AMORTIZA_DIVIDA", "VL_TOTAL_EXECU_RPNP"}},
        {"BO_ANEXO12_RPP.XML",
         {"VL_RPP_PESSOAL_ENCAR_SOCIAIS", "VL_RPP_JUROS_ENCAR_DIVIDAS", "VL_RPP_OUTRAS_DESP_CORRENTES", "VL_RPP_INVESTIMENTOS",
          "VL_RPP_INVER_FINANCEIRA", "VL_RPP_AMORTIZA_DIVIDA", "VL_TOTAL_EXECU_RPP"}},
    },
    std::nullopt,
};

const Demonstracao BF{
    "BF_ANEXO13",
    "EXERCICIO",
    {
        {"BF_ANEXO13_INGR.XML",
         {"VL_RECORC_RECUR_ORDIN", "VL_RECORC_RECUR_VINC_EDU", "VL_RECORC_RECUR_VINC_SAU", "VL_RECORC_RECUR_VINC_RPPS",
          "VL_RECORC_RECUR_VINC_ASS_SOC", "VL_RECORC_OUTRAS_DEST_RECUR", "VL_TRANSF_FINAN_EXEC_ORC",
          "VL_TRANSF_FINAN_IND_EXEC_ORC", "VL_TRANSF_FINAN_APORTES_RPPS", "VL_INSCRICAO_RPNP", "VL_INSCRICAO_RPP",
          "VL_DEPO_RESTIT_VINC", "VL_OUTROS_RECEB_EXTRAORC", "VL_SALDO_EX_ANT_CX_EQUI_CX", "VL_SALDO_EX_ANT_DP_REST_VINC",
          "VL_TOTAL_INGRESSOS"}},
        {"BF_ANEXO13_DISP.XML",
         {"VL_DESORC_RECUR_ORDIN", "VL_DESORC_RECUR_VINC_EDU", "VL_DESORC_RECUR_VINC_SAU", "VL_DESORC_RECUR_VINC_RPPS",
          "VL_DESORC_RECUR_VINC_ASS_SOC", "VL_DESORC_OUTRAS_DEST_RECUR", "VL_TRANSF_FINAN_EXEC_ORC",
          "VL_TRANSF_FINAN_IND_EXEC_ORC", "VL_TRANSF_FINAN_APORTES_RPPS", "VL_PAGTO_RPNP", "VL_PAGTO_RPP",
          "VL_PAGTO_DEPO_RESTIT_VINC", "VL_OUTROS_PAGTO_EXTRAORC", "VL_SALDO_EX_ATU_CX_EQ_CX", "VL_SALDO_EX_ATU_DP_REST_VINC",
          "VL_TOTAL_DISPENDIOS"}},
    },
    std::nullopt,
};

const Demonstracao BP{
    "BP_ANEXO14",
    "EXERCICIO",
    {
        {"BP_ANEXO14_ATIVO.XML",
         {"VL_ATV_CIRC_CAIXA", "VL_ATV_CIRC_CRED", "VL_ATV_CIRC_INVEST_APLIC", "VL_ATV_CIRC_ESTOQUES", "VL_ATV_CIRC_VPD_ANTECIP",
          "VL_ATV_NCIRC_CRED", "VL_ATV_NCIRC_INVEST_TEMP", "VL_ATV_NCIRC_ESTOQUES", "VL_ATV_NCIRC_VPD_ANTECIP",
          "VL_ATV_NCIRC_INVESTIM", "VL_ATV_NCIRC_IMOBILIZADO", "VL_ATV_NCIRC_INTANGIVEL", "VL_TOTAL_ATIVO"}},
        {"BP_ANEXO14_PASS_PATLIQ.XML",
         {"VL_PASS_CIRC_OBRIG_TRAB_PREV", "VL_PASS_CIRC_EMPREST_FINANC", "VL_PASS_CIRC_FORNEC", "VL_PASS_CIRC_OBRIG_FISCAIS",
          "VL_PASS_CIRC_OBRIG_REPARTIC", "VL_PASS_CIRC_PROVISOES", "VL_PASS_CIRC_DEMAIS_OBRIG", "VL_PASS_NCIRC_OBRIG_TRAB_PREV",
          "VL_PASS_NCIRC_EMPREST_FINANC", "VL_PASS_NCIRC_FORNEC", "VL_PASS_NCIRC_OBRIG_FISCAIS", "VL_PASS_NCIRC_PROVISOES",
          "VL_PASS_NCIRC_DEMAIS_OBRIG", "VL_PASS_NCIRC_RESULT_DIF", "VL_PATLIQ_PATSOC_CAPSOC", "VL_PATLIQ_ADIANTAMENTO",
          "VL_PATLIQ_RESERV_CAP", "VL_PATLIQ_AJUSTES", "VL_PATLIQ_RESERV_LUC", "VL_PATLIQ_DEMAIS_RESERV",
          "VL_PATLIQ_RESULT_EXER", "VL_PATLIQ_RESULT_EXER_ANT", "VL_PATLIQ_ACOES_COTAS", "VL_TOTAL_PASS_PATLIQ"}},
        {"BP_ANEXO14_DET_ATV.XML", {"VL_ATIVO_FINANC", "VL_ATIVO_PERM", "VL_TOT_ATV_FINAN_PERM"}},
        {"BP_ANEXO14_DET_PASS.XML", {"VL_PASS_FINANC", "VL_PASS_PERM", "VL_TOT_PASS_FINAN_PERM"}},
        {"BP_ANEXO14_SALDOPATR.XML", {"VL_SALDO_PATRIM"}},
        {"BP_ANEXO14_COMPENS.XML",
         {"VL_ATOS_ATV_GAR_CONTRGAR", "VL_ATOS_ATV_DIREIT_CONV", "VL_ATOS_ATV_DIREIT_CONTR", "VL_ATOS_ATV_OUTROS",
          "VL_ATOS_PASS_GAR_CONTRGAR", "VL_ATOS_PASS_OBRIG_CONV", "VL_ATOS_PASS_OBRIG_CONTR", "VL_ATOS_PASS_OUTROS"}},
        {"BP_ANEXO14_SUPDEF_FINAN.XML", {"VL_TOTAL_SUPDEF_FINANC"}},
    },
    Detalhe{"BP_ANEXO14_DET_SUPDEF_FINAN.XML", "COD_FONTE_RECURSOS", "VL_SUPDEF_POR_FONTE"},
};

const Demonstracao DVP{
    "DVP_ANEXO15",
    "EXERCICIO",
    {
        {"DVP_ANEXO15_AUMENT.XML",
         {"VL_IMPOSTOS", "VL_CONTRIBUICOES", "VL_EXPLORACAO_VENDA", "VL_AUMENT_FINANCEIRAS", "VL_TRANSF_DELEG_RECEBIDAS",
          "VL_VALORIZ_ATV_DESINC_PASS", "VL_OUTRAS_AUMENT", "VL_TOTAL_AUMENT"}},
        {"DVP_ANEXO15_DIMINUT.XML",
         {"VL_DIMINUT_PESSO_ENCARG", "VL_BENEF_PREVI_ASSIST", "VL_SERVI_CAPIT_FIXO", "VL_DIMINUT_FINANCEIRAS",
          "VL_TRANSF_DELEG_CONCED", "VL_DESVAL_ATV_INCORP_PASS", "VL_DIMINUT_TRIBUT", "VL_MERCAD_VEND_SERV_PREST",
          "VL_OUTRAS_DIMINUT", "VL_TOTAL_DIMINUT"}},
        {"DVP_ANEXO15_RESULT.XML", {"VL_RESULT_PATRIM"}},
    },
    std::nullopt,
};

const Demonstracao DFC{
    "DFC_ANEXO18",
    "EXERCICIO",
    {
        {"DFC_ANEXO18_INGR_OPER.XML", {"VL_REC_DERIV_ORIG", "VL_TRANSF_CORR_RECEB", "VL_OUTROS_INGR_OPER", "VL_TOTAL_INGR_OPER"}},
        {"DFC_ANEXO18_DESEM_OPER.XML",
         {"VL_DESEM_PESS_DESP", "VL_DESEM_JUROS_ENC_DIV", "VL_DESEM_TRANSF_CONCED", "VL_OUTROS_DESEM_OPER",
          "VL_TOTAL_DESEM_OPER"}},
        {"DFC_ANEXO18_FLUXO_OPER.XML", {"VL_FLUXO_LIQUIDO_OPER"}},
        {"DFC_ANEXO18_INGR_INVEST.XML",
         {"VL_ALIENACAO_BENS", "VL_AMORT_EMPREST_FIN_CONC", "VL_OUTROS_INGR_INVEST", "VL_TOTAL_INGR_INVEST"}},
        {"DFC_ANEXO18_DESEM_INVEST.XML",
         {"VL_AQUI_ATV_NAO_CIRC", "VL_CONCESS_EMPREST_FINAN", "VL_OUTROS_DESEM_INVEST", "VL_TOTAL_DESEM_INVEST"}},
        {"DFC_ANEXO18_FLUXO_INVEST.XML", {"VL_FLUXO_LIQUIDO_INVEST"}},
        {"DFC_ANEXO18_INGR_FINAN.XML",
         {"VL_OPERA_CRED", "VL_INTEGRA_DEPEND", "VL_TRANSF_CAP_RECEB", "VL_OUTROS_INGR_FINAN", "VL_TOTAL_INGR_FINAN"}},
        {"DFC_ANEXO18_DESEM_FINAN.XML", {"VL_AMORT_REFINAN_DIV", "VL_OUTROS_DESEM_FINAN", "VL_TOTAL_DESEM_FINAN"}},
        {"DFC_ANEXO18_FLUXO_FINAN.XML", {"VL_FLUXO_LIQUIDO_FINAN"}},
        // The generation of cash and the cash balances carry a register type of three digits.
        {"DFC_ANEXO18_GER_CAIXA.XML", {"VL_GER_LIQUIDA_CAIXA"}, 3},
        {"DFC_ANEXO18_SALDO_CAIXA.XML", {"VL_CAIXA_INICIAL", "VL_CAIXA_FINAL"}, 3},
    },
    std::nullopt,
};

const QString TipoRegistro = QStringLiteral("TIPO_REGISTRO");
const QString Exercicio = QStringLiteral("EXERCICIO");

const QString ResolverDocumento =
    QStringLiteral("EMITIR NOVAMENTE O DEMONSTRATIVO NOS RELATÓRIOS DAS DEMONSTRAÇÕES CONTÁBEIS DA CONTABILIDADE, QUE "
                   "GRAVAM O DOCUMENTO, E GERAR A REMESSA OUTRA VEZ.");

// One problem of a document: written to the log once the file is known to be unusable.
struct Problema {
    QString documento;
    QString descricao;
};

// Reads the sections of one statement and turns them into records; every problem is kept, none raised.
class LeitorDemonstracao {
public:
    LeitorDemonstracao(TdmGera2017 &g, const Demonstracao &d) : g_(g), d_(d) {}

    std::vector<Registro> registros;
    std::vector<Problema> problemas;

    // The documents of the file are the rows of g.CdsAux (NOMEARQUIVO, ARQUIVO).
    void le() {
        for (std::size_t i = 0; i < d_.secoes.size(); ++i) {
            if (g_.Fechar) throw GeracaoCancelada();
            const Secao &secao = d_.secoes[i];
            const bool ultima = i + 1 == d_.secoes.size();
            Tabela tabela;
            if (carregaXmlDemonstracao(QString::fromLatin1(secao.documento), tabela) &&
                confereColunas(QString::fromLatin1(secao.documento), tabela, secao.valores) && !tabela.vazio()) {
                tabela.ordenaPorCampos(TipoRegistro + u';' + QString::fromLatin1(d_.colunaAno));
                if (ultima && d_.detalhe) mestreEDetalhe(secao, tabela);
                else
                    for (tabela.primeiro(); !tabela.eof(); tabela.proximo()) registro(secao, tabela);
            }
            // Each section is one step of the records bar.
            g_.tela().avancaBarra(Barra::Registros, 0, true, 0);
            g_.tela().atualizaTela();
        }
    }

private:
    // Loads the document `nome` of the file's list into `tabela`; false when the list has no such
    // document or it cannot be read (a problem then).
    bool carregaXmlDemonstracao(const QString &nome, Tabela &tabela) {
        const Tabela &lista = g_.CdsAux;
        const int colNome = lista.campo(QStringLiteral("NOMEARQUIVO"));
        const int colArquivo = lista.campo(QStringLiteral("ARQUIVO"));
        for (int i = 0; i < lista.quantidade(); ++i) {
            if (lista.valorEm(i, colNome).texto().trimmed() != nome) continue;
            try {
                carregaDataPacket(lista.valorEm(i, colArquivo).bytes(), tabela);
            } catch (const ErroDocumento &e) {
                problemas.push_back({nome, QStringLiteral("O DOCUMENTO NÃO PODE SER LIDO: %1.").arg(e.mensagem())});
                return false;
            }
            return true;
        }
        return false;
    }

    bool confereColunas(const QString &nome, const Tabela &tabela, const std::vector<const char *> &valores,
                        const QStringList &outras = {}) {
        QStringList faltam;
        QStringList exigidas{TipoRegistro, QString::fromLatin1(d_.colunaAno)};
        exigidas << outras;
        for (const char *v : valores) exigidas << QString::fromLatin1(v);
        for (const QString &c : exigidas)
            if (!tabela.temCampo(c)) faltam << c;
        if (faltam.isEmpty()) return true;
        problemas.push_back({nome, (faltam.size() == 1 ? QStringLiteral("FALTA NO DOCUMENTO A COLUNA %1.")
                                                       : QStringLiteral("FALTAM NO DOCUMENTO AS COLUNAS %1."))
                                       .arg(faltam.join(QStringLiteral(", ")))});
        return false;
    }

    // The record of the current row: register type, phase or year, the amounts. A value that is no
    // number is a problem of the document (the row is then left out; the file will not be written).
    void registro(const Secao &secao, const Tabela &t) {
        const QString documento = QString::fromLatin1(secao.documento);
        try {
            Registro r;
            r.IN(secao.larguraTipo, t.texto(TipoRegistro)).IN(1, t.texto(QString::fromLatin1(d_.colunaAno)));
            for (const char *v : secao.valores) r.VL(14, valor(t, QString::fromLatin1(v)));
            registros.push_back(std::move(r));
        } catch (const ErroConversao &e) {
            problemaDeValor(documento, t, e);
        }
    }

    void mestreEDetalhe(const Secao &secao, Tabela &mestre) {
        const Detalhe &d = *d_.detalhe;
        const QString documento = QString::fromLatin1(d.documento);
        Tabela detalhes;
        if (!carregaXmlDemonstracao(documento, detalhes) ||
            !confereColunas(documento, detalhes, {d.valor}, {QString::fromLatin1(d.codigo)}))
            detalhes = Tabela();
        else
            detalhes.ordenaPorCampos(TipoRegistro + u';' + Exercicio + u';' + QString::fromLatin1(d.codigo));

        for (mestre.primeiro(); !mestre.eof(); mestre.proximo()) {
            registro(secao, mestre);
            const Valor &ano = mestre.valor(Exercicio);
            if (!detalhes.aberta()) continue;
            for (detalhes.primeiro(); !detalhes.eof(); detalhes.proximo()) {
                if (comparaValores(detalhes.valor(Exercicio), ano) != 0) continue;
                try {
                    Registro r;
                    r.IN(2, detalhes.texto(TipoRegistro))
                        .IN(1, detalhes.texto(Exercicio))
                        .IN(3, detalhes.texto(QString::fromLatin1(d.codigo)))
                        .VL(14, valor(detalhes, QString::fromLatin1(d.valor)));
                    registros.push_back(std::move(r));
                } catch (const ErroConversao &e) {
                    problemaDeValor(documento, detalhes, e);
                }
            }
        }
    }

    // An amount as the document holds it: exact money, a number, or the text of one (NULL is zero).
    static Dinheiro valor(const Tabela &t, const QString &campo) { return t.valor(campo).dinheiro(); }

    void problemaDeValor(const QString &documento, const Tabela &t, const ErroConversao &e) {
        problemas.push_back({documento, QStringLiteral("A LINHA %1 DO DOCUMENTO TEM UM VALOR INVÁLIDO: %2")
                                            .arg(t.posicao() + 1)
                                            .arg(QString::fromUtf8(e.what()))});
    }

    TdmGera2017 &g_;
    const Demonstracao &d_;
};

void geraDemonstracao(TdmGera2017 &g, const Demonstracao &d) {
    if (!g.abreArquivo()) return;
    g.omiteFimDaUltimaLinha();

    // The file's documents, read once in the run's snapshot (the name is bound, and matched as a prefix
    // exactly: "_" is no wildcard here).
    g.abreConsulta(QStringLiteral("SELECT NOMEARQUIVO, ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO STARTING WITH ? "
                                  "ORDER BY NOMEARQUIVO"),
                   g.CdsAux, {Valor(QString::fromLatin1(d.prefixo))});

    LeitorDemonstracao leitor(g, d);
    if (!g.CdsAux.vazio()) {
        // One step of the records bar per section.
        g.tela().avancaBarra(Barra::Registros, 0, false, static_cast<int>(d.secoes.size()));
        leitor.le();
    }

    if (!leitor.problemas.empty()) {
        for (const Problema &p : leitor.problemas)
            g.registraErro(QStringLiteral("DOCUMENTO ") + p.documento, p.descricao, false, ResolverDocumento);
        g.descartaArquivo(QStringLiteral("NÃO GERADO: DOCUMENTO COM ERRO!"));
        return;
    }
    for (const Registro &r : leitor.registros) g.gravaLinha(r);
    g.fechaArquivo();
}

} // namespace

void TdmGera2017::geraBO() { geraDemonstracao(*this, BO); }
void TdmGera2017::geraBF() { geraDemonstracao(*this, BF); }
void TdmGera2017::geraBP() { geraDemonstracao(*this, BP); }
void TdmGera2017::geraDVP() { geraDemonstracao(*this, DVP); }
void TdmGera2017::geraDFC() { geraDemonstracao(*this, DFC); }
