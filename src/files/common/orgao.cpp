// ORGAO: the organ that sends the remittance and the persons who answer for it.
//
// Planning instruments ("4.02"): one line per entity of the municipality with its manager's CPF. Every
// line carries the organ code of the entity that generates (ctx.codigoOrgao), not the row's own code: that is
// what the court has always received from this program, so a municipality with several entities sends
// several lines under one organ code, each with its own organ type and manager. The test environment
// replaces them by the court's two test organs.
//
// Monthly follow-up ("4.03"): record 10 with the organ, the entity's CNPJ and the software supplier with
// the program's version; one record 11 per responsible person (manager, accountant, internal control,
// ordering officer). Each person is checked field by field and must also be registered as a supplier
// (the court cross-checks the CPF in the PESSOA file). The accountant, the internal control and the
// manager are required; a missing ordering officer is not reported. The test environment does not
// change this file.

#include "data/tdm.h"
#include "engine/gerador.h"

#include <array>

namespace {

const QString NaoInformado = QStringLiteral("NÃO INFORMADO.");
const QString ResolverResponsaveis = QStringLiteral("SICOM > Configurações > Responsáveis");

// The software supplier identifies itself in every monthly remittance by its CNPJ (document kind "2"):
// a setting of the installation (TDM::cnpjFornecedorSoftware), carried by the generator.

// The roles the court asks for, as TIPO_RELAT names them.
struct Papel {
    QString tipoRelat;        // TIPO_RELAT of RESPONSAVEIS
    QString tipoResponsavel;  // responsible type of record 11
    QString texto;            // the role in the log's labels
};
const std::array<Papel, 4> &papeis() {
    static const std::array<Papel, 4> lista{{
        {QStringLiteral("GESTOR"), QStringLiteral("01"), QStringLiteral("RESPONSÁVEL GESTOR")},
        {QStringLiteral("CONTADOR"), QStringLiteral("02"), QStringLiteral("RESPONSÁVEL CONTADOR")},
        {QStringLiteral("CONTROLE INTERNO"), QStringLiteral("03"), QStringLiteral("RESPONSÁVEL CONTROLE INTERNO")},
        {QStringLiteral("ORDENADOR"), QStringLiteral("04"), QStringLiteral("RESPONSÁVEL ORDENADOR")},
    }};
    return lista;
}
enum IndicePapel { Gestor = 0, Contador = 1, ControleInterno = 2, Ordenador = 3 };

int indicePapel(const QString &tipoRelat) {
    for (int i = 0; i < int(papeis().size()); ++i)
        if (papeis()[i].tipoRelat == tipoRelat) return i;
    return -1;
}

void orgaoInstrumentosPlanejamento(TdmGera2017 &g) {
    if (!g.abreArquivo()) return;
    // Every entity, each with its manager (none: the entity still appears, without CPF).
    g.abreConsulta(QStringLiteral("SELECT E.*, R.CPF AS CPFRESP FROM TABEMPRESA E "
                                  "LEFT JOIN RESPONSAVEIS R ON R.EMPRESA = E.EMPRESA AND R.TIPO_RELAT = 'GESTOR' "
                                  "ORDER BY E.EMPRESA, R.CODIGO"),
                   g.CdsAux);
    for (; !g.CdsAux.eof(); g.proximoRegistro()) {
        const QString cpf = somenteNumeros(g.CdsAux.texto(QStringLiteral("CPFRESP")));
        const QString tipoOrgao = g.codigoTipoOrgao(g.CdsAux.valor(QStringLiteral("TIPO")));
        if (cpf.isEmpty())
            g.registraErro(QStringLiteral("CPF DO GESTOR"), NaoInformado, false,
                           QStringLiteral("INFORMAR EM CONFIGURAÇÕES > RESPONSÁVEIS. ENTIDADE:  ")
                               + g.CdsAux.texto(QStringLiteral("EMPRESA")) + QStringLiteral(" - ")
                               + g.CdsAux.texto(QStringLiteral("NOME")));

        if (g.ctx.ambienteTeste) {
            // The court's two test organs replace the municipality's.
            g.gravaLinha(Registro()
                             .TF(2, TdmGera2017::VsCodOrgao1ParaTeste)
                             .SP(11, TdmGera2017::VsCpfParaTeste)
                             .TF(2, TdmGera2017::VsTipoOrgao1ParaTeste));
            g.gravaLinha(Registro()
                             .TF(2, TdmGera2017::VsCodOrgao2ParaTeste)
                             .SP(11, TdmGera2017::VsCpfParaTeste)
                             .TF(2, TdmGera2017::VsTipoOrgao2ParaTeste));
            break;
        }
        g.gravaLinha(Registro()
                         .TF(2, g.ctx.codigoOrgao)
                         .SP(11, cpf)
                         .TF(2, tipoOrgao));
    }
    g.fechaArquivo();
}

// The persons of one entity (record 11 of the monthly ORGAO), checked field by field.
void responsaveisDoOrgao(TdmGera2017 &g) {
    const Valor empresa = g.CdsAux.valor(QStringLiteral("EMPRESA"));
    const QString entidade = g.CdsAux.texto(QStringLiteral("NOME"));
    const QString resolverPessoa = QStringLiteral("INFORMAR EM CONFIGURAÇÕES - RESPONSÁVEIS. ENTIDADE:  ") + entidade;

    Tabela &pessoas = g.CdsAux1;
    g.abreConsulta(QStringLiteral("SELECT DISTINCT * FROM RESPONSAVEIS WHERE EMPRESA = ? "
                                  "AND TIPO_RELAT IN ('CONTADOR', 'GESTOR', 'ORDENADOR', 'CONTROLE INTERNO') "
                                  "ORDER BY CODIGO"),
                   pessoas, {empresa});
    if (pessoas.vazio())
        g.registraErro(QStringLiteral("Responsaveis"), QStringLiteral("Nenhum Responsavel foi cadastrado. Empresa: ") + empresa.texto(),
                       false, ResolverResponsaveis);

    // Every person must also be a registered supplier; one lookup per person, prepared once.
    fb::Comando fornecedor(g.leitura(), QStringLiteral("SELECT INSMF FROM DESFOR WHERE INSMF = ?"));

    std::array<bool, 4> presente{};
    for (; !pessoas.eof(); pessoas.proximo()) {
        const int indice = indicePapel(pessoas.texto(QStringLiteral("TIPO_RELAT")));
        if (indice < 0) continue;
        presente[indice] = true;
        const Papel &papel = papeis()[indice];
        const bool contador = indice == Contador;
        const bool ordenador = indice == Ordenador;

        const QString nome = pessoas.texto(QStringLiteral("NOME")).left(50);
        const QString rg = somenteNumeros(pessoas.texto(QStringLiteral("RG")).left(10));
        const QString orgaoEmissor = pessoas.texto(QStringLiteral("ORGAO_EXP")).left(10);
        const QString cpfCadastrado = pessoas.texto(QStringLiteral("CPF"));
        const QString cpf = somenteNumeros(cpfCadastrado);
        // The court asks for the period of the responsibility within the month of the remittance.
        const QString inicioMandato = g.ctx.digitosInicio();
        const QString fimMandato = g.ctx.digitosFim();
        const QString endereco = pessoas.texto(QStringLiteral("ENDERECO")).left(75);
        const QString bairro = pessoas.texto(QStringLiteral("BAIRRO")).left(50);
        // Written (when it is) as zerosEsquerda(..., 10); missing when there is no digit at all.
        const QString telefone = somenteNumeros(pessoas.texto(QStringLiteral("DDDFONE")) + pessoas.texto(QStringLiteral("FONE")));
        const QString email = pessoas.texto(QStringLiteral("EMAIL")).left(50);
        const QString cep = somenteNumeros(pessoas.texto(QStringLiteral("CEP")));
        const QString crc = contador ? pessoas.texto(QStringLiteral("CRC")).left(11) : QString();
        const QString ufCrc = contador ? pessoas.texto(QStringLiteral("UF_CRC")) : QString();
        const QString cargo = ordenador ? pessoas.texto(QStringLiteral("CARGO")) : QString();

        const auto exige = [&](const QString &valor, const QString &prefixo, const QString &sufixo = QString()) {
            if (estaVazio(valor)) g.registraErro(prefixo + papel.texto + sufixo, NaoInformado, false, resolverPessoa);
        };
        exige(nome, QStringLiteral("NOME DO "), QStringLiteral(" DO ORGÃO"));
        exige(rg, QStringLiteral("RG DO "));
        exige(orgaoEmissor, QStringLiteral("ORGÃO EMISSOR DO RG DO "));
        exige(cpf, QStringLiteral("CPF DO "));
        exige(inicioMandato, QStringLiteral("INÍCIO DO MANDATO DO "));
        exige(fimMandato, QStringLiteral("FIM DO MANDATO DO "));
        exige(endereco, QStringLiteral("ENDEREÇO DO "));
        exige(bairro, QStringLiteral("BAIRRO DO "));
        exige(telefone, QStringLiteral("TELEFONE DO "));
        exige(email, QStringLiteral("EMAIL DO "));
        exige(cep, QStringLiteral("CEP DO "));
        if (contador) {
            exige(crc, QStringLiteral("CRC DO "));
            exige(ufCrc, QStringLiteral("UF DO CRC DO "));
        }
        if (ordenador) exige(cargo, QStringLiteral("CARGO DO "));

        fornecedor.liga(0, cpfCadastrado);
        fornecedor.abre();
        const bool cadastrado = fornecedor.proximo();
        fornecedor.fechaCursor();
        if (!cadastrado)
            g.registraErro(QStringLiteral("CPF do Responsável: ") + cpfCadastrado, QStringLiteral("CADASTRAR NO SISTEMA"), false,
                           QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CADASTROS AUXILIARES - CAD. FORNECEDOR "));

        g.gravaLinha(Registro()
                         .TF(2, "11")
                         .TF(2, papel.tipoResponsavel)
                         .ST(10, rg)
                         .ST(10, orgaoEmissor)
                         .ST(11, cpf)
                         .ST(11, crc)
                         .ST(2, ufCrc)
                         .ST(50, cargo)
                         .ST(8, inicioMandato)
                         .ST(8, fimMandato)
                         .ST(50, email));
    }

    for (int indice : {Contador, ControleInterno, Gestor})
        if (!presente[indice])
            g.registraErro(papeis()[indice].texto, QStringLiteral("NÃO FOI CADASTRADO. Empresa: ") + empresa.texto(), false,
                           ResolverResponsaveis);
}

void orgaoMensal(TdmGera2017 &g) {
    if (!g.abreArquivo()) return;
    g.abreConsulta(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = ?"), g.CdsAux, {Valor(g.ctx.entidade)});
    for (; !g.CdsAux.eof(); g.proximoRegistro()) {
        const QString tipoOrgao = g.codigoTipoOrgao(g.CdsAux.valor(QStringLiteral("TIPO")));
        const QString resolverEntidade = QStringLiteral("INFORMAR EM CONFIGURAÇÕES - ENTIDADES - ABA DADOS DA ENTIDADE. ENTIDADE:  ")
                                         + g.CdsAux.texto(QStringLiteral("NOME"));
        const auto exige = [&](const QString &valor, const QString &rotulo) {
            if (estaVazio(valor)) g.registraErro(rotulo, NaoInformado, false, resolverEntidade);
        };
        exige(somenteNumeros(g.CdsAux.texto(QStringLiteral("CEP"))), QStringLiteral("CEP"));
        exige(g.CdsAux.texto(QStringLiteral("FONE")), QStringLiteral("TELEFONE"));
        exige(g.CdsAux.texto(QStringLiteral("ENDERECO")), QStringLiteral("ENDEREÇO"));
        exige(g.CdsAux.texto(QStringLiteral("BAIRRO")), QStringLiteral("BAIRRO"));
        exige(g.CdsAux.texto(QStringLiteral("EMAIL_EMPRESA")), QStringLiteral("EMAIL"));

        g.gravaLinha(Registro()
                         .TF(2, "10")
                         .TF(2, g.ctx.codigoOrgao)
                         .TF(2, tipoOrgao)
                         .ST(14, somenteNumeros(g.CdsAux.texto(QStringLiteral("CGC"))))
                         .TF(1, "2")
                         .ST(14, g.cnpjFornecedorSoftware)
                         .ST(50, TDM::versaoPrograma()));

        responsaveisDoOrgao(g);
    }
    g.fechaArquivo();
}

} // namespace

void TdmGera2017::geraORGAO() {
        switch (ctx.tipo) {
    case listas::TipoGeracao::InstrumentosPlanejamento: orgaoInstrumentosPlanejamento(*this); break;
    case listas::TipoGeracao::AcompanhamentoMensal: orgaoMensal(*this); break;
    default: break; // the other remittances have no organ file
    }
}
