// EMP: the commitments of the month, records 10 (the commitment), 11 (its source of funds) and 12 (its
// creditor), then one record 20 per reinforcement of a commitment. The commitment number written here
// (the digits of NEMPG) is the key by which the liquidation, payment and invoice files point back.
//
// The authoriser, the procurement, the contract and the contract's unit of each commitment are read once
// for the month (one query each) and looked up in memory. So is the commitment's description: kept out of
// the main query, whose sort would otherwise carry every description at its full declared width (the
// main query took twice as long with it on a large city's month).

#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"

#include <QHash>

using namespace despesa;

namespace {

// Budget commitments of the month and entity, reinforcements apart (they are records 20). Shared by the
// main query and by the lookups that read only what the month's commitments point to.
const char *const FiltroEmpenhosDoMes =
    " dd.EXTRA = 'N' and d.TPEM in ('OR','GL','ES','AD' )"
    " and ((d.REFORCO <> 'S') OR (d.REFORCO is null))"
    " and d.DATAE between ? and ? and dd.EMPRESA = ? ";

// Columns 10 and 11 are the order of the file: type of the element, then source of funds. Read without
// DISTINCT: the routine keeps the first of identical rows (linhasDistintas), so the engine sorts once.
QString sqlEmpenhos(const QString &fonte) {
    return QStringLiteral(
               "select d.PKEMP, d.NEMPG, d.DATAE, d.TPEM, d.VADEM,"
               " dd.ORGAO || '0' || dd.UNIDADE as CODUNIDADE, dd.FUNCAO, dd.SUBFUNCAO, dd.PROGRAMA,"
               " tc.TIPO_CAT,"
               " %1 as CODFONTERECURSOS,"
               " dd.PROJATIV, d.CATEGORIA, d.GRUPO, d.MODALIDADE, d.ELEMENTO, d.DESDOBRO,"
               " d.CONTRATO, d.TERMO, d.CONVENIO, d.FUNDLEGAL, d.LICIT, d.PROCLIC, d.NUMLIC,"
               " c.DTASSI as DTASSI_CONTRATO, cv.NUMCONV, cv.DTASSI as DTASSI_CONVENIO, f.CODTIP, f.INSMF"
               " from DESPES d"
               " left join DESDIS dd on dd.FICHA = d.FICHA"
               " left join TABCATEC tc on tc.CATEGORIA = d.CATEGORIA and tc.GRUPO = d.GRUPO"
               "  and tc.MODALIDADE = d.MODALIDADE and tc.ELEMENTO = d.ELEMENTO and tc.DESDOBRO = d.DESDOBRO"
               " left join DESFOR f on f.CODIF = d.CODIF"
               " left join CONTRATOS c on c.CODIGO = d.CONTRATO"
               " left join CADCONV cv on cv.CONVENIO = d.CONVENIO"
               " where")
               .arg(fonte)
           + QString::fromLatin1(FiltroEmpenhosDoMes) + QStringLiteral(" order by 10, 11, 1");
}

QString sqlReforcos(const QString &fonte) {
    return QStringLiteral(
               "select dp.PKEMP, dp.DATAE, dp.VADEM, te.CODAUDESP, dd.ORGAO || '0' || dd.UNIDADE as CODUNIDADE,"
               " %1 as CODFONTERECURSOS, e.NEMPG as NEMPG_REFORCADO, e.DATAE as DATAE_REFORCADO"
               " from DESPES dp"
               " left join DESDIS dd on dd.FICHA = dp.FICHA"
               " left join TABEMPRESA te on te.EMPRESA = dd.EMPRESA"
               " left join DESPES e on e.PKEMP = dp.PKEMPA"
               " where dp.REFORCO = 'S' and dp.DATAE between ? and ? and dd.EMPRESA = ?"
               " order by dp.DATAE, dp.PKEMP")
        .arg(fonte);
}

// What the commitments of the month point to, once each: a derived table "x" of one column, VALOR, that
// the lookups join to. (Written as "<column> in (<commitments>)", the engine ran the month's commitments
// again for every row of the table looked into: minutes in a capital.) The lookups keep the rows in the
// order of the table (RDB$DB_KEY), as a plain reading of the table gives them: the first of several
// rows is the one taken.
QString empenhosQueApontam(const QString &coluna) {
    return QStringLiteral("(select distinct d.%1 as VALOR from DESPES d inner join DESDIS dd on dd.FICHA = d.FICHA where").arg(coluna)
           + QString::fromLatin1(FiltroEmpenhosDoMes) + QStringLiteral(") x");
}

// Description of each commitment of the month, by PKEMP.
QHash<int64_t, QString> carregaDescricoes(TdmGera2017 &g, const QVector<Valor> &filtro) {
    Tabela t;
    g.abreConsulta(QStringLiteral("select d.PKEMP, d.PRODU from DESPES d inner join DESDIS dd on dd.FICHA = d.FICHA where")
                       + QString::fromLatin1(FiltroEmpenhosDoMes),
                   t, filtro);
    QHash<int64_t, QString> h;
    h.reserve(t.quantidade());
    const int cChave = t.campo(QStringLiteral("PKEMP")), cDescricao = t.campo(QStringLiteral("PRODU"));
    for (int i = 0; i < t.quantidade(); ++i) h.insert(t.valorEm(i, cChave).inteiro(), textoEm(t, i, cDescricao));
    return h;
}

// A contract code as the database compares it: trailing blanks do not count ("C01  " is "C01"), leading
// ones do. The contract lookups are keyed so, or a padded code would find its contract in the main query's
// join (signing date written) and miss it here (written as a commitment without contract).
QString chaveContrato(const QString &codigo) {
    qsizetype n = codigo.size();
    while (n > 0 && codigo[n - 1] == u' ') --n;
    return codigo.left(n);
}

// Waiver and non-requirement procurements the month's commitments point to, by their number.
struct Licitacao {
    QString licit, execucaoObra, artigoInciso;
};

QHash<QString, Licitacao> carregaLicitacoes(TdmGera2017 &g, const QVector<Valor> &filtro) {
    Tabela t;
    g.abreConsulta(QStringLiteral("select l.NLICITACAO, c.LICIT, trim(coalesce(c.EXECUCAO_OBRA, '2')) as EXECUCAO_OBRA,"
                                  " c.ARTIGO_INCISO from ")
                       + empenhosQueApontam(QStringLiteral("NUMLIC"))
                       + QStringLiteral(" inner join CADLICITACAO l on l.NLICITACAO = x.VALOR"
                                        " inner join CADLIC c on c.NUMLIC = l.NUMLIC"
                                        " where c.LICIT in ('INEXIGIBILIDADE', 'DISPENSA', 'OBRA DISPENSA')"
                                        " order by l.RDB$DB_KEY"),
                   t, filtro);
    QHash<QString, Licitacao> h;
    for (; !t.eof(); t.proximo()) {
        const QString numero = t.texto(QStringLiteral("NLICITACAO")).trimmed();
        if (h.contains(numero)) continue; // the first procurement of the number
        h.insert(numero, {t.texto(QStringLiteral("LICIT")).trimmed(), t.texto(QStringLiteral("EXECUCAO_OBRA")).trimmed(),
                          t.texto(QStringLiteral("ARTIGO_INCISO"))});
    }
    return h;
}

// Contract number of a commitment: the part of CONTRATONUM before "/" as a whole number (no leading
// zeros), or the first four characters of the contract's code when CONTRATONUM is empty.
QHash<QString, QString> carregaNumerosContratos(TdmGera2017 &g, const QVector<Valor> &filtro) {
    Tabela t;
    g.abreConsulta(QStringLiteral("select c.CODIGO, SUBSTRING(c.CODIGO FROM 1 FOR 4) as NROCONTRATO1,"
                                  " c.CONTRATONUM as NROCONTRATO2 from ")
                       + empenhosQueApontam(QStringLiteral("CONTRATO"))
                       + QStringLiteral(" inner join CONTRATOS c on c.CODIGO = x.VALOR order by c.RDB$DB_KEY"),
                   t, filtro);
    QHash<QString, QString> h;
    for (; !t.eof(); t.proximo()) {
        const QString contratoNum = t.texto(QStringLiteral("NROCONTRATO2"));
        QString numero;
        if (estaVazio(contratoNum)) {
            numero = t.texto(QStringLiteral("NROCONTRATO1"));
        } else {
            numero = somenteNumeros(contratoNum.section(u'/', 0, 0));
            while (numero.size() > 1 && numero.startsWith(u'0')) numero.remove(0, 1);
        }
        h.insert(chaveContrato(t.texto(QStringLiteral("CODIGO"))), numero);
    }
    return h;
}

// Unit of a contract: the first of its allocations.
QHash<QString, QString> carregaUnidadesContratos(TdmGera2017 &g, const QVector<Valor> &filtro) {
    Tabela t;
    g.abreConsulta(QStringLiteral("SELECT cd.CONTRATO, substring(cd.CODLO from 3 for 2)||'0'||substring(cd.CODLO from 5 for 2)"
                                  " as codunidade FROM ")
                       + empenhosQueApontam(QStringLiteral("CONTRATO"))
                       + QStringLiteral(" inner join CONTRATOS_DOTACAO cd on cd.CONTRATO = x.VALOR order by cd.RDB$DB_KEY"),
                   t, filtro);
    QHash<QString, QString> h;
    for (; !t.eof(); t.proximo()) {
        const QString contrato = chaveContrato(t.texto(QStringLiteral("CONTRATO")));
        if (!h.contains(contrato)) h.insert(contrato, t.texto(QStringLiteral("CODUNIDADE")));
    }
    return h;
}

// DESPDECLICITACAO from the legal ground of the commitment.
QString despesaDecorrenteDeLicitacao(const QString &fundLegal) {
    const QString f = fundLegal.trimmed();
    if (f == u"DISPENSA" || f == u"INEXIGIBILIDADE (ART. 25)") return QStringLiteral("3");
    if (f == u"LICITAÇÃO") return QStringLiteral("2");
    return QStringLiteral("1");
}

QString modalidadeEmpenho(const QString &tpem) {
    const QString t = tpem.trimmed();
    if (t == u"ES") return QStringLiteral("2");
    if (t == u"GL") return QStringLiteral("3");
    return QStringLiteral("1"); // "OR" and "AD"
}

// Characters 4 and 5 of the amendment as a number: "TA-05" gives "5".
QString termoAditivo(const QString &termo) {
    if (termo.isEmpty()) return {};
    const QString digitos = somenteNumeros(termo.mid(3, 2));
    if (digitos.isEmpty()) return {};
    return QString::number(digitos.toInt());
}

} // namespace

void TdmGera2017::geraEMP() {
    if (!abreArquivo()) return;

    const QVector<Valor> filtro{inicioDoMes(*this), fimDoMes(*this), Valor(ctx.entidade)};
    const QString fonte = expressaoFonte(QStringLiteral("dd"));

    OrdenadoresPorPeriodo ordenadores;
    ordenadores.carrega(*this, Operacao::Empenho);
    const QHash<QString, Licitacao> licitacoes = carregaLicitacoes(*this, filtro);
    const QHash<QString, QString> numerosContratos = carregaNumerosContratos(*this, filtro);
    const QHash<QString, QString> unidadesContratos = carregaUnidadesContratos(*this, filtro);
    const QHash<int64_t, QString> descricoes = carregaDescricoes(*this, filtro);
    const bool semLicitacao = ctx.naoExportarLicitacao;

    abreConsulta(sqlEmpenhos(fonte), CdsAux, filtro);
    const QVector<bool> distinta = linhasDistintas(CdsAux, CdsAux.campo(QStringLiteral("PKEMP")));
    for (; !CdsAux.eof(); proximoRegistro()) {
        if (!distinta[CdsAux.posicao()]) continue;
        const QString unidade = CdsAux.texto(QStringLiteral("CODUNIDADE"));
        const QString numero = numeroEmpenho(CdsAux.texto(QStringLiteral("NEMPG")));
        const Dinheiro valor = CdsAux.dinheiro(QStringLiteral("VADEM"));
        const QString elemento = CdsAux.texto(QStringLiteral("ELEMENTO")).trimmed();
        const QString processo = CdsAux.texto(QStringLiteral("PROCLIC"));

        // Expense authoriser of the commitment's date.
        const QString cpfOrdenador = somenteNumeros(ordenadores.cpf(CdsAux.data(QStringLiteral("DATAE"))));
        if (cpfOrdenador.isEmpty())
            registraErro(QStringLiteral("CPF do Ordenador da Despesa"), QStringLiteral("Não informado para o empenho: ") + numero, false,
                         QStringLiteral("Informar em: Contas > Cadastros Auxiliares > Autorizador da Despesa > Por Período ( Resp.Empenho ) "));

        // Procurement: only a waiver or non-requirement that is not a works execution keeps the ground.
        QString despDecLicitacao = despesaDecorrenteDeLicitacao(CdsAux.texto(QStringLiteral("FUNDLEGAL")));
        const QString numLic = CdsAux.texto(QStringLiteral("NUMLIC"));
        if (!estaVazio(numLic)) {
            auto lic = licitacoes.constFind(numLic.trimmed());
            if (lic == licitacoes.constEnd() || lic->execucaoObra != u"2") {
                despDecLicitacao = QStringLiteral("1");
            } else {
                if (lic->artigoInciso.contains(u"24") && lic->artigoInciso.contains(u'I'))
                    registraErro(QStringLiteral("ARTIGO/INCISO"),
                                 QStringLiteral("FOI INFORMADO ARTIGO 24, INCISO I OU II. PROC. LICIT. NRO. ") + processo.left(6)
                                     + QStringLiteral(" DO EXERCÍCIO ") + QStringLiteral("20") + processo.mid(7, 2)
                                     + QStringLiteral(" REFERENTE AO EMPENHO NRO. ") + numero + u'.',
                                 true, QStringLiteral("VERIFICAR EM: COMPRAS > LICITAÇÕES > FASES DA LICITAÇÃO > CADASTRO DE LICITAÇÃO"));
                if (despDecLicitacao == u"2" && (lic->licit == u"DISPENSA" || lic->licit == u"INEXIGIBILIDADE"))
                    despDecLicitacao = QStringLiteral("3");
            }
        }

        // Contract: one not found turns the commitment into one without contract.
        const QString contrato = chaveContrato(CdsAux.texto(QStringLiteral("CONTRATO")));
        QString despDecContrato = estaVazio(contrato) ? QStringLiteral("2") : QStringLiteral("1");
        QString nroContrato, unidadeContrato;
        if (despDecContrato == u"1") {
            auto num = numerosContratos.constFind(contrato);
            if (num == numerosContratos.constEnd()) {
                despDecContrato = QStringLiteral("2");
            } else {
                nroContrato = num.value();
                unidadeContrato = unidadesContratos.value(contrato, unidade);
            }
        }

        // Procurement fields, unless the operator chose not to send them.
        QString orgaoResplic, unidadeResplic, nroProcesso, anoProcesso, tipoProcesso;
        if (semLicitacao) {
            despDecLicitacao = QStringLiteral("1");
        } else {
            if (despDecLicitacao == u"5" || despDecLicitacao == u"6") orgaoResplic = ctx.orgaoLicitacao;
            if (despDecLicitacao != u"1" && despDecLicitacao != u"8" && despDecLicitacao != u"9") unidadeResplic = ctx.unidadeLicitacao;
            if (despDecLicitacao == u"2" || despDecLicitacao == u"3") {
                nroProcesso = processo.left(6);
                if (!processo.mid(7, 2).isEmpty()) anoProcesso = QStringLiteral("20") + processo.mid(7, 2);
                if (estaVazio(processo) && despDecLicitacao == u"3")
                    registraErro(QStringLiteral("INEXIGIBILIDADE - Nº DO PROCESSO LICITATORIO"),
                                 QStringLiteral("NO EMPENHO:") + numero + QStringLiteral(" NÃO FOI LOCALIZADO."), false,
                                 QStringLiteral("INFORMAR NO EMPENHO, TIPO: LICITAÇÃO, E ESCOLHER PROCESSO COM MODALIDADE INEXIGIBILIDADE"));
            }
            if (despDecLicitacao == u"3") {
                const QString licit = CdsAux.texto(QStringLiteral("LICIT"));
                if (licit.contains(u"INEXIGIBILIDADE")) tipoProcesso = QStringLiteral("2");
                else if (licit.contains(u"DISPENSA")) tipoProcesso = QStringLiteral("1");
            }
        }

        // A synthetic element cannot be committed.
        if (CdsAux.texto(QStringLiteral("TIPO_CAT")).trimmed() == u"S")
            registraErro(QStringLiteral("EMPENHO: ") + numero + QStringLiteral(" ELEMENTO DE DESPESA \"")
                             + CdsAux.texto(QStringLiteral("CATEGORIA")).trimmed() + u'.' + CdsAux.texto(QStringLiteral("GRUPO")).trimmed()
                             + u'.' + zerosEsquerda(CdsAux.texto(QStringLiteral("MODALIDADE")), 2) + u'.' + zerosEsquerda(elemento, 2)
                             + u'.' + zerosEsquerda(CdsAux.texto(QStringLiteral("DESDOBRO")), 2) + QStringLiteral("\" "),
                         QStringLiteral("É DO TIPO SINTÉTICO. NÃO PODE SER UTILIZADO"), false,
                         QStringLiteral("VERIFIQUE EM: MÓDULO TCE > CONFIGURAÇÕES > ELEMENTO DE DESPESA. "));

        const bool temConvenio = !CdsAux.nulo(QStringLiteral("CONVENIO"));
        gravaLinha(Registro()
                       .TF(2, "10")
                       .TF(2, ctx.codigoOrgao)
                       .TF(5, unidade)
                       .TF(2, CdsAux.texto(QStringLiteral("FUNCAO")))
                       .TF(3, CdsAux.texto(QStringLiteral("SUBFUNCAO")))
                       .TF(4, CdsAux.texto(QStringLiteral("PROGRAMA")))
                       .TF(4, CdsAux.texto(QStringLiteral("PROJATIV")))
                       .ST(4, QStringLiteral(" "))                                   // sub-action
                       .TF(6, CdsAux.texto(QStringLiteral("CATEGORIA")).trimmed() + CdsAux.texto(QStringLiteral("GRUPO")).trimmed()
                                  + CdsAux.texto(QStringLiteral("MODALIDADE")).trimmed() + elemento)
                       .TF(2, CdsAux.texto(QStringLiteral("DESDOBRO")))
                       .ST(22, numero)
                       .ST(8, digitosData(CdsAux.valor(QStringLiteral("DATAE"))))
                       .TF(1, modalidadeEmpenho(CdsAux.texto(QStringLiteral("TPEM"))))
                       .TF(2, elemento == u"71" ? QStringLiteral("02") : QStringLiteral("01"))
                       .VL(14, valor)
                       .ST(200, textoLivre(descricoes.value(CdsAux.valor(QStringLiteral("PKEMP")).inteiro()), 255))
                       .TF(1, despDecContrato)
                       .ST(2, QStringLiteral(" "))                                   // organ of the contract
                       .ST(5, unidadeContrato)
                       .ST(14, nroContrato)
                       .ST(8, digitosData(CdsAux.valor(QStringLiteral("DTASSI_CONTRATO"))))
                       .ST(2, termoAditivo(CdsAux.texto(QStringLiteral("TERMO"))))
                       .TF(1, temConvenio ? QStringLiteral("1") : QStringLiteral("2"))
                       .ST(30, temConvenio ? CdsAux.texto(QStringLiteral("NUMCONV")) : QStringLiteral(" "))
                       .ST(8, temConvenio ? digitosData(CdsAux.valor(QStringLiteral("DTASSI_CONVENIO"))) : QStringLiteral(" "))
                       .ST(1, despDecLicitacao)
                       .ST(2, orgaoResplic)
                       .ST(5, unidadeResplic)
                       .ST(12, nroProcesso)
                       .ST(4, anoProcesso)
                       .ST(1, tipoProcesso)
                       .TF(11, cpfOrdenador)
                       .ST(1, QString()));

        gravaLinha(Registro()
                       .TF(2, "11")
                       .TF(5, unidade)
                       .ST(22, numero)
                       .TF(3, CdsAux.texto(QStringLiteral("CODFONTERECURSOS")))
                       .VL(14, valor));

        // The creditor's document: "02" a person (CPF, kind 1), "01" a company (CNPJ, kind 2); any other
        // creditor (a foreign one) has a blank kind, one blank as the layout allows (a number code would
        // write "0 " there, a kind the court does not know).
        const QString codTip = CdsAux.texto(QStringLiteral("CODTIP")).trimmed();
        const bool documentado = codTip == u"01" || codTip == u"02";
        gravaLinha(Registro()
                       .TF(2, "12")
                       .TF(5, unidade)
                       .ST(22, numero)
                       .ST(1, codTip == u"02" ? QStringLiteral("1") : codTip == u"01" ? QStringLiteral("2") : QStringLiteral(" "))
                       .ST(14, documentado ? somenteNumeros(CdsAux.texto(QStringLiteral("INSMF"))) : QStringLiteral(" ")));
    }

    // Without commitments the file has only record 99, even when the month has reinforcements.
    if (CdsAux.vazio()) {
        fechaArquivo();
        return;
    }

    abreConsulta(sqlReforcos(fonte), CdsAux1, filtro);
    for (; !CdsAux1.eof(); CdsAux1.proximo()) {
        const Dinheiro valor = CdsAux1.dinheiro(QStringLiteral("VADEM"));
        if (valor.zero())
            registraErro(QStringLiteral("EMPENHO Nº: ") + CdsAux1.texto(QStringLiteral("NEMPG_REFORCADO")), QStringLiteral("COM VALOR ZERO."),
                         false, QStringLiteral("VERIFICAR EM: MÓDULO CONTAS - DESPESA - EMPENHO."));
        gravaLinha(Registro()
                       .TF(2, "20")
                       .TF(2, removeEspacos(CdsAux1.texto(QStringLiteral("CODAUDESP"))))
                       .TF(5, CdsAux1.texto(QStringLiteral("CODUNIDADE")))
                       .ST(22, numeroEmpenho(CdsAux1.texto(QStringLiteral("NEMPG_REFORCADO"))))
                       .DS(8, CdsAux1.data(QStringLiteral("DATAE_REFORCADO")))
                       .ST(22, CdsAux1.texto(QStringLiteral("PKEMP")))
                       .DS(8, CdsAux1.data(QStringLiteral("DATAE")))
                       .TF(3, CdsAux1.texto(QStringLiteral("CODFONTERECURSOS")))
                       .VL(14, valor));
    }
    fechaArquivo();
}
