// HABLIC: the qualification of the bidders that won some item of the entity's procedures homologated in
// the month: record 10 per bidder and procedure (a company with its activities, registration and CVM
// data; every bidder with its three certificates, whose gaps are warnings), then one record 11 per
// partner of a company. The activities and partners of every bidder of the month are read once and
// matched in memory; the values of one bidder never carry over to the next.

#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"
#include "files/monthly/licitacao_comum.h"

using namespace licitacao;
using despesa::IndiceLinhas;
using despesa::textoEm;

namespace {

// The bidders of the month that won some item: the filter of the three queries (parameters of
// parametrosMesEntidade).
QString licitantesVencedores() {
    return QStringLiteral(" from PROLIC pl"
                          " inner join CADLICITACAO cll on cll.NUMLIC = pl.NUMLIC"
                          " inner join CADLIC cl on cl.NUMLIC = pl.NUMLIC"
                          " inner join DESFOR d on d.CODIF = pl.CODIF"
                          " where exists (select 1 from CADPRO cv where cv.NUMLIC = pl.NUMLIC and cv.CODIF = pl.CODIF and cv.SUBEM = '1')"
                          " and") +
           QString::fromUtf8(HomologadaNoMesDaEntidade);
}

QString certidao(const char *tipo, const char *coluna, const char *nome) {
    return QStringLiteral(" (select first 1 cr.%2 from DESFORCRC cr where cr.CODIF = d.CODIF and cr.TIPOCERT_TCE = '%1'"
                          " order by cr.DOCNUMCRC) as %3,")
        .arg(QString::fromUtf8(tipo), QString::fromUtf8(coluna), QString::fromUtf8(nome));
}

QString sqlLicitantes() {
    QString sql = QStringLiteral("select distinct") + QString::fromUtf8(UnidadeLicitacao) + QStringLiteral("as CODUNIDADE,") +
                  QString::fromUtf8(ExercicioLicitacao) + QStringLiteral("as EXERCICIOLICITACAO,") +
                  QString::fromUtf8(ProcessoLicitatorio) + QStringLiteral("as NROPROCESSOLICITATORIO,") +
                  QString::fromUtf8(TipoDocumento) + QStringLiteral("as TIPODOCUMENTO,") + QString::fromUtf8(NumeroDocumento) +
                  QStringLiteral("as NRODOCUMENTO, d.CODIF, d.NOME, d.INEST as NROINSCRICAOESTADUAL, d.UF as UFINSCRICAOESTADUAL,"
                                 " '0' as ORGAORESPREGISTRO, s.DT_JUNTACOMER as DATAREGISTRO, s.NUMREGISTRO as NROREGISTRO,"
                                 " (select first 1 cr.DATAEMICRC from DESFORCRC cr where cr.CODIF = d.CODIF and cr.DESCCERTIDAO containing '(CVM)'"
                                 "  order by cr.DOCNUMCRC) as DATAREGISTROCVM,"
                                 " (select first 1 cr.DOCNUMCRC from DESFORCRC cr where cr.CODIF = d.CODIF and cr.DESCCERTIDAO containing '(CVM)'"
                                 "  order by cr.DOCNUMCRC) as NROREGISTROCVM,");
    sql += certidao("01", "DOCNUMCRC", "NROCERTIDAOREGULINSS") + certidao("01", "DATAEMICRC", "DTEMISSAOCERTIDAOREGULINSS") +
           certidao("01", "DATAFIM", "DTVALIDADECERTIDAOREGULINSS") + certidao("02", "DOCNUMCRC", "NROCERTIDAOREGULFGTS") +
           certidao("02", "DATAEMICRC", "DTEMISSAOCERTIDAOREGULFGTS") + certidao("02", "DATAFIM", "DTVALIDADECERTIDAOREGULFGTS") +
           certidao("03", "DOCNUMCRC", "NROCNDT") + certidao("03", "DATAEMICRC", "DTEMISSAOCNDT") +
           certidao("03", "DATAFIM", "DTVALIDADECNDT");
    sql += QStringLiteral(" cl.DTENV as DTHABILITACAO, cl.ART109_TCEMG as ATAPRESENCALICITANTES,"
                          " cl.RENUN_PRAZO_RECUR_HAB_TCEMG as RENUNCIARECURSO") +
           licitantesVencedores();
    sql.replace(QStringLiteral(" inner join DESFOR d on d.CODIF = pl.CODIF"),
                QStringLiteral(" inner join DESFOR d on d.CODIF = pl.CODIF left join DESFOR_SOCIOS s on s.CODIF = d.CODIF"));
    return sql + QStringLiteral(" order by 1, 2, 3, 5");
}

QString sqlAtividades() {
    return QStringLiteral("select a.CODIF, c.DESCRICAO from DESFOR_ATIVIDADES a inner join DESFOR_ATIV c on c.CODATIV = a.CODATIV"
                          " where a.CODIF in (select pl.CODIF") +
           licitantesVencedores() + QStringLiteral(") order by a.CODIF, a.CODATIV");
}

QString sqlSocios() {
    const QString socio = QString(QString::fromUtf8(TipoDocumento)).replace(QStringLiteral("d."), QStringLiteral("ds.")) +
                          QStringLiteral("as TIPODOCUMENTOSOCIO,") +
                          QString(QString::fromUtf8(NumeroDocumento)).replace(QStringLiteral("d."), QStringLiteral("ds.")) +
                          QStringLiteral("as NRODOCUMENTOSOCIO,");
    return QStringLiteral("select s.CODIF,") + socio +
           QStringLiteral(" s.CARGOSOCIO as TIPOPARTICIPACAO from DESFOR_SOCIOS s inner join DESFOR ds on ds.CODIF = s.CODIF_SOCIO"
                          " where s.CODIF in (select pl.CODIF") +
           licitantesVencedores() + QStringLiteral(") order by s.CODIF, s.CODIF_SOCIO");
}

} // namespace

void TdmGera2017::geraHABLIC() {
    if (!abreArquivo()) return;
    const QVector<Valor> mes = parametrosMesEntidade(*this);
    abreConsulta(sqlLicitantes(), CdsAux, mes);
    if (CdsAux.vazio()) {
        fechaArquivo();
        return;
    }
    Tabela atividades, socios;
    abreConsulta(sqlAtividades(), atividades, mes);
    abreConsulta(sqlSocios(), socios, mes);
    IndiceLinhas atividadesDe, sociosDe;
    const int codifAtividade = atividades.campo(QStringLiteral("CODIF")), descricao = atividades.campo(QStringLiteral("DESCRICAO"));
    atividadesDe.monta(atividades, [&](int l) { return textoEm(atividades, l, codifAtividade); });
    const int codifSocio = socios.campo(QStringLiteral("CODIF"));
    sociosDe.monta(socios, [&](int l) { return textoEm(socios, l, codifSocio); });

    struct Certidao {
        const char *coluna, *rotulo;
    };
    static const Certidao certidoes[] = {
        {"NROCERTIDAOREGULINSS", "NÚMERO DA CERTIDÃO DE REGULARIDADE DO INSS"},
        {"DTEMISSAOCERTIDAOREGULINSS", "DATA DE EMISSÃO DA CERTIDÃO DE REGULARIDADE DO INSS"},
        {"DTVALIDADECERTIDAOREGULINSS", "DATA DE VALIDADE DA CERTIDÃO DE REGULARIDADE DO INSS"},
        {"NROCERTIDAOREGULFGTS", "NÚMERO DA CERTIDÃO DE REGULARIDADE DO FGTS"},
        {"DTEMISSAOCERTIDAOREGULFGTS", "DATA DE EMISSÃO DA CERTIDÃO DE REGULARIDADE DO FGTS"},
        {"DTVALIDADECERTIDAOREGULFGTS", "DATA DE VALIDADE DA CERTIDÃO DE REGULARIDADE DO FGTS"},
        {"NROCNDT", "NÚMERO DA CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS"},
        {"DTEMISSAOCNDT", "DATA DE EMISSÃO DA CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS"},
        {"DTVALIDADECNDT", "DATA DE VALIDADE DA CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS"},
    };

    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString codif = CdsAux.texto(QStringLiteral("CODIF"));
        const QString tipoDocumento = CdsAux.texto(QStringLiteral("TIPODOCUMENTO"));
        const QString documento = somenteNumeros(CdsAux.texto(QStringLiteral("NRODOCUMENTO")));
        const bool empresa = tipoDocumento == u"2";

        QString objetoSocial, orgaoRegistro, numeroRegistro, numeroCVM;
        QDate dataRegistro, dataCVM;
        if (empresa) {
            orgaoRegistro = QStringLiteral("1");
            QStringList descricoes;
            for (int l : atividadesDe.linhas(codif)) descricoes << textoEm(atividades, l, descricao);
            objetoSocial = descricoes.join(QStringLiteral(". "));
            if (descricoes.isEmpty())
                registraErro(QStringLiteral("Atividades do fornecedor CNPJ: ") + documento, QStringLiteral("NÃO INFORMADO."), false,
                             QStringLiteral("COMPRAS > CADASTROS > FORNECEDORES > CADASTROS DE FORNECEDORES"));
            dataRegistro = CdsAux.data(QStringLiteral("DATAREGISTRO"));
            numeroRegistro = CdsAux.texto(QStringLiteral("NROREGISTRO"));
            dataCVM = CdsAux.data(QStringLiteral("DATAREGISTROCVM"));
            numeroCVM = CdsAux.texto(QStringLiteral("NROREGISTROCVM"));
        }
        if (!numeroCVM.trimmed().isEmpty() && !dataCVM.isValid())
            registraErro(QStringLiteral("HABLIC"), QStringLiteral("Completar Data Registro CVM"), false,
                         QStringLiteral("CNPJ: ") + documento + QStringLiteral(" O campo 'Data de Registro CVM' deve ser informado"));
        if (dataCVM.isValid() && numeroCVM.trimmed().isEmpty())
            registraErro(QStringLiteral("HABLIC"), QStringLiteral("Completar Nro Registro CVM"), false,
                         QStringLiteral("CNPJ: ") + documento + QStringLiteral(" O campo 'Nro de Registro CVM' deve ser informado"));
        for (const Certidao &c : certidoes)
            if (CdsAux.texto(QString::fromUtf8(c.coluna)).trimmed().isEmpty())
                registraErro(QString::fromUtf8(c.rotulo), QStringLiteral("NÃO INFORMADO. CNPJ: ") + documento, true,
                             QStringLiteral("INFORMAR EM COMPRAS >> CADASTROS >> FORNECEDORES >> CERTIDÃO DE REGISTRO CADASTRAL DO FORNECEDOR"));

        const QString unidade = CdsAux.texto(QStringLiteral("CODUNIDADE"));
        const QString exercicio = CdsAux.texto(QStringLiteral("EXERCICIOLICITACAO"));
        const QString processo = CdsAux.texto(QStringLiteral("NROPROCESSOLICITATORIO"));
        gravaLinha(Registro()
                       .TF(2, "10")
                       .TF(2, ctx.codigoOrgao)
                       .ST(5, unidade)
                       .ST(4, exercicio)
                       .ST(12, processo)
                       .TF(1, tipoDocumento)
                       .ST(14, documento)
                       .ST(2000, objetoSocial)
                       .ST(1, orgaoRegistro)
                       .DS(8, dataRegistro)
                       .ST(20, numeroRegistro)
                       .DS(8, dataCVM)
                       .ST(20, numeroCVM)
                       .ST(30, CdsAux.texto(QStringLiteral("NROINSCRICAOESTADUAL")))
                       .TF(2, CdsAux.texto(QStringLiteral("UFINSCRICAOESTADUAL")))
                       .ST(30, CdsAux.texto(QStringLiteral("NROCERTIDAOREGULINSS")))
                       .DS(8, CdsAux.data(QStringLiteral("DTEMISSAOCERTIDAOREGULINSS")))
                       .DS(8, CdsAux.data(QStringLiteral("DTVALIDADECERTIDAOREGULINSS")))
                       .ST(30, CdsAux.texto(QStringLiteral("NROCERTIDAOREGULFGTS")))
                       .DS(8, CdsAux.data(QStringLiteral("DTEMISSAOCERTIDAOREGULFGTS")))
                       .DS(8, CdsAux.data(QStringLiteral("DTVALIDADECERTIDAOREGULFGTS")))
                       .ST(30, CdsAux.texto(QStringLiteral("NROCNDT")))
                       .DS(8, CdsAux.data(QStringLiteral("DTEMISSAOCNDT")))
                       .DS(8, CdsAux.data(QStringLiteral("DTVALIDADECNDT")))
                       .DS(8, CdsAux.data(QStringLiteral("DTHABILITACAO")))
                       .TF(1, CdsAux.texto(QStringLiteral("ATAPRESENCALICITANTES")))
                       .TF(1, CdsAux.texto(QStringLiteral("RENUNCIARECURSO"))));

        if (empresa) {
            const QVector<int> &linhas = sociosDe.linhas(codif);
            const int participacao = socios.campo(QStringLiteral("TIPOPARTICIPACAO"));
            if (linhas.size() == 0 || (linhas.size() == 1 && textoEm(socios, linhas.first(), participacao) != u"3"))
                registraErro(QStringLiteral("HABLIC"), QStringLiteral("Completar"), false,
                             QStringLiteral("CNPJ: ") + documento +
                                 QStringLiteral(" É necessário informar todos os tipos de participação no quadro societário para empresa habilitada"));
            for (int l : linhas)
                gravaLinha(Registro()
                               .TF(2, "11")
                               .TF(2, ctx.codigoOrgao)
                               .ST(5, unidade)
                               .ST(4, exercicio)
                               .ST(12, processo)
                               .TF(1, tipoDocumento)
                               .ST(14, documento)
                               .TF(1, textoEm(socios, l, socios.campo(QStringLiteral("TIPODOCUMENTOSOCIO"))))
                               .ST(14, somenteNumeros(textoEm(socios, l, socios.campo(QStringLiteral("NRODOCUMENTOSOCIO")))))
                               .TF(1, textoEm(socios, l, participacao)));
        }
    }
    fechaArquivo();
}
