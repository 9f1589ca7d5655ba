#pragma once
// Registro: builds one SICOM record field by field, so that a file routine reads like the court's layout:
//
//     gravaLinha(Registro().TF(2, "10").TF(2, CodigoSicom).ST(22, numero).VL(14, valor).DB(10, data));
//
// Each method is named after the field code and appends exactly what formataCampo gives for it, separator
// included. Typed overloads avoid the detour through text where the value is already typed: money is
// written by formataValor with the code's places (never through a double), dates in the code's pattern (an
// invalid QDate is a blank date: an empty field), whole numbers as their digits. The record is one string
// reused by every append; records are written hundreds of thousands of times per run.
//
// An amount wider than its field is written whole (never cut into another amount) and kept in
// foraDaLargura(): the generator puts each one in the validation log as an error of the line being written
// (TdmGera2017::gravaLinha), so the file is marked as one the court will refuse. A text cut to its field's
// width, or with characters the code page cannot hold (written "?"), is kept in alterados(): each becomes
// a warning of the line naming the field, so the clerk can fix the text.

#include "engine/formata.h"

#include <QDate>
#include <QString>
#include <concepts>
#include <cstdint>
#include <vector>

class TdmGera2017;

class Registro {
public:
    Registro() { linha_.reserve(256); }

    // An amount that did not fit its field: its position in the record (1 for the first field), the
    // field's width and the text written.
    struct CampoForaDaLargura {
        int campo = 0;
        int largura = 0;
        QString valor;
    };

    // A text the file does not hold as given: cut to the field's width, or with characters written "?".
    struct CampoAlterado {
        int campo = 0;
        int largura = 0;
        AlteracaoTexto alteracao;
    };

    // Any code, as formataCampo reads it.
    Registro &campo(QStringView codigo, int largura, const QString &valor) {
        return acrescenta(analisaCodigo(codigo), largura, valor);
    }

    Registro &ST(int largura, const QString &v) { return texto(CodigoCampo::ST, largura, v); }
    Registro &SE(int largura, const QString &v) { return texto(CodigoCampo::SE, largura, v); }
    Registro &IN(int largura, const QString &v) { return texto(CodigoCampo::IN, largura, v); }
    Registro &TF(int largura, const QString &v) { return texto(CodigoCampo::TF, largura, v); }
    Registro &SP(int largura, const QString &v) { return texto(CodigoCampo::SP, largura, v); }
    Registro &VZ(int largura, const QString &v) { return texto(CodigoCampo::VZ, largura, v); }
    Registro &DB(int largura, const QString &v) { return texto(CodigoCampo::DB, largura, v); }
    Registro &DTR(int largura, const QString &v) { return texto(CodigoCampo::DTR, largura, v); }
    Registro &DS(int largura, const QString &v) { return texto(CodigoCampo::DS, largura, v); }
    // "VL" with `decimais` places ("VL3" for 3); 0 gives 2, as the code "VL0" does.
    Registro &VL(int largura, const QString &v, int decimais = 2) {
        return acrescenta({CodigoCampo::VL, casas(decimais)}, largura, v);
    }

    // Whole numbers (bool and floating values are refused at compile time: a double must be made a
    // Dinheiro by the caller, deliberately).
    template <std::integral T> requires(!std::same_as<T, bool>)
    Registro &ST(int largura, T v) { return texto(CodigoCampo::ST, largura, QString::number(v)); }
    template <std::integral T> requires(!std::same_as<T, bool>)
    Registro &SE(int largura, T v) { return texto(CodigoCampo::SE, largura, QString::number(v)); }
    template <std::integral T> requires(!std::same_as<T, bool>)
    Registro &IN(int largura, T v) { return texto(CodigoCampo::IN, largura, QString::number(v)); }
    template <std::integral T> requires(!std::same_as<T, bool>)
    Registro &TF(int largura, T v) { return texto(CodigoCampo::TF, largura, QString::number(v)); }
    template <std::integral T> requires(!std::same_as<T, bool>)
    Registro &SP(int largura, T v) { return texto(CodigoCampo::SP, largura, QString::number(v)); }
    template <std::integral T> requires(!std::same_as<T, bool>)
    Registro &VL(int largura, T v, int decimais = 2) { return VL(largura, Dinheiro::deInteiro(int64_t(v)), decimais); }

    // Money.
    Registro &VL(int largura, Dinheiro v, int decimais = 2) {
        // The text is exactly what the formatter would read back and write again.
        const QString t = formataValor(casas(decimais), v);
        ++campos_;
        if (t.size() > largura) foraDaLargura_.push_back({campos_, largura, t});
        linha_.append(t);
        linha_.append(Delimitador);
        return *this;
    }
    Registro &VZ(int largura, Dinheiro v) { return texto(CodigoCampo::VZ, largura, formataValor(2, v)); }

    // Dates.
    Registro &DB(int largura, const QDate &d) { return data(CodigoCampo::DB, largura, d); }
    Registro &DTR(int largura, const QDate &d) { return data(CodigoCampo::DTR, largura, d); }
    Registro &DS(int largura, const QDate &d) { return data(CodigoCampo::DS, largura, d); }

    // Fields already formatted, each followed by its separator ("a;b;"), appended as they stand.
    Registro &bruto(QStringView campos) {
        linha_ += campos;
        campos_ += static_cast<int>(campos.count(Delimitador));
        return *this;
    }

    const QString &texto() const { return linha_; }
    bool vazio() const { return linha_.isEmpty(); }
    // The amounts of this record wider than their fields, in field order.
    const std::vector<CampoForaDaLargura> &foraDaLargura() const { return foraDaLargura_; }
    // The texts of this record cut or with characters written "?", in field order.
    const std::vector<CampoAlterado> &alterados() const { return alterados_; }
    // Characters of this record written "?" (the sum over alterados()).
    int foraDoCodigo() const {
        int n = 0;
        for (const CampoAlterado &c : alterados_) n += c.alteracao.foraDoCodigo;
        return n;
    }
    // The text of the first field (the record type, "10"), without its separator.
    QStringView tipo() const {
        const qsizetype fim = linha_.indexOf(Delimitador);
        return QStringView(linha_).left(fim < 0 ? linha_.size() : fim);
    }

private:
    static bool latin1Simples(QStringView v) {
        for (QChar c : v)
            if (c.unicode() > 0xFF) return false;
        return true;
    }
    static int casas(int decimais) { return decimais >= 1 && decimais <= 9 ? decimais : 2; }

    Registro &acrescenta(FormatoCampo formato, int largura, QStringView v) {
        const qsizetype inicio = linha_.size();
        ++campos_;
        // Most values are short plain text: the look at what the file does to them is skipped then.
        if (v.size() > largura || !latin1Simples(v)) {
            AlteracaoTexto a = analisaTexto(formato, largura, v);
            if (a.alterado()) alterados_.push_back({campos_, largura, std::move(a)});
        }
        if (!acrescentaCampo(linha_, formato, largura, v))
            foraDaLargura_.push_back({campos_, largura, linha_.mid(inicio, linha_.size() - inicio - 1)});
        return *this;
    }
    Registro &texto(CodigoCampo c, int largura, const QString &v) { return acrescenta({c, 2}, largura, v); }
    Registro &data(CodigoCampo c, int largura, const QDate &d) {
        (void)largura; // a date field's width does not matter
        ++campos_;
        acrescentaCampoData(linha_, c, d);
        return *this;
    }

    QString linha_;
    int campos_ = 0;
    std::vector<CampoForaDaLargura> foraDaLargura_;
    std::vector<CampoAlterado> alterados_;
};
