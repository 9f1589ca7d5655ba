// The fuzz targets do not link the generator: the catalogue of files, which the kinds' lists read for the
// files' titles, is built here from the court's layout, which names the same files of each kind.
#include "engine/catalogo.h"
#include "engine/leiaute.h"

#include <QList>
#include <array>

namespace catalogo {

const std::vector<Arquivo> &arquivosDoTipo(listas::TipoGeracao tipo) {
    static const auto tabelas = [] {
        static QList<QByteArray> nomes;
        static QList<QString> titulos;
        std::array<std::vector<Arquivo>, listas::QuantidadeTipos> t;
        for (int k = 0; k < listas::QuantidadeTipos; ++k) {
            int ordem = 0;
            for (const leiaute::Arquivo &a : leiaute::arquivosDoTipo(static_cast<listas::TipoGeracao>(k))) {
                nomes << a.nome.toLatin1();
                titulos << a.nome;
                t[k].push_back({"", nomes.last().constData(), reinterpret_cast<const char16_t *>(titulos.last().utf16()), nullptr,
                                std::nullopt, Vazio::Registro99, ++ordem});
            }
        }
        return t;
    }();
    return tabelas[static_cast<int>(tipo)];
}

} // namespace catalogo
