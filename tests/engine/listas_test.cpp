/*
 * Tests the fixed lists in engine/listas and the ListaArquivos check-list built on them. The lists
 * covered are the municipality items and their codes, the generation kinds with their file titles,
 * folders and switches, the months and LRF options, zip names, group matching and vetoed titles.
 * The two helpers turn a municipality name back into its item and the checked rows into SICOM
 * names, so expectations can be short name lists. Check-list tests call mudaTipo first, because it
 * loads the rows, then clicaTodos or clicaGrupo, and check the marks and the grupos flags after
 * each step.
 */
#include "engine/listas.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace listas;
using namespace Qt::StringLiterals;

namespace {

// Scans every item linearly and compares the text after the first " - " (indexOf plus its three
// characters). It returns an empty QString when no name matches, so a failed lookup shows up as an
// inequality with the expected item.
QString itemDoMunicipio(const QString &nome) {
    for (const QString &item : itensMunicipio())
        if (item.mid(item.indexOf(u" - ") + 3) == nome) return item;
    return {};
}

// The SICOM name of a check-list title: the second word ("4.05 PAREC - ..." gives "PAREC").
QString nomeSicom(const QString &titulo) { return titulo.section(u' ', 1, 1); }

// Keeps check-list order, so each expected list below is written in the order of the kind's
// titles.
QStringList marcados(const ListaArquivos &lista) {
    QStringList nomes;
    for (const ItemArquivo &item : lista.itens)
        if (item.marcado) nomes << nomeSicom(item.texto);
    return nomes;
}

} // namespace

// codigoMunicipio takes a position in the list, not a code. Sampled positions fix both the text
// and the order, the first and last two included.
TEST(ListasMunicipios, OitocentosECinquentaETresItensComCodigosDoTribunal) {
    const QStringList &itens = itensMunicipio();
    ASSERT_EQ(itens.size(), 853);

    struct Caso {
        int posicao;
        const char16_t *item;
    };
    const Caso casos[] = {
        {0, u"1338 - ABADIA DOS DOURADOS"}, {1, u"1339 - ABAETÉ"},       {2, u"1340 - ABRE CAMPO"},
        {65, u"1403 - BELO HORIZONTE"},     {418, u"1756 - JUIZ DE FORA"}, {824, u"2162 - UBERLÂNDIA"},
        {851, u"2189 - VOLTA GRANDE"},      {852, u"3563 - WENCESLAU BRAZ"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(itens[c.posicao], QString::fromUtf16(c.item)) << c.posicao;
        // section(' ', 0, 0) keeps the text before the first blank: "1403 - BELO HORIZONTE" gives
        // "1403", so the position's code must equal 1403.
        EXPECT_EQ(codigoMunicipio(c.posicao), QString::fromUtf16(c.item).section(u' ', 0, 0).toInt());
    }
    // Both neighbours of the valid range, 0 to 852, return -1 instead of an optional.
    EXPECT_EQ(codigoMunicipio(-1), -1);
    EXPECT_EQ(codigoMunicipio(853), -1);

    // 853 inserts leaving 853 distinct values proves no two positions return the same code.
    QSet<int> codigos;
    for (int i = 0; i < itens.size(); ++i) codigos.insert(codigoMunicipio(i));
    EXPECT_EQ(codigos.size(), 853) << "two municipalities share a court code";
}

// These items carry codes that break the rising sequence of their neighbours, so a lookup by
// position order alone would give them the wrong code.
TEST(ListasMunicipios, ExcecoesTemCodigoProprio) {
    struct Caso {
        const char16_t *nome;
        const char16_t *item;
    };
    const Caso casos[] = {
        {u"BOA ESPERANÇA", u"814 - BOA ESPERANÇA"},
        {u"ANTÔNIO CARLOS", u"4372 - ANTÔNIO CARLOS"},
        {u"PRESIDENTE JUSCELINO", u"1271 - PRESIDENTE JUSCELINO"},
        {u"SANTA LUZIA", u"1284 - SANTA LUZIA"},
        {u"SÃO TIAGO", u"2101 - SÃO TIAGO"},
        {u"SÃO THOMÉ DAS LETRAS", u"2103 - SÃO THOMÉ DAS LETRAS"},
        {u"RIACHINHO", u"5480 - RIACHINHO"},
    };
    for (const Caso &c : casos) EXPECT_EQ(itemDoMunicipio(QString::fromUtf16(c.nome)), QString::fromUtf16(c.item));

    const QString boaEsperanca = itemDoMunicipio(QStringLiteral("BOA ESPERANÇA"));
    // The item's code is its first four characters, so a three-digit code keeps its trailing
    // blank: "814 - ..." gives "814 ".
    EXPECT_EQ(codigoDoItemMunicipio(boaEsperanca), QStringLiteral("814 "));
    // posicaoDoMunicipio maps a code back to a position and is dereferenced without a check here,
    // so this line relies on 814 being found.
    EXPECT_EQ(itensMunicipio().at(*posicaoDoMunicipio(814)), boaEsperanca);
    EXPECT_EQ(posicaoDoMunicipio(1338), 0);
    EXPECT_EQ(posicaoDoMunicipio(3563), 852);
    // 1413 would be BOA ESPERANÇA's position code; no municipality has it.
    EXPECT_FALSE(posicaoDoMunicipio(1413).has_value());
    EXPECT_FALSE(posicaoDoMunicipio(9999).has_value());
}

// For each kind, the test checks the position and word round trips, the list size with its first
// and last titles, the folder, and the month, LRF and group switches.
TEST(ListasTipos, NomesArquivosEPastas) {
    EXPECT_EQ(itensTipo(), (QStringList{u"INSTRUMENTOS DE PLANEJAMENTO"_s, u"INCLUSÃO DE PROGRAMAS"_s,
                                        u"ACOMPANHAMENTO MENSAL"_s, u"BALANCETE CONTÁBIL"_s,
                                        u"DEMONSTRAÇÕES CONTÁBEIS"_s}));
    struct Caso {
        TipoGeracao tipo;
        qsizetype itens;
        const char16_t *ultimo;
        const char *subpasta;
        bool mes;
        const char *palavra;
    };
    const Caso casos[] = {
        {TipoGeracao::InstrumentosPlanejamento, 14, u"4.14 CONSID – Considerações", "INSTR_PLAN/", false, "planejamento"},
        {TipoGeracao::InclusaoProgramas, 5, u"4.05 CONSID - Considerações", "INCL_PROG/", true, "inclusao"},
        {TipoGeracao::AcompanhamentoMensal, 43, u"4.43 CONSID – Considerações (Novo)", "ACOMP_MENS/", true, "mensal"},
        {TipoGeracao::BalanceteContabil, 4, u"4.04 CONSID – Considerações", "BALANCETE/", true, "balancete"},
        {TipoGeracao::DemonstracoesContabeis, 6, u"4.06 DFC - Demonstração dos Fluxos de Caixa", "DEMO_CONTABEIS/",
         false, "dcasp"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(nomeTipo(c.tipo).toStdString());
        EXPECT_EQ(tipoPorPosicao(posicaoDoTipo(c.tipo)), c.tipo);
        EXPECT_EQ(tipoPorPalavra(QString::fromLatin1(c.palavra)), c.tipo);
        const QStringList &itens = itensArquivos(c.tipo);
        ASSERT_EQ(itens.size(), c.itens);
        EXPECT_EQ(itens.first(), QStringLiteral("4.01 IDE - Identificação da Remessa"));
        EXPECT_EQ(itens.last(), QString::fromUtf16(c.ultimo));
        EXPECT_EQ(subpasta(c.tipo), QLatin1String(c.subpasta));
        // caminhoCSV joins base and subfolder with exactly one slash, whether or not the base
        // already ends in one.
        EXPECT_EQ(caminhoCSV(QStringLiteral("/dados/sicom"), c.tipo), "/dados/sicom/" + QLatin1String(c.subpasta));
        EXPECT_EQ(caminhoCSV(QStringLiteral("/dados/sicom/"), c.tipo), "/dados/sicom/" + QLatin1String(c.subpasta));
        // For every kind, mesAtivo and lrfAtivo are opposites. Only AcompanhamentoMensal has
        // groups.
        EXPECT_EQ(mesAtivo(c.tipo), c.mes);
        EXPECT_EQ(lrfAtivo(c.tipo), !c.mes);
        EXPECT_EQ(temGrupos(c.tipo), c.tipo == TipoGeracao::AcompanhamentoMensal);
    }
    // Valid positions are 0 to 4. With no kind, the month switch is off and LRF is on, the same
    // state ListaArquivos shows after mudaTipo(std::nullopt).
    EXPECT_FALSE(tipoPorPosicao(-1).has_value());
    EXPECT_FALSE(tipoPorPosicao(5).has_value());
    EXPECT_FALSE(tipoPorPalavra(u"anual").has_value());
    EXPECT_FALSE(mesAtivo(std::nullopt));
    EXPECT_TRUE(lrfAtivo(std::nullopt));
}

TEST(ListasTipos, ListaMensalComTravessoesESupdef) {
    const QStringList &mensal = itensArquivos(TipoGeracao::AcompanhamentoMensal);
    // The en dash (U+2013) is part of some titles; a hyphen there would be another text.
    EXPECT_EQ(mensal[1], QStringLiteral("4.02 PESSOA \u2013 Pessoas Físicas e Jurídicas (Novo)"));
    EXPECT_EQ(mensal[4], QStringLiteral("4.05 PAREC - Previsão Atualizada da Receita"));
    EXPECT_EQ(mensal[38], QStringLiteral("4.39 DCLRF - Dados Complementares à LRF"));
    EXPECT_EQ(mensal[39], QStringLiteral("4.40 SUPDEF - Superavit ou Deficit Financeiro do Exercicio Anterior"));
    EXPECT_EQ(mensal[40], QStringLiteral("4.41 CRONEM \u2013 Cronograma de Execução Mensal de Desembolso"));
    // The run finds an item by its first four characters: they must not repeat within a kind.
    for (int t = 0; t < QuantidadeTipos; ++t) {
        QSet<QString> prefixos;
        // left(4) takes text such as "4.05", and a set as large as the list means no prefix
        // repeats. The dereference relies on every t below QuantidadeTipos giving a kind.
        for (const QString &item : itensArquivos(*tipoPorPosicao(t))) prefixos.insert(item.left(4));
        EXPECT_EQ(prefixos.size(), itensArquivos(*tipoPorPosicao(t)).size());
    }
}

// Thirteen entries, the last being the closing period. posicaoDoMes takes the two-digit text and
// returns a zero-based position: "05" gives 4, while "14" and an empty text give no value.
TEST(ListasMeses, MesesELRF) {
    const QStringList &meses = itensMes();
    ASSERT_EQ(meses.size(), 13);
    EXPECT_EQ(meses[0], QStringLiteral("01 - JANEIRO"));
    EXPECT_EQ(meses[2], QStringLiteral("03 - MARÇO"));
    EXPECT_EQ(meses[11], QStringLiteral("12 - DEZEMBRO"));
    EXPECT_EQ(meses[12], QStringLiteral("13 - ENCERRAMENTO"));
    EXPECT_EQ(posicaoDoMes(u"05"), 4);
    EXPECT_EQ(posicaoDoMes(u"13"), 12);
    EXPECT_FALSE(posicaoDoMes(u"14").has_value());
    EXPECT_FALSE(posicaoDoMes(u"").has_value());
    EXPECT_EQ(itensLRF(), (QStringList{u"1 - SEMESTRAL"_s, u"2 - NÃO SEMESTRAL"_s}));
}

// In a normal name the code is a zero plus the item's first four characters ("01338"). The test
// name puts "F0043" in that place and "01" where the normal name has "02": AM gives
// "AM_01338_02_05_2017" and "AM_F0043_01_05_2017".
TEST(ListasArquivoZip, NomePorTipoEAmbiente) {
    const QString abadia = QStringLiteral("1338 - ABADIA DOS DOURADOS");
    struct Caso {
        TipoGeracao tipo;
        const char *normal;
        const char *teste;
    };
    const Caso casos[] = {
        {TipoGeracao::InstrumentosPlanejamento, "IP_01338_2017", "IP_F0043_2017"},
        {TipoGeracao::InclusaoProgramas, "AIP_01338_2017", "AIP_F0043_2017"},
        {TipoGeracao::AcompanhamentoMensal, "AM_01338_02_05_2017", "AM_F0043_01_05_2017"},
        {TipoGeracao::BalanceteContabil, "BALANCETE_01338_02_05_2017", "BALANCETE_F0043_01_05_2017"},
        {TipoGeracao::DemonstracoesContabeis, "DCASP_ISOLADO_01338_02_2017", "DCASP_ISOLADO_F0043_01_2017"},
    };
    for (const Caso &c : casos) {
        const auto nome = [&](bool teste) {
            // Only the test flag varies, so each case compares the two names built from the same
            // arguments.
            return nomeArquivoZip(c.tipo, abadia, u"02"_s, u"05"_s, u"2017"_s, teste, u"F0043"_s, u"01"_s);
        };
        EXPECT_EQ(nome(false), QLatin1String(c.normal));
        EXPECT_EQ(nome(true), QLatin1String(c.teste));
    }
    // BOA ESPERANÇA's three-digit code keeps the blank of its first four characters.
    EXPECT_EQ(nomeArquivoZip(TipoGeracao::AcompanhamentoMensal, u"814 - BOA ESPERANÇA"_s, u"02"_s, u"13"_s,
                             u"2017"_s, false, u"F0043"_s, u"01"_s),
              QStringLiteral("AM_0814 _02_13_2017"));
}

// Membership is a case-sensitive substring search on the group's names. "REC" matches inside
// "PAREC", while lower-case "emp" fails although "EMP" is a Contabilidade name.
TEST(ListasGrupos, CorrespondenciaPorSubstringComCaixa) {
    struct Caso {
        const char16_t *item;
        Grupo grupo;
        bool pertence;
    };
    const Caso casos[] = {
        {u"4.06 REC - Detalhamento das Receitas do Mês", Grupo::Contabilidade, true},
        {u"4.05 PAREC - Previsão Atualizada da Receita", Grupo::Contabilidade, true}, // "REC" inside "PAREC"
        {u"4.01 IDE - Identificação da Remessa", Grupo::Contabilidade, false},
        {u"4.24 EMP - Detalhamento dos Empenhos do Mês", Grupo::Contabilidade, true},
        {u"4.99 emp - minúsculas", Grupo::Contabilidade, false},
        {u"4.40 SUPDEF - Superavit ou Deficit Financeiro do Exercicio Anterior", Grupo::Contabilidade, true},
        {u"4.11 REGLIC - Legislação Municipal para Licitação", Grupo::Licitacao, true},
        {u"4.11 REGLIC - Legislação Municipal para Licitação", Grupo::Contabilidade, false},
        {u"4.36 CVC - Cadastro de Veículos ou Equipamentos", Grupo::Frota, true},
        {u"4.36 CVC - Cadastro de Veículos ou Equipamentos", Grupo::Licitacao, false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(pertenceAoGrupo(QString::fromUtf16(c.item), c.grupo), c.pertence)
            << QString::fromUtf16(c.item).toStdString() << " / " << nomeGrupo(c.grupo).toStdString();
    EXPECT_EQ(nomeGrupo(Grupo::Licitacao), QStringLiteral("Licitação"));
    // Twenty-seven names match Contabilidade, far more than the other two groups.
    EXPECT_EQ(nomesDoGrupo(Grupo::Contabilidade).size(), 27);
}

// The check compares the last eight characters, upper-cased, so "(Vetado)" counts. A trailing
// blank or a text shorter than eight characters, such as "VETADO)", does not.
TEST(ListasVetado, OitoUltimosCaracteresEmMaiusculas) {
    EXPECT_TRUE(itemVetado(u"4.50 XYZ - Arquivo (VETADO)"));
    EXPECT_TRUE(itemVetado(u"4.50 XYZ - Arquivo (Vetado)"));
    EXPECT_FALSE(itemVetado(u"4.50 XYZ (VETADO) - Arquivo"));
    EXPECT_FALSE(itemVetado(u"4.50 XYZ - Arquivo (VETADO) "));
    EXPECT_FALSE(itemVetado(u"VETADO)"));
}

TEST(ListasCheckList, MudaTipoRecarregaEAplicaTodos) {
    ListaArquivos lista;
    lista.mudaTipo(TipoGeracao::AcompanhamentoMensal);
    EXPECT_EQ(lista.textos(), itensArquivos(TipoGeracao::AcompanhamentoMensal));
    EXPECT_EQ(lista.quantidadeMarcados(), 43);
    EXPECT_TRUE(lista.gruposVisiveis);
    EXPECT_TRUE(lista.mesAtivo);
    EXPECT_FALSE(lista.lrfAtivo);

    lista.clicaTodos(false);
    EXPECT_EQ(lista.quantidadeMarcados(), 0);
    EXPECT_EQ(lista.grupos, (std::array<bool, 3>{false, false, false}));
    // Six rows arrive unchecked because clicaTodos(false) came before; groups are hidden and LRF
    // takes the month's place.
    lista.mudaTipo(TipoGeracao::DemonstracoesContabeis); // "Todos" stays unchecked
    EXPECT_EQ(lista.itens.size(), 6u);
    EXPECT_EQ(lista.quantidadeMarcados(), 0);
    EXPECT_FALSE(lista.gruposVisiveis);
    EXPECT_FALSE(lista.mesAtivo);
    EXPECT_TRUE(lista.lrfAtivo);

    lista.clicaTodos(true);
    // After clicaTodos(true), all four rows of the new kind load checked.
    lista.mudaTipo(TipoGeracao::BalanceteContabil);
    EXPECT_EQ(lista.quantidadeMarcados(), 4);
    EXPECT_TRUE(lista.mesAtivo);
    EXPECT_FALSE(lista.lrfAtivo);

    lista.mudaTipo(std::nullopt);
    EXPECT_TRUE(lista.itens.empty());
    EXPECT_FALSE(lista.mesAtivo);
    EXPECT_TRUE(lista.lrfAtivo);
}

// IDE belongs to no group, so unchecking Contabilidade leaves it marked. Only that group's flag
// goes off in grupos, and the other two stay on.
TEST(ListasCheckList, DesmarcarContabilidadeDeixaIdeEOsOutrosGrupos) {
    ListaArquivos lista;
    lista.mudaTipo(TipoGeracao::AcompanhamentoMensal);
    lista.clicaGrupo(Grupo::Contabilidade, false);
    EXPECT_EQ(marcados(lista), (QStringList{u"IDE"_s, u"PESSOA"_s, u"ORGAO"_s, u"ITEM"_s, u"REGLIC"_s,
                                            u"ABERLIC"_s, u"RESPLIC"_s, u"HABLIC"_s, u"JULGLIC"_s,
                                            u"HOMOLIC"_s, u"PARELIC"_s, u"REGADESAO"_s, u"DISPENSA"_s,
                                            u"CONTRATOS"_s, u"CVC"_s, u"CONSID"_s}));
    EXPECT_EQ(lista.grupos, (std::array<bool, 3>{true, false, true}));

    // Starting from nothing checked, Licitacao marks its eleven titles only. CVC needs Frota, and
    // IDE and CONSID stay unmarked.
    lista.clicaTodos(false);
    lista.clicaGrupo(Grupo::Licitacao, true);
    EXPECT_EQ(marcados(lista), (QStringList{u"ITEM"_s, u"REGLIC"_s, u"ABERLIC"_s, u"RESPLIC"_s, u"HABLIC"_s,
                                            u"JULGLIC"_s, u"HOMOLIC"_s, u"PARELIC"_s, u"REGADESAO"_s,
                                            u"DISPENSA"_s, u"CONTRATOS"_s}));
    lista.clicaGrupo(Grupo::Frota, true);
    EXPECT_TRUE(marcados(lista).contains(u"CVC"_s));
}

TEST(ListasCheckList, VetadoFicaDesativadoEDesmarcado) {
    ListaArquivos lista;
    // The rows are set by hand, so no mudaTipo runs. Two titles end in a vetoed mark, one in
    // capitals and one in lower case.
    lista.itens = {{u"4.24 EMP - Empenhos (VETADO)"_s, true, true},
                   {u"4.25 ANL - Empenhos Anulados no mês"_s, false, true},
                   {u"4.26 XYZ - Outro (vetado)"_s, true, true}};
    // clicaTodos(true) both unmarks and deactivates a vetoed row, whatever its earlier state, and
    // marks the other rows.
    lista.clicaTodos(true);
    EXPECT_FALSE(lista.itens[0].marcado);
    EXPECT_FALSE(lista.itens[0].ativo);
    EXPECT_TRUE(lista.itens[1].marcado);
    EXPECT_TRUE(lista.itens[1].ativo);
    EXPECT_FALSE(lista.itens[2].marcado);
    EXPECT_FALSE(lista.itens[2].ativo);

    // A group never checks a vetoed item, even one that carries the group's name.
    lista.itens[0] = {u"4.24 EMP - Empenhos (VETADO)"_s, true, true};
    // The reset gives row 0 back its marked and active state, so the group call alone must apply
    // the veto again.
    lista.clicaGrupo(Grupo::Contabilidade, true);
    EXPECT_FALSE(lista.itens[0].marcado);
    EXPECT_FALSE(lista.itens[0].ativo);
    EXPECT_TRUE(lista.itens[1].marcado);
}
