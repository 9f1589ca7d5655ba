// The statement files BO, BF, BP, DVP and DFC: copies of the statement documents the suite's reports keep
// in XMLFORFILES. Every section's amounts in the court's order, the rows ordered by register type and
// year, the last line of the file without a line end, no "99", BP's surpluses by source under their own
// year, DFC's three-digit register types, and documents that cannot be used: an error naming them and no
// file at all.

#include "data/banco_ano.h"
#include "data/documentos.h"
#include "engine/catalogo.h"
#include "engine/gerador.h"
#include "engine/tela_gravador.h"
#include "files/gerador_teste.h"

#include <gtest/gtest.h>

#include "qstring_print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using gerador_teste::Entrada;
using listas::TipoGeracao;

namespace {

// The layout's columns of each section.
const QStringList BoRec{"VL_REC_TRIBUTARIA", "VL_REC_CONTRIBUICOES", "VL_REC_PATRIMONIAL", "VL_REC_AGROPECUARIA",
                        "VL_REC_INDUSTRIAL", "VL_REC_SERVICOS", "VL_TRANSF_CORRENTES", "VL_OUTRAS_REC_CORRENTES",
                        "VL_OPERACOES_CREDITO", "VL_ALIENACAO_BENS", "VL_AMORTIZA_EMPRESTIMO", "VL_TRANSF_CAPITAL",
                        "VL_OUTRAS_REC_CAPITAL", "VL_RECUR_ARRECA_EXERC_ANT", "VL_OPC_REFINA_INTER_MOBIL",
                        "VL_OPC_REFINA_INTER_CONTR", "VL_OPC_REFINA_EXTER_MOBIL", "VL_OPC_REFINA_EXTER_CONTR", "VL_DEFICIT",
                        "VL_TOTAL_QUADRO_RECEITA"};
// Two balances and their total. In every list, the count of names is the count of amounts each
// record of that section carries, in this order.
const QStringList BoSaldoAnt{"VL_SALDO_EX_ANT_SUPER_FINAN", "VL_SALDO_EX_ANT_REAB_CRED_ADIC", "VL_TOTAL_SALDO_EXERC_ANT"};
const QStringList BoDes{"VL_PESSOAL_ENCAR_SOCIAIS", "VL_JUROS_ENCAR_DIVIDAS", "VL_OUTRAS_DESP_CORRENTES", "VL_INVESTIMENTOS",
                        "VL_INVER_FINANCEIRA", "VL_AMORTIZA_DIVIDA", "VL_RESERVA_CONTINGENCIA", "VL_RESERVA_RPPS",
                        "VL_AMORT_DIVIDA_INTER_MOBIL", "VL_AMORT_OUTRAS_DIV_INTER", "VL_AMORT_DIVIDA_EXTER_MOBIL",
                        "VL_AMORT_OUTRAS_DIV_EXTER", "VL_SUPERAVIT", "VL_TOTAL_QUADRO_DESPESA"};
const QStringList BoRpnp{"VL_RPNP_PESSOAL_ENCAR_SOCIAIS", "VL_RPNP_JUROS_ENCAR_DIVIDAS", "VL_RPNP_OUTRAS_DESP_CORRENTES",
                         "VL_RPNP_INVESTIMENTOS", "VL_RPNP_INVER_FINANCEIRA", "VL_RPNP_AMORTIZA_DIVIDA", "VL_TOTAL_EXECU_RPNP"};
const QStringList BoRpp{"VL_RPP_PESSOAL_ENCAR_SOCIAIS", "VL_RPP_JUROS_ENCAR_DIVIDAS", "VL_RPP_OUTRAS_DESP_CORRENTES",
                        "VL_RPP_INVESTIMENTOS", "VL_RPP_INVER_FINANCEIRA", "VL_RPP_AMORTIZA_DIVIDA", "VL_TOTAL_EXECU_RPP"};

// The three VL_TRANSF_FINAN_* names also appear in BfDisp. Each section is a separate document, so
// a repeated column name is read only within its own section.
const QStringList BfIngr{"VL_RECORC_RECUR_ORDIN", "VL_RECORC_RECUR_VINC_EDU", "VL_RECORC_RECUR_VINC_SAU",
                         "VL_RECORC_RECUR_VINC_RPPS", "VL_RECORC_RECUR_VINC_ASS_SOC", "VL_RECORC_OUTRAS_DEST_RECUR",
                         "VL_TRANSF_FINAN_EXEC_ORC", "VL_TRANSF_FINAN_IND_EXEC_ORC", "VL_TRANSF_FINAN_APORTES_RPPS",
                         "VL_INSCRICAO_RPNP", "VL_INSCRICAO_RPP", "VL_DEPO_RESTIT_VINC", "VL_OUTROS_RECEB_EXTRAORC",
                         "VL_SALDO_EX_ANT_CX_EQUI_CX", "VL_SALDO_EX_ANT_DP_REST_VINC", "VL_TOTAL_INGRESSOS"};
const QStringList BfDisp{"VL_DESORC_RECUR_ORDIN", "VL_DESORC_RECUR_VINC_EDU", "VL_DESORC_RECUR_VINC_SAU",
                         "VL_DESORC_RECUR_VINC_RPPS", "VL_DESORC_RECUR_VINC_ASS_SOC", "VL_DESORC_OUTRAS_DEST_RECUR",
                         "VL_TRANSF_FINAN_EXEC_ORC", "VL_TRANSF_FINAN_IND_EXEC_ORC", "VL_TRANSF_FINAN_APORTES_RPPS",
                         "VL_PAGTO_RPNP", "VL_PAGTO_RPP", "VL_PAGTO_DEPO_RESTIT_VINC", "VL_OUTROS_PAGTO_EXTRAORC",
                         "VL_SALDO_EX_ATU_CX_EQ_CX", "VL_SALDO_EX_ATU_DP_REST_VINC", "VL_TOTAL_DISPENDIOS"};

const QStringList BpAtivo{"VL_ATV_CIRC_CAIXA", "VL_ATV_CIRC_CRED", "VL_ATV_CIRC_INVEST_APLIC", "VL_ATV_CIRC_ESTOQUES",
                          "VL_ATV_CIRC_VPD_ANTECIP", "VL_ATV_NCIRC_CRED", "VL_ATV_NCIRC_INVEST_TEMP", "VL_ATV_NCIRC_ESTOQUES",
                          "VL_ATV_NCIRC_VPD_ANTECIP", "VL_ATV_NCIRC_INVESTIM", "VL_ATV_NCIRC_IMOBILIZADO",
                          "VL_ATV_NCIRC_INTANGIVEL", "VL_TOTAL_ATIVO"};
const QStringList BpPassivo{
    "VL_PASS_CIRC_OBRIG_TRAB_PREV", "VL_PASS_CIRC_EMPREST_FINANC", "VL_PASS_CIRC_FORNEC", "VL_PASS_CIRC_OBRIG_FISCAIS",
    "VL_PASS_CIRC_OBRIG_REPARTIC", "VL_PASS_CIRC_PROVISOES", "VL_PASS_CIRC_DEMAIS_OBRIG", "VL_PASS_NCIRC_OBRIG_TRAB_PREV",
    "VL_PASS_NCIRC_EMPREST_FINANC", "VL_PASS_NCIRC_FORNEC", "VL_PASS_NCIRC_OBRIG_FISCAIS", "VL_PASS_NCIRC_PROVISOES",
    "VL_PASS_NCIRC_DEMAIS_OBRIG", "VL_PASS_NCIRC_RESULT_DIF", "VL_PATLIQ_PATSOC_CAPSOC", "VL_PATLIQ_ADIANTAMENTO",
    "VL_PATLIQ_RESERV_CAP", "VL_PATLIQ_AJUSTES", "VL_PATLIQ_RESERV_LUC", "VL_PATLIQ_DEMAIS_RESERV", "VL_PATLIQ_RESULT_EXER",
    "VL_PATLIQ_RESULT_EXER_ANT", "VL_PATLIQ_ACOES_COTAS", "VL_TOTAL_PASS_PATLIQ"};
// The detail sections of assets and liabilities each have two amounts and their total.
const QStringList BpDetAtv{"VL_ATIVO_FINANC", "VL_ATIVO_PERM", "VL_TOT_ATV_FINAN_PERM"};
const QStringList BpDetPass{"VL_PASS_FINANC", "VL_PASS_PERM", "VL_TOT_PASS_FINAN_PERM"};
const QStringList BpSaldo{"VL_SALDO_PATRIM"};
const QStringList BpCompens{"VL_ATOS_ATV_GAR_CONTRGAR", "VL_ATOS_ATV_DIREIT_CONV", "VL_ATOS_ATV_DIREIT_CONTR",
                            "VL_ATOS_ATV_OUTROS", "VL_ATOS_PASS_GAR_CONTRGAR", "VL_ATOS_PASS_OBRIG_CONV",
                            "VL_ATOS_PASS_OBRIG_CONTR", "VL_ATOS_PASS_OUTROS"};
// The master of the financial surplus has one amount. Its per-source details come from a document
// of their own, built in the BP test.
const QStringList BpSupDef{"VL_TOTAL_SUPDEF_FINANC"};

const QStringList DvpAument{"VL_IMPOSTOS", "VL_CONTRIBUICOES", "VL_EXPLORACAO_VENDA", "VL_AUMENT_FINANCEIRAS",
                            "VL_TRANSF_DELEG_RECEBIDAS", "VL_VALORIZ_ATV_DESINC_PASS", "VL_OUTRAS_AUMENT", "VL_TOTAL_AUMENT"};
const QStringList DvpDiminut{"VL_DIMINUT_PESSO_ENCARG", "VL_BENEF_PREVI_ASSIST", "VL_SERVI_CAPIT_FIXO",
                             "VL_DIMINUT_FINANCEIRAS", "VL_TRANSF_DELEG_CONCED", "VL_DESVAL_ATV_INCORP_PASS",
                             "VL_DIMINUT_TRIBUT", "VL_MERCAD_VEND_SERV_PREST", "VL_OUTRAS_DIMINUT", "VL_TOTAL_DIMINUT"};
// DVP's last section has one column, which the single-record and broken-document tests use on
// their own.
const QStringList DvpResult{"VL_RESULT_PATRIM"};

// One section of a test: its document, year column, columns and the (register type, year) of its rows,
// in the order the document keeps them.
struct Secao {
    // The name the document is saved under in XMLFORFILES. The generator picks each section by
    // this name.
    QString documento;
    // Amount columns after the register type and the year, in layout order. A column's index is
    // the `j` passed to montante.
    QStringList colunas;
    // The rows are saved in this order, unsorted. registrosEsperados sorts a copy, so any ordering
    // in the output must come from the generator.
    QList<std::pair<int, int>> linhas;
    // BO's sections use "FASE" instead; the bo lambda in arquivosCompletos sets it.
    QString colunaAno = QStringLiteral("EXERCICIO");
};

// The amount a document holds in column `j` of a row: distinct per row and column, with cents and a
// thousand, so that a column written out of place or a value misread shows.
Dinheiro montante(int tipo, int ano, int j) { return Dinheiro::deEscalado((int64_t(tipo) * 100000 + ano * 1000 + j) * 10000 + 2500); }
// The same as the court reads it.
QString montanteTexto(int tipo, int ano, int j) { return montante(tipo, ano, j).formata(2, u','); }

// The records a section's rows become, in the order the court expects (register type, then year).
QStringList registrosEsperados(const Secao &s, int larguraTipo = 2) {
    // Pairs compare by register type, then year. For example, BO's stored (10,3),(10,1),(10,2)
    // become (10,1),(10,2),(10,3).
    auto linhas = s.linhas;
    std::stable_sort(linhas.begin(), linhas.end());
    QStringList r;
    for (const auto &[tipo, ano] : linhas) {
        // The register type is zero-filled to the given width and the year is written as is. Type
        // 100 at width 3 gives "100;1;", and type 10 at width 2 gives "10;2;".
        QString l = QStringLiteral("%1;%2;").arg(tipo, larguraTipo, 10, QChar(u'0')).arg(ano);
        // Every amount is followed by ';', so a record ends in ';' just as the generated file's
        // records do.
        for (int j = 0; j < s.colunas.size(); ++j) l += montanteTexto(tipo, ano, j) + u';';
        r << l;
    }
    return r;
}

// The file as the court must receive it: CR LF between lines, none after the last.
QByteArray semFimNaUltima(const QStringList &linhas) { return linhas.join(QStringLiteral("\r\n")).toLatin1(); }

// This fixture is a bare year database with the statements' run context. Unlike the revenue files'
// fixture, it adds no entity or plan rows, because these files read only stored documents.
class Demonstracoes : public ::testing::Test {
protected:
    void SetUp() override {
        // If the temporary folder cannot be made, the test stops here, before any path is built
        // from it.
        ASSERT_TRUE(pasta.isValid());
        // The trailing slash matters: file paths are built by appending a name directly, as gera
        // does.
        g.PathCSV = pasta.path() + u'/';
        g.ctx.ano = 2017;
        g.ctx.codigoMunicipio = QStringLiteral("01338");
        g.ctx.entidade = 1;
        g.ctx.codigoOrgao = QStringLiteral("02");
        g.ctx.tipo = TipoGeracao::DemonstracoesContabeis;
        // Choosing every file name of the kind lets geraArquivo accept BO, BF, BP, DVP and DFC.
        g.arquivosEscolhidos = catalogo::nomesDoTipo(TipoGeracao::DemonstracoesContabeis);
    }

    // Stores the section's document as the suite's report would: the register type and year as whole
    // numbers, the amounts as exact decimals.
    void guarda(const Secao &s) {
        // The first two fields are integers: the register type, and the section's year column
        // (EXERCICIO or FASE).
        QList<DefinicaoCampo> campos{{QStringLiteral("TIPO_REGISTRO"), TipoCampo::Inteiro},
                                     {s.colunaAno, TipoCampo::Inteiro}};
        // Each amount column is a decimal of width 18 with 2 decimals, like the broken XML cases
        // write by hand.
        for (const QString &c : s.colunas) campos.append({c, TipoCampo::Decimal, 18, 2});
        Tabela t(campos);
        // Rows go in as listed, so out-of-order storage reaches the generator unchanged.
        for (const auto &[tipo, ano] : s.linhas) {
            QVector<Valor> v{Valor(tipo), Valor(ano)};
            for (int j = 0; j < s.colunas.size(); ++j) v << Valor(montante(tipo, ano, j));
            t.anexaCarregada(v);
        }
        // A failed save ends only this helper, not the calling test; gtest still records the
        // failure.
        ASSERT_TRUE(documentos::salva(bd.banco, t, s.documento));
    }
    void guardaBruto(const QString &nome, const QByteArray &documento) {
        // UPDATE OR INSERT ... MATCHING (NOMEARQUIVO) replaces a document with the same name. This
        // lets a test store bytes that guarda cannot build, such as an empty or broken packet, in
        // place of an earlier one.
        fb::executa(bd.banco, QStringLiteral("UPDATE OR INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?) MATCHING (NOMEARQUIVO)"),
                    {Valor(nome), Valor(documento)});
    }

    // The file is read as raw bytes, with no decoding, so CR LF placement and the absent final
    // line end are compared exactly.
    QByteArray gera(const QString &nome) {
        g.geraArquivo(nome);
        QFile f(g.PathCSV + nome + QStringLiteral(".CSV"));
        // "<missing>" differs from an empty QByteArray, which tells an absent file from an empty
        // one.
        if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
        return f.readAll();
    }
    QList<Entrada> log() const { return gerador_teste::entradasLog(g); }

    QTemporaryDir pasta;
    BancoAnoTemporario bd;
    TelaGravador tela;
    // g is built from bd.banco, tela and pasta, so it must stay declared after them: members are
    // initialized in declaration order.
    TdmGera2017 g{bd.banco, tela, pasta.path() + u'/'};
};

// The sections of each file, in the court's order, with rows stored out of order.
struct Arquivo {
    const char *nome;
    QList<Secao> secoes;
    // An empty or short list means width 2, through QList::value(i, 2).
    QList<int> largurasTipo; // per section; 2 when absent
};

QList<Arquivo> arquivosCompletos() {
    // BO sections store phases 3, 1, 2 under FASE. The ex sections store years 2, 1 under
    // EXERCICIO.
    const auto bo = [](const char *doc, const QStringList &c, int tipo) {
        return Secao{QString::fromLatin1(doc), c, {{tipo, 3}, {tipo, 1}, {tipo, 2}}, QStringLiteral("FASE")};
    };
    const auto ex = [](const char *doc, const QStringList &c, int tipo) {
        return Secao{QString::fromLatin1(doc), c, {{tipo, 2}, {tipo, 1}}};
    };
    // Only DFC lists widths. Its last two sections, with register types 100 and 110, need three
    // digits; the nine before stay at two.
    return {
        {"BO",
         {bo("BO_ANEXO12_REC.XML", BoRec, 10), bo("BO_ANEXO12_SALDOANT.XML", BoSaldoAnt, 11), bo("BO_ANEXO12_DES.XML", BoDes, 20),
          bo("BO_ANEXO12_RPNP.XML", BoRpnp, 30), bo("BO_ANEXO12_RPP.XML", BoRpp, 40)},
         {}},
        {"BF", {ex("BF_ANEXO13_INGR.XML", BfIngr, 10), ex("BF_ANEXO13_DISP.XML", BfDisp, 20)}, {}},
        {"BP",
         {ex("BP_ANEXO14_ATIVO.XML", BpAtivo, 10), ex("BP_ANEXO14_PASS_PATLIQ.XML", BpPassivo, 20),
          ex("BP_ANEXO14_DET_ATV.XML", BpDetAtv, 30), ex("BP_ANEXO14_DET_PASS.XML", BpDetPass, 40),
          ex("BP_ANEXO14_SALDOPATR.XML", BpSaldo, 50), ex("BP_ANEXO14_COMPENS.XML", BpCompens, 60),
          ex("BP_ANEXO14_SUPDEF_FINAN.XML", BpSupDef, 70)},
         {}},
        {"DVP", {ex("DVP_ANEXO15_AUMENT.XML", DvpAument, 10), ex("DVP_ANEXO15_DIMINUT.XML", DvpDiminut, 20),
                 ex("DVP_ANEXO15_RESULT.XML", DvpResult, 30)}, {}},
        {"DFC",
         {ex("DFC_ANEXO18_INGR_OPER.XML", {"VL_REC_DERIV_ORIG", "VL_TRANSF_CORR_RECEB", "VL_OUTROS_INGR_OPER", "VL_TOTAL_INGR_OPER"}, 10),
          ex("DFC_ANEXO18_DESEM_OPER.XML",
             {"VL_DESEM_PESS_DESP", "VL_DESEM_JUROS_ENC_DIV", "VL_DESEM_TRANSF_CONCED", "VL_OUTROS_DESEM_OPER", "VL_TOTAL_DESEM_OPER"}, 20),
          ex("DFC_ANEXO18_FLUXO_OPER.XML", {"VL_FLUXO_LIQUIDO_OPER"}, 30),
          ex("DFC_ANEXO18_INGR_INVEST.XML",
             {"VL_ALIENACAO_BENS", "VL_AMORT_EMPREST_FIN_CONC", "VL_OUTROS_INGR_INVEST", "VL_TOTAL_INGR_INVEST"}, 40),
          ex("DFC_ANEXO18_DESEM_INVEST.XML",
             {"VL_AQUI_ATV_NAO_CIRC", "VL_CONCESS_EMPREST_FINAN", "VL_OUTROS_DESEM_INVEST", "VL_TOTAL_DESEM_INVEST"}, 50),
          ex("DFC_ANEXO18_FLUXO_INVEST.XML", {"VL_FLUXO_LIQUIDO_INVEST"}, 60),
          ex("DFC_ANEXO18_INGR_FINAN.XML",
             {"VL_OPERA_CRED", "VL_INTEGRA_DEPEND", "VL_TRANSF_CAP_RECEB", "VL_OUTROS_INGR_FINAN", "VL_TOTAL_INGR_FINAN"}, 70),
          ex("DFC_ANEXO18_DESEM_FINAN.XML", {"VL_AMORT_REFINAN_DIV", "VL_OUTROS_DESEM_FINAN", "VL_TOTAL_DESEM_FINAN"}, 80),
          ex("DFC_ANEXO18_FLUXO_FINAN.XML", {"VL_FLUXO_LIQUIDO_FINAN"}, 90),
          ex("DFC_ANEXO18_GER_CAIXA.XML", {"VL_GER_LIQUIDA_CAIXA"}, 100),
          ex("DFC_ANEXO18_SALDO_CAIXA.XML", {"VL_CAIXA_INICIAL", "VL_CAIXA_FINAL"}, 110)},
         {2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3}},
    };
}

} // namespace

TEST_F(Demonstracoes, CadaArquivoCopiaSuasSecoesNaOrdemDoLeiauteSemFimDeLinhaNoFim) {
    const QList<Arquivo> arquivos = arquivosCompletos();
    for (const Arquivo &a : arquivos)
        for (const Secao &s : a.secoes) guarda(s);
    // A document of another statement, or of no statement, is never read as a section.
    guarda({QStringLiteral("BOX_ANEXO12_REC.XML"), BoRec, {{99, 1}}, QStringLiteral("FASE")});

    for (const Arquivo &a : arquivos) {
        SCOPED_TRACE(a.nome);
        QStringList esperadas;
        // Sections are concatenated in the court's order, each one sorted on its own, so sorting
        // happens within a section and never across sections.
        for (int i = 0; i < a.secoes.size(); ++i) esperadas << registrosEsperados(a.secoes[i], a.largurasTipo.value(i, 2));
        // The whole file is compared byte for byte, with CR LF only between lines and no "99"
        // record.
        EXPECT_EQ(gera(QString::fromLatin1(a.nome)), semFimNaUltima(esperadas));
        ASSERT_FALSE(tela.linhasArquivos.isEmpty());
        // The screen's line count equals the number of records, which confirms that no extra
        // closing record is counted.
        EXPECT_EQ(tela.linhasArquivos.last().linhas(), QString::number(esperadas.size()));
        EXPECT_EQ(tela.linhasArquivos.last().imagem, ImagemComSucesso);
    }
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(Demonstracoes, UmRegistroPorLinhaComCamposNaLarguraDoTribunal) {
    // One record read field by field: register type and phase as digits, amounts with a decimal comma,
    // negative amounts signed, a NULL amount as zero.
    Tabela t({{QStringLiteral("TIPO_REGISTRO"), TipoCampo::Inteiro},
              {QStringLiteral("EXERCICIO"), TipoCampo::Inteiro},
              {QStringLiteral("VL_RESULT_PATRIM"), TipoCampo::Decimal, 18, 2}});
    // Three decimals in, two out: -1234567,891 is expected as -1234567,89, keeping its minus sign.
    t.anexaCarregada({Valor(30), Valor(1), Valor(Dinheiro::deTexto(u"-1234567,891"))});
    // A null Valor stands for a NULL amount, which is expected as 0,00.
    t.anexaCarregada({Valor(30), Valor(2), Valor()});
    ASSERT_TRUE(documentos::salva(bd.banco, t, QStringLiteral("DVP_ANEXO15_RESULT.XML")));
    // Two records joined by a single CR LF, with none after the second.
    EXPECT_EQ(gera(QStringLiteral("DVP")), QByteArray("30;1;-1234567,89;\r\n30;2;0,00;"));
}

TEST_F(Demonstracoes, UltimaLinhaSemFimQualquerQueSejaASecaoQueAEscreve) {
    // The court refuses the statements with a line end after the last line: it is dropped whether the
    // last section is there, missing, or present without rows.
    const Secao rec{QStringLiteral("BO_ANEXO12_REC.XML"), BoRec, {{10, 1}}, QStringLiteral("FASE")};
    // RPNP stores phases 1 and 3 only, so a gap in the phases is carried over as is.
    const Secao rpnp{QStringLiteral("BO_ANEXO12_RPNP.XML"), BoRpnp, {{30, 1}, {30, 3}}, QStringLiteral("FASE")};
    const Secao rpp{QStringLiteral("BO_ANEXO12_RPP.XML"), BoRpp, {{40, 3}}, QStringLiteral("FASE")};
    guarda(rec);
    guarda(rpnp);

    // Without the processed payables (the last section).
    EXPECT_EQ(gera(QStringLiteral("BO")), semFimNaUltima(registrosEsperados(rec) + registrosEsperados(rpnp)));

    // With the last section written as a document without rows.
    QByteArray vazio = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                       "<FIELD attrname=\"TIPO_REGISTRO\" fieldtype=\"i4\"/><FIELD attrname=\"FASE\" fieldtype=\"i4\"/>";
    // Every RPP column is declared, so the document is complete and only its rows are missing.
    for (const QString &c : BoRpp) vazio += "<FIELD attrname=\"" + c.toLatin1() + "\" fieldtype=\"fixed\" WIDTH=\"18\" DECIMALS=\"2\"/>";
    vazio += "</FIELDS><PARAMS/></METADATA><ROWDATA></ROWDATA></DATAPACKET>";
    guardaBruto(QStringLiteral("BO_ANEXO12_RPP.XML"), vazio);
    // A section without rows writes nothing and does not bring back the final line end.
    EXPECT_EQ(gera(QStringLiteral("BO")), semFimNaUltima(registrosEsperados(rec) + registrosEsperados(rpnp)));

    // With it.
    guarda(rpp);
    // The test expects this save to take the place of the empty document stored under the same
    // name.
    EXPECT_EQ(gera(QStringLiteral("BO")),
              semFimNaUltima(registrosEsperados(rec) + registrosEsperados(rpnp) + registrosEsperados(rpp)));
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(Demonstracoes, SemDocumentoArquivoVazioSemRegistro99) {
    // BO's documents do not make a BF; the BF file is created, empty, without "99".
    guarda({QStringLiteral("BO_ANEXO12_REC.XML"), BoRec, {{10, 1}}, QStringLiteral("FASE")});
    for (const char *nome : {"BF", "BP", "DVP", "DFC"}) {
        SCOPED_TRACE(nome);
        // The result is an empty QByteArray, not "<missing>": the file exists and holds no bytes
        // at all.
        EXPECT_EQ(gera(QString::fromLatin1(nome)), QByteArray());
        // Zero lines together with the no-information image on the screen.
        EXPECT_EQ(tela.linhasArquivos.last().linhas(), "0");
        EXPECT_EQ(tela.linhasArquivos.last().imagem, ImagemNenhumaInformacao);
    }
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(Demonstracoes, BPCadaAnoSeguidoDeSuasFontes) {
    // The type-50 section starts the file because no other BP section before it is stored here.
    const Secao saldo{QStringLiteral("BP_ANEXO14_SALDOPATR.XML"), BpSaldo, {{50, 1}}};
    guarda(saldo);
    // Masters of the year and of the year before, stored the later first.
    guarda({QStringLiteral("BP_ANEXO14_SUPDEF_FINAN.XML"), BpSupDef, {{70, 2}, {70, 1}}});
    // Each call saves the detail document under the same name, so every case replaces the previous
    // case's details.
    const auto detalhes = [this](const QList<std::tuple<int, int, int, const char *>> &linhas) {
        Tabela t({{QStringLiteral("TIPO_REGISTRO"), TipoCampo::Inteiro},
                  {QStringLiteral("EXERCICIO"), TipoCampo::Inteiro},
                  {QStringLiteral("COD_FONTE_RECURSOS"), TipoCampo::Inteiro},
                  {QStringLiteral("VL_SUPDEF_POR_FONTE"), TipoCampo::Decimal, 18, 2}});
        for (const auto &[tipo, ano, fonte, valor] : linhas)
            t.anexaCarregada({Valor(tipo), Valor(ano), Valor(fonte), Valor(Dinheiro::deTexto(QString::fromLatin1(valor)))});
        ASSERT_TRUE(documentos::salva(bd.banco, t, QStringLiteral("BP_ANEXO14_DET_SUPDEF_FINAN.XML")));
    };
    // The master records exactly as registrosEsperados would write them for types 70, years 1 and
    // 2, and column 0.
    const QString m1 = QStringLiteral("70;1;") + montanteTexto(70, 1, 0) + u';';
    const QString m2 = QStringLiteral("70;2;") + montanteTexto(70, 2, 0) + u';';

    const struct {
        const char *caso;
        QList<std::tuple<int, int, int, const char *>> detalhes;
        QStringList depoisDoSaldo;
    } casos[] = {
        {"details of both years, sources out of order; a year no master carries is left out",
         {{71, 2, 118, "-500,10"}, {71, 1, 142, "20,00"}, {71, 3, 100, "999,99"}, {71, 1, 100, "1500,5"}, {71, 2, 100, "7,00"}},
         {m1, "71;1;100;1500,50;", "71;1;142;20,00;", m2, "71;2;100;7,00;", "71;2;118;-500,10;"}},
        {"the last master without details: the master ends the file",
         {{71, 1, 100, "1,00"}},
         {m1, "71;1;100;1,00;", m2}},
        {"only details of a year no master carries", {{71, 5, 100, "1,00"}}, {m1, m2}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        detalhes(c.detalhes);
        // The saldo record, then each master followed by its type-71 details, with no line end
        // after the last record.
        EXPECT_EQ(gera(QStringLiteral("BP")), semFimNaUltima(registrosEsperados(saldo) + c.depoisDoSaldo));
    }
    // No detail document at all: the masters alone.
    ASSERT_TRUE(documentos::apaga(bd.banco, QStringLiteral("BP_ANEXO14_DET_SUPDEF_FINAN.XML")));
    EXPECT_EQ(gera(QStringLiteral("BP")), semFimNaUltima(registrosEsperados(saldo) + QStringList{m1, m2}));
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(Demonstracoes, DocumentoInutilizavelEhErroENenhumArquivo) {
    // Every case below that starts from this header declares the register type and EXERCICIO, and
    // then fails in its own way.
    const QByteArray cabecalho =
        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"TIPO_REGISTRO\" fieldtype=\"i4\"/><FIELD attrname=\"EXERCICIO\" fieldtype=\"i4\"/>";
    const QString resolver = QStringLiteral("EMITIR NOVAMENTE O DEMONSTRATIVO NOS RELATÓRIOS DAS DEMONSTRAÇÕES CONTÁBEIS DA "
                                            "CONTABILIDADE, QUE GRAVAM O DOCUMENTO, E GERAR A REMESSA OUTRA VEZ.");
    const struct {
        const char *caso;
        QByteArray documento;
        // Only the start is compared, because the reader's own text follows it.
        QString problema; // its start
    } casos[] = {
        {"cut short", cabecalho + "<FIELD attrname=\"VL_RESULT_PATRIM\" fieldtype=\"fixed\" WIDTH=\"18\" DECIMALS=\"2\"/></FIELDS><PARA",
         QStringLiteral("O DOCUMENTO NÃO PODE SER LIDO: Documento XML inválido:")},
        {"not a data packet", "RESULTADO;1;2", QStringLiteral("O DOCUMENTO NÃO PODE SER LIDO: Documento XML inválido:")},
        {"a column missing",
         cabecalho + "<FIELD attrname=\"VL_RESULTADO\" fieldtype=\"fixed\" WIDTH=\"18\" DECIMALS=\"2\"/></FIELDS><PARAMS/></METADATA>"
                     "<ROWDATA><ROW TIPO_REGISTRO=\"30\" EXERCICIO=\"1\" VL_RESULTADO=\"10.5\"/></ROWDATA></DATAPACKET>",
         QStringLiteral("FALTA NO DOCUMENTO A COLUNA VL_RESULT_PATRIM.")},
        {"an amount that is no number",
         cabecalho + "<FIELD attrname=\"VL_RESULT_PATRIM\" fieldtype=\"string\" WIDTH=\"20\"/></FIELDS><PARAMS/></METADATA>"
                     "<ROWDATA><ROW TIPO_REGISTRO=\"30\" EXERCICIO=\"1\" VL_RESULT_PATRIM=\"10,50\"/>"
                     "<ROW TIPO_REGISTRO=\"30\" EXERCICIO=\"2\" VL_RESULT_PATRIM=\"dez reais\"/></ROWDATA></DATAPACKET>",
         QStringLiteral("A LINHA 2 DO DOCUMENTO TEM UM VALOR INVÁLIDO:")},
    };
    // The sections before it are fine: still no part of the statement may be sent.
    guarda({QStringLiteral("DVP_ANEXO15_AUMENT.XML"), DvpAument, {{10, 1}}});
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The log and the screen lines are cleared, so each case sees only its own entry and its
        // own status line.
        gerador_teste::limpaLog(g);
        tela.linhasArquivos.clear();
        // A file an earlier run wrote from documents that have since changed is not left to be packed.
        QFile velho(g.PathCSV + QStringLiteral("DVP.CSV"));
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("10;1;0,00;");
        velho.close();

        // The broken bytes replace the RESULT document of the previous case.
        guardaBruto(QStringLiteral("DVP_ANEXO15_RESULT.XML"), c.documento);
        // The failure is reported through the log and the screen; no exception may leave
        // geraArquivo.
        EXPECT_NO_THROW(g.geraArquivo(QStringLiteral("DVP")));
        EXPECT_FALSE(QFileInfo::exists(g.PathCSV + QStringLiteral("DVP.CSV")));
        // The folder is left with no file of any name, not only without DVP.CSV.
        EXPECT_EQ(QDir(g.PathCSV).entryList(QDir::Files), QStringList{});
        // The output file was also closed, not just deleted.
        EXPECT_FALSE(g.arquivoAberto());
        EXPECT_FALSE(g.arquivosGerados().contains(g.PathCSV + QStringLiteral("DVP.CSV")));

        const QList<Entrada> entradas = log();
        // There is one entry: the valid AUMENT section adds none, and the error is logged once.
        ASSERT_EQ(entradas.size(), 1);
        EXPECT_EQ(entradas[0].status, "ERRO");
        EXPECT_EQ(entradas[0].arquivo, "DVP");
        // The label names the unusable document, not the file or the section's type.
        EXPECT_EQ(entradas[0].rotulo, "DOCUMENTO DVP_ANEXO15_RESULT.XML");
        EXPECT_TRUE(entradas[0].problema.startsWith(c.problema)) << entradas[0].problema.toStdString();
        EXPECT_EQ(entradas[0].resolver, resolver);

        // There is one screen line because the lines were cleared at the start of the case.
        ASSERT_EQ(tela.linhasArquivos.size(), 1);
        EXPECT_EQ(tela.linhasArquivos[0].status(), QStringLiteral("NÃO GERADO: DOCUMENTO COM ERRO!"));
        EXPECT_EQ(tela.linhasArquivos[0].imagem, ImagemDadosIncorretos);
    }
}

TEST_F(Demonstracoes, ExecucaoApenasLogRegistraOsMesmosErros) {
    guardaBruto(QStringLiteral("BF_ANEXO13_DISP.XML"), "<DATAPACKET");
    // Apenas_Log run: the broken BF_ANEXO13_DISP.XML must give the same single error entry as a
    // normal run, with no file written to the folder.
    g.Apenas_Log = true;
    EXPECT_NO_THROW(g.geraArquivo(QStringLiteral("BF")));
    EXPECT_TRUE(QDir(g.PathCSV).entryList(QDir::Files).isEmpty());
    ASSERT_EQ(log().size(), 1);
    EXPECT_EQ(log()[0].rotulo, "DOCUMENTO BF_ANEXO13_DISP.XML");
}
