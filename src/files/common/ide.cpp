// IDE: the identification of the remittance, the first file of every kind. It names the municipality,
// the organ, the period and the generation date; the court matches every other file of the remittance
// against it. Each kind has its own layout of the one record:
//
//   planning instruments   municipality, CNPJ, organ, organ type, year, PPA years, semester option, date
//   program inclusion      municipality, CNPJ of the installation, organ, organ type, year, month, date
//                          (the city hall only: any other entity sends the file empty)
//   monthly, trial balance municipality, CNPJ of the city hall, organ, organ type, year, month, date
//   accounting statements  municipality, CNPJ of the entity, organ, organ type, kind of statement, year,
//                          date; the last line has no line end, as every statement file
//
// Only the planning IDE takes the court's test identity in the test environment. IDE never writes the
// record "99": a remittance without identification is refused whatever the reason.

#include "engine/gerador.h"

#include <QDate>
#include <utility>

namespace {

const QString ConsultaEntidade = QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = ?");
const QString ConsultaInstalacao = QStringLiteral("SELECT * FROM CADCLI");
// The municipality's CNPJ is the city hall's (TIPO 1); with more than one such entity, the first.
const QString ConsultaCnpjPrefeitura = QStringLiteral("SELECT CGC FROM TABEMPRESA WHERE TIPO = 1 ORDER BY EMPRESA");

const QString NaoEncontrado = QStringLiteral("NÃO ENCONTRADO");

// A field of the current row, or nothing when the query returned no row (an entity missing from
// TABEMPRESA then shows as its own errors instead of stopping the run).
Valor valorDe(const Tabela &t, const QString &campo) { return t.eof() ? Valor() : t.valor(campo); }
QString textoDe(const Tabela &t, const QString &campo) { return valorDe(t, campo).texto(); }

int anoNumerico(const QString &ano) {
    bool ok = false;
    const int n = ano.trimmed().toInt(&ok);
    if (!ok) throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(ano), ano);
    return n;
}

// The multi-year plan (PPA) runs four years from the second year of a mandate; mandates begin the year
// after a leap year. From the last leap year L not after `ano`: the plan begins in L + 2, or in L - 2
// while L + 2 is still to come (2017: 2014-2017; 2018 to 2021: 2018-2021).
std::pair<int, int> anosPPA(int ano) {
    int bissexto = ano;
    while (!QDate::isLeapYear(bissexto)) --bissexto;
    int inicio = bissexto + 2;
    if (inicio > ano) inicio = bissexto - 2;
    return {inicio, inicio + 3};
}

void ideInstrumentosPlanejamento(TdmGera2017 &g) {
    if (!g.abreArquivo()) return;
    const auto [inicioPPA, fimPPA] = anosPPA(anoNumerico(g.ctx.textoAno()));
    const bool teste = g.ctx.ambienteTeste;

    g.abreConsulta(ConsultaEntidade, g.CdsAux, {Valor(g.ctx.entidade)});
    for (; !g.CdsAux.eof(); g.proximoRegistro()) {
        const QString tipoOrgao = g.codigoTipoOrgao(g.CdsAux.valor(QStringLiteral("TIPO")));
        if (estaVazio(g.ctx.codigoMunicipio))
            g.registraErro(QStringLiteral("CÓDIGO TRIBUNAL DO MUNICIPIO"), NaoEncontrado, false,
                           QStringLiteral("VERIFICAR NA TELA DE GERAÇÃO DOS ARQUIVOS."));
        if (estaVazio(g.ctx.cnpjEntidade))
            g.registraErro(QStringLiteral("CNPJ DA ENTIDADE"), NaoEncontrado, false,
                           QStringLiteral("INFORMAR EM: MÓDULO ORÇAMENTO - CADASTROS AUXILIARES - ENTIDADES CONTABEIS - ABA DADOS DA ENTIDADE"));

        g.gravaLinha(Registro()
                         .TF(5, teste ? TdmGera2017::VsCodigoMunicioParaTeste : g.ctx.codigoMunicipio)
                         .SP(14, teste ? TdmGera2017::VsCnpjMunicipioParaTeste : g.ctx.cnpjEntidade)
                         .TF(2, teste ? TdmGera2017::VsCodOrgao1ParaTeste : g.ctx.codigoOrgao)
                         .TF(2, teste ? TdmGera2017::VsTipoOrgao1ParaTeste : tipoOrgao)
                         .IN(4, g.ctx.textoAno())
                         .IN(4, inicioPPA)
                         .IN(4, fimPPA)
                         .IN(1, g.ctx.opcaoSemestral)
                         .DS(8, g.ctx.dataGeracao)
                         .ST(20, QString()));
        // The court's test identity has exactly one identification line.
        if (teste) break;
    }
    g.fechaArquivo();
}

void ideInclusaoProgramas(TdmGera2017 &g) {
    if (!g.abreArquivo()) return;
    // Only the city hall adds programs to the plan: any other entity sends the file empty.
    if (!g.ctx.prefeitura) {
        g.CdsAux.fecha();
        g.fechaArquivo();
        return;
    }
    g.abreConsulta(ConsultaEntidade, g.CdsAux, {Valor(g.ctx.entidade)});
    const QString tipoOrgao = g.codigoTipoOrgao(valorDe(g.CdsAux, QStringLiteral("TIPO")));

    g.abreConsulta(ConsultaInstalacao, g.CdsAux1);
    for (Tabela &cliente = g.CdsAux1; !cliente.eof(); cliente.proximo()) {
        if (estaVazio(g.ctx.codigoMunicipio))
            g.registraErro(QStringLiteral("CÓDIGO TRIBUNAL DO MUNICIPIO"), NaoEncontrado, false,
                           QStringLiteral("VERIFICAR NA TELA DE GERAÇÃO DOS ARQUIVOS."));

        g.gravaLinha(Registro()
                         .TF(5, g.ctx.codigoMunicipio)
                         .TF(14, somenteNumeros(cliente.texto(QStringLiteral("CGC"))))
                         .TF(2, g.ctx.codigoOrgao)
                         .TF(2, tipoOrgao)
                         .TF(4, g.ctx.textoAno())
                         .TF(2, g.ctx.textoMes())
                         .ST(8, g.ctx.dataGeracao.toString(u"ddMMyyyy"))
                         .ST(20, QString()));
    }
    g.fechaArquivo();
}

// The checks of the monthly, trial-balance and statement identifications; the hints name the entity.
void verificaIdentificacao(TdmGera2017 &g, const QString &cnpj, const QString &entidade) {
    if (estaVazio(g.ctx.codigoMunicipio))
        g.registraErro(QStringLiteral("CÓDIGO TRIBUNAL DO MUNICIPIO"), NaoEncontrado, false,
                       QStringLiteral("VERIFICAR NA TELA DE GERAÇÃO DOS ARQUIVOS. ENTIDADE:  ") + entidade);
    if (cnpj.isEmpty())
        g.registraErro(QStringLiteral("CNPJ DA ENTIDADE"), NaoEncontrado, false,
                       QStringLiteral("INFORMAR EM: MÓDULO CONTAS - PARÂMETROS GERAIS - ENTIDADES CONTABEIS - ABA DADOS DA ENTIDADE. ENTIDADE:  ")
                           + entidade);
    if (!g.ctx.dataGeracao.isValid())
        g.registraErro(QStringLiteral("DATA"), QStringLiteral("NÃO ENCONTRADO NO COMPUTADOR LOCAL"), false,
                       QStringLiteral("VERIFICAR NA TELA DE GERAÇÃO DOS ARQUIVOS. ENTIDADE:  ") + entidade);
}

// Monthly and trial-balance remittances (one layout): the municipality is identified by the city hall's
// CNPJ whatever the entity.
void ideMensal(TdmGera2017 &g) {
    if (!g.abreArquivo()) return;
    g.abreConsulta(ConsultaEntidade, g.CdsAux, {Valor(g.ctx.entidade)});
    const QString tipoOrgao = g.codigoTipoOrgao(valorDe(g.CdsAux, QStringLiteral("TIPO")));
    const QString entidade = textoDe(g.CdsAux, QStringLiteral("NOME"));
    g.abreConsulta(ConsultaCnpjPrefeitura, g.CdsAux2);
    const QString cnpj = somenteNumeros(textoDe(g.CdsAux2, QStringLiteral("CGC")));

    g.abreConsulta(ConsultaInstalacao, g.CdsAux1);
    for (Tabela &cliente = g.CdsAux1; !cliente.eof(); cliente.proximo()) {
        verificaIdentificacao(g, cnpj, entidade);
        g.gravaLinha(Registro()
                         .TF(5, g.ctx.codigoMunicipio)
                         .SP(14, cnpj)
                         .TF(2, g.ctx.codigoOrgao)
                         .TF(2, tipoOrgao)
                         .IN(4, g.ctx.textoAno())
                         .IN(2, g.ctx.textoMes())
                         .DS(8, g.ctx.dataGeracao)
                         .ST(20, QString()));
    }
    g.fechaArquivo();
}

// Accounting statements: the entity's own CNPJ and the kind of statement instead of the month. Like every
// statement file, the last line has no line end.
void ideDemonstracoesContabeis(TdmGera2017 &g) {
    if (!g.abreArquivo()) return;
    g.abreConsulta(ConsultaEntidade, g.CdsAux, {Valor(g.ctx.entidade)});
    const QString tipoOrgao = g.codigoTipoOrgao(valorDe(g.CdsAux, QStringLiteral("TIPO")));
    const QString entidade = textoDe(g.CdsAux, QStringLiteral("NOME"));
    const QString cnpj = somenteNumeros(textoDe(g.CdsAux, QStringLiteral("CGC")));
    // The city hall's statements ("2") or those of any other organ ("1").
    const QString tipoDemonstracao = tipoOrgao == u"02" ? QStringLiteral("2") : QStringLiteral("1");

    g.abreConsulta(ConsultaInstalacao, g.CdsAux1);
    for (Tabela &cliente = g.CdsAux1; !cliente.eof(); cliente.proximo()) {
        verificaIdentificacao(g, cnpj, entidade);
        g.PulaLinha = cliente.posicao() + 1 < cliente.quantidade();
        g.gravaLinha(Registro()
                         .TF(5, g.ctx.codigoMunicipio)
                         .SP(14, cnpj)
                         .TF(2, g.ctx.codigoOrgao)
                         .TF(2, tipoOrgao)
                         .IN(1, tipoDemonstracao)
                         .IN(4, g.ctx.textoAno())
                         .DS(8, g.ctx.dataGeracao)
                         .ST(20, QString()),
                     g.PulaLinha);
    }
    g.PulaLinha = true;
    g.fechaArquivo();
}

} // namespace

void TdmGera2017::geraIDE() {
        switch (ctx.tipo) {
    case listas::TipoGeracao::InstrumentosPlanejamento: ideInstrumentosPlanejamento(*this); break;
    case listas::TipoGeracao::InclusaoProgramas: ideInclusaoProgramas(*this); break;
    case listas::TipoGeracao::AcompanhamentoMensal:
    case listas::TipoGeracao::BalanceteContabil: ideMensal(*this); break;
    case listas::TipoGeracao::DemonstracoesContabeis: ideDemonstracoesContabeis(*this); break;
    }
}
