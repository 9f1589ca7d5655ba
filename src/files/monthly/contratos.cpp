// CONTRATOS: the contracts signed in the month (record 10) with their items (11), allocations (12) and
// signatures (13); the amendments of the month (20) with their amended items (21); the annotations (30)
// and the terminations (40) of the month. Contracts of kinds '04' and '05' have neither items nor
// allocations, and no supply terms (form of supply, payment terms, execution term, penalties,
// guarantee). Every item sent, of a contract or of an amendment, joins listaItensRemessa for ITEM.
//
// Amendments are numbered 1, 2... in the order written, across contracts: the number links a record 21
// to its record 20. A cancellation entry of an amendment (negative value, term '00000/00', description
// beginning 'ANULADO') is never an amendment: it is left out of the amendments and of the termination's
// sum. Amounts are exact (Dinheiro): the termination value VALCON + amendments - liquidated before the
// system - liquidated up to the termination is summed on the stored four decimals.
//
// Every query reads the whole month once; the detail rows of a contract are found in memory.

#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"

using namespace despesa;

namespace {

// A cancellation entry of CONTRATOSADITAMENTO (alias `a`) is not an amendment.
#define NAO_CANCELAMENTO                                                                                  \
    " not (coalesce(a.VALOR, 0) < 0 and coalesce(a.TERMO, '') = '00000/00' and coalesce(a.DESCRICAO, '') like 'ANULADO%')"

// Contracts of kinds without items and allocations.
#define SEM_ITENS " coalesce(c.TIPOCO, '') not in ('04', '05')"

// Parameters: entity, first and last day.
const char *const SqlContratos =
    "select c.CODIGO, c.CONTRATONUM, c.ANO, c.CODLO_GESTOR, c.DTASSI, c.FUNDLEGAL, c.MODALI, c.PROCLIC, c.TIPOCO,"
    " coalesce(c.OBJETO, c.OBJETI) as OBJETOCONTRATO, c.TIPO_INSTRU, c.VIGENI, c.VIGENF, c.VALCON, c.REGEXE,"
    " substring(c.FORPAG from 1 for 255) as FORPAG, c.MULTA_RESCISORIA, c.MULTA_INADIMPLENCIA, c.GARANT, c.RESPON,"
    " c.RESPON_DOC, c.DTPUBL, c.VEICPUB,"
    " (select first 1 l.EXECUCAO_OBRA from CADLIC l where l.PROCLIC = c.PROCLIC) as EXECUCAO_OBRA"
    " from CONTRATOS c"
    " where c.EMPRESA = ? and c.DTASSI between ? and ?"
    " order by c.CODIGO";

// Items of the contracts of the month. Parameters: entity, first and last day.
const char *const SqlItens =
    "select c.CODIGO as CODIGO1, i.CADPRO, coalesce(nullif(trim(p.CADPROTCE), ''), i.CADPRO) as CODITEM, i.QTD, i.VLUNIT"
    " from CONTRATOSITEMLICIT i"
    " inner join CONTRATOS c on c.CODIGO = i.CONTRATO"
    " left join CADEST p on p.CADPRO = i.CADPRO"
    " where c.EMPRESA = ? and c.DTASSI between ? and ? and" SEM_ITENS
    " order by c.CODIGO, i.CADPRO";

// Allocations of the contracts of the month. Parameters: entity, first and last day. %1: source of funds.
const char *const SqlDotacoes =
    "select c.CODIGO as CODIGO2, coalesce(te.CODAUDESP, tc.CODAUDESP) as CODORGAO2,"
    " substring(d.CODLO from 3 for 2) || '0' || substring(d.CODLO from 5 for 2) as CODUNIDADE2,"
    " substring(d.CFPRO from 1 for 2) as CODFUNCAO, substring(d.CFPRO from 4 for 3) as CODSUBFUNCAO,"
    " substring(d.CFPRO from 8 for 4) as CODPROGRAMA, substring(d.CFPRO from 13 for 4) as IDACAO,"
    " substring(d.CATEC from 1 for 1) || substring(d.CATEC from 3 for 1) || substring(d.CATEC from 5 for 2)"
    "  || substring(d.CATEC from 8 for 2) as ELEMENTODESPESA,"
    " %1 as CODFONTERECURSOS, d.VALOR as VLRECURSO"
    " from CONTRATOS_DOTACAO d"
    " inner join CONTRATOS c on c.CODIGO = d.CONTRATO"
    " left join TABEMPRESA te on te.EMPRESA = d.EMPRESA"
    " left join TABEMPRESA tc on tc.EMPRESA = c.EMPRESA"
    " where c.EMPRESA = ? and c.DTASSI between ? and ? and" SEM_ITENS
    " order by c.CODIGO";

// Signatures of the contracts of the month. Parameters: entity, first and last day.
const char *const SqlAssinaturas =
    "select c.CODIGO as CODIGO3, f.CODTIP, f.INSMF, s.CPF, s.TIPOASSINATURA"
    " from CPFCONTRATOS s"
    " inner join CONTRATOS c on c.CODIGO = s.CONTRATO"
    " left join DESFOR f on f.CODIF = c.CODIF"
    " where c.EMPRESA = ? and c.DTASSI between ? and ?"
    " order by c.CODIGO, s.CPF";

// Amendments of the month. Parameters: entity, first and last day.
const char *const SqlAditivos =
    "select c.CONTRATONUM, c.CODIGO as CODIGO4, a.TERMO, c.CODLO_GESTOR as CODUNIDADE5, c.DTASSI,"
    " coalesce(a.TIPO_TCE, '06') as TIPOTERMOADITIVO, substring(a.DESCRICAO from 1 for 250) as DESCRICAOALTERACAO,"
    " a.TERMO as NROSEQTERMOADITIVO, a.DTLAN, a.DATAENCERRAMENTO as NOVADATATERMINO, a.VALOR as VALORADITIVO,"
    " (select first 1 p.DTPUB from CONTRATOS_PUBLICACOES p where p.CONTRATO = a.CONTRATO and p.DTLAN = a.DTLAN"
    "  and p.TERMO = a.TERMO and p.ENVIA_TCE = 'S') as DATAPUBLICACAO,"
    " (select first 1 p.NOME_VEICPUB from CONTRATOS_PUBLICACOES p where p.CONTRATO = a.CONTRATO and p.DTLAN = a.DTLAN"
    "  and p.TERMO = a.TERMO and p.ENVIA_TCE = 'S') as VEICULODIVULGACAO,"
    " case when a.VALOR > 0 then '1' when a.VALOR < 0 then '2' else '3' end as TIPOALTERACAOVALOR"
    " from CONTRATOSADITAMENTO a"
    " inner join CONTRATOS c on c.CODIGO = a.CONTRATO"
    " where c.EMPRESA = ? and a.DTLAN between ? and ? and" SEM_ITENS " and" NAO_CANCELAMENTO
    " order by c.CODIGO, c.DTASSI, a.TERMO";

// Amended items with a changed quantity. Parameters: entity, first and last day.
const char *const SqlItensAditados =
    "select i.CONTRATO, i.TERMO, i.DTLAN, i.CADPRO, coalesce(nullif(trim(p.CADPROTCE), ''), i.CADPRO) as CODITEM,"
    " case when i.QTD_ADITADA > i.QTD_ANTERIOR then '1' else '2' end as TIPOALTERACAO,"
    " i.QTD_ADITADA - i.QTD_ANTERIOR as QTDACRESCDESCRESC, i.VL_UNITARIO as VALORUNIT"
    " from CONTRATOS_ITENSADIT i"
    " inner join CONTRATOS c on c.CODIGO = i.CONTRATO"
    " left join CADEST p on p.CADPRO = i.CADPRO"
    " where c.EMPRESA = ? and i.DTLAN between ? and ? and i.QTD_ADITADA <> i.QTD_ANTERIOR"
    " order by i.CONTRATO, i.TERMO, i.CADPRO";

// Annotations of the month, one per allocation of the contract. Parameters: entity, first and last day.
const char *const SqlApostilas =
    "select substring(d.CODLO from 3 for 2) || '0' || substring(d.CODLO from 5 for 2) as CODUNIDADE,"
    " c.CONTRATONUM, c.CODIGO as NROCONTRATO, c.DTASSI, a.TIPO_APOSTILA, a.TERMO as NROSEQAPOSTILA, a.DTLAN,"
    " a.TIPO_ALT, cast(a.DESCRICAO as varchar(250)) as DESCRICAO, a.VALOR"
    " from CONTRATOSAPOSTILAMENTO a"
    " inner join CONTRATOS c on c.CODIGO = a.CONTRATO"
    " inner join CONTRATOS_DOTACAO d on d.CONTRATO = c.CODIGO"
    " where c.EMPRESA = ? and a.DTLAN between ? and ?"
    " order by c.CODIGO, a.DTLAN, a.TERMO";

// Terminations of the month. Parameters: entity, first and last day, year. The liquidations of a contract
// are reached through its commitments (DESPES_CONTRATO); "+ 0" keeps the engine from walking, per
// contract, every liquidation of the year up to the termination through DESSUB_DATAE instead.
const char *const SqlRescisoes =
    "select coalesce("
    "  (select first 1 substring(d.CODLO from 3 for 2) || '0' || substring(d.CODLO from 5 for 2)"
    "   from CONTRATOS_DOTACAO d where d.CONTRATO = c.CODIGO and d.CODLO is not null),"
    "  (select first 1 dd.ORGAO || '0' || dd.UNIDADE from DESPES e inner join DESDIS dd on dd.FICHA = e.FICHA"
    "   where e.CONTRATO = c.CODIGO)) as CODUNIDADE,"
    " c.CODIGO, c.CONTRATONUM, c.DTASSI, c.DTANULA, c.VALCON, c.LIQUIDADOANT as LIQANT,"
    " (select sum(a.VALOR) from CONTRATOSADITAMENTO a where a.CONTRATO = c.CODIGO and a.DTLAN <= c.DTANULA"
    "  and" NAO_CANCELAMENTO ") as VALORADIT,"
    " (select sum(l.VADEM) from DESPES e inner join VIEWLIQ l on l.PKEMP = e.PKEMP"
    "  where e.CONTRATO = c.CODIGO and l.DATAE + 0 <= c.DTANULA and extract(year from l.DATAE) = ?) as VALORLIQ"
    " from CONTRATOS c"
    " where c.EMPRESA = ? and c.TIPOANU = 2 and c.DTANULA between ? and ?"
    " order by c.CODIGO";

#undef SEM_ITENS
#undef NAO_CANCELAMENTO

// Hint attached to every missing-field error of a contract record; the missing contract number
// reuses it with one trailing space appended.
const QString DicaContratos = QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CADASTROS AUXILIARES  - CONTRATOS.");
// Message text of every "not filled in" error raised for contracts, amendments, annotations and
// signatures.
const QString NaoInformado = QStringLiteral("NÃO INFORMADO.");

// The unit of a managing local code: characters 3-4, "0", the last two characters.
QString unidadeGestora(const QString &codlo) {
    const QString c = codlo.trimmed();
    // A blank code gives an empty unit, which geraCONTRATOS reports as a missing managing unit for
    // record 10.
    if (c.isEmpty()) return {};
    return c.mid(2, 2) + u'0' + c.right(2);
}

// The part of a "number/year" text before "/".
QString antesDaBarra(const QString &texto) {
    // indexOf gives -1 when there is no "/", so the whole text is kept; either way the result is
    // trimmed.
    const qsizetype barra = texto.indexOf(u'/');
    return (barra < 0 ? texto : texto.left(barra)).trimmed();
}

// The part before "/" as a whole number ("0012" gives "12"); empty when it holds no number.
QString numeroInteiro(const QString &texto) {
    // toLongLong fails on any non-digit, so "12A/..." gives an empty result, while "0012/..."
    // gives "12" because leading zeros are lost in the conversion.
    bool ok = false;
    const qlonglong n = antesDaBarra(texto).toLongLong(&ok);
    return ok ? QString::number(n) : QString();
}

// The number of a contract in every record: its earlier number when it has one, else its code.
QString numeroContrato(const QString &contratonum, const QString &codigo) {
    // A CONTRATONUM whose part before "/" is numeric gives that number without zeros; a
    // non-numeric one, such as "A-12/...", is kept as "A-12"; only a blank CONTRATONUM falls back
    // to the code before its "/".
    if (!contratonum.trimmed().isEmpty()) {
        const QString n = numeroInteiro(contratonum);
        return n.isEmpty() ? antesDaBarra(contratonum) : n;
    }
    return antesDaBarra(codigo);
}

// The document kind of a supplier: "2" for a company ('01'), "1" for a person ('02').
QString tipoDocumento(const QString &codtip) {
    // Any other CODTIP, including blank, gives an empty kind, which record 13 writes as an empty
    // one-character field.
    const QString t = codtip.trimmed();
    return t == u"01" ? QStringLiteral("2") : t == u"02" ? QStringLiteral("1") : QString();
}

// Maps REGEXE "1".."5" to the form-of-supply names of record 10; any other value, blank included,
// becomes a single space, the same filler kinds '04' and '05' get.
QString formaFornecimento(const QString &regexe) {
    const QString r = regexe.trimmed();
    if (r == u"1") return QStringLiteral("Empreitada por Preço Global");
    if (r == u"2") return QStringLiteral("Empreitada por Preço Unitário");
    if (r == u"3") return QStringLiteral("Empreitada Integral");
    if (r == u"4") return QStringLiteral("Tarefa");
    if (r == u"5") return QStringLiteral("Execução Direta");
    return QStringLiteral(" ");
}

// Only "01" to "05" are accepted and reduced to their last digit ("03" gives "3"); anything else
// is empty, which raises the guarantee error for contracts with items.
QString garantia(const QString &garant) {
    const QString g = garant.trimmed();
    if (g.size() == 2 && g[0] == u'0' && g[1] >= u'1' && g[1] <= u'5') return g.right(1);
    return {};
}

} // namespace

// Every query is opened and indexed before anything is written; then records 10-13 are written per
// contract, followed by all amendments (20-21), all annotations (30) and all terminations (40), in
// that order. Without an open file nothing is read or written.
void TdmGera2017::geraCONTRATOS() {
    if (!abreArquivo()) return;

    // The same three parameters serve seven queries; the terminations take the year first because
    // its "?" sits in the select list, before the entity and the dates in the where clause.
    const Valor entidade(ctx.entidade), inicio(ctx.inicio), fim(ctx.fim), ano(ctx.ano);
    const QVector<Valor> doMes{entidade, inicio, fim};

    // The contracts are walked in CdsAux with proximoRegistro; the items (CdsAux1), allocations
    // (CdsAux2) and the local tables are only reached by row position through the indexes below.
    abreConsulta(QString::fromLatin1(SqlContratos), CdsAux, doMes);
    abreConsulta(QString::fromLatin1(SqlItens), CdsAux1, doMes);
    abreConsulta(QString::fromLatin1(SqlDotacoes).arg(expressaoFonte(QStringLiteral("d"))), CdsAux2, doMes);
    Tabela assinaturas, aditivos, itensAditados, apostilas, rescisoes;
    abreConsulta(QString::fromLatin1(SqlAssinaturas), assinaturas, doMes);
    abreConsulta(QString::fromLatin1(SqlAditivos), aditivos, doMes);
    abreConsulta(QString::fromLatin1(SqlItensAditados), itensAditados, doMes);
    abreConsulta(QString::fromLatin1(SqlApostilas), apostilas, doMes);
    abreConsulta(QString::fromLatin1(SqlRescisoes), rescisoes, {ano, entidade, inicio, fim});

    // Each detail table is indexed once by the contract code held in its own row, so a contract
    // finds its item, allocation and signature rows by its CODIGO without a query of its own.
    IndiceLinhas itensDoContrato, dotacoesDoContrato, assinaturasDoContrato, itensDoAditivo;
    itensDoContrato.monta(CdsAux1, [&](int i) { return textoEm(CdsAux1, i, CdsAux1.campo(QStringLiteral("CODIGO1"))); });
    dotacoesDoContrato.monta(CdsAux2, [&](int i) { return textoEm(CdsAux2, i, CdsAux2.campo(QStringLiteral("CODIGO2"))); });
    assinaturasDoContrato.monta(assinaturas, [&](int i) { return textoEm(assinaturas, i, assinaturas.campo(QStringLiteral("CODIGO3"))); });
    // Contract, term and launch date are joined with a unit separator, so "1"+"23" and "12"+"3"
    // cannot collide. The amended items and the amendment loop build the key from the same raw
    // fields (TERMO as stored, DTLAN as an ISO date), which is what makes the lookup match.
    const auto chaveAditivo = [](const QString &contrato, const QString &termo, const Valor &data) {
        return contrato + u'\x1f' + termo + u'\x1f' + data.data().toString(Qt::ISODate);
    };
    itensDoAditivo.monta(itensAditados, [&](int i) {
        return chaveAditivo(textoEm(itensAditados, i, itensAditados.campo(QStringLiteral("CONTRATO"))),
                            textoEm(itensAditados, i, itensAditados.campo(QStringLiteral("TERMO"))),
                            itensAditados.valorEm(i, itensAditados.campo(QStringLiteral("DTLAN"))));
    });

    // --- Contracts -----------------------------------------------------------------------------------
    for (; !CdsAux.eof(); proximoRegistro()) {
        // The key linking records 10 to 13: the digits of ANO followed by the digits among the
        // first four characters of CODIGO, so a CODIGO "0031/..." contributes "0031".
        const QString codigo = CdsAux.texto(QStringLiteral("CODIGO"));
        const QString chave = somenteNumeros(CdsAux.texto(QStringLiteral("ANO"))) + somenteNumeros(codigo.left(4));
        const QString numero = somenteNumeros(numeroContrato(CdsAux.texto(QStringLiteral("CONTRATONUM")), codigo));
        const QString exercicio = somenteNumeros(CdsAux.texto(QStringLiteral("ANO")));
        // Only used in error labels: the contract number, "/", and the year's digits.
        const QString contrato = numero + u'/' + exercicio;
        const QString unidade = unidadeGestora(CdsAux.texto(QStringLiteral("CODLO_GESTOR")));
        const QString tipoco = CdsAux.texto(QStringLiteral("TIPOCO")).trimmed();
        // Kinds '04' and '05' get no items, allocations, guarantee, fines or form of supply.
        const bool semItens = tipoco == u"04" || tipoco == u"05";

        // The origin: a public work's procedure, else what the legal basis names.
        const QString fundLegal = CdsAux.texto(QStringLiteral("FUNDLEGAL"));
        // A public work wins over the legal basis; the text tests are case-sensitive and run in
        // order, so a basis naming both DISPENSA and LICITAÇÃO gets "3", and one naming none of
        // the three words leaves the origin empty.
        const bool obra = CdsAux.texto(QStringLiteral("EXECUCAO_OBRA")).trimmed() == u"1";
        QString origem;
        if (obra) origem = QStringLiteral("1");
        else if (fundLegal.contains(QStringLiteral("DISPENSA"))) origem = QStringLiteral("3");
        else if (fundLegal.contains(QStringLiteral("LICITAÇÃO"))) origem = QStringLiteral("2");
        else if (fundLegal.contains(QStringLiteral("INEXIGIBILIDADE"))) origem = QStringLiteral("3");

        QString processo, exercicioProcesso;
        // Example: PROCLIC "000123/xy..." gives the process "000123" and the process year "20"
        // plus characters 8-9; non-digits are stripped when written. A work (origin "1") sends
        // neither.
        if (origem != u"1") {
            const QString proclic = CdsAux.texto(QStringLiteral("PROCLIC"));
            processo = proclic.left(6);
            exercicioProcesso = proclic.isEmpty() ? QString() : QStringLiteral("20") + proclic.mid(7, 2);
        }
        const QString orgaoResponsavel = (origem == u"5" || origem == u"6") ? ctx.orgaoLicitacao : QString();
        // Origin "1" sends no responsible unit; every other origin, empty included, sends the
        // bidding unit of the context.
        const QString unidadeResponsavel =
            (origem == u"1" || origem == u"8" || origem == u"9") ? QString() : ctx.unidadeLicitacao;
        QString tipoProcesso;
        // MODALI must match DISPENSA or INEXIGIBILIDADE exactly after trimming; any other modality
        // leaves the process kind empty.
        if (origem == u"3" && !obra) {
            const QString modali = CdsAux.texto(QStringLiteral("MODALI")).trimmed();
            if (modali == u"DISPENSA") tipoProcesso = QStringLiteral("1");
            else if (modali == u"INEXIGIBILIDADE") tipoProcesso = QStringLiteral("2");
        }

        // The nature is the second character of TIPOCO: "04" gives 4, "0A" gives "0" plus an
        // error, and a TIPOCO of one character or blank gives an empty nature with no error.
        const QString naturezaTexto = tipoco.mid(1, 1).trimmed();
        bool naturezaNumero = false;
        const int naturezaValor = naturezaTexto.toInt(&naturezaNumero);
        const QString natureza = naturezaTexto.isEmpty() ? QString() : QString::number(naturezaNumero ? naturezaValor : 0);
        // Any TIPOCO whose second character is 4 or 5 (such as "14") drops the term text and the
        // items, which is wider than the '04'/'05' rule of semItens.
        const bool semPrazo = naturezaNumero && (naturezaValor == 4 || naturezaValor == 5);
        // The term text uses VIGENI and VIGENF as the dataset renders them, not the DS date layout
        // of the same record.
        const QString prazo = semPrazo ? QString()
                                       : QStringLiteral("O prazo inicial é ") + CdsAux.texto(QStringLiteral("VIGENI")) +
                                             QStringLiteral(" a ") + CdsAux.texto(QStringLiteral("VIGENF"));

        const QString objeto = CdsAux.texto(QStringLiteral("OBJETOCONTRATO"));
        const QString representante = CdsAux.texto(QStringLiteral("RESPON"));
        const QString cpfRepresentante = CdsAux.texto(QStringLiteral("RESPON_DOC"));
        const QString garantiaContrato = semItens ? QString() : garantia(CdsAux.texto(QStringLiteral("GARANT")));
        const QString veiculo = CdsAux.texto(QStringLiteral("VEICPUB"));
        // A null fine field sends its default label ("Multa Rescisória"); a filled one its own
        // text; both are cut to 100 characters. Kinds without items send a single space.
        const auto multa = [&](const char *campo, const char *padrao) {
            if (semItens) return QStringLiteral(" ");
            const Valor &v = CdsAux.valor(QString::fromLatin1(campo));
            return (v.nulo() ? QString::fromUtf8(padrao) : v.texto()).left(100);
        };

        const auto erro = [&](const QString &rotulo, const QString &dica = DicaContratos) {
            registraErro(rotulo, NaoInformado, false, dica);
        };
        // Each missing field raises its own error, and record 10 is still written afterwards with
        // whatever is present.
        if (numero.isEmpty()) erro(QStringLiteral("NÚMERO DO CONTRATO"), DicaContratos + u' ');
        if (CdsAux.nulo(QStringLiteral("DTASSI"))) erro(QStringLiteral("DATA DA ASSINATURA DO CONTRATO: ") + contrato);
        if (representante.trimmed().isEmpty()) erro(QStringLiteral("NOME DO RESPONSAVEL LEGAL DO CONTRATO: ") + contrato);
        if (cpfRepresentante.trimmed().isEmpty()) erro(QStringLiteral("CPF DO RESPONSAVEL LEGAL DO CONTRATO: ") + contrato);
        if (!naturezaTexto.isEmpty() && (!naturezaNumero || naturezaValor == 0))
            erro(QStringLiteral("NATUREZA DO CONTRATO: ") + contrato);
        if (objeto.trimmed().isEmpty()) erro(QStringLiteral("NATUREZA DO OBJETO RESUMIDO/OBJETIVO DO CONTRATO: ") + contrato);
        // Kinds '04' and '05' have no guarantee: none is asked of them.
        if (!semItens && garantiaContrato.trimmed().isEmpty()) erro(QStringLiteral("GARANTIA DO CONTRATO: ") + contrato);
        if (representante.trimmed().isEmpty()) erro(QStringLiteral("RESPONSAVEL DO CONTRATO: ") + contrato);
        if (cpfRepresentante.trimmed().isEmpty()) erro(QStringLiteral("CPF DO RESPONSAVEL DO CONTRATO: ") + contrato);
        if (CdsAux.nulo(QStringLiteral("DTPUBL"))) erro(QStringLiteral("DATA DE PUBLICAÇÃO DO CONTRATO: ") + contrato);
        if (veiculo.trimmed().isEmpty()) erro(QStringLiteral("VEICULO DE PUBLICAÇÃO DO CONTRATO: ") + contrato);
        if (CdsAux.texto(QStringLiteral("TIPO_INSTRU")).trimmed().isEmpty())
            erro(QStringLiteral("TIPO DE INSTRUMENTO DO CONTRATO: ") + contrato);
        // This label takes the year from characters 7-10 of the DTASSI text rather than from ANO,
        // and its hint points to the allocations screen.
        if (unidade.isEmpty())
            erro(QStringLiteral("CÓDIGO DA UNIDADE GESTORA DO CONTRATO: ") + numero + u'/' +
                     CdsAux.texto(QStringLiteral("DTASSI")).mid(6, 4),
                 QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CADASTROS AUXILIARES - CONTRATOS - DOTAÇÕES. "));

        gravaLinha(Registro()
                       .TF(2, "10")
                       .ST(15, chave)
                       .TF(2, ctx.codigoOrgao)
                       .ST(5, unidade)
                       .ST(14, numero)
                       .ST(4, exercicio)
                       .DS(8, CdsAux.data(QStringLiteral("DTASSI")))
                       .TF(1, origem)
                       .ST(2, orgaoResponsavel)
                       .ST(5, unidadeResponsavel)
                       .ST(12, somenteNumeros(processo))
                       .ST(4, somenteNumeros(exercicioProcesso))
                       .ST(1, tipoProcesso)
                       .TF(1, natureza)
                       .ST(500, objeto)
                       .TF(1, CdsAux.texto(QStringLiteral("TIPO_INSTRU")).trimmed())
                       .DS(8, CdsAux.data(QStringLiteral("VIGENI")))
                       .DS(8, CdsAux.data(QStringLiteral("VIGENF")))
                       .VL(14, CdsAux.dinheiro(QStringLiteral("VALCON")))
                       .ST(50, semItens ? QStringLiteral(" ") : formaFornecimento(CdsAux.texto(QStringLiteral("REGEXE"))))
                       .ST(100, semItens ? QString() : CdsAux.texto(QStringLiteral("FORPAG")).left(100))
                       .ST(100, prazo)
                       .ST(100, multa("MULTA_RESCISORIA", "Multa Rescisória"))
                       .ST(100, multa("MULTA_INADIMPLENCIA", "Multa Inadimplência"))
                       .ST(1, garantiaContrato)
                       .ST(11, somenteNumeros(cpfRepresentante))
                       .DS(8, CdsAux.data(QStringLiteral("DTPUBL")))
                       .ST(50, veiculo.left(50)));

        // Each item sent also feeds listaItensRemessa by its raw CADPRO, while the record carries
        // the digits of CODITEM (the court code, or CADPRO when that is blank).
        if (!semPrazo && !semItens) {
            for (int i : itensDoContrato.linhas(codigo)) {
                CdsAux1.vaiPara(i);
                listaItensRemessa << CdsAux1.texto(QStringLiteral("CADPRO"));
                gravaLinha(Registro()
                               .TF(2, "11")
                               .ST(15, chave)
                               .ST(15, somenteNumeros(CdsAux1.texto(QStringLiteral("CODITEM"))))
                               .VL(14, CdsAux1.dinheiro(QStringLiteral("QTD")), 4)
                               .VL(14, CdsAux1.dinheiro(QStringLiteral("VLUNIT")), 4));
            }
        }
        // The allocation query already excludes kinds '04' and '05', so they get no record 12
        // though no test is made here.
        for (int i : dotacoesDoContrato.linhas(codigo)) {
            CdsAux2.vaiPara(i);
            const QString orgao = CdsAux2.texto(QStringLiteral("CODORGAO2")).trimmed();
            bool ok = false;
            // A numeric organ code is padded to two digits ("3" gives "03"); a non-numeric one is
            // sent as it is.
            const int orgaoNumero = orgao.toInt(&ok);
            gravaLinha(Registro()
                           .TF(2, "12")
                           .ST(15, chave)
                           .ST(2, ok ? QStringLiteral("%1").arg(orgaoNumero, 2, 10, QChar(u'0')) : orgao)
                           .ST(5, CdsAux2.texto(QStringLiteral("CODUNIDADE2")))
                           .ST(2, CdsAux2.texto(QStringLiteral("CODFUNCAO")))
                           .ST(3, CdsAux2.texto(QStringLiteral("CODSUBFUNCAO")))
                           .ST(4, CdsAux2.texto(QStringLiteral("CODPROGRAMA")))
                           .ST(4, CdsAux2.texto(QStringLiteral("IDACAO")))
                           .ST(4, QStringLiteral("    "))
                           .ST(6, CdsAux2.texto(QStringLiteral("ELEMENTODESPESA")))
                           .ST(3, somenteNumeros(CdsAux2.texto(QStringLiteral("CODFONTERECURSOS"))))
                           .VL(14, CdsAux2.dinheiro(QStringLiteral("VLRECURSO"))));
        }
        for (int i : assinaturasDoContrato.linhas(codigo)) {
            assinaturas.vaiPara(i);
            const QString cpf = assinaturas.texto(QStringLiteral("CPF"));
            const QString rotulo = QStringLiteral("Representante Legal do Contrato: ") + contrato;
            const QString dica = QStringLiteral("Informar em: Módulo Contas - Cad. Auxiliares - Contratos - Assinaturas");
            // A signature without CPF is reported but still written when its kind is 'F'; any
            // other kind is reported and not written at all.
            if (cpf.trimmed().isEmpty()) registraErro(rotulo, NaoInformado, false, dica);
            if (assinaturas.texto(QStringLiteral("TIPOASSINATURA")).trimmed() != u"F") {
                registraErro(rotulo, QStringLiteral("Sem Tipo de Assinatura definida, para o CPF: ") + cpf, false,
                             dica + QStringLiteral(", Tipo de assinatura 'F'."));
                continue;
            }
            gravaLinha(Registro()
                           .TF(2, "13")
                           .ST(15, chave)
                           .ST(1, tipoDocumento(assinaturas.texto(QStringLiteral("CODTIP"))))
                           .ST(14, somenteNumeros(assinaturas.texto(QStringLiteral("INSMF"))))
                           .ST(11, somenteNumeros(cpf)));
        }
    }

    // --- Amendments, numbered across contracts ---------------------------------------------------------
    int aditivo = 0;
    // The counter runs across all contracts, so the first amendment of the month is "1" whatever
    // its contract; record 21 repeats that number to point at its record 20. Reading the
    // amendments from the first row keeps the numbering independent of the table's cursor.
    for (aditivos.primeiro(); !aditivos.eof(); aditivos.proximo()) {
        // A cancelled run leaves through the exception, so fechaArquivo is not reached.
        if (Fechar) throw GeracaoCancelada();
        const QString id = QString::number(++aditivo);
        const QString codigo = aditivos.texto(QStringLiteral("CODIGO4"));
        // "00003/..." gives "3"; a term with no number before "/" is sent empty.
        const QString termo = numeroInteiro(aditivos.texto(QStringLiteral("NROSEQTERMOADITIVO")));
        // TIPO_TCE defaults to '06' in the query; its digits are padded to two, so "7" becomes
        // "07".
        const QString tipo = zerosEsquerda(somenteNumeros(aditivos.texto(QStringLiteral("TIPOTERMOADITIVO"))), 2);
        const QString veiculo = aditivos.texto(QStringLiteral("VEICULODIVULGACAO"));
        if (veiculo.trimmed().isEmpty())
            registraErro(QStringLiteral("Veículo De Divulgação, Contrato: ") + codigo + QStringLiteral(", Termo: ") + termo, NaoInformado,
                         false, QStringLiteral("Informar em: Módulo Contas - Cad. Auxiliares - Contratos - Aditamentos"));
        const QString tipoValor = aditivos.texto(QStringLiteral("TIPOALTERACAOVALOR"));
        Registro r;
        r.TF(2, "20")
            .ST(15, id)
            .TF(2, ctx.codigoOrgao)
            .ST(5, unidadeGestora(aditivos.texto(QStringLiteral("CODUNIDADE5"))))
            .ST(14, numeroContrato(aditivos.texto(QStringLiteral("CONTRATONUM")), codigo))
            .DS(8, aditivos.data(QStringLiteral("DTASSI")))
            .ST(2, termo)
            .DS(8, aditivos.data(QStringLiteral("DTLAN")))
            .ST(1, tipoValor)
            .TF(2, tipo)
            .ST(250, aditivos.texto(QStringLiteral("DESCRICAOALTERACAO")))
            .DS(8, (tipo == u"07" || tipo == u"13") ? aditivos.data(QStringLiteral("NOVADATATERMINO")) : QDate());
        // A change of value is sent without its sign (its kind says which way); no change, no value.
        if (tipoValor == u"3") r.ST(14, QString());
        else r.VL(14, aditivos.dinheiro(QStringLiteral("VALORADITIVO")).absoluto());
        r.DS(8, aditivos.data(QStringLiteral("DATAPUBLICACAO"))).ST(50, veiculo.left(50));
        gravaLinha(r);

        // Only kinds '09', '10', '11' and '14' send their amended items; the item query already
        // keeps only rows whose quantity changed.
        if (tipo == u"09" || tipo == u"10" || tipo == u"11" || tipo == u"14") {
            const QString k = chaveAditivo(codigo, aditivos.texto(QStringLiteral("TERMO")), aditivos.valor(QStringLiteral("DTLAN")));
            for (int i : itensDoAditivo.linhas(k)) {
                itensAditados.vaiPara(i);
                listaItensRemessa << itensAditados.texto(QStringLiteral("CADPRO"));
                gravaLinha(Registro()
                               .TF(2, "21")
                               .ST(15, id)
                               .ST(15, somenteNumeros(itensAditados.texto(QStringLiteral("CODITEM"))))
                               .IN(1, itensAditados.texto(QStringLiteral("TIPOALTERACAO")))
                               .VL(14, itensAditados.dinheiro(QStringLiteral("QTDACRESCDESCRESC")).absoluto(), 4)
                               .VL(14, itensAditados.dinheiro(QStringLiteral("VALORUNIT")), 4));
            }
        }
    }

    // --- Annotations -----------------------------------------------------------------------------------
    for (apostilas.primeiro(); !apostilas.eof(); apostilas.proximo()) {
        if (Fechar) throw GeracaoCancelada();
        const QString nroContrato = apostilas.texto(QStringLiteral("NROCONTRATO"));
        const QString termo = numeroInteiro(apostilas.texto(QStringLiteral("NROSEQAPOSTILA")));
        const QString tipoApostila = apostilas.texto(QStringLiteral("TIPO_APOSTILA")).trimmed();
        const QString tipoAlteracao = apostilas.texto(QStringLiteral("TIPO_ALT")).trimmed();
        const QString descricao = apostilas.texto(QStringLiteral("DESCRICAO"));
        const QString dica = QStringLiteral("Informar em: Módulo Contas - Cad. Auxiliares - Contratos - Apostilamentos");
        if (termo.isEmpty()) registraErro(QStringLiteral("Número do Termo da apostila: Contrato ") + nroContrato, NaoInformado, false, dica);
        if (tipoApostila.isEmpty()) registraErro(QStringLiteral("Tipo de apostila: Contrato ") + nroContrato, NaoInformado, false, dica);
        if (tipoAlteracao.isEmpty())
            registraErro(QStringLiteral("Tipo de alteração da apostila: Contrato ") + nroContrato, NaoInformado, false, dica);
        if (descricao.trimmed().isEmpty())
            registraErro(QStringLiteral("Descrição da alteração: Contrato ") + nroContrato, NaoInformado, false, dica);
        gravaLinha(Registro()
                       .TF(2, "30")
                       .ST(2, ctx.codigoOrgao)
                       .ST(5, apostilas.texto(QStringLiteral("CODUNIDADE")))
                       .ST(14, numeroContrato(apostilas.texto(QStringLiteral("CONTRATONUM")), nroContrato))
                       .DS(8, apostilas.data(QStringLiteral("DTASSI")))
                       .ST(2, tipoApostila)
                       .IN(3, termo)
                       .DS(8, apostilas.data(QStringLiteral("DTLAN")))
                       .IN(1, tipoAlteracao)
                       .ST(250, descricao)
                       .VL(14, tipoAlteracao == u"3" ? Dinheiro() : apostilas.dinheiro(QStringLiteral("VALOR"))));
    }

    // --- Terminations ----------------------------------------------------------------------------------
    for (rescisoes.primeiro(); !rescisoes.eof(); rescisoes.proximo()) {
        if (Fechar) throw GeracaoCancelada();
        // Example: VALCON 10000.00 plus amendments 2000.00, less 3000.00 liquidated before the
        // system and 4000.00 liquidated this year up to the termination, gives 5000.00.
        const Dinheiro valor = rescisoes.dinheiro(QStringLiteral("VALCON")) + rescisoes.dinheiro(QStringLiteral("VALORADIT")) -
                               rescisoes.dinheiro(QStringLiteral("LIQANT")) - rescisoes.dinheiro(QStringLiteral("VALORLIQ"));
        gravaLinha(Registro()
                       .TF(2, "40")
                       .ST(2, ctx.codigoOrgao)
                       .ST(5, rescisoes.texto(QStringLiteral("CODUNIDADE")))
                       .ST(14, numeroContrato(rescisoes.texto(QStringLiteral("CONTRATONUM")), rescisoes.texto(QStringLiteral("CODIGO"))))
                       .DS(8, rescisoes.data(QStringLiteral("DTASSI")))
                       .DS(8, rescisoes.data(QStringLiteral("DTANULA")))
                       .VL(14, valor));
    }
    // Reached only when no loop was cancelled.
    fechaArquivo();
}
