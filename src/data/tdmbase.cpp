/*
 * Turns the change log of an in-memory table into parameterised INSERT, UPDATE and DELETE
 * statements on a database table, and holds the base module that runs those saves.
 * aplicaAlteracoes reads the table's columns from the system tables and maps them to fields. It
 * picks a key, orders deletions first, builds one SQL text per row and reuses one prepared
 * statement per distinct text through Comandos. TdmBase owns a lazily created save transaction
 * `td_`; abreConsulta and executaComando join it while it is active. Salvar and
 * aplicaNumaTransacao start it, apply each table, then commit or roll back. encerraTD rolls back a
 * leftover transaction when the connection changes or the module is destroyed.
 */
#include "data/tdmbase.h"

#include <stdexcept>

#include "data/datapacket.h"
#include "data/tdm.h"

#include <QHash>
#include <QtDebug>

#include <algorithm>
#include <map>

// ---------------------------------------------------------------- applying a change log

namespace {

// One database column as read by colunasDaTabela. The two flags decide whether INSERT and UPDATE
// may write it and whether it may join a key when the table has none.
struct ColunaBanco {
    QString nome;
    bool gravavel = true;    // not computed
    bool comparavel = true;  // not a blob (blobs cannot be compared in a WHERE)
};

// Quotes a name as a delimited SQL identifier, doubling any embedded quote so it cannot end the
// quoting: ORDEM gives "ORDEM", A"B gives "A""B". Quoted names match case exactly, which is why
// the table name is upper-cased before use.
QString identificador(const QString &nome) {
    QString s = nome;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

// Columns of `tabela` in field-position order. The relation name must match exactly, and an empty
// list means no such table. TRIM and trimmed() drop the padding of system-table names, so they can
// be compared with field names.
QList<ColunaBanco> colunasDaTabela(fb::Transacao &tr, const QString &tabela) {
    fb::Comando cmd(tr, QStringLiteral(
        "SELECT TRIM(RF.RDB$FIELD_NAME) AS CAMPO, "
        "CASE WHEN F.RDB$COMPUTED_BLR IS NULL THEN 1 ELSE 0 END AS GRAVAVEL, "
        "CASE WHEN F.RDB$FIELD_TYPE = 261 THEN 0 ELSE 1 END AS COMPARAVEL "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION"));
    cmd.liga(0, Valor(tabela));
    cmd.abre();
    QList<ColunaBanco> colunas;
    while (cmd.proximo())
        colunas << ColunaBanco{cmd.coluna(0).texto().trimmed(), cmd.coluna(1).inteiro() == 1, cmd.coluna(2).inteiro() == 1};
    return colunas;
}

// One statement per shape, prepared on first use within one application.
class Comandos {
public:
    explicit Comandos(fb::Transacao &tr) : tr_(tr) {}
    // Returns the statement prepared for this exact SQL text, creating and counting it on the
    // first request. The map owns the statements for the life of the Comandos. Two UPDATEs that
    // change different columns have different texts, so they are two entries.
    fb::Comando &obtem(const QString &sql) {
        auto it = cache_.find(sql);
        if (it == cache_.end()) {
            it = cache_.emplace(sql, std::make_unique<fb::Comando>(tr_, sql)).first;
            ++preparados;
        }
        return *it->second;
    }
    // Count of distinct statement texts prepared; copied into the result as comandosPreparados.
    int preparados = 0;

private:
    fb::Transacao &tr_;
    std::map<QString, std::unique_ptr<fb::Comando>> cache_;
};

} // namespace

ResultadoAplicacao aplicaAlteracoes(fb::Transacao &tr, const Tabela &tabela, const DestinoAlteracoes &destino,
                                    const AposAplicarRegistro &aposAplicar) {
    ResultadoAplicacao resultado;
    // An empty change log returns a zero result before any query runs.
    if (!tabela.temAlteracoes()) return resultado;

    // Trimmed and upper-cased because both the system-table lookup and the quoted identifier
    // compare exactly.
    const QString nomeTabela = destino.tabela.trimmed().toUpper();
    const QList<ColunaBanco> colunas = colunasDaTabela(tr, nomeTabela);
    // A missing table raises instead of becoming a row failure, so no row is tried.
    if (colunas.isEmpty())
        throw fb::ErroBanco({}, QStringLiteral("A tabela %1 não existe na base de dados.").arg(nomeTabela));

    // The table's fields that are columns of the database table: (field index, column).
    struct Mapeado {
        int campo;
        ColunaBanco coluna;
    };
    QList<Mapeado> mapeados;
    const QList<DefinicaoCampo> &campos = tabela.campos();
    // Only columns that have a field of the same name are mapped; other fields and other columns
    // are ignored. The database's column order fixes the column order in each INSERT and UPDATE
    // text.
    for (const ColunaBanco &c : colunas) {
        const int i = tabela.indiceCampo(c.nome);
        if (i >= 0) mapeados << Mapeado{i, c};
    }
    // Case-insensitive lookup that returns a pointer into `mapeados`. The list is not changed
    // after this point, so the pointer stays valid.
    const auto mapeadoDe = [&](const QString &nome) -> const Mapeado * {
        for (const Mapeado &m : mapeados)
            if (m.coluna.nome.compare(nome, Qt::CaseInsensitive) == 0) return &m;
        return nullptr;
    };

    // The key.
    QList<Mapeado> chave;
    bool semChave = false;
    QStringList nomesChave = destino.chaves;
    if (nomesChave.isEmpty()) nomesChave = chavePrimaria(tr, nomeTabela);
    if (!nomesChave.isEmpty()) {
        for (const QString &n : nomesChave) {
            const Mapeado *m = mapeadoDe(n.trimmed());
            // A named key column missing from either side raises before any row is applied.
            if (!m)
                throw std::invalid_argument(QStringLiteral("A coluna %1 da chave da tabela %2 não está na tabela em memória nem na base de dados.")
                                                .arg(n, nomeTabela).toStdString());
            chave << *m;
        }
    } else {
        // With no key, every comparable mapped column takes part. Blob columns are skipped because
        // they cannot appear in the WHERE.
        semChave = true;
        for (const Mapeado &m : mapeados)
            if (m.coluna.comparavel) chave << m;
        if (chave.isEmpty())
            throw std::invalid_argument(QStringLiteral("A tabela %1 não tem colunas para localizar os registros.").arg(nomeTabela).toStdString());
    }

    const QString alvo = identificador(nomeTabela);
    QString onde = QStringLiteral(" WHERE ");
    for (int k = 0; k < chave.size(); ++k) {
        if (k) onde += QStringLiteral(" AND ");
        // IS NOT DISTINCT FROM lets a NULL original value match a NULL column; with "=" such a row
        // would never be found. Keys A and B give ` WHERE "A" IS NOT DISTINCT FROM ? AND "B" IS
        // NOT DISTINCT FROM ?`.
        onde += identificador(chave[k].coluna.nome) + QStringLiteral(" IS NOT DISTINCT FROM ?");
    }
    // Without a key, identical rows cannot be told apart: one of them is the row.
    if (semChave) onde += QStringLiteral(" ROWS 1");

    Comandos comandos(tr);
    const QVector<Tabela::Linha> &linhas = tabela.linhas();
    // Deletions come first, then insertions and changes in table order; rows in any other state
    // are skipped. States [Modificada, Apagada, Inserida] give ordem [1, 0, 2].
    QVector<int> ordem;
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].estado == EstadoLinha::Apagada) ordem << i;
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].estado == EstadoLinha::Inserida || linhas[i].estado == EstadoLinha::Modificada) ordem << i;

    for (const int i : ordem) {
        const Tabela::Linha &linha = linhas[i];
        const TipoAlteracao tipo = linha.estado == EstadoLinha::Inserida   ? TipoAlteracao::Inclusao
                                   : linha.estado == EstadoLinha::Apagada ? TipoAlteracao::Exclusao
                                                                          : TipoAlteracao::Alteracao;
        const RegistroAplicado registro(tipo, campos, linha);
        // Original value of a field. It falls back to the current value when `originais` has no
        // entry for that index. Keys are bound from originals, so a row whose key was edited is
        // found by its old key.
        const auto originalDe = [&](int campo) {
            return campo < linha.originais.size() ? linha.originais[campo] : linha.valores[campo];
        };

        QString sql;
        QVector<Valor> valores;
        if (tipo == TipoAlteracao::Inclusao) {
            QStringList nomes, marcas;
            for (const Mapeado &m : mapeados) {
                // Computed and null-valued columns are left out so that defaults and triggers fill
                // them. With A=1, B null and C computed, the text is INSERT INTO "T" ("A") VALUES
                // (?) with [1]; with nothing left it uses DEFAULT VALUES.
                if (!m.coluna.gravavel || linha.valores[m.campo].nulo()) continue;
                nomes << identificador(m.coluna.nome);
                marcas << QStringLiteral("?");
                valores << linha.valores[m.campo];
            }
            sql = nomes.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(alvo)
                                  : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(alvo, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        } else if (tipo == TipoAlteracao::Alteracao) {
            QStringList sets;
            for (const Mapeado &m : mapeados) {
                if (!m.coluna.gravavel || !registro.alterado(m.campo)) continue;
                sets << identificador(m.coluna.nome) + QStringLiteral(" = ?");
                // SET values are bound first and the key originals after them, in `chave` order.
                // This matches the placeholder order of SET … WHERE.
                valores << linha.valores[m.campo];
            }
            if (sets.isEmpty()) continue; // edited and put back as it was: nothing to write, nothing to log
            sql = QStringLiteral("UPDATE %1 SET %2").arg(alvo, sets.join(QStringLiteral(", "))) + onde;
            for (const Mapeado &k : chave) valores << originalDe(k.campo);
        } else {
            // DELETE binds only the key originals, one per placeholder of `onde`.
            sql = QStringLiteral("DELETE FROM %1").arg(alvo) + onde;
            for (const Mapeado &k : chave) valores << originalDe(k.campo);
        }

        ErroAplicacao erro;
        erro.tipo = tipo;
        erro.linha = i;
        try {
            // Preparing happens inside the try, so a statement the engine refuses to prepare
            // becomes a failure of this row.
            fb::Comando &cmd = comandos.obtem(sql);
            cmd.ligaTodos(valores);
            const int64_t afetadas = cmd.executa();
            // For UPDATE and DELETE, 0 rows means the original key no longer matches and more than
            // 1 means the key is not unique. The count of an INSERT is not checked.
            if (tipo != TipoAlteracao::Inclusao && afetadas == 0) {
                erro.mensagem = QStringLiteral("Registro não encontrado ou alterado por outro usuário (tabela %1).").arg(nomeTabela);
            } else if (tipo != TipoAlteracao::Inclusao && afetadas > 1) {
                erro.mensagem = QStringLiteral("A alteração atingiu %1 registros da tabela %2 em vez de um.").arg(afetadas).arg(nomeTabela);
            } else {
                // The hook runs only after a checked success. An exception from it is caught below
                // and the row counts as failed.
                if (aposAplicar) aposAplicar(registro, tr);
                ++resultado.aplicados;
                // Skips the failure logging below.
                continue;
            }
        } catch (const fb::ErroBanco &e) {
            // Only engine errors carry GDS codes. In every catch the loop goes on with the next
            // row.
            erro.mensagem = e.mensagem();
            erro.codigos = e.codigos();
        } catch (const ErroConversao &e) {
            erro.mensagem = e.mensagem();
        } catch (const std::exception &e) {
            erro.mensagem = QString::fromUtf8(e.what());
        }
        qWarning().noquote() << "Row" << i << "of" << nomeTabela << "not applied:" << erro.mensagem;
        resultado.falhas << erro;
    }
    resultado.comandosPreparados = comandos.preparados;
    return resultado;
}

// ---------------------------------------------------------------- TdmBase

TdmBase::TdmBase(TDM &tdm) : tdm_(&tdm) {
    // `conexao_` is still null here, so defineConexao always binds, and `td_` is empty, so nothing
    // is rolled back. The session values are copied once.
    defineConexao(tdm.Conexao());
    Tarv_Empresa = tdm.getTARV_Empresa();
    Tarv_Usuario = tdm.getTARV_Usuario();
    Tarv_Codigo = tdm.getTARV_Codigo();
}


TdmBase::TdmBase(fb::Banco &conexao) {
    defineConexao(conexao);
    // Unset variables give empty strings. `tdm_` stays null, so getCaminhoDB raises for such a
    // module.
    Tarv_Empresa = qEnvironmentVariable("TARV_EMPRESA");
    Tarv_Usuario = qEnvironmentVariable("TARV_USUARIO");
    Tarv_Codigo = qEnvironmentVariable("TARV_CODIGO");
}

TdmBase::~TdmBase() { encerraTD(); }

// noexcept because the destructor calls it. A failed rollback is only logged. `td_` is dropped
// either way, so the next TD() builds a fresh transaction.
void TdmBase::encerraTD() noexcept {
    if (!td_) return;
    try {
        td_->desfaz();
    } catch (const std::exception &e) {
        qWarning() << "Rolling back the save transaction failed:" << e.what();
    }
    td_.reset();
}

void TdmBase::defineConexao(fb::Banco &conexao) {
    // Rebinding to the same connection keeps an open save transaction. Otherwise it is rolled
    // back, since it belongs to the old connection.
    if (conexao_ == &conexao) return;
    encerraTD();
    conexao_ = &conexao;
    Log.ConexaoProjeto(conexao);
}

fb::Transacao &TdmBase::TD() {
    if (!td_) td_ = std::make_unique<fb::Transacao>(Conexao());
    return *td_;
}

void TdmBase::abreConsulta(Tabela &consulta, const QString &sql, const QVector<Valor> &parametros) {
    // Joins the save only while it is active, so the query sees uncommitted changes. Otherwise it
    // uses its own transaction, which is committed once the table is loaded.
    if (td_ && td_->ativa()) {
        fb::carregaTabela(*td_, sql, parametros, consulta);
        return;
    }
    fb::Transacao tr(Conexao(), true);
    fb::carregaTabela(tr, sql, parametros, consulta);
    tr.confirma();
}

int64_t TdmBase::executaComando(const QString &sql, const QVector<Valor> &parametros) {
    const auto executa = [&](fb::Transacao &tr) {
        fb::Comando cmd(tr, sql);
        // Binding is skipped only when no values are given and the statement has no placeholders.
        // Any other mismatch reaches ligaTodos.
        if (!parametros.isEmpty() || cmd.quantidadeParametros() > 0) cmd.ligaTodos(parametros);
        return cmd.executa();
    };
    // Inside an active save nothing is committed here; the statement commits or rolls back with
    // the save.
    if (td_ && td_->ativa()) return executa(*td_);
    fb::Transacao tr(Conexao());
    const int64_t n = executa(tr);
    tr.confirma();
    return n;
}

// Clears every message and focus field; Condicao and Erros are left as they are.
void TdmBase::LimparMsgs() {
    MsgErro.clear();
    MsgSucesso.clear();
    MsgPergunta.clear();
    ComponenteFocus.clear();
    ComponenteClick.clear();
    TabFocus.clear();
    TabFocus2.clear();
}

bool TdmBase::documentoValido(TipoDocumento tipo, const QString &valor, const QString &mensagem, const QString &controle) {
    if (documentoAceito(tipo, valor)) return true;
    MsgErro = mensagem;
    ComponenteFocus = controle;
    return false;
}

// Mask "0.00" with 1234.5: minimoInteiros 1, decimals minimum 2 and maximum 2; fixo "1234,50",
// grouped "1.234,50". Mask "#.0#" with 0.5: fixo "0,50", decimals trimmed to "5", integer "0"
// dropped, result ",5".
QString TdmBase::FormataComMascara(const QString &vMascara, const Valor &vValor) {
    QString mascara = vMascara.trimmed();
    if (mascara.isEmpty()) mascara = QStringLiteral("0");
    const qsizetype ponto = mascara.indexOf(u'.');
    const QString parteInteira = ponto < 0 ? mascara : mascara.left(ponto);
    const QString parteDecimal = ponto < 0 ? QString() : mascara.mid(ponto + 1);
    const int minimoInteiros = int(parteInteira.count(u'0'));
    // Decimal places are capped at 8 whatever the mask holds.
    const int minimoDecimais = std::min<int>(int(parteDecimal.count(u'0')), 8);
    const int maximoDecimais = std::min<int>(int(parteDecimal.count(u'0') + parteDecimal.count(u'#')), 8);

    Dinheiro valor;
    try {
        valor = vValor.dinheiro();
    } catch (const std::exception &) {
        valor = Dinheiro(); // not a number: 0
    }

    // Fixed notation of the absolute value with the most places the mask allows (Dinheiro rounds half
    // away from zero), then optional places dropped where they are zeros.
    QString fixo = valor.absoluto().formata(maximoDecimais, u',');
    QString inteiros = fixo, decimais;
    if (const qsizetype v = fixo.indexOf(u','); v >= 0) {
        inteiros = fixo.left(v);
        decimais = fixo.mid(v + 1);
    }
    while (decimais.size() > minimoDecimais && decimais.endsWith(u'0')) decimais.chop(1);
    // Zero is judged on the rounded text, so -0.001 with "0.00" gives "0,00" and not "-0,00".
    const bool zero = std::none_of(fixo.begin(), fixo.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });

    if (inteiros == u"0" && minimoInteiros == 0) inteiros.clear();
    while (inteiros.size() < minimoInteiros) inteiros.prepend(u'0');
    QString agrupado;
    for (qsizetype i = 0; i < inteiros.size(); ++i) {
        // Puts a dot before each digit that has a multiple of three digits to its right: "1234567"
        // gives "1.234.567".
        if (i > 0 && (inteiros.size() - i) % 3 == 0) agrupado += u'.';
        agrupado += inteiros[i];
    }
    QString texto = agrupado;
    if (!decimais.isEmpty()) texto += u',' + decimais;
    if (valor.negativo() && !zero) texto.prepend(u'-');
    return texto;
}

QString TdmBase::getCaminhoDB(const QString &codigo) const {
    if (!tdm_) throw std::logic_error("a registry module bound to a bare connection has no suite paths");
    return tdm_->caminhoSuite(codigo);
}

void TdmBase::registraTabela(const QString &nome, Tabela &tabela, const DestinoAlteracoes &destino,
                             AposAplicarRegistro aposAplicar) {
    // A name already registered (case-insensitive) is replaced in place. Only a pointer to
    // `tabela` is kept, so the table must outlive any Salvar that names it.
    for (Registro &r : registros_) {
        if (r.nome.compare(nome, Qt::CaseInsensitive) == 0) {
            r = Registro{nome, &tabela, destino, std::move(aposAplicar)};
            return;
        }
    }
    registros_ << Registro{nome, &tabela, destino, std::move(aposAplicar)};
}

const TdmBase::Registro *TdmBase::registro(const QString &nome) const {
    for (const Registro &r : registros_)
        if (r.nome.compare(nome.trimmed(), Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

Tabela *TdmBase::tabelaRegistrada(const QString &nome) const {
    const Registro *r = registro(nome);
    return r ? r->tabela : nullptr;
}

AposAplicarRegistro TdmBase::logaRegistros(const QString &tabelaBanco) {
    // Captures `this` and a copy of the table name, so the hook must not outlive the module.
    // Tarv_Usuario is read when each row is logged.
    return [this, tabelaBanco](const RegistroAplicado &registro, fb::Transacao &tr) {
        Log.Log(Tarv_Usuario, tabelaBanco, registro, &tr);
    };
}

bool TdmBase::podeExcluirLinha(const Tabela &tabela) {
    // Messages are cleared first, so only this check's text is left.
    LimparMsgs();
    if (tabela.eof()) {
        MsgErro = QStringLiteral("Não há Registros para Excluir!");
        return false;
    }
    MsgPergunta = QStringLiteral("Deseja realmente Excluir o Registro?");
    return true;
}

bool TdmBase::excluiLinha(Tabela &tabela, const DestinoAlteracoes &destino) {
    if (!podeExcluirLinha(tabela)) return false;
    // Clears again so the question from podeExcluirLinha does not stay in MsgPergunta. The
    // deletion is made in `antes`, inside the transaction, just before the change log is applied.
    LimparMsgs();
    aplicaNumaTransacao({{&tabela, destino}}, [&tabela] { tabela.apaga(); });
    if (Erros > 0) {
        // On failure the detail text is discarded: the change log is undone and only the generic
        // message is left.
        tabela.desfazAlteracoes();
        MsgErro = QStringLiteral("Erro ao Excluir o Registro!");
        return false;
    }
    tabela.confirmaAlteracoes();
    Condicao = tCondicao::tConsultando;
    return true;
}

QString TdmBase::aplicaNumaTransacao(const QList<std::pair<Tabela *, DestinoAlteracoes>> &tabelas,
                                     const std::function<void()> &antes) {
    Erros = 0;
    QString detalhe;
    fb::Transacao &td = TD();
    try {
        // `antes` runs after the start and inside the try, so an exception from it counts as one
        // error and causes a rollback.
        td.inicia();
        if (antes) antes();
        for (const auto &[tabela, destino] : tabelas) {
            if (!tabela->temAlteracoes()) continue;
            const ResultadoAplicacao r = aplicaAlteracoes(td, *tabela, destino);
            Erros += r.erros();
            if (detalhe.isEmpty() && !r.falhas.isEmpty()) detalhe = r.falhas.front().mensagem;
            // Stops at the first table with refused rows; the commit happens only when Erros stays
            // 0.
            if (Erros > 0) break;
        }
        if (Erros == 0) td.confirma();
    } catch (const fb::ErroBanco &e) {
        ++Erros;
        detalhe = e.mensagem();
    } catch (const std::exception &e) {
        ++Erros;
        detalhe = QString::fromUtf8(e.what());
    }
    if (Erros == 0) return {};
    // `td_` is kept after a rollback here, unlike in Salvar, so the next TD() reuses the same
    // object.
    try {
        td.desfaz();
    } catch (const std::exception &e) {
        qWarning() << "Rolling back the save transaction failed:" << e.what();
    }
    return detalhe.isEmpty() ? QStringLiteral("Erro desconhecido") : detalhe;
}

TdmBase::ResultadoSalvar TdmBase::Salvar(const QString &nome, const QByteArray &dados) {
    return Salvar(QStringList{nome}, QList<QByteArray>{dados});
}

TdmBase::ResultadoSalvar TdmBase::Salvar(const QStringList &nomes, const QList<QByteArray> &dados) {
    LimparMsgs();
    Erros = 0;
    ResultadoSalvar resultado;
    QList<const Registro *> tabelas;

    // Rolls back and discards the transaction, and closes every table resolved so far; names not
    // yet looked up are untouched. The text goes both into the result and into MsgErro.
    const auto falha = [&](const QString &mensagem) {
        encerraTD();
        for (const Registro *r : tabelas) r->tabela->fecha();
        resultado.ok = false;
        resultado.erro = mensagem;
        resultado.erros = Erros;
        MsgErro = mensagem;
        qWarning().noquote() << "Save failed:" << mensagem;
        return resultado;
    };

    try {
        if (nomes.isEmpty()) return falha(QStringLiteral("Nenhuma tabela informada para salvar."));
        if (dados.size() != nomes.size())
            return falha(QStringLiteral("Foram informadas %1 tabela(s) e %2 pacote(s) de dados para salvar.")
                             .arg(nomes.size()).arg(dados.size()));
        for (const QString &n : nomes) {
            const Registro *r = registro(n);
            if (!r) return falha(QStringLiteral("A tabela \"%1\" não foi registrada neste módulo.").arg(n));
            tabelas << r;
        }
        // Every packet is loaded before the transaction starts, so a packet that fails to load
        // stops the save before any database work.
        for (int i = 0; i < tabelas.size(); ++i) carregaDataPacket(dados[i], *tabelas[i]->tabela);

        fb::Transacao &td = TD();
        td.inicia();
        QString primeiraFalha;
        // Every table is tried even after failures, so Erros counts the refused rows of all
        // tables. With 3 it reads "<first text>\n(3 registros não puderam ser gravados)".
        for (const Registro *r : tabelas) {
            if (!r->tabela->temAlteracoes()) continue;
            const ResultadoAplicacao ra = aplicaAlteracoes(td, *r->tabela, r->destino, r->aposAplicar);
            Erros += ra.erros();
            if (primeiraFalha.isEmpty() && !ra.falhas.isEmpty()) primeiraFalha = ra.falhas.front().mensagem;
        }
        if (Erros > 0) {
            QString msg = primeiraFalha;
            if (Erros > 1) msg += QStringLiteral("\n(%1 registros não puderam ser gravados)").arg(Erros);
            return falha(msg);
        }
        td.confirma();
        // The transaction is dropped after the commit so the next save gets a fresh one. Change
        // logs are merged only once the commit succeeded.
        td_.reset();
        for (const Registro *r : tabelas) r->tabela->confirmaAlteracoes();
        resultado.ok = true;
        resultado.dados = salvaDataPacket(*tabelas.front()->tabela);
        return resultado;
    } catch (const fb::ErroBanco &e) {
        return falha(e.mensagem());
    } catch (const ErroDocumento &e) {
        return falha(e.mensagem());
    } catch (const ErroConversao &e) {
        return falha(e.mensagem());
    } catch (const std::exception &e) {
        return falha(QString::fromUtf8(e.what()));
    } catch (...) {
        return falha(QStringLiteral("Erro desconhecido ao salvar."));
    }
}
