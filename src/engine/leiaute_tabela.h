#pragma once
// The raw rows of the court's layout (leiaute_tabela.cpp): per file of each remittance kind its empty-file
// rule, and per record type its fields in order with the court's code and width. The rows are plain
// constants so that the table reads like the layout it was taken from; engine/leiaute.h indexes them.

namespace leiaute::tabela {

// The remittance kind of a row: planning instruments, program inclusion, monthly follow-up, trial balance,
// accounting statements (in the order of listas::TipoGeracao).
enum Tipo : int { P = 0, I = 1, M = 2, B = 3, D = 4 };

// What a file holds when it has no record.
enum class Vazio {
    Registro99, // the single line "99;"
    Nada,       // no line at all
};

struct ArquivoTabela {
    Tipo tipo;
    const char *nome;       // "EMP": the file is nome + ".CSV"
    Vazio vazio;
    bool descrito;          // false: the layout of its records is not known here (only the file's rules)
    bool ultimaSemQuebra;   // the last line may end without CR LF (the statements)
};

struct CampoTabela {
    Tipo tipo;
    const char *arquivo;
    const char *registro;   // "10"; "" for a file whose lines carry no record type
    int numero;             // 1 for the first field; 0: the record type exists, its fields are not laid out
    const char *nome;
    const char *codigo;     // "TF", "ST", "SE", "IN", "SP", "VL", "VL2".."VL4", "DS", "DB", "DTR", "VZ"
    int largura;
};

extern const ArquivoTabela Arquivos[];
extern const int QuantidadeArquivos;
extern const CampoTabela Campos[];
extern const int QuantidadeCampos;

} // namespace leiaute::tabela
