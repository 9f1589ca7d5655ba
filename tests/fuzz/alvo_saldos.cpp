// libFuzzer target: the reader "saldos" (tests/fuzz/leitores.h).
#include "leitores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
    leitores::saldos(QByteArray(reinterpret_cast<const char *>(dados), qsizetype(tamanho)));
    return 0;
}
