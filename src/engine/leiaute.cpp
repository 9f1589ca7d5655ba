/*
 * Checks delimited text files against a layout built once from static tables: each file of a
 * generation type has records, and each record has an ordered list of fields whose code fixes
 * their format and width. A VerificadorArquivo is fed raw bytes in blocks through acrescenta,
 * which screens the encoding and joins lines split across block edges, then hands each complete
 * line to linha and verificaCampos. termina must be called last: it flushes an unterminated final
 * line, decides whether the file was really UTF-8 and judges the "99;" record. Problems are all
 * counted but stored only up to a cap, and an unreadable file keeps only its reason.
 * verificaArquivo and verificaLinhas drive the checker from a device, a path or a list of strings.
 */
#include "engine/leiaute.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <QIODevice>
#include <QStringEncoder>

#include <array>
#include <map>

namespace leiaute {

namespace {

// Turns a table code into its Codigo and decimal places, returning false for an unknown code. "VL"
// alone gives 2 places and "VL4" gives 4; "VL0" or "VLX" still count as VL with 2 places, since
// only a single trailing digit 1–9 changes it.
bool codigoDaTabela(const char *texto, Codigo &codigo, int &casas) {
    const QByteArrayView t(texto);
    // Set before any match, so every code other than a numbered VL (VZ included) leaves with 2
    // places.
    casas = 2;
    static const std::pair<const char *, Codigo> codigos[] = {{"TF", Codigo::TF}, {"ST", Codigo::ST}, {"SE", Codigo::SE},
                                                              {"IN", Codigo::IN}, {"SP", Codigo::SP}, {"VZ", Codigo::VZ},
                                                              {"DS", Codigo::DS}, {"DB", Codigo::DB}, {"DTR", Codigo::DTR}};
    for (const auto &[nome, c] : codigos)
        if (t == nome) {
            codigo = c;
            return true;
        }
    if (t.startsWith("VL")) {
        codigo = Codigo::VL;
        if (t.size() == 3 && t[2] >= '1' && t[2] <= '9') casas = t[2] - '0';
        return true;
    }
    return false;
}

// What the court's layout says in the text around its tables rather than in them.
struct ExcecaoTabela {
    // Identifies the record that an exception applies to by generation type, file name and record
    // type.
    tabela::Tipo tipo;
    const char *arquivo;
    const char *registro;
    int campo; // 0: the record's line
};
// OPS record 13 (the withholdings of a payment line) is written without a separator after its value.
const ExcecaoTabela RegistrosSemPontoEVirgulaFinal[] = {{tabela::M, "OPS", "13", 0}};
// The value of a contract amendment that does not change the contract's value is sent empty.
const ExcecaoTabela CamposQuePodemFicarVazios[] = {{tabela::M, "CONTRATOS", "20", 13}};

// Files of the layout grouped by generation type, indexed by the type's integer value.
struct Indice {
    std::array<std::vector<Arquivo>, listas::QuantidadeTipos> porTipo;
};

// Built on first use and kept for the program's life; a function-local static is initialised only
// once, even when first reached from several threads.
const Indice &indice() {
    static const Indice i = [] {
        Indice r;
        std::map<std::pair<int, QString>, Arquivo *> arquivos;
        for (int k = 0; k < tabela::QuantidadeArquivos; ++k) {
            const tabela::ArquivoTabela &a = tabela::Arquivos[k];
            Arquivo novo;
            novo.tipoGeracao = static_cast<listas::TipoGeracao>(a.tipo);
            novo.nome = QString::fromLatin1(a.nome);
            novo.vazio = a.vazio;
            novo.descrito = a.descrito;
            novo.ultimaSemQuebra = a.ultimaSemQuebra;
            r.porTipo[a.tipo].push_back(std::move(novo));
        }
        // The pointer map is filled only after every file has been pushed, because a push_back
        // while pointers were being taken could reallocate a vector and leave them dangling.
        for (auto &lista : r.porTipo)
            for (Arquivo &a : lista) arquivos[{int(a.tipoGeracao), a.nome}] = &a;
        for (int k = 0; k < tabela::QuantidadeCampos; ++k) {
            const tabela::CampoTabela &c = tabela::Campos[k];
            // at() throws if a field row names a file that the file table lacks.
            Arquivo *a = arquivos.at({int(c.tipo), QString::fromLatin1(c.arquivo)});
            const QString tipo = QString::fromLatin1(c.registro);
            // A new record starts whenever the record type changes, so a record's rows must be
            // contiguous in the table; if the same type reappears later, a second record with that
            // type is created.
            if (a->registros.empty() || a->registros.back().tipo != tipo)
                a->registros.push_back({tipo, QByteArray(c.registro), {}});
            // A row numbered 0 only declares the record, which can therefore exist with no fields.
            if (c.numero == 0) continue;
            Campo campo;
            campo.numero = c.numero;
            campo.nome = QString::fromUtf8(c.nome);
            campo.largura = c.largura;
            campo.textoCodigo = QString::fromLatin1(c.codigo);
            // An unknown code aborts the program at the first build of the index rather than
            // leaving a field unchecked.
            if (!codigoDaTabela(c.codigo, campo.codigo, campo.casas)) qFatal("layout: unknown field code %s", c.codigo);
            a->registros.back().campos.push_back(std::move(campo));
        }
        const auto registro = [&](const ExcecaoTabela &e) -> Registro & {
            for (Registro &reg : arquivos.at({int(e.tipo), QString::fromLatin1(e.arquivo)})->registros)
                if (reg.tipo == QLatin1String(e.registro)) return reg;
            qFatal("layout: no record %s of %s", e.registro, e.arquivo);
        };
        for (const ExcecaoTabela &e : RegistrosSemPontoEVirgulaFinal) registro(e).fimSemPontoEVirgula = true;
        // Field numbers start at 1, so field 13 of CONTRATOS 20 is element 12; at() throws if the
        // record is shorter.
        for (const ExcecaoTabela &e : CamposQuePodemFicarVazios) registro(e).campos.at(std::size_t(e.campo - 1)).vazioPermitido = true;
        return r;
    }();
    return i;
}

// An empty view is not a number, so a lone "-" or an empty decimal part fails.
bool digitos(QByteArrayView v) {
    if (v.isEmpty()) return false;
    for (char ch : v)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// An empty view also counts as blank.
bool vazio(QByteArrayView v) {
    for (char ch : v)
        if (ch != ' ') return false;
    return true;
}

// Bytes that Windows-1252 leaves without a character.
bool foraDoWindows1252(unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

// Quotes the value for messages, cut to 60 bytes: a 75-byte value shows its first 60 followed by
// "...".
QString mostra(QByteArrayView v) {
    QString t = QString::fromLatin1(v.first(std::min<qsizetype>(v.size(), 60)));
    if (v.size() > 60) t += QStringLiteral("...");
    return u'"' + t + u'"';
}

// QDate rejects impossible days, so 31/02 fails and 29/02 passes only in a leap year.
bool dataValida(int d, int m, int a) { return QDate(a, m, d).isValid(); }

// The value of a run of digits (checked by the caller).
int numero(QByteArrayView v) {
    int n = 0;
    for (char ch : v) n = n * 10 + (ch - '0');
    return n;
}

QString problemaDoCampo(const Registro &r, const Campo &c, QByteArrayView v);

} // namespace

// An exception from the table allows a blank value even for a code that forbids it; otherwise text
// and date codes may be blank and TF, IN, SP, VL and VZ may not.
bool Campo::podeVazio() const {
    if (vazioPermitido) return true;
    switch (codigo) {
    case Codigo::ST:
    case Codigo::SE:
    case Codigo::DS:
    case Codigo::DB:
    case Codigo::DTR: return true;
    default: return false;
    }
}

// Returns the first record with that type, or null when the file has none.
const Registro *Arquivo::registro(QStringView tipo) const {
    for (const Registro &r : registros)
        if (r.tipo == tipo) return &r;
    return nullptr;
}

// The generation type is used as an index without a range check.
const std::vector<Arquivo> &arquivosDoTipo(listas::TipoGeracao tipo) { return indice().porTipo[int(tipo)]; }

// The name is compared without case and without a ".csv" ending, so "ops.CSV" finds the file
// "OPS"; the result is null for a name outside the layout.
const Arquivo *arquivo(listas::TipoGeracao tipo, QStringView nome) {
    if (nome.endsWith(u".csv", Qt::CaseInsensitive)) nome.chop(4);
    for (const Arquivo &a : arquivosDoTipo(tipo))
        if (a.nome.compare(nome, Qt::CaseInsensitive) == 0) return &a;
    return nullptr;
}

// Builds "file, linha N, registro R, campo C (name): text", leaving out the line when it is 0, the
// record when it is empty and the field when it is 0; the field's name appears only with its
// number.
QString Problema::descricao() const {
    QString s = arquivo;
    if (linha > 0) s += QStringLiteral(", linha %1").arg(linha);
    if (!registro.isEmpty()) s += QStringLiteral(", registro %1").arg(registro);
    if (campo > 0) {
        s += QStringLiteral(", campo %1").arg(campo);
        if (!nomeCampo.isEmpty()) s += QStringLiteral(" (%1)").arg(nomeCampo);
    }
    return s + QStringLiteral(": ") + texto;
}

// When the name is not in the layout, arquivo_ is null and only encoding, line-ending and
// character checks are made.
VerificadorArquivo::VerificadorArquivo(listas::TipoGeracao tipo, const QString &nomeArquivo, bool windows1252)
    : arquivo_(leiaute::arquivo(tipo, nomeArquivo)), windows1252_(windows1252) {
    r_.arquivo = nomeArquivo;
}

void VerificadorArquivo::problema(qint64 linha, const QString &registro, int campo, const QString &nomeCampo,
                                  const QString &texto) {
    // Every problem is counted, but only the first MaximoProblemas are kept with their details.
    ++r_.totalProblemas;
    if (qsizetype(r_.problemas.size()) < MaximoProblemas)
        r_.problemas.push_back({r_.arquivo, linha, registro, campo, nomeCampo, texto});
}

// Validates UTF-8 as a stream, keeping the number of continuation bytes still owed in
// utf8Continuacoes_, so a sequence split between two blocks is still checked. For example, the
// UTF-8 "é" (C3 A9) passes, while the Windows-1252 "é" followed by ";" (E9 3B) breaks the rule.
void VerificadorArquivo::bytesUtf8(QByteArrayView bytes) {
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Checked before the early exit, so a NUL byte is noticed even after the text has already
        // proved not to be UTF-8.
        if (b == 0) nul_ = true;
        if (utf8Invalido_ || b < 0x80) {
            // An ASCII byte where a continuation byte was owed ends the sequence early.
            if (utf8Continuacoes_ > 0 && b < 0x80) utf8Invalido_ = true;
            continue;
        }
        if (utf8Continuacoes_ > 0) {
            if ((b & 0xC0) != 0x80) utf8Invalido_ = true;
            --utf8Continuacoes_;
        } else if (b >= 0xC2 && b <= 0xDF) {
            utf8Continuacoes_ = 1, utf8Multibyte_ = true;
        } else if (b >= 0xE0 && b <= 0xEF) {
            utf8Continuacoes_ = 2, utf8Multibyte_ = true;
        } else if (b >= 0xF0 && b <= 0xF4) {
            utf8Continuacoes_ = 3, utf8Multibyte_ = true;
        } else {
            // Bytes 80–BF as a lead byte, C0, C1 and F5–FF cannot start a sequence.
            utf8Invalido_ = true;
        }
    }
}

void VerificadorArquivo::acrescenta(QByteArrayView bytes) {
    // Once the file is judged unreadable, further blocks are ignored.
    if (r_.ilegivel) return;
    if (inicio_ && !bytes.isEmpty()) {
        // The first block is never shorter than a byte-order mark unless the file is.
        inicio_ = false;
        if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
            r_.ilegivel = true;
            r_.motivo = QStringLiteral("o arquivo está em UTF-16, não em Windows-1252");
            return;
        }
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            r_.ilegivel = true;
            r_.motivo = QStringLiteral("o arquivo está em UTF-8 (com marca de ordem de bytes), não em Windows-1252");
            return;
        }
    }
    // The whole block is screened before it is split into lines, so a NUL byte anywhere makes the
    // file unreadable; problems found in earlier blocks are then dropped by termina.
    bytesUtf8(bytes);
    if (nul_) {
        r_.ilegivel = true;
        r_.motivo = QStringLiteral("o arquivo tem bytes nulos: não é um texto em Windows-1252 (UTF-16 ou binário)");
        return;
    }
    qsizetype inicio = 0;
    // Bytes up to each LF are added to the pending line; text after the last LF stays pending for
    // the next block or for termina.
    while (inicio < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', inicio);
        const qsizetype fim = lf < 0 ? bytes.size() : lf;
        if (!descartando_) {
            pendente_.append(bytes.sliced(inicio, fim - inicio));
            // A line longer than LinhaMaxima is reported under the number it will get, and its
            // buffer is freed; its remaining bytes are discarded until its LF arrives.
            if (pendente_.size() > LinhaMaxima) {
                ++linhaAtual_;
                // Counted as a line other than "99;", so an empty-file 99 record beside it is
                // still reported as out of place.
                ++outrasLinhas_;
                problema(linhaAtual_, {}, 0, {},
                         QStringLiteral("linha com mais de %1 bytes: não foi verificada").arg(LinhaMaxima));
                pendente_.clear();
                pendente_.squeeze();
                descartando_ = true;
                --linhaAtual_; // counted again when its end arrives
            }
        }
        if (lf < 0) break;
        if (descartando_) {
            ++linhaAtual_;
            descartando_ = false;
        } else {
            // A CR just before the LF is removed here even when it arrived in the previous block,
            // because the line is joined in pendente_ first.
            const bool cr = pendente_.endsWith('\r');
            linha(QByteArrayView(pendente_).first(pendente_.size() - (cr ? 1 : 0)), cr, true);
            pendente_.clear();
        }
        inicio = lf + 1;
    }
}

ResultadoArquivo VerificadorArquivo::termina() {
    // Only a file that contains at least one multibyte sequence, has no invalid one and does not
    // end inside a sequence is called UTF-8; a pure ASCII file is never flagged.
    if (!r_.ilegivel && !windows1252_ && utf8Multibyte_ && !utf8Invalido_ && utf8Continuacoes_ == 0) {
        r_.ilegivel = true;
        r_.motivo = QStringLiteral("o arquivo está em UTF-8, não em Windows-1252");
    }
    // An unreadable file reports only its reason, with no problems and a count of zero.
    if (r_.ilegivel) {
        r_.problemas.clear();
        r_.totalProblemas = 0;
        return r_;
    }
    // A final line without LF is checked only if it has bytes, so a file that ends in CR LF gets
    // no extra empty line.
    if (!pendente_.isEmpty() && !descartando_) {
        const bool cr = pendente_.endsWith('\r');
        linha(QByteArrayView(pendente_).first(pendente_.size() - (cr ? 1 : 0)), cr, false);
    } else if (descartando_) {
        ++linhaAtual_;
    }
    pendente_.clear();
    r_.linhas = linhaAtual_;
    // The 99-record rules apply only to files in the layout.
    if (arquivo_) {
        const QString nome99 = QStringLiteral("99");
        // In a file whose empty form is the "99;" line, zero lines is an error, and so is a "99;"
        // beside other lines. In any other file, any "99;" is an error.
        if (arquivo_->vazio == Vazio::Registro99) {
            if (linhaAtual_ == 0)
                problema(0, {}, 0, {}, QStringLiteral("arquivo vazio: sem registros, o arquivo deve ter apenas a linha \"99;\""));
            else if (linhaDo99_ > 0 && outrasLinhas_ > 0)
                problema(linhaDo99_, nome99, 0, {},
                         QStringLiteral("registro 99 fora do lugar: só pode ser a única linha de um arquivo sem registros"));
        } else if (linhaDo99_ > 0) {
            problema(linhaDo99_, nome99, 0, {},
                     QStringLiteral("registro 99 não previsto: sem registros, este arquivo fica vazio (sem linhas)"));
        }
    }
    return r_;
}

void VerificadorArquivo::linha(QByteArrayView conteudo, bool comCR, bool comLF) {
    ++linhaAtual_;
    const qint64 n = linhaAtual_;
    // A missing LF is accepted only on the last line of a file whose layout allows it, and only
    // when no CR is left either: a final line ending in CR alone is still reported.
    const bool ultimaPermitida = arquivo_ && arquivo_->ultimaSemQuebra && !comLF;
    if (!comLF && !ultimaPermitida)
        problema(n, {}, 0, {}, QStringLiteral("a última linha não termina com CR LF"));
    else if (comLF && !comCR)
        problema(n, {}, 0, {}, QStringLiteral("linha terminada só com LF: o fim de linha deve ser CR LF"));
    else if (!comLF && comCR)
        problema(n, {}, 0, {}, QStringLiteral("linha terminada só com CR: o fim de linha deve ser CR LF"));

    // Only the exact bytes "99;" count as the 99 record. The first one is remembered, later ones
    // are reported, and none of them is counted among other lines or checked as fields.
    if (conteudo == "99;") {
        if (linhaDo99_ == 0) linhaDo99_ = n;
        else problema(n, QStringLiteral("99"), 0, {}, QStringLiteral("registro 99 repetido"));
        return;
    }
    ++outrasLinhas_;
    verificaCampos(conteudo);
}

// Splits the line into fields and checks the record type, the bytes of each field, the final ";",
// the field count and then each field's format, stopping early where a later check would be
// meaningless.
void VerificadorArquivo::verificaCampos(QByteArrayView conteudo) {
    const qint64 n = linhaAtual_;
    // The fields; the last ";" ends the last field.
    std::vector<QByteArrayView> &campos = campos_; // reused: no allocation per line
    campos.clear();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < conteudo.size(); ++i)
        if (conteudo[i] == ';') {
            // Each ";" ends a field, so "10;abc;" gives two fields and "10;abc" also gives two
            // fields, with semPontoEVirgula set.
            campos.push_back(conteudo.sliced(inicio, i - inicio));
            inicio = i + 1;
        }
    const bool semPontoEVirgula = inicio < conteudo.size();
    if (semPontoEVirgula) campos.push_back(conteudo.sliced(inicio));
    // Tested after the split but before campos.front() is used, since an empty line leaves no
    // fields; a line of just ";" gives one empty field instead.
    if (conteudo.isEmpty()) {
        problema(n, {}, 0, {}, QStringLiteral("linha em branco"));
        return;
    }

    const Registro *registro = nullptr;
    QString tipo;
    if (arquivo_ && arquivo_->descrito) {
        // A file without a record type field has one record, whose fields start at the first
        // column.
        if (arquivo_->semTipoDeRegistro()) {
            registro = &arquivo_->registros.front();
        } else {
            // Compared as bytes: no text is made for the lines that are right (most of them).
            for (const Registro &r : arquivo_->registros)
                if (campos.front() == QByteArrayView(r.tipoBytes)) {
                    registro = &r;
                    break;
                }
            // An unknown type is reported trimmed, and with no record the line gets only the
            // character and final ";" checks.
            if (registro) tipo = registro->tipo;
            else tipo = QString::fromLatin1(campos.front()).trimmed();
            if (!registro) {
                QStringList tipos;
                for (const Registro &r : arquivo_->registros) tipos << r.tipo;
                problema(n, tipo, 1, QStringLiteral("tipo de registro"),
                         QStringLiteral("tipo de registro %1 desconhecido neste arquivo (o leiaute tem %2)")
                             .arg(mostra(campos.front()), tipos.join(QStringLiteral(", "))));
            }
        }
    }

    // Characters: per field, so that the problem names it.
    for (std::size_t k = 0; k < campos.size(); ++k) {
        const QByteArrayView v = campos[k];
        // A field gets a name in messages only when its record is known and its position is inside
        // the layout.
        const Campo *c = registro && k < registro->campos.size() ? &registro->campos[k] : nullptr;
        for (char ch : v) {
            const auto b = static_cast<unsigned char>(ch);
            QString texto;
            // A CR here is one not stripped as the line end, as in "a\r\r\n".
            if (b == '\r') texto = QStringLiteral("quebra de linha (CR) dentro do campo");
            else if (b < 0x20 && b != '\t') texto = QStringLiteral("caractere de controle (código %1) dentro do campo").arg(b);
            else if (foraDoWindows1252(b))
                texto = QStringLiteral("byte 0x%1 não é um caractere do Windows-1252").arg(QString::number(b, 16).toUpper());
            if (!texto.isEmpty()) {
                problema(n, tipo, int(k) + 1, c ? c->nome : QString(), texto);
                // Only the first bad byte of each field is reported.
                break;
            }
        }
    }

    // The record marked in the exceptions table (OPS 13) may end without ";".
    if (semPontoEVirgula && !(registro && registro->fimSemPontoEVirgula))
        problema(n, tipo, int(campos.size()),
                 registro && campos.size() <= registro->campos.size() ? registro->campos[campos.size() - 1].nome : QString(),
                 QStringLiteral("a linha não termina com \";\" depois do último campo"));
    // Count and format checks need the record's field list.
    if (!registro || registro->campos.empty()) return;

    const auto esperados = registro->campos.size();
    // With exactly one field too many, each text field (ST or SE) after the type is tried in turn
    // as the one holding a ";". For example, "abc;x" is rejoined from the original line, and if
    // all fields then pass their checks, that field is named and nothing else is reported for the
    // line.
    if (campos.size() == esperados + 1) {
        // A ";" inside a text splits it in two: the text field whose joining with the next one makes the
        // whole line right is the one that holds it.
        for (std::size_t k = 1; k + 1 < campos.size(); ++k) {
            const Campo &c = registro->campos[k];
            if (c.codigo != Codigo::ST && c.codigo != Codigo::SE) continue;
            std::vector<QByteArrayView> juntos(campos.begin(), campos.begin() + qsizetype(k));
            // The views point into conteudo, so the rejoined slice starts at field k's offset and
            // covers both parts plus the ";" between them.
            juntos.push_back(conteudo.sliced(campos[k].data() - conteudo.data(), campos[k].size() + 1 + campos[k + 1].size()));
            juntos.insert(juntos.end(), campos.begin() + qsizetype(k) + 2, campos.end());
            bool certo = true;
            for (std::size_t j = 0; j < esperados && certo; ++j)
                certo = problemaDoCampo(*registro, registro->campos[j], juntos[j]).isEmpty();
            if (certo) {
                problema(n, tipo, c.numero, c.nome,
                         QStringLiteral("\";\" dentro do texto: o campo foi dividido em dois (%1 campos; o leiaute do registro tem %2)")
                             .arg(campos.size())
                             .arg(esperados));
                return;
            }
        }
    }
    // The problem names the first extra field number without a name, or the first missing field
    // with its name: 3 fields against 5 points at field 4.
    if (campos.size() != esperados) {
        // The fields after a missing or extra ";" are shifted: only the count is reported.
        const bool mais = campos.size() > esperados;
        const int campo = int(mais ? esperados : campos.size()) + 1;
        problema(n, tipo, campo, mais ? QString() : registro->campos[campo - 1].nome,
                 mais ? QStringLiteral("%1 campos; o leiaute do registro tem %2: campo a mais (ou um \";\" dentro de um texto)")
                            .arg(campos.size())
                            .arg(esperados)
                      : QStringLiteral("%1 campos; o leiaute do registro tem %2: falta este campo e os seguintes")
                            .arg(campos.size())
                            .arg(esperados));
        return;
    }
    // Problems use the field number from the table, not its position in the line.
    for (std::size_t k = 0; k < esperados; ++k) {
        const QString texto = problemaDoCampo(*registro, registro->campos[k], campos[k]);
        if (!texto.isEmpty()) problema(n, tipo, registro->campos[k].numero, registro->campos[k].nome, texto);
    }
}

namespace {

// Returns the text of the field's problem, or an empty string when it fits its code. falha
// overwrites the result, so when two checks fail, the later message is kept.
QString problemaDoCampo(const Registro &r, const Campo &c, QByteArrayView v) {
    QString resultado;
    auto falha = [&](const QString &texto) { resultado = texto; };
    const QString &cod = c.textoCodigo;
    // For a record with a type, the first field must equal the type bytes, and nothing else is
    // checked for it.
    if (c.numero == 1 && !r.tipo.isEmpty()) {
        if (v != QByteArrayView(r.tipoBytes)) falha(QStringLiteral("tipo de registro %1 escrito como %2").arg(r.tipo, mostra(v)));
        return resultado;
    }
    // A value that is empty or all spaces is judged only for being allowed blank.
    if (vazio(v)) {
        if (!c.podeVazio())
            falha(QStringLiteral("campo vazio: o código %1 exige %2")
                      .arg(cod, c.codigo == Codigo::VL ? QStringLiteral("um valor") : QStringLiteral("um conteúdo")));
        // A blank SE value must still be exactly the width, and this message replaces the one
        // above; with width 3, "   " passes while "" fails.
        if (c.codigo == Codigo::SE && v.size() != c.largura)
            falha(QStringLiteral("o código SE exige exatamente %1 caracteres; tem %2").arg(c.largura).arg(v.size()));
        return resultado;
    }
    switch (c.codigo) {
    case Codigo::ST:
        // Widths are counted in bytes, one per Windows-1252 character.
        if (v.size() > c.largura) falha(QStringLiteral("%1 caracteres; a largura do campo é %2").arg(v.size()).arg(c.largura));
        break;
    case Codigo::SE:
        if (v.size() != c.largura)
            falha(QStringLiteral("o código SE exige exatamente %1 caracteres; tem %2").arg(c.largura).arg(v.size()));
        break;
    case Codigo::TF:
        // Fixed width, zeros in front; the court's test municipality ("F0043") shows it is not only digits.
        if (v.size() != c.largura)
            falha(QStringLiteral("o código TF exige exatamente %1 caracteres; tem %2").arg(c.largura).arg(v.size()));
        else if (v.contains(' '))
            falha(QStringLiteral("%1 tem espaços (código TF: tamanho fixo, zeros à esquerda)").arg(mostra(v)));
        break;
    case Codigo::IN:
    case Codigo::SP: {
        // IN allows a leading minus and SP does not, and the width counts the sign: with width 3,
        // "-12" passes and "-123" fails.
        const QByteArrayView d = c.codigo == Codigo::IN && v.startsWith('-') ? v.sliced(1) : v;
        if (!digitos(d)) falha(QStringLiteral("%1 não é um número inteiro (código %2: só dígitos)").arg(mostra(v), cod));
        else if (v.size() > c.largura)
            falha(QStringLiteral("%1 dígitos; a largura do campo é %2").arg(v.size()).arg(c.largura));
        break;
    }
    case Codigo::VL:
    case Codigo::VZ: {
        const qsizetype virgula = v.indexOf(',');
        const QByteArrayView inteira = v.first(virgula < 0 ? v.size() : virgula);
        const QByteArrayView parteInteira = inteira.startsWith('-') ? inteira.sliced(1) : inteira;
        const QByteArrayView decimais = virgula < 0 ? QByteArrayView() : v.sliced(virgula + 1);
        // A comma is required, with digits and an optional minus before it and exactly casas
        // digits after it. With 2 places, "1234,50" passes, while "1234,5", ",50" and "1234.50"
        // fail, the last one with a hint about the separator.
        if (!digitos(parteInteira) || virgula < 0 || !digitos(decimais) || decimais.size() != c.casas) {
            QString dica;
            if (v.contains('.')) dica = QStringLiteral(" (o separador decimal é a vírgula, sem separador de milhar)");
            falha(QStringLiteral("%1 não é um valor com vírgula decimal e %2 casas (código %3)%4")
                      .arg(mostra(v))
                      .arg(c.casas)
                      .arg(cod, dica));
        } else if (v.size() > c.largura) {
            falha(QStringLiteral("%1 caracteres; a largura do campo é %2").arg(v.size()).arg(c.largura));
        }
        break;
    }
    case Codigo::DS:
    case Codigo::DB:
    case Codigo::DTR: {
        bool ok = false;
        // Each code needs its exact shape before its parts are read. For example, DS "31022024"
        // has the right shape but fails because 31 February does not exist.
        if (c.codigo == Codigo::DS && v.size() == 8 && digitos(v))
            ok = dataValida(numero(v.first(2)), numero(v.sliced(2, 2)), numero(v.sliced(4)));
        else if (c.codigo == Codigo::DB && v.size() == 10 && v[2] == '/' && v[5] == '/' && digitos(v.first(2)) &&
                 digitos(v.sliced(3, 2)) && digitos(v.sliced(6)))
            ok = dataValida(numero(v.first(2)), numero(v.sliced(3, 2)), numero(v.sliced(6)));
        else if (c.codigo == Codigo::DTR && v.size() == 10 && v[4] == '-' && v[7] == '-' && digitos(v.first(4)) &&
                 digitos(v.sliced(5, 2)) && digitos(v.sliced(8)))
            ok = dataValida(numero(v.sliced(8)), numero(v.sliced(5, 2)), numero(v.first(4)));
        if (!ok) {
            const char *forma = c.codigo == Codigo::DS ? "DDMMAAAA" : c.codigo == Codigo::DB ? "DD/MM/AAAA" : "AAAA-MM-DD";
            falha(QStringLiteral("%1 não é uma data válida no formato %2 (código %3)").arg(mostra(v), QLatin1String(forma), cod));
        }
        break;
    }
    }
    return resultado;
}

} // namespace

ResultadoArquivo verificaArquivo(listas::TipoGeracao tipo, const QString &nomeArquivo, QIODevice &dispositivo) {
    VerificadorArquivo v(tipo, nomeArquivo);
    // Reads in 64 KiB blocks; acrescenta keeps any partial line between them.
    QByteArray bloco(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 lidos = dispositivo.read(bloco.data(), bloco.size());
        // A read error returns a new result holding only the reason, so problems found so far are
        // dropped.
        if (lidos < 0) {
            ResultadoArquivo r;
            r.arquivo = nomeArquivo;
            r.ilegivel = true;
            r.motivo = QStringLiteral("erro de leitura: %1").arg(dispositivo.errorString());
            return r;
        }
        if (lidos == 0) break;
        v.acrescenta(QByteArrayView(bloco.constData(), lidos));
        // The loop also stops early when the checker reports that it is done.
        if (v.encerrado()) break;
    }
    return v.termina();
}

// Only the file name, not the full path, is used in results.
ResultadoArquivo verificaArquivo(listas::TipoGeracao tipo, const QString &caminho) {
    QFile f(caminho);
    const QString nome = QFileInfo(caminho).fileName();
    // Only a regular file (a link to one included) is read: a device never ends (/dev/zero) and a pipe
    // blocks the opening until someone writes to it.
    struct stat st {};
    // stat follows links; if stat itself fails, the open below reports the error.
    if (::stat(QFile::encodeName(caminho).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        ResultadoArquivo r;
        r.arquivo = nome;
        r.ilegivel = true;
        r.motivo = QStringLiteral("não é um arquivo comum (dispositivo, fila, pasta ou ligação para um deles): não foi lido");
        return r;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        ResultadoArquivo r;
        r.arquivo = nome;
        r.ilegivel = true;
        r.motivo = QStringLiteral("não foi possível abrir o arquivo: %1").arg(f.errorString());
        return r;
    }
    return verificaArquivo(tipo, nome, f);
}

// Each string is encoded as Windows-1252 with CR LF appended and fed as its own block, so every
// line ends properly; a single encoder is used for all lines.
ResultadoArquivo verificaLinhas(listas::TipoGeracao tipo, const QString &nomeArquivo, const QStringList &linhas) {
    VerificadorArquivo v(tipo, nomeArquivo);
    QStringEncoder cp("windows-1252");
    for (const QString &l : linhas) {
        const QByteArray b = cp.encode(l + QStringLiteral("\r\n"));
        v.acrescenta(b);
    }
    return v.termina();
}

} // namespace leiaute
