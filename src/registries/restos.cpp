/*
 * Builds, checks and stores the prior-year payables registry ("Restos a Pagar") as a document kept
 * by the documentos store under NomeDocumento. cdsDados holds the rows of every entity and
 * cdsDadosAnt those of the previous year's database. Both use the layout of campos. geraPrevia
 * replaces one entity's rows with rows computed from DESPES, validaCampos checks the unit codes,
 * and salvarXML writes the document or deletes it when empty. carregaXML reads it back, first
 * importing a file when a TDM module is present.
 */
#include "registries/restos.h"

#include "data/documentos.h"
#include "data/tdm.h"
#include "engine/formata.h"

// Without a previous-year connection here, carregaXML_Anterior falls back to the module's
// ConexaoAnt.
TdmRestos::TdmRestos(TDM &tdm) : TdmBase(tdm), cdsDados(campos()), cdsDadosAnt(campos()), anterior_(nullptr) {}
TdmRestos::TdmRestos(fb::Banco &conexao, fb::Banco *anterior)
    : TdmBase(conexao), cdsDados(campos()), cdsDadosAnt(campos()), anterior_(anterior) {}

// The column layout of every payables row, shared by the current and previous-year tables and used
// again to rebuild cdsDados.
QList<DefinicaoCampo> TdmRestos::campos() {
    return {
        {QStringLiteral("TIPO_REGISTRO"), TipoCampo::Texto, 2, 0},
        {QStringLiteral("ENTIDADE"), TipoCampo::Inteiro, 0, 0},
        {QStringLiteral("COD_UNIDADE"), TipoCampo::Texto, 8, 0},
        {QStringLiteral("COD_UNIDADE_ORIG"), TipoCampo::Texto, 8, 0},
        {QStringLiteral("NRO_EMP_SICOM"), TipoCampo::Texto, 22, 0},
        {QStringLiteral("EXERCICIO_EMP"), TipoCampo::Texto, 4, 0},
        {QStringLiteral("DATA_EMP"), TipoCampo::DataHora, 0, 0},
        {QStringLiteral("DOT_ORIG"), TipoCampo::Texto, 21, 0},
        {QStringLiteral("VL_ORIG_EMP"), TipoCampo::Decimal, 0, 2},
        {QStringLiteral("SALDO_ANT_PROC"), TipoCampo::Decimal, 0, 2},
        {QStringLiteral("SALDO_ANT_NPROC"), TipoCampo::Decimal, 0, 2},
        {QStringLiteral("NRO_EMP_TARV"), TipoCampo::Texto, 20, 0},
        {QStringLiteral("TIPODOC_CREDOR"), TipoCampo::Texto, 1, 0},
        {QStringLiteral("NRODOC_CREDOR"), TipoCampo::Texto, 14, 0},
    };
}

QString TdmRestos::unidadeDoCodigoLocal(const QString &codlo) {
    // The unit code is the first two characters, "0", then the sub-unit if it is not "00", else
    // characters 2 and 3. "02030400" gives "02004" and "02030000" gives "02003".
    const QString unidade = codlo.mid(4, 2);
    return codlo.left(2) + u'0' + (unidade == u"00" ? codlo.mid(2, 2) : unidade);
}

QString TdmRestos::dotacaoOriginal(const QString &exercicio, const QString &cfpro, const QString &catec) {
    // Years are compared as texts, which orders four-digit years correctly. Outside 2002 to 2012
    // the original allocation is left empty.
    if (exercicio < u"2002" || exercicio > u"2012") return {};
    // The separators at positions 2, 6 and 11 are dropped: "04.122.0001.2001" gives
    // "0412200012001", followed by the digits of the classification.
    return cfpro.mid(0, 2) + cfpro.mid(3, 3) + cfpro.mid(7, 4) + cfpro.mid(12, 4) + somenteNumeros(catec);
}

bool TdmRestos::geraPrevia(const QString &entidade) {
    LimparMsgs();
    bool ok = false;
    // "12a" and a blank text are refused with the same message.
    const int empresa = entidade.trimmed().toInt(&ok);
    if (entidade.trimmed().isEmpty() || !ok) {
        MsgErro = QStringLiteral("Informe a entidade!");
        ComponenteFocus = FocoEmpresa;
        return false;
    }

    // The creditor's document: kind 1 for a person ("02"), 2 for a company ("01"), else 3 with the
    // creditor's code.
    Tabela t;
    // One row per year, commitment number, date, previous unit, functional code, classification
    // and creditor, summing the amounts under the first eight columns. SALDO_PROC and SALDO_NPROC
    // split VADEM by the allocation's RPROC flag.
    abreConsulta(t,
                 QStringLiteral(
                     "select d.ANO_RESTO, d.NEMPG, d.DATAE, d.CODLO_ANT, d.CFPRO_ANT, d.CATEC_ANT,"
                     " cast(case f.CODTIP when '02' then '1' when '01' then '2' else '3' end as varchar(1)) as TIPODOC,"
                     " cast(case when f.CODTIP in ('01', '02') then f.INSMF else cast(d.CODIF as varchar(20)) end as varchar(20)) as NRODOC,"
                     " sum(d.VADEM) as VL_ORIGINAL,"
                     " sum(case when dd.RPROC = 'S' then d.VADEM else 0 end) as SALDO_PROC,"
                     " sum(case when dd.RPROC = 'N' then d.VADEM else 0 end) as SALDO_NPROC"
                     " from DESPES d"
                     " inner join DESDIS dd on dd.FICHA = d.FICHA"
                     " left join DESFOR f on f.CODIF = d.CODIF"
                     " where dd.BALCO like '3211%' and d.VADEM > 0 and dd.EMPRESA = ?"
                     " group by 1, 2, 3, 4, 5, 6, 7, 8"
                     " order by 1, 2"),
                 {Valor(empresa)});

    // The document holds every entity's payables: the preview replaces only this entity's rows.
    QVector<QVector<Valor>> outras;
    const int cEntidade = cdsDados.indiceCampo(QStringLiteral("ENTIDADE"));
    if (cEntidade >= 0)
        for (const Tabela::Linha &l : cdsDados.linhas())
            if (l.estado != EstadoLinha::Apagada && !l.valores[cEntidade].nulo() && l.valores[cEntidade].inteiro() != empresa) {
                QVector<Valor> v;
                for (const DefinicaoCampo &d : campos()) {
                    const int i = cdsDados.indiceCampo(d.nome);
                    // Values are copied by column name into the campos order, and a column the
                    // loaded document lacks becomes NULL.
                    v.append(i >= 0 ? l.valores[i] : Valor());
                }
                outras.append(v);
            }
    // Resetting the layout empties the table, which is then refilled with the kept rows before the
    // new ones.
    cdsDados.defineCampos(campos());
    for (const QVector<Valor> &v : outras) {
        cdsDados.anexa();
        for (int i = 0; i < v.size(); ++i) cdsDados.define(i, v[i]);
    }
    // With nothing found, this entity's old rows are already gone. The others stay and false is
    // returned.
    if (t.vazio()) {
        MsgErro = QStringLiteral("Não foram encontrados registros de Restos a Pagar para esta Entidade!");
        return false;
    }
    for (; !t.eof(); t.proximo()) {
        const QString exercicio = t.texto(QStringLiteral("ANO_RESTO"));
        const QString unidade = unidadeDoCodigoLocal(t.texto(QStringLiteral("CODLO_ANT")));
        cdsDados.anexa();
        // Every generated row is record type "10".
        cdsDados.define(QStringLiteral("TIPO_REGISTRO"), Valor("10"));
        cdsDados.define(QStringLiteral("ENTIDADE"), Valor(empresa));
        cdsDados.define(QStringLiteral("COD_UNIDADE"), Valor(unidade));
        cdsDados.define(QStringLiteral("COD_UNIDADE_ORIG"), Valor(unidade));
        cdsDados.define(QStringLiteral("NRO_EMP_SICOM"), t.valor(QStringLiteral("NEMPG")));
        cdsDados.define(QStringLiteral("NRO_EMP_TARV"), t.valor(QStringLiteral("NEMPG")));
        cdsDados.define(QStringLiteral("EXERCICIO_EMP"), Valor(exercicio));
        cdsDados.define(QStringLiteral("DATA_EMP"), t.valor(QStringLiteral("DATAE")));
        // The unit and allocation codes are converted with unidadeDoCodigoLocal and
        // dotacaoOriginal.
        cdsDados.define(QStringLiteral("DOT_ORIG"),
                        Valor(dotacaoOriginal(exercicio, t.texto(QStringLiteral("CFPRO_ANT")), t.texto(QStringLiteral("CATEC_ANT")))));
        // The sums are rounded to two places to match the Decimal columns of two decimals.
        cdsDados.define(QStringLiteral("VL_ORIG_EMP"), Valor(t.dinheiro(QStringLiteral("VL_ORIGINAL")).arredondado(2)));
        cdsDados.define(QStringLiteral("SALDO_ANT_PROC"), Valor(t.dinheiro(QStringLiteral("SALDO_PROC")).arredondado(2)));
        cdsDados.define(QStringLiteral("SALDO_ANT_NPROC"), Valor(t.dinheiro(QStringLiteral("SALDO_NPROC")).arredondado(2)));
        cdsDados.define(QStringLiteral("TIPODOC_CREDOR"), t.valor(QStringLiteral("TIPODOC")));
        cdsDados.define(QStringLiteral("NRODOC_CREDOR"), Valor(somenteNumeros(t.texto(QStringLiteral("NRODOC")))));
        cdsDados.posta();
    }
    cdsDados.primeiro();
    Condicao = tCondicao::tAlterando;
    return true;
}

bool TdmRestos::validaCampos() {
    LimparMsgs();
    for (cdsDados.primeiro(); !cdsDados.eof(); cdsDados.proximo()) {
        const struct {
            const char *campo;
            const char *rotulo;
        } unidades[] = {{"COD_UNIDADE", "Unidade"}, {"COD_UNIDADE_ORIG", "Unidade Original"}};
        for (const auto &u : unidades) {
            const qsizetype tamanho = cdsDados.texto(QString::fromLatin1(u.campo)).size();
            // unidadeDoCodigoLocal produces 5 characters, so 8 is left for codes typed by the
            // operator. Empty or other lengths are refused.
            if (tamanho != 5 && tamanho != 8) {
                MsgErro = QStringLiteral("O campo \"%1\" deve ter tamanho 5 ou 8. Verifique!").arg(QString::fromLatin1(u.rotulo));
                // The focus names the column. On a refusal the table stays on the offending row.
                ComponenteFocus = QString::fromLatin1(u.campo);
                return false;
            }
        }
    }
    // Only after a full pass is the table returned to its first row.
    cdsDados.primeiro();
    return true;
}

bool TdmRestos::salvarXML() {
    LimparMsgs();
    // A row still being edited is posted first, so that it is validated and saved too.
    cdsDados.posta();
    if (!validaCampos()) return false;
    // The store keeps no empty document: an emptied registry goes with its document.
    if (cdsDados.quantidade() > 0) {
        // The whole table, all entities included, is written as the one document.
        documentos::salva(Conexao(), cdsDados, NomeDocumento);
    } else if (!documentos::apaga(Conexao(), NomeDocumento)) {
        MsgErro = QStringLiteral("Não foi possível excluir os Restos a Pagar da base de dados!");
        return false;
    }
    cdsDados.confirmaAlteracoes();
    Condicao = tCondicao::tConsultando;
    MsgSucesso = QStringLiteral("Dados Salvos com Sucesso");
    return true;
}

void TdmRestos::carregaXML() {
    // A file found at the database's "D" path is imported into the store before reading.
    if (tdm_) documentos::importaArquivo(Conexao(), getCaminhoDB(QStringLiteral("D")) + NomeDocumento);
    // A missing document gives an empty table with the standard layout, so the screen always has
    // its columns.
    if (!documentos::carrega(Conexao(), NomeDocumento, cdsDados)) cdsDados.defineCampos(campos());
    cdsDados.primeiro();
    Condicao = tCondicao::tConsultando;
}

bool TdmRestos::carregaXML_Anterior() {
    fb::Banco *anterior = anterior_;
    // A connection given to the constructor takes precedence over the module's previous-year
    // connection.
    if (!anterior && tdm_) anterior = &tdm_->ConexaoAnt();
    // The previous-year table is emptied before the connection is checked, so false leaves it
    // empty.
    cdsDadosAnt.defineCampos(campos());
    if (!anterior) return false;
    documentos::carrega(*anterior, NomeDocumento, cdsDadosAnt);
    cdsDadosAnt.primeiro();
    return true;
}

void TdmRestos::excluir() {
    LimparMsgs();
    // Only the current row is removed, in memory. The change reaches the store with salvarXML.
    if (!cdsDados.eof()) cdsDados.apaga();
}
