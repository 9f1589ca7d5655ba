// NTF: the invoices behind the liquidations of the month. One record 10 per invoice (number, issuer and
// issue date; the amounts of its rows summed, so an invoice split over two liquidations is one invoice),
// followed by one record 20 per liquidation it settles.
//
// The kind of invoice decides which key is sent: "1" and "4" national electronic invoices carry the
// 44-digit access key (and no series), whose positions 7 to 20 are the issuer's CNPJ (a key typed from
// another invoice is refused by the court: checked here), "2" the municipal key, "3" (printed) none.

#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"

using namespace despesa;

namespace {

// Invoices whose liquidation part is dated in the month, of the entity's lines, summed by their
// descriptive columns. Parameters: first and last day, entity.
const char *const SqlNotas =
    "select n.NOTA, n.SERIE, n.ELETRONICA, n.NFE_CHAVE_ACESSO, n.NFE_CHAVE_ACESSO_MUN, n.NFE_AUTORIZACAO,"
    " n.DTLAN, n.DTVENC, f.CODTIP, f.INSMF, f.INEST, f.INSCIM, f.CEPCI, f.CEP, f.UF, sum(n.VALOR) as VALOR"
    " from NOTA n"
    " inner join VIEWLIQ l on l.PKEMP = n.PKEMP and l.NUMSUB = n.NUMSUB"
    " inner join DESPES d on d.PKEMP = n.PKEMP"
    " inner join DESDIS dd on dd.FICHA = d.FICHA"
    " left join DESFOR f on f.CODIF = d.CODIF"
    " where l.DATAE between ? and ? and dd.EMPRESA = ?"
    " group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15"
    " order by 7, 1, 10";

// The liquidations each invoice settles: the unit of a budget line is the line's; that of an
// extra-budgetary line the unit of the commitment's year (characters 3-4 and 5-6 of CODLO_ANT).
// Parameters: first and last day, entity, twice.
const char *const SqlLigacoes =
    "select n.NOTA, n.DTLAN, f.INSMF, n.NFE_CHAVE_ACESSO, n.SERIE, dd.ORGAO || '0' || dd.UNIDADE as CODUNIDADE,"
    " d.DATAE as DTEMPENHO, d.NEMPG, l.DATAE as DTLIQUIDACAO, l.NUMSUB"
    " from NOTA n"
    " inner join VIEWLIQ l on l.PKEMP = n.PKEMP and l.NUMSUB = n.NUMSUB"
    " inner join DESPES d on d.PKEMP = n.PKEMP"
    " inner join DESDIS dd on dd.FICHA = d.FICHA"
    " left join DESFOR f on f.CODIF = d.CODIF"
    " where dd.EXTRA = 'N' and l.DATAE between ? and ? and dd.EMPRESA = ?"
    " union all"
    " select n.NOTA, n.DTLAN, f.INSMF, n.NFE_CHAVE_ACESSO, n.SERIE,"
    " substring(d.CODLO_ANT from 3 for 2) || '0' || substring(d.CODLO_ANT from 5 for 2),"
    " d.DATAE, d.NEMPG, l.DATAE, l.NUMSUB"
    " from NOTA n"
    " inner join VIEWLIQ l on l.PKEMP = n.PKEMP and l.NUMSUB = n.NUMSUB"
    " inner join DESPES d on d.PKEMP = n.PKEMP"
    " inner join DESDIS dd on dd.FICHA = d.FICHA"
    " left join DESFOR f on f.CODIF = d.CODIF"
    " where dd.EXTRA = 'S' and l.DATAE between ? and ? and dd.EMPRESA = ?"
    " order by 7, 8, 10";

// Builds the key that links an invoice of SqlNotas to its rows of SqlLigacoes: trimmed number,
// digits of the issuer's document and issue date, joined by '|'. Both sides must build it the same
// way, or an invoice finds no records 20. For example, number " 123 " and document
// "12.345.678/0001-90" give "123|12345678000190|" followed by the date's text.
QString chaveNota(const QString &numero, const QString &documento, const Valor &emissao) {
    return numero.trimmed() + u'|' + somenteNumeros(documento) + u'|' + emissao.texto();
}

// Kinds "1" and "4" carry the 44-digit access key and no series. The comparison is exact, so
// callers pass the kind already trimmed.
bool nacional(const QString &tipo) { return tipo == u"1" || tipo == u"4"; }

// The value text of every error for a field left empty.
const QString NaoInformado = QStringLiteral("NÃO INFORMADO.");

} // namespace

// If the file cannot be opened, nothing is read or written.
void TdmGera2017::geraNTF() {
    if (!abreArquivo()) return;

    // Both queries take the same three parameters; SqlLigacoes takes them twice, once for each
    // branch of its union.
    const Valor inicio = inicioDoMes(*this), fim = fimDoMes(*this), entidade(ctx.entidade);
    Tabela ligacoes;
    // The link rows are read once for the month and indexed, so each invoice's records 20 are
    // found in memory without a query per invoice.
    abreConsulta(QString::fromLatin1(SqlLigacoes), ligacoes, {inicio, fim, entidade, inicio, fim, entidade});
    IndiceLinhas ligacoesDaNota;
    // Columns by position in SqlLigacoes: 0 NOTA, 2 INSMF, 1 DTLAN, in the order chaveNota expects
    // them.
    ligacoesDaNota.monta(ligacoes, [&](int i) { return chaveNota(textoEm(ligacoes, i, 0), textoEm(ligacoes, i, 2), ligacoes.valorEm(i, 1)); });

    abreConsulta(QString::fromLatin1(SqlNotas), CdsAux, {inicio, fim, entidade});
    const QString resolverLiquidacao = QStringLiteral("INFORMAR EM: MÓDULO CONTAS - LIQUIDAÇÃO");
    const QString resolverFornecedor = QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CADASTRO AUXILIARES - FORNECEDORES.");
    // The invoice's code in record 10: 1, 2, 3... in the order of SqlNotas (issue date, number,
    // document).
    int numero = 0;
    for (; !CdsAux.eof(); proximoRegistro()) {
        ++numero;
        const QString tipo = CdsAux.texto(QStringLiteral("ELETRONICA")).trimmed();
        const QString documento = somenteNumeros(CdsAux.texto(QStringLiteral("INSMF")));
        const QString codtip = CdsAux.texto(QStringLiteral("CODTIP")).trimmed();
        // CODTIP "01" gives "2", "02" gives "1", any other value an empty field; records 20 reuse
        // this value.
        const QString tipoDocumento = codtip == u"01" ? QStringLiteral("2") : codtip == u"02" ? QStringLiteral("1") : QString();
        QString serie = CdsAux.texto(QStringLiteral("SERIE")).trimmed().toUpper();
        QString chave, chaveMunicipal;

        // Without a kind, the error is logged and the invoice is still written, with no key; its
        // records 20 take the series branch.
        if (tipo.isEmpty()) {
            registraErro(QStringLiteral("INFORMAR SE A NOTA FISCAL É ELETRÔNICA"), NaoInformado, false, resolverLiquidacao);
        } else if (nacional(tipo)) {
            chave = CdsAux.texto(QStringLiteral("NFE_CHAVE_ACESSO")).trimmed();
            // National invoices send the key, so record 10 leaves their series blank.
            serie.clear();
            if (chave.isEmpty()) {
                registraErro(QStringLiteral("CHAVE DE ACESSO"), NaoInformado, false, resolverLiquidacao);
            } else if (chave.mid(6, 14) != documento) {
                registraErro(QStringLiteral("CHAVE DE ACESSO"),
                             QStringLiteral("O número informado do 7º ao 20º dígito (%1), deve ser igual ao número do documento do emitente (%2)")
                                 .arg(chave.mid(6, 14), documento),
                             false, resolverLiquidacao);
            }
        } else if (tipo == u"2") {
            // Kind "2" sends only the municipal key; kind "3" and unknown kinds send neither key.
            chaveMunicipal = CdsAux.texto(QStringLiteral("NFE_CHAVE_ACESSO_MUN")).trimmed();
            if (chaveMunicipal.isEmpty()) registraErro(QStringLiteral("CHAVE DE ACESSO MUNICIPAL"), NaoInformado, false, resolverLiquidacao);
        }

        // The supplier's address is checked per invoice, so a supplier missing data is reported
        // once for each of its invoices. None of these errors stops the record.
        const QString cidade = CdsAux.texto(QStringLiteral("CEPCI")).trimmed();
        const QString cep = somenteNumeros(CdsAux.texto(QStringLiteral("CEP")));
        const QString uf = CdsAux.texto(QStringLiteral("UF")).trimmed();
        if (cidade.isEmpty()) registraErro(QStringLiteral("NOME DA CIDADE DO FORNEC: ") + documento + QStringLiteral(" - "), NaoInformado, false, resolverFornecedor);
        if (cep.isEmpty()) registraErro(QStringLiteral("CEP FORNEC: ") + documento + QStringLiteral(" - "), NaoInformado, false, resolverFornecedor);
        if (uf.isEmpty()) registraErro(QStringLiteral("UF FORNEC: ") + documento + QStringLiteral(" - "), NaoInformado, false, resolverFornecedor);

        // The trimmed number is both written and used to find the links, matching chaveNota's own
        // trimming.
        const QString nota = CdsAux.texto(QStringLiteral("NOTA")).trimmed();
        const Valor emissao = CdsAux.valor(QStringLiteral("DTLAN"));
        const Dinheiro valor = CdsAux.dinheiro(QStringLiteral("VALOR"));
        // The value is the sum of the invoice's rows over every liquidation of the month it
        // belongs to.
        gravaLinha(Registro()
                       .TF(2, "10")
                       .ST(15, numero)
                       .ST(2, ctx.codigoOrgao)
                       .ST(20, nota)
                       .ST(8, serie)
                       .ST(1, tipoDocumento)
                       .ST(14, documento)
                       .ST(30, somenteNumeros(CdsAux.texto(QStringLiteral("INEST"))))
                       .ST(30, somenteNumeros(CdsAux.texto(QStringLiteral("INSCIM"))))
                       .ST(120, cidade)
                       .ST(8, cep)
                       .ST(2, uf)
                       .ST(1, tipo)
                       .ST(44, chave)
                       .ST(60, chaveMunicipal)
                       .ST(15, CdsAux.texto(QStringLiteral("NFE_AUTORIZACAO")).trimmed())
                       .DS(8, emissao.data())
                       .DS(8, CdsAux.data(QStringLiteral("DTVENC")))
                       .VL(14, valor)
                       .VL(14, Dinheiro())
                       .VL(14, valor));

        // The key is built from record 10's number, document and issue date. An invoice whose
        // fields differ from its link rows' after normalisation gets no records 20.
        for (int i : ligacoesDaNota.linhas(chaveNota(nota, documento, emissao))) {
            // Column 7 is the commitment number (NEMPG).
            const QString empenho = numeroEmpenho(textoEm(ligacoes, i, 7));
            const QString resolver = QStringLiteral("INFORMAR EM: MÓDULO CONTAS - LIQUIDAÇÃO DO EMPENHO ") + empenho;
            QString chaveLigacao, serieLigacao;
            // The choice between key and series follows the invoice's kind, but the value comes
            // from the link's own row, so each liquidation can report its own missing key or
            // series.
            if (nacional(tipo)) {
                chaveLigacao = textoEm(ligacoes, i, 3).trimmed();
                if (chaveLigacao.isEmpty()) registraErro(QStringLiteral("CHAVE DE ACESSO"), NaoInformado, false, resolver);
            } else {
                serieLigacao = textoEm(ligacoes, i, 4).trimmed().toUpper();
                if (serieLigacao.isEmpty()) registraErro(QStringLiteral("SERIE DA NOTA FISCAL"), NaoInformado, false, resolver);
            }
            // Remaining columns by position: 5 unit, 6 commitment date, 8 liquidation date, 9
            // liquidation number.
            gravaLinha(Registro()
                           .IN(2, "20")
                           .ST(20, nota)
                           .ST(8, serieLigacao)
                           .ST(1, tipoDocumento)
                           .ST(14, documento)
                           .ST(44, chaveLigacao)
                           .DS(8, emissao.data())
                           .ST(5, textoEm(ligacoes, i, 5))
                           .DS(8, ligacoes.valorEm(i, 6).data())
                           .ST(22, empenho)
                           .DS(8, ligacoes.valorEm(i, 8).data())
                           .ST(22, textoEm(ligacoes, i, 9)));
        }
    }
    // A month without invoices closes an empty file.
    fechaArquivo();
}
