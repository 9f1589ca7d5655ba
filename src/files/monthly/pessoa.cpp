// PESSOA: the natural and legal persons (suppliers, creditors) registered or changed in the month, one
// record 10 each. A person registered in the month is sent as kind "1" even when it was also changed in
// the month; one only changed is sent as kind "2" with the justification "ATUALIZACAO". A foreign person
// (CODTIP '03') has no CPF or CNPJ: its supplier code is its document and no check applies to it.
//
// The court keeps one person per document: two supplier rows with the same CPF or CNPJ (the suite allows
// them, stored with or without punctuation) are sent once, under the name of the first row with that
// document, as kind "1" when either was registered in the month.

#include "engine/documento.h"
#include "engine/gerador.h"
#include "files/monthly/despesa_comum.h"

#include <QSet>

using despesa::textoEm;

namespace {

// Parameters: first and last day (registered); first and last day (changed), first and last day (not
// registered). Ordered by the document, kind "1" before kind "2" of the same document.
const char *const SqlPessoas =
    "select case f.CODTIP when '02' then '1' when '01' then '2' else '3' end as TIPODOCUMENTO,"
    " case when f.CODTIP in ('01', '02') then f.INSMF else cast(f.CODIF as varchar(18)) end as NRODOCUMENTO,"
    " case when f.CODTIP in ('01', '02') then (select first 1 g.NOME from DESFOR g where g.INSMF = f.INSMF order by g.CODIF)"
    "  else f.NOME end as NOME,"
    " f.CODIF, cast('1' as varchar(1)) as TIPOCADASTRO"
    " from DESFOR f where f.CODTIP in ('01', '02', '03') and f.DTCAD between ? and ?"
    " union"
    " select case f.CODTIP when '02' then '1' when '01' then '2' else '3' end,"
    " case when f.CODTIP in ('01', '02') then f.INSMF else cast(f.CODIF as varchar(18)) end,"
    " case when f.CODTIP in ('01', '02') then (select first 1 g.NOME from DESFOR g where g.INSMF = f.INSMF order by g.CODIF)"
    "  else f.NOME end,"
    " f.CODIF, cast('2' as varchar(1))"
    " from DESFOR f where f.CODTIP in ('01', '02', '03') and f.DT_ALTERAR between ? and ?"
    " and (f.DTCAD is null or f.DTCAD not between ? and ?)"
    " order by 2, 5, 4";

} // namespace

void TdmGera2017::geraPESSOA() {
    if (!abreArquivo()) return;

    const Valor inicio(ctx.inicio), fim(ctx.fim);
    abreConsulta(QString::fromLatin1(SqlPessoas), CdsAux, {inicio, fim, inicio, fim, inicio, fim});

    // A CPF or CNPJ is one person whatever punctuation its rows store it with: the key is its kind and
    // digits. It is new ("1") when any of its rows was registered in the month, wherever that row falls
    // in the order of the stored texts (the same CNPJ stored with and without punctuation sorts apart).
    const int cTipoDocumento = CdsAux.campo(QStringLiteral("TIPODOCUMENTO")), cDocumento = CdsAux.campo(QStringLiteral("NRODOCUMENTO")),
              cTipoCadastro = CdsAux.campo(QStringLiteral("TIPOCADASTRO"));
    const auto chaveEm = [&](int l) {
        const QString tipoDocumento = textoEm(CdsAux, l, cTipoDocumento);
        const QString documento = somenteNumeros(textoEm(CdsAux, l, cDocumento));
        return tipoDocumento != u"3" && !documento.isEmpty() ? tipoDocumento + u':' + documento : QString();
    };
    QSet<QString> novos;
    for (int l = 0; l < CdsAux.quantidade(); ++l)
        if (textoEm(CdsAux, l, cTipoCadastro) == u"1")
            if (const QString chave = chaveEm(l); !chave.isEmpty()) novos.insert(chave);

    QSet<QString> enviados;
    for (; !CdsAux.eof(); proximoRegistro()) {
        const QString tipoDocumento = CdsAux.texto(QStringLiteral("TIPODOCUMENTO"));
        const QString documento = somenteNumeros(CdsAux.texto(QStringLiteral("NRODOCUMENTO")));
        const QString chave = chaveEm(CdsAux.posicao());
        if (!chave.isEmpty()) {
            if (enviados.contains(chave)) continue;
            enviados.insert(chave);
        }
        const QString tipoCadastro = novos.contains(chave) ? QStringLiteral("1") : CdsAux.texto(QStringLiteral("TIPOCADASTRO"));
        const QString nome = removeQuebras(removeAcentos(CdsAux.texto(QStringLiteral("NOME")))).toUpper();
        const bool valido = tipoDocumento == u"1"   ? validaCPF(documento)
                            : tipoDocumento == u"2" ? validaCNPJ(documento)
                                                    : true;
        if (!valido)
            registraErro(QStringLiteral("Número do Documento"),
                         QStringLiteral("Número do documento inválido para o Fornecedor ") + CdsAux.texto(QStringLiteral("CODIF")) +
                             QStringLiteral(" - ") + nome + u'.',
                         false, QStringLiteral("SICOM-MG > CONFIGURAÇÕES > FORNECEDORES"));

        gravaLinha(Registro()
                       .TF(2, "10")
                       .TF(1, tipoDocumento)
                       .ST(14, documento)
                       .ST(120, nome)
                       .TF(1, tipoCadastro)
                       .ST(100, tipoCadastro == u"2" ? QStringLiteral("ATUALIZACAO") : QString()));
    }
    fechaArquivo();
}
