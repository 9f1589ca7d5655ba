#pragma once
// One line of a SIACE/LRF file, field by field: texts cut to their width, amounts in sixteen characters of
// cents (siace::valor16). Some files end every field with ";" (comFinal), the budget series only separate
// them (semFinal).

#include "siace/siace.h"

#include <QString>

namespace siace {

class Linha {
public:
    Linha &st(int largura, const QString &valor) { return campo(siace::texto(largura, valor)); }
    Linha &vl(Dinheiro valor) { return campo(siace::valor16(valor)); }
    QString comFinal() const { return texto_; }
    QString semFinal() const { return texto_.isEmpty() ? texto_ : texto_.left(texto_.size() - 1); }

private:
    Linha &campo(const QString &t) {
        texto_ += t;
        texto_ += u';';
        return *this;
    }
    QString texto_;
};

} // namespace siace
