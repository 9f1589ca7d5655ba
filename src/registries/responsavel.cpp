/*
 * Keeps RESPONSAVEIS, one row per person and role of an entity, for a registry screen. abreTela
 * first seeds an empty table from the person columns of TABEMPRESA, then lists everyone. The list
 * (CdsLista) is reloaded from the condition and parameters kept by the last FazSQLResponsavel. The
 * edited row (CdsResponsavel) is opened by selecionaRegistro or inserir, and Condicao tracks
 * browsing, inserting or altering. salvar and excluir apply that single row through
 * aplicaNumaTransacao, keyed by EMPRESA and CODIGO, and CODIGO comes from AchaProxRegistro, the
 * table-wide maximum plus one.
 */
#include "registries/responsavel.h"

#include "engine/documento.h"
#include "engine/formata.h"

#include <QtDebug>

namespace {

// Rows of RESPONSAVEIS are written and deleted by EMPRESA together with CODIGO.
const DestinoAlteracoes DestinoResponsaveis{QStringLiteral("RESPONSAVEIS"), {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")}};

// The trailing space lets a condition or the ORDER BY be appended directly.
const QString SqlLista = QStringLiteral("SELECT   EMPRESA, CODIGO, CPF, NOME, TIPO_RELAT FROM RESPONSAVEIS ");
const QString SqlRegistro = QStringLiteral("select * from RESPONSAVEIS where EMPRESA = ? and CODIGO = ?");

// A whole number typed by the operator, or NULL (which matches no row) when it is not one.
Valor numeroOuNulo(const QString &texto) {
    // " 12 " gives 12. "12a" or an empty text gives NULL, so "CODIGO = ?" then finds no row.
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    return ok ? Valor(int64_t(n)) : Valor();
}

// The people kept on an entity record: the suffix of their columns, the role and the position column,
// in the order they are copied.
struct PapelEntidade {
    const char *sufixo;
    const char *tipo;
    const char *cargo;
};
// Each `tipo` is also an entry of tiposRelat. It is UTF-8 ("FINANÇAS"), so it is read with
// fromUtf8, while the ASCII suffix and position names are read with fromLatin1.
const PapelEntidade PapeisEntidade[] = {
    {"_CONT", "CONTADOR", "CARGO_CONTADOR"}, {"_TESOU", "TESOUREIRO", "CARGO_TESOU"},
    {"_ORDENA", "ORDENADOR", "CARGO_ORDENA"}, {"_FINAN", "FINANÇAS", "CARGO_FINAN"},
    {"_AUTORID", "AUTORIDADE", "CARGO_AUTORID"}, {"_GESTOR", "GESTOR", "CARGO_GESTOR"},
};

// A column of the current row; NULL when the suite's table lacks it (older databases miss some).
Valor coluna(const Tabela &t, const QString &nome) {
    // The lookup by name makes a missing column a NULL value instead of a failure.
    const int i = t.indiceCampo(nome);
    return i < 0 ? Valor() : t.valor(i);
}

} // namespace

// Only the digits count: "123.456.789-01" and "12345678901" both give "123.456.789-01", and
// "12345678000195" gives "12.345.678/0001-95".
QString formataDocumento(const QString &texto) {
    const QString d = somenteNumeros(texto);
    switch (d.size()) {
    case 14:
        return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
    case 12:
        return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 5) + u'-' + d.mid(10, 2);
    case 11:
        return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
    default:
        return d;
    }
}

const QStringList &TdmCadResponsavel::tiposRelat() {
    static const QStringList t = {
        QStringLiteral("AUTORIDADE"), QStringLiteral("CONTADOR"),   QStringLiteral("FINANÇAS"),
        QStringLiteral("GESTOR"),     QStringLiteral("ORDENADOR"),  QStringLiteral("TESOUREIRO"),
        QStringLiteral("CONTROLE INTERNO"), QStringLiteral("SETOR JURIDICO"),
    };
    return t;
}

const QStringList &TdmCadResponsavel::provimentos() {
    static const QStringList p = {QStringLiteral("CARGO EFETIVO"), QStringLiteral("CARGO COMISSÃO"),
                                  QStringLiteral("TERC. PESSOA FISICA"), QStringLiteral("TERC. PESSOA JURIDICA")};
    return p;
}

TdmCadResponsavel::TdmCadResponsavel(TDM &tdm) : TdmBase(tdm) {}


TdmCadResponsavel::TdmCadResponsavel(fb::Banco &conexao) : TdmBase(conexao) {}

// The import runs before the list, so a freshly seeded table is listed at once.
void TdmCadResponsavel::abreTela() {
    FazImportacaoTabEmpresa();
    FazSQLResponsavel(QString(), 0, false);
}

void TdmCadResponsavel::FazImportacaoTabEmpresa() {
    try {
        Tabela existe;
        // Any existing row, of any entity, skips the whole import. It runs only on a completely
        // empty table.
        abreConsulta(existe, QStringLiteral("select first 1 CODIGO from RESPONSAVEIS"));
        if (!existe.vazio()) return;

        Tabela entidades;
        abreConsulta(entidades, QStringLiteral("Select * From TabEmpresa  "));
        Tabela pessoa;
        // NULL keys match no row, so this yields RESPONSAVEIS's columns with no data, ready for
        // appended rows.
        abreConsulta(pessoa, SqlRegistro, {Valor(), Valor()}); // the columns, no row
        fb::Transacao &td = TD();
        for (entidades.primeiro(); !entidades.eof(); entidades.proximo()) {
            for (const PapelEntidade &p : PapeisEntidade) {
                const QString s = QString::fromLatin1(p.sufixo);
                const QString nome = coluna(entidades, QStringLiteral("NOME") + s).texto();
                // A role with no name, or whose name column is absent from TABEMPRESA, adds
                // nobody.
                if (nome.trimmed().isEmpty()) continue;

                // The code is the table-wide maximum plus one, which depends on each earlier
                // person having been committed.
                const QString codigo = AchaProxRegistro();
                const QString endereco = coluna(entidades, QStringLiteral("ENDERECO") + s).texto();
                const QString fone = somenteNumeros(coluna(entidades, QStringLiteral("FONE") + s).texto());
                pessoa.anexa();
                pessoa.define(QStringLiteral("EMPRESA"), entidades.valor(QStringLiteral("EMPRESA")));
                pessoa.define(QStringLiteral("CODIGO"), Valor(int64_t(codigo.toLongLong())));
                pessoa.define(QStringLiteral("NOME"), Valor(nome));
                pessoa.define(QStringLiteral("CARGO"), coluna(entidades, QString::fromLatin1(p.cargo)));
                pessoa.define(QStringLiteral("TIPO_RELAT"), Valor(QString::fromUtf8(p.tipo)));
                pessoa.define(QStringLiteral("RG"), coluna(entidades, QStringLiteral("RG") + s));
                pessoa.define(QStringLiteral("ORGAO_EXP"), coluna(entidades, QStringLiteral("RG_EMISSOR") + s));
                pessoa.define(QStringLiteral("CPF"), coluna(entidades, QStringLiteral("CPF") + s));
                pessoa.define(QStringLiteral("ENDERECO"), Valor(endereco));
                pessoa.define(QStringLiteral("BAIRRO"), coluna(entidades, QStringLiteral("BAIRRO") + s));
                pessoa.define(QStringLiteral("MUNICIPIO"), coluna(entidades, QStringLiteral("CIDADE") + s));
                pessoa.define(QStringLiteral("ESTADO"), coluna(entidades, QStringLiteral("UF") + s));
                pessoa.define(QStringLiteral("CEP"), coluna(entidades, QStringLiteral("CEP") + s));
                pessoa.define(QStringLiteral("FILIACAO"), coluna(entidades, QStringLiteral("FILIACAO") + s));
                pessoa.define(QStringLiteral("EMAIL"), coluna(entidades, QStringLiteral("EMAIL") + s));
                pessoa.define(QStringLiteral("DATA_INICIO"), coluna(entidades, QStringLiteral("INIMANDATO") + s));
                pessoa.define(QStringLiteral("DATA_FIM"), coluna(entidades, QStringLiteral("FIMMANDATO") + s));
                // The house number is not a column of the entity: the last four digits of the address.
                pessoa.define(QStringLiteral("NUMERO"), Valor(direita(somenteNumeros(endereco), 4)));
                // The phone digits are split: "(31) 3333-4444" gives "3133334444", so DDDFONE is
                // "31" and FONE "33334444", at most 10 digits.
                pessoa.define(QStringLiteral("DDDFONE"), Valor(fone.left(2)));
                pessoa.define(QStringLiteral("FONE"), Valor(fone.mid(2, 10)));
                pessoa.define(QStringLiteral("MATRICULA"), Valor(QString()));
                pessoa.define(QStringLiteral("COMPLEMENTO"), Valor(QString()));
                pessoa.define(QStringLiteral("ATIVO"), Valor(QString()));
                // Only the accountant has CRC columns on the entity record.
                if (s == u"_CONT") {
                    pessoa.define(QStringLiteral("CRC"), coluna(entidades, QStringLiteral("CRC_CONT")));
                    pessoa.define(QStringLiteral("UF_CRC"), coluna(entidades, QStringLiteral("CRC_CONT_UF")));
                }
                // Committed at once, so that the next person's number sees this one.
                td.inicia();
                // One failed row raises and stops the import. The people committed before it stay
                // in the table.
                const ResultadoAplicacao r = aplicaAlteracoes(td, pessoa, DestinoResponsaveis);
                if (r.erros() > 0) throw std::runtime_error(r.falhas.front().mensagem.toStdString());
                td.confirma();
                pessoa.confirmaAlteracoes();
            }
        }
    } catch (const fb::ErroBanco &e) {
        // The rollback drops only the transaction of the failing person. The operator sees nothing
        // and only the log records the stop.
        TD().desfaz();
        qWarning().noquote() << "Import of the responsible persons stopped:" << e.mensagem();
    } catch (const std::exception &e) {
        // A failing rollback must not escape, because the import promises never to raise.
        try {
            TD().desfaz();
        } catch (...) {
        }
        qWarning().noquote() << "Import of the responsible persons stopped:" << e.what();
    }
}

// The condition and parameters are reset first, so an option other than 0 or 1, or filtro false,
// lists everyone.
void TdmCadResponsavel::FazSQLResponsavel(const QString &texto, int opcao, bool filtro) {
    condicao_.clear();
    parametros_.clear();
    nomeProcurado_.clear();
    if (filtro) {
        if (opcao == 0) {
            condicao_ = QStringLiteral(" WHERE CODIGO = ? ");
            // The code is bound, so a text that is not a number lists nobody rather than everyone.
            parametros_ << numeroOuNulo(texto);
        } else if (opcao == 1) {
            // The name is not sent to the database. carregaLista matches it in memory against each
            // name read.
            nomeProcurado_ = chaveTexto(texto);
        }
    }
    carregaLista();
}

void TdmCadResponsavel::carregaLista() {
    Tabela lidas;
    // condicao_ is empty or " WHERE CODIGO = ? " with its one parameter in parametros_. It begins
    // and ends with a space to fit between SqlLista and the ORDER BY.
    abreConsulta(lidas, SqlLista + condicao_ + QStringLiteral("ORDER BY EMPRESA, CODIGO"), parametros_);
    if (!nomeProcurado_.isEmpty()) {
        Tabela achadas(lidas.campos());
        const int nome = lidas.campo(QStringLiteral("NOME"));
        const int colunas = int(lidas.campos().size());
        for (int i = 0; i < lidas.quantidade(); ++i) {
            // Both sides go through chaveTexto, so "jose" is found inside "MARIA JOSÉ" whatever
            // the case or accents.
            if (!chaveTexto(lidas.valorEm(i, nome).texto()).contains(nomeProcurado_)) continue;
            QVector<Valor> linha;
            linha.reserve(colunas);
            for (int c = 0; c < colunas; ++c) linha.push_back(lidas.valorEm(i, c));
            achadas.anexaCarregada(std::move(linha));
        }
        achadas.primeiro();
        // The filtered rows keep the order of the query, by entity and code.
        lidas = std::move(achadas);
    }
    CdsLista.substituiPor(std::move(lidas));
}

// The list's current person is taken first and then replaced by the open edited row, so after an
// insert the newly saved person is the target.
void TdmCadResponsavel::reabreLista() {
    Valor empresa, codigo;
    if (CdsLista.aberta() && !CdsLista.eof()) {
        empresa = CdsLista.valor(QStringLiteral("EMPRESA"));
        codigo = CdsLista.valor(QStringLiteral("CODIGO"));
    }
    // After a save the person saved is the one to stay on.
    if (CdsResponsavel.aberta() && !CdsResponsavel.eof()) {
        empresa = CdsResponsavel.valor(QStringLiteral("EMPRESA"));
        codigo = CdsResponsavel.valor(QStringLiteral("CODIGO"));
    }
    carregaLista();
    // With no person to return to, the list keeps the position carregaLista left it at.
    if (empresa.nulo() || codigo.nulo()) return;
    const int ce = CdsLista.campo(QStringLiteral("EMPRESA"));
    const int cc = CdsLista.campo(QStringLiteral("CODIGO"));
    // A person no longer listed (deleted, or outside the current filter) leaves the position where
    // carregaLista left it.
    for (int i = 0; i < CdsLista.quantidade(); ++i) {
        if (comparaValores(CdsLista.valorEm(i, ce), empresa) == 0 && comparaValores(CdsLista.valorEm(i, cc), codigo) == 0) {
            CdsLista.vaiPara(i);
            return;
        }
    }
}

bool TdmCadResponsavel::selecionaRegistro() {
    if (!CdsLista.aberta() || CdsLista.eof()) return false;
    Tabela nova;
    abreConsulta(nova, SqlRegistro, {CdsLista.valor(QStringLiteral("EMPRESA")), CdsLista.valor(QStringLiteral("CODIGO"))});
    CdsResponsavel.substituiPor(std::move(nova));
    // Condicao becomes tConsultando even when the row has vanished since the list was read, and
    // the return value is then false.
    Condicao = tCondicao::tConsultando;
    return !CdsResponsavel.vazio();
}

bool TdmCadResponsavel::registroAberto() const { return CdsResponsavel.aberta() && !CdsResponsavel.eof(); }

void TdmCadResponsavel::inserir() {
    Tabela nova;
    // NULL keys open RESPONSAVEIS's columns with no row, to which the new row is appended.
    abreConsulta(nova, SqlRegistro, {Valor(), Valor()});
    CdsResponsavel.substituiPor(std::move(nova));
    CdsResponsavel.anexa();
    // CODIGO 0 marks a row not yet numbered. salvar replaces it with the next code.
    CdsResponsavel.define(QStringLiteral("CODIGO"), Valor(0));
    Condicao = tCondicao::tIncluindo;
}

bool TdmCadResponsavel::alterar() {
    LimparMsgs();
    if (!registroAberto()) return false;
    Condicao = tCondicao::tAlterando;
    return true;
}

QString TdmCadResponsavel::AchaProxRegistro() {
    Tabela maior;
    abreConsulta(maior, QStringLiteral("Select Max(Codigo) as Codigo from RESPONSAVEIS "));
    // An empty table gives a NULL maximum, read as 0, so the first code is "1". Codes are unique
    // over the whole table, not per entity.
    const int64_t codigo = maior.vazio() || maior.nulo(QStringLiteral("CODIGO")) ? 0 : maior.inteiro(QStringLiteral("CODIGO"));
    return QString::number(codigo + 1);
}

bool TdmCadResponsavel::validaCampos() {
    LimparMsgs();
    // The checks run in this order and the first refusal sets MsgErro and ComponenteFocus and ends
    // the check.
    if (Empresa.trimmed().isEmpty()) {
        MsgErro = QStringLiteral("Código da Empresa do Responsável precisa ser Informado!");
        ComponenteFocus = FocoEmpresa;
        return false;
    }
    // documentoValido gets the message and the control to focus for a refused CPF.
    if (!documentoValido(TipoDocumento::CPF, CPF, QStringLiteral("CPF do Responsável Inválido!"), FocoCPF)) return false;
    if (!documentoValido(TipoDocumento::CNPJ, CNPJTerceirizada, QStringLiteral("CNPJ da Empresa Terceirizada Inválido!"),
                         FocoCNPJTerceirizada))
        return false;
    if (TipoRelat.trimmed().isEmpty()) {
        MsgErro = QStringLiteral("Tipo de Cargo necessário informar!");
        ComponenteFocus = FocoTipoRelat;
        return false;
    }
    return true;
}

bool TdmCadResponsavel::salvar() {
    LimparMsgs();
    Erros = 0;
    // With no open row there is nothing to apply, and that counts as success.
    if (!registroAberto()) return true;
    // A new person gets the next number inside the save, as the table's trigger would give it, so that
    // the screen can stay on it afterwards.
    const QString detalhe = aplicaNumaTransacao({{&CdsResponsavel, DestinoResponsaveis}}, [this] {
        const Valor codigo = CdsResponsavel.valor(QStringLiteral("CODIGO"));
        // Only an inserted row still at NULL or 0 is numbered, so a code already set by the screen
        // is kept. The number is drawn inside the transaction.
        if (Incluindo() && (codigo.nulo() || codigo.inteiro() == 0))
            CdsResponsavel.define(QStringLiteral("CODIGO"), Valor(int64_t(AchaProxRegistro().toLongLong())));
    });
    // Erros is reset above and counted by aplicaNumaTransacao. Any error means the transaction was
    // rolled back.
    if (Erros > 0) {
        // The code goes back to 0 so that the next attempt draws a fresh number instead of reusing
        // the one just refused.
        if (Incluindo()) CdsResponsavel.define(QStringLiteral("CODIGO"), Valor(0));
        MsgErro = QStringLiteral("ERRO ao Salvar o Registro: ") + detalhe;
        return false;
    }
    CdsResponsavel.confirmaAlteracoes();
    Condicao = tCondicao::tConsultando;
    return true;
}

bool TdmCadResponsavel::excluir() {
    LimparMsgs();
    Erros = 0;
    if (!registroAberto()) return false;
    // The deletion is marked on the row inside the transaction callback, so it is applied with the
    // same commit or rollback.
    const QString detalhe = aplicaNumaTransacao({{&CdsResponsavel, DestinoResponsaveis}}, [this] { CdsResponsavel.apaga(); });
    if (Erros > 0) {
        // Undoing the local deletion puts the row back on screen as it was before the attempt.
        CdsResponsavel.desfazAlteracoes();
        MsgErro = QStringLiteral("ERRO ao Excluir o Registro: ") + detalhe;
        return false;
    }
    CdsResponsavel.confirmaAlteracoes();
    Condicao = tCondicao::tConsultando;
    MsgSucesso = QStringLiteral("Responsável excluído com Sucesso!");
    return true;
}

void TdmCadResponsavel::cancelar() {
    CdsResponsavel.desfazAlteracoes();
    try {
        // A failing rollback is only logged. The edits are already dropped and the screen still
        // returns to browsing.
        TD().desfaz();
    } catch (const std::exception &e) {
        qWarning() << "Rolling back the responsible transaction failed:" << e.what();
    }
    Condicao = tCondicao::tConsultando;
}

bool TdmCadResponsavel::pesqEmpresa(const QString &numero) {
    NomeEmpresa.clear();
    const Valor n = numeroOuNulo(numero);
    // A text that is not a number leaves NomeEmpresa empty and never queries.
    if (n.nulo()) return false;
    Tabela t;
    abreConsulta(t, QStringLiteral("select empresa,nome from TABEMPRESA where empresa = ?"), {n});
    if (t.vazio()) return false;
    NomeEmpresa = t.texto(QStringLiteral("NOME"));
    return true;
}
