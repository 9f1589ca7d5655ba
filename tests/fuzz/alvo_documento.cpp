// libFuzzer target: the reader "documento" (tests/fuzz/leitores.h).
#include "leitores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
    leitores::documento(QByteArray(reinterpret_cast<const char *>(dados), qsizetype(tamanho)));
    return 0;
}
