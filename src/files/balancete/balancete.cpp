// BALANCETE: the trial balance of the month. Every analytic account of the entity with its opening,
// debits, credits and closing (register 10), and for an account that carries a current account the same
// four amounts per detail (registers 11 to 24: budget line, revenue, program, commitment, source of
// funds, bank account, consortium, unit...).
//
// The balances are computed in the run's write phase (preparaBALANCETE) and kept in SICOM_MG_SALDOS, which
// carries each month's closing into the next month's opening: the month's rows of the entity are replaced
// in one transaction, all or nothing, so that a failed run leaves the previous rows and the next month
// never opens from half a month. The file is then written from the table in the read phase, in the same
// snapshot as the other files of the remittance.
//
// Openings: the account row opens with last month's saved closing when there is one, else with the
// monthly account table's opening; a detail opens with last month's saved closing (zero when none), and in
// January with its opening-balance entries (kinds "0" and "1"; the later group replaces the earlier).
// Month 13 (the closing of the year) opens from month 12, moves by the closing entries only and carries
// every detail of the year, as any month carries the earlier months' details.
//
// The chart's column sets are those of the plan state "MG": with the state's standard plan in use
// (ESTADOS_PCASP.UTILIZA_PLANO_PADRAO = 'S') no current account has a movement query, the file has its
// account rows alone, and the log says why.
//
// The prior-year payables document holds the payables of every entity of the database: a detail of type
// 14 maps its commitment through the entity's own rows only.

#include "balance/consultas_balancete.h"
#include "balance/pcasp.h"
#include "balance/saldos_balancete.h"
#include "data/documentos.h"
#include "engine/gerador.h"

#include <QHash>
#include <array>
#include <functional>
#include <optional>
#include <map>
#include <memory>

namespace {

const QString DocumentoRestos = QStringLiteral("TCEMG_RESTOS.XML");

// The PCASP engine's data access in a run: the year's database in the run's transaction, and the reference
// database "TCE_PCASP.FDB" of the installation.
class AcessoPCASPGeracao : public pcasp::AcessoDadosPCASP {
public:
    AcessoPCASPGeracao(TdmGera2017 &g, std::function<fb::Banco &()> pcasp) : g_(g), pcasp_(std::move(pcasp)) {}
    Tabela consultaBase(const QString &sql, const QVector<Valor> &parametros) override {
        Tabela t;
        fb::carregaTabela(g_.leitura(), sql, parametros, t);
        return t;
    }
    Tabela consultaPcasp(const QString &sql, const QVector<Valor> &parametros) override {
        if (!pcasp_)
            throw fb::ErroBanco({}, QStringLiteral("Base de Dados do sistema não encontrada TCE_PCASP.FDB!!!"), sql);
        fb::Banco &banco = pcasp_();
        Tabela t;
        fb::carregaTabela(banco.transacaoPadrao(), sql, parametros, t);
        banco.confirmaPadrao();
        return t;
    }

private:
    TdmGera2017 &g_;
    std::function<fb::Banco &()> pcasp_;
};

// A movement query prepared once per run, with the index of each column by name (the first column of a
// name: type 14 reads the entry's own CODLO, not the unit table's).
struct Movimento {
    balancete::ConsultaMovimento consulta;
    std::unique_ptr<fb::Comando> comando;
    QHash<QString, int> colunas;
    QString texto(const QString &nome) const {
        const int i = colunas.value(nome, -1);
        return i < 0 ? QString() : comando->coluna(i).texto();
    }
    Dinheiro dinheiro(const QString &nome) const {
        const int i = colunas.value(nome, -1);
        return i < 0 ? Dinheiro() : comando->coluna(i).dinheiro();
    }
};

// Unit of the court: organ and unit of the local code (power in characters 1-2, organ 3-4, unit 5-6).
QString unidade(const QString &codlo) { return codlo.mid(2, 2) + u'0' + codlo.mid(4, 2); }
// Six-digit nature and sub-element of the classification "3.3.90.39.05".
QString natureza(const QString &c) { return c.mid(0, 1) + c.mid(2, 1) + c.mid(4, 2) + c.mid(7, 2); }
QString subelemento(const QString &c) { return c.mid(10, 2); }
QString digitos(const QString &s) {
    QString r;
    for (QChar ch : s)
        if (ch.isDigit()) r += ch;
    return r;
}

struct Elemento {
    const char16_t *rotulo;
    QString valor;
};

} // namespace

void TdmGera2017::preparaBALANCETE() {
    // A month opens from the rows saved for the month before. Months never generated (nor imported) since
    // the last saved one are computed first, in order, and saved too: a month computed without its
    // predecessor would open its details at zero and no longer agree with its accounts.
    const int mes = ctx.mes;
    int salvo = 0;
    if (mes > 1) {
        Tabela t;
        abreConsulta(QStringLiteral("SELECT MAX(MES) AS MES FROM SICOM_MG_SALDOS WHERE EXERCICIO = ? AND EMPRESA = ? AND MES < ?"), t,
                     {ctx.ano, ctx.entidade, mes});
        salvo = t.eof() ? 0 : static_cast<int>(t.inteiro(QStringLiteral("MES")));
    }
    for (int m = salvo + 1; m < mes; ++m) {
        calculaBalancete(m);
        conexao_.confirmaPadrao(); // the next month reads this one's rows
    }
    avisosBalancete_.clear();
    calculaBalancete(mes);
}

void TdmGera2017::calculaBalancete(int mes) {
    avisosBalancete_.clear();
    const QString organ = ctx.codigoOrgao;
    const auto aviso = [this](const QString &rotulo, const QString &problema, bool advertencia, const QString &resolver) {
        avisosBalancete_.append({rotulo, problema, advertencia, resolver});
    };

    pcasp::PCASP motor(QStringLiteral("MG"), QString::number(ctx.ano), std::make_shared<AcessoPCASPGeracao>(*this, conexaoPCASP));

    const balancete::Consulta consulta = balancete::saldosDasContas(mes, ctx.entidade);
    Tabela contas;
    abreConsulta(consulta.sql, contas, consulta.parametros);

    balancete::SaldosDoMes saldos;
    {
        Tabela anteriores;
        abreConsulta(QStringLiteral("SELECT CONTACORRENTE, DETALHE, SALDOFINAL FROM SICOM_MG_SALDOS"
                                    " WHERE EXERCICIO = ? AND MES = ? AND EMPRESA = ?"),
                     anteriores, {ctx.ano, mes - 1, ctx.entidade});
        for (; !anteriores.eof(); anteriores.proximo())
            saldos.defineAnterior(anteriores.texto(QStringLiteral("CONTACORRENTE")).trimmed(), anteriores.texto(QStringLiteral("DETALHE")),
                                  anteriores.dinheiro(QStringLiteral("SALDOFINAL")));
    }

    // The prior-year payables registry maps the suite's commitments of earlier years to the court's.
    std::optional<bool> temRestos;
    QHash<QString, std::array<QString, 3>> restos; // NRO_EMP_TARV|EXERCICIO_EMP -> unit, original unit, number
    bool restosAvisado = false;
    bool planoPadraoAvisado = false;

    std::map<int, Movimento> movimentos;
    const int cConta = contas.campo(QStringLiteral("CONTACONTABIL")), cEsp = contas.campo(QStringLiteral("ESPECIFIC"));
    const int cIni = contas.campo(QStringLiteral("SALDOINICIAL")), cDeb = contas.campo(QStringLiteral("TOTALDEBITOS"));
    const int cCred = contas.campo(QStringLiteral("TOTALCREDITOS"));
    tela_.avancaBarra(Barra::Registros, 0, false, contas.quantidade());
    for (int linha = 0; linha < contas.quantidade(); ++linha) {
        if (Fechar) throw GeracaoCancelada();
        const QString conta = contas.valorEm(linha, cConta).texto().trimmed();
        const QString tipo = balancete::tipoDaContaCorrente(contas.valorEm(linha, cEsp).texto());
        const QString k10 = balancete::chaveConta(conta);
        const Dinheiro abertura = saldos.saldoAnterior(QStringLiteral("00"), k10).value_or(contas.valorEm(linha, cIni).dinheiro());
        saldos.grava(QStringLiteral("00"), conta, k10, QString(), contas.valorEm(linha, cDeb).dinheiro(), contas.valorEm(linha, cCred).dinheiro(),
                     abertura);
        if (conta.isEmpty()) aviso(QStringLiteral("CONTA CONTÁBIL"), QStringLiteral("NÃO INFORMADO."), true, QString());

        bool ok = false;
        const int t = tipo.toInt(&ok);
        if (ok && balancete::tipoComMovimento(t)) {
            auto it = movimentos.find(t);
            if (it == movimentos.end()) {
                Movimento m;
                m.consulta = balancete::sqlMovimento(motor, t, mes);
                const QString &sql = m.consulta.sql;
                if (!sql.isEmpty()) {
                    tela_.insereLinhaSql(sql);
                    m.comando = std::make_unique<fb::Comando>(leitura(), sql);
                    for (int i = m.comando->quantidadeColunas() - 1; i >= 0; --i)
                        m.colunas.insert(m.comando->nomeColuna(i).toUpper(), i);
                } else if (motor.utilizaPlanoPadrao() && !planoPadraoAvisado) {
                    planoPadraoAvisado = true;
                    aviso(QStringLiteral("CONTA CORRENTE"),
                          QStringLiteral("OS DETALHES DAS CONTAS CORRENTES NÃO FORAM ENVIADOS: A BASE TCE_PCASP.FDB INDICA QUE O ESTADO "
                                         "UTILIZA O PLANO DE CONTAS PADRÃO (UTILIZA_PLANO_PADRAO = 'S'), QUE NÃO TEM AS COLUNAS DO "
                                         "PLANO DE MG."),
                          true, QStringLiteral("VERIFICAR A TABELA ESTADOS_PCASP DA BASE TCE_PCASP.FDB (UF MG)."));
                }
                it = movimentos.emplace(t, std::move(m)).first;
            }
            Movimento &m = it->second;
            if (m.comando) {
                m.comando->ligaTodos(balancete::parametrosMovimento(m.consulta, t, mes, ctx.entidade, conta));
                m.comando->abre();
                const QString dica = QStringLiteral("TIPO CONTA CORRENTE: ") + tipo + QStringLiteral(", CONTA CONTÁBIL: ") + conta;
                while (m.comando->proximo()) {
                    const QString codlo = m.texto(QStringLiteral("CODLO")).trimmed();
                    const QString catec = m.texto(QStringLiteral("CDCATEC")).trimmed();
                    const QString fonte = m.texto(QStringLiteral("FONTERECURSO")).trimmed();
                    const QString isf = m.texto(QStringLiteral("ISF")).trimmed();
                    QVector<Elemento> e;
                    QVector<Elemento> alternativo; // type 14: the unmapped commitment
                    switch (t) {
                    case 11:
                        e = {{u"UNIDADE/SUBUNIDADE ORÇAMENTÁRIA", unidade(codlo)}, {u"FUNÇÃO", m.texto(QStringLiteral("CDFUNCAO"))},
                             {u"SUBFUNÇÃO", m.texto(QStringLiteral("CDSUBFUNCAO"))}, {u"PROGRAMA", m.texto(QStringLiteral("CDPROGRAMA"))},
                             {u"AÇÃO", m.texto(QStringLiteral("CDPROJATIV"))}, {u"SUBAÇÃO", QStringLiteral(" ")},
                             {u"NATUREZA DA DESPESA", natureza(catec)}, {u"SUBELEMENTO", subelemento(catec)},
                             {u"FONTE DE RECURSOS", fonte}};
                        e.prepend({nullptr, organ});
                        break;
                    case 12:
                        e = {{u"NATUREZA DA RECEITA", digitos(m.texto(QStringLiteral("CODRE"))).left(8)}, {u"FONTE DE RECURSOS", fonte}};
                        break;
                    case 13:
                        e = {{u"PROGRAMA", m.texto(QStringLiteral("CDPROGRAMA"))}, {u"ACAO", m.texto(QStringLiteral("CDPROJATIV"))},
                             {u"SUBACAO", QStringLiteral(" ")}};
                        break;
                    case 14: {
                        const QString ndoc = m.texto(QStringLiteral("NDOC")).trimmed();
                        const QString anoDoc = m.texto(QStringLiteral("ANO_DOC")).trimmed();
                        if (!temRestos) {
                            Tabela doc;
                            temRestos = documentos::carrega(conexao_, DocumentoRestos, doc);
                            if (*temRestos) {
                                // The document serves every entity: another entity's payable under the same
                                // number and year must not give this entity its unit and number.
                                const bool porEntidade = doc.temCampo(QStringLiteral("ENTIDADE"));
                                for (doc.primeiro(); !doc.eof(); doc.proximo()) {
                                    if (porEntidade && !doc.nulo(QStringLiteral("ENTIDADE"))
                                        && doc.inteiro(QStringLiteral("ENTIDADE")) != ctx.entidade)
                                        continue;
                                    restos.insert(doc.texto(QStringLiteral("NRO_EMP_TARV")).trimmed() + u'|'
                                                      + doc.texto(QStringLiteral("EXERCICIO_EMP")).trimmed(),
                                                  {doc.texto(QStringLiteral("COD_UNIDADE")), doc.texto(QStringLiteral("COD_UNIDADE_ORIG")),
                                                   doc.texto(QStringLiteral("NRO_EMP_SICOM"))});
                                }
                            }
                        }
                        QString un = unidade(codlo), unOrig = un, numero = ndoc;
                        if (*temRestos) {
                            const std::array<QString, 3> r = restos.value(ndoc + u'|' + anoDoc);
                            un = r[0];
                            unOrig = r[1];
                            numero = r[2];
                        } else if (!restosAvisado) {
                            restosAvisado = true;
                            aviso(QStringLiteral("RESTOS A PAGAR"), QStringLiteral("Configure os Restos a Pagar, caso existam!"), false,
                                  QStringLiteral("Módulo Gerador > Contas > Restos a Pagar"));
                        }
                        QString acao = m.texto(QStringLiteral("CDPROJATIV")).trimmed();
                        if (acao.isEmpty()) acao = QStringLiteral("0000");
                        const auto montar = [&](const QString &u1, const QString &u2, const QString &n) {
                            return QVector<Elemento>{{nullptr, organ},
                                                     {u"UNIDADE/SUBUNIDADE ORÇAMENTÁRIA", u1},
                                                     {u"UNIDADE/SUBUNIDADE ORÇAMENTÁRIA ORIGINAL", u2},
                                                     {u"FUNÇÃO", m.texto(QStringLiteral("CDFUNCAO"))},
                                                     {u"SUBFUNÇÃO", m.texto(QStringLiteral("CDSUBFUNCAO"))},
                                                     {u"PROGRAMA", m.texto(QStringLiteral("CDPROGRAMA"))},
                                                     {u"AÇÃO", acao},
                                                     {u"SUBAÇÃO", QStringLiteral(" ")},
                                                     {u"NATUREZA DA DESPESA", natureza(catec)},
                                                     {u"SUBELEMENTO", subelemento(catec)},
                                                     {u"FONTE DE RECURSOS", fonte},
                                                     {u"NÚMERO DO EMPENHO", n},
                                                     {u"ANO DE INSCRIÇÃO", anoDoc}};
                        };
                        e = montar(un, unOrig, numero);
                        alternativo = montar(unidade(codlo), unidade(codlo), ndoc);
                        break;
                    }
                    case 15: e = {{u"ATRIBUTO SUPERÁVIT FINANCEIRO", isf}}; break;
                    case 16: e = {{u"ATRIBUTO SUPERÁVIT FINANCEIRO", isf}, {u"FONTE DE RECURSOS", fonte}}; break;
                    case 17:
                        e = {{u"ATRIBUTO SUPERÁVIT FINANCEIRO", isf}, {u"CONTA BANCÁRIA", m.texto(QStringLiteral("CODIGO_TCE"))},
                             {u"FONTE DE RECURSOS", fonte}};
                        break;
                    case 18: e = {{u"FONTE DE RECURSOS", fonte}}; break;
                    case 19: e = {{u"CNPJ DO CONSÓRCIO", digitos(m.texto(QStringLiteral("FORN_IDENT")))}}; break;
                    case 20:
                        e = {{u"CNPJ DO CONSÓRCIO", digitos(m.texto(QStringLiteral("FORN_IDENT")))},
                             {u"TIPO DE RECURSO", m.texto(QStringLiteral("TIPORECURSO"))},
                             {u"FUNÇÃO", m.texto(QStringLiteral("CDFUNCAO"))}, {u"SUBFUNÇÃO", m.texto(QStringLiteral("CDSUBFUNCAO"))},
                             {u"NATUREZA DA DESPESA", natureza(catec)}, {u"SUBELEMENTO", subelemento(catec)},
                             {u"FONTE DE RECURSOS", fonte}};
                        break;
                    case 21:
                        e = {{u"CNPJ DO CONSÓRCIO", digitos(m.texto(QStringLiteral("FORN_IDENT")))}, {u"FONTE DE RECURSOS", fonte}};
                        break;
                    case 22:
                        e = {{u"ATRIBUTO SUPERÁVIT FINANCEIRO", isf}, {u"CONTA BANCÁRIA", m.texto(QStringLiteral("CODIGO_TCE"))}};
                        break;
                    case 24: e = {{nullptr, organ}, {u"UNIDADE/SUBUNIDADE ORÇAMENTÁRIA", codlo.isEmpty() ? QString() : unidade(codlo)}}; break;
                    default: break;
                    }
                    const auto chave = [&](const QVector<Elemento> &els) {
                        QString k = k10;
                        for (const Elemento &el : els) k += el.valor + u';';
                        return k;
                    };
                    // The fund code is fixed and never empty: the checks begin after it.
                    for (const Elemento &el : e)
                        if (el.rotulo && el.valor.trimmed().isEmpty())
                            aviso(QString::fromUtf16(el.rotulo), QStringLiteral("NÃO INFORMADO."), true, dica);
                    saldos.lancaContaCorrente(tipo, conta, chave(e), alternativo.isEmpty() ? QString() : chave(alternativo),
                                              m.texto(QStringLiteral("IE")), m.texto(QStringLiteral("TIPOLCTO")).trimmed(),
                                              m.dinheiro(QStringLiteral("DEBIT")), m.dinheiro(QStringLiteral("CREDI")), mes == 1);
                }
            }
        }
        tela_.avancaBarra(Barra::Registros, linha + 1, false, contas.quantidade());
    }

    // The month's rows replace the entity's earlier ones for the month, all or nothing.
    fb::Transacao tr(conexao_);
    {
        fb::Comando apaga(tr, QStringLiteral("DELETE FROM SICOM_MG_SALDOS WHERE EXERCICIO = ? AND MES = ? AND EMPRESA = ?"));
        apaga.ligaTodos({ctx.ano, mes, ctx.entidade});
        apaga.executa();
        fb::Comando insere(tr, QStringLiteral("INSERT INTO SICOM_MG_SALDOS (CODIGO, EMPRESA, MES, EXERCICIO, CONTACONTABIL, CONTACORRENTE,"
                                              " DETALHE, SALDOINICIAL, DEBIT, CREDIT, SALDOFINAL) VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const balancete::LinhaSaldo &l : saldos.linhas()) {
            if (Fechar) throw GeracaoCancelada();
            insere.ligaTodos({ctx.entidade, mes, ctx.ano, l.conta, l.tipo, l.detalhe, l.inicial, l.debito, l.credito, l.final()});
            insere.executa();
        }
    }
    tr.confirma();
}

void TdmGera2017::geraBALANCETE() {
    if (!abreArquivo()) return;
    for (const AvisoBalancete &a : avisosBalancete_) registraErro(a.rotulo, a.problema, a.advertencia, a.resolver);
    avisosBalancete_.clear();

    abreConsulta(QStringLiteral("SELECT CONTACONTABIL, CONTACORRENTE, DETALHE, SALDOINICIAL, DEBIT, CREDIT, SALDOFINAL"
                                " FROM SICOM_MG_SALDOS WHERE EMPRESA = ? AND MES = ? AND EXERCICIO = ?"
                                " ORDER BY CONTACONTABIL, CONTACORRENTE, DETALHE"),
                 CdsAux, {ctx.entidade, ctx.mes, ctx.ano});
    const int cConta = CdsAux.campo(QStringLiteral("CONTACONTABIL")), cTipo = CdsAux.campo(QStringLiteral("CONTACORRENTE"));
    const int cDet = CdsAux.campo(QStringLiteral("DETALHE")), cIni = CdsAux.campo(QStringLiteral("SALDOINICIAL"));
    const int cDeb = CdsAux.campo(QStringLiteral("DEBIT")), cCred = CdsAux.campo(QStringLiteral("CREDIT"));
    const int cFim = CdsAux.campo(QStringLiteral("SALDOFINAL"));
    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString conta = CdsAux.valor(cConta).texto().trimmed();
        const QString tipo = CdsAux.valor(cTipo).texto().trimmed();
        const Dinheiro inicial = CdsAux.valor(cIni).dinheiro(), debito = CdsAux.valor(cDeb).dinheiro();
        const Dinheiro credito = CdsAux.valor(cCred).dinheiro(), final = CdsAux.valor(cFim).dinheiro();
        const Dinheiro zero;
        // A row with nothing to tell (no balance, no movement) is not sent.
        if (inicial.arredondado(2) == zero && debito.arredondado(2) == zero && credito.arredondado(2) == zero && final.arredondado(2) == zero)
            continue;
        const QString naturezaInicial = balancete::naturezaSaldoInicial(conta, inicial);
        const QString naturezaFinal = balancete::naturezaSaldoFinal(naturezaInicial, final);
        Registro r;
        if (tipo == u"00") {
            r.TF(2, "10").TF(9, conta).TF(8, "00000000");
        } else {
            QString detalhe = CdsAux.valor(cDet).texto();
            while (detalhe.endsWith(u' ')) detalhe.chop(1);
            r.TF(2, tipo).bruto(detalhe);
        }
        r.VL(14, inicial.absoluto()).TF(1, naturezaInicial).VL(14, debito).VL(14, credito).VL(14, final.absoluto()).TF(1, naturezaFinal);
        gravaLinha(r);
    }
    fechaArquivo();
}
