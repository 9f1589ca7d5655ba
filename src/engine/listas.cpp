/*
 * Builds the fixed lists that the screen and the run choose from: months, LRF periods, remittance
 * kinds, the files of each kind, and municipalities with their court codes. It also derives names
 * from a choice, such as the CSV subfolder of a kind, the ZIP name of a remittance and the file
 * names of a monthly group. Each list is built on first use in a function-local static, from the
 * UTF-16 literals here or from catalogo's files, and is returned by reference so callers share one
 * copy. A municipality's code is its list position counted from PrimeiroCodigoMunicipio, unless
 * ExcecoesCodigo names it. ListaArquivos holds the file checklist of a kind: mudaTipo refills it,
 * and clicaTodos and clicaGrupo mark items, both forcing vetoed items off.
 */
#include "engine/listas.h"

#include "engine/catalogo.h"

#include <QHash>

namespace listas {

namespace {

// The texts below are the screen's own; the en dashes of some titles are part of them.

struct ExcecaoCodigo {
    // Matched against NomesMunicipios by exact text, accents and letter case included, so the
    // spelling must be identical to the list's.
    const char16_t *nome;
    // Used as given: replaces the code that PrimeiroCodigoMunicipio plus the list position would
    // give.
    int codigo;
};

// Thirteen entries, whose first two characters are the two-digit month number that posicaoDoMes
// compares against; the thirteenth is the year-end closing period.
const char16_t *const ItensMes[] = {
    u"01 - JANEIRO",
    u"02 - FEVEREIRO",
    u"03 - MARÇO",
    u"04 - ABRIL",
    u"05 - MAIO",
    u"06 - JUNHO",
    u"07 - JULHO",
    u"08 - AGOSTO",
    u"09 - SETEMBRO",
    u"10 - OUTUBRO",
    u"11 - NOVEMBRO",
    u"12 - DEZEMBRO",
    u"13 - ENCERRAMENTO",
};

// Items of the LRF period selector, returned by itensLRF in this order.
const char16_t *const ItensLRF[] = {
    u"1 - SEMESTRAL",
    u"2 - NÃO SEMESTRAL",
};

// Indexed by posicaoDoTipo in nomeTipo, so the order here must follow TipoGeracao; the same order
// is assumed by tipoPorPalavra's words and by the static_cast in tipoPorPosicao.
const char16_t *const NomesTipos[] = {
    u"INSTRUMENTOS DE PLANEJAMENTO",
    u"INCLUSÃO DE PROGRAMAS",
    u"ACOMPANHAMENTO MENSAL",
    u"BALANCETE CONTÁBIL",
    u"DEMONSTRAÇÕES CONTÁBEIS",
};

// The municipalities of Minas Gerais in the order of the list.
const char16_t *const NomesMunicipios[] = {
    u"ABADIA DOS DOURADOS",
    u"ABAETÉ",
    u"ABRE CAMPO",
    u"ACAIACA",
    u"AÇUCENA",
    u"ÁGUA BOA",
    u"ÁGUA COMPRIDA",
    u"AGUANIL",
    u"ÁGUAS FORMOSAS",
    u"ÁGUAS VERMELHAS",
    u"AIMORÉS",
    u"AIURUOCA",
    u"ALAGOA",
    u"ALBERTINA",
    u"ALÉM PARAÍBA",
    u"ALFENAS",
    u"ALFREDO VASCONCELOS",
    u"ALMENARA",
    u"ALPERCATA",
    u"ALPINÓPOLIS",
    u"ALTEROSA",
    u"ALTO CAPARAÓ",
    u"ALTO JEQUITIBÁ",
    u"ALTO RIO DOCE",
    u"ALVARENGA",
    u"ALVINÓPOLIS",
    u"ALVORADA DE MINAS",
    u"AMPARO DO SERRA",
    u"ANDRADAS",
    u"ANDRELÂNDIA",
    u"ANGELÂNDIA",
    u"ANTÔNIO CARLOS",
    u"ANTÔNIO DIAS",
    u"ANTÔNIO PRADO DE MINAS",
    u"ARAÇAÍ",
    u"ARACITABA",
    u"ARAÇUAÍ",
    u"ARAGUARI",
    u"ARANTINA",
    u"ARAPONGA",
    u"ARAPORÃ",
    u"ARAPUÁ",
    u"ARAÚJOS",
    u"ARAXÁ",
    u"ARCEBURGO",
    u"ARCOS",
    u"AREADO",
    u"ARGIRITA",
    u"ARICANDUVA",
    u"ARINOS",
    u"ASTOLFO DUTRA",
    u"ATALÉIA",
    u"AUGUSTO DE LIMA",
    u"BAEPENDI",
    u"BALDIM",
    u"BAMBUÍ",
    u"BANDEIRA",
    u"BANDEIRA DO SUL",
    u"BARÃO DE COCAIS",
    u"BARÃO DE MONTE ALTO",
    u"BARBACENA",
    u"BARRA LONGA",
    u"BARROSO",
    u"BELA VISTA DE MINAS",
    u"BELMIRO BRAGA",
    u"BELO HORIZONTE",
    u"BELO ORIENTE",
    u"BELO VALE",
    u"BERILO",
    u"BERIZAL",
    u"BERTÓPOLIS",
    u"BETIM",
    u"BIAS FORTES",
    u"BICAS",
    u"BIQUINHAS",
    u"BOA ESPERANÇA",
    u"BOCAINA DE MINAS",
    u"BOCAIÚVA",
    u"BOM DESPACHO",
    u"BOM JARDIM DE MINAS",
    u"BOM JESUS DA PENHA",
    u"BOM JESUS DO AMPARO",
    u"BOM JESUS DO GALHO",
    u"BOM REPOUSO",
    u"BOM SUCESSO",
    u"BONFIM",
    u"BONFINÓPOLIS DE MINAS",
    u"BONITO DE MINAS",
    u"BORDA DA MATA",
    u"BOTELHOS",
    u"BOTUMIRIM",
    u"BRÁS PIRES",
    u"BRASILÂNDIA DE MINAS",
    u"BRASÍLIA DE MINAS",
    u"BRAÚNAS",
    u"BRAZÓPOLIS",
    u"BRUMADINHO",
    u"BUENO BRANDÃO",
    u"BUENÓPOLIS",
    u"BUGRE",
    u"BURITIS",
    u"BURITIZEIRO",
    u"CABECEIRA GRANDE",
    u"CABO VERDE",
    u"CACHOEIRA DA PRATA",
    u"CACHOEIRA DE MINAS",
    u"CACHOEIRA DO PAJEÚ",
    u"CACHOEIRA DOURADA",
    u"CAETANÓPOLIS",
    u"CAETÉ",
    u"CAIANA",
    u"CAJURI",
    u"CALDAS",
    u"CAMACHO",
    u"CAMANDUCAIA",
    u"CAMBUÍ",
    u"CAMBUQUIRA",
    u"CAMPANÁRIO",
    u"CAMPANHA",
    u"CAMPESTRE",
    u"CAMPINA VERDE",
    u"CAMPO AZUL",
    u"CAMPO BELO",
    u"CAMPO DO MEIO",
    u"CAMPO FLORIDO",
    u"CAMPOS ALTOS",
    u"CAMPOS GERAIS",
    u"CANA VERDE",
    u"CANAÃ",
    u"CANÁPOLIS",
    u"CANDEIAS",
    u"CANTAGALO",
    u"CAPARAÓ",
    u"CAPELA NOVA",
    u"CAPELINHA",
    u"CAPETINGA",
    u"CAPIM BRANCO",
    u"CAPINÓPOLIS",
    u"CAPITÃO ANDRADE",
    u"CAPITÃO ENÉAS",
    u"CAPITÓLIO",
    u"CAPUTIRA",
    u"CARAÍ",
    u"CARANAÍBA",
    u"CARANDAÍ",
    u"CARANGOLA",
    u"CARATINGA",
    u"CARBONITA",
    u"CAREAÇU",
    u"CARLOS CHAGAS",
    u"CARMÉSIA",
    u"CARMO DA CACHOEIRA",
    u"CARMO DA MATA",
    u"CARMO DE MINAS",
    u"CARMO DO CAJURU",
    u"CARMO DO PARANAÍBA",
    u"CARMO DO RIO CLARO",
    u"CARMÓPOLIS DE MINAS",
    u"CARNEIRINHO",
    u"CARRANCAS",
    u"CARVALHÓPOLIS",
    u"CARVALHOS",
    u"CASA GRANDE",
    u"CASCALHO RICO",
    u"CÁSSIA",
    u"CATAGUASES",
    u"CATAS ALTAS",
    u"CATAS ALTAS DA NORUEGA",
    u"CATUJI",
    u"CATUTI",
    u"CAXAMBU",
    u"CEDRO DO ABAETÉ",
    u"CENTRAL DE MINAS",
    u"CENTRALINA",
    u"CHÁCARA",
    u"CHALÉ",
    u"CHAPADA DO NORTE",
    u"CHAPADA GAÚCHA",
    u"CHIADOR",
    u"CIPOTÂNEA",
    u"CLARAVAL",
    u"CLARO DOS POÇÕES",
    u"CLÁUDIO",
    u"COIMBRA",
    u"COLUNA",
    u"COMENDADOR GOMES",
    u"COMERCINHO",
    u"CONCEIÇÃO DA APARECIDA",
    u"CONCEIÇÃO DA BARRA DE MINAS",
    u"CONCEIÇÃO DAS ALAGOAS",
    u"CONCEIÇÃO DAS PEDRAS",
    u"CONCEIÇÃO DE IPANEMA",
    u"CONCEIÇÃO DO MATO DENTRO",
    u"CONCEIÇÃO DO PARÁ",
    u"CONCEIÇÃO DO RIO VERDE",
    u"CONCEIÇÃO DOS OUROS",
    u"CÔNEGO MARINHO",
    u"CONFINS",
    u"CONGONHAL",
    u"CONGONHAS",
    u"CONGONHAS DO NORTE",
    u"CONQUISTA",
    u"CONSELHEIRO LAFAIETE",
    u"CONSELHEIRO PENA",
    u"CONSOLAÇÃO",
    u"CONTAGEM",
    u"COQUEIRAL",
    u"CORAÇÃO DE JESUS",
    u"CORDISBURGO",
    u"CORDISLÂNDIA",
    u"CORINTO",
    u"COROACI",
    u"COROMANDEL",
    u"CORONEL FABRICIANO",
    u"CORONEL MURTA",
    u"CORONEL PACHECO",
    u"CORONEL XAVIER CHAVES",
    u"CÓRREGO DANTA",
    u"CÓRREGO DO BOM JESUS",
    u"CÓRREGO FUNDO",
    u"CÓRREGO NOVO",
    u"COUTO DE MAGALHÃES DE MINAS",
    u"CRISÓLITA",
    u"CRISTAIS",
    u"CRISTÁLIA",
    u"CRISTIANO OTONI",
    u"CRISTINA",
    u"CRUCILÂNDIA",
    u"CRUZEIRO DA FORTALEZA",
    u"CRUZÍLIA",
    u"CUPARAQUE",
    u"CURRAL DE DENTRO",
    u"CURVELO",
    u"DATAS",
    u"DELFIM MOREIRA",
    u"DELFINÓPOLIS",
    u"DELTA",
    u"DESCOBERTO",
    u"DESTERRO DE ENTRE RIOS",
    u"DESTERRO DO MELO",
    u"DIAMANTINA",
    u"DIOGO DE VASCONCELOS",
    u"DIONÍSIO",
    u"DIVINÉSIA",
    u"DIVINO",
    u"DIVINO DAS LARANJEIRAS",
    u"DIVINOLÂNDIA DE MINAS",
    u"DIVINÓPOLIS",
    u"DIVISA ALEGRE",
    u"DIVISA NOVA",
    u"DIVISÓPOLIS",
    u"DOM BOSCO",
    u"DOM CAVATI",
    u"DOM JOAQUIM",
    u"DOM SILVÉRIO",
    u"DOM VIÇOSO",
    u"DONA EUZÉBIA",
    u"DORES DE CAMPOS",
    u"DORES DE GUANHÃES",
    u"DORES DO INDAIÁ",
    u"DORES DO TURVO",
    u"DORESÓPOLIS",
    u"DOURADOQUARA",
    u"DURANDÉ",
    u"ELÓI MENDES",
    u"ENGENHEIRO CALDAS",
    u"ENGENHEIRO NAVARRO",
    u"ENTRE FOLHAS",
    u"ENTRE RIOS DE MINAS",
    u"ERVÁLIA",
    u"ESMERALDAS",
    u"ESPERA FELIZ",
    u"ESPINOSA",
    u"ESPÍRITO SANTO DO DOURADO",
    u"ESTIVA",
    u"ESTRELA DALVA",
    u"ESTRELA DO INDAIÁ",
    u"ESTRELA DO SUL",
    u"EUGENÓPOLIS",
    u"EWBANK DA CÂMARA",
    u"EXTREMA",
    u"FAMA",
    u"FARIA LEMOS",
    u"FELÍCIO DOS SANTOS",
    u"FELIXLÂNDIA",
    u"FELIZBURGO",
    u"FERNANDES TOURINHO",
    u"FERROS",
    u"FERVEDOURO",
    u"FLORESTAL",
    u"FORMIGA",
    u"FORMOSO",
    u"FORTALEZA DE MINAS",
    u"FORTUNA DE MINAS",
    u"FRANCISCO BADARÓ",
    u"FRANCISCO DUMONT",
    u"FRANCISCO SÁ",
    u"FRANCISCÓPOLIS",
    u"FREI GASPAR",
    u"FREI INOCÊNCIO",
    u"FREI LAGONEGRO",
    u"FRONTEIRA",
    u"FRONTEIRA DOS VALES",
    u"FRUTA DE LEITE",
    u"FRUTAL",
    u"FUNILÂNDIA",
    u"GALILÉIA",
    u"GAMELEIRAS",
    u"GLAUCILÂNDIA",
    u"GOIABEIRA",
    u"GOIANÁ",
    u"GONÇALVES",
    u"GONZAGA",
    u"GOUVEIA",
    u"GOVERNADOR VALADARES",
    u"GRÃO MOGOL",
    u"GRUPIARA",
    u"GUANHÃES",
    u"GUAPÉ",
    u"GUARACIABA",
    u"GUARACIAMA",
    u"GUARANÉSIA",
    u"GUARANI",
    u"GUARARÁ",
    u"GUARDA-MOR",
    u"GUAXUPÉ",
    u"GUIDOVAL",
    u"GUIMARÂNIA",
    u"GUIRICEMA",
    u"GURINHATÃ",
    u"HELIODORA",
    u"IAPU",
    u"IBERTIOGA",
    u"IBIÁ",
    u"IBIAÍ",
    u"IBIRACATU",
    u"IBIRACI",
    u"IBIRITÉ",
    u"IBITIÚRA DE MINAS",
    u"IBITURUNA",
    u"ICARAÍ DE MINAS",
    u"IGARAPÉ",
    u"IGARATINGA",
    u"IGUATAMA",
    u"IJACI",
    u"ILICÍNEA",
    u"IMBÉ DE MINAS",
    u"INCONFIDENTES",
    u"INDAIABIRA",
    u"INDIANÓPOLIS",
    u"INGAÍ",
    u"INHAPIM",
    u"INHAÚMA",
    u"INIMUTABA",
    u"IPABA",
    u"IPANEMA",
    u"IPATINGA",
    u"IPIAÇU",
    u"IPUIÚNA",
    u"IRAÍ DE MINAS",
    u"ITABIRA",
    u"ITABIRINHA",
    u"ITABIRITO",
    u"ITACAMBIRA",
    u"ITACARAMBI",
    u"ITAGUARA",
    u"ITAIPÉ",
    u"ITAJUBÁ",
    u"ITAMARANDIBA",
    u"ITAMARATI DE MINAS",
    u"ITAMBACURI",
    u"ITAMBÉ DO MATO DENTRO",
    u"ITAMOGI",
    u"ITAMONTE",
    u"ITANHANDU",
    u"ITANHOMI",
    u"ITAOBIM",
    u"ITAPAGIPE",
    u"ITAPECERICA",
    u"ITAPEVA",
    u"ITATIAIUÇU",
    u"ITAÚ DE MINAS",
    u"ITAÚNA",
    u"ITAVERAVA",
    u"ITINGA",
    u"ITUETA",
    u"ITUIUTABA",
    u"ITUMIRIM",
    u"ITURAMA",
    u"ITUTINGA",
    u"JABOTICATUBAS",
    u"JACINTO",
    u"JACUÍ",
    u"JACUTINGA",
    u"JAGUARAÇU",
    u"JAÍBA",
    u"JAMPRUCA",
    u"JANAÚBA",
    u"JANUÁRIA",
    u"JAPARAÍBA",
    u"JAPONVAR",
    u"JECEABA",
    u"JENIPAPO DE MINAS",
    u"JEQUERI",
    u"JEQUITAÍ",
    u"JEQUITIBÁ",
    u"JEQUITINHONHA",
    u"JESUÂNIA",
    u"JOAÍMA",
    u"JOANÉSIA",
    u"JOÃO MONLEVADE",
    u"JOÃO PINHEIRO",
    u"JOAQUIM FELÍCIO",
    u"JORDÂNIA",
    u"JOSÉ GONÇALVES DE MINAS",
    u"JOSÉ RAYDAN",
    u"JOSENÓPOLIS",
    u"JUATUBA",
    u"JUIZ DE FORA",
    u"JURAMENTO",
    u"JURUAIA",
    u"JUVENÍLIA",
    u"LADAINHA",
    u"LAGAMAR",
    u"LAGOA DA PRATA",
    u"LAGOA DOS PATOS",
    u"LAGOA DOURADA",
    u"LAGOA FORMOSA",
    u"LAGOA GRANDE",
    u"LAGOA SANTA",
    u"LAJINHA",
    u"LAMBARI",
    u"LAMIM",
    u"LARANJAL",
    u"LASSANCE",
    u"LAVRAS",
    u"LEANDRO FERREIRA",
    u"LEME DO PRADO",
    u"LEOPOLDINA",
    u"LIBERDADE",
    u"LIMA DUARTE",
    u"LIMEIRA DO OESTE",
    u"LONTRA",
    u"LUISBURGO",
    u"LUISLÂNDIA",
    u"LUMINÁRIAS",
    u"LUZ",
    u"MACHACALIS",
    u"MACHADO",
    u"MADRE DE DEUS DE MINAS",
    u"MALACACHETA",
    u"MAMONAS",
    u"MANGA",
    u"MANHUAÇU",
    u"MANHUMIRIM",
    u"MANTENA",
    u"MAR DE ESPANHA",
    u"MARAVILHAS",
    u"MARIA DA FÉ",
    u"MARIANA",
    u"MARILAC",
    u"MÁRIO CAMPOS",
    u"MARIPÁ DE MINAS",
    u"MARLIÉRIA",
    u"MARMELÓPOLIS",
    u"MARTINHO CAMPOS",
    u"MARTINS SOARES",
    u"MATA VERDE",
    u"MATERLÂNDIA",
    u"MATEUS LEME",
    u"MATHIAS LOBATO",
    u"MATIAS BARBOSA",
    u"MATIAS CARDOSO",
    u"MATIPÓ",
    u"MATO VERDE",
    u"MATOZINHOS",
    u"MATUTINA",
    u"MEDEIROS",
    u"MEDINA",
    u"MENDES PIMENTEL",
    u"MERCÊS",
    u"MESQUITA",
    u"MINAS NOVAS",
    u"MINDURI",
    u"MIRABELA",
    u"MIRADOURO",
    u"MIRAÍ",
    u"MIRAVÂNIA",
    u"MOEDA",
    u"MOEMA",
    u"MONJOLOS",
    u"MONSENHOR PAULO",
    u"MONTALVÂNIA",
    u"MONTE ALEGRE DE MINAS",
    u"MONTE AZUL",
    u"MONTE BELO",
    u"MONTE CARMELO",
    u"MONTE FORMOSO",
    u"MONTE SANTO DE MINAS",
    u"MONTE SIÃO",
    u"MONTES CLAROS",
    u"MONTEZUMA",
    u"MORADA NOVA DE MINAS",
    u"MORRO DA GARÇA",
    u"MORRO DO PILAR",
    u"MUNHOZ",
    u"MURIAÉ",
    u"MUTUM",
    u"MUZAMBINHO",
    u"NACIP RAYDAN",
    u"NANUQUE",
    u"NAQUE",
    u"NATALÂNDIA",
    u"NATÉRCIA",
    u"NAZARENO",
    u"NEPOMUCENO",
    u"NINHEIRA",
    u"NOVA BELÉM",
    u"NOVA ERA",
    u"NOVA LIMA",
    u"NOVA MÓDICA",
    u"NOVA PONTE",
    u"NOVA PORTEIRINHA",
    u"NOVA RESENDE",
    u"NOVA SERRANA",
    u"NOVA UNIÃO",
    u"NOVO CRUZEIRO",
    u"NOVO ORIENTE DE MINAS",
    u"NOVORIZONTE",
    u"OLARIA",
    u"OLHOS-D ÁGUA",
    u"OLÍMPIO NORONHA",
    u"OLIVEIRA",
    u"OLIVEIRA FORTES",
    u"ONÇA DE PITANGUI",
    u"ORATÓRIOS",
    u"ORIZÂNIA",
    u"OURO BRANCO",
    u"OURO FINO",
    u"OURO PRETO",
    u"OURO VERDE DE MINAS",
    u"PADRE CARVALHO",
    u"PADRE PARAÍSO",
    u"PAI PEDRO",
    u"PAINEIRAS",
    u"PAINS",
    u"PAIVA",
    u"PALMA",
    u"PALMÓPOLIS",
    u"PAPAGAIOS",
    u"PARÁ DE MINAS",
    u"PARACATU",
    u"PARAGUAÇU",
    u"PARAISÓPOLIS",
    u"PARAOPEBA",
    u"PASSA QUATRO",
    u"PASSA TEMPO",
    u"PASSA VINTE",
    u"PASSABÉM",
    u"PASSOS",
    u"PATIS",
    u"PATOS DE MINAS",
    u"PATROCÍNIO",
    u"PATROCÍNIO DO MURIAÉ",
    u"PAULA CÂNDIDO",
    u"PAULISTAS",
    u"PAVÃO",
    u"PEÇANHA",
    u"PEDRA AZUL",
    u"PEDRA BONITA",
    u"PEDRA DO ANTA",
    u"PEDRA DO INDAIÁ",
    u"PEDRA DOURADA",
    u"PEDRALVA",
    u"PEDRAS DE MARIA DA CRUZ",
    u"PEDRINÓPOLIS",
    u"PEDRO LEOPOLDO",
    u"PEDRO TEIXEIRA",
    u"PEQUERI",
    u"PEQUI",
    u"PERDIGÃO",
    u"PERDIZES",
    u"PERDÕES",
    u"PERIQUITO",
    u"PESCADOR",
    u"PIAU",
    u"PIEDADE DE CARATINGA",
    u"PIEDADE DE PONTE NOVA",
    u"PIEDADE DO RIO GRANDE",
    u"PIEDADE DOS GERAIS",
    u"PIMENTA",
    u"PINGO D ÁGUA",
    u"PINTÓPOLIS",
    u"PIRACEMA",
    u"PIRAJUBA",
    u"PIRANGA",
    u"PIRANGUÇU",
    u"PIRANGUINHO",
    u"PIRAPETINGA",
    u"PIRAPORA",
    u"PIRAÚBA",
    u"PITANGUI",
    u"PIUMHI",
    u"PLANURA",
    u"POÇO FUNDO",
    u"POÇOS DE CALDAS",
    u"POCRANE",
    u"POMPÉU",
    u"PONTE NOVA",
    u"PONTO CHIQUE",
    u"PONTO DOS VOLANTES",
    u"PORTEIRINHA",
    u"PORTO FIRME",
    u"POTÉ",
    u"POUSO ALEGRE",
    u"POUSO ALTO",
    u"PRADOS",
    u"PRATA",
    u"PRATÁPOLIS",
    u"PRATINHA",
    u"PRESIDENTE BERNARDES",
    u"PRESIDENTE JUSCELINO",
    u"PRESIDENTE KUBITSCHEK",
    u"PRESIDENTE OLEGÁRIO",
    u"PRUDENTE DE MORAIS",
    u"QUARTEL GERAL",
    u"QUELUZITO",
    u"RAPOSOS",
    u"RAUL SOARES",
    u"RECREIO",
    u"REDUTO",
    u"RESENDE COSTA",
    u"RESPLENDOR",
    u"RESSAQUINHA",
    u"RIACHINHO",
    u"RIACHO DOS MACHADOS",
    u"RIBEIRÃO DAS NEVES",
    u"RIBEIRÃO VERMELHO",
    u"RIO ACIMA",
    u"RIO CASCA",
    u"RIO DO PRADO",
    u"RIO DOCE",
    u"RIO ESPERA",
    u"RIO MANSO",
    u"RIO NOVO",
    u"RIO PARANAÍBA",
    u"RIO PARDO DE MINAS",
    u"RIO PIRACICABA",
    u"RIO POMBA",
    u"RIO PRETO",
    u"RIO VERMELHO",
    u"RITÁPOLIS",
    u"ROCHEDO DE MINAS",
    u"RODEIRO",
    u"ROMARIA",
    u"ROSÁRIO DA LIMEIRA",
    u"RUBELITA",
    u"RUBIM",
    u"SABARÁ",
    u"SABINÓPOLIS",
    u"SACRAMENTO",
    u"SALINAS",
    u"SALTO DA DIVISA",
    u"SANTA BÁRBARA",
    u"SANTA BÁRBARA DO LESTE",
    u"SANTA BÁRBARA DO MONTE VERDE",
    u"SANTA BÁRBARA DO TUGÚRIO",
    u"SANTA CRUZ DE MINAS",
    u"SANTA CRUZ DE SALINAS",
    u"SANTA CRUZ DO ESCALVADO",
    u"SANTA EFIGÊNIA DE MINAS",
    u"SANTA FÉ DE MINAS",
    u"SANTA HELENA DE MINAS",
    u"SANTA JULIANA",
    u"SANTA LUZIA",
    u"SANTA MARGARIDA",
    u"SANTA MARIA DE ITABIRA",
    u"SANTA MARIA DO SALTO",
    u"SANTA MARIA DO SUAÇUÍ",
    u"SANTA RITA DE CALDAS",
    u"SANTA RITA DE IBITIPOCA",
    u"SANTA RITA DE JACUTINGA",
    u"SANTA RITA DE MINAS",
    u"SANTA RITA DO ITUETO",
    u"SANTA RITA DO SAPUCAÍ",
    u"SANTA ROSA DA SERRA",
    u"SANTA VITÓRIA",
    u"SANTANA DA VARGEM",
    u"SANTANA DE CATAGUASES",
    u"SANTANA DE PIRAPAMA",
    u"SANTANA DO DESERTO",
    u"SANTANA DO GARAMBÉU",
    u"SANTANA DO JACARÉ",
    u"SANTANA DO MANHUAÇU",
    u"SANTANA DO PARAÍSO",
    u"SANTANA DO RIACHO",
    u"SANTANA DOS MONTES",
    u"SANTO ANTÔNIO DO AMPARO",
    u"SANTO ANTÔNIO DO AVENTUREIRO",
    u"SANTO ANTÔNIO DO GRAMA",
    u"SANTO ANTÔNIO DO ITAMBÉ",
    u"SANTO ANTÔNIO DO JACINTO",
    u"SANTO ANTÔNIO DO MONTE",
    u"SANTO ANTÔNIO DO RETIRO",
    u"SANTO ANTÔNIO DO RIO ABAIXO",
    u"SANTO HIPÓLITO",
    u"SANTOS DUMONT",
    u"SÃO BENTO ABADE",
    u"SÃO BRÁS DO SUAÇUÍ",
    u"SÃO DOMINGOS DAS DORES",
    u"SÃO DOMINGOS DO PRATA",
    u"SÃO FÉLIX DE MINAS",
    u"SÃO FRANCISCO",
    u"SÃO FRANCISCO DE PAULA",
    u"SÃO FRANCISCO DE SALES",
    u"SÃO FRANCISCO DO GLÓRIA",
    u"SÃO GERALDO",
    u"SÃO GERALDO DA PIEDADE",
    u"SÃO GERALDO DO BAIXIO",
    u"SÃO GONÇALO DO ABAETÉ",
    u"SÃO GONÇALO DO PARÁ",
    u"SÃO GONÇALO DO RIO ABAIXO",
    u"SÃO GONÇALO DO RIO PRETO",
    u"SÃO GONÇALO DO SAPUCAÍ",
    u"SÃO GOTARDO",
    u"SÃO JOÃO BATISTA DO GLÓRIA",
    u"SÃO JOÃO DA LAGOA",
    u"SÃO JOÃO DA MATA",
    u"SÃO JOÃO DA PONTE",
    u"SÃO JOÃO DAS MISSÕES",
    u"SÃO JOÃO DEL REI",
    u"SÃO JOÃO DO MANHUAÇU",
    u"SÃO JOÃO DO MANTENINHA",
    u"SÃO JOÃO DO ORIENTE",
    u"SÃO JOÃO DO PACUÍ",
    u"SÃO JOÃO DO PARAÍSO",
    u"SÃO JOÃO EVANGELISTA",
    u"SÃO JOÃO NEPOMUCENO",
    u"SÃO JOAQUIM DE BICAS",
    u"SÃO JOSÉ DA BARRA",
    u"SÃO JOSÉ DA LAPA",
    u"SÃO JOSÉ DA SAFIRA",
    u"SÃO JOSÉ DA VARGINHA",
    u"SÃO JOSÉ DO ALEGRE",
    u"SÃO JOSÉ DO DIVINO",
    u"SÃO JOSÉ DO GOIABAL",
    u"SÃO JOSÉ DO JACURI",
    u"SÃO JOSÉ DO MANTIMENTO",
    u"SÃO LOURENÇO",
    u"SÃO MIGUEL DO ANTA",
    u"SÃO PEDRO DA UNIÃO",
    u"SÃO PEDRO DO SUAÇUÍ",
    u"SÃO PEDRO DOS FERROS",
    u"SÃO ROMÃO",
    u"SÃO ROQUE DE MINAS",
    u"SÃO SEBASTIÃO DA BELA VISTA",
    u"SÃO SEBASTIÃO DA VARGEM ALEGRE",
    u"SÃO SEBASTIÃO DO ANTA",
    u"SÃO SEBASTIÃO DO MARANHÃO",
    u"SÃO SEBASTIÃO DO OESTE",
    u"SÃO SEBASTIÃO DO PARAÍSO",
    u"SÃO SEBASTIÃO DO RIO PRETO",
    u"SÃO SEBASTIÃO DO RIO VERDE",
    u"SÃO THOMÉ DAS LETRAS",
    u"SÃO TIAGO",
    u"SÃO TOMÁS DE AQUINO",
    u"SÃO VICENTE DE MINAS",
    u"SAPUCAÍ-MIRIM",
    u"SARDOÁ",
    u"SARZEDO",
    u"SEM-PEIXE",
    u"SENADOR AMARAL",
    u"SENADOR CORTÊS",
    u"SENADOR FIRMINO",
    u"SENADOR JOSÉ BENTO",
    u"SENADOR MODESTINO GONÇALVES",
    u"SENHORA DE OLIVEIRA",
    u"SENHORA DO PORTO",
    u"SENHORA DOS REMÉDIOS",
    u"SERICITA",
    u"SERITINGA",
    u"SERRA AZUL DE MINAS",
    u"SERRA DA SAUDADE",
    u"SERRA DO SALITRE",
    u"SERRA DOS AIMORÉS",
    u"SERRANIA",
    u"SERRANÓPOLIS DE MINAS",
    u"SERRANOS",
    u"SERRO",
    u"SETE LAGOAS",
    u"SETUBINHA",
    u"SILVEIRÂNIA",
    u"SILVIANÓPOLIS",
    u"SIMÃO PEREIRA",
    u"SIMONÉSIA",
    u"SOBRÁLIA",
    u"SOLEDADE DE MINAS",
    u"TABULEIRO",
    u"TAIOBEIRAS",
    u"TAPARUBA",
    u"TAPIRA",
    u"TAPIRAÍ",
    u"TAQUARAÇU DE MINAS",
    u"TARUMIRIM",
    u"TEIXEIRAS",
    u"TEÓFILO OTONI",
    u"TIMÓTEO",
    u"TIRADENTES",
    u"TIROS",
    u"TOCANTINS",
    u"TOCOS DO MOJI",
    u"TOLEDO",
    u"TOMBOS",
    u"TRÊS CORAÇÕES",
    u"TRÊS MARIAS",
    u"TRÊS PONTAS",
    u"TUMIRITINGA",
    u"TUPACIGUARA",
    u"TURMALINA",
    u"TURVOLÂNDIA",
    u"UBÁ",
    u"UBAÍ",
    u"UBAPORANGA",
    u"UBERABA",
    u"UBERLÂNDIA",
    u"UMBURATIBA",
    u"UNAÍ",
    u"UNIÃO DE MINAS",
    u"URUANA DE MINAS",
    u"URUCÂNIA",
    u"URUCUIA",
    u"VARGEM ALEGRE",
    u"VARGEM BONITA",
    u"VARGEM GRANDE DO RIO PARDO",
    u"VARGINHA",
    u"VARJÃO DE MINAS",
    u"VÁRZEA DA PALMA",
    u"VARZELÂNDIA",
    u"VAZANTE",
    u"VERDELÂNDIA",
    u"VEREDINHA",
    u"VERÍSSIMO",
    u"VERMELHO NOVO",
    u"VESPASIANO",
    u"VIÇOSA",
    u"VIEIRAS",
    u"VIRGEM DA LAPA",
    u"VIRGÍNIA",
    u"VIRGINÓPOLIS",
    u"VIRGOLÂNDIA",
    u"VISCONDE DO RIO BRANCO",
    u"VOLTA GRANDE",
    u"WENCESLAU BRAZ",
};

// Municipalities whose court code does not follow the list position.
const ExcecaoCodigo ExcecoesCodigo[] = {
    {u"ANTÔNIO CARLOS", 4372},
    {u"BOA ESPERANÇA", 814},
    {u"BONFIM", 3877},
    {u"BRAÚNAS", 1433},
    {u"BRAZÓPOLIS", 1432},
    {u"BURITIS", 3827},
    {u"CANTAGALO", 3580},
    {u"FELIXLÂNDIA", 1623},
    {u"FELIZBURGO", 1622},
    {u"ITAPEVA", 4984},
    {u"JACUTINGA", 4094},
    {u"LAGOA DOS PATOS", 4356},
    {u"LARANJAL", 3350},
    {u"NOVA UNIÃO", 3852},
    {u"OURO BRANCO", 3746},
    {u"PRESIDENTE BERNARDES", 5190},
    {u"PRESIDENTE JUSCELINO", 1271},
    {u"RIACHINHO", 5480},
    {u"SANTA LUZIA", 1284},
    {u"SANTA RITA DE IBITIPOCA", 2020},
    {u"SANTA RITA DE JACUTINGA", 2018},
    {u"SANTA RITA DE MINAS", 2019},
    {u"SÃO FRANCISCO", 5275},
    {u"SÃO FRANCISCO DE PAULA", 4247},
    {u"SÃO JOÃO DO PARAÍSO", 1301},
    {u"SÃO THOMÉ DAS LETRAS", 2103},
    {u"SÃO TIAGO", 2101},
    {u"SÃO TOMÁS DE AQUINO", 2102},
    {u"TAPIRAÍ", 5323},
    {u"TURMALINA", 5347},
    {u"VIÇOSA", 3820},
    {u"WENCESLAU BRAZ", 3563},
};

// The code of the first municipality; the others follow the list position unless listed above.
constexpr int PrimeiroCodigoMunicipio = 1338;

// Converts an array of null-terminated UTF-16 literals into a QStringList in the same order; N is
// the array's length taken from its type, so the capacity is reserved exactly once.
template <std::size_t N>
QStringList paraLista(const char16_t *const (&textos)[N]) {
    // Built fresh on each call; callers keep the result in their own statics so it is built only
    // once.
    QStringList lista;
    lista.reserve(static_cast<qsizetype>(N));
    for (const char16_t *texto : textos) lista.append(QString::fromUtf16(texto));
    return lista;
}

// Three parallel views of the municipality list, all indexed alike: itens holds the screen text
// "code - name", codigos the code at each position, and posicaoPorCodigo maps a code back to its
// position.
struct Municipios {
    QStringList itens;
    std::vector<int> codigos;
    QHash<int, int> posicaoPorCodigo;

    // Turns the exceptions into a name-to-code hash first, so each municipality costs one lookup
    // instead of a scan of ExcecoesCodigo.
    Municipios() {
        QHash<QString, int> excecoes;
        for (const ExcecaoCodigo &e : ExcecoesCodigo) excecoes.insert(QString::fromUtf16(e.nome), e.codigo);
        const int total = static_cast<int>(std::size(NomesMunicipios));
        itens.reserve(total);
        codigos.reserve(total);
        for (int i = 0; i < total; ++i) {
            const QString nome = QString::fromUtf16(NomesMunicipios[i]);
            // The position-derived code is the fallback. For example, position 0 gets 1338 and
            // position 1 gets 1339, while a name found in the exceptions hash takes its listed
            // code instead.
            const int codigo = excecoes.value(nome, PrimeiroCodigoMunicipio + i);
            codigos.push_back(codigo);
            // The item text starts with the code, which is what codigoDoItemMunicipio later reads
            // back from the item.
            itens.append(QString::number(codigo) + QStringLiteral(" - ") + nome);
            posicaoPorCodigo.insert(codigo, i);
        }
    }
};

// The static is constructed on the first call, which C++ makes thread-safe. Every accessor below
// shares this single instance.
const Municipios &municipios() {
    static const Municipios m;
    return m;
}

} // namespace

// Rejects positions outside 0..QuantidadeTipos-1 with nullopt; inside that range the position is
// the enum's value.
std::optional<TipoGeracao> tipoPorPosicao(int posicao) {
    if (posicao < 0 || posicao >= QuantidadeTipos) return std::nullopt;
    return static_cast<TipoGeracao>(posicao);
}

// Matches the word against the fixed keywords regardless of letter case, so "Mensal" and "MENSAL"
// both give the kind at index 2. A word that is not one of the five gives nullopt.
std::optional<TipoGeracao> tipoPorPalavra(QStringView palavra) {
    static const std::array<const char16_t *, QuantidadeTipos> palavras{
        u"planejamento", u"inclusao", u"mensal", u"balancete", u"dcasp"};
    for (int i = 0; i < QuantidadeTipos; ++i)
        if (palavra.compare(QStringView(palavras[i]), Qt::CaseInsensitive) == 0) return static_cast<TipoGeracao>(i);
    return std::nullopt;
}

// Kind names in NomesTipos order, converted once.
const QStringList &itensTipo() {
    static const QStringList lista = paraLista(NomesTipos);
    return lista;
}

// Looks the name up in the shared list by the kind's position, so it gives the same text the kind
// selector shows.
QString nomeTipo(TipoGeracao tipo) { return itensTipo().at(posicaoDoTipo(tipo)); }

// Builds the titles of every kind on the first call, whichever kind was asked for, from catalogo's
// files in their order. Later calls only index the array.
const QStringList &itensArquivos(TipoGeracao tipo) {
    static const std::array<QStringList, QuantidadeTipos> itens = [] {
        std::array<QStringList, QuantidadeTipos> r;
        for (int t = 0; t < QuantidadeTipos; ++t)
            for (const catalogo::Arquivo &a : catalogo::arquivosDoTipo(static_cast<TipoGeracao>(t))) r[t] << a.textoTitulo();
        return r;
    }();
    return itens[posicaoDoTipo(tipo)];
}

// Each subfolder ends with "/", so caminhoCSV can append it directly. A value outside the enum
// gives an empty string.
QString subpasta(TipoGeracao tipo) {
    switch (tipo) {
    case TipoGeracao::InstrumentosPlanejamento: return QStringLiteral("INSTR_PLAN/");
    case TipoGeracao::InclusaoProgramas: return QStringLiteral("INCL_PROG/");
    case TipoGeracao::AcompanhamentoMensal: return QStringLiteral("ACOMP_MENS/");
    case TipoGeracao::BalanceteContabil: return QStringLiteral("BALANCETE/");
    case TipoGeracao::DemonstracoesContabeis: return QStringLiteral("DEMO_CONTABEIS/");
    }
    return {};
}

// Adds the separator only when it is missing. For example, "C:/saida" and "C:/saida/" both give
// "C:/saida/ACOMP_MENS/" for the monthly kind.
QString caminhoCSV(const QString &pasta, TipoGeracao tipo) {
    QString caminho = pasta;
    if (!caminho.endsWith(u'/')) caminho += u'/';
    return caminho + subpasta(tipo);
}

// An empty optional compares unequal to every kind, so an unselected kind turns the month off, as
// it does for the planning and statements kinds.
bool mesAtivo(std::optional<TipoGeracao> tipo) {
    return tipo == TipoGeracao::InclusaoProgramas || tipo == TipoGeracao::AcompanhamentoMensal ||
           tipo == TipoGeracao::BalanceteContabil;
}

// Only the monthly follow-up shows the group checkboxes, and nomesDoGrupo draws its names from
// that kind's files alone.
bool temGrupos(std::optional<TipoGeracao> tipo) { return tipo == TipoGeracao::AcompanhamentoMensal; }

// Month texts, converted once and shared.
const QStringList &itensMes() {
    static const QStringList lista = paraLista(ItensMes);
    return lista;
}

// Compares only the first two characters of each item. "03" gives 2 and "13" gives 12, while "3"
// or "003" match no item and give nullopt, as an empty text does.
std::optional<int> posicaoDoMes(QStringView mes) {
    if (mes.isEmpty()) return std::nullopt;
    const QStringList &meses = itensMes();
    for (int i = 0; i < meses.size(); ++i)
        if (QStringView(meses[i]).left(2) == mes) return i;
    return std::nullopt;
}

// LRF period texts, converted once and shared.
const QStringList &itensLRF() {
    static const QStringList lista = paraLista(ItensLRF);
    return lista;
}

const QStringList &itensMunicipio() { return municipios().itens; }

// Gives -1 for a position outside the list instead of failing, so a selector with nothing chosen
// (index -1) maps to -1.
int codigoMunicipio(int posicao) {
    const Municipios &m = municipios();
    if (posicao < 0 || posicao >= static_cast<int>(m.codigos.size())) return -1;
    return m.codigos[static_cast<std::size_t>(posicao)];
}

// Inverse of codigoMunicipio through the hash; a code not produced by the list gives nullopt.
std::optional<int> posicaoDoMunicipio(int codigo) {
    const Municipios &m = municipios();
    const auto i = m.posicaoPorCodigo.constFind(codigo);
    if (i == m.posicaoPorCodigo.constEnd()) return std::nullopt;
    return *i;
}

// Takes the first four characters of the item text, which holds the code before " - ".
QString codigoDoItemMunicipio(const QString &itemMunicipio) { return itemMunicipio.left(4); }

QString nomeArquivoZip(TipoGeracao tipo, const QString &itemMunicipio, const QString &codigoSicom,
                       const QString &mesAtu, const QString &anoAtu, bool ambienteTeste,
                       const QString &municipioTeste, const QString &orgaoTeste) {
    // In the test environment both parts come from the caller's test settings. Otherwise the
    // municipality is "0" followed by the item's code, so an item starting with "1338" gives
    // "01338".
    const QString municipio = ambienteTeste ? municipioTeste : QStringLiteral("0") + codigoDoItemMunicipio(itemMunicipio);
    const QString orgao = ambienteTeste ? orgaoTeste : codigoSicom;
    const QChar s = u'_';
    // The kinds differ in which parts they carry. Planning and inclusion use only municipality and
    // year; monthly and trial balance add the organ and the month; statements add the organ but no
    // month. For example, municipality "01338", organ "01" and month "03" give "AM_01338_01_03_"
    // followed by the year for the monthly kind.
    switch (tipo) {
    case TipoGeracao::InstrumentosPlanejamento: return QStringLiteral("IP_") + municipio + s + anoAtu;
    case TipoGeracao::InclusaoProgramas: return QStringLiteral("AIP_") + municipio + s + anoAtu;
    case TipoGeracao::AcompanhamentoMensal:
        return QStringLiteral("AM_") + municipio + s + orgao + s + mesAtu + s + anoAtu;
    case TipoGeracao::BalanceteContabil:
        return QStringLiteral("BALANCETE_") + municipio + s + orgao + s + mesAtu + s + anoAtu;
    case TipoGeracao::DemonstracoesContabeis:
        return QStringLiteral("DCASP_ISOLADO_") + municipio + s + orgao + s + anoAtu;
    }
    // Reached only by a value outside the enum; the caller gets an empty name.
    return {};
}

// Display name of a group; the accent in "Licitação" is part of the text.
QString nomeGrupo(Grupo grupo) {
    switch (grupo) {
    case Grupo::Frota: return QStringLiteral("Frota");
    case Grupo::Contabilidade: return QStringLiteral("Contabilidade");
    case Grupo::Licitacao: return QStringLiteral("Licitação");
    }
    return {};
}

// Built once from the monthly kind's catalogo files, placing each file with a group into the list
// of that group by its enum value. Files without a group are left out of every list.
const QStringList &nomesDoGrupo(Grupo grupo) {
    static const std::array<QStringList, QuantidadeGrupos> nomes = [] {
        std::array<QStringList, QuantidadeGrupos> r;
        for (const catalogo::Arquivo &a : catalogo::arquivosDoTipo(TipoGeracao::AcompanhamentoMensal))
            if (a.grupo) r[static_cast<int>(*a.grupo)] << a.nomeArquivo();
        return r;
    }();
    return nomes[static_cast<int>(grupo)];
}

// An item belongs to the group when its text contains any of the group's file names, compared
// case-sensitively. A group with no files matches nothing.
bool pertenceAoGrupo(QStringView item, Grupo grupo) {
    for (const QString &nome : nomesDoGrupo(grupo))
        if (item.contains(nome, Qt::CaseSensitive)) return true;
    return false;
}

// Looks only at the last eight characters, compared in upper case, so "... (Vetado)" counts as
// vetoed too. A text shorter than eight characters is never vetoed.
bool itemVetado(QStringView item) {
    return item.right(8).toString().toUpper() == QLatin1StringView("(VETADO)");
}

// Resets the group row and the month and LRF switches for the new kind. The list is refilled from
// that kind's titles; with no kind it is left empty.
void ListaArquivos::mudaTipo(std::optional<TipoGeracao> tipo) {
    gruposVisiveis = false;
    mesAtivo = listas::mesAtivo(tipo);
    lrfAtivo = listas::lrfAtivo(tipo);
    itens.clear();
    if (tipo) {
        // Each new item starts from its title and two fixed flags; clicaTodos below then settles
        // the marks and switches vetoed items off.
        for (const QString &texto : itensArquivos(*tipo)) itens.push_back({texto, false, true});
        gruposVisiveis = temGrupos(tipo);
    }
    // Reapplies the current "all" choice, so switching kinds keeps whether everything was marked.
    clicaTodos(todos);
}

// Marks or unmarks every item and every group checkbox alike. A vetoed item is forced inactive and
// unmarked whatever `marcado` is, so it can never be selected through "all".
void ListaArquivos::clicaTodos(bool marcado) {
    todos = marcado;
    for (ItemArquivo &item : itens) {
        if (itemVetado(item.texto)) {
            item.ativo = false;
            item.marcado = false;
        } else {
            item.marcado = marcado;
        }
    }
    // The group checkboxes follow "all", so they stay consistent with the items they cover.
    grupos.fill(marcado);
}

// Sets one group's checkbox and marks or unmarks only the items whose text names one of that
// group's files. Other items keep their state, and vetoed items are forced off as in clicaTodos.
void ListaArquivos::clicaGrupo(Grupo grupo, bool marcado) {
    // Indexed by the group's enum value, matching the array size QuantidadeGrupos.
    grupos[static_cast<std::size_t>(grupo)] = marcado;
    for (ItemArquivo &item : itens) {
        if (itemVetado(item.texto)) {
            item.ativo = false;
            item.marcado = false;
        } else if (pertenceAoGrupo(item.texto, grupo)) {
            item.marcado = marcado;
        }
    }
}

// Counts the marked items; vetoed items are never marked after clicaTodos or clicaGrupo, so they
// do not count.
int ListaArquivos::quantidadeMarcados() const {
    int n = 0;
    for (const ItemArquivo &item : itens)
        if (item.marcado) ++n;
    return n;
}

// Item texts in list order, whether marked or not.
QStringList ListaArquivos::textos() const {
    QStringList lista;
    lista.reserve(static_cast<qsizetype>(itens.size()));
    for (const ItemArquivo &item : itens) lista.append(item.texto);
    return lista;
}

} // namespace listas
