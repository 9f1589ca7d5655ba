/*
 * Maps a deduction's kind code, and for kind "95" its revenue nature, to a fixed upper-case
 * description through two static lookup tables built on the first call. It also logs a
 * non-blocking error for a deduction row that has no court code. The two functions share no state
 * and can be called in any order.
 */
#include "files/monthly/receita_comum.h"

#include "engine/gerador.h"

#include <QHash>

namespace receita {

QString descricaoDeducao(const QString &identDeducao, const QString &natureza) {
    static const QHash<QString, QString> porTipo = {
        {QStringLiteral("90"), QStringLiteral("DEDUÇÕES DA RECEITA")},
        {QStringLiteral("91"), QStringLiteral("RENÚNCIA")},
        {QStringLiteral("92"), QStringLiteral("RESTITUIÇÕES")},
        {QStringLiteral("93"), QStringLiteral("DESCONTOS CONCEDIDOS")},
        {QStringLiteral("96"), QStringLiteral("COMPENSAÇÕES")},
        {QStringLiteral("98"), QStringLiteral("RETIFICAÇÕES")},
        {QStringLiteral("99"), QStringLiteral("OUTRAS DEDUÇÕES")},
    };
    static const QHash<QString, QString> fundeb = {
        {QStringLiteral("11120101"), QStringLiteral("DEDUÇÃO DE RECEITA PARA FORMAÇÃO DO FUNDEB – ITR – MUNICÍPIOS CONVENIADOS")},
        {QStringLiteral("17210100"), QStringLiteral("DEDUÇÃO DAS RECEITAS DE TRANSFERÊNCIAS DA UNIÃO")},
        {QStringLiteral("17210102"), QStringLiteral("DEDUÇÃO DE RECEITA PARA FORMAÇÃO DO FUNDEB - FPM")},
        {QStringLiteral("17210105"), QStringLiteral("DEDUÇÃO DE RECEITA PARA FORMAÇÃO DO FUNDEB - ITR")},
        {QStringLiteral("17213600"), QStringLiteral("DEDUÇÃO DE RECEITA PARA FORMAÇÃO DO FUNDEB - ICMS DESONERAÇÃO – LC N° 87/96")},
        {QStringLiteral("17220100"), QStringLiteral("DEDUÇÃO DAS RECEITAS DE TRANSFERÊNCIA DOS ESTADOS")},
        {QStringLiteral("17220101"), QStringLiteral("DEDUÇÃO DE RECEITA PARA FORMAÇÃO DO FUNDEB - ICMS")},
        {QStringLiteral("17220102"), QStringLiteral("DEDUÇÃO DE RECEITA PARA FORMAÇÃO DO FUNDEB - IPVA")},
        {QStringLiteral("17220104"), QStringLiteral("DEDUÇÃO DE RECEITA PARA FORMAÇÃO DO FUNDEB - IPI SOBRE EXPORTAÇÃO")},
    };
    // Kind "95" is looked up by nature instead of by kind. Any key missing from either table (kind
    // "94", or a nature not listed under FUNDEB) gives the default-constructed empty QString from
    // QHash::value.
    if (identDeducao == u"95") return fundeb.value(natureza);
    return porTipo.value(identDeducao);
}

void registraDeducaoSemCodigo(TdmGera2017 &gerador) {
    // The error names the field, the finding and the screen where the code is filled in. The false
    // flag is passed straight to registraErro.
    gerador.registraErro(QStringLiteral("CÓDIGO DA DEDUÇÃO DA RECEITA DO SICOM-MG"), QStringLiteral("NÃO INFORMADO."), false,
                         QStringLiteral("INFORMAR EM MÓDULO GERADOR > CONTAS > DEDUÇÕES DA RECEITA."));
}

} // namespace receita
