// The court's layout as data and the check of a file and of a remittance against it: a valid file passes,
// and each kind of fault the court's validator refuses is reported at its line and field.

#include "engine/catalogo.h"
#include "engine/leiaute.h"
#include "engine/verifica_remessa.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <cstring>
#include <functional>

#include <sys/stat.h>

#include "qstring_print.h"

// Messages of failed expectations name files and fields.
static std::ostream &operator<<(std::ostream &o, const QString &s) { return o << s.toStdString(); }

using namespace Qt::StringLiterals;
using listas::TipoGeracao;

namespace {

// The five kinds of remittance the layout tests walk through. The count of 71 files in the first
// test is the sum over exactly these kinds, so adding a kind here changes that number.
constexpr TipoGeracao Tipos[] = {TipoGeracao::InstrumentosPlanejamento, TipoGeracao::InclusaoProgramas,
                                 TipoGeracao::AcompanhamentoMensal, TipoGeracao::BalanceteContabil,
                                 TipoGeracao::DemonstracoesContabeis};

// QBuffer needs a non-const QByteArray, so the bytes are copied first. The buffer is opened
// read-only and handed to verificaArquivo under the given name, so each case checks an in-memory
// file as if it had been read from disk.
leiaute::ResultadoArquivo verifica(TipoGeracao tipo, const QString &nome, const QByteArray &bytes) {
    QByteArray copia = bytes;
    QBuffer b(&copia);
    b.open(QIODevice::ReadOnly);
    return leiaute::verificaArquivo(tipo, nome, b);
}

// Renders a result as text for failure messages and for comparing two results. An unreadable
// result gives one "ilegível: <reason>" line first, then comes one line per problem from
// descricao(). The chunk test compares these strings to tell whether two runs found the same
// problems.
std::string lista(const leiaute::ResultadoArquivo &r) {
    std::string s = r.ilegivel ? "ilegível: " + r.motivo.toStdString() + "\n" : std::string();
    for (const leiaute::Problema &p : r.problemas) s += p.descricao().toStdString() + "\n";
    return s;
}

// Two annulments of the monthly ANL, as our routine writes them for the demo (Windows-1252, CR LF).
const QByteArray AnlValido = "10;02;02000;101;03052017;15052017;5001;1;ANULA\xC7\xC3O PARCIAL, VALOR EMPENHADO A MAIOR;200,00;\r\n"
                             "11;02000;101;5001;100;200,00;\r\n"
                             "10;02;02000;95;10042017;25052017;5002;1;ANULA\xC7\xC3O DO EMPENHO PAGO EM DUPLICIDADE;400,00;\r\n"
                             "11;02000;95;5002;100;400,00;\r\n";

// The monthly identification, whose generation date is a DS field.
const QByteArray IdeValido = "01338;12345678000195;02;02;2017;05;15052017; ;\r\n";

// Replaces the first occurrence of `de` in the copy `b`. When the fragment is not found, the
// expectation fails and names it, so a case that changes nothing cannot quietly pass as a copy of
// the valid file.
QByteArray troca(QByteArray b, const QByteArray &de, const QByteArray &para) {
    const qsizetype i = b.indexOf(de);
    EXPECT_GE(i, 0) << de.toStdString();
    return b.replace(i, de.size(), para);
}

} // namespace

// Comparing the two lists alone would not notice a file missing from both at once. The fixed total
// of 71 over all kinds catches that.
TEST(LeiauteDados, CadaTipoTemOsArquivosDoCatalogoENadaMais) {
    int total = 0;
    for (TipoGeracao t : Tipos) {
        QStringList doCatalogo, doLeiaute;
        // Only catalogue entries whose role is Arquivo are files of the remittance. Other roles in
        // the catalogue have no counterpart in the layout.
        for (const catalogo::Arquivo &a : catalogo::arquivosDoTipo(t))
            if (a.papel == catalogo::Papel::Arquivo) doCatalogo << a.nomeArquivo();
        for (const leiaute::Arquivo &a : leiaute::arquivosDoTipo(t)) doLeiaute << a.nome;
        EXPECT_EQ(doLeiaute, doCatalogo) << int(t);
        total += int(doLeiaute.size());
    }
    EXPECT_EQ(total, 71);
}

// The catalogue (what the run writes) and the layout (what the court reads) hold the same files of every
// kind, in the same order, with the same rule for an empty file: a pair that drifts apart makes every run
// of an entity without data report its own file as wrong.
TEST(LeiauteDados, CatalogoELeiauteConcordamEmCadaArquivo) {
    for (TipoGeracao t : Tipos) {
        std::vector<const catalogo::Arquivo *> doCatalogo;
        for (const catalogo::Arquivo &a : catalogo::arquivosDoTipo(t))
            if (a.papel == catalogo::Papel::Arquivo) doCatalogo.push_back(&a);
        const std::vector<leiaute::Arquivo> &doLeiaute = leiaute::arquivosDoTipo(t);
        // Both lists are indexed by the same position below, so their sizes must match first. With
        // an ASSERT, a mismatch stops the kind instead of reading past the shorter list.
        ASSERT_EQ(doLeiaute.size(), doCatalogo.size()) << int(t);
        for (std::size_t i = 0; i < doLeiaute.size(); ++i) {
            const catalogo::Arquivo &c = *doCatalogo[i];
            const leiaute::Arquivo &l = doLeiaute[i];
            SCOPED_TRACE(std::to_string(int(t)) + " " + c.nome);
            EXPECT_EQ(l.nome, c.nomeArquivo());
            EXPECT_EQ(l.tipoGeracao, t);
            // Looking a file up by kind and name must give the very entry in the list, by address,
            // not an equal copy. This proves the lookup and the list read the same table.
            EXPECT_EQ(leiaute::arquivo(t, c.nomeArquivo()), &l);
            // The catalogue has two rules that both write "99;" for an empty file, and both map to
            // the layout's single Registro99 rule. Any other catalogue rule must map to a layout
            // rule other than Registro99.
            const bool catalogo99 = c.vazio == catalogo::Vazio::Registro99 || c.vazio == catalogo::Vazio::Registro99DaRotina;
            EXPECT_EQ(l.vazio == leiaute::Vazio::Registro99, catalogo99);
        }
    }
}

TEST(LeiauteDados, RegistrosComCamposNumeradosETipoNoPrimeiroCampo) {
    for (TipoGeracao t : Tipos)
        for (const leiaute::Arquivo &a : leiaute::arquivosDoTipo(t)) {
            // A file counts as described exactly when it lists at least one record layout.
            EXPECT_EQ(a.descrito, !a.registros.empty()) << a.nome;
            for (const leiaute::Registro &r : a.registros) {
                if (r.campos.empty()) { // a record type named without its fields
                    EXPECT_FALSE(r.tipo.isEmpty()) << a.nome;
                    continue;
                }
                for (std::size_t k = 0; k < r.campos.size(); ++k) {
                    // Fields are numbered from 1 with no gaps, in the order of the vector: the
                    // k-th field has number k+1. Every width must be positive, because the check
                    // measures each value against it.
                    EXPECT_EQ(r.campos[k].numero, int(k) + 1) << a.nome << " " << r.tipo;
                    EXPECT_GT(r.campos[k].largura, 0) << a.nome << " " << r.tipo << " " << k + 1;
                }
                // A layout with no record type applies to every line of the file. So such a file
                // may hold only that one layout; a second one could never be chosen.
                if (r.tipo.isEmpty()) {
                    EXPECT_EQ(a.registros.size(), 1u) << a.nome << ": a file without record types has one layout";
                } else {
                    // The record type is the two-character code in the first field, so that first
                    // field's width must also be 2.
                    EXPECT_EQ(r.tipo.size(), 2) << a.nome;
                    EXPECT_EQ(r.campos[0].largura, 2) << a.nome << " " << r.tipo;
                }
            }
        }
}

TEST(VerificaArquivo, ArquivosValidosPassam) {
    // One file that the check must accept: a label for messages, the kind of remittance, the file
    // name the check looks up, and its raw bytes.
    struct Caso {
        const char *nome;
        TipoGeracao tipo;
        const char *arquivo;
        QByteArray bytes;
    } casos[] = {
        {"ANL com registros", TipoGeracao::AcompanhamentoMensal, "ANL.CSV", AnlValido},
        {"ANL sem registros", TipoGeracao::AcompanhamentoMensal, "ANL.CSV", "99;\r\n"},
        {"LQD sem registros fica vazio", TipoGeracao::AcompanhamentoMensal, "LQD.CSV", ""},
        {"IDE mensal", TipoGeracao::AcompanhamentoMensal, "IDE.CSV", IdeValido},
        {"nome em minúsculas", TipoGeracao::AcompanhamentoMensal, "anl.csv", AnlValido},
        {"IDE de teste: município F0043 em TF", TipoGeracao::AcompanhamentoMensal, "IDE.CSV", troca(IdeValido, "01338", "F0043")},
        {"OPS: registro 13 sem leiaute de campos", TipoGeracao::AcompanhamentoMensal, "OPS.CSV", "13;1;0001; ;330,00;\r\n"},
        {"OPS: registro 13 sem \";\" depois do valor", TipoGeracao::AcompanhamentoMensal, "OPS.CSV", "13;1;0001; ;330,00\r\n"},
        {"CONTRATOS: aditivo que não altera o valor, valor vazio", TipoGeracao::AcompanhamentoMensal, "CONTRATOS.CSV",
         "20;2;02;03000;12;10022017;1;15052017;3;07;PRORROGACAO DO PRAZO;10122017; ;16052017;DIARIO OFICIAL;\r\n"},
        {"LPP sem tipo de registro, datas vazias", TipoGeracao::InstrumentosPlanejamento, "LPP.CSV", "123;01012014;02012014; ; ; ;\r\n"},
        {"demonstração termina sem CR LF", TipoGeracao::DemonstracoesContabeis, "IDE.CSV",
         "01338;12345678000195;02;02;2;2017;15052017; ;"},
        {"VL com exatamente a largura", TipoGeracao::AcompanhamentoMensal, "ANL.CSV",
         troca(AnlValido, "5002;100;400,00;", "5002;100;12345678901,00;")},
        {"SE vazio com a largura inteira em brancos", TipoGeracao::AcompanhamentoMensal, "ABERLIC.CSV",
         "11;02;02000;2017;12;1;" + QByteArray(250, ' ') + ";\r\n"},
        {"balancete sem registros fica vazio", TipoGeracao::BalanceteContabil, "BALANCETE.CSV", ""},
    };
    // Each case is checked on its own, under its own kind and name. The same bytes can be valid
    // for one file and wrong for another, as "99;" is for ANL but not for LQD.
    for (const Caso &c : casos) {
        const leiaute::ResultadoArquivo r = verifica(c.tipo, QString::fromLatin1(c.arquivo), c.bytes);
        // On failure, every problem found is printed under the case's label, since lista writes
        // one line per problem.
        EXPECT_TRUE(r.limpo()) << c.nome << "\n" << lista(r);
    }
}

// Each case changes one spot of a valid file. The check must report exactly that one problem, at
// the line, record and field where it was made.
TEST(VerificaArquivo, CadaDefeitoNaSuaLinhaECampo) {
    struct Caso {
        const char *nome;
        const char *arquivo;
        QByteArray bytes;
        // Line of the problem, counting from 1. A value of 0 means the file as a whole, as for an
        // empty file that needed "99;".
        qint64 linha;
        // Record type the problem is reported under. It is empty when the problem concerns the
        // line ending or the whole file rather than a record.
        const char *registro;
        // Field number, counting from 1, where field 1 is the record type. A value of 0 means the
        // line itself, such as a bare LF or a missing CR LF.
        int campo;
        const char *texto; // part of the message
    } casos[] = {
        {"um campo a mais", "ANL.CSV", troca(AnlValido, "200,00;\r\n11", "200,00;X;\r\n11"), 1, "10", 11, "campo a mais"},
        {"um campo a menos", "ANL.CSV", troca(AnlValido, "5002;100;400,00;", "5002;100;"), 4, "11", 6, "falta este campo"},
        {"largura excedida", "ANL.CSV", troca(AnlValido, ";101;03052017", ";12345678901234567890123;03052017"), 1, "10", 4,
         "23 caracteres; a largura do campo é 22"},
        {"data 31/02", "IDE.CSV", troca(IdeValido, "15052017", "31022017"), 1, "", 7, "não é uma data válida"},
        {"data em outro formato", "IDE.CSV", troca(IdeValido, "15052017", "15/05/2017"), 1, "", 7, "DDMMAAAA"},
        {"número com ponto", "ANL.CSV", troca(AnlValido, "200,00;\r\n11", "200.00;\r\n11"), 1, "10", 10, "vírgula decimal"},
        {"número com três casas", "ANL.CSV", troca(AnlValido, ";5002;100;400,00;", ";5002;100;400,000;"), 4, "11", 6, "2 casas"},
        {"TF fora da largura", "ANL.CSV", troca(AnlValido, "10;02;02000;95;", "10;02;2000;95;"), 3, "10", 3, "exatamente 5 caracteres"},
        {"IN com letra", "IDE.CSV", troca(IdeValido, ";2017;", ";2O17;"), 1, "", 5, "não é um número"},
        {"valor vazio", "ANL.CSV", troca(AnlValido, "5002;100;400,00;", "5002;100; ;"), 4, "11", 6, "campo vazio"},
        {"LF sozinho", "ANL.CSV", troca(AnlValido, "200,00;\r\n10", "200,00;\n10"), 2, "", 0, "só com LF"},
        {"última linha sem CR LF", "ANL.CSV", AnlValido.chopped(2), 4, "", 0, "não termina com CR LF"},
        {"CR dentro de um texto", "ANL.CSV", troca(AnlValido, "PARCIAL, VALOR", "PARCIAL,\rVALOR"), 1, "10", 9, "quebra de linha"},
        {"\";\" dentro de um texto", "ANL.CSV", troca(AnlValido, "PARCIAL, VALOR", "PARCIAL; VALOR"), 1, "10", 9, "dentro do texto"},
        {"byte fora do Windows-1252", "ANL.CSV", troca(AnlValido, "DUPLICIDADE", "DUPLICIDAD\x81"), 3, "10", 9, "0x81"},
        {"tipo de registro desconhecido", "ANL.CSV", troca(AnlValido, "11;02000;95;", "12;02000;95;"), 4, "12", 1, "desconhecido"},
        {"linha sem \";\" no fim", "ANL.CSV", troca(AnlValido, "5002;100;400,00;", "5002;100;400,00"), 4, "11", 6, "não termina com"},
        {"linha sem \";\" no fim num arquivo que tem registro assim", "OPS.CSV",
         "10;02;02000;1;03052017;330,00;PAGAMENTO;12345678901\r\n", 1, "10", 8, "não termina com"},
        {"CONTRATOS: valor vazio fora do aditivo", "CONTRATOS.CSV",
         "30;02;03000;12;10022017;01;1;15052017;1;DESCRICAO; ;\r\n", 1, "30", 11, "campo vazio"},
        {"\"99\" faltando", "ANL.CSV", "", 0, "", 0, "arquivo vazio"},
        {"\"99\" depois de registros", "ANL.CSV", AnlValido + "99;\r\n", 5, "99", 0, "fora do lugar"},
        {"\"99\" antes de registros", "ANL.CSV", "99;\r\n" + AnlValido, 1, "99", 0, "fora do lugar"},
        {"\"99\" onde o vazio fica sem linhas", "LQD.CSV", "99;\r\n", 1, "99", 0, "não previsto"},
        // A fixed-width code of the right width is still wrong with a blank in it, or all blank.
        {"TF da largura certa com espaço", "ANL.CSV", troca(AnlValido, "10;02;02000;101;", "10;0 ;02000;101;"), 1, "10", 2, "tem espaços"},
        {"TF da largura certa só com espaço", "ANL.CSV", troca(AnlValido, ";5001;1;ANULA", ";5001; ;ANULA"), 1, "10", 8, "campo vazio"},
        // An empty SE is the whole width in blanks, not one blank.
        {"SE vazio com brancos a menos", "ABERLIC.CSV", "11;02;02000;2017;12;1; ;\r\n", 1, "11", 7, "exatamente 250 caracteres; tem 1"},
        {"VL um caractere além da largura", "ANL.CSV", troca(AnlValido, "5002;100;400,00;", "5002;100;123456789012,00;"), 4, "11", 6,
         "15 caracteres; a largura do campo é 14"},
    };
    for (const Caso &c : casos) {
        const leiaute::ResultadoArquivo r = verifica(TipoGeracao::AcompanhamentoMensal, QString::fromLatin1(c.arquivo), c.bytes);
        // Exactly one problem per case. A single fault must not spread into reports on the
        // following fields or lines.
        ASSERT_EQ(r.totalProblemas, 1) << c.nome << "\n" << lista(r);
        const leiaute::Problema &p = r.problemas.front();
        EXPECT_EQ(p.linha, c.linha) << c.nome << "\n" << lista(r);
        EXPECT_EQ(p.registro, QString::fromLatin1(c.registro)) << c.nome << "\n" << lista(r);
        EXPECT_EQ(p.campo, c.campo) << c.nome << "\n" << lista(r);
        EXPECT_TRUE(p.texto.contains(QString::fromUtf8(c.texto))) << c.nome << "\n" << lista(r);
        // Only problems at field 2 or later are required to carry a field name. Lines, whole files
        // and the record type field are exempt.
        if (c.campo > 1 && !p.texto.contains(u"campo a mais"_s)) { // a field beyond the layout has no name
            EXPECT_FALSE(p.nomeCampo.isEmpty()) << c.nome;
        }
    }
}

TEST(VerificaArquivo, EuroEAspasCurvasSaoWindows1252) {
    // Bytes 0x80 to 0x9F are characters in Windows-1252 (control codes only in Latin-1): not a problem,
    // except the five the code page leaves empty.
    const leiaute::ResultadoArquivo r = leiaute::verificaLinhas(
        TipoGeracao::AcompanhamentoMensal, u"ANL.CSV"_s,
        {u"10;02;02000;101;03052017;15052017;5001;1;ANULAÇÃO “PARCIAL” DE € 200 – ‘A MAIOR’;200,00;"_s,
         u"11;02000;101;5001;100;200,00;"_s});
    // The lines are given as decoded text without their line ends. Quotes, dashes and the euro
    // sign, all inside Windows-1252, must raise no problem, and both lines must be counted.
    EXPECT_TRUE(r.limpo()) << lista(r);
    EXPECT_EQ(r.linhas, 2);
}

TEST(VerificaArquivo, PedacosDeQualquerTamanhoDaoOMesmoResultado) {
    // The run and the archive reader hand the bytes in blocks that cut lines (and CR LF) anywhere.
    const QByteArray bytes = troca(AnlValido, "200,00;\r\n11", "200.00;\r\n11") + "99;\r\n";
    const leiaute::ResultadoArquivo inteiro = verifica(TipoGeracao::AcompanhamentoMensal, u"ANL.CSV"_s, bytes);
    ASSERT_EQ(inteiro.totalProblemas, 2) << lista(inteiro);
    // A piece size of 1 puts every CR and its LF in separate calls. The sizes 2, 3, 7 and 64 cut
    // lines and fields at varying offsets; 64 is shorter than any ANL line, so even it cuts inside
    // lines.
    for (qsizetype tamanho : {1, 2, 3, 7, 64}) {
        leiaute::VerificadorArquivo v(TipoGeracao::AcompanhamentoMensal, u"ANL.CSV"_s);
        // Pieces are fed in order. The last piece is whatever remains, through the std::min. With
        // 7, for example, every piece has 7 bytes except the final one.
        for (qsizetype i = 0; i < bytes.size(); i += tamanho) v.acrescenta(QByteArrayView(bytes).sliced(i, std::min(tamanho, bytes.size() - i)));
        // Comparing the rendered text checks the lines, fields and messages of the problems, not
        // just how many there are.
        EXPECT_EQ(lista(v.termina()), lista(inteiro)) << tamanho;
    }
}

TEST(VerificaArquivo, ArquivoQueNaoEstaEmWindows1252EIlegivel) {
    struct Caso {
        const char *nome;
        QByteArray bytes;
        const char *motivo;
    } casos[] = {
        {"UTF-8", "10;02;02000;101;03052017;15052017;5001;1;ANULA\xC3\x87\xC3\x83O PARCIAL;200,00;\r\n", "UTF-8"},
        {"UTF-8 com BOM", "\xEF\xBB\xBF" + AnlValido, "UTF-8"},
        {"UTF-16", QByteArray("\xFF\xFE" "1\0" "0\0", 6), "UTF-16"},
    };
    for (const Caso &c : casos) {
        // The ANL "accents" of the first case, C3 87 and C3 83, form valid UTF-8 sequences. That
        // is what lets the check take the file for UTF-8 instead of Windows-1252.
        const leiaute::ResultadoArquivo r = verifica(TipoGeracao::AcompanhamentoMensal, u"ANL.CSV"_s, c.bytes);
        EXPECT_TRUE(r.ilegivel) << c.nome;
        // The reason must name the encoding that was detected, so the user can tell which one to
        // convert from.
        EXPECT_TRUE(r.motivo.contains(QString::fromLatin1(c.motivo))) << c.nome << " " << r.motivo;
    }
    // Windows-1252 accents that happen to be no UTF-8 sequence stay a Windows-1252 file.
    EXPECT_FALSE(verifica(TipoGeracao::AcompanhamentoMensal, u"ANL.CSV"_s, AnlValido).ilegivel);
}

TEST(VerificaArquivo, LinhaLongaDemaisNaoEsgotaAMemoria) {
    leiaute::VerificadorArquivo v(TipoGeracao::AcompanhamentoMensal, u"ANL.CSV"_s);
    const QByteArray bloco(1 << 16, 'A');
    v.acrescenta("10;02;02000;");
    for (int i = 0; i < 40; ++i) v.acrescenta(bloco); // 2.5 MB without a line end
    v.acrescenta(";\r\n");
    v.acrescenta(AnlValido.sliced(AnlValido.indexOf("11;")));
    const leiaute::ResultadoArquivo r = v.termina();
    // All four lines are counted: the overlong first one and the three that follow it.
    EXPECT_EQ(r.linhas, 4);
    ASSERT_EQ(r.totalProblemas, 1) << lista(r);
    EXPECT_EQ(r.problemas[0].linha, 1);
    EXPECT_TRUE(r.problemas[0].texto.contains(u"não foi verificada"_s));
}

namespace {

// Writes a ZIP at `caminho`, replacing any archive already there, so tests can reuse one path.
// libzip reads the buffers only at zip_close, which is why `entradas` must outlive the whole call.
// An ASSERT that fails returns from this void function at once.
void gravaZip(const QString &caminho, const std::vector<std::pair<QString, QByteArray>> &entradas) {
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(z, nullptr);
    for (const auto &[nome, conteudo] : entradas) {
        // With freep set to 0, libzip does not take ownership of the bytes. They stay owned by the
        // caller's QByteArray.
        zip_source_t *s = zip_source_buffer(z, conteudo.constData(), zip_uint64_t(conteudo.size()), 0);
        // Names are stored flagged as UTF-8, so names that are not plain ASCII are read back as
        // written.
        ASSERT_GE(zip_file_add(z, nome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// A planning remittance that follows the layout, smallest form: every file empty or "99".
std::vector<std::pair<QString, QByteArray>> planejamentoMinimo() {
    // Every file of the planning kind, under its entry name such as LPP.CSV. It holds "99;\r\n"
    // where the layout's empty rule is Registro99, and no bytes otherwise.
    std::vector<std::pair<QString, QByteArray>> r;
    for (const leiaute::Arquivo &a : leiaute::arquivosDoTipo(TipoGeracao::InstrumentosPlanejamento))
        r.emplace_back(a.nomeArquivo(), a.vazio == leiaute::Vazio::Registro99 ? QByteArray("99;\r\n") : QByteArray());
    return r;
}

} // namespace

TEST(VerificaRemessa, ConjuntoDeArquivosENomeDoArquivoCompactado) {
    QTemporaryDir pasta;
    auto semLPP = planejamentoMinimo();
    // Taking LPP.CSV out gives the case of a file that is missing from the set.
    std::erase_if(semLPP, [](const auto &e) { return e.first == u"LPP.CSV"_s; });
    auto comSobra = planejamentoMinimo();
    // EMP.CSV belongs to the monthly kind, so inside a planning archive it is a file that is not
    // part of the set.
    comSobra.emplace_back(u"EMP.CSV"_s, QByteArray("99;\r\n"));
    auto repetido = planejamentoMinimo();
    // An entry under a subfolder inside the archive still counts by its last name part. So it
    // repeats the ORGAO.CSV that is already present.
    repetido.emplace_back(u"OUTRA/ORGAO.CSV"_s, QByteArray("99;\r\n"));
    struct Caso {
        const char *nome;
        const char *arquivo;
        std::vector<std::pair<QString, QByteArray>> entradas;
        const char *problema; // empty: clean
    } casos[] = {
        {"completa", "IP_01338_2017.ZIP", planejamentoMinimo(), ""},
        {"ambiente de teste", "IP_F0043_2017.ZIP", planejamentoMinimo(), ""},
        {"arquivo ausente", "IP_01338_2017.ZIP", semLPP, "IP_01338_2017.ZIP: falta o arquivo LPP.CSV"},
        {"arquivo de outro tipo", "IP_01338_2017.ZIP", comSobra, "EMP.CSV: arquivo que não faz parte"},
        {"arquivo repetido", "IP_01338_2017.ZIP", repetido, "ORGAO.CSV: arquivo repetido"},
        {"nome fora do padrão", "IP_1338_2017.ZIP", planejamentoMinimo(), "não segue o padrão"},
    };
    for (const Caso &c : casos) {
        // The archive's name matters to the check. Its prefix gives the kind, and the rest must
        // follow the pattern.
        const QString zip = pasta.filePath(QString::fromLatin1(c.arquivo));
        gravaZip(zip, c.entradas);
        const leiaute::ResultadoRemessa r = leiaute::verificaRemessa(zip);
        QFile::remove(zip);
        ASSERT_FALSE(r.ilegivel) << c.nome << " " << r.motivo;
        // The kind is read from the "IP" prefix. It is found even when the municipality part
        // breaks the pattern, as in "IP_1338_2017".
        ASSERT_EQ(r.tipo, TipoGeracao::InstrumentosPlanejamento) << c.nome;
        // Problems of the remittance and problems of each of its files are gathered into one text,
        // so the case's message can be found wherever it was reported.
        std::string todos;
        for (const leiaute::Problema &p : r.problemas) todos += p.descricao().toStdString() + "\n";
        for (const leiaute::ResultadoArquivo &a : r.arquivos) todos += lista(a);
        // An empty expected message means a clean remittance, with exit code 0. Otherwise the exit
        // code is 1 and there is exactly one remittance-level problem.
        if (!*c.problema) {
            EXPECT_EQ(r.codigoSaida(), 0) << c.nome << "\n" << todos;
        } else {
            EXPECT_EQ(r.codigoSaida(), 1) << c.nome;
            EXPECT_EQ(r.problemas.size(), 1u) << c.nome << "\n" << todos;
            EXPECT_NE(todos.find(c.problema), std::string::npos) << c.nome << "\n" << todos;
        }
    }
}

TEST(VerificaRemessa, NomeDoArquivoCompactadoDeCadaTipo) {
    // The names the run gives its archives (normal and test environment) are the names the check accepts,
    // and each name tells its kind.
    for (TipoGeracao t : Tipos)
        for (bool teste : {false, true}) {
            const QString nome = listas::nomeArquivoZip(t, u"1338 - ABADIA DOS DOURADOS"_s, u"02"_s, u"05"_s, u"2017"_s, teste,
                                                        u"F0043"_s, u"01"_s) +
                                 u".ZIP"_s;
            EXPECT_TRUE(leiaute::nomeDoArquivoZipValido(t, nome)) << nome;
            EXPECT_EQ(leiaute::tipoPeloNomeDoArquivoZip(nome), t) << nome;
        }
    struct Caso {
        TipoGeracao tipo;
        const char *nome;
    } invalidos[] = {
        {TipoGeracao::AcompanhamentoMensal, "AM_01338_02_14_2017.ZIP"},  // month 14
        {TipoGeracao::AcompanhamentoMensal, "AM_1338_02_05_2017.ZIP"},   // municipality without its "0"
        {TipoGeracao::AcompanhamentoMensal, "AM_01338_05_2017.ZIP"},     // no organ
        {TipoGeracao::DemonstracoesContabeis, "DCASP_ISOLADO_01338_02_05_2017.ZIP"}, // the statements have no month
        {TipoGeracao::InstrumentosPlanejamento, "IP_01338_2017.RAR"},
    };
    // Each of these names must be refused for its own kind.
    for (const Caso &c : invalidos) EXPECT_FALSE(leiaute::nomeDoArquivoZipValido(c.tipo, QString::fromLatin1(c.nome))) << c.nome;
}

TEST(VerificaRemessa, IlegivelSaiComDoisEMensagem) {
    QTemporaryDir pasta;
    const QString danificado = pasta.filePath(u"AM_01338_02_05_2017.ZIP"_s);
    {
        QFile f(danificado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The text starts with the ZIP local header signature but holds no archive behind it. The
        // check must look past that signature before it accepts a file.
        f.write("PK\x03\x04 isto não é um arquivo compactado inteiro");
    }
    const QString texto = pasta.filePath(u"IP_01338_2017.ZIP"_s);
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A plain "99;" file given a .ZIP name must be reported as no archive, not read as a CSV.
        f.write("99;\r\n");
    }
    // An archive whose entry's data were damaged after it was written: the directory is whole, the CRC not.
    const QString corrompido = pasta.filePath(u"AIP_01338_2017.ZIP"_s);
    QByteArray aleatorio;
    // A fixed linear congruential sequence of capital letters: every run writes the same 8000
    // bytes. Letters in no pattern compress poorly, so the deflated data fills most of the
    // archive.
    for (unsigned x = 12345; aleatorio.size() < 8000;) aleatorio += char('A' + ((x = x * 1103515245u + 12345u) >> 16) % 26);
    gravaZip(corrompido, {{u"IDE.CSV"_s, aleatorio}});
    {
        QFile f(corrompido);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray b = f.readAll();
        const qsizetype i = b.size() / 2; // inside the deflated data of the only entry
        // XOR with 0x55 is sure to change both bytes. The central directory stays whole, but
        // reading the entry fails its CRC or its inflation.
        b[i] = char(b[i] ^ 0x55);
        b[i + 1] = char(b[i + 1] ^ 0x55);
        // The archive is rewritten in place at the same length, so only the two bytes differ.
        f.seek(0);
        f.write(b);
    }
    struct Caso {
        const char *nome;
        QString caminho;
        const char *mensagem;
    } casos[] = {
        {"danificado", danificado, "não é um arquivo compactado ZIP válido"},
        {"não é ZIP", texto, "não é um arquivo compactado ZIP válido"},
        {"dados corrompidos", corrompido, "ZIP danificado"},
        {"caminho inexistente", pasta.filePath(u"nada"_s), "não existe"},
    };
    for (const Caso &c : casos) {
        const leiaute::ResultadoRemessa r = leiaute::verificaRemessa(c.caminho);
        // Exit code 2 marks a remittance that could not be read at all, apart from code 1 for one
        // that was read and has problems.
        EXPECT_EQ(r.codigoSaida(), 2) << c.nome;
        QString motivo = r.motivo;
        // Damaged entry data shows up in the file's result, not the archive's. Both reasons are
        // searched for the expected message.
        for (const leiaute::ResultadoArquivo &a : r.arquivos) motivo += a.motivo;
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.mensagem))) << c.nome << ": " << motivo;
    }
}

namespace {

// A device of `total` NUL bytes made as they are read, counting what was read.
class Nulos : public QIODevice {
public:
    // The device opens itself, so it can be read as soon as it is built.
    explicit Nulos(qint64 total) : total_(total) { open(QIODevice::ReadOnly); }
    qint64 lidos = 0;
    // Being sequential, the device has no size to look at. The reader must pull data piece by
    // piece, as from a pipe.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *dados, qint64 maximo) override {
        // Gives at most what is left of `total_`, and 0 once everything has been read, which the
        // reader sees as the end of the data.
        const qint64 n = std::min(maximo, total_ - lidos);
        std::memset(dados, 0, size_t(n));
        lidos += n;
        return n;
    }
    // Writing is refused; the device only reads.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 total_;
};

} // namespace

// A NUL byte makes the file unreadable at once: the rest of it is never read (a 3 GB file of NULs, an
// endless device), and a path that is no regular file is not opened at all (a device never ends, a pipe
// blocks the opening).
TEST(VerificaArquivo, LeituraParaNoPrimeiroNulEEmArquivoQueNaoEComum) {
    // A 1 GiB device of NULs.
    Nulos nulos(qint64(1) << 30);
    const leiaute::ResultadoArquivo r = leiaute::verificaArquivo(TipoGeracao::InstrumentosPlanejamento, u"IDE.CSV"_s, nulos);
    EXPECT_TRUE(r.ilegivel);
    EXPECT_TRUE(r.motivo.contains(u"bytes nulos"_s)) << r.motivo;
    // The check must stop within the first 64 KiB (1 << 16 bytes), so it gives up at the first
    // block that holds a NUL.
    EXPECT_LE(nulos.lidos, qint64(1) << 16);

    QTemporaryDir pasta;
    // A folder holding the smallest planning remittance, checked as a remittance in its own right.
    const QString remessa = pasta.filePath(u"INSTR_PLAN"_s);
    ASSERT_TRUE(QDir().mkpath(remessa));
    for (const auto &[nome, conteudo] : planejamentoMinimo()) {
        QFile f(QDir(remessa).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    const QString ide = QDir(remessa).filePath(u"IDE.CSV"_s);
    const QString lpp = QDir(remessa).filePath(u"LPP.CSV"_s);
    QFile::remove(ide);
    // IDE.CSV becomes a symbolic link to a device that never ends.
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, ide));
    QFile::remove(lpp);
    // Opening a FIFO for reading blocks until a writer shows up. Opening LPP.CSV would therefore
    // hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(lpp).constData(), 0600), 0);
    const QString zip = pasta.filePath(u"IP_01338_2017.ZIP"_s);
    // The archive path itself is also a link to the same device.
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, zip));

    // Checked alone, each special path yields one unreadable file result and exit code 2, without
    // ever being opened.
    for (const QString &arquivo : {ide, lpp}) {
        const leiaute::ResultadoRemessa r1 = leiaute::verificaRemessa(arquivo);
        ASSERT_EQ(r1.arquivos.size(), 1u) << arquivo;
        EXPECT_TRUE(r1.arquivos[0].ilegivel) << arquivo;
        EXPECT_TRUE(r1.arquivos[0].motivo.contains(u"não é um arquivo comum"_s)) << r1.arquivos[0].motivo;
        EXPECT_EQ(r1.codigoSaida(), 2);
    }
    const leiaute::ResultadoRemessa r2 = leiaute::verificaRemessa(remessa);
    EXPECT_EQ(r2.codigoSaida(), 2);
    QStringList ilegiveis;
    for (const leiaute::ResultadoArquivo &a : r2.arquivos)
        if (a.ilegivel) ilegiveis << a.arquivo;
    // In the folder, exactly the two special files are unreadable. The other files of the
    // remittance are not marked unreadable.
    EXPECT_EQ(ilegiveis, (QStringList{u"IDE.CSV"_s, u"LPP.CSV"_s}));
    // An archive path that is no regular file makes the whole remittance unreadable.
    const leiaute::ResultadoRemessa r3 = leiaute::verificaRemessa(zip);
    EXPECT_TRUE(r3.ilegivel);
    EXPECT_TRUE(r3.motivo.contains(u"não é um arquivo comum"_s)) << r3.motivo;
}

// Entries whose names would unpack outside the folder ("../IDE.CSV", "/x/EMP.CSV") are no remittance of
// the court's: each is named and not taken for the file of its last name part. Two entries of one name
// get our own message, not the ZIP library's.
TEST(VerificaRemessa, EntradasQueSaemDaPastaOuRepetidasSaoNomeadas) {
    QTemporaryDir pasta;
    const QString zip = pasta.filePath(u"IP_01338_2017.ZIP"_s);
    // The minimal remittance with its LPP.CSV entry renamed to `nome`.
    const auto comNome = [](const QString &nome) {
        auto r = planejamentoMinimo();
        for (auto &e : r)
            if (e.first == u"LPP.CSV"_s) e.first = nome;
        return r;
    };
    struct Caso {
        QString entrada;
        QString problema;
    } casos[] = {
        {u"../LPP.CSV"_s, u"a entrada \"../LPP.CSV\" tem um nome que sai da pasta da remessa"_s},
        {u"/x/LPP.CSV"_s, u"a entrada \"/x/LPP.CSV\" tem um nome que sai da pasta da remessa"_s},
        {u"..\\LPP.CSV"_s, u"a entrada \"..\\LPP.CSV\" tem um nome que sai da pasta da remessa"_s},
        {u"C:/x/LPP.CSV"_s, u"a entrada \"C:/x/LPP.CSV\" tem um nome que sai da pasta da remessa"_s},
        {u"A/../../LPP.CSV"_s, u"a entrada \"A/../../LPP.CSV\" tem um nome que sai da pasta da remessa"_s},
    };
    for (const Caso &c : casos) {
        // The same archive path is rewritten for each case, since gravaZip truncates it.
        gravaZip(zip, comNome(c.entrada));
        const leiaute::ResultadoRemessa r = leiaute::verificaRemessa(zip);
        ASSERT_FALSE(r.ilegivel) << c.entrada << " " << r.motivo;
        EXPECT_EQ(r.codigoSaida(), 1) << c.entrada;
        QStringList todos;
        for (const leiaute::Problema &p : r.problemas) todos << p.descricao();
        // A match on part of a line is enough. The entry must be named as leaving the folder, and
        // LPP.CSV must still be missing, which shows the entry was not taken for it.
        EXPECT_FALSE(todos.filter(c.problema).isEmpty()) << todos.join(u'\n');
        EXPECT_FALSE(todos.filter(u"falta o arquivo LPP.CSV"_s).isEmpty()) << todos.join(u'\n');
    }

    // Two entries "LPP.CSV": the second written as "LPP.CSW" and renamed in the archive's bytes.
    auto duplicado = planejamentoMinimo();
    // "LPP.CSW" has the same length as "LPP.CSV". Renaming it in the bytes keeps every offset and
    // name length valid, whereas libzip would not add a second entry under a name already in the
    // archive.
    duplicado.emplace_back(u"LPP.CSW"_s, QByteArray("99;\r\n"));
    gravaZip(zip, duplicado);
    {
        QFile f(zip);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // The name is stored twice: once in the local header and once in the central directory.
        // Both copies must change.
        ASSERT_EQ(bytes.count("LPP.CSW"), 2); // local header and central directory
        bytes.replace("LPP.CSW", "LPP.CSV");
        f.seek(0);
        f.write(bytes);
    }
    const leiaute::ResultadoRemessa r = leiaute::verificaRemessa(zip);
    ASSERT_FALSE(r.ilegivel) << r.motivo;
    EXPECT_EQ(r.codigoSaida(), 1);
    QStringList todos;
    for (const leiaute::Problema &p : r.problemas) todos << p.descricao();
    // Exactly one problem, in the check's own wording. No file is reported missing, since LPP.CSV
    // is now present.
    EXPECT_EQ(todos, QStringList{u"IP_01338_2017.ZIP: a entrada \"LPP.CSV\" aparece mais de uma vez no arquivo compactado"_s});
}
