// HABLIC: the qualification of the bidders that won some item of the entity's procedures homologated in
// the month: one record 10 per bidder and procedure (a company with its activities, registration and CVM
// data; every bidder with its three certificates, whose gaps are warnings), then one record 11 per
// partner of a company. The activities, partners and certificates of every bidder of the month are read
// once and matched in memory; the values of one bidder never carry over to the next.

#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"
#include "files/monthly/licitacao_comum.h"

#include <QHash>
#include <array>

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

// The bidders of the month, one row per bidder and procedure. Their certificates are read apart
// (sqlCertidoes): as a subquery per row and per field they read the whole certificate table eleven times
// for every bidder. So is the commercial-board registration (sqlRegistros), which the suite keeps on the
// partner rows: joined here, a company came once per registration its partners carry.
QString sqlLicitantes() {
    return QStringLiteral("select distinct") + QString::fromUtf8(UnidadeLicitacao) + QStringLiteral("as CODUNIDADE,") +
           QString::fromUtf8(ExercicioLicitacao) + QStringLiteral("as EXERCICIOLICITACAO,") +
           QString::fromUtf8(ProcessoLicitatorio) + QStringLiteral("as NROPROCESSOLICITATORIO,") +
           QString::fromUtf8(TipoDocumento) + QStringLiteral("as TIPODOCUMENTO,") + QString::fromUtf8(NumeroDocumento) +
           QStringLiteral("as NRODOCUMENTO, d.CODIF, d.NOME, d.INEST as NROINSCRICAOESTADUAL, d.UF as UFINSCRICAOESTADUAL,"
                          " '0' as ORGAORESPREGISTRO, cl.DTENV as DTHABILITACAO, cl.ART109_TCEMG as ATAPRESENCALICITANTES,"
                          " cl.RENUN_PRAZO_RECUR_HAB_TCEMG as RENUNCIARECURSO") +
           licitantesVencedores() + QStringLiteral(" order by 1, 2, 3, 5");
}

// The commercial-board registrations on the partner rows of the bidders of the month, in partner order.
// A company has one registration: the first partner row (by partner code) that carries a date or a number
// gives it, date and number together.
QString sqlRegistros() {
    return QStringLiteral("select s.CODIF, s.DT_JUNTACOMER as DATAREGISTRO, s.NUMREGISTRO as NROREGISTRO from DESFOR_SOCIOS s"
                          " where (s.DT_JUNTACOMER is not null or trim(coalesce(s.NUMREGISTRO, '')) <> '')"
                          " and s.CODIF in (select pl.CODIF") +
           licitantesVencedores() + QStringLiteral(") order by s.CODIF, s.CODIF_SOCIO");
}

// The certificates of the bidders of the month that the file writes: the regularity certificates by
// their court kind (TIPO '01' INSS, '02' FGTS, '03' labour debts) and the CVM registration by its
// description (CVM 'S'). Of each kind the bidder's first by number (no number first) is taken; those
// alike in number in the table's own order (RDB$DB_KEY), as the plain reading gives them. The bidders
// are read once, as a derived table joined to the certificates.
QString sqlCertidoes() {
    return QStringLiteral("select cr.CODIF, case cr.TIPOCERT_TCE when '01' then '01' when '02' then '02' when '03' then '03' end as TIPO,"
                          " case when cr.DESCCERTIDAO containing '(CVM)' then 'S' else 'N' end as CVM,"
                          " cr.DOCNUMCRC, cr.DATAEMICRC, cr.DATAFIM from (select distinct pl.CODIF as VALOR") +
           licitantesVencedores() +
           QStringLiteral(") x inner join DESFORCRC cr on cr.CODIF = x.VALOR"
                          " where cr.TIPOCERT_TCE in ('01', '02', '03') or cr.DESCCERTIDAO containing '(CVM)'"
                          " order by cr.CODIF, cr.DOCNUMCRC, cr.RDB$DB_KEY");
}

// A certificate as the record writes it: number, date of issue, end of validity (NULL when missing).
struct Certidao {
    Valor numero, emissao, validade;
};
// The certificates of one bidder: INSS, FGTS, labour debts, then the CVM registration.
using CertidoesDoLicitante = std::array<Certidao, 4>;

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
    Tabela atividades, socios, certidoes, registros;
    abreConsulta(sqlAtividades(), atividades, mes);
    abreConsulta(sqlSocios(), socios, mes);
    abreConsulta(sqlRegistros(), registros, mes);
    QHash<QString, int> registroDe; // CODIF -> its row of `registros`
    for (int l = registros.quantidade() - 1; l >= 0; --l)
        registroDe.insert(textoEm(registros, l, registros.campo(QStringLiteral("CODIF"))), l);
    abreConsulta(sqlCertidoes(), certidoes, mes);
    QHash<QString, CertidoesDoLicitante> certidoesDe;
    {
        const int cCodif = certidoes.campo(QStringLiteral("CODIF")), cTipo = certidoes.campo(QStringLiteral("TIPO")),
                  cCvm = certidoes.campo(QStringLiteral("CVM")), cNumero = certidoes.campo(QStringLiteral("DOCNUMCRC")),
                  cEmissao = certidoes.campo(QStringLiteral("DATAEMICRC")), cValidade = certidoes.campo(QStringLiteral("DATAFIM"));
        QHash<QString, std::array<bool, 4>> achadas;
        for (int l = 0; l < certidoes.quantidade(); ++l) {
            const QString codif = textoEm(certidoes, l, cCodif);
            const QString tipo = textoEm(certidoes, l, cTipo);
            const Certidao c{certidoes.valorEm(l, cNumero), certidoes.valorEm(l, cEmissao), certidoes.valorEm(l, cValidade)};
            std::array<bool, 4> &ja = achadas[codif];
            CertidoesDoLicitante &doLicitante = certidoesDe[codif];
            const auto guarda = [&](int k) {
                if (ja[k]) return;
                ja[k] = true;
                doLicitante[k] = c;
            };
            if (tipo == u"01") guarda(0);
            else if (tipo == u"02") guarda(1);
            else if (tipo == u"03") guarda(2);
            if (textoEm(certidoes, l, cCvm) == u"S") guarda(3);
        }
    }
    IndiceLinhas atividadesDe, sociosDe;
    const int codifAtividade = atividades.campo(QStringLiteral("CODIF")), descricao = atividades.campo(QStringLiteral("DESCRICAO"));
    atividadesDe.monta(atividades, [&](int l) { return textoEm(atividades, l, codifAtividade); });
    const int codifSocio = socios.campo(QStringLiteral("CODIF"));
    sociosDe.monta(socios, [&](int l) { return textoEm(socios, l, codifSocio); });

    // The warning of each missing field, by kind (INSS, FGTS, labour debts) and field (number, issue, validity).
    static const char *const rotulos[3][3] = {
        {"NÚMERO DA CERTIDÃO DE REGULARIDADE DO INSS", "DATA DE EMISSÃO DA CERTIDÃO DE REGULARIDADE DO INSS",
         "DATA DE VALIDADE DA CERTIDÃO DE REGULARIDADE DO INSS"},
        {"NÚMERO DA CERTIDÃO DE REGULARIDADE DO FGTS", "DATA DE EMISSÃO DA CERTIDÃO DE REGULARIDADE DO FGTS",
         "DATA DE VALIDADE DA CERTIDÃO DE REGULARIDADE DO FGTS"},
        {"NÚMERO DA CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS", "DATA DE EMISSÃO DA CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS",
         "DATA DE VALIDADE DA CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS"},
    };

    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString codif = CdsAux.texto(QStringLiteral("CODIF"));
        const CertidoesDoLicitante certidoesDoLicitante = certidoesDe.value(codif);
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
            if (const int l = registroDe.value(codif, -1); l >= 0) {
                dataRegistro = registros.valorEm(l, registros.campo(QStringLiteral("DATAREGISTRO"))).data();
                numeroRegistro = textoEm(registros, l, registros.campo(QStringLiteral("NROREGISTRO")));
            }
            dataCVM = certidoesDoLicitante[3].emissao.data();
            numeroCVM = certidoesDoLicitante[3].numero.texto();
        }
        if (!numeroCVM.trimmed().isEmpty() && !dataCVM.isValid())
            registraErro(QStringLiteral("HABLIC"), QStringLiteral("Completar Data Registro CVM"), false,
                         QStringLiteral("CNPJ: ") + documento + QStringLiteral(" O campo 'Data de Registro CVM' deve ser informado"));
        if (dataCVM.isValid() && numeroCVM.trimmed().isEmpty())
            registraErro(QStringLiteral("HABLIC"), QStringLiteral("Completar Nro Registro CVM"), false,
                         QStringLiteral("CNPJ: ") + documento + QStringLiteral(" O campo 'Nro de Registro CVM' deve ser informado"));
        for (int k = 0; k < 3; ++k) {
            const Certidao &c = certidoesDoLicitante[k];
            const Valor *campos[3] = {&c.numero, &c.emissao, &c.validade};
            for (int f = 0; f < 3; ++f)
                if (campos[f]->texto().trimmed().isEmpty())
                    registraErro(QString::fromUtf8(rotulos[k][f]), QStringLiteral("NÃO INFORMADO. CNPJ: ") + documento, true,
                                 QStringLiteral("INFORMAR EM COMPRAS >> CADASTROS >> FORNECEDORES >> CERTIDÃO DE REGISTRO CADASTRAL DO FORNECEDOR"));
        }
        const Certidao &inss = certidoesDoLicitante[0], &fgts = certidoesDoLicitante[1], &cndt = certidoesDoLicitante[2];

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
                       .ST(30, inss.numero.texto())
                       .DS(8, inss.emissao.data())
                       .DS(8, inss.validade.data())
                       .ST(30, fgts.numero.texto())
                       .DS(8, fgts.emissao.data())
                       .DS(8, fgts.validade.data())
                       .ST(30, cndt.numero.texto())
                       .DS(8, cndt.emissao.data())
                       .DS(8, cndt.validade.data())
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
